/*
 * Tests that destroying a window, whether directly, with its parent or with its owner, drops the
 * posted messages, timers, pending paints and queued input still waiting for it, while everything
 * else keeps arriving in order. Each test builds windows through the WindowTest fixture and runs
 * the loop until idle. It clears the shared log so only later traffic counts, and reads the result
 * back with MessagesOf, Logged or AfterDestruction. The order matters: work is queued first, the
 * window is destroyed second, and the loop runs last, so each queued item meets a dead target.
 */
#include <gtest/gtest.h>

#include <vector>

#include "tests/window/window_fixture.h"

namespace kx::test {
namespace {

// Private message numbers above WM_USER, so no platform message is counted as one of them;
// PostMessage's extra argument arrives as wParam, which the ping test reads back.
constexpr UINT kPing = WM_USER + 1;
constexpr UINT kPong = WM_USER + 2;

// A window destroyed while messages, timers, paints or input for it are still
// waiting never hears of them again, and everything else still arrives in order.
class DestroyTest : public WindowTest {
 protected:
  // The messages each window got after its own WM_NCDESTROY.
  std::vector<UINT> AfterDestruction(HWND hwnd) const {
    // Walks the shared log in order and sets the flag only after the WM_NCDESTROY entry itself, so
    // that message is excluded and anything later for the same handle is collected; a window never
    // destroyed also yields an empty list.
    std::vector<UINT> out;
    bool gone = false;
    for (const LoggedMessage& l : log) {
      if (l.hwnd != hwnd) continue;
      if (gone) out.push_back(l.msg);
      if (l.msg == WM_NCDESTROY) gone = true;
    }
    return out;
  }
};

TEST_F(DestroyTest, PostedMessagesOfADestroyedTreeAreDroppedAndTheRestKeepTheirOrder) {
  HWND other = MakeTop(Bounds(300, 0, 100, 100));
  HWND top = MakeTop(Bounds(0, 0, 200, 200));
  HWND child = MakeChild(top, Bounds(10, 10, 50, 50));
  // Drains creation traffic so the clear below leaves only this test's posts.
  driver.RunUntilIdle();
  log.clear();
  // Posts interleave a bystander with the doomed tree: wParam 1 and 4 go to other, 2 to the child
  // and 3 to its parent.
  sys.PostMessage(other, kPing, 1);
  sys.PostMessage(child, kPing, 2);
  sys.PostMessage(top, kPing, 3);
  sys.PostMessage(other, kPing, 4);
  // Destroying the parent takes the child too, so posts 2 and 3 must vanish while 1 and 4 stay
  // queued.
  sys.DestroyWindow(top);
  EXPECT_FALSE(sys.PostMessage(top, kPing, 5));  // a dead window takes no more
  driver.RunUntilIdle();
  EXPECT_TRUE(MessagesOf(child, {kPing}).empty());
  EXPECT_TRUE(MessagesOf(top, {kPing}).empty());
  // Only the bystander's pings remain, 1 then 4, so the queue was filtered without being
  // reordered.
  auto pings = Logged(kPing);
  ASSERT_EQ(pings.size(), 2u);
  EXPECT_EQ(pings[0].wParam, 1u);
  EXPECT_EQ(pings[1].wParam, 4u);
}

TEST_F(DestroyTest, AMessageThatDestroysTheTargetOfTheNextOneCancelsIt) {
  HWND victim = MakeTop(Bounds(0, 0, 100, 100));
  // Destroys victim while handling kPing, when victim's kPong is already queued behind it.
  HWND killer = MakeTop(Bounds(200, 0, 100, 100), WS_POPUP | WS_VISIBLE, [&](HWND, TMessage& m) {
    if (m.Msg == kPing) sys.DestroyWindow(victim);
    return false;
  });
  driver.RunUntilIdle();
  log.clear();
  // Queue order is killer kPing, victim kPong, killer kPong: the first delivery kills the target
  // of the second, and the third must still arrive after the first.
  sys.PostMessage(killer, kPing);
  sys.PostMessage(victim, kPong);
  sys.PostMessage(killer, kPong);
  driver.RunUntilIdle();
  EXPECT_TRUE(MessagesOf(victim, {kPong}).empty());
  EXPECT_TRUE(AfterDestruction(victim).empty());
  EXPECT_EQ(MessagesOf(killer, {kPing, kPong}), (std::vector<UINT>{kPing, kPong}));
}

TEST_F(DestroyTest, MessagesPostedWhileBeingDestroyedAreNotDelivered) {
  HWND parent = MakeTop(Bounds(0, 0, 200, 200));
  // The child posts to itself and to its parent from WM_DESTROY, and to itself again from
  // WM_NCDESTROY; since the parent is being destroyed as well, every post names a window on its
  // way out.
  HWND child =
      MakeChild(parent, Bounds(0, 0, 50, 50), WS_CHILD | WS_VISIBLE, [&](HWND h, TMessage& m) {
        if (m.Msg == WM_DESTROY) {
          sys.PostMessage(h, kPing);
          sys.PostMessage(parent, kPing);
        }
        if (m.Msg == WM_NCDESTROY) sys.PostMessage(h, kPong);
        return false;
      });
  driver.RunUntilIdle();
  sys.DestroyWindow(parent);
  driver.RunUntilIdle();
  EXPECT_TRUE(AfterDestruction(child).empty());
  EXPECT_TRUE(AfterDestruction(parent).empty());
  // Not a single kPing or kPong, so posts made during teardown are dropped, not delivered.
  EXPECT_TRUE(Logged(kPing).empty());
  EXPECT_TRUE(Logged(kPong).empty());
}

TEST_F(DestroyTest, TimersOfADestroyedWindowNeverFire) {
  HWND keeper = MakeTop(Bounds(300, 0, 100, 100));
  HWND w = MakeTop(Bounds(0, 0, 100, 100));
  int callbacks = 0;
  // Timer id 1 on keeper is a separate timer from w's id 1; the callback timer counts calls
  // instead of posting.
  sys.SetTimer(w, 1, 100);
  sys.SetTimer(w, 2, 100, [&] { ++callbacks; });
  sys.SetTimer(keeper, 1, 100);
  driver.Advance(100);
  const auto firedBefore = Logged(WM_TIMER).size();
  ASSERT_EQ(firedBefore, 2u);  // the callback timer calls back instead of posting
  ASSERT_EQ(callbacks, 1);
  sys.DestroyWindow(w);
  // A further 500 ms at a 100 ms period fires keeper 5 more times, 1 + 5 = 6, while w's two timers
  // add nothing.
  driver.Advance(500);
  EXPECT_EQ(callbacks, 1);
  EXPECT_TRUE(AfterDestruction(w).empty());
  EXPECT_EQ(MessagesOf(keeper, {WM_TIMER}).size(), 6u);
  // KillTimer fails because destruction already removed w's timers.
  EXPECT_FALSE(sys.KillTimer(w, 1));
}

TEST_F(DestroyTest, AWindowDestroyingItselfFromItsTimerStopsIt) {
  int ticks = 0;
  HWND w = MakeTop(Bounds(0, 0, 100, 100), WS_POPUP | WS_VISIBLE, [&](HWND h, TMessage& m) {
    // Destroys the window on its second tick; 400 ms at 50 ms would otherwise give about eight
    // ticks, so ticks staying 2 shows the timer died with it.
    if (m.Msg == WM_TIMER && ++ticks == 2) sys.DestroyWindow(h);
    return false;
  });
  sys.SetTimer(w, 7, 50);
  driver.Advance(400);
  EXPECT_EQ(ticks, 2);
  EXPECT_FALSE(sys.IsWindow(w));
}

TEST_F(DestroyTest, APendingPaintOfADestroyedChildBecomesTheParentsPaint) {
  HWND top = MakeTop(Bounds(0, 0, 200, 200), WS_POPUP | WS_VISIBLE, PaintWith(clBlue, sys));
  HWND child = MakeChild(top, Bounds(20, 20, 60, 60), WS_CHILD | WS_VISIBLE, PaintWith(clRed, sys));
  driver.RunUntilIdle();
  ASSERT_EQ(driver.ClientPixel(top, {40, 40}), clRed);
  // The child is invalidated with erase and destroyed before the loop can paint it.
  sys.InvalidateRect(child, nullptr, true);
  sys.DestroyWindow(child);
  log.clear();
  driver.RunUntilIdle();
  EXPECT_TRUE(AfterDestruction(child).empty());
  EXPECT_TRUE(MessagesOf(child, {WM_PAINT}).empty());
  // One WM_PAINT for top covers the child's former area, (20,20) to (79,79) for a 60-pixel child
  // at (20,20), in blue.
  EXPECT_EQ(MessagesOf(top, {WM_PAINT}).size(), 1u);
  EXPECT_EQ(driver.ClientPixel(top, {40, 40}), clBlue);
  EXPECT_EQ(driver.ClientPixel(top, {20, 20}), clBlue);
  EXPECT_EQ(driver.ClientPixel(top, {79, 79}), clBlue);
}

TEST_F(DestroyTest, InputWaitingForADestroyedWindowGoesToWhatIsThereNow) {
  HWND below = MakeTop(Bounds(0, 0, 300, 300));
  HWND above = MakeTop(Bounds(0, 0, 100, 100));
  driver.MoveTo({50, 50});
  // A raw press and release at (50,50) are queued without running the loop; the release copies the
  // press and changes only its kind.
  RawInput press;
  press.kind = RawInput::Kind::ButtonDown;
  press.screen = {50, 50};
  RawInput release = press;
  release.kind = RawInput::Kind::ButtonUp;
  sys.QueueInput(press);
  sys.QueueInput(release);
  sys.DestroyWindow(above);  // before the loop reads the input
  log.clear();
  driver.RunUntilIdle();
  EXPECT_TRUE(AfterDestruction(above).empty());
  // Both reach below, found where the pointer is when the loop reads them, not the window that was
  // there when they were queued.
  EXPECT_EQ(MessagesOf(below, {WM_LBUTTONDOWN, WM_LBUTTONUP}),
            (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONUP}));
}

TEST_F(DestroyTest, OwnedWindowsGoWithTheirOwnerAndTheFocusMovesOnOnce) {
  HWND other = MakeTop(Bounds(500, 0, 100, 100));
  HWND owner = MakeTop(Bounds(0, 0, 200, 200));
  TCreateParams p;
  p.Style = WS_POPUP | WS_VISIBLE;
  p.Owner = owner;
  p.Bounds = Bounds(50, 50, 100, 100);
  // dialog is owned by owner rather than being its child, yet it is destroyed together with it.
  HWND dialog = Make(p);
  HWND field = MakeChild(dialog, Bounds(10, 10, 50, 20));
  sys.SetFocus(field);
  sys.PostMessage(dialog, kPing);
  sys.PostMessage(field, kPing);
  log.clear();
  // Removes owner, dialog and field together; the queued pings to dialog and field are dropped.
  sys.DestroyWindow(owner);
  driver.RunUntilIdle();
  EXPECT_FALSE(sys.IsWindow(dialog));
  EXPECT_FALSE(sys.IsWindow(field));
  EXPECT_TRUE(Logged(kPing).empty());
  // Activation and focus move straight to other, which gets one WM_ACTIVATE and one WM_SETFOCUS,
  // not one per destroyed window.
  EXPECT_EQ(sys.GetActiveWindow(), other);
  EXPECT_EQ(sys.GetFocus(), other);
  EXPECT_EQ(MessagesOf(other, {WM_ACTIVATE, WM_SETFOCUS}),
            (std::vector<UINT>{WM_ACTIVATE, WM_SETFOCUS}));
}

}  // namespace
}  // namespace kx::test
