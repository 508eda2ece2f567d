/*
 * Drives the window system through the WindowTest fixture's sys and driver, then checks in the
 * message log the order of activation, focus and mouse-activation messages and which window ends
 * up active and focused. Order() cuts the log down to those messages and keeps them in the order
 * they were sent, so a test clears log just before the step it checks. Windows come from MakeTop,
 * MakeTopWithBackground and MakeChild. Some tests give MakeTop a handler; when it sets Result and
 * returns true, that Result answers the message.
 */
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "tests/window/window_fixture.h"

namespace kx::test {
namespace {

// Activation, focus and mouse-activation messages with their first parameter,
// in the order they were sent.
using Seen = std::vector<std::tuple<HWND, UINT, WPARAM>>;

class ActivationTest : public WindowTest {
 protected:
  // Activation and focus messages keep their wParam, but mouse-activation and button-down messages
  // are stored with 0, so a test compares only which window got them and in what order.
  Seen Order() const {
    Seen out;
    for (const LoggedMessage& l : log) {
      switch (l.msg) {
        case WM_NCACTIVATE:
        case WM_ACTIVATE:
        case WM_KILLFOCUS:
        case WM_SETFOCUS:
          out.emplace_back(l.hwnd, l.msg, l.wParam);
          break;
        case WM_MOUSEACTIVATE:
        case WM_LBUTTONDOWN:
          out.emplace_back(l.hwnd, l.msg, 0);
          break;
        default:
          break;
      }
    }
    return out;
  }
  // Focus messages carry a window handle as their wParam, and W turns a handle into that form for
  // comparison.
  static WPARAM W(HWND hwnd) { return reinterpret_cast<WPARAM>(hwnd); }
};

TEST_F(ActivationTest, FocusingAChildOfAnotherWindowActivatesItFirstAndFocusesOnlyTheChild) {
  HWND a = MakeTop(Bounds(0, 0, 200, 200));
  HWND field = MakeChild(a, Bounds(10, 10, 80, 20));
  HWND b = MakeTop(Bounds(300, 0, 200, 200));
  // The last top window made holds the focus.
  ASSERT_EQ(sys.GetFocus(), b);
  log.clear();
  // SetFocus returns the window that had the focus, b. The activation switch, with b losing before
  // a gains, comes before any focus message, and each focus message names the window on the other
  // side.
  EXPECT_EQ(sys.SetFocus(field), b);
  EXPECT_EQ(Order(), (Seen{{b, WM_NCACTIVATE, 0},
                           {b, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, 0)},
                           {a, WM_NCACTIVATE, 1},
                           {a, WM_ACTIVATE, MAKEWPARAM(WA_ACTIVE, 0)},
                           {b, WM_KILLFOCUS, W(field)},
                           {field, WM_SETFOCUS, W(b)}}));
  EXPECT_EQ(sys.GetActiveWindow(), a);
  EXPECT_EQ(sys.TopLevelWindows().front(), a);
}

TEST_F(ActivationTest, AWindowThatItsRestoringActivationClosesIsLeftAlone) {
  // The other window closes the restored one as it turns inactive, as a
  // menu's owner closes its menus.
  HWND restored = nullptr;
  // restored is captured by reference and is still null while owner is made, so the handler
  // ignores every message until restored is set.
  HWND owner =
      MakeTop(Bounds(0, 0, 200, 200), WS_POPUP | WS_VISIBLE, [this, &restored](HWND, TMessage& m) {
        if (m.Msg == WM_NCACTIVATE && m.WParam == 0 && restored && sys.IsWindow(restored))
          sys.DestroyWindow(restored);
        return false;
      });
  restored = MakeTop(Bounds(300, 0, 100, 100));
  sys.ShowWindow(restored, SW_MINIMIZE);
  sys.SetFocus(owner);
  ASSERT_EQ(sys.GetActiveWindow(), owner);
  sys.ShowWindow(restored, SW_RESTORE);
  EXPECT_FALSE(sys.IsWindow(restored));
  EXPECT_TRUE(sys.IsWindow(owner));
}

TEST_F(ActivationTest, FocusMovingInsideOneWindowNamesTheOtherSide) {
  HWND top = MakeTop(Bounds(0, 0, 300, 200));
  HWND first = MakeChild(top, Bounds(10, 10, 80, 20));
  HWND second = MakeChild(top, Bounds(10, 40, 80, 20));
  sys.SetFocus(first);
  log.clear();
  EXPECT_EQ(sys.SetFocus(second), first);
  EXPECT_EQ(Order(), (Seen{{first, WM_KILLFOCUS, W(second)}, {second, WM_SETFOCUS, W(first)}}));
  log.clear();
  EXPECT_EQ(sys.SetFocus(second), second);  // again: no messages
  EXPECT_TRUE(Order().empty());
  // Clearing the focus sends only a kill-focus, and its wParam 0 names no new window.
  EXPECT_EQ(sys.SetFocus(nullptr), second);
  EXPECT_EQ(Order(), (Seen{{second, WM_KILLFOCUS, 0}}));
  EXPECT_EQ(sys.GetActiveWindow(), top);  // losing the focus is not losing the activation
}

TEST_F(ActivationTest, AClickOnAnInactiveWindowAsksActivatesAndThenPresses) {
  HWND a = MakeTop(Bounds(0, 0, 200, 200));
  HWND child = MakeChild(a, Bounds(10, 10, 100, 100));
  HWND b = MakeTop(Bounds(300, 0, 200, 200));
  log.clear();
  // (50,50) falls on child inside a, well away from b at x 300.
  driver.Click({50, 50});
  const Seen order = Order();
  ASSERT_GE(order.size(), 6u);
  // The child is asked first and passes the question to its parent.
  EXPECT_EQ(order[0], std::make_tuple(child, WM_MOUSEACTIVATE, WPARAM{0}));
  EXPECT_EQ(order[1], std::make_tuple(a, WM_MOUSEACTIVATE, WPARAM{0}));
  EXPECT_EQ(order[2], std::make_tuple(b, WM_NCACTIVATE, WPARAM{0}));
  // The activation of a is looked up wherever it falls in the list, and it must say WA_CLICKACTIVE
  // because a mouse click caused it.
  EXPECT_EQ(std::get<2>(*std::find_if(order.begin(), order.end(),
                                      [&](const auto& s) {
                                        return std::get<0>(s) == a && std::get<1>(s) == WM_ACTIVATE;
                                      })),
            static_cast<WPARAM>(MAKEWPARAM(WA_CLICKACTIVE, 0)));
  EXPECT_EQ(order.back(), std::make_tuple(child, WM_LBUTTONDOWN, WPARAM{0}));
  EXPECT_EQ(sys.GetActiveWindow(), a);
}

TEST_F(ActivationTest, ActivateAndEatActivatesWithoutTheClick) {
  HWND a = MakeTop(Bounds(0, 0, 200, 200), WS_POPUP | WS_VISIBLE, [](HWND, TMessage& m) {
    if (m.Msg != WM_MOUSEACTIVATE) return false;
    // MA_ACTIVATEANDEAT asks for activation and drops the click. Returning true makes this Result
    // the answer.
    m.Result = MA_ACTIVATEANDEAT;
    return true;
  });
  MakeTop(Bounds(300, 0, 200, 200));
  log.clear();
  driver.Click({50, 50});
  EXPECT_EQ(sys.GetActiveWindow(), a);
  EXPECT_TRUE(MessagesOf(a, {WM_LBUTTONDOWN}).empty());
  driver.Click({60, 60});  // now active: the click arrives
  EXPECT_EQ(MessagesOf(a, {WM_LBUTTONDOWN}).size(), 1u);
}

TEST_F(ActivationTest, DestroyingTheActiveWindowActivatesTheNextThatCanBeActive) {
  HWND plain = MakeTop(Bounds(0, 0, 100, 100));
  HWND disabled = MakeTop(Bounds(100, 0, 100, 100));
  HWND popup = MakeTopWithBackground(Bounds(200, 0, 100, 100), clWindow, WS_EX_NOACTIVATE);
  HWND hidden = MakeTop(Bounds(300, 0, 100, 100));
  HWND active = MakeTop(Bounds(400, 0, 100, 100));
  HWND field = MakeChild(active, Bounds(10, 10, 50, 20));
  sys.EnableWindow(disabled, false);
  sys.ShowWindow(hidden, SW_HIDE);
  sys.SetFocus(field);
  ASSERT_EQ(sys.GetActiveWindow(), active);
  log.clear();
  // Every other window but plain is ruled out: disabled is disabled, popup has WS_EX_NOACTIVATE
  // and hidden is hidden. field dies with active, so plain's WM_SETFOCUS names no previous window.
  sys.DestroyWindow(active);
  EXPECT_EQ(sys.GetActiveWindow(), plain);
  EXPECT_EQ(sys.GetFocus(), plain);
  // The destroyed windows hear nothing more; the new one is told nobody had it.
  EXPECT_EQ(Order(), (Seen{{plain, WM_NCACTIVATE, 1},
                           {plain, WM_ACTIVATE, MAKEWPARAM(WA_ACTIVE, 0)},
                           {plain, WM_SETFOCUS, 0}}));
  EXPECT_TRUE(MessagesOf(popup, {WM_ACTIVATE}).empty());
}

TEST_F(ActivationTest, HidingTakesTheFocusAndTheActivationAlong) {
  HWND back = MakeTop(Bounds(0, 0, 100, 100));
  HWND front = MakeTop(Bounds(200, 0, 200, 200));
  HWND panel = MakeChild(front, Bounds(0, 0, 150, 150));
  HWND field = MakeChild(panel, Bounds(10, 10, 50, 20));
  sys.SetFocus(field);
  log.clear();
  // Hiding panel hides its focused grandchild, so the focus goes to nobody but front stays active.
  // Hiding front itself hands activation and focus to back, and front hears a single WM_ACTIVATE,
  // its deactivation.
  sys.ShowWindow(panel, SW_HIDE);
  EXPECT_EQ(sys.GetFocus(), nullptr);
  EXPECT_EQ(Order(), (Seen{{field, WM_KILLFOCUS, 0}}));
  EXPECT_EQ(sys.GetActiveWindow(), front);
  log.clear();
  sys.ShowWindow(front, SW_HIDE);
  EXPECT_EQ(sys.GetActiveWindow(), back);
  EXPECT_EQ(sys.GetFocus(), back);
  EXPECT_EQ(MessagesOf(front, {WM_ACTIVATE}), (std::vector<UINT>{WM_ACTIVATE}));
}

TEST_F(ActivationTest, MinimizingDeactivatesAndSaysSo) {
  HWND w = MakeTop(Bounds(0, 0, 200, 200), WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  HWND field = MakeChild(w, Bounds(10, 10, 50, 20));
  sys.SetFocus(field);
  log.clear();
  sys.ShowWindow(w, SW_MINIMIZE);
  // High word 1 in WM_ACTIVATE's wParam marks the window as minimized. No window takes over,
  // because w is the only one.
  EXPECT_EQ(Order(), (Seen{{w, WM_NCACTIVATE, 0},
                           {w, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, 1)},
                           {field, WM_KILLFOCUS, 0}}));
  EXPECT_EQ(sys.GetActiveWindow(), nullptr);
  EXPECT_EQ(sys.GetFocus(), nullptr);
}

TEST_F(ActivationTest, APopupThatNeverActivatesTakesTheKeyboardWithoutTheActivation) {
  HWND main = MakeTop(Bounds(0, 0, 200, 200));
  HWND popup = MakeTopWithBackground(Bounds(300, 0, 100, 100), clWindow, WS_EX_NOACTIVATE);
  HWND list = MakeChild(popup, Bounds(0, 0, 100, 100));
  log.clear();
  // popup has WS_EX_NOACTIVATE, so focusing its child moves only the keyboard focus and leaves
  // main active; main names list as it loses the focus. A click on popup at x 350 doesn't activate
  // it either.
  sys.SetFocus(list);
  EXPECT_EQ(sys.GetActiveWindow(), main);
  EXPECT_EQ(sys.GetFocus(), list);
  EXPECT_EQ(Order(), (Seen{{main, WM_KILLFOCUS, W(list)}, {list, WM_SETFOCUS, W(main)}}));
  driver.Click({350, 50});
  EXPECT_EQ(sys.GetActiveWindow(), main);
}

TEST_F(ActivationTest, KeysGoToTheFocusAndWithoutItToTheActiveWindowAsSystemKeys) {
  HWND top = MakeTop(Bounds(0, 0, 200, 200));
  HWND field = MakeChild(top, Bounds(10, 10, 50, 20));
  sys.SetFocus(field);
  driver.PressKey(VK_RETURN);
  EXPECT_EQ(MessagesOf(field, {WM_KEYDOWN, WM_KEYUP}), (std::vector<UINT>{WM_KEYDOWN, WM_KEYUP}));
  sys.SetFocus(nullptr);
  log.clear();
  // With no focus, the active window top gets the key as WM_SYSKEYDOWN and WM_SYSKEYUP, and no
  // plain key messages.
  driver.PressKey(VK_RETURN);
  EXPECT_EQ(MessagesOf(top, {WM_KEYDOWN, WM_KEYUP, WM_SYSKEYDOWN, WM_SYSKEYUP}),
            (std::vector<UINT>{WM_SYSKEYDOWN, WM_SYSKEYUP}));
  EXPECT_TRUE(MessagesOf(field, {WM_KEYDOWN, WM_SYSKEYDOWN}).empty());
}

}  // namespace
}  // namespace kx::test
