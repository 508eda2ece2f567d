/*
 * Keeps every window alive in m_windows, which owns each TWindow and maps its HWND to it, along
 * with the sibling lists that hold the z-order and the window geometry; creation, destruction,
 * placement, showing and hit-testing all run here. Callers pass raw HWNDs, so public methods check
 * IsWindow first. Any SendMessage can run a procedure that destroys the window, so the code checks
 * IsWindow again after sends before it touches the window. SetWindowPos carries moves, resizes,
 * z-order changes, showing and hiding, and MoveWindow and most ShowWindow commands are built on
 * it. Rect is in parent client coordinates, so screen origins are summed up the parent chain.
 */
#include "platform/window/window_tree.h"

#include <algorithm>

#include "platform/window/window_system.h"

namespace kx {

// The window is registered and linked before its first message, so its procedure already passes
// IsWindow. Messages then follow in this order: WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE,
// WM_PARENTNOTIFY to the parent, WM_SIZE, WM_MOVE, and finally the show. The result is nullptr
// when the parent is not a window, when WM_CREATE returns -1, or when the window is destroyed at
// any step.
HWND WindowTree::CreateWindowEx(const TCreateParams& params) {
  if (params.Parent && !IsWindow(params.Parent)) return nullptr;
  auto owned = std::make_unique<TWindow>();
  HWND w = owned.get();
  w->ClassName = params.ClassName;
  w->Text = params.Text;
  // WS_VISIBLE is applied only at the end through ShowWindow, so WM_SHOWWINDOW and activation come
  // after the window is fully created.
  w->Style = params.Style & ~WS_VISIBLE;
  w->ExStyle = params.ExStyle;
  w->ClassStyle = params.ClassStyle;
  w->Id = params.Id;
  w->Parent = params.Parent;
  // Child windows never have an owner, and a top-level window keeps its owner only when that owner
  // is a live window.
  w->Owner = params.Parent ? nullptr : (IsWindow(params.Owner) ? params.Owner : nullptr);
  w->Rect = params.Bounds;
  // Inverted bounds collapse to zero size: {50, 50, 20, 80} becomes {50, 50, 50, 80}, a width of
  // 0.
  w->Rect.Right = std::max(w->Rect.Right, w->Rect.Left);
  w->Rect.Bottom = std::max(w->Rect.Bottom, w->Rect.Top);
  // The client area starts as the whole window until RecalcNonClient trims it.
  w->ClientInWindow = w->WindowBounds();
  if (params.Proc) w->Proc = std::make_shared<TWndProc>(params.Proc);
  w->ClassCursor = params.Cursor ? params.Cursor : LoadCursor(TStandardCursor::Arrow);
  w->ClassBackground = params.Background;
  m_windows.emplace(w, std::move(owned));

  if (w->Parent) {
    // A new child goes to the front of Children, which is the top of its siblings' z-order.
    w->Parent->Children.insert(w->Parent->Children.begin(), w);
  } else {
    PlaceInZOrder(w, (w->ExStyle & WS_EX_TOPMOST) ? HWND_TOPMOST : HWND_TOP);
    // Each side is at least 1, so a zero-size window still gets a bitmap.
    w->BackBuffer = std::make_unique<TBitmap>(std::max(1, w->Width()), std::max(1, w->Height()),
                                              TPixelFormat::pf32bit);
    m_system.Backend().CreateNative(w);
    m_system.Backend().SetNativeBounds(w, w->Rect);
  }

  // params is passed by address, so the pointer is valid only during these sends.
  m_system.SendMessage(w, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&params));
  if (!IsWindow(w)) return nullptr;
  RecalcNonClient(w);
  // A WM_CREATE result of -1 refuses creation, and the half-built window is destroyed with its
  // WM_DESTROY and WM_NCDESTROY.
  if (m_system.SendMessage(w, WM_CREATE, 0, reinterpret_cast<LPARAM>(&params)) == -1) {
    DestroyWindow(w);
    return nullptr;
  }
  if (!IsWindow(w)) return nullptr;
  if (w->Parent)
    m_system.SendMessage(w->Parent, WM_PARENTNOTIFY, MAKEWPARAM(WM_CREATE, w->Id),
                         reinterpret_cast<LPARAM>(w));
  m_system.SendMessage(w, WM_SIZE, SIZE_RESTORED,
                       MAKELPARAM(w->ClientSize().cx, w->ClientSize().cy));
  // The client's top-left in parent coordinates: a Rect at (10, 20) with a client offset of (4,
  // 24) gives (14, 44).
  TPoint clientInParent = w->Rect.TopLeft() + w->ClientInWindow.TopLeft();
  m_system.SendMessage(w, WM_MOVE, 0, LParamFromPoint(clientInParent));
  // params.Style is tested because w->Style had WS_VISIBLE stripped. A WS_EX_NOACTIVATE window is
  // shown without activation.
  if (IsWindow(w) && (params.Style & WS_VISIBLE)) {
    ShowWindow(w, (params.ExStyle & WS_EX_NOACTIVATE) ? SW_SHOWNA : SW_SHOW);
  }
  return IsWindow(w) ? w : nullptr;
}

// nullptr is never a window, and a stale pointer is only compared as a map key, never dereferenced
// here.
bool WindowTree::IsWindow(HWND hwnd) const {
  return hwnd && m_windows.find(hwnd) != m_windows.end();
}

// A window already marked Destroying is refused with false, so a destroy that re-enters during
// WM_DESTROY does nothing. Owned top-level windows are collected into a copy before any is
// destroyed, because destroying them can change m_topLevels.
bool WindowTree::DestroyWindow(HWND hwnd) {
  if (!IsWindow(hwnd) || hwnd->Destroying) return false;
  std::vector<HWND> ownedWindows;
  for (HWND t : m_topLevels) {
    if (t->Owner == hwnd) ownedWindows.push_back(t);
  }
  for (HWND t : ownedWindows) DestroyWindow(t);
  // Destroying an owned window can destroy this one through its messages, and that still counts as
  // success.
  if (!IsWindow(hwnd)) return true;

  if (hwnd->Visible()) {
    if (hwnd->IsTopLevel()) {
      m_system.Backend().ShowNative(hwnd, false);
    } else {
      m_system.Painting().ExposeInParent(hwnd, hwnd->Rect);
    }
  }
  if (hwnd->Parent && IsWindow(hwnd->Parent)) {
    m_system.SendMessage(hwnd->Parent, WM_PARENTNOTIFY, MAKEWPARAM(WM_DESTROY, hwnd->Id),
                         reinterpret_cast<LPARAM>(hwnd));
  }
  DestroyTree(hwnd);
  return true;
}

// Destroying is set before any message, so DestroyWindow refuses the window from then on. The
// recursion sits between the two sends: a parent gets WM_DESTROY before its children, and its
// WM_NCDESTROY after theirs. Children is copied because destroying a child may change it.
void WindowTree::DestroyTree(HWND hwnd) {
  hwnd->Destroying = true;
  m_system.Input().DropCapture(hwnd);
  m_system.SendMessage(hwnd, WM_DESTROY);
  std::vector<HWND> children = hwnd->Children;
  for (HWND c : children) {
    if (IsWindow(c) && !c->Destroying) DestroyTree(c);
  }
  m_system.SendMessage(hwnd, WM_NCDESTROY);
  m_system.ForgetWindow(hwnd);
}

// Unlinks the window from its parent's Children or, for a top-level window, from m_topLevels, and
// destroys its native window. A child whose parent is no longer a window is unlinked from neither
// list. Ownership is then released.
void WindowTree::Remove(HWND hwnd) {
  if (hwnd->Parent && IsWindow(hwnd->Parent)) {
    std::erase(hwnd->Parent->Children, hwnd);
  } else if (hwnd->IsTopLevel()) {
    std::erase(m_topLevels, hwnd);
    m_system.Backend().DestroyNative(hwnd);
  }
  auto it = m_windows.find(hwnd);
  // A window may be destroyed inside one of its own messages; its object lives
  // on until no message is being delivered, so no caller touches freed memory.
  if (m_deliverDepth > 0) m_graveyard.push_back(std::move(it->second));
  m_windows.erase(it);
}

// Destroys from the bottom of the z-order. Each call also takes that window's owned windows with
// it.
void WindowTree::DestroyAll() {
  while (!m_topLevels.empty()) DestroyWindow(m_topLevels.back());
}

// Counts nested message deliveries, so windows destroyed during any of them stay in the graveyard
// until the outermost Delivery ends.
WindowTree::Delivery::Delivery(WindowTree& tree) : m_tree(tree) {
  ++m_tree.m_deliverDepth;
}

WindowTree::Delivery::~Delivery() {
  if (--m_tree.m_deliverDepth == 0) m_tree.m_graveyard.clear();
}

// Scans m_topLevels from the top of the z-order and returns the first visible, not minimized,
// enabled and activatable window other than except, or nullptr when there is none.
HWND WindowTree::NextActivationCandidate(HWND except) const {
  for (HWND t : m_topLevels) {
    if (t != except && t->Visible() && !t->Minimized && t->Enabled() &&
        !(t->ExStyle & WS_EX_NOACTIVATE)) {
      return t;
    }
  }
  return nullptr;
}

HWND WindowTree::GetParent(HWND hwnd) const {
  if (!IsWindow(hwnd)) return nullptr;
  // For a top-level window this returns its owner.
  return hwnd->Parent ? hwnd->Parent : hwnd->Owner;
}

HWND WindowTree::GetAncestorTopLevel(HWND hwnd) const {
  if (!IsWindow(hwnd)) return nullptr;
  while (hwnd->Parent) hwnd = hwnd->Parent;
  return hwnd;
}

// The result is also true when hwnd equals parent.
bool WindowTree::IsChildOf(HWND parent, HWND hwnd) const {
  if (!IsWindow(parent) || !IsWindow(hwnd)) return false;
  for (HWND w = hwnd; w; w = w->Parent) {
    if (w == parent) return true;
  }
  return false;
}

// The caller gets a copy of the previous procedure so it can chain to it. The new procedure goes
// into a new shared_ptr, leaving the old one alive for anyone still holding it. An empty proc
// leaves only default processing.
TWndProc WindowTree::SetWindowProc(HWND hwnd, TWndProc proc) {
  if (!IsWindow(hwnd)) return {};
  TWndProc previous = hwnd->Proc ? *hwnd->Proc : TWndProc{};
  hwnd->Proc = proc ? std::make_shared<TWndProc>(std::move(proc)) : nullptr;
  return previous;
}

std::vector<HWND>& WindowTree::SiblingList(HWND hwnd) {
  return hwnd->Parent ? hwnd->Parent->Children : m_topLevels;
}

// Removes the window and inserts it again. HWND_TOPMOST and HWND_NOTOPMOST set or clear
// WS_EX_TOPMOST, but only on top-level windows. An ordinary top-level window raised with HWND_TOP
// goes before the first non-topmost window: raising B in [T1(topmost), A, B] gives [T1, B, A]. An
// insertAfter that is not in the list puts the window at the bottom.
void WindowTree::PlaceInZOrder(HWND hwnd, HWND insertAfter) {
  auto& list = SiblingList(hwnd);
  std::erase(list, hwnd);
  bool topLevel = hwnd->IsTopLevel();
  if (insertAfter == HWND_TOPMOST && topLevel) hwnd->ExStyle |= WS_EX_TOPMOST;
  if (insertAfter == HWND_NOTOPMOST && topLevel) hwnd->ExStyle &= ~WS_EX_TOPMOST;
  auto firstOrdinary = [&] {
    return std::find_if(list.begin(), list.end(),
                        [](HWND w) { return !(w->ExStyle & WS_EX_TOPMOST); });
  };
  if (insertAfter == HWND_BOTTOM) {
    list.push_back(hwnd);
  } else if (insertAfter == HWND_TOP || insertAfter == HWND_TOPMOST ||
             insertAfter == HWND_NOTOPMOST) {
    if (!topLevel || (hwnd->ExStyle & WS_EX_TOPMOST)) {
      list.insert(list.begin(), hwnd);
    } else {
      list.insert(firstOrdinary(), hwnd);
    }
  } else {
    auto it = std::find(list.begin(), list.end(), insertAfter);
    list.insert(it == list.end() ? list.end() : it + 1, hwnd);
  }
  // Each owned window is inserted just before its owner, so their order is kept: [O1, X, owner,
  // O2] becomes [X, O1, O2, owner].
  if (!topLevel) return;
  // Owned windows stay above their owner.
  std::vector<HWND> owned;
  for (HWND t : list) {
    if (t->Owner == hwnd) owned.push_back(t);
  }
  for (HWND t : owned) {
    std::erase(list, t);
    auto at = std::find(list.begin(), list.end(), hwnd);
    list.insert(at, t);
  }
  // The native windows are raised in the same order, owner first and then each owned window, so
  // each owned window ends up above the owner.
  if (list.front() == hwnd || !owned.empty()) m_system.Backend().RaiseNative(hwnd);
  for (HWND t : owned) m_system.Backend().RaiseNative(t);
}

// WM_NCCALCSIZE gets the window rect in parent coordinates in rgrc[0], and the procedure shrinks
// it to the client rect. The result is made window-relative and clamped to non-negative size: Rect
// (100, 100, 300, 250) with a returned (104, 124, 296, 246) gives ClientInWindow (4, 24, 196,
// 146). The update region is clipped to the new client size.
void WindowTree::RecalcNonClient(HWND hwnd) {
  NCCALCSIZE_PARAMS params;
  params.rgrc[0] = hwnd->Rect;
  params.rgrc[1] = hwnd->Rect;
  params.rgrc[2] = hwnd->Rect.Offset(hwnd->ClientInWindow.TopLeft());
  m_system.SendMessage(hwnd, WM_NCCALCSIZE, 1, reinterpret_cast<LPARAM>(&params));
  if (!IsWindow(hwnd)) return;
  TRect client = params.rgrc[0].Offset(-hwnd->Rect.Left, -hwnd->Rect.Top);
  client.Right = std::max(client.Right, client.Left);
  client.Bottom = std::max(client.Bottom, client.Top);
  hwnd->ClientInWindow = client;
  hwnd->Update &= TRegion(TRect{0, 0, client.Width(), client.Height()});
}

void WindowTree::ResizeBackBuffer(HWND hwnd) {
  if (!hwnd->BackBuffer) return;
  hwnd->BackBuffer->SetSize(std::max(1, hwnd->Width()), std::max(1, hwnd->Height()));
}

// The old rectangle is exposed in the parent before the move, so whatever the child covered gets
// repainted. A top-level window always gets new native bounds, but its back buffer is resized and
// fully redrawn only when its size changed.
void WindowTree::ApplyBounds(HWND hwnd, const TRect& rect, bool redraw) {
  TRect old = hwnd->Rect;
  bool sized = old.Size() != rect.Size();
  bool visible = IsWindowVisible(hwnd);
  if (!hwnd->IsTopLevel() && visible && redraw) m_system.Painting().ExposeInParent(hwnd, old);
  hwnd->Rect = rect;
  RecalcNonClient(hwnd);
  if (!IsWindow(hwnd)) return;
  if (hwnd->IsTopLevel()) {
    if (sized) ResizeBackBuffer(hwnd);
    m_system.Backend().SetNativeBounds(hwnd, rect);
    if (sized) {
      m_system.RedrawWindow(hwnd, nullptr, nullptr,
                            RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
    }
  } else if (visible && redraw) {
    m_system.RedrawWindow(hwnd, nullptr, nullptr,
                          RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
  }
}

// NOMOVE and NOSIZE are filled with the current values first, so WM_WINDOWPOSCHANGING sees the
// full result. That procedure may edit pos, including hwndInsertAfter. Negative sizes are clamped
// to 0.
bool WindowTree::SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy,
                              UINT flags) {
  if (!IsWindow(hwnd)) return false;
  WINDOWPOS pos{hwnd, insertAfter, x, y, cx, cy, flags};
  if (flags & SWP_NOMOVE) {
    pos.x = hwnd->Rect.Left;
    pos.y = hwnd->Rect.Top;
  }
  if (flags & SWP_NOSIZE) {
    pos.cx = hwnd->Width();
    pos.cy = hwnd->Height();
  }
  if (!(flags & SWP_NOSENDCHANGING)) {
    m_system.SendMessage(hwnd, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&pos));
    if (!IsWindow(hwnd)) return false;
  }
  TRect rect = Bounds(pos.x, pos.y, std::max(0, pos.cx), std::max(0, pos.cy));
  bool moved = rect.TopLeft() != hwnd->Rect.TopLeft();
  bool sized = rect.Size() != hwnd->Rect.Size();
  // pos.flags is reset to the caller's flags, and NOMOVE or NOSIZE is added when nothing changed,
  // so WM_WINDOWPOSCHANGED reports only real changes.
  pos.flags = flags;
  if (!moved) pos.flags |= SWP_NOMOVE;
  if (!sized) pos.flags |= SWP_NOSIZE;

  if (!(flags & SWP_NOZORDER)) {
    PlaceInZOrder(hwnd, pos.hwndInsertAfter);
    if (!hwnd->IsTopLevel() && IsWindowVisible(hwnd)) {
      m_system.RedrawWindow(hwnd, nullptr, nullptr,
                            RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
    }
  }
  // SWP_FRAMECHANGED forces ApplyBounds even for an unchanged rect, which reruns WM_NCCALCSIZE.
  if (moved || sized || (flags & SWP_FRAMECHANGED)) {
    ApplyBounds(hwnd, rect, !(flags & SWP_NOREDRAW));
    if (!IsWindow(hwnd)) return false;
  }
  // On show, a top-level window is marked ShownOnce and fully dirty, but its native window appears
  // only when it is not minimized. Activation happens only for enabled top-level windows without
  // either no-activate flag.
  if ((flags & SWP_SHOWWINDOW) && !hwnd->Visible()) {
    hwnd->Style |= WS_VISIBLE;
    if (hwnd->IsTopLevel()) {
      hwnd->ShownOnce = true;
      if (!hwnd->Minimized) m_system.Backend().ShowNative(hwnd, true);
      m_system.MarkDirty(hwnd, hwnd->WindowBounds());
    }
    m_system.RedrawWindow(hwnd, nullptr, nullptr,
                          RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
    bool activate = hwnd->IsTopLevel() && !(flags & SWP_NOACTIVATE) &&
                    !(hwnd->ExStyle & WS_EX_NOACTIVATE) && hwnd->Enabled();
    if (activate) m_system.Input().ActivateTopLevel(hwnd, WA_ACTIVE);
  } else if ((flags & SWP_HIDEWINDOW) && hwnd->Visible()) {
    // Visibility is read before the style changes, so only a child that could be seen exposes its
    // parent.
    bool wasVisible = IsWindowVisible(hwnd);
    hwnd->Style &= ~WS_VISIBLE;
    if (hwnd->IsTopLevel()) {
      m_system.Backend().ShowNative(hwnd, false);
    } else if (wasVisible) {
      m_system.Painting().ExposeInParent(hwnd, hwnd->Rect);
    }
    m_system.Input().LoseFocusAndCaptureWithin(hwnd);
    // Hiding the active window passes activation to the next candidate, which may be nullptr.
    if (m_system.GetActiveWindow() == hwnd) {
      m_system.Input().ActivateTopLevel(NextActivationCandidate(hwnd), WA_ACTIVE);
    }
  }
  if (IsWindow(hwnd))
    m_system.SendMessage(hwnd, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&pos));
  return true;
}

// Never changes the z-order or activation.
bool WindowTree::MoveWindow(HWND hwnd, const TRect& rect, bool repaint) {
  return SetWindowPos(hwnd, nullptr, rect.Left, rect.Top, rect.Width(), rect.Height(),
                      SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

// Returns whether WS_VISIBLE was set before the call, not whether the call succeeded.
bool WindowTree::ShowWindow(HWND hwnd, int cmd) {
  if (!IsWindow(hwnd)) return false;
  bool wasVisible = hwnd->Visible();
  constexpr UINT kKeep = SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER;
  switch (cmd) {
    case SW_HIDE:
      if (wasVisible) {
        m_system.SendMessage(hwnd, WM_SHOWWINDOW, 0, 0);
        SetWindowPos(hwnd, nullptr, 0, 0, 0, 0, kKeep | SWP_NOACTIVATE | SWP_HIDEWINDOW);
      }
      break;
    case SW_MINIMIZE:
    case SW_SHOWMINIMIZED:
      // Minimizing applies only to top-level windows, and a hidden window is shown first without
      // activation.
      if (!hwnd->Minimized && hwnd->IsTopLevel()) {
        if (!wasVisible)
          SetWindowPos(hwnd, nullptr, 0, 0, 0, 0, kKeep | SWP_NOACTIVATE | SWP_SHOWWINDOW);
        hwnd->Minimized = true;
        hwnd->Style |= WS_MINIMIZE;
        m_system.Backend().MinimizeNative(hwnd);
        m_system.Input().DeactivateMinimized(hwnd);
        m_system.SendMessage(hwnd, WM_SIZE, SIZE_MINIMIZED, 0);
      }
      break;
    case SW_MAXIMIZE:
      // RestoreRect is saved before maximizing. The work area comes from the monitor under the
      // window's centre.
      if (hwnd->Minimized) ShowWindow(hwnd, SW_RESTORE);
      if (!hwnd->Maximized && hwnd->IsTopLevel()) {
        hwnd->RestoreRect = hwnd->Rect;
        hwnd->Maximized = true;
        hwnd->Style |= WS_MAXIMIZE;
        TRect area = MonitorWorkArea(hwnd);
        SetWindowPos(hwnd, nullptr, area.Left, area.Top, area.Width(), area.Height(),
                     SWP_NOZORDER | SWP_FRAMECHANGED);
      }
      if (!hwnd->Visible()) SetWindowPos(hwnd, nullptr, 0, 0, 0, 0, kKeep | SWP_SHOWWINDOW);
      break;
    case SW_RESTORE:
      // Restoring from minimized keeps Maximized, so a window that was maximized comes back
      // maximized and reports SIZE_MAXIMIZED.
      if (hwnd->Minimized) {
        hwnd->Minimized = false;
        hwnd->Style &= ~WS_MINIMIZE;
        m_system.Backend().ShowNative(hwnd, hwnd->Visible());
        m_system.RedrawWindow(hwnd, nullptr, nullptr,
                              RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
        m_system.SendMessage(hwnd, WM_SIZE, hwnd->Maximized ? SIZE_MAXIMIZED : SIZE_RESTORED,
                             MAKELPARAM(hwnd->ClientSize().cx, hwnd->ClientSize().cy));
        m_system.Input().ActivateTopLevel(hwnd, WA_ACTIVE);
        // The activation may close the window (a menu whose owner turned inactive).
        if (!IsWindow(hwnd)) return wasVisible;
      } else if (hwnd->Maximized) {
        hwnd->Maximized = false;
        hwnd->Style &= ~WS_MAXIMIZE;
        TRect r = hwnd->RestoreRect;
        SetWindowPos(hwnd, nullptr, r.Left, r.Top, r.Width(), r.Height(),
                     SWP_NOZORDER | SWP_FRAMECHANGED);
      }
      if (!hwnd->Visible()) SetWindowPos(hwnd, nullptr, 0, 0, 0, 0, kKeep | SWP_SHOWWINDOW);
      break;
    default: {
      bool noActivate = cmd == SW_SHOWNA || cmd == SW_SHOWNOACTIVATE;
      if (cmd == SW_SHOWNORMAL && (hwnd->Minimized || hwnd->Maximized)) {
        ShowWindow(hwnd, SW_RESTORE);
        // Leaving a minimized window that was also maximized takes two restores: the first clears
        // Minimized, the second leaves the maximized size.
        if (hwnd->Maximized) ShowWindow(hwnd, SW_RESTORE);
      }
      if (!hwnd->Visible()) {
        m_system.SendMessage(hwnd, WM_SHOWWINDOW, 1, 0);
        if (!IsWindow(hwnd)) return wasVisible;
        SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
                     kKeep | SWP_SHOWWINDOW | (noActivate ? SWP_NOACTIVATE : 0));
      } else if (!noActivate && hwnd->IsTopLevel() && m_system.GetActiveWindow() != hwnd &&
                 !(hwnd->ExStyle & WS_EX_NOACTIVATE)) {
        m_system.Input().ActivateTopLevel(hwnd, WA_ACTIVE);
      }
      break;
    }
  }
  return wasVisible;
}

bool WindowTree::IsWindowVisible(HWND hwnd) const {
  if (!IsWindow(hwnd)) return false;
  // Any hidden or minimized ancestor makes the window invisible.
  for (HWND w = hwnd; w; w = w->Parent) {
    if (!w->Visible() || w->Minimized) return false;
  }
  return true;
}

// Returns the previous disabled state. No WM_ENABLE is sent when nothing changes.
bool WindowTree::EnableWindow(HWND hwnd, bool enable) {
  if (!IsWindow(hwnd)) return false;
  bool wasDisabled = !hwnd->Enabled();
  if (wasDisabled == !enable) return wasDisabled;
  if (enable) {
    hwnd->Style &= ~WS_DISABLED;
  } else {
    hwnd->Style |= WS_DISABLED;
    m_system.Input().LoseFocusAndCaptureWithin(hwnd);
  }
  m_system.SendMessage(hwnd, WM_ENABLE, enable ? 1 : 0, 0);
  return wasDisabled;
}

bool WindowTree::IsWindowEnabled(HWND hwnd) const {
  return IsWindow(hwnd) && hwnd->Enabled();
}

void WindowTree::SetWindowText(HWND hwnd, const std::string& text) {
  if (!IsWindow(hwnd)) return;
  // The text is stored by the procedure's WM_SETTEXT handling, and the pointer is valid only
  // during the send.
  m_system.SendMessage(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

std::string WindowTree::GetWindowText(HWND hwnd) const {
  return IsWindow(hwnd) ? hwnd->Text : std::string();
}

std::string WindowTree::GetClassName(HWND hwnd) const {
  return IsWindow(hwnd) ? hwnd->ClassName : std::string();
}

std::uint32_t WindowTree::GetStyle(HWND hwnd) const {
  return IsWindow(hwnd) ? hwnd->Style : 0;
}
std::uint32_t WindowTree::GetExStyle(HWND hwnd) const {
  return IsWindow(hwnd) ? hwnd->ExStyle : 0;
}

void WindowTree::SetStyle(HWND hwnd, std::uint32_t style) {
  if (!IsWindow(hwnd)) return;
  // WS_VISIBLE is kept as it was, so only the show and hide paths change it.
  hwnd->Style = (style & ~WS_VISIBLE) | (hwnd->Style & WS_VISIBLE);
}

void WindowTree::SetExStyle(HWND hwnd, std::uint32_t exStyle) {
  if (!IsWindow(hwnd)) return;
  hwnd->ExStyle = exStyle;
}

// Recursive: a child's origin is its parent's client origin plus its Rect. For a top-level at
// (100, 100) with client offset (4, 24), a child Rect at (10, 10) gives (114, 134).
TPoint WindowTree::WindowOrigin(HWND hwnd) const {
  if (!IsWindow(hwnd)) return {};
  if (hwnd->IsTopLevel()) return hwnd->Rect.TopLeft();
  return ClientOrigin(hwnd->Parent) + hwnd->Rect.TopLeft();
}

TPoint WindowTree::ClientOrigin(HWND hwnd) const {
  if (!IsWindow(hwnd)) return {};
  return WindowOrigin(hwnd) + hwnd->ClientInWindow.TopLeft();
}

TRect WindowTree::GetWindowRect(HWND hwnd) const {
  if (!IsWindow(hwnd)) return {};
  return Bounds(WindowOrigin(hwnd).X, WindowOrigin(hwnd).Y, hwnd->Width(), hwnd->Height());
}

TRect WindowTree::GetClientRect(HWND hwnd) const {
  if (!IsWindow(hwnd)) return {};
  return {0, 0, hwnd->ClientInWindow.Width(), hwnd->ClientInWindow.Height()};
}

TPoint WindowTree::ClientToScreen(HWND hwnd, TPoint p) const {
  return p + ClientOrigin(hwnd);
}
TPoint WindowTree::ScreenToClient(HWND hwnd, TPoint p) const {
  return p - ClientOrigin(hwnd);
}

// The window is not checked with IsWindow, so callers must pass a live one. The region is tested
// in window coordinates.
bool WindowTree::ContainsScreenPoint(HWND hwnd, TPoint screen) const {
  TPoint local = screen - WindowOrigin(hwnd);
  if (!hwnd->WindowBounds().Contains(local)) return false;
  return !hwnd->Region || hwnd->Region->Contains(local);
}

// The first hit in Children is the topmost child. The search descends only when the point lies in
// the child's client area, so a hit on the child's frame returns the child itself. With no child
// hit, the result is parent.
HWND WindowTree::FindChildAt(HWND parent, TPoint clientPoint, bool enabledOnly) const {
  for (HWND c : parent->Children) {
    if (!c->Visible() || (enabledOnly && !c->Enabled())) continue;
    if (!c->Rect.Contains(clientPoint)) continue;
    TPoint local = clientPoint - c->Rect.TopLeft();
    if (c->Region && !c->Region->Contains(local)) continue;
    if (c->ClientInWindow.Contains(local)) {
      return FindChildAt(c, local - c->ClientInWindow.TopLeft(), enabledOnly);
    }
    return c;
  }
  return parent;
}

// Transparent top-level windows pass the point to those below them. Disabled or hidden children
// are skipped, so the point falls to their parent.
HWND WindowTree::WindowFromPoint(TPoint screen) const {
  for (HWND t : m_topLevels) {
    if (!t->Visible() || t->Minimized || !ContainsScreenPoint(t, screen)) continue;
    if (t->ExStyle & WS_EX_TRANSPARENT) continue;  // the mouse goes through it
    TPoint local = screen - t->Rect.TopLeft();
    if (!t->ClientInWindow.Contains(local)) return t;
    return FindChildAt(t, local - t->ClientInWindow.TopLeft(), true);
  }
  return nullptr;
}

// Only direct children are tested, ignoring regions and enabled state. A point outside the
// parent's client rect gives nullptr.
HWND WindowTree::ChildWindowFromPoint(HWND parent, TPoint client) const {
  if (!IsWindow(parent)) return nullptr;
  for (HWND c : parent->Children) {
    if (c->Visible() && c->Rect.Contains(client)) return c;
  }
  return GetClientRect(parent).Contains(client) ? parent : nullptr;
}

void WindowTree::SetWindowRgn(HWND hwnd, const TRegion* region, bool redraw) {
  if (!IsWindow(hwnd)) return;
  bool visible = IsWindowVisible(hwnd);
  if (!hwnd->IsTopLevel() && visible && redraw)
    m_system.Painting().ExposeInParent(hwnd, hwnd->Rect);
  if (region) {
    // The region is copied, so the caller keeps ownership of its own.
    hwnd->Region = *region;
  } else {
    hwnd->Region.reset();
  }
  if (hwnd->IsTopLevel()) {
    m_system.Backend().SetNativeShape(hwnd, hwnd->Region ? &*hwnd->Region : nullptr);
    m_system.MarkDirty(hwnd, hwnd->WindowBounds());
  }
  if (visible && redraw) {
    m_system.RedrawWindow(hwnd, nullptr, nullptr,
                          RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
  }
}

const TRegion* WindowTree::GetWindowRgn(HWND hwnd) const {
  if (!IsWindow(hwnd) || !hwnd->Region) return nullptr;
  return &*hwnd->Region;
}

bool WindowTree::SetLayeredWindowAttributes(HWND hwnd, std::uint8_t alpha, UINT flags) {
  // Only top-level windows qualify, and without LWA_ALPHA the call returns true and changes
  // nothing.
  if (!IsWindow(hwnd) || !hwnd->IsTopLevel()) return false;
  if (flags & LWA_ALPHA) {
    hwnd->Alpha = alpha;
    m_system.Backend().SetNativeAlpha(hwnd, alpha);
    m_system.MarkDirty(hwnd, hwnd->WindowBounds());
  }
  return true;
}

std::uint8_t WindowTree::GetLayeredWindowAlpha(HWND hwnd) const {
  return IsWindow(hwnd) ? hwnd->Alpha : std::uint8_t{255};
}

void WindowTree::SetWindowUserData(HWND hwnd, std::uintptr_t data) {
  if (IsWindow(hwnd)) hwnd->UserData = data;
}

std::uintptr_t WindowTree::GetWindowUserData(HWND hwnd) const {
  return IsWindow(hwnd) ? hwnd->UserData : 0;
}

void WindowTree::SetClassBackground(HWND hwnd, TColor color) {
  if (IsWindow(hwnd)) hwnd->ClassBackground = color;
}

bool WindowTree::IsIconic(HWND hwnd) const {
  return IsWindow(hwnd) && hwnd->Minimized;
}
bool WindowTree::IsZoomed(HWND hwnd) const {
  return IsWindow(hwnd) && hwnd->Maximized;
}

TRect WindowTree::MonitorWorkArea(HWND hwnd) const {
  TRect r = GetWindowRect(hwnd);
  // Uses the work area of the monitor holding the window's centre. For an unknown window the rect
  // is empty, so the centre is (0, 0).
  return m_system.Backend().WorkArea({r.Left + r.Width() / 2, r.Top + r.Height() / 2});
}

// The window is ignored, and the result is always the backend's screen rectangle.
TRect WindowTree::MonitorRect(HWND) const {
  return m_system.Backend().ScreenRect();
}

}  // namespace kx
