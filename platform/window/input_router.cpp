/*
 * Turns queued raw input into window messages and keeps the state that decides where they go: keys
 * held, keyboard focus, the active top-level window, mouse capture, the last click and mouse-leave
 * tracking. RouteNextInput takes the oldest input unless a key snooper holds it. RouteKey sends
 * keys to the focus or the active window, and RouteMouse sends pointer input to the capture window
 * or to the window that hit testing finds. SetFocus and ActivateTopLevel call each other and send
 * messages whose handlers may re-enter them, so the code checks IsWindow again after sends before
 * it uses a window. Hooks such as ForgetWindow and NativeFocusChanged keep this state in step as
 * windows go away or the desktop moves the keyboard.
 */
#include "platform/window/input_router.h"

#include <cstdlib>
#include <iterator>

#include "platform/window/key_snooper.h"
#include "platform/window/window_system.h"

namespace kx {

namespace {
using MouseButton = RawInput::MouseButton;

// The messages of one mouse button, in the client area or the non-client area.
struct ButtonMessages {
  UINT down;
  UINT up;
  UINT doubleClick;
};
// Indexed by MouseButton. The static_asserts below keep the three tables as long as the button
// count and spot-check their order.
constexpr ButtonMessages kClientButtonMessages[] = {
    {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK},
    {WM_RBUTTONDOWN, WM_RBUTTONUP, WM_RBUTTONDBLCLK},
    {WM_MBUTTONDOWN, WM_MBUTTONUP, WM_MBUTTONDBLCLK},
};
constexpr ButtonMessages kNonClientButtonMessages[] = {
    {WM_NCLBUTTONDOWN, WM_NCLBUTTONUP, WM_NCLBUTTONDBLCLK},
    {WM_NCRBUTTONDOWN, WM_NCRBUTTONUP, WM_NCRBUTTONDBLCLK},
    {WM_NCMBUTTONDOWN, WM_NCMBUTTONUP, WM_NCMBUTTONDBLCLK},
};
// The m_keyDown slot that a press or release of each button sets or clears, so MouseKeyState and
// GetKeyState see the buttons too.
constexpr int kButtonKey[] = {VK_LBUTTON, VK_RBUTTON, VK_MBUTTON};
static_assert(std::size(kClientButtonMessages) == RawInput::kMouseButtonCount);
static_assert(std::size(kNonClientButtonMessages) == RawInput::kMouseButtonCount);
static_assert(std::size(kButtonKey) == RawInput::kMouseButtonCount);
static_assert(kClientButtonMessages[MouseButton::Right].doubleClick == WM_RBUTTONDBLCLK);
static_assert(kNonClientButtonMessages[MouseButton::Middle].up == WM_NCMBUTTONUP);

const ButtonMessages& ClientMessagesOf(MouseButton button) {
  return kClientButtonMessages[button];
}

const ButtonMessages& NonClientMessagesOf(MouseButton button) {
  return kNonClientButtonMessages[button];
}

// The message of a press, a release or a move: a press that completes a double
// click becomes the double-click message.
UINT MouseMessage(const ButtonMessages& messages, RawInput::Kind kind, bool doubleClick,
                  UINT moveMessage) {
  // Any kind other than a press or a release (a move) takes the caller's move message, either
  // WM_MOUSEMOVE or WM_NCMOUSEMOVE.
  switch (kind) {
    case RawInput::Kind::ButtonDown:
      return doubleClick ? messages.doubleClick : messages.down;
    case RawInput::Kind::ButtonUp:
      return messages.up;
    default:
      return moveMessage;
  }
}
}  // namespace

// SetCursor compares against this arrow cursor, so a first SetCursor with the same handle never
// reaches the backend.
InputRouter::InputRouter(TWindowSystem& system)
    : m_system(system), m_cursor(LoadCursor(TStandardCursor::Arrow)) {}

void InputRouter::QueueInput(const RawInput& input) {
  m_input.push_back(input);
}

bool InputRouter::RouteNextInput(TMsg& out) {
  // Nothing is taken while the snooper holds the front input, so that input and everything queued
  // behind it keep their order.
  if (m_input.empty() || HeldBySnooper()) return false;
  // Reset for the next front input. After DecideHeldKey(false) has let the current input through,
  // each input is offered to the snooper at most once.
  m_snooping.passed = false;
  RawInput raw = std::move(m_input.front());
  m_input.pop_front();
  return RouteInput(raw, out);
}

// Offers the oldest input, when it is a key the desktop described, to the
// snooper; true while the snooper holds it.
bool InputRouter::HeldBySnooper() {
  if (m_snooping.holding) return true;
  const RawInput& front = m_input.front();
  bool key = front.kind == RawInput::Kind::KeyDown || front.kind == RawInput::Kind::KeyUp;
  // Only key presses and releases that carry a desktop keysym are offered. Char inputs, mouse
  // input and keys without a keysym go straight on.
  if (!m_snooping.snooper || m_snooping.passed || !key || front.desktop.keysym == 0) return false;
  std::u32string typed;
  // For a press, the Char inputs queued right behind it are the text it typed, and they are
  // gathered so the snooper sees them with the key. A release gets an empty string.
  for (auto it = std::next(m_input.begin());
       front.kind == RawInput::Kind::KeyDown && it != m_input.end() &&
       it->kind == RawInput::Kind::Char;
       ++it) {
    typed += it->ch;
  }
  if (!m_snooping.snooper->OfferKey(front, typed)) return false;
  m_snooping.holding = true;
  // NextDeadline in the message queue reads this deadline, so the loop wakes to expire the hold
  // after kKeyHoldLimitMs even if no answer comes.
  m_snooping.deadline = m_system.Clock().Now() + kKeyHoldLimitMs;
  return true;
}

void InputRouter::SetKeySnooper(KeySnooper* snooper) {
  // A held key is let through before the snooper changes, so no input stays held for a snooper
  // that is no longer asked.
  if (m_snooping.holding) DecideHeldKey(false);
  m_snooping.snooper = snooper;
}

void InputRouter::DecideHeldKey(bool consumed) {
  if (!m_snooping.holding) return;
  m_snooping.holding = false;
  if (!consumed) {
    // The input stays at the front of the queue, and passed stops HeldBySnooper from offering it a
    // second time.
    m_snooping.passed = true;
  } else {
    // A consumed press also takes the Char inputs right behind it, the same ones HeldBySnooper
    // gathered as typed text. A consumed release takes only itself.
    bool press = m_input.front().kind == RawInput::Kind::KeyDown;
    m_input.pop_front();
    while (press && !m_input.empty() && m_input.front().kind == RawInput::Kind::Char)
      m_input.pop_front();
  }
  // The answer comes from outside input routing, so the backend is woken to let the loop route the
  // queue that was just released.
  m_system.Backend().WakeUp();
}

std::optional<std::uint32_t> InputRouter::HeldKeyDeadline() const {
  if (!m_snooping.holding) return std::nullopt;
  return m_snooping.deadline;
}

void InputRouter::ExpireHeldKey(std::uint32_t now) {
  // The signed difference keeps the test right across clock wrap. With a deadline of 4294967000
  // and now at 100, now - deadline is 396, which is positive, so the hold has run out.
  if (!m_snooping.holding || static_cast<std::int32_t>(now - m_snooping.deadline) < 0) return;
  DecideHeldKey(false);
  // The snooper is told only after DecideHeldKey(false) has already sent the key on.
  if (m_snooping.snooper) m_snooping.snooper->HeldKeyTimedOut();
}

// Unlike ReleaseCapture, this sends no WM_CAPTURECHANGED. It does nothing when another window
// holds the capture.
void InputRouter::DropCapture(HWND hwnd) {
  if (m_capture != hwnd) return;
  m_capture = nullptr;
  m_system.Backend().CaptureMouse(false);
}

void InputRouter::LoseFocusAndCaptureWithin(HWND hwnd) {
  if (m_focus && m_system.IsChildOf(hwnd, m_focus)) SetFocus(nullptr);
  if (m_capture && m_system.IsChildOf(hwnd, m_capture)) ReleaseCapture();
}

void InputRouter::DeactivateMinimized(HWND hwnd) {
  if (m_active != hwnd) return;
  // Unlike ActivateTopLevel(nullptr, ...), which clears any focus, this drops only focus inside
  // hwnd. A high word of 1 in the WPARAM reports the window as minimized.
  m_system.SendMessage(hwnd, WM_NCACTIVATE, 0, 0);
  m_system.SendMessage(hwnd, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, 1), 0);
  m_active = nullptr;
  if (m_focus && m_system.IsChildOf(hwnd, m_focus)) SetFocus(nullptr);
}

void InputRouter::NativeFocusChanged(HWND top) {
  // Another program took the keyboard. The active window and the focus are remembered so that a
  // later return can restore them, and then nothing is active.
  if (!top) {
    if (!m_active) return;
    m_takenByOtherProgram = m_active;
    m_focusTakenByOtherProgram = m_focus;
    ActivateTopLevel(nullptr, WA_INACTIVE);
    return;
  }
  // Popups, menus and hints never take the activation, also when the desktop
  // gives them the keyboard.
  if (!m_system.IsWindow(top) || (top->ExStyle & WS_EX_NOACTIVATE) || top == m_active) return;
  if (!m_system.IsWindowEnabled(top)) {
    // A window that a modal dialog disables cannot be active: the window that
    // had the activation when the other program took it gets it back.
    if (m_active) return;
    top = m_takenByOtherProgram;
    if (!m_system.IsWindow(top) || !m_system.IsWindowVisible(top) ||
        !m_system.IsWindowEnabled(top)) {
      return;
    }
  }
  // The remembered pair is used once and cleared, whichever branch follows.
  HWND focus = m_focusTakenByOtherProgram;
  m_takenByOtherProgram = m_focusTakenByOtherProgram = nullptr;
  // The window that had the keyboard gets it back with the activation.
  if (m_system.IsWindow(focus) && m_system.GetAncestorTopLevel(focus) == top &&
      m_system.IsWindowVisible(focus) && m_system.IsWindowEnabled(focus)) {
    // SetFocus activates focus's top level, which is top, first, so the activation and the focus
    // come back in one step.
    SetFocus(focus);
  } else {
    ActivateTopLevel(top, WA_ACTIVE);
  }
}

// Clears each handle kept here that names hwnd. Capture is released in the backend, and focus is
// cleared without sending WM_KILLFOCUS to the forgotten window.
void InputRouter::ForgetWindow(HWND hwnd) {
  if (m_takenByOtherProgram == hwnd) m_takenByOtherProgram = nullptr;
  if (m_focusTakenByOtherProgram == hwnd) m_focusTakenByOtherProgram = nullptr;
  if (m_capture == hwnd) {
    m_capture = nullptr;
    m_system.Backend().CaptureMouse(false);
  }
  if (m_focus == hwnd) m_focus = nullptr;
  if (m_tracking.hwnd == hwnd) m_tracking = MouseTracking{};
  if (m_lastClick.hwnd == hwnd) m_lastClick = ClickMemory{};
  if (m_active != hwnd) return;
  m_active = nullptr;
  // The window is out of the tree already: the next candidate is another window.
  if (HWND next = m_system.Tree().NextActivationCandidate(nullptr))
    ActivateTopLevel(next, WA_ACTIVE);
}

// Every kind that is not a key or a character goes to RouteMouse.
bool InputRouter::RouteInput(const RawInput& input, TMsg& out) {
  switch (input.kind) {
    case RawInput::Kind::KeyDown:
    case RawInput::Kind::KeyUp:
    case RawInput::Kind::Char:
      return RouteKey(input, out);
    default:
      return RouteMouse(input, out);
  }
}

// Builds the MK_ flags that mouse messages carry in wParam from the tracked key state. This is the
// state as of the input routed so far, not the live device.
WPARAM InputRouter::MouseKeyState() const {
  WPARAM state = 0;
  if (m_keyDown[VK_LBUTTON]) state |= MK_LBUTTON;
  if (m_keyDown[VK_RBUTTON]) state |= MK_RBUTTON;
  if (m_keyDown[VK_MBUTTON]) state |= MK_MBUTTON;
  if (m_keyDown[VK_SHIFT]) state |= MK_SHIFT;
  if (m_keyDown[VK_CONTROL]) state |= MK_CONTROL;
  return state;
}

std::int16_t InputRouter::GetKeyState(int vk) const {
  // Only the low byte of vk indexes the table. A held key reads as -32768, the sign bit, so
  // callers test for < 0, as TranslateMessage does.
  return m_keyDown[static_cast<std::size_t>(vk & 0xFF)] ? static_cast<std::int16_t>(-32768) : 0;
}

// Finds the window that takes the pointer at screen and stores its hit-test code in hit. It starts
// at the window under the point and sends WM_NCHITTEST. A window that answers HTTRANSPARENT passes
// the point to the first visible, unminimized sibling after it that contains the point, going down
// to the child at the point when the point is in that sibling's client area. With no such sibling,
// the point passes to the parent.
HWND InputRouter::HitWindow(TPoint screen, int& hit) {
  HWND w = m_system.WindowFromPoint(screen);
  while (w) {
    // A disabled window, or a window under a disabled top level, swallows the point, so nothing
    // beneath it gets the input.
    if (!m_system.IsWindowEnabled(m_system.GetAncestorTopLevel(w)) || !w->Enabled()) return nullptr;
    hit = static_cast<int>(m_system.SendMessage(w, WM_NCHITTEST, 0, LParamFromPoint(screen)));
    // The WM_NCHITTEST handler may have destroyed w.
    if (!m_system.IsWindow(w)) return nullptr;
    if (hit != HTTRANSPARENT) return w;
    // Transparent to the mouse: the window beneath it gets the input.
    const std::vector<HWND>& siblings =
        w->Parent ? w->Parent->Children : m_system.Tree().TopLevels();
    HWND beneath = nullptr;
    bool below = false;
    for (HWND s : siblings) {
      if (s == w) {
        below = true;
        continue;
      }
      if (below && s->Visible() && !s->Minimized &&
          m_system.Tree().ContainsScreenPoint(s, screen)) {
        beneath = s;
        break;
      }
    }
    if (beneath) {
      TPoint local = screen - m_system.ClientOrigin(beneath);
      w = m_system.GetClientRect(beneath).Contains(local)
              ? m_system.Tree().FindChildAt(beneath, local, true)
              : beneath;
    } else {
      w = w->Parent;
    }
  }
  // The parent chain ran out with no window taking the point.
  return nullptr;
}

// Posts the leave messages the tracked window asked for once the pointer is out of that part of
// it. hwnd is the window now under the pointer (nullptr means none), and client says whether the
// pointer is in its client area. For example, if both areas are tracked and the pointer moves from
// client to non-client, only WM_MOUSELEAVE is posted and non-client tracking stays. Tracking ends
// when neither part is still tracked.
void InputRouter::UpdateMouseTracking(HWND hwnd, bool client) {
  HWND tracked = m_tracking.hwnd;
  if (!tracked) return;
  if (m_tracking.client && (hwnd != tracked || !client)) {
    m_tracking.client = false;
    m_system.PostMessage(tracked, WM_MOUSELEAVE);
  }
  if (m_tracking.nonClient && (hwnd != tracked || client)) {
    m_tracking.nonClient = false;
    m_system.PostMessage(tracked, WM_NCMOUSELEAVE);
  }
  if (!m_tracking.client && !m_tracking.nonClient) m_tracking.hwnd = nullptr;
}

// TME_CANCEL clears one part's request. TME_LEAVE arms tracking only when the pointer is in the
// asked-for part now; otherwise the leave message is posted at once. Flags with neither bit do
// nothing but still return true.
bool InputRouter::TrackMouseEvent(HWND hwnd, UINT flags) {
  if (!m_system.IsWindow(hwnd)) return false;
  bool nonClient = (flags & TME_NONCLIENT) != 0;
  if (flags & TME_CANCEL) {
    if (m_tracking.hwnd == hwnd) {
      (nonClient ? m_tracking.nonClient : m_tracking.client) = false;
      if (!m_tracking.client && !m_tracking.nonClient) m_tracking.hwnd = nullptr;
    }
    return true;
  }
  if (!(flags & TME_LEAVE)) return true;
  // Uses the position of the last routed input, not the live cursor.
  HWND under = m_system.WindowFromPoint(m_cursorPos);
  bool inClient = under == hwnd &&
                  m_system.GetClientRect(hwnd).Contains(m_system.ScreenToClient(hwnd, m_cursorPos));
  bool over = under == hwnd && (nonClient ? !inClient : inClient);
  if (!over) {
    m_system.PostMessage(hwnd, nonClient ? WM_NCMOUSELEAVE : WM_MOUSELEAVE);
    return true;
  }
  // Another window was being tracked: it gets its leave messages first, and then tracking starts
  // over for hwnd with neither part set.
  if (m_tracking.hwnd != hwnd) {
    UpdateMouseTracking(hwnd, inClient);
    m_tracking = MouseTracking{hwnd, false, false};
  }
  (nonClient ? m_tracking.nonClient : m_tracking.client) = true;
  return true;
}

// A press pairs with the remembered one when the window, button and area match, it comes within
// DoubleClickTime, and it lies within half the double-click rectangle on each axis. A match clears
// the memory, so a third quick press starts a new pair. For example, with a rectangle 4 pixels
// wide the X tolerance is 2, so presses at X 100 and 102 pair, but 100 and 103 do not.
bool InputRouter::IsDoubleClick(HWND hwnd, RawInput::MouseButton button, bool client,
                                TPoint screen) {
  std::uint32_t now = m_system.Clock().Now();
  bool dbl =
      m_lastClick.hwnd == hwnd && m_lastClick.button == button && m_lastClick.client == client &&
      now - m_lastClick.time <= m_system.DoubleClickTime() &&
      std::abs(screen.X - m_lastClick.screen.X) <= m_system.GetSystemMetrics(SM_CXDOUBLECLK) / 2 &&
      std::abs(screen.Y - m_lastClick.screen.Y) <= m_system.GetSystemMetrics(SM_CYDOUBLECLK) / 2;
  if (dbl) {
    m_lastClick = ClickMemory{};
  } else {
    m_lastClick = ClickMemory{hwnd, button, client, now, screen};
  }
  return dbl;
}

// Asks hwnd with WM_MOUSEACTIVATE whether the click activates its top level. The top level is
// activated on MA_ACTIVATE or MA_ACTIVATEANDEAT unless it has WS_EX_NOACTIVATE. Returns false when
// the click is to be eaten or hwnd went away during the message.
bool InputRouter::MouseActivate(HWND hwnd, int hit, UINT mouseMsg) {
  HWND top = m_system.GetAncestorTopLevel(hwnd);
  LRESULT answer = m_system.SendMessage(hwnd, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(top),
                                        MAKELPARAM(hit, static_cast<int>(mouseMsg)));
  if (!m_system.IsWindow(hwnd)) return false;
  if ((answer == MA_ACTIVATE || answer == MA_ACTIVATEANDEAT) && m_system.IsWindow(top) &&
      !(top->ExStyle & WS_EX_NOACTIVATE)) {
    ActivateTopLevel(top, WA_CLICKACTIVE);
  }
  return answer != MA_ACTIVATEANDEAT && answer != MA_NOACTIVATEANDEAT;
}

bool InputRouter::RouteMouse(const RawInput& input, TMsg& out) {
  using Kind = RawInput::Kind;
  // A MouseLeft input leaves the remembered pointer position as it was.
  if (input.kind != Kind::MouseLeft) m_cursorPos = input.screen;
  MouseButton button = input.Button();
  // Button state is updated before any early return, so a press taken by frame or scroll handling,
  // or eaten by activation, still shows in GetKeyState.
  if (input.kind == Kind::ButtonDown) m_keyDown[kButtonKey[button]] = true;
  if (input.kind == Kind::ButtonUp) m_keyDown[kButtonKey[button]] = false;
  if (input.kind == Kind::MouseLeft) {
    // While a window holds the capture, leaving does not end mouse-leave tracking.
    if (!m_capture) UpdateMouseTracking(nullptr, false);
    return false;
  }
  // When the frame's move/size handling or the scroll bars' tracking takes the input, no message
  // comes out.
  if (m_system.Frame().HandleMoveSizeInput(input) || m_system.Bars().HandleScrollTrackInput(input))
    return false;

  if (input.kind == Kind::Wheel) {
    // The wheel goes to the focus, or else to the active window, not to the window under the
    // pointer. Its wParam holds the key state in the low word and the delta in the high word.
    HWND target = m_focus ? m_focus : m_active;
    if (!target) return false;
    out = TMsg{target,
               WM_MOUSEWHEEL,
               MAKEWPARAM(static_cast<int>(MouseKeyState()), input.delta),
               LParamFromPoint(input.screen),
               0,
               {}};
    return true;
  }

  const ButtonMessages& clientMessages = ClientMessagesOf(button);
  // Built without any double click. WM_MOUSEACTIVATE and WM_SETCURSOR report it as the message
  // that caused them.
  const UINT clientMsg = MouseMessage(clientMessages, input.kind, false, WM_MOUSEMOVE);

  // A captured pointer sends every input to the capture window as a client message in client
  // coordinates, with no hit test, no activation and no WM_SETCURSOR.
  if (m_capture) {
    HWND target = m_capture;
    // The click is always remembered as a client click, but the window gets the double-click
    // message only when its class has CS_DBLCLKS.
    bool dbl = input.kind == Kind::ButtonDown &&
               IsDoubleClick(target, button, true, input.screen) &&
               (target->ClassStyle & CS_DBLCLKS);
    out = TMsg{target,
               MouseMessage(clientMessages, input.kind, dbl, WM_MOUSEMOVE),
               MouseKeyState(),
               LParamFromPoint(m_system.ScreenToClient(target, input.screen)),
               0,
               {}};
    return true;
  }

  int hit = HTNOWHERE;
  HWND target = HitWindow(input.screen, hit);
  // No window takes the point: pending leave messages go out and the input is dropped.
  if (!target) {
    UpdateMouseTracking(nullptr, false);
    return false;
  }
  bool client = hit == HTCLIENT;
  UpdateMouseTracking(target, client);
  // A press in an inactive top level activates it first. An eaten click, or a target destroyed
  // during activation, makes no message.
  if (input.kind == Kind::ButtonDown && m_system.GetAncestorTopLevel(target) != m_active) {
    if (!MouseActivate(target, hit, clientMsg)) return false;
    if (!m_system.IsWindow(target)) return false;
  }
  // Releases do not set the cursor.
  if (input.kind != Kind::ButtonUp) {
    m_system.SendMessage(target, WM_SETCURSOR, reinterpret_cast<WPARAM>(target),
                         MAKELPARAM(hit, static_cast<int>(clientMsg)));
    if (!m_system.IsWindow(target)) return false;
  }
  // Non-client double clicks are always reported. Only client double clicks depend on CS_DBLCLKS.
  bool dbl = input.kind == Kind::ButtonDown && IsDoubleClick(target, button, client, input.screen);
  if (client) {
    UINT msg = MouseMessage(clientMessages, input.kind, dbl && (target->ClassStyle & CS_DBLCLKS),
                            WM_MOUSEMOVE);
    out = TMsg{target,
               msg,
               MouseKeyState(),
               LParamFromPoint(m_system.ScreenToClient(target, input.screen)),
               0,
               {}};
  } else {
    UINT msg = MouseMessage(NonClientMessagesOf(button), input.kind, dbl, WM_NCMOUSEMOVE);
    // Non-client messages carry the hit code in wParam and screen coordinates in lParam, not
    // client coordinates.
    out = TMsg{target, msg, static_cast<WPARAM>(hit), LParamFromPoint(input.screen), 0, {}};
  }
  return true;
}

bool InputRouter::RouteKey(const RawInput& input, TMsg& out) {
  using Kind = RawInput::Kind;
  int vk = input.vk & 0xFF;
  // A key the program has no name for was only there for the snooper.
  if (input.kind != Kind::Char && vk == 0) return false;
  bool repeat = false;
  if (input.kind == Kind::KeyDown) {
    // A press while the key is already down is an autorepeat.
    repeat = m_keyDown[vk];
    m_keyDown[vk] = true;
  } else if (input.kind == Kind::KeyUp) {
    m_keyDown[vk] = false;
  }
  HWND target = m_focus ? m_focus : m_active;
  if (!target) return false;
  if (input.kind == Kind::Char) {
    // A Char input becomes WM_CHAR directly, with a repeat count of 1, and TranslateMessage is not
    // involved.
    out = TMsg{target, WM_CHAR, input.ch, 1, 0, {}};
    return true;
  }
  bool alt = m_keyDown[VK_MENU];
  // These count as system keys: Alt without Ctrl, F10, Alt itself, or any key when no window has
  // the focus, which means it went to the active window.
  bool sys = (alt && !m_keyDown[VK_CONTROL]) || vk == VK_F10 || vk == VK_MENU || !m_focus;
  bool down = input.kind == Kind::KeyDown;
  UINT msg = down ? (sys ? WM_SYSKEYDOWN : WM_KEYDOWN) : (sys ? WM_SYSKEYUP : WM_KEYUP);
  // lParam holds a repeat count of 1 plus flag bits. A release always sets the previous-state bit.
  // For example, a first press with Alt held gives 1 | KF_ALTDOWN_BIT. The no-translate bit stops
  // TranslateMessage from making a character.
  LPARAM lParam = 1;
  if (alt) lParam |= KF_ALTDOWN_BIT;
  if (repeat || !down) lParam |= KF_REPEAT_BIT;
  if (!down) lParam |= KF_UP_BIT;
  if (input.noTranslate) lParam |= KF_NOTRANSLATE_BIT;
  out = TMsg{target, msg, static_cast<WPARAM>(vk), lParam, 0, {}};
  return true;
}

// Returns the previous capture. An invalid window, or the window that already holds the capture,
// changes nothing. The old holder gets WM_CAPTURECHANGED with the new window in lParam, after
// m_capture already names hwnd.
HWND InputRouter::SetCapture(HWND hwnd) {
  HWND old = m_capture;
  if (!m_system.IsWindow(hwnd) || old == hwnd) return old;
  m_capture = hwnd;
  m_system.Backend().CaptureMouse(true);
  if (m_system.IsWindow(old))
    m_system.SendMessage(old, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(hwnd));
  return old;
}

bool InputRouter::ReleaseCapture() {
  HWND old = m_capture;
  if (!old) return true;
  m_capture = nullptr;
  m_system.Backend().CaptureMouse(false);
  if (m_system.IsWindow(old)) m_system.SendMessage(old, WM_CAPTURECHANGED, 0, 0);
  return true;
}

// Focusing a window in an inactive top level activates that top level first.
// m_focusAfterActivation keeps ActivateTopLevel from clearing the focus meanwhile. If activation
// handlers already moved the focus to hwnd, nothing more is sent.
HWND InputRouter::SetFocus(HWND hwnd) {
  HWND old = m_focus;
  if (hwnd == old) return old;
  // A stale handle returns nullptr, while an unchanged focus returns the old focus.
  if (hwnd && !m_system.IsWindow(hwnd)) return nullptr;
  if (hwnd) {
    HWND top = m_system.GetAncestorTopLevel(hwnd);
    if (top != m_active && !(top->ExStyle & WS_EX_NOACTIVATE)) {
      m_focusAfterActivation = hwnd;
      ActivateTopLevel(top, WA_ACTIVE);
      m_focusAfterActivation = nullptr;
      old = m_focus;
      if (hwnd == old) return old;
    }
  }
  // m_focus changes before WM_KILLFOCUS is sent. WM_SETFOCUS goes out only if no WM_KILLFOCUS
  // handler moved the focus elsewhere.
  m_focus = hwnd;
  if (m_system.IsWindow(old))
    m_system.SendMessage(old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hwnd), 0);
  if (m_system.IsWindow(hwnd) && m_focus == hwnd) {
    m_system.SendMessage(hwnd, WM_SETFOCUS,
                         reinterpret_cast<WPARAM>(m_system.IsWindow(old) ? old : nullptr), 0);
  }
  return old;
}

// Deactivates the old window with WM_NCACTIVATE then WM_ACTIVATE. It then raises top, focuses it
// natively and sends it the same pair. Any send may destroy windows or activate another one, so
// later steps check that top still exists and is still active.
void InputRouter::ActivateTopLevel(HWND top, WPARAM state) {
  if (top == m_active) return;
  if (top && !m_system.IsWindow(top)) return;
  HWND old = m_active;
  if (m_system.IsWindow(old)) {
    m_system.SendMessage(old, WM_NCACTIVATE, 0, reinterpret_cast<LPARAM>(top));
    if (m_system.IsWindow(old)) {
      m_system.SendMessage(old, WM_ACTIVATE,
                           MAKEWPARAM(static_cast<int>(WA_INACTIVE), old->Minimized),
                           reinterpret_cast<LPARAM>(top));
    }
  }
  // The window losing the activation may have closed the one taking it (a
  // menu closes when its frame turns inactive): then no window is active.
  if (top && !m_system.IsWindow(top)) top = nullptr;
  m_active = top;
  if (!top) {
    SetFocus(nullptr);
    return;
  }
  m_system.Tree().PlaceInZOrder(top, HWND_TOP);
  m_system.Backend().FocusNative(top);
  m_system.SendMessage(top, WM_NCACTIVATE, 1,
                       reinterpret_cast<LPARAM>(m_system.IsWindow(old) ? old : nullptr));
  // A WM_NCACTIVATE handler destroyed top or activated another window, so this activation stops
  // here.
  if (!m_system.IsWindow(top) || m_active != top) return;
  m_system.SendMessage(top, WM_ACTIVATE, MAKEWPARAM(static_cast<int>(state), top->Minimized),
                       reinterpret_cast<LPARAM>(m_system.IsWindow(old) ? old : nullptr));
  // Focus left in another top level is dropped, except while SetFocus is activating for a window
  // it is about to focus.
  if (m_focus && m_system.IsWindow(top) && m_system.GetAncestorTopLevel(m_focus) != top &&
      !m_focusAfterActivation) {
    SetFocus(nullptr);
  }
}

HWND InputRouter::SetActiveWindow(HWND hwnd) {
  HWND old = m_active;
  if (hwnd && !m_system.IsWindow(hwnd)) return old;
  // A child window activates its top level, and nullptr deactivates.
  ActivateTopLevel(hwnd ? m_system.GetAncestorTopLevel(hwnd) : nullptr, WA_ACTIVE);
  return old;
}

bool InputRouter::SetForegroundWindow(HWND hwnd) {
  // Fails only on nullptr or a stale handle; otherwise it does the same as SetActiveWindow.
  if (!m_system.IsWindow(hwnd)) return false;
  SetActiveWindow(hwnd);
  return true;
}

TPoint InputRouter::GetCursorPos() const {
  return m_system.Backend().CursorPos(m_cursorPos);
}

void InputRouter::SetCursorPos(TPoint screen) {
  // Updated at once so that routing and TrackMouseEvent see the new spot before the next input
  // arrives.
  m_cursorPos = screen;
  m_system.Backend().SetCursorPos(screen);
}

HCURSOR InputRouter::SetCursor(HCURSOR cursor) {
  HCURSOR old = m_cursor;
  // The backend hears only of real changes.
  if (cursor != m_cursor) {
    m_cursor = cursor;
    m_system.Backend().SetCursor(cursor);
  }
  return old;
}

void InputRouter::SetClipboardText(const std::string& utf8) {
  m_system.Backend().SetClipboardText(utf8);
}
std::string InputRouter::GetClipboardText() const {
  return m_system.Backend().ClipboardText();
}
bool InputRouter::HasClipboardText() const {
  return m_system.Backend().HasClipboardText();
}

}  // namespace kx
