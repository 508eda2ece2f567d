#include "platform/a11y/atspi/text_segments.h"

#include <gtest/gtest.h>

namespace kx::atspi {
namespace {

using B = TextSegments::Boundary;
constexpr auto kChar = static_cast<std::uint32_t>(B::Char);
constexpr auto kWord = static_cast<std::uint32_t>(B::WordStart);
constexpr auto kLine = static_cast<std::uint32_t>(B::LineStart);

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
  EXPECT_EQ(At(t, t.StringAt(6, static_cast<std::uint32_t>(TextSegments::Granularity::Word))),
            "Madrid");
  EXPECT_EQ(At(t, t.At(2, kChar)), "a");
  EXPECT_EQ(At(t, t.At(16, kChar)), "");
  EXPECT_EQ(At(t, t.After(2, kChar)), "l");
  EXPECT_EQ(At(t, t.At(3, 99)), "l");  // an unknown boundary counts as characters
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
