#pragma once

#include <cstdint>
#include <string>

#include "platform/base/geometry.h"
#include "platform/gfx/bitmap.h"
#include "platform/gfx/region.h"
#include "platform/window/cursor.h"
#include "platform/window/messages.h"

namespace kx {

class TWindowSystem;

// A key as the desktop describes it, for a screen reader that watches the keys:
// on X11 the keysym, the keycode, the modifier mask before the key, the server's
// time and the keysym's name. A keysym of 0 means the backend cannot tell.
struct DesktopKey {
  std::uint32_t keysym = 0;
  std::uint32_t keycode = 0;
  std::uint32_t modifiers = 0;
  std::uint32_t time = 0;
  std::string name;
};

// Raw input as a backend or the test driver reports it, routed when it is read.
struct RawInput {
  enum class Kind { MouseMove, ButtonDown, ButtonUp, Wheel, KeyDown, KeyUp, Char, MouseLeft };
  enum MouseButton : int { Left = 0, Right = 1, Middle = 2 };
  static constexpr int kMouseButtonCount = 3;

  Kind kind = Kind::MouseMove;
  TPoint screen;
  int button = Left;  // a MouseButton
  int delta = 0;      // wheel
  int vk = 0;
  char32_t ch = 0;  // a whole character (code point) for Kind::Char
  bool noTranslate = false;
  DesktopKey desktop;  // KeyDown and KeyUp

  // The button of a ButtonDown or ButtonUp; a number the platform does not
  // know counts as the left button.
  MouseButton Button() const {
    return button == Right || button == Middle ? static_cast<MouseButton>(button) : Left;
  }
};

// What the window system needs of the screen it runs on. A backend shows the
// top-level windows (their back buffers), reports input to the system and
// offers the clipboard and cursors. Child windows never reach the backend.
class WindowBackend {
 public:
  virtual ~WindowBackend() = default;
  virtual const char* Name() const = 0;
  virtual void Attach(TWindowSystem& system) = 0;
  virtual void Detach() = 0;

  virtual TRect ScreenRect() const = 0;
  // How many device pixels one window-system pixel covers on the screen (an
  // integer presentation scale on a high-DPI screen); 1 where they are the same.
  virtual int DeviceScale() const = 0;
  virtual TRect WorkArea(TPoint nearPoint) const = 0;

  virtual void CreateNative(HWND topLevel) = 0;
  virtual void DestroyNative(HWND topLevel) = 0;
  virtual void SetNativeBounds(HWND topLevel, const TRect& screenRect) = 0;
  virtual void ShowNative(HWND topLevel, bool visible) = 0;
  // Iconifies the window through the window manager (ShowNative(true) brings it back).
  virtual void MinimizeNative(HWND topLevel) = 0;
  // The window region in window coordinates, or nullptr for a rectangular window.
  virtual void SetNativeShape(HWND topLevel, const TRegion* region) = 0;
  virtual void SetNativeAlpha(HWND topLevel, std::uint8_t alpha) = 0;
  virtual void RaiseNative(HWND topLevel) = 0;
  virtual void FocusNative(HWND topLevel) = 0;
  // The back buffer changed inside dirty (window coordinates).
  virtual void Present(HWND topLevel, const TBitmap& buffer, const TRect& dirty) = 0;

  virtual void SetCursor(const HCURSOR& cursor) = 0;
  // The clipboard's text as the desktop holds it: UTF-8 bytes, passed on as
  // they are even when they are not well-formed.
  virtual void SetClipboardText(const std::string& utf8) = 0;
  virtual std::string ClipboardText() const = 0;
  virtual bool HasClipboardText() const = 0;
  // Where the pointer is; backends that do not know report the last position
  // the window system saw.
  virtual TPoint CursorPos(TPoint lastSeen) const = 0;
  virtual void SetCursorPos(TPoint screenPoint) = 0;
  virtual void CaptureMouse(bool on) = 0;

  // Delivers pending OS events to the system without waiting.
  virtual void Pump() = 0;
  // Waits for OS events up to timeoutMs (-1: no limit) and delivers them.
  virtual void Wait(int timeoutMs) = 0;
  // Ends a Wait early; callable from any thread.
  virtual void WakeUp() = 0;
};

}  // namespace kx
