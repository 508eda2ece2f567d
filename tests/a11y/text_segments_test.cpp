#include "platform/a11y/atspi/text_segments.h"

#include <gtest/gtest.h>

namespace kx::atspi {
namespace {

using B = TextSegments::Boundary;
constexpr auto kChar = static_cast<std::uint32_t>(B::Char);
constexpr auto kWord = static_cast<std::uint32_t>(B::WordStart);
constexpr auto kLine = static_cast<std::uint32_t>(B::LineStart);
using G = TextSegments::Granularity;

// The units a reader gets stepping through the text by a granularity: each
// next question asks at the end of the unit before.
std::vector<std::string> Steps(const TextSegments& t, G granularity) {
  std::vector<std::string> units;
  for (int offset = 0; offset < t.Count() && units.size() < 20;) {
    TextSegments::Range r = t.StringAt(offset, static_cast<std::uint32_t>(granularity));
    units.push_back(t.Slice(r.Start, r.End));
    if (r.End <= offset) break;
    offset = r.End;
  }
  return units;
}

std::string At(const TextSegments& t, TextSegments::Range r) {
  return t.Slice(r.Start, r.End);
}

TEST(TextSegmentsTest, CharactersAreCodePointsAndAStrayByteIsOne) {
  TextSegments t("Zürich \xE2\x82\xAC\xFF!");
  EXPECT_EQ(t.Count(), 10);
  EXPECT_EQ(t.CodePoint(1), 0xFCu);
  EXPECT_EQ(t.CodePoint(7), 0x20ACu);
  EXPECT_EQ(t.CodePoint(8), 0xFFu);
  EXPECT_EQ(t.CodePoint(10), 0u);
  EXPECT_EQ(t.CodePoint(-1), 0u);
  EXPECT_EQ(t.Slice(0, 2), "Zü");
  EXPECT_EQ(t.Slice(-5, 100), "Zürich \xE2\x82\xAC\xFF!");
  EXPECT_EQ(t.Slice(4, 2), "");
  TextSegments cut("ab\xE2\x82");  // a sequence cut short: two stray bytes
  EXPECT_EQ(cut.Count(), 4);
}

TEST(TextSegmentsTest, WordsAndCharactersAtBeforeAndAfterAnOffset) {
  TextSegments t("Real Madrid  won");
  EXPECT_EQ(At(t, t.At(6, kWord)), "Madrid  ");
  EXPECT_EQ(At(t, t.Before(6, kWord)), "Real ");
  EXPECT_EQ(At(t, t.After(6, kWord)), "won");
  EXPECT_EQ(At(t, t.After(14, kWord)), "");
  EXPECT_EQ(At(t, t.Before(0, kWord)), "");
  EXPECT_EQ(At(t, t.At(2, kChar)), "a");
  EXPECT_EQ(At(t, t.At(16, kChar)), "");
  EXPECT_EQ(At(t, t.After(2, kChar)), "l");
  EXPECT_EQ(At(t, t.At(3, 99)), "l");  // an unknown boundary counts as characters
}

// A unit runs from its start to the next unit's start, so the end of one is the
// start of the next and a reader stepping by offsets moves on.
TEST(TextSegmentsTest, StringsByGranularityRunToTheNextUnitsStart) {
  TextSegments t("Kartaltepe SK");
  TextSegments::Range word = t.StringAt(10, static_cast<std::uint32_t>(G::Word));
  EXPECT_EQ(word.Start, 0);
  EXPECT_EQ(word.End, 11);
  EXPECT_EQ(Steps(t, G::Word), (std::vector<std::string>{"Kartaltepe ", "SK"}));
  TextSegments spaced("hello  world");
  for (int offset : {0, 5, 6}) {
    EXPECT_EQ(At(spaced, spaced.StringAt(offset, static_cast<std::uint32_t>(G::Word))), "hello  ")
        << offset;
  }
  EXPECT_EQ(At(spaced, spaced.StringAt(12, static_cast<std::uint32_t>(G::Word))), "world");

  TextSegments text("Goal! Real leads 2.5 to 1.  Next?\nNew line");
  EXPECT_EQ(Steps(text, G::Sentence),
            (std::vector<std::string>{"Goal! ", "Real leads 2.5 to 1.  ", "Next?\n", "New line"}));
  EXPECT_EQ(Steps(text, G::Line),
            (std::vector<std::string>{"Goal! Real leads 2.5 to 1.  Next?\n", "New line"}));
  EXPECT_EQ(Steps(text, G::Paragraph), Steps(text, G::Line));
  EXPECT_EQ(Steps(TextSegments("  lead"), G::Word), (std::vector<std::string>{"  ", "lead"}));
  constexpr auto kSentenceEnd = static_cast<std::uint32_t>(B::SentenceEnd);
  EXPECT_EQ(At(text, text.At(8, kSentenceEnd)), " Real leads 2.5 to 1.");
}

TEST(TextSegmentsTest, LinesAndTheEmptyText) {
  TextSegments t("first\nsecond");
  EXPECT_EQ(At(t, t.At(8, kLine)), "second");
  EXPECT_EQ(At(t, t.At(2, kLine)), "first\n");
  EXPECT_EQ(At(t, t.At(12, kLine)), "second");  // the caret after the last character
  TextSegments empty("");
  EXPECT_EQ(empty.At(0, kWord).End, 0);
  EXPECT_EQ(empty.Before(0, kLine).End, 0);
  EXPECT_EQ(empty.After(0, kChar).End, 0);
}

}  // namespace
}  // namespace kx::atspi
