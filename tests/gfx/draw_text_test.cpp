/*
 * Tests text measuring and drawing on a 300 by 120 bitmap canvas with a 14-pixel font. It checks
 * face metrics and widths, and DrawText both with DT_CALCRECT, which measures into the rect and
 * returns the height, and with drawing flags, judged by where non-white pixels land. It also
 * checks DrawTextCharacterRects, whose rects must agree with what DrawText measures and draws.
 * Each test starts from a white canvas with a clear brush; Clear restores that between two
 * drawings in one test, and Ink reads the result.
 */
#include "platform/gfx/draw_text.h"

#include <gtest/gtest.h>

#include "platform/gfx/bitmap.h"
#include "platform/gfx/canvas.h"
#include "platform/gfx/font_engine.h"

namespace kx {
namespace {

class DrawTextTest : public ::testing::Test {
 protected:
  // A negative height asks for the character height; the tests expect a 16-pixel line from it,
  // ascent 13 plus descent 3.
  DrawTextTest() : bitmap(300, 120) {
    canvas().Font() = TFont("Arial", -14);
    canvas().Font().SetColor(clBlack);
    Clear();
  }
  void Clear() {
    canvas().Brush().Style = TBrushStyle::bsSolid;
    canvas().Brush().Color = clWhite;
    canvas().FillRect(TRect{0, 0, 300, 120});
    // A clear brush leaves the background around the glyphs white, so Ink sees only glyph pixels.
    canvas().Brush().Style = TBrushStyle::bsClear;
  }
  TCanvas& canvas() { return bitmap.Canvas(); }
  // The bounding box of pixels that are not white.
  TRect Ink() {
    // Starts inverted, so the first non-white pixel sets all four sides; with no ink it stays as
    // it is, and a Right of -1 means nothing was drawn.
    TRect box{1000, 1000, -1, -1};
    for (int y = 0; y < bitmap.Height(); ++y)
      for (int x = 0; x < bitmap.Width(); ++x)
        if (bitmap.ColorAt(x, y) != clWhite) {
          box.Left = std::min(box.Left, x);
          box.Top = std::min(box.Top, y);
          box.Right = std::max(box.Right, x + 1);
          box.Bottom = std::max(box.Bottom, y + 1);
        }
    return box;
  }
  TBitmap bitmap;
};

// The requested family resolves to another face whose ascent of 13 plus descent of 3 gives the
// 16-pixel line that the later tests rely on.
TEST_F(DrawTextTest, ArialResolvesToAMetricCompatibleFace) {
  FontFace& face = canvas().Face();
  EXPECT_EQ(face.FamilyName(), "Liberation Sans");
  EXPECT_EQ(face.Ascent(), 13);
  EXPECT_EQ(face.Descent(), 3);
  EXPECT_EQ(canvas().TextHeight("x"), 16);
  canvas().Font().SetHeight(14);  // positive: the cell height
  EXPECT_EQ(canvas().TextHeight("x"), 14);
}

TEST_F(DrawTextTest, WidthsAddUpAndBoldIsWider) {
  int a = canvas().TextWidth("Count: ");
  int b = canvas().TextWidth("0");
  EXPECT_GT(a, 0);
  // The split widths must add up exactly, so pieces measured apart can be summed.
  EXPECT_EQ(canvas().TextWidth("Count: 0"), a + b);
  int normal = canvas().TextWidth("LOGIN");
  canvas().Font().SetStyle(TFontStyle::fsBold);
  EXPECT_GT(canvas().TextWidth("LOGIN"), normal);
}

TEST_F(DrawTextTest, CalcRectMeasuresWithoutDrawing) {
  TRect r{10, 10, 10, 10};
  // The rect grows from its left-top corner to the text's size and stays 16 high, and no pixel
  // changes.
  int h = DrawText(canvas(), "Hello", r, DT_CALCRECT | DT_SINGLELINE);
  EXPECT_EQ(h, 16);
  EXPECT_EQ(r, (TRect{10, 10, 10 + canvas().TextWidth("Hello"), 26}));
  EXPECT_EQ(Ink().Right, -1);
}

TEST_F(DrawTextTest, WordBreakWrapsAtBlanksAndKeepsLongWordsWhole) {
  int word = canvas().TextWidth("alpha");
  // Four pixels wider than "alpha" leaves room for one word per line, so the three words give
  // three 16-pixel lines.
  TRect r{0, 0, word + 4, 0};
  int h = DrawText(canvas(), "alpha beta gamma", r, DT_CALCRECT | DT_WORDBREAK);
  EXPECT_EQ(h, 3 * 16);
  TRect narrow{0, 0, 5, 0};
  // A word wider than the rect stays whole on one line, and the rect widens to fit the word.
  EXPECT_EQ(DrawText(canvas(), "unbreakable", narrow, DT_CALCRECT | DT_WORDBREAK), 16);
  EXPECT_EQ(narrow.Right, canvas().TextWidth("unbreakable"));
  TRect lines{0, 0, 200, 0};
  // CR LF, a lone LF and a lone CR each end a line, so the text takes four lines.
  EXPECT_EQ(DrawText(canvas(), "a\r\nb\nc\rd", lines, DT_CALCRECT), 4 * 16);
}

TEST_F(DrawTextTest, AlignmentPlacesTheInk) {
  TRect r{0, 0, 300, 40};
  DrawText(canvas(), "I", r, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
  TRect ink = Ink();
  // The ink of a narrow "I" centred in a 300-wide rect should have its middle within 2 pixels of
  // 150.
  int centreX = (ink.Left + ink.Right) / 2;
  EXPECT_NEAR(centreX, 150, 2);
  // Centring a 16-pixel line in 40 puts the line's top at 12, and the glyph top lies at or below
  // that.
  EXPECT_GT(ink.Top, 8);
  Clear();
  DrawText(canvas(), "I", r, DT_SINGLELINE | DT_RIGHT | DT_BOTTOM);
  ink = Ink();
  EXPECT_GT(ink.Left, 290);
  EXPECT_GT(ink.Bottom, 30);
}

TEST_F(DrawTextTest, TextIsClippedToTheRectUnlessNoClip) {
  TRect r{0, 0, 20, 16};
  DrawText(canvas(), "Wide text that overflows", r, DT_SINGLELINE);
  EXPECT_LE(Ink().Right, 20);
  Clear();
  DrawText(canvas(), "Wide text that overflows", r, DT_SINGLELINE | DT_NOCLIP);
  EXPECT_GT(Ink().Right, 20);
}

TEST_F(DrawTextTest, EndEllipsisFitsTheWidth) {
  int full = canvas().TextWidth("Manchester United");
  // Half the full width cannot hold the text, so the ellipsis must cut it; the result fits that
  // half and still holds more than the dots.
  TRect r{0, 0, full / 2, 16};
  TRect measured = r;
  DrawText(canvas(), "Manchester United", measured, DT_SINGLELINE | DT_END_ELLIPSIS | DT_CALCRECT);
  EXPECT_LE(measured.Width(), full / 2);
  EXPECT_GT(measured.Width(), canvas().TextWidth("..."));
}

TEST_F(DrawTextTest, PathEllipsisKeepsTheLastElement) {
  int tail = canvas().TextWidth("\\file.txt");
  int dots = canvas().TextWidth("...");
  // Room for exactly "C:", the dots and the last element, so the folders in between must give way.
  TRect r{0, 0, tail + dots + canvas().TextWidth("C:"), 16};
  TRect measured = r;
  DrawText(canvas(), "C:\\some\\long\\folder\\file.txt", measured,
           DT_SINGLELINE | DT_PATH_ELLIPSIS | DT_CALCRECT);
  EXPECT_LE(measured.Width(), r.Width());
  EXPECT_GE(measured.Width(), tail + dots);
}

TEST_F(DrawTextTest, PrefixUnderlinesTheAcceleratorUnlessNoPrefix) {
  TRect r{0, 0, 300, 20};
  TRect a = r;
  DrawText(canvas(), "&File", a, DT_CALCRECT | DT_SINGLELINE);
  TRect b = r;
  DrawText(canvas(), "&File", b, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
  // A single & marks the next letter and takes no width; with DT_NOPREFIX it is measured as a
  // character; && shows one ampersand.
  EXPECT_EQ(a.Width(), canvas().TextWidth("File"));
  EXPECT_EQ(b.Width(), canvas().TextWidth("&File"));
  TRect amp = r;
  DrawText(canvas(), "A&&B", amp, DT_CALCRECT | DT_SINGLELINE);
  EXPECT_EQ(amp.Width(), canvas().TextWidth("A&B"));
  DrawText(canvas(), "&F", r, DT_SINGLELINE);
  // The underline sits below the baseline (13) under the F.
  bool underline = false;
  // Row 14 is one below the baseline at 13, under the first 8 columns where the F is drawn.
  for (int x = 0; x < 8; ++x) underline |= bitmap.ColorAt(x, 14) != clWhite;
  EXPECT_TRUE(underline);
}

TEST_F(DrawTextTest, ExpandTabsAdvancesToTabStops) {
  TRect a{0, 0, 300, 0};
  DrawText(canvas(), "a\tb", a, DT_CALCRECT | DT_EXPANDTABS | DT_SINGLELINE);
  // Tab stops are eight average character widths apart, so "a" plus a tab ends at the first stop
  // and "b" starts there.
  int tab = 8 * canvas().Face().AveCharWidth();
  EXPECT_EQ(a.Width(), tab + canvas().TextWidth("b"));
}

TEST_F(DrawTextTest, CyrillicRendersInk) {
  TRect r{0, 0, 300, 30};
  DrawText(canvas(), "Ошибка авторизации!", r, DT_SINGLELINE);
  TRect ink = Ink();
  // Ink over 100 pixels wide shows that the face has glyphs for these letters.
  EXPECT_GT(ink.Width(), 100);
  EXPECT_GT(canvas().TextWidth("Ошибка"), 30);
}

TEST_F(DrawTextTest, OpaqueBrushFillsTheLineBox) {
  canvas().Brush().Style = TBrushStyle::bsSolid;
  canvas().Brush().Color = clYellow;
  canvas().TextOut(5, 5, "ab");
  // The solid brush fills the whole line box behind TextOut: the corner at (5,5), the last text
  // column down at y 20 (5 plus 16, less one), and nothing past the text width.
  EXPECT_EQ(bitmap.ColorAt(5, 5), clYellow);
  EXPECT_EQ(bitmap.ColorAt(5 + canvas().TextWidth("ab") - 1, 20), clYellow);
  EXPECT_EQ(bitmap.ColorAt(5 + canvas().TextWidth("ab"), 5), clWhite);
}

TEST_F(DrawTextTest, CharacterRectsAreWhereEachCharacterIsDrawnOrEmpty) {
  int a = canvas().TextWidth("a");
  // A line break takes no room; the next line starts at the left again.
  std::vector<TRect> rects =
      DrawTextCharacterRects(canvas(), "ab\r\ncd", TRect{10, 5, 300, 100}, 0);
  // Six input characters give six rects, and the CR and LF at indexes 2 and 3 are empty.
  ASSERT_EQ(rects.size(), 6u);
  EXPECT_EQ(rects[0], (TRect{10, 5, 10 + a, 21}));
  EXPECT_EQ(rects[1].Left, 10 + a);
  EXPECT_TRUE(rects[2].IsEmpty());
  EXPECT_TRUE(rects[3].IsEmpty());
  // The second line starts 16 lower, at 21, and back at the rect's left edge of 10.
  EXPECT_EQ(rects[4], (TRect{10, 21, 10 + canvas().TextWidth("c"), 37}));
  // Characters, not bytes; a tab reaches to its stop.
  rects = DrawTextCharacterRects(canvas(), "\xc3\xbc\tb", TRect{0, 0, 300, 20},
                                 DT_SINGLELINE | DT_EXPANDTABS);
  // The first two bytes are one character, so three rects, not four.
  ASSERT_EQ(rects.size(), 3u);
  int tab = 8 * canvas().Face().AveCharWidth();
  // The text starts at 0, so the tab's rect ends at the first stop itself.
  EXPECT_EQ(rects[1].Right, tab);
  EXPECT_EQ(rects[2].Left, tab);

  // An end ellipsis: the characters it stands for have no place, and the
  // dots are drawn after the last one kept.
  int half = canvas().TextWidth("Manchester United") / 2;
  TRect box{0, 0, half, 16};
  rects =
      DrawTextCharacterRects(canvas(), "Manchester United", box, DT_SINGLELINE | DT_END_ELLIPSIS);
  ASSERT_EQ(rects.size(), 17u);
  std::size_t kept = 0;
  while (kept < rects.size() && !rects[kept].IsEmpty()) ++kept;
  ASSERT_GT(kept, 0u);
  for (std::size_t i = kept; i < rects.size(); ++i) EXPECT_TRUE(rects[i].IsEmpty()) << i;
  TRect drawn = box;
  DrawText(canvas(), "Manchester United", drawn, DT_SINGLELINE | DT_END_ELLIPSIS);
  // The dots land past the last kept character, within one ellipsis width of its right edge.
  EXPECT_GT(Ink().Right, rects[kept - 1].Right);
  EXPECT_LE(Ink().Right, rects[kept - 1].Right + canvas().TextWidth("..."));

  // A path ellipsis keeps the last element where it is drawn, at the end.
  std::string path = "C:\\some\\long\\folder\\file.txt";
  int width =
      canvas().TextWidth("\\file.txt") + canvas().TextWidth("...") + canvas().TextWidth("C:");
  rects = DrawTextCharacterRects(canvas(), path, TRect{0, 0, width, 16},
                                 DT_SINGLELINE | DT_PATH_ELLIPSIS);
  TRect measured{0, 0, width, 16};
  DrawText(canvas(), path, measured, DT_SINGLELINE | DT_PATH_ELLIPSIS | DT_CALCRECT);
  ASSERT_EQ(rects.size(), path.size());
  EXPECT_EQ(rects.back().Right, measured.Right);
  // The last element "\file.txt" has 9 characters, so index size - 9 is its first character,
  // placed so the element ends at the measured right edge.
  EXPECT_EQ(rects[path.size() - 9].Left, measured.Right - canvas().TextWidth("\\file.txt"));
  // The folder "long" is among those replaced by the dots, so its first character has no rect.
  EXPECT_TRUE(rects[path.find("long")].IsEmpty());
  EXPECT_EQ(rects[0].Left, 0);
}

}  // namespace
}  // namespace kx
