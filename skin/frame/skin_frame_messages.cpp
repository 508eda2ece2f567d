// The skinned frame sees the owner window's messages before the window's own
// handling: a table routes each message it takes part in to one short handler.
#include <iterator>

#include "platform/window/api.h"
#include "skin/data/skin_data.h"
#include "skin/frame/skin_frame.h"

namespace kx {

namespace {

// Maps a mouse message to its button: the three non-client right-button messages and the client
// WM_RBUTTONUP give mbRight, and every other message, WM_LBUTTONUP included, gives mbLeft.
TMouseButton ButtonOf(UINT msg) {
  return msg == WM_NCRBUTTONDOWN || msg == WM_NCRBUTTONUP || msg == WM_NCRBUTTONDBLCLK ||
                 msg == WM_RBUTTONUP
             ? TMouseButton::mbRight
             : TMouseButton::mbLeft;
}

}  // namespace

// FrameWndProc scans this table in order and stops at the first match. Five messages share
// WmMenuClosingMessage. The non-client mouse messages are not listed; a range test after the scan
// catches them.
const TksSkinFrame::MessageRoute TksSkinFrame::kMessageRoutes[] = {
    {WM_CREATE, &TksSkinFrame::WmCreate},
    {WM_NCCALCSIZE, &TksSkinFrame::WmNCCalcSize},
    {WM_NCPAINT, &TksSkinFrame::WmNCPaint},
    {SkinMsgPaintFrameInto, &TksSkinFrame::WmPaintFrameInto},
    {WM_NCACTIVATE, &TksSkinFrame::WmNCActivate},
    {WM_ACTIVATE, &TksSkinFrame::WmActivate},
    {WM_NCHITTEST, &TksSkinFrame::WmNCHitTest},
    {WM_ERASEBKGND, &TksSkinFrame::WmEraseBackground},
    {WM_SIZE, &TksSkinFrame::WmSize},
    {WM_ENTERSIZEMOVE, &TksSkinFrame::WmEnterSizeMove},
    {WM_EXITSIZEMOVE, &TksSkinFrame::WmExitSizeMove},
    {WM_GETMINMAXINFO, &TksSkinFrame::WmGetMinMaxInfo},
    {WM_SETTEXT, &TksSkinFrame::WmSetText},
    {WM_SHOWWINDOW, &TksSkinFrame::WmShowWindow},
    {WM_SYSCOMMAND, &TksSkinFrame::WmSysCommand},
    {WM_DESTROY, &TksSkinFrame::WmDestroy},
    {WM_MOVE, &TksSkinFrame::WmMenuClosingMessage},
    {WM_KILLFOCUS, &TksSkinFrame::WmMenuClosingMessage},
    {WM_CANCELMODE, &TksSkinFrame::WmMenuClosingMessage},
    {WM_MOUSEACTIVATE, &TksSkinFrame::WmMenuClosingMessage},
    {WM_PARENTNOTIFY, &TksSkinFrame::WmMenuClosingMessage},
    {WM_LBUTTONUP, &TksSkinFrame::WmClientButtonUp},
    {WM_RBUTTONUP, &TksSkinFrame::WmClientButtonUp},
    {WM_MOUSEMOVE, &TksSkinFrame::WmClientMouseMove},
};

// Order matters: skin notifications go first, then the table, then the non-client mouse range, and
// only what is left reaches the previous window procedure unchanged. A routed message reaches
// Previous only if its handler calls it.
void TksSkinFrame::FrameWndProc(TMessage& m) {
  if (HandleSkinMessage(m)) {
    // Skin notifications answer 0 and never reach the window's own handling.
    m.Result = 0;
    return;
  }
  for (const MessageRoute& route : kMessageRoutes) {
    if (route.msg == m.Msg) {
      (this->*route.handler)(m);
      return;
    }
  }
  // This range spans the move, down, up and double-click messages of the three non-client buttons.
  if (m.Msg >= WM_NCMOUSEMOVE && m.Msg <= WM_NCMBUTTONDBLCLK) {
    WmNonClientMouse(m);
    return;
  }
  Previous(m);
}

// WParam names the skin data a notification concerns. The frame rebuilds only when that is its own
// non-null skin; the form's controls are told about any skin data.
bool TksSkinFrame::HandleSkinMessage(TMessage& m) {
  auto* data = reinterpret_cast<TksSkinData*>(m.WParam);
  const bool own = data == m_skinData && m_skinData;
  switch (m.Msg) {
    case SkinMsgBeforeChange:
      // Objects and timers go before the skin data changes, so no paint, hover or animation tick
      // reads objects built from the old skin.
      if (own) {
        m_skinUsable = false;
        StopTimers();
        ClearObjects();
      }
      ForgetSkinOfControls(data);
      return true;
    case SkinMsgChange:
      if (own) Rebuild();
      ApplySkinToControls(data);
      return true;
    case SkinMsgAfterChange:
      return true;
    case SkinMsgStringsChanged:
      if (UseDefaultObjectHint) ApplyDefaultHints();
      return true;
    case SkinMsgMenuClosed:
      LeaveMenuMode();
      return true;
    default:
      return false;
  }
}

// The frame styles can only be removed once the default creation has made the handle.
void TksSkinFrame::WmCreate(TMessage& m) {
  m_activation = {};  // a new window has heard no activation message yet
  Previous(m);
  if (HWND h = Handle()) RemoveFrameStyles(h);
}

// With a border, the proposed window rectangle rgrc[0] is replaced by the client rectangle that
// the skin's geometry puts inside it. Borderless forms keep the default calculation.
void TksSkinFrame::WmNCCalcSize(TMessage& m) {
  if (!HasBorder()) {
    Previous(m);
    return;
  }
  auto* params = reinterpret_cast<NCCALCSIZE_PARAMS*>(m.LParam);
  params->rgrc[0] = ClientInWindow(params->rgrc[0]);
  m.Result = 0;
}

// Previous is never called, so the platform draws no frame of its own. The size is recorded first
// so the painting uses the current window size.
void TksSkinFrame::WmNCPaint(TMessage&) {
  HWND h = Handle();
  if (!h || !HasBorder()) return;
  RecordWindowSize();
  if (HDC dc = WindowSystem().GetWindowDC(h)) PaintNonClientInto(dc->Canvas());
}

// Paints only when LParam carries the tag and WParam a canvas, and answers with the same tag. Any
// other use of the message goes to the default handling.
void TksSkinFrame::WmPaintFrameInto(TMessage& m) {
  if (m.LParam != kSkinPaintFrameTag || !m.WParam) {
    Previous(m);
    return;
  }
  PaintNonClientInto(*reinterpret_cast<TCanvas*>(m.WParam));
  m.Result = kSkinPaintFrameTag;
}

// Answers 1 without the default handling, so the platform paints no caption of its own. The
// activation is recorded before Activation() fires its event, so the event agrees with
// WindowActive().
void TksSkinFrame::WmNCActivate(TMessage& m) {
  CloseOpenMenus();
  m_activation.NonClientActivated(m.WParam != 0);
  m.Result = 1;
  PaintNonClient();
  Activation();
}

// The state is recorded before the default handling runs. The hover is dropped because DetectHover
// hovers nothing while the window is inactive.
void TksSkinFrame::WmActivate(TMessage& m) {
  m_activation.Activated(LOWORD(m.WParam) != WA_INACTIVE);
  CloseOpenMenus();
  Previous(m);
  PaintNonClient();
  ClearHover();
  Activation();
}

// Without skin painting, or with SupportNCArea off, the plain frame geometry answers. A painted
// skin still overrides an HTBORDER answer, so objects on the frame stay reachable. A hit on an
// object starts hover tracking at once, and the watchdog then notices when the mouse leaves.
void TksSkinFrame::WmNCHitTest(TMessage& m) {
  HWND h = Handle();
  if (!h) {
    m.Result = HTNOWHERE;
    return;
  }
  const TPoint p = ToWindow(PointFromLParam(m.LParam));
  if (!PaintsSkin() || !SupportNCArea) {
    const TRect r = GetWindowRect(h);
    m.Result = PlainGeometry({r.Width(), r.Height()}).HitTest(p);
    if (!PaintsSkin() || m.Result != HTBORDER) return;
  }
  m.Result = HitTest(p);
  if (m.Result == HTOBJECT && !m_watchdogTimer) {
    DetectHover(p);
    StartWatchdog();
  }
}

// WParam carries the canvas; a result of 1 marks the background as erased.
void TksSkinFrame::WmEraseBackground(TMessage& m) {
  if (!m_skinUsable || !m.WParam) {
    Previous(m);
    return;
  }
  PaintClientBackground(*reinterpret_cast<TCanvas*>(m.WParam));
  m.Result = 1;
}

// Any size other than a minimize lets PlatformRestored end a minimized state that the frame set
// itself.
void TksSkinFrame::WmSize(TMessage& m) {
  CloseOpenMenus();
  Previous(m);
  if (m.WParam != SIZE_MINIMIZED) PlatformRestored();
  SizeChanged();
}

// No hover changes happen while the platform's move or size loop runs.
void TksSkinFrame::WmEnterSizeMove(TMessage& m) {
  CloseOpenMenus();
  m_movingOrSizing = true;
  ClearHover();
  StopWatchdog();
  Previous(m);
}

// If the loop ended inside WmNonClientMouse's default handling, the press that started it is
// marked as spent, and PressObject then skips it.
void TksSkinFrame::WmExitSizeMove(TMessage& m) {
  m_movingOrSizing = false;
  m_moveSizeEnded = m_handlingButtonDown;
  StopWatchdog();
  // The loop took the button's release: an object its press pressed comes up here
  // (its up event, and the capture of an object inside a caption given back).
  if (m_pressed >= 0) ReleaseObject(CursorInWindow(), TMouseButton::mbLeft);
  // Every index is reset because the window may now lie elsewhere under the cursor.
  m_hover = m_previousHover = m_pressed = -1;
  PaintNonClient();
  if (m_skinUsable) StartWatchdog();
  Previous(m);
}

// The default handling fills the structure first, and the frame's limits then override it.
void TksSkinFrame::WmGetMinMaxInfo(TMessage& m) {
  Previous(m);
  if (m.LParam) SetSizeLimits(*reinterpret_cast<MINMAXINFO*>(m.LParam));
}

void TksSkinFrame::WmSetText(TMessage& m) {
  Previous(m);
  PaintNonClient();
}

// A nonzero WParam means the window is being shown; placing it before the default handling
// positions it before it appears.
void TksSkinFrame::WmShowWindow(TMessage& m) {
  if (m.WParam) PositionOnFirstShow();
  Previous(m);
  PaintNonClient();
}

// The low four bits of a system command are masked off, as the platform's system commands require.
void TksSkinFrame::WmSysCommand(TMessage& m) {
  if ((m.WParam & 0xFFF0) == SC_RESTORE) {
    // Normal before the platform restores, so the restore's new size fires nothing more.
    if (m_windowState == TksWindowState::wsMinimized) m_windowState = TksWindowState::wsNormal;
    if (OnRestore) OnRestore(this);
  }
  Previous(m);
}

// Stopping the timers keeps their callbacks from running against a destroyed window; level 0
// closes every open menu.
void TksSkinFrame::WmDestroy(TMessage& m) {
  StopTimers();
  if (m_menu.Visible()) m_menu.CloseFromLevel(0);
  Previous(m);
}

// Moving, losing focus, cancel mode, mouse activation and child notifications all close the open
// skin menus, then go on as usual.
void TksSkinFrame::WmMenuClosingMessage(TMessage& m) {
  CloseOpenMenus();
  Previous(m);
}

// Button releases that the capture sends to the client area release the pressed object.
void TksSkinFrame::WmClientButtonUp(TMessage& m) {
  // With nothing pressed, the release is the client's own; otherwise the pressed object takes it
  // and the form never sees it.
  if (m_pressed < 0) {
    Previous(m);
    return;
  }
  // The cursor is read in window coordinates, the space object rectangles use, instead of the
  // client-relative LParam.
  ReleaseObject(CursorInWindow(), ButtonOf(m.Msg));
}

// While a non-caption object holds the capture, moves arrive as client messages and are passed to
// that object.
void TksSkinFrame::WmClientMouseMove(TMessage& m) {
  TksActiveSkinObject* pressed = ObjectOf(m_pressed);
  if (!pressed) {
    Previous(m);
    return;
  }
  const TPoint p = CursorInWindow();
  pressed->MouseMove(p.X, p.Y);
  RedrawObject(*pressed);  // its down image follows the mouse
}

// The default handling runs first, with m_handlingButtonDown set for left and right presses, so
// that a move or size loop it enters can mark the press as spent.
void TksSkinFrame::WmNonClientMouse(TMessage& m) {
  const bool buttonDown = m.Msg == WM_NCLBUTTONDOWN || m.Msg == WM_NCRBUTTONDOWN ||
                          m.Msg == WM_NCLBUTTONDBLCLK || m.Msg == WM_NCRBUTTONDBLCLK;
  m_moveSizeEnded = false;
  m_handlingButtonDown = buttonDown;
  Previous(m);
  m_handlingButtonDown = false;
  if (!m_skinUsable) return;
  const TPoint screen = PointFromLParam(m.LParam);
  const TPoint p = ToWindow(screen);
  switch (m.Msg) {
    // A pressed object gets the moves; otherwise the hovered one does.
    case WM_NCMOUSEMOVE:
      if (TksActiveSkinObject* o = ObjectOf(m_pressed >= 0 ? m_pressed : m_hover))
        o->MouseMove(p.X, p.Y);
      break;
    case WM_NCLBUTTONDOWN:
      PressObject(p, TMouseButton::mbLeft);
      break;
    case WM_NCRBUTTONDOWN:
      PressObject(p, TMouseButton::mbRight);
      // A right press on a caption does not stay pressed. It opens the system menu at the screen
      // point: a zero-size rectangle without an opener takes the point branch of OpenSystemMenu.
      if (TksActiveSkinObject* o = ObjectOf(m_pressed); o && o->IsCaption()) {
        m_pressed = -1;
        OpenSystemMenu({screen.X, screen.Y, screen.X, screen.Y}, nullptr);
      }
      break;
    case WM_NCLBUTTONUP:
    case WM_NCRBUTTONUP:
      ReleaseObject(p, ButtonOf(m.Msg));
      break;
    case WM_NCLBUTTONDBLCLK:
    case WM_NCRBUTTONDBLCLK:
      DoubleClickObject(p, ButtonOf(m.Msg));
      break;
    default:
      break;
  }
}

}  // namespace kx
