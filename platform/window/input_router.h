#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>

#include "platform/window/backend.h"
#include "platform/window/window.h"

namespace kx {

class KeySnooper;
class TWindowSystem;

// Input routing: the raw input queue, the keyboard state, the pointer and its
// cursor, capture, focus and activation, double clicks and mouse-leave tracking.
class InputRouter {
 public:
  explicit InputRouter(TWindowSystem& system);
  InputRouter(const InputRouter&) = delete;
  InputRouter& operator=(const InputRouter&) = delete;

  void QueueInput(const RawInput& input);
  // Input that can be routed now: none while a snooper holds a key.
  bool InputPending() const { return !m_input.empty() && !m_snooping.holding; }
  HWND SetCapture(HWND hwnd);
  bool ReleaseCapture();
  HWND GetCapture() const { return m_capture; }
  HWND SetFocus(HWND hwnd);
  HWND GetFocus() const { return m_focus; }
  HWND SetActiveWindow(HWND hwnd);
  HWND GetActiveWindow() const { return m_active; }
  bool SetForegroundWindow(HWND hwnd);
  HWND GetForegroundWindow() const { return m_active; }
  std::int16_t GetKeyState(int vk) const;
  TPoint GetCursorPos() const;
  void SetCursorPos(TPoint screen);
  HCURSOR SetCursor(HCURSOR cursor);
  HCURSOR GetCursor() const { return m_cursor; }
  bool TrackMouseEvent(HWND hwnd, UINT flags);
  void SetClipboardText(const std::string& utf8);
  std::string GetClipboardText() const;
  bool HasClipboardText() const;
  WPARAM MouseKeyState() const;

  // Where the pointer was at the last input (messages carry it).
  TPoint CursorPosition() const { return m_cursorPos; }
  // Routes the oldest raw input into out; false when it makes no message.
  bool RouteNextInput(TMsg& out);
  // Makes top (or nothing) the active top-level window, with the activation messages.
  void ActivateTopLevel(HWND top, WPARAM state);
  // The window that SetFocus is activating the top level for, while it does.
  HWND FocusAfterActivation() const { return m_focusAfterActivation; }
  // A window being destroyed loses the capture without a message.
  void DropCapture(HWND hwnd);
  // A window hidden or disabled takes the focus and the capture of its tree with it.
  void LoseFocusAndCaptureWithin(HWND hwnd);
  // A minimized active window is deactivated.
  void DeactivateMinimized(HWND hwnd);
  // The desktop gave the keyboard to one of our top-level windows, or (nullptr)
  // to a window of another program: the active window follows it.
  void NativeFocusChanged(HWND topLevel);
  // Forgets a destroyed window; when it was active, the next top-level window is activated.
  void ForgetWindow(HWND hwnd);

  // How long a held key waits for its snooper's answer before it goes on.
  static constexpr std::uint32_t kKeyHoldLimitMs = 1000;
  // Offers each key that the desktop described to the snooper first (nullptr:
  // none). A key held when the snooper goes away goes on to the program.
  void SetKeySnooper(KeySnooper* snooper);
  // The snooper's answer for the key it holds: a consumed key, and the
  // characters a consumed press typed, never reach a window.
  void DecideHeldKey(bool consumed);
  bool HoldingKey() const { return m_snooping.holding; }
  // When the held key goes on unanswered.
  std::optional<std::uint32_t> HeldKeyDeadline() const;
  // Lets a held key whose time ran out go on.
  void ExpireHeldKey(std::uint32_t now);

 private:
  struct ClickMemory {
    HWND hwnd = nullptr;
    int button = -1;
    bool client = true;
    std::uint32_t time = 0;
    TPoint screen;
  };
  struct MouseTracking {
    HWND hwnd = nullptr;
    bool client = false;
    bool nonClient = false;
  };

  struct Snooping {
    KeySnooper* snooper = nullptr;
    bool holding = false;  // the oldest input waits for the snooper's answer
    bool passed = false;   // the oldest input was offered and goes on
    std::uint32_t deadline = 0;
  };

  bool HeldBySnooper();
  bool RouteInput(const RawInput& input, TMsg& out);
  bool RouteMouse(const RawInput& input, TMsg& out);
  bool RouteKey(const RawInput& input, TMsg& out);
  HWND HitWindow(TPoint screen, int& hit);
  void UpdateMouseTracking(HWND hwnd, bool client);
  bool MouseActivate(HWND hwnd, int hit, UINT mouseMsg);
  bool IsDoubleClick(HWND hwnd, RawInput::MouseButton button, bool client, TPoint screen);

  TWindowSystem& m_system;
  std::deque<RawInput> m_input;
  Snooping m_snooping;
  HWND m_focus = nullptr;
  HWND m_active = nullptr;
  HWND m_capture = nullptr;
  HWND m_focusAfterActivation = nullptr;  // SetFocus is activating the window's top level
  // The active window and the focus when another program took the keyboard.
  HWND m_takenByOtherProgram = nullptr;
  HWND m_focusTakenByOtherProgram = nullptr;
  ClickMemory m_lastClick;
  MouseTracking m_tracking;
  std::array<bool, 256> m_keyDown{};
  TPoint m_cursorPos;
  HCURSOR m_cursor;
};

}  // namespace kx
