// Kept apart so that the X headers' macros (None, Bool, Status …) stay out of
// the rest of the backend.
#include "platform/window/backend/sdl/x11_session.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstdlib>

#include "platform/window/backend.h"

namespace kx {

namespace {
bool X11Info(SDL_Window* window, Display*& display, ::Window& xwindow) {
  if (!window) return false;
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  // SDL_GetWindowWMInfo needs the caller's SDL version in info.version, so SDL_VERSION must run
  // first. Any other window system than X11 counts as failure.
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
  display = info.info.x11.display;
  xwindow = info.info.x11.window;
  return display != nullptr;
}

// Xlib keeps one error handler per process and offers no context pointer: the
// handler that was there before ours has to live at file scope.
XErrorHandler g_previousErrorHandler = nullptr;

bool AboutAGoneWindow(const XErrorEvent& error) {
  return error.error_code == BadWindow || error.error_code == BadDrawable;
}

int OnXError(Display* display, XErrorEvent* error) {
  if (AboutAGoneWindow(*error)) {
    // Zero-filled so the text stays terminated even if XGetErrorText writes nothing.
    char text[128] = {};
    XGetErrorText(display, error->error_code, text, sizeof text);
    std::fprintf(stderr,
                 "X error ignored: %s (request %d, resource 0x%lx) for a window already gone\n",
                 text, static_cast<int>(error->request_code), error->resourceid);
    // Xlib ignores this return value; returning without calling the previous handler is what lets
    // the program go on.
    return 0;
  }
  // With no earlier handler, other errors are dropped without a message.
  return g_previousErrorHandler ? g_previousErrorHandler(display, error) : 0;
}

int OnXIoError(Display*) {
  // Xlib ends the process if this returns; nothing may talk to the display any more.
  std::fputs("The connection to the X display was lost; the program ends.\n", stderr);
  std::fflush(stderr);
  // _Exit skips atexit handlers and static destructors, so no shutdown code can reach the dead
  // display.
  std::_Exit(1);
}

void SetAtomProperty(Display* display, ::Window window, const char* property, const char* value) {
  // False creates the atom if the server does not know it yet; the property holds exactly one
  // 32-bit atom.
  Atom atom = XInternAtom(display, value, False);
  XChangeProperty(display, window, XInternAtom(display, property, False), XA_ATOM, 32,
                  PropModeReplace, reinterpret_cast<unsigned char*>(&atom), 1);
}
}  // namespace

int X11ConnectionNumber(SDL_Window* window) {
  Display* display = nullptr;
  ::Window xwindow = 0;
  return X11Info(window, display, xwindow) ? ConnectionNumber(display) : -1;
}

bool QueryX11Pointer(SDL_Window* window, int& screenX, int& screenY) {
  Display* display = nullptr;
  ::Window xwindow = 0;
  if (!X11Info(window, display, xwindow)) return false;
  ::Window root = 0;
  ::Window child = 0;
  int windowX = 0;
  int windowY = 0;
  unsigned int buttons = 0;
  // Asked against the root window, so the coordinates are screen coordinates; the window and
  // button outputs are discarded.
  return XQueryPointer(display, DefaultRootWindow(display), &root, &child, &screenX, &screenY,
                       &windowX, &windowY, &buttons) != 0;
}

void InstallX11ErrorHandlers() {
  XErrorHandler previous = XSetErrorHandler(OnXError);
  // Calling this twice would otherwise record OnXError as its own predecessor, and OnXError would
  // then call itself without end.
  if (previous != OnXError) g_previousErrorHandler = previous;
  XSetIOErrorHandler(OnXIoError);
}

void MarkX11ModalDialog(SDL_Window* dialog, SDL_Window* owner) {
  Display* display = nullptr;
  ::Window xdialog = 0;
  if (!X11Info(dialog, display, xdialog)) return;
  Display* ownerDisplay = nullptr;
  ::Window xowner = 0;
  // The transient hint needs the owner's X window; the dialog type and modal state are set even
  // without an owner.
  if (X11Info(owner, ownerDisplay, xowner)) XSetTransientForHint(display, xdialog, xowner);
  SetAtomProperty(display, xdialog, "_NET_WM_WINDOW_TYPE", "_NET_WM_WINDOW_TYPE_DIALOG");
  // Read by the window manager when the window is mapped.
  SetAtomProperty(display, xdialog, "_NET_WM_STATE", "_NET_WM_STATE_MODAL");
  // Flushed so the properties reach the server before SDL maps the window.
  XFlush(display);
}

bool ReleaseGoneX11Window(SDL_Window* window) {
  Display* display = nullptr;
  ::Window xwindow = 0;
  if (!X11Info(window, display, xwindow)) return false;
  XWindowAttributes attributes;
  // A nonzero status means the window still exists. For a gone window this request fails, and its
  // BadWindow error goes through OnXError.
  if (XGetWindowAttributes(display, xwindow, &attributes) != 0) return false;
  XEvent unmap{};
  unmap.xunmap.type = UnmapNotify;
  unmap.xunmap.display = display;
  unmap.xunmap.event = xwindow;
  unmap.xunmap.window = xwindow;
  // XPutBackEvent puts the fake unmapping at the head of the queue, so SDL's wait for UnmapNotify
  // sees it next.
  XPutBackEvent(display, &unmap);
  return true;
}

void SetX11WindowGroup(SDL_Window* window, SDL_Window* leader) {
  Display* display = nullptr;
  ::Window xwindow = 0;
  Display* leaderDisplay = nullptr;
  ::Window xleader = 0;
  if (!X11Info(window, display, xwindow) || !X11Info(leader, leaderDisplay, xleader)) return;
  XWMHints* hints = XGetWMHints(display, xwindow);
  XWMHints fresh{};
  // Editing the hints read back keeps SDL's other hints; the zeroed struct is used only when the
  // window has none.
  XWMHints& set = hints ? *hints : fresh;
  set.flags |= WindowGroupHint;
  set.window_group = xleader;
  XSetWMHints(display, xwindow, &set);
  if (hints) XFree(hints);
  XFlush(display);
}

void CancelX11MoveOnRelease(const SDL_SysWMmsg& message) {
  if (message.subsystem != SDL_SYSWM_X11) return;
  const XEvent& release = message.msg.x11.event;
  // Only a left-button release, the button SDL hands to the window manager for moves.
  if (release.type != ButtonRelease || release.xbutton.button != Button1) return;
  Display* display = release.xbutton.display;
  constexpr long kMoveResizeCancel = 11;
  XEvent cancel{};
  cancel.xclient.type = ClientMessage;
  cancel.xclient.window = release.xbutton.window;
  cancel.xclient.message_type = XInternAtom(display, "_NET_WM_MOVERESIZE", False);
  cancel.xclient.format = 32;
  // The EWMH layout: root coordinates, direction (here cancel), button, and source indication.
  cancel.xclient.data.l[0] = release.xbutton.x_root;
  cancel.xclient.data.l[1] = release.xbutton.y_root;
  cancel.xclient.data.l[2] = kMoveResizeCancel;
  cancel.xclient.data.l[3] = Button1;
  cancel.xclient.data.l[4] = 1;  // a normal application asks
  // Sent to the root with the substructure masks, as window managers expect EWMH client messages.
  XSendEvent(display, DefaultRootWindow(display), False,
             SubstructureRedirectMask | SubstructureNotifyMask, &cancel);
  XFlush(display);
}

bool DescribeX11Key(const SDL_SysWMmsg& message, DesktopKey& key, bool& press) {
  if (message.subsystem != SDL_SYSWM_X11) return false;
  // Copied because XLookupString takes a non-const event; the looked-up text is unused.
  XEvent event = message.msg.x11.event;
  if (event.type != KeyPress && event.type != KeyRelease) return false;
  KeySym keysym = NoSymbol;
  char text[16];
  XLookupString(&event.xkey, text, sizeof text, &keysym, nullptr);
  // A keysym with no name yields null and the key is not described.
  const char* name = keysym != NoSymbol ? XKeysymToString(keysym) : nullptr;
  if (!name) return false;
  press = event.type == KeyPress;
  key.keysym = static_cast<std::uint32_t>(keysym);
  key.keycode = event.xkey.keycode;
  // The X state field holds the modifier mask from before this key changed it.
  key.modifiers = event.xkey.state;
  key.time = static_cast<std::uint32_t>(event.xkey.time);
  key.name = name;
  return true;
}

}  // namespace kx
