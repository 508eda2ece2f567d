#include <gtest/gtest.h>

#include <vector>

#include "tests/window/window_fixture.h"

namespace kx::test {
namespace {

// The pointer belongs to the system while a window holds the capture or a move
// loop runs, and to the desktop again as soon as neither does.
class CaptureTest : public WindowTest {
 protected:
  bool BackendCaptured() const { return session.backend.MouseCaptured(); }

  // A top-level window whose top 20 pixels are its caption.
  HWND MakeCaptioned(TRect bounds, Handler more = {}) {
    return MakeTop(bounds, WS_POPUP | WS_VISIBLE, [this, more](HWND h, TMessage& m) {
      if (more && more(h, m)) return true;
      if (m.Msg != WM_NCHITTEST) return false;
      TPoint p = PointFromLParam(m.LParam) - sys.WindowOrigin(h);
      m.Result = p.Y < 20 ? HTCAPTION : HTCLIENT;
      return true;
    });
  }

  // A child that takes the capture when a button goes down on it and lets it
  // go when the left button comes up, as a push button does.
  HWND MakeCapturingChild(HWND parent, TRect bounds) {
    return MakeChild(parent, bounds, WS_CHILD | WS_VISIBLE, [this](HWND h, TMessage& m) {
      if (m.Msg == WM_LBUTTONDOWN) sys.SetCapture(h);
      if (m.Msg == WM_LBUTTONUP && sys.GetCapture() == h) sys.ReleaseCapture();
      return false;
    });
  }
};

TEST_F(CaptureTest, ACaptionDragHoldsThePointerOnlyUntilTheRelease) {
  HWND w = MakeCaptioned(Bounds(100, 100, 300, 200));
  driver.MoveTo({150, 110});
  driver.Press();
  EXPECT_TRUE(BackendCaptured());
  EXPECT_EQ(sys.GetCapture(), nullptr);  // the loop holds it, no window does
  driver.MoveTo({900, 700});             // far outside the window
  driver.Press(RawInput::Right);         // other buttons do not end the loop
  driver.Release(RawInput::Right);
  driver.MoveTo({250, 160});
  EXPECT_TRUE(BackendCaptured());
  driver.Release();
  EXPECT_FALSE(BackendCaptured());
  EXPECT_EQ(sys.GetWindowRect(w), Bounds(200, 150, 300, 200));
  EXPECT_TRUE(MessagesOf(w, {WM_MOUSEMOVE, WM_RBUTTONDOWN, WM_RBUTTONUP}).empty());

  // After the loop the window's client gets the next click as usual.
  log.clear();
  driver.Click({300, 300});
  EXPECT_EQ(MessagesOf(w, {WM_LBUTTONDOWN, WM_LBUTTONUP}),
            (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONUP}));
}

TEST_F(CaptureTest, TheMoveLoopTakesTheCaptureFromTheWindowHoldingIt) {
  HWND w = MakeCaptioned(Bounds(100, 100, 300, 200));
  HWND button = MakeCapturingChild(w, Bounds(10, 30, 80, 30));
  driver.MoveTo({120, 140});
  driver.Press();
  ASSERT_EQ(sys.GetCapture(), button);
  log.clear();
  // The window menu's Move, chosen while the button is held.
  sys.SendMessage(w, WM_SYSCOMMAND, SC_MOVE | HTCAPTION, 0);
  EXPECT_EQ(MessagesOf(button, {WM_CAPTURECHANGED}), (std::vector<UINT>{WM_CAPTURECHANGED}));
  EXPECT_EQ(sys.GetCapture(), nullptr);
  EXPECT_TRUE(BackendCaptured());
  driver.MoveTo({170, 190});
  driver.Release();
  EXPECT_EQ(sys.GetWindowRect(w), Bounds(150, 150, 300, 200));
  EXPECT_FALSE(BackendCaptured());
  EXPECT_TRUE(MessagesOf(button, {WM_MOUSEMOVE, WM_LBUTTONUP}).empty());

  // Nothing holds on to the pointer afterwards: a move reaches the window under it.
  log.clear();
  driver.MoveTo({400, 300});
  EXPECT_TRUE(MessagesOf(button, {WM_MOUSEMOVE}).empty());
  EXPECT_EQ(MessagesOf(w, {WM_MOUSEMOVE}).size(), 1u);
}

TEST_F(CaptureTest, DestroyingTheMovedWindowEndsTheLoopAndFreesThePointer) {
  HWND other = MakeTop(Bounds(600, 100, 200, 200));
  HWND w = MakeCaptioned(Bounds(100, 100, 300, 200));
  driver.MoveTo({150, 110});
  driver.Press();
  driver.MoveTo({160, 120});
  ASSERT_TRUE(BackendCaptured());
  sys.DestroyWindow(w);
  EXPECT_FALSE(BackendCaptured());
  driver.Release();
  log.clear();
  driver.Click({700, 200});  // input is routed again, not swallowed by a dead loop
  EXPECT_EQ(MessagesOf(other, {WM_LBUTTONDOWN, WM_LBUTTONUP}),
            (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONUP}));
}

TEST_F(CaptureTest, CancelModeEndsTheMoveLoopWhereItIs) {
  HWND w = MakeCaptioned(Bounds(100, 100, 300, 200));
  driver.MoveTo({150, 110});
  driver.Press();
  driver.MoveTo({170, 130});
  sys.SendMessage(w, WM_CANCELMODE);
  EXPECT_FALSE(BackendCaptured());
  EXPECT_EQ(MessagesOf(w, {WM_ENTERSIZEMOVE, WM_EXITSIZEMOVE}),
            (std::vector<UINT>{WM_ENTERSIZEMOVE, WM_EXITSIZEMOVE}));
  driver.MoveTo({400, 400});
  driver.Release();
  EXPECT_EQ(sys.GetWindowRect(w), Bounds(120, 120, 300, 200));
}

TEST_F(CaptureTest, HandingTheCaptureOnTellsTheFormerHolderWhoHasIt) {
  HWND top = MakeTop(Bounds(0, 0, 300, 300));
  HWND a = MakeChild(top, Bounds(0, 0, 100, 100));
  HWND b = MakeChild(top, Bounds(100, 0, 100, 100));
  EXPECT_EQ(sys.SetCapture(a), nullptr);
  EXPECT_EQ(sys.SetCapture(b), a);
  auto changed = Logged(WM_CAPTURECHANGED);
  ASSERT_EQ(changed.size(), 1u);
  EXPECT_EQ(changed[0].hwnd, a);
  EXPECT_EQ(changed[0].lParam, reinterpret_cast<LPARAM>(b));
  EXPECT_EQ(sys.SetCapture(b), b);  // again: nobody hears of it
  EXPECT_EQ(Logged(WM_CAPTURECHANGED).size(), 1u);
  EXPECT_TRUE(BackendCaptured());
  sys.ReleaseCapture();
  EXPECT_EQ(Logged(WM_CAPTURECHANGED).back().hwnd, b);
  EXPECT_EQ(Logged(WM_CAPTURECHANGED).back().lParam, 0);
  EXPECT_FALSE(BackendCaptured());
}

TEST_F(CaptureTest, HidingDisablingOrDestroyingTheHolderLetsThePointerGo) {
  HWND top = MakeTop(Bounds(0, 0, 300, 300));
  HWND panel = MakeChild(top, Bounds(0, 0, 200, 200));
  HWND inner = MakeChild(panel, Bounds(10, 10, 50, 50));

  sys.SetCapture(inner);
  sys.ShowWindow(panel, SW_HIDE);  // the holder's parent goes
  EXPECT_EQ(sys.GetCapture(), nullptr);
  EXPECT_FALSE(BackendCaptured());
  sys.ShowWindow(panel, SW_SHOW);

  sys.SetCapture(inner);
  sys.EnableWindow(panel, false);
  EXPECT_EQ(sys.GetCapture(), nullptr);
  sys.EnableWindow(panel, true);

  sys.SetCapture(inner);
  sys.DestroyWindow(inner);
  EXPECT_EQ(sys.GetCapture(), nullptr);
  EXPECT_FALSE(BackendCaptured());
  log.clear();
  driver.Click({250, 250});
  EXPECT_EQ(MessagesOf(top, {WM_LBUTTONDOWN}), (std::vector<UINT>{WM_LBUTTONDOWN}));
}

TEST_F(CaptureTest, WhileHeldEveryMouseMessageGoesToTheHolderInItsCoordinates) {
  HWND left = MakeTop(Bounds(0, 0, 200, 200));
  HWND right = MakeTop(Bounds(400, 0, 200, 200));
  HWND button = MakeCapturingChild(left, Bounds(20, 20, 60, 30));
  sys.SetActiveWindow(left);
  driver.MoveTo({30, 30});
  driver.Press();
  log.clear();
  driver.MoveTo({500, 100});  // over the other window
  driver.Wheel(120, {500, 100});
  driver.Release();
  auto moves = Logged(WM_MOUSEMOVE);
  ASSERT_EQ(moves.size(), 1u);
  EXPECT_EQ(moves[0].hwnd, button);
  EXPECT_EQ(PointFromLParam(moves[0].lParam), (TPoint{480, 80}));
  EXPECT_EQ(MessagesOf(button, {WM_LBUTTONUP}), (std::vector<UINT>{WM_LBUTTONUP}));
  EXPECT_TRUE(MessagesOf(right, {WM_MOUSEMOVE, WM_LBUTTONUP, WM_SETCURSOR}).empty());
  EXPECT_EQ(sys.GetActiveWindow(), left);  // nothing under a held pointer activates
  EXPECT_EQ(sys.GetCapture(), nullptr);
}

}  // namespace
}  // namespace kx::test
