#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kx::atspi {

// A text as characters (code points of UTF-8; a byte that is not UTF-8 is one
// character, as the editing model counts it) and its segments by the
// protocol's boundary kinds, for the Text interface's "at/before/after offset".
class TextSegments {
 public:
  enum class Boundary : std::uint32_t {
    Char = 0,
    WordStart = 1,
    WordEnd = 2,
    SentenceStart = 3,
    SentenceEnd = 4,
    LineStart = 5,
    LineEnd = 6
  };
  enum class Granularity : std::uint32_t {
    Char = 0,
    Word = 1,
    Sentence = 2,
    Line = 3,
    Paragraph = 4
  };
  struct Range {
    int Start = 0;
    int End = 0;
  };

  explicit TextSegments(std::string_view utf8);

  int Count() const { return static_cast<int>(m_chars.size()); }
  // The characters [start, end) as UTF-8, clamped to the text.
  std::string Slice(int start, int end) const;
  // The code point at offset; 0 outside the text.
  std::uint32_t CodePoint(int offset) const;

  // The segment holding offset, the one before it, the one after it; an empty
  // range at offset when there is none. Unknown boundaries count as Char.
  Range At(int offset, std::uint32_t boundary) const;
  Range Before(int offset, std::uint32_t boundary) const;
  Range After(int offset, std::uint32_t boundary) const;
  // The word, sentence, line or paragraph holding offset, from its start to
  // the next one's start (a word with the spaces after it); text runs are
  // lines and paragraphs by their line breaks.
  Range StringAt(int offset, std::uint32_t granularity) const;

 private:
  std::vector<int> Starts(std::uint32_t boundary) const;
  int SegmentIndex(const std::vector<int>& starts, int offset) const;
  Range Segment(const std::vector<int>& starts, int index) const;
  bool IsSpace(int offset) const;
  // A sentence closes with ".", "!" or "?" before a space, or at a line break;
  // the next one starts at the first character after those spaces.
  bool EndsSentence(int offset) const;
  bool SentenceEndsBefore(int offset) const;
  bool SentenceStartsAt(int offset) const;

  std::vector<std::string_view> m_chars;
  std::string m_text;
};

}  // namespace kx::atspi
