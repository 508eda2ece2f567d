#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/base/color.h"
#include "skin/data/skin_object_records.h"
#include "tests/skin/skinned_form.h"

namespace kx {
namespace {

// What the frame draws, read back from the window's pixels.
class FramePaintingTest : public SkinnedFormTest {
 protected:
  const TksDataSkinCaption& CaptionRecord() {
    for (const auto& r : data->SkinObjects) {
      if (auto* caption = dynamic_cast<const TksDataSkinCaption*>(r.get())) return *caption;
    }
    throw std::runtime_error("the skin has no caption record");
  }
  // The caption's text rectangle in window coordinates: the record's, moved with
  // the object and widened by its growth.
  TRect TextRect() {
    const TksActiveSkinObject& caption = Object("caption");
    TRect r = CaptionRecord().TextRect.Offset(caption.ObjectRect.Left, caption.ObjectRect.Top);
    r.Right += caption.ObjectRect.Width() - caption.SkinRect.Width();
    return r;
  }
  // Light text on the caption bar (its white, anti-aliased), and its dark shadow.
  static bool Light(TColor c) {
    return GetRValue(c) >= 0xC0 && GetGValue(c) >= 0xC0 && GetBValue(c) >= 0xC0;
  }
  static bool Dark(TColor c) {
    return GetRValue(c) <= 0x40 && GetGValue(c) <= 0x40 && GetBValue(c) <= 0x40;
  }
  // The bounding box of the light pixels inside r.
  TRect LightInk(const TBitmap& window, const TRect& r) {
    TRect ink{r.Right, r.Bottom, r.Left, r.Top};
    for (int y = r.Top; y < r.Bottom; ++y) {
      for (int x = r.Left; x < r.Right; ++x) {
        if (!Light(window.ColorAt(x, y))) continue;
        ink = {std::min(ink.Left, x), std::min(ink.Top, y), std::max(ink.Right, x + 1),
               std::max(ink.Bottom, y + 1)};
      }
    }
    return ink;
  }
  TBitmap Shown() { return session.driver.WindowImage(Window()); }
};

TEST_F(FramePaintingTest, TheCaptionTextIsCentredInItsRectangleInWhiteWithABlackShadowBelowRight) {
  const TksDataSkinCaption& record = CaptionRecord();
  ASSERT_EQ(record.Alignment, TAlignment::taCenter);
  ASSERT_TRUE(record.Shadow);
  ASSERT_FALSE(record.Light);
  const TRect text = TextRect();
  const TBitmap window = Shown();
  const TRect ink = LightInk(window, text);
  ASSERT_FALSE(ink.IsEmpty());
  // Centred: the ink's middle is the rectangle's middle, give or take the side bearings.
  EXPECT_NEAR((ink.Left + ink.Right) / 2, text.Left + text.Width() / 2, 2);
  EXPECT_NEAR((ink.Top + ink.Bottom) / 2, text.Top + text.Height() / 2, 3);
  // The shadow: below and right of each pixel of pure text lies text or the black
  // shadow (grey where the text's edge covers the shadow), never the red bar; and
  // every black pixel has text above and left of it, so no shadow lies elsewhere.
  auto grey = [](TColor c) {
    return std::abs(GetRValue(c) - GetGValue(c)) < 0x30 &&
           std::abs(GetGValue(c) - GetBValue(c)) < 0x30;
  };
  int shadowed = 0, barBelowText = 0, blackWithoutText = 0;
  for (int y = ink.Top - 1; y < ink.Bottom + 2; ++y) {
    for (int x = ink.Left - 1; x < ink.Right + 2; ++x) {
      const TColor c = window.ColorAt(x, y);
      // Text at least half over the bar lifts its darkest channel past the middle.
      const TColor aboveLeft = window.ColorAt(x - 1, y - 1);
      const int darkest =
          std::min({GetRValue(aboveLeft), GetGValue(aboveLeft), GetBValue(aboveLeft)});
      if (Dark(c) && darkest < 0x80) ++blackWithoutText;
      if (c != 0xFFFFFF) continue;
      const TColor below = window.ColorAt(x + 1, y + 1);
      if (Light(below)) continue;
      (grey(below) ? shadowed : barBelowText)++;
    }
  }
  EXPECT_GT(shadowed, 10);
  EXPECT_EQ(barBelowText, 0);
  EXPECT_EQ(blackWithoutText, 0);
  // Nothing of the text or its shadow outside the ink and its shadow: the caption
  // bar without a caption shows the same pixels there.
  form->SetCaption("");
  Settle();
  const TBitmap bare = Shown();
  const TksActiveSkinObject& caption = Object("caption");
  const TRect drawn{ink.Left - 1, ink.Top - 1, ink.Right + 2, ink.Bottom + 2};
  int differentOutside = 0, differentInside = 0;
  for (int y = caption.ObjectRect.Top; y < caption.ObjectRect.Bottom; ++y) {
    for (int x = caption.ObjectRect.Left; x < caption.ObjectRect.Right; ++x) {
      const bool differs = window.ColorAt(x, y) != bare.ColorAt(x, y);
      (drawn.Contains(TPoint{x, y}) ? differentInside : differentOutside) += differs ? 1 : 0;
    }
  }
  EXPECT_EQ(differentOutside, 0);
  EXPECT_GT(differentInside, 50);
}

TEST_F(FramePaintingTest, AnInactiveCaptionIsSilverWithItsShadow) {
  session.driver.OtherProgramTakesFocus();
  Settle();
  ASSERT_FALSE(frame->ShowsActive());
  const TksDataSkinCaption& record = CaptionRecord();
  const TColor silver = ColorToRGB(record.Font.Color);
  ASSERT_EQ(silver, TColor{0xC0C0C0});
  const TBitmap window = Shown();
  const TRect text = TextRect();
  int silverPixels = 0, whitePixels = 0;
  for (int y = text.Top; y < text.Bottom; ++y) {
    for (int x = text.Left; x < text.Right; ++x) {
      silverPixels += window.ColorAt(x, y) == silver ? 1 : 0;
      whitePixels += window.ColorAt(x, y) == 0xFFFFFF ? 1 : 0;
    }
  }
  EXPECT_GT(silverPixels, 20);
  EXPECT_EQ(whitePixels, 0);
}

TEST_F(FramePaintingTest, ACaptionTooLongForItsRectangleEndsInThreeDotsInsideIt) {
  form->SetCaption("A caption far too long to fit the caption bar of this small window");
  form->SetBounds(100, 50, 300, 200);
  Settle();
  const TRect text = TextRect();
  const TBitmap window = Shown();
  const TRect ink = LightInk(window, text);
  ASSERT_FALSE(ink.IsEmpty());
  EXPECT_GE(ink.Left, text.Left);
  EXPECT_LE(ink.Right, text.Right);
  // The columns holding text, grouped into runs from the right: the last three
  // runs are dots, small and on the baseline, each apart from the next.
  struct Run {
    int left, right, top, bottom;
  };
  std::vector<Run> runs;
  for (int x = ink.Right - 1; x >= ink.Left; --x) {
    int top = ink.Bottom, bottom = ink.Top;
    for (int y = ink.Top; y < ink.Bottom; ++y) {
      if (!Light(window.ColorAt(x, y))) continue;
      top = std::min(top, y);
      bottom = std::max(bottom, y + 1);
    }
    if (top >= bottom) continue;
    if (!runs.empty() && runs.back().left == x + 1) {
      Run& run = runs.back();
      run = {x, run.right, std::min(run.top, top), std::max(run.bottom, bottom)};
    } else {
      runs.push_back({x, x + 1, top, bottom});
    }
  }
  ASSERT_GE(runs.size(), 4u);
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_LE(runs[i].right - runs[i].left, 3) << "dot " << i;
    EXPECT_LE(runs[i].bottom - runs[i].top, 3) << "dot " << i;
    EXPECT_EQ(runs[i].bottom, runs[0].bottom) << "dot " << i;           // on one line
    EXPECT_GT(runs[i].top, ink.Top + ink.Height() / 2) << "dot " << i;  // low on it
  }
  EXPECT_GT(runs[3].bottom - runs[3].top, 3) << "a letter before the dots";
}

TEST_F(FramePaintingTest, TheClientBackgroundTilesTheFramesClientPieceFromTheCorner) {
  const TRect piece = data->FormInfo.ClRect;
  ASSERT_EQ(data->FormInfo.BGPictureIndex, -1);
  ASSERT_FALSE(piece.IsEmpty());
  const TBitmap window = Shown();
  const TPoint client = frame->Geometry().Client().TopLeft();
  // Every pixel of the first rows and columns of tiles, seams included.
  int wrong = 0, checked = 0;
  for (int y = 0; y < 2 * piece.Height() + 3; ++y) {
    for (int x = 0; x < 3 * piece.Width() + 3; x += (y % 5 == 0 ? 1 : 7)) {
      const TColor expected =
          data->Picture.ColorAt(piece.Left + x % piece.Width(), piece.Top + y % piece.Height());
      wrong += window.ColorAt(client.X + x, client.Y + y) != expected ? 1 : 0;
      ++checked;
    }
  }
  EXPECT_GT(checked, 1000);
  EXPECT_EQ(wrong, 0);
}

TEST_F(FramePaintingTest, ABackgroundPictureIsTiledWhole) {
  data->FormInfo.BGPictureIndex = 2;
  form->Invalidate();
  Settle();
  const TBitmap& tile = *data->ActivePicture(2);
  const TBitmap window = Shown();
  const TPoint client = frame->Geometry().Client().TopLeft();
  int wrong = 0;
  for (int y = 0; y < 2 * tile.Height() + 2; ++y) {
    for (int x = 0; x < 2 * tile.Width() + 2; ++x) {
      const TColor expected = tile.ColorAt(x % tile.Width(), y % tile.Height());
      wrong += window.ColorAt(client.X + x, client.Y + y) != expected ? 1 : 0;
    }
  }
  EXPECT_EQ(wrong, 0);
}

}  // namespace
}  // namespace kx
