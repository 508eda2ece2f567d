#pragma once

struct SDL_Window;
struct SDL_SysWMmsg;

namespace kx {

struct DesktopKey;

// The X connection's socket behind SDL's windows, for waiting on it; -1 off X11.
int X11ConnectionNumber(SDL_Window* window);

// Where the pointer is on the screen, asked of the X server; false off X11.
bool QueryX11Pointer(SDL_Window* window, int& screenX, int& screenY);

// An X error about a window or drawable that no longer exists (a request that
// crossed the window's destruction) is logged on standard error and the
// program goes on; other errors keep their previous handling. Losing the
// display ends the program with a message and status 1.
void InstallX11ErrorHandlers();

// Tells the window manager that `dialog` is a modal dialog of `owner`: dialog
// type, transient for the owner, modal state. Call before the window is shown.
// Does nothing off X11.
void MarkX11ModalDialog(SDL_Window* dialog, SDL_Window* owner);

// Whether the X window behind `window` has been destroyed by another client
// (a window manager or a tool may do so). SDL waits for the unmapping of a
// window it hides, and hides every window it destroys, so it would wait
// forever for a window that no longer exists: for one that is gone an
// unmapping is put in front of the event queue, which ends that wait. One
// round trip to the X server; the X error of the probe is logged as any other
// about a window already gone. False off X11.
bool ReleaseGoneX11Window(SDL_Window* window);

// Names `leader` as the window group of `window` (ICCCM WM_HINTS), keeping the
// other hints. SDL fills the group with an id of its own that names no
// window; a window manager that looks the group up finds nothing. Does
// nothing off X11.
void SetX11WindowGroup(SDL_Window* window, SDL_Window* leader);

// Withdraws a window manager move or resize of the window that a left button
// release reached. SDL hands a press on the caption or the border to the
// window manager as a move; when the button went up before the window manager
// took the pointer (a touchpad tap sends both at once), the release comes to
// the window instead, SDL drops it (its press was never reported), and the
// window manager would move the window with no button held until the next
// click. A release that reaches the window means no move is under way, so the
// withdrawal never ends a real one. Other messages are left alone; nothing
// happens off X11.
void CancelX11MoveOnRelease(const SDL_SysWMmsg& message);

// The key of an X KeyPress or KeyRelease as the desktop names it: keysym (with
// the shift level applied), keycode, the modifier mask before the key, the
// server's time and the keysym's name; `press` tells which of the two it is.
// False for other messages, keys without a keysym, and off X11.
bool DescribeX11Key(const SDL_SysWMmsg& message, DesktopKey& key, bool& press);

}  // namespace kx
