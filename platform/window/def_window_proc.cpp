/*
 * Supplies the default behaviour of TWindowSystem for messages that a window procedure passes on,
 * and the fixed system metrics it reports. DefWindowProc clears the result and ignores dead
 * windows. It then answers a query (text, hit test, cursor, activation), forwards a request to the
 * parent, or turns input into higher-level messages. Frame clicks become WM_SYSCOMMAND, which
 * becomes ShowWindow, WM_CLOSE or move/size tracking; right-button releases and context keys
 * become WM_CONTEXTMENU. Frame insets, hit testing, painting and move/size state live in the frame
 * and scroll bar helpers it calls.
 */
#include <algorithm>
#include <cstring>

#include "platform/window/window_system.h"

namespace kx {

namespace {
// Maps a hit test code to a cursor: the class cursor for the client area, a two-headed arrow
// matching each edge or corner, and the plain arrow for the caption, buttons, nowhere and every
// other code.
HCURSOR CursorForHit(int hit, const HCURSOR& classCursor) {
  switch (hit) {
    case HTCLIENT:
      return classCursor;
    case HTLEFT:
    case HTRIGHT:
      return LoadCursor(TStandardCursor::SizeWE);
    case HTTOP:
    case HTBOTTOM:
      return LoadCursor(TStandardCursor::SizeNS);
    case HTTOPLEFT:
    case HTBOTTOMRIGHT:
      return LoadCursor(TStandardCursor::SizeNWSE);
    case HTTOPRIGHT:
    case HTBOTTOMLEFT:
      return LoadCursor(TStandardCursor::SizeNESW);
    default:
      return LoadCursor(TStandardCursor::Arrow);
  }
}

// Treats the edge and corner codes as the contiguous run HTLEFT..HTBOTTOMRIGHT. The same ordering
// gives the SC_SIZE and WM_SIZING edge number hit - HTLEFT + 1 used below.
bool IsSizingHit(int hit) {
  return hit >= HTLEFT && hit <= HTBOTTOMRIGHT;
}

// A context-menu request from the keyboard carries this instead of a screen position.
constexpr LPARAM kKeyboardContextMenu = -1;

// Shift+F10 asks for the focused window's context menu; Ctrl or Alt with it do not.
bool IsContextMenuKey(const TMessage& m, bool shift, bool ctrl) {
  // Held keys send repeated keydowns; ignoring repeats makes one held Shift+F10 open a single
  // menu.
  const bool repeat = (m.LParam & KF_REPEAT_BIT) != 0;
  return m.WParam == VK_F10 && shift && !ctrl && !(m.LParam & KF_ALTDOWN_BIT) && !repeat;
}
}  // namespace

// Every value is fixed except the screen size, which comes from the backend; unknown indices give
// 0. The caption (19), small caption (15) and frame (3) values equal the constants DefaultFrame
// draws with.
int TWindowSystem::GetSystemMetrics(int index) const {
  switch (index) {
    case SM_CXSCREEN:
      return m_backend.ScreenRect().Width();
    case SM_CYSCREEN:
      return m_backend.ScreenRect().Height();
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
    case SM_CYVSCROLL:
    case SM_CXHSCROLL:
    case SM_CYVTHUMB:
    case SM_CXHTHUMB:
      return 17;
    case SM_CYCAPTION:
      return 19;
    case SM_CYSMCAPTION:
      return 15;
    case SM_CXBORDER:
    case SM_CYBORDER:
      return 1;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME:
    case SM_CXFRAME:
    case SM_CYFRAME:
      return 3;
    case SM_CXEDGE:
    case SM_CYEDGE:
      return 2;
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK:
    case SM_CXDRAG:
    case SM_CYDRAG:
      return 4;
    case SM_CXICON:
    case SM_CYICON:
    case SM_CXCURSOR:
    case SM_CYCURSOR:
      return 32;
    case SM_CXSIZE:
    case SM_CYSIZE:
      return 18;
    case SM_CXMIN:
      return 112;
    case SM_CYMIN:
      return 27;
    default:
      return 0;
  }
}

void TWindowSystem::DefWindowProc(HWND hwnd, TMessage& m) {
  // Cleared first so that every unhandled message and the early return for a dead window answer 0.
  m.Result = 0;
  if (!IsWindow(hwnd)) return;
  switch (m.Msg) {
    case WM_NCCREATE:
      m.Result = 1;
      break;
    case WM_NCCALCSIZE: {
      // LParam points to the caller's NCCALCSIZE_PARAMS; rgrc[0] comes in as the window rect and
      // leaves as the client rect, shrunk by the frame insets and any scroll bars. Example: a
      // 200x100 captioned frame has insets 3,22,3,3, giving 194x75; with WS_VSCROLL the width
      // drops by 17 to 177.
      auto* params = reinterpret_cast<NCCALCSIZE_PARAMS*>(m.LParam);
      FrameInsets in = DefaultFrameInsets(hwnd);
      TRect& r = params->rgrc[0];
      r = {r.Left + in.left, r.Top + in.top, r.Right - in.right, r.Bottom - in.bottom};
      // A scroll bar takes at most the width or height that is left, so a tiny window's client
      // area shrinks to zero instead of turning negative.
      if (hwnd->Style & WS_VSCROLL)
        r.Right -= std::min(GetSystemMetrics(SM_CXVSCROLL), std::max(0, r.Width()));
      if (hwnd->Style & WS_HSCROLL)
        r.Bottom -= std::min(GetSystemMetrics(SM_CYHSCROLL), std::max(0, r.Height()));
      // Keeps Right >= Left and Bottom >= Top even when the insets alone exceed the rect.
      r.Right = std::max(r.Right, r.Left);
      r.Bottom = std::max(r.Bottom, r.Top);
      break;
    }
    case WM_NCHITTEST:
      m.Result = DefaultHitTest(hwnd, PointFromLParam(m.LParam));
      break;
    case WM_NCPAINT:
      DefaultNcPaint(hwnd);
      break;
    case WM_NCACTIVATE:
      // Only a window with a frame (client rect differs from its bounds) has anything to repaint
      // for the new active state.
      if (hwnd->ClientInWindow != hwnd->WindowBounds()) hwnd->FrameInvalid = true;
      m.Result = 1;
      break;
    case WM_ACTIVATE:
      // On activation with HIWORD(WParam) zero, focus the window unless FocusAfterActivation() is
      // set or the focus already lies inside this top-level window.
      if (LOWORD(m.WParam) != WA_INACTIVE && !HIWORD(m.WParam) && !m_input.FocusAfterActivation() &&
          (!GetFocus() || GetAncestorTopLevel(GetFocus()) != hwnd)) {
        SetFocus(hwnd);
      }
      break;
    case WM_MOUSEACTIVATE:
      // The parent chain gets the first say; a nonzero answer from it wins, otherwise the window's
      // own WS_EX_NOACTIVATE decides.
      if (hwnd->Parent) {
        LRESULT r = SendMessage(hwnd->Parent, WM_MOUSEACTIVATE, m.WParam, m.LParam);
        if (r) {
          m.Result = r;
          break;
        }
      }
      m.Result = (hwnd->ExStyle & WS_EX_NOACTIVATE) ? MA_NOACTIVATE : MA_ACTIVATE;
      break;
    case WM_SETCURSOR: {
      // If any ancestor sets the cursor, stop here and answer 1.
      if (hwnd->Parent && SendMessage(hwnd->Parent, WM_SETCURSOR, m.WParam, m.LParam)) {
        m.Result = 1;
        break;
      }
      // The low word of LParam is the hit code, read as signed 16 bits so negative codes keep
      // their sign.
      int hit = static_cast<std::int16_t>(LOWORD(static_cast<WPARAM>(m.LParam)));
      // A child's client area: the child sets its own cursor.
      if (hit == HTCLIENT && reinterpret_cast<HWND>(m.WParam) != hwnd) break;
      SetCursor(CursorForHit(hit, hwnd->ClassCursor));
      break;
    }
    case WM_ERASEBKGND: {
      auto* canvas = reinterpret_cast<TCanvas*>(m.WParam);
      // With no canvas or a clNone class background, Result stays 0, telling the caller that
      // nothing was erased.
      if (canvas && hwnd->ClassBackground != clNone) {
        canvas->Brush().Color = hwnd->ClassBackground;
        canvas->Brush().Style = TBrushStyle::bsSolid;
        canvas->FillRect(GetClientRect(hwnd));
        m.Result = 1;
      }
      break;
    }
    case WM_PAINT: {
      TPaintStruct ps;
      BeginPaint(hwnd, ps);
      EndPaint(hwnd, ps);
      break;
    }
    case WM_SETTEXT:
      // A null LParam clears the text. The caption shows text only when both WS_CAPTION bits are
      // set, so only then is the frame marked for repaint.
      hwnd->Text = m.LParam ? reinterpret_cast<const char*>(m.LParam) : "";
      if ((hwnd->Style & WS_CAPTION) == WS_CAPTION) hwnd->FrameInvalid = true;
      m.Result = 1;
      break;
    case WM_GETTEXT: {
      auto* buffer = reinterpret_cast<char*>(m.LParam);
      // WParam is the buffer size including the terminator; a null buffer or zero size copies
      // nothing and answers 0. Example: text "Hello" with WParam 4 copies "Hel", puts the
      // terminator at index 3 and answers 3.
      if (!buffer || m.WParam == 0) break;
      std::size_t n = std::min<std::size_t>(hwnd->Text.size(), m.WParam - 1);
      std::memcpy(buffer, hwnd->Text.data(), n);
      buffer[n] = '\0';
      m.Result = static_cast<LRESULT>(n);
      break;
    }
    case WM_GETTEXTLENGTH:
      m.Result = static_cast<LRESULT>(hwnd->Text.size());
      break;
    case WM_CLOSE:
      // The default close destroys the window; a procedure that handles WM_CLOSE itself and does
      // not pass it on keeps the window.
      DestroyWindow(hwnd);
      break;
    case WM_SETREDRAW:
      // WParam 0 turns redrawing off; any other value turns it back on.
      hwnd->RedrawOff = m.WParam == 0;
      break;
    case WM_CANCELMODE:
      // Drops every mouse interaction in progress on this window: the capture, move/size tracking
      // and scroll bar dragging.
      if (GetCapture() == hwnd) ReleaseCapture();
      m_frame.CancelMoveSize(hwnd);
      m_scrollBars.CancelTracking(hwnd);
      break;
    case WM_WINDOWPOSCHANGED: {
      auto* pos = reinterpret_cast<WINDOWPOS*>(m.LParam);
      // WM_MOVE carries the client area's screen origin: the window's corner plus the client
      // offset inside it.
      if (!(pos->flags & SWP_NOMOVE)) {
        SendMessage(hwnd, WM_MOVE, 0,
                    LParamFromPoint(hwnd->Rect.TopLeft() + hwnd->ClientInWindow.TopLeft()));
      }
      // The WM_MOVE handler may have destroyed the window, hence the second IsWindow.
      // SWP_FRAMECHANGED also sends WM_SIZE because the client size can change while the window
      // size does not.
      if (IsWindow(hwnd) && (!(pos->flags & SWP_NOSIZE) || (pos->flags & SWP_FRAMECHANGED))) {
        WPARAM kind = hwnd->Maximized ? SIZE_MAXIMIZED : SIZE_RESTORED;
        SendMessage(hwnd, WM_SIZE, kind, MAKELPARAM(hwnd->ClientSize().cx, hwnd->ClientSize().cy));
      }
      break;
    }
    case WM_SYSCOMMAND:
      // The low four bits of a system command carry extra data (for SC_SIZE, the edge), so they
      // are masked off before matching.
      switch (m.WParam & 0xFFF0) {
        case SC_CLOSE:
          SendMessage(hwnd, WM_CLOSE);
          break;
        case SC_MINIMIZE:
          ShowWindow(hwnd, SW_MINIMIZE);
          break;
        case SC_MAXIMIZE:
          ShowWindow(hwnd, SW_MAXIMIZE);
          break;
        case SC_RESTORE:
          ShowWindow(hwnd, SW_RESTORE);
          break;
        case SC_MOVE:
          BeginMoveSize(hwnd, HTCAPTION);
          break;
        case SC_SIZE:
          // The low bits name the edge as its offset from HTLEFT plus one; zero names no edge and
          // does nothing. Example: SC_SIZE + 3 starts sizing from HTLEFT + 2.
          if (m.WParam & 0xF) BeginMoveSize(hwnd, static_cast<int>(m.WParam & 0xF) + HTLEFT - 1);
          break;
        default:
          break;
      }
      break;
    case WM_NCLBUTTONDOWN: {
      // WParam is the hit code. Caption and sizing presses go through WM_SYSCOMMAND so that a
      // window procedure can intercept them. Caption buttons only show as pressed here; their
      // command is sent on release.
      int hit = static_cast<int>(m.WParam);
      if (hit == HTCAPTION) {
        SendMessage(hwnd, WM_SYSCOMMAND, SC_MOVE | HTCAPTION, m.LParam);
      } else if (IsSizingHit(hit) && (hwnd->Style & WS_THICKFRAME)) {
        SendMessage(hwnd, WM_SYSCOMMAND, SC_SIZE + static_cast<WPARAM>(hit - HTLEFT + 1), m.LParam);
      } else if (hit == HTVSCROLL || hit == HTHSCROLL) {
        BeginScrollTrack(hwnd, hit == HTVSCROLL ? SB_VERT : SB_HORZ, PointFromLParam(m.LParam));
      } else if (hit == HTCLOSE || hit == HTMINBUTTON || hit == HTMAXBUTTON) {
        m_frame.PressCaptionButton(hwnd, hit);
      }
      break;
    }
    case WM_NCLBUTTONUP: {
      int hit = static_cast<int>(m.WParam);
      // Any release ends a pending press and repaints the frame to raise the button, but the
      // command fires only when the release lands on the button that was pressed.
      std::optional<int> pressedHit = m_frame.ReleaseCaptionButton(hwnd);
      if (!pressedHit) break;
      hwnd->FrameInvalid = true;
      if (hit != *pressedHit) break;
      // The maximize button toggles: it restores a maximized window and maximizes any other.
      WPARAM command = hit == HTCLOSE       ? SC_CLOSE
                       : hit == HTMINBUTTON ? SC_MINIMIZE
                       : hwnd->Maximized    ? SC_RESTORE
                                            : SC_MAXIMIZE;
      SendMessage(hwnd, WM_SYSCOMMAND, command, m.LParam);
      break;
    }
    case WM_NCLBUTTONDBLCLK:
      // A quick second press of a scroll bar is a press all the same: each one
      // of a run of clicks on an arrow or the page scrolls.
      if (m.WParam == HTVSCROLL || m.WParam == HTHSCROLL) {
        BeginScrollTrack(hwnd, m.WParam == HTVSCROLL ? SB_VERT : SB_HORZ,
                         PointFromLParam(m.LParam));
        break;
      }
      // Double-clicking the caption toggles maximize only for sizeable top-level windows that have
      // a maximize box.
      if (m.WParam == HTCAPTION && (hwnd->Style & WS_MAXIMIZEBOX) &&
          (hwnd->Style & WS_THICKFRAME) && hwnd->IsTopLevel()) {
        SendMessage(hwnd, WM_SYSCOMMAND, hwnd->Maximized ? SC_RESTORE : SC_MAXIMIZE, m.LParam);
      }
      break;
    case WM_RBUTTONUP:
      // WParam names the window, and the client point is converted to screen coordinates; the
      // nonclient case below passes its LParam unchanged.
      SendMessage(hwnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hwnd),
                  LParamFromPoint(ClientToScreen(hwnd, PointFromLParam(m.LParam))));
      break;
    case WM_NCRBUTTONUP:
      SendMessage(hwnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hwnd), m.LParam);
      break;
    case WM_CONTEXTMENU:
    case WM_MOUSEWHEEL:
      // Unhandled context menus and wheel turns bubble up to the parent, whose answer becomes this
      // window's answer.
      if (hwnd->Parent) m.Result = SendMessage(hwnd->Parent, m.Msg, m.WParam, m.LParam);
      break;
    case WM_SYSKEYDOWN:
      // Alt+F4 closes the top-level window that holds this one. Other system keys fall through, so
      // the Shift+F10 check runs for both kinds of keydown.
      if (m.WParam == VK_F4 && (m.LParam & KF_ALTDOWN_BIT)) {
        SendMessage(GetAncestorTopLevel(hwnd), WM_SYSCOMMAND, SC_CLOSE, 0);
        break;
      }
      [[fallthrough]];
    case WM_KEYDOWN:
      if (IsContextMenuKey(m, GetKeyState(VK_SHIFT) < 0, GetKeyState(VK_CONTROL) < 0)) {
        SendMessage(hwnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hwnd), kKeyboardContextMenu);
      }
      break;
    case WM_KEYUP:
      // The menu key asks when it is released, so that holding it opens one menu.
      if (m.WParam == VK_APPS) {
        SendMessage(hwnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hwnd), kKeyboardContextMenu);
      }
      break;
    case WM_SYSCHAR:
      // Alt plus a character asks the top-level window for its keyboard menu, passing the
      // character in LParam.
      if (m.LParam & KF_ALTDOWN_BIT) {
        SendMessage(GetAncestorTopLevel(hwnd), WM_SYSCOMMAND, SC_KEYMENU,
                    static_cast<LPARAM>(m.WParam));
      }
      break;
    default:
      break;
  }
}

}  // namespace kx
