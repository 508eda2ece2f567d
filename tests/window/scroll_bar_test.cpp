/*
 * Drives a vertical scroll bar on a 200 by 200 popup through the headless window system and checks
 * its layout, clicks, repeat timing, thumb drag and position clamping. The fixture records each
 * WM_VSCROLL code in codes. For thumb messages it also records the reported position in positions
 * and applies it. Each test starts with range 0 to 99, page 10 and position 0 set, and the queue
 * drained.
 */
#include <gtest/gtest.h>

#include "tests/window/window_fixture.h"

namespace kx::test {
namespace {

class ScrollBarTest : public WindowTest {
 protected:
  void SetUp() override {
    w = MakeTop(Bounds(0, 0, 200, 200), WS_POPUP | WS_VISIBLE, [this](HWND h, TMessage& m) {
      if (m.Msg != WM_VSCROLL) return false;
      codes.push_back(LOWORD(m.WParam));
      int code = LOWORD(m.WParam);
      if (code == SB_THUMBTRACK || code == SB_THUMBPOSITION) {
        positions.push_back(HIWORD(m.WParam));
        // The drag tests read the result back through GetScrollPos, so the handler applies each
        // reported position here.
        sys.SetScrollPos(h, SB_VERT, HIWORD(m.WParam), true);
      }
      return true;
    });
    // The fields are mask, min, max, page, position and track position. That is 100 values with 10
    // in view, so the largest position is 99 - 10 + 1 = 90.
    SCROLLINFO si{SIF_RANGE | SIF_PAGE | SIF_POS, 0, 99, 10, 0, 0};
    sys.SetScrollInfo(w, SB_VERT, si, true);
    driver.RunUntilIdle();
  }
  HWND w = nullptr;
  std::vector<int> codes;
  std::vector<int> positions;
};

TEST_F(ScrollBarTest, ShownWhenNeededAndTakesItsWidthFromTheClient) {
  EXPECT_TRUE(sys.GetStyle(w) & WS_VSCROLL);
  // The bar takes 200 - 183 = 17 pixels from the right of the client area.
  EXPECT_EQ(sys.GetClientRect(w), Rect(0, 0, 183, 200));
  EXPECT_EQ(sys.ScrollBarRect(w, SB_VERT), Rect(183, 0, 200, 200));
  EXPECT_EQ(sys.SendMessage(w, WM_NCHITTEST, 0, MAKELPARAM(190, 100)), HTVSCROLL);
  EXPECT_EQ(driver.WindowPixel(w, {184, 100}), ColorToRGB(clScrollBar));
  SCROLLINFO all{SIF_ALL, 0, 0, 0, 0, 0};
  sys.GetScrollInfo(w, SB_VERT, all);
  EXPECT_EQ(all.nMax, 99);
  EXPECT_EQ(all.nPage, 10u);

  // A page that shows everything hides the bar and gives the width back.
  SCROLLINFO big{SIF_PAGE, 0, 0, 100, 0, 0};
  sys.SetScrollInfo(w, SB_VERT, big, true);
  EXPECT_FALSE(sys.GetStyle(w) & WS_VSCROLL);
  EXPECT_EQ(sys.GetClientRect(w), Rect(0, 0, 200, 200));
  EXPECT_FALSE(Logged(WM_SIZE).empty());
}

TEST_F(ScrollBarTest, DisableNoScrollKeepsADisabledBar) {
  // A page of 100 covers all of 0..99. SIF_DISABLENOSCROLL keeps the bar but disabled, so the
  // arrow and track clicks below send nothing.
  SCROLLINFO big{SIF_PAGE | SIF_DISABLENOSCROLL, 0, 0, 100, 0, 0};
  sys.SetScrollInfo(w, SB_VERT, big, true);
  EXPECT_TRUE(sys.GetStyle(w) & WS_VSCROLL);
  driver.Click({190, 195});
  driver.Click({190, 100});
  EXPECT_TRUE(codes.empty());
  SCROLLINFO small{SIF_PAGE | SIF_DISABLENOSCROLL, 0, 0, 10, 0, 0};
  // Page 10 makes scrolling possible again, so the same arrow click acts.
  sys.SetScrollInfo(w, SB_VERT, small, true);
  driver.Click({190, 195});
  EXPECT_EQ(codes, (std::vector<int>{SB_LINEDOWN, SB_ENDSCROLL}));
}

TEST_F(ScrollBarTest, ArrowAndPageClicksSendTheirCodes) {
  // y 195 is in the down arrow (183..200) and y 5 is in the up arrow. y 150 is in the track below
  // the thumb, which sits at the top.
  driver.Click({190, 195});
  driver.Click({190, 5});
  driver.Click({190, 150});
  EXPECT_EQ(codes, (std::vector<int>{SB_LINEDOWN, SB_ENDSCROLL, SB_LINEUP, SB_ENDSCROLL,
                                     SB_PAGEDOWN, SB_ENDSCROLL}));
}

TEST_F(ScrollBarTest, AQuickSecondPressOfAnArrowOrThePageActsToo) {
  // The second press of each pair comes as a double click.
  driver.Click({190, 195});
  driver.Click({190, 195});
  EXPECT_EQ(MessagesOf(w, {WM_NCLBUTTONDOWN, WM_NCLBUTTONDBLCLK}),
            (std::vector<UINT>{WM_NCLBUTTONDOWN, WM_NCLBUTTONDBLCLK}));
  // A second apart, so the next press does not pair with the previous one as a double click.
  driver.Advance(1000);
  driver.Click({190, 150});
  driver.Click({190, 150});
  driver.Advance(1000);
  driver.Click({190, 5});
  driver.Click({190, 5});
  EXPECT_EQ(Logged(WM_NCLBUTTONDBLCLK).size(), 3u);
  EXPECT_EQ(codes, (std::vector<int>{SB_LINEDOWN, SB_ENDSCROLL, SB_LINEDOWN, SB_ENDSCROLL,
                                     SB_PAGEDOWN, SB_ENDSCROLL, SB_PAGEDOWN, SB_ENDSCROLL,
                                     SB_LINEUP, SB_ENDSCROLL, SB_LINEUP, SB_ENDSCROLL}));
}

TEST_F(ScrollBarTest, HoldingAnArrowRepeatsOnTheClock) {
  driver.MoveTo({190, 195});
  driver.Press();
  EXPECT_EQ(codes.size(), 1u);
  // The first repeat comes 400 ms after the press, then one every 50 ms, which gives two more in
  // the next 100 ms.
  driver.Advance(399);
  EXPECT_EQ(codes.size(), 1u);
  driver.Advance(1);
  EXPECT_EQ(codes.size(), 2u);
  driver.Advance(100);
  EXPECT_EQ(codes.size(), 4u);
  driver.Release();
  EXPECT_EQ(codes.back(), SB_ENDSCROLL);
  // Once released, the repeats stop: 4 line codes plus SB_ENDSCROLL stay at 5.
  driver.Advance(500);
  EXPECT_EQ(codes.size(), 5u);
}

TEST_F(ScrollBarTest, ThumbDragTracksAndEndsWithThePosition) {
  // Track 166 pixels, thumb 16: positions 0..90 over 150 pixels.
  driver.Drag({190, 25}, {190, 100}, 3);
  ASSERT_GE(positions.size(), 2u);
  EXPECT_TRUE(std::is_sorted(positions.begin(), positions.end()));
  EXPECT_EQ(positions.back(), 45);
  ASSERT_GE(codes.size(), 3u);
  EXPECT_EQ(codes[codes.size() - 2], SB_THUMBPOSITION);
  EXPECT_EQ(codes.back(), SB_ENDSCROLL);
  EXPECT_EQ(sys.GetScrollPos(w, SB_VERT), 45);
  driver.Drag({190, 100}, {190, 400}, 2);  // past the end: the last position
  EXPECT_EQ(sys.GetScrollPos(w, SB_VERT), 90);
}

TEST_F(ScrollBarTest, PositionIsClampedToTheRangeAndPage) {
  // The return is the previous position, 0. The 500 is clamped to 90.
  EXPECT_EQ(sys.SetScrollPos(w, SB_VERT, 500, true), 0);
  EXPECT_EQ(sys.GetScrollPos(w, SB_VERT), 90);
  sys.SetScrollPos(w, SB_VERT, -5, true);
  EXPECT_EQ(sys.GetScrollPos(w, SB_VERT), 0);
}

}  // namespace
}  // namespace kx::test
