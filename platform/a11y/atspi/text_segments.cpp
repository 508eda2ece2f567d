/*
 * Splits a UTF-8 text into characters once, at construction, and answers segment queries by
 * character index rather than by byte. Each query rebuilds, through Starts, the ascending list of
 * offsets where segments of the requested boundary kind begin. SegmentIndex then finds the offset
 * in that list by binary search, and Segment turns an index into a range. At, Before and After
 * share this path, and StringAt maps a granularity onto a boundary and calls At. The views in
 * m_chars point into m_text, so m_text must not change after the constructor.
 */
#include "platform/a11y/atspi/text_segments.h"

#include <algorithm>

namespace kx::atspi {

namespace {

// The length of the UTF-8 sequence at text[i]; 1 for a byte that starts none.
std::size_t SequenceLength(std::string_view text, std::size_t i) {
  // The lead byte alone picks the length; continuation bytes, 0xC0, 0xC1 and 0xF5 and above fall
  // to 1. For example, "é" (C3 A9) gives 2.
  auto byte = static_cast<unsigned char>(text[i]);
  std::size_t length = byte < 0x80                   ? 1
                       : byte >= 0xC2 && byte < 0xE0 ? 2
                       : byte >= 0xE0 && byte < 0xF0 ? 3
                       : byte >= 0xF0 && byte < 0xF5 ? 4
                                                     : 1;
  // A sequence cut off by the end of the text makes its lead byte a character of its own.
  if (i + length > text.size()) return 1;
  for (std::size_t k = 1; k < length; ++k) {
    // Any byte that is not a continuation byte breaks the sequence: the lead stands alone and that
    // byte starts the next character.
    if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return 1;
  }
  return length;
}

}  // namespace

TextSegments::TextSegments(std::string_view utf8) : m_text(utf8) {
  std::string_view text(m_text);
  // Each step advances by at least one byte, so the loop ends, and the views together cover every
  // byte in order.
  for (std::size_t i = 0; i < text.size();) {
    std::size_t length = SequenceLength(text, i);
    m_chars.push_back(text.substr(i, length));
    i += length;
  }
}

std::string TextSegments::Slice(int start, int end) const {
  // Clamping end to at least start turns a reversed range into an empty string; Slice(5, 2)
  // returns "".
  start = std::clamp(start, 0, Count());
  end = std::clamp(end, start, Count());
  std::string out;
  for (int i = start; i < end; ++i) out += m_chars[static_cast<std::size_t>(i)];
  return out;
}

std::uint32_t TextSegments::CodePoint(int offset) const {
  // Each mask keeps the payload bits of the lead byte and of each continuation byte. For example,
  // C3 A9 gives (0x03 << 6) | 0x29 = 0xE9.
  if (offset < 0 || offset >= Count()) return 0;
  std::string_view c = m_chars[static_cast<std::size_t>(offset)];
  auto byte = [&](std::size_t k) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(c[k]));
  };
  switch (c.size()) {
    case 2:
      return ((byte(0) & 0x1F) << 6) | (byte(1) & 0x3F);
    case 3:
      return ((byte(0) & 0x0F) << 12) | ((byte(1) & 0x3F) << 6) | (byte(2) & 0x3F);
    case 4:
      return ((byte(0) & 0x07) << 18) | ((byte(1) & 0x3F) << 12) | ((byte(2) & 0x3F) << 6) |
             (byte(3) & 0x3F);
    default:
      // A one-byte character, including a byte that starts no sequence, returns its raw byte
      // value.
      return byte(0);
  }
}

bool TextSegments::IsSpace(int offset) const {
  std::string_view c = m_chars[static_cast<std::size_t>(offset)];
  return c == " " || c == "\t" || c == "\n" || c == "\r";
}

bool TextSegments::EndsSentence(int offset) const {
  std::string_view c = m_chars[static_cast<std::size_t>(offset)];
  return c == "." || c == "!" || c == "?";
}

bool TextSegments::SentenceEndsBefore(int offset) const {
  // The test reads offset - 1, so offset must be at least 1; Starts only calls it from 1 upward.
  // In "Hi. Yo" the space at 3 follows "." at 2, so a cut falls at 3.
  if (m_chars[static_cast<std::size_t>(offset)] == "\n") return true;
  return IsSpace(offset) && EndsSentence(offset - 1);
}

bool TextSegments::SentenceStartsAt(int offset) const {
  if (m_chars[static_cast<std::size_t>(offset - 1)] == "\n") return true;
  if (IsSpace(offset)) return false;
  // After the spaces that follow a sentence's closing mark.
  int i = offset - 1;
  while (i > 0 && IsSpace(i) && m_chars[static_cast<std::size_t>(i)] != "\n") --i;
  return i < offset - 1 && EndsSentence(i);
}

std::vector<int> TextSegments::Starts(std::uint32_t boundary) const {
  // Offset 0 always starts a segment, so candidates begin at 1 and every i - 1 read stays in
  // range.
  std::vector<int> starts{0};
  auto newline = [&](int i) { return m_chars[static_cast<std::size_t>(i)] == "\n"; };
  for (int i = 1; i < Count(); ++i) {
    bool cut = false;
    switch (static_cast<Boundary>(boundary)) {
      case Boundary::WordStart:
        cut = !IsSpace(i) && IsSpace(i - 1);
        break;
      case Boundary::WordEnd:
        cut = IsSpace(i) && !IsSpace(i - 1);
        break;
      case Boundary::SentenceStart:
        cut = SentenceStartsAt(i);
        break;
      case Boundary::SentenceEnd:
        cut = SentenceEndsBefore(i);
        break;
      case Boundary::LineStart:
        cut = newline(i - 1);
        break;
      case Boundary::LineEnd:
        cut = newline(i);
        break;
      default:
        // Unknown boundary values cut at every character, as Char does.
        cut = true;
    }
    if (cut) starts.push_back(i);
  }
  return starts;
}

int TextSegments::SegmentIndex(const std::vector<int>& starts, int offset) const {
  offset = std::clamp(offset, 0, Count());
  // upper_bound finds the first start after offset, and the start before it is the segment holding
  // offset. For starts {0, 4}, offset 5 lands at end(), giving index 1. Because starts[0] is 0 and
  // offset is clamped, the result is never negative.
  auto it = std::upper_bound(starts.begin(), starts.end(), offset);
  return static_cast<int>(it - starts.begin()) - 1;
}

TextSegments::Range TextSegments::Segment(const std::vector<int>& starts, int index) const {
  auto i = static_cast<std::size_t>(index);
  // The last segment runs to Count().
  return {starts[i], i + 1 < starts.size() ? starts[i + 1] : Count()};
}

TextSegments::Range TextSegments::At(int offset, std::uint32_t boundary) const {
  if (Count() == 0) return {0, 0};
  bool byChar = boundary == static_cast<std::uint32_t>(Boundary::Char) ||
                boundary > static_cast<std::uint32_t>(Boundary::LineEnd);
  // Without this check, the clamped offset would fall in the last character's segment; other
  // boundaries do return the last segment for an offset past the end.
  if (byChar && offset >= Count()) return {Count(), Count()};
  std::vector<int> starts = Starts(boundary);
  return Segment(starts, SegmentIndex(starts, offset));
}

TextSegments::Range TextSegments::Before(int offset, std::uint32_t boundary) const {
  std::vector<int> starts = Starts(boundary);
  int index = SegmentIndex(starts, offset);
  // Index 0 is the first segment, which has nothing before it.
  if (Count() == 0 || index <= 0) return {0, 0};
  return Segment(starts, index - 1);
}

TextSegments::Range TextSegments::After(int offset, std::uint32_t boundary) const {
  std::vector<int> starts = Starts(boundary);
  int index = SegmentIndex(starts, offset);
  // When no later start exists, the answer is an empty range at the end of the text.
  if (index + 1 >= static_cast<int>(starts.size())) return {Count(), Count()};
  return Segment(starts, index + 1);
}

// Each granularity runs from the start of its unit to the start of the next
// one: a word takes the spaces after it, so that a reader stepping to the
// end of one unit is given the next.
TextSegments::Range TextSegments::StringAt(int offset, std::uint32_t granularity) const {
  switch (static_cast<Granularity>(granularity)) {
    case Granularity::Word:
      return At(offset, static_cast<std::uint32_t>(Boundary::WordStart));
    case Granularity::Sentence:
      return At(offset, static_cast<std::uint32_t>(Boundary::SentenceStart));
    case Granularity::Line:
    case Granularity::Paragraph:
      return At(offset, static_cast<std::uint32_t>(Boundary::LineStart));
    default:
      return At(offset, static_cast<std::uint32_t>(Boundary::Char));
  }
}

}  // namespace kx::atspi
