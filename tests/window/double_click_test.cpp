/*
 * Checks, for the left, right and middle button alike, when two presses become a double-click
 * message: close enough in time and place, on one window with one button, and on a window with the
 * double-click class style or on its frame. Each row of kButtons names one button's client and
 * non-client messages and its key-state flag. The parameterised tests read that row through
 * GetParam, so each body runs once per button. Two plain tests at the end cover an unknown button
 * number and the key state that held buttons carry.
 */
#include <gtest/gtest.h>

#include <vector>

#include "tests/window/window_fixture.h"

namespace kx::test {
namespace {

using Button = RawInput::MouseButton;

// One button's row: the client message triple, the non-client triple, and the MK_ flag its
// messages carry in wParam while it is down.
struct ButtonCase {
  Button button;
  UINT down, up, doubleClick;
  UINT ncDown, ncUp, ncDoubleClick;
  WPARAM keyState;
};

// Rows are in Left, Right, Middle order; the name generator at the end turns each into its
// test-name suffix.
const ButtonCase kButtons[] = {
    {Button::Left, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_NCLBUTTONDOWN, WM_NCLBUTTONUP,
     WM_NCLBUTTONDBLCLK, MK_LBUTTON},
    {Button::Right, WM_RBUTTONDOWN, WM_RBUTTONUP, WM_RBUTTONDBLCLK, WM_NCRBUTTONDOWN,
     WM_NCRBUTTONUP, WM_NCRBUTTONDBLCLK, MK_RBUTTON},
    {Button::Middle, WM_MBUTTONDOWN, WM_MBUTTONUP, WM_MBUTTONDBLCLK, WM_NCMBUTTONDOWN,
     WM_NCMBUTTONUP, WM_NCMBUTTONDBLCLK, MK_MBUTTON},
};

class DoubleClickTest : public WindowTest, public ::testing::WithParamInterface<ButtonCase> {
 protected:
  // Filters the log to this button's client messages for one window, in arrival order.
  std::vector<UINT> ButtonMessages(HWND hwnd) const {
    const ButtonCase& b = GetParam();
    return MessagesOf(hwnd, {b.down, b.up, b.doubleClick});
  }
  std::vector<UINT> NonClientButtonMessages(HWND hwnd) const {
    const ButtonCase& b = GetParam();
    return MessagesOf(hwnd, {b.ncDown, b.ncUp, b.ncDoubleClick});
  }
  // A top-level window whose top 20 pixels answer HTCAPTION and whose caption
  // presses are swallowed, so that no move loop starts.
  HWND MakeCaptioned(TRect bounds) {
    // Hit tests answer HTCAPTION above y = 20 in window coordinates; returning true for every
    // non-client button message in the range marks it handled, so default processing never starts
    // a move loop.
    return MakeTop(bounds, WS_POPUP | WS_VISIBLE, [this](HWND h, TMessage& m) {
      if (m.Msg == WM_NCHITTEST) {
        TPoint p = PointFromLParam(m.LParam) - sys.WindowOrigin(h);
        m.Result = p.Y < 20 ? HTCAPTION : HTCLIENT;
        return true;
      }
      return m.Msg >= WM_NCLBUTTONDOWN && m.Msg <= WM_NCMBUTTONDBLCLK;
    });
  }
};

TEST_P(DoubleClickTest, ASecondPressInTimeAndPlaceIsTheDoubleClickMessage) {
  const ButtonCase& b = GetParam();
  HWND w = MakeTop(Bounds(0, 0, 200, 200));
  driver.Click({50, 50}, b.button);
  session.clock.Advance(500);  // the double-click time counts inclusively
  // (52,48) is 2 pixels off on each axis, within the distance: the second down arrives as the
  // double click, and its up stays a plain up.
  driver.Click({52, 48}, b.button);
  EXPECT_EQ(ButtonMessages(w), (std::vector<UINT>{b.down, b.up, b.doubleClick, b.up}));
  auto doubles = Logged(b.doubleClick);
  ASSERT_EQ(doubles.size(), 1u);
  // The button's own flag is set because it is down during the second press, and the point
  // reported is that of the second press.
  EXPECT_EQ(doubles[0].wParam, b.keyState);
  EXPECT_EQ(PointFromLParam(doubles[0].lParam), (TPoint{52, 48}));

  // A third press starts a new pair instead of making a second double click.
  session.clock.Advance(50);
  // Only 50 ms later, the third press is still a plain down: a completed pair is not extended.
  driver.Click({52, 48}, b.button);
  EXPECT_EQ(ButtonMessages(w).back(), b.up);
  EXPECT_EQ(Logged(b.doubleClick).size(), 1u);
  EXPECT_EQ(Logged(b.down).size(), 2u);
}

TEST_P(DoubleClickTest, TooLateTooFarOrWithoutTheClassStyleStaysTwoPresses) {
  const ButtonCase& b = GetParam();
  HWND w = MakeTop(Bounds(0, 0, 200, 200));
  driver.Click({50, 50}, b.button);
  // 501 ms is 1 ms past the limit, so this pair is refused.
  session.clock.Advance(501);
  driver.Click({50, 50}, b.button);
  // After a 1000 ms gap, (50,50) then (50,53): 3 pixels on one axis is further than the 2 that
  // (52,48) stayed within.
  session.clock.Advance(1000);
  driver.Click({50, 50}, b.button);
  driver.Click({50, 53}, b.button);
  EXPECT_EQ(Logged(b.doubleClick).size(), 0u);
  // Four plain downs: none of the three candidate pairs counted.
  EXPECT_EQ(MessagesOf(w, {b.down}).size(), 4u);

  TCreateParams p;
  p.Style = WS_POPUP | WS_VISIBLE;
  // ClassStyle 0 drops the double-click class style, so even DoubleClick's back-to-back pair
  // arrives as two downs.
  p.ClassStyle = 0;
  p.Bounds = Bounds(300, 0, 100, 100);
  HWND plain = Make(p);
  driver.DoubleClick({350, 50}, b.button);
  EXPECT_EQ(ButtonMessages(plain), (std::vector<UINT>{b.down, b.up, b.down, b.up}));
}

TEST_P(DoubleClickTest, ThePairMustStayOnOneWindowAndOneButton) {
  const ButtonCase& b = GetParam();
  HWND top = MakeTop(Bounds(0, 0, 300, 200));
  HWND left = MakeChild(top, Bounds(0, 0, 100, 100));
  HWND right = MakeChild(top, Bounds(100, 0, 100, 100));
  driver.Click({98, 50}, b.button);
  driver.Click({100, 50}, b.button);  // within the distance, but on the other window
  EXPECT_EQ(MessagesOf(left, {b.down, b.doubleClick}), (std::vector<UINT>{b.down}));
  EXPECT_EQ(MessagesOf(right, {b.down, b.doubleClick}), (std::vector<UINT>{b.down}));

  log.clear();
  // Right when testing Left, otherwise Left, so the button always differs.
  const Button other = b.button == Button::Left ? Button::Right : Button::Left;
  session.clock.Advance(1000);
  // The other button's click comes first and neither pairs with nor spoils the two clicks of this
  // button that follow it.
  driver.Click({150, 50}, other);
  driver.Click({150, 50}, b.button);  // the first press of this button
  driver.Click({150, 50}, b.button);
  EXPECT_EQ(MessagesOf(right, {b.down, b.doubleClick}), (std::vector<UINT>{b.down, b.doubleClick}));
}

TEST_P(DoubleClickTest, TheWindowHoldingTheCaptureGetsTheDoubleClick) {
  const ButtonCase& b = GetParam();
  HWND top = MakeTop(Bounds(0, 0, 300, 300));
  HWND holder = MakeChild(top, Bounds(10, 10, 50, 50));
  // With the capture on holder, presses at (200,200) and (201,201), far outside it, still pair;
  // (191,191) is screen (201,201) minus holder's origin (10,10), as top sits at (0,0).
  sys.SetCapture(holder);
  driver.Click({200, 200}, b.button);
  driver.Click({201, 201}, b.button);
  EXPECT_EQ(ButtonMessages(holder), (std::vector<UINT>{b.down, b.up, b.doubleClick, b.up}));
  EXPECT_EQ(PointFromLParam(Logged(b.doubleClick).at(0).lParam), (TPoint{191, 191}));
  EXPECT_TRUE(MessagesOf(top, {b.down, b.doubleClick}).empty());
}

TEST_P(DoubleClickTest, OnTheFrameEveryWindowGetsTheNonClientDoubleClick) {
  const ButtonCase& b = GetParam();
  HWND w = MakeCaptioned(Bounds(0, 0, 200, 200));
  w->ClassStyle = 0;  // non-client double clicks do not depend on the class style
  driver.Click({50, 10}, b.button);
  driver.Click({51, 10}, b.button);
  EXPECT_EQ(NonClientButtonMessages(w),
            (std::vector<UINT>{b.ncDown, b.ncUp, b.ncDoubleClick, b.ncUp}));
  auto doubles = Logged(b.ncDoubleClick);
  ASSERT_EQ(doubles.size(), 1u);
  // On the frame, wParam carries the hit-test code instead of a key state.
  EXPECT_EQ(doubles[0].wParam, static_cast<WPARAM>(HTCAPTION));
  EXPECT_EQ(PointFromLParam(doubles[0].lParam), (TPoint{51, 10}));  // screen coordinates

  // A frame press followed by a client press is not a pair.
  log.clear();
  session.clock.Advance(1000);
  // With CS_DBLCLKS back, y = 19 still hits the caption and y = 20 the client, one pixel apart,
  // yet the client press stays plain.
  w->ClassStyle = CS_DBLCLKS;
  driver.Click({50, 19}, b.button);
  driver.Click({50, 20}, b.button);
  EXPECT_EQ(MessagesOf(w, {b.down, b.doubleClick}), (std::vector<UINT>{b.down}));
}

TEST_P(DoubleClickTest, ADestroyedWindowLeavesNoHalfPairBehind) {
  const ButtonCase& b = GetParam();
  // first's single click is the first half of a pair; second takes its place at the same spot, and
  // its click must not complete that pair.
  HWND first = MakeTop(Bounds(0, 0, 200, 200));
  driver.Click({50, 50}, b.button);
  sys.DestroyWindow(first);
  HWND second = MakeTop(Bounds(0, 0, 200, 200));
  driver.Click({50, 50}, b.button);
  EXPECT_EQ(MessagesOf(second, {b.down, b.doubleClick}), (std::vector<UINT>{b.down}));
}

// Names each instance after its button; anything other than Right or Middle gets Left, which
// covers the Left row.
INSTANTIATE_TEST_SUITE_P(EveryButton, DoubleClickTest, ::testing::ValuesIn(kButtons),
                         [](const ::testing::TestParamInfo<ButtonCase>& info) {
                           switch (info.param.button) {
                             case Button::Right:
                               return "Right";
                             case Button::Middle:
                               return "Middle";
                             default:
                               return "Left";
                           }
                         });

TEST_F(WindowTest, AButtonNumberThePlatformDoesNotKnowIsTheLeftButton) {
  HWND w = MakeTop(Bounds(0, 0, 200, 200));
  // Button number 7 is passed raw; the test expects it to be routed as the left button, with no
  // right or middle message.
  driver.Click({50, 50}, 7);
  EXPECT_EQ(MessagesOf(w, {WM_LBUTTONDOWN, WM_LBUTTONUP}),
            (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONUP}));
  EXPECT_TRUE(MessagesOf(w, {WM_RBUTTONDOWN, WM_MBUTTONDOWN}).empty());
}

TEST_F(WindowTest, HeldButtonsShowInTheKeyStateOfEveryMouseMessage) {
  HWND w = MakeTop(Bounds(0, 0, 200, 200));
  driver.MoveTo({50, 50});
  driver.Press(Button::Left);
  driver.Press(Button::Middle);
  driver.MoveTo({60, 60});
  driver.Release(Button::Left);
  driver.MoveTo({70, 70});
  driver.Release(Button::Middle);
  auto moves = Logged(WM_MOUSEMOVE);
  ASSERT_GE(moves.size(), 3u);
  // The last two moves are to (60,60) with both buttons down and to (70,70) after the left
  // release, leaving only MK_MBUTTON.
  EXPECT_EQ(moves[moves.size() - 2].wParam, MK_LBUTTON | MK_MBUTTON);
  EXPECT_EQ(moves.back().wParam, MK_MBUTTON);
  EXPECT_EQ(Logged(WM_MBUTTONUP).at(0).wParam, 0u);  // the released button is up already
  EXPECT_EQ(MessagesOf(w, {WM_LBUTTONDOWN, WM_MBUTTONDOWN, WM_LBUTTONUP, WM_MBUTTONUP}),
            (std::vector<UINT>{WM_LBUTTONDOWN, WM_MBUTTONDOWN, WM_LBUTTONUP, WM_MBUTTONUP}));
}

}  // namespace
}  // namespace kx::test
