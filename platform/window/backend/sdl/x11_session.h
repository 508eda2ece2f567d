#pragma once

struct SDL_Window;

namespace kx {

// The X connection's socket behind SDL's windows, for waiting on it; -1 off X11.
int X11ConnectionNumber(SDL_Window* window);

// An X error about a window or drawable that no longer exists (a request that
// crossed the window's destruction) is logged on standard error and the
// program goes on; other errors keep their previous handling. Losing the
// display ends the program with a message and status 1.
void InstallX11ErrorHandlers();

// Tells the window manager that `dialog` is a modal dialog of `owner`: dialog
// type, transient for the owner, modal state. Call before the window is shown.
// Does nothing off X11.
void MarkX11ModalDialog(SDL_Window* dialog, SDL_Window* owner);

}  // namespace kx
