// The skinned frame's geometry and placement: the frame geometry for the window's
// size, the objects' places, the client rectangle, the window region, the size
// limits and the first placement on the screen.
#include <algorithm>

#include "platform/window/api.h"
#include "skin/data/skin_data.h"
#include "skin/draw/skin_graphics.h"
#include "skin/frame/skin_frame.h"

namespace kx {

namespace {
// Sizes of the plain frame used when no skin is usable: the border, the caption height of a normal
// and of a tool window, and the gap around caption buttons. A normal window gets insets of 3 on
// the left, right and bottom and 22 on top.
constexpr int kPlainBorder = 3;
constexpr int kPlainCaption = 19;
constexpr int kPlainToolCaption = 15;
constexpr int kPlainButtonGap = 2;
}  // namespace

// SWP_FRAMECHANGED, with every move, size, z-order and activation change suppressed, makes the
// system recompute the non-client area without moving the window.
void TksSkinFrame::RecalculateFrame(HWND h) {
  SetWindowPos(h, nullptr, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

// The skin is drawn only when it is usable and names a non-empty client rectangle; otherwise
// ClientInWindow uses the plain insets.
bool TksSkinFrame::PaintsSkin() const {
  return m_skinUsable && !m_skinData->FormInfo.ClRect.IsEmpty();
}

void TksSkinFrame::RecordWindowSize() {
  if (HWND h = Handle()) {
    const TRect r = GetWindowRect(h);
    m_width = r.Width();
    m_height = r.Height();
  } else {
    m_width = m_form->Width();
    m_height = m_form->Height();
  }
}

// When the skin is unusable, m_geometry keeps its last value. Skin objects are placed by that
// geometry, but default caption buttons always take the plain frame's button slots, matched by
// command. Any other default button gets an empty rectangle.
void TksSkinFrame::Relayout() {
  if (m_skinUsable) m_geometry = ComputeFrameGeometry(*m_skinData, m_width, m_height);
  const PlainFrameGeometry plain = PlainGeometry({m_width, m_height});
  for (auto& o : m_objects) {
    if (!o->IsDefaultButton()) {
      o->ObjectRect = m_geometry.Place(o->SkinRect);
    } else if (o->Command() == TksStdCommand::cmClose) {
      o->ObjectRect = plain.Button(HTCLOSE);
    } else if (o->Command() == TksStdCommand::cmMaximize) {
      o->ObjectRect = plain.Button(HTMAXBUTTON);
    } else if (o->Command() == TksStdCommand::cmMinimize) {
      o->ObjectRect = plain.Button(HTMINBUTTON);
    } else {
      o->ObjectRect = {};  // the plain frame has no place for it
    }
  }
}

// Width is the picture's width, raised to MinWidth when that is larger and the window is not
// minimized, otherwise to FormMinWidth capped at the monitor width. Height is the part of the
// picture outside the skin's client rectangle: a 300-pixel picture with a 250-pixel client gives
// 50. That height is kept between 0 and the monitor height, then raised to MinHeight unless the
// window is folded.
TSize TksSkinFrame::MinimumSize() const {
  if (!m_skinUsable) return {0, 0};
  const int pw = m_skinData->Picture.Width(), ph = m_skinData->Picture.Height();
  const bool minimized = m_windowState == TksWindowState::wsMinimized;
  // What the skin's values ask for is kept within the monitor: a skin cannot
  // demand a window larger than the screen.
  HWND h = Handle();
  const TRect monitor =
      h ? GetWorkArea(h, false) : TRect{0, 0, kSkinCoordinateLimit, kSkinCoordinateLimit};
  int width = pw;
  if (MinWidth > pw && !minimized) {
    width = MinWidth;
  } else if (m_skinData->FormInfo.FormMinWidth > 0) {
    width = std::min(m_skinData->FormInfo.FormMinWidth, monitor.Width());
  }
  const TRect client = BoundedSkinRect(m_skinData->FormInfo.ClRect);
  int height = std::clamp(ph - (client.Bottom - client.Top), 0, std::max(0, monitor.Height()));
  if (MinHeight > height && !Folded()) height = MinHeight;
  return {width, height};
}

// The chain only grows the form, setting both sides together when both are short. When the form is
// already large enough, only the frame is recomputed. Folded and minimized windows are then set to
// exactly the minimum height or width, which can also shrink them.
void TksSkinFrame::FitToMinimum() {
  if (!m_skinUsable) return;
  const TSize min = MinimumSize();
  const int w = m_form->Width(), h = m_form->Height();
  if (w < min.cx && h < min.cy) {
    m_form->SetBounds(m_form->Left(), m_form->Top(), min.cx, min.cy);
  } else if (h < min.cy) {
    m_form->SetHeight(min.cy);
  } else if (w < min.cx) {
    m_form->SetWidth(min.cx);
  } else if (HWND hwnd = Handle()) {
    RecalculateFrame(hwnd);
  }
  if (Folded()) m_form->SetHeight(min.cy);
  if (m_windowState == TksWindowState::wsMinimized) m_form->SetWidth(min.cx);
}

void TksSkinFrame::SizeChanged() {
  if (!Handle()) return;
  RecordWindowSize();
  const TSize min = MinimumSize();
  // Below the minimum nothing is laid out, so objects keep their places from the last size that
  // met it.
  if (m_width < min.cx || m_height < min.cy) return;
  Relayout();
  if (!m_skinUsable) return;
  UpdateRegion();
  PaintNonClient();
}

void TksSkinFrame::UpdateRegion() {
  HWND h = Handle();
  if (!h || !m_skinUsable || !HasBorder()) return;
  std::optional<TRegion> region = FrameRegion(*m_skinData, m_geometry);
  // When the skin gives no region, null is passed and the non-client area is painted here.
  // Listeners hear the client rectangle in both cases.
  WindowSystem().SetWindowRgn(h, region ? &*region : nullptr, true);
  if (OnChangeClientRect) OnChangeClientRect(this, m_geometry.Client());
  if (!region) PaintNonClient();
}

// Tool windows get the shorter caption and at most a close button; there are no buttons without
// biSystemMenu or with HideCaptionButtons. A maximized window is never sizeable.
PlainFrameGeometry TksSkinFrame::PlainGeometry(TSize window) const {
  const bool tool = IsToolWindow();
  const int caption = tool ? kPlainToolCaption : kPlainCaption;
  CaptionButtons buttons;
  if ((m_borderIcons & biSystemMenu) && !HideCaptionButtons) {
    buttons.close = true;
    buttons.maximize = (m_borderIcons & biMaximize) && !tool;
    buttons.minimize = (m_borderIcons & biMinimize) && !tool;
  }
  const CaptionButtonLayout layout{{caption, caption}, {0, 0}, kPlainButtonGap, kPlainButtonGap};
  const FrameInsets insets{kPlainBorder, kPlainBorder + caption, kPlainBorder, kPlainBorder};
  const bool sizeable = Sizeable && m_windowState != TksWindowState::wsMaximized;
  return PlainFrameGeometry(window, insets, caption, buttons, layout, sizeable);
}

TRect TksSkinFrame::ClientInWindow(const TRect& window) const {
  if (PaintsSkin()) {
    // Whatever borders the skin asks for, the client area stays inside the window.
    const TksFrameBorders b = FrameBorders(*m_skinData);
    return InsetInside(window, {b.Left, b.Top, b.Right, b.Bottom});
  }
  const FrameInsets in = PlainGeometry({window.Width(), window.Height()}).Insets();
  TRect client{window.Left + in.left, window.Top + in.top, window.Right - in.right,
               window.Bottom - in.bottom};
  // A window narrower or shorter than the insets gives an empty client rectangle, never an
  // inverted one. For example, a 4-pixel-wide window gives left 3 and right 1, so right becomes 3.
  client.Right = std::max(client.Right, client.Left);
  client.Bottom = std::max(client.Bottom, client.Top);
  return client;
}

void TksSkinFrame::SetSizeLimits(MINMAXINFO& info) const {
  HWND h = Handle();
  const TRect area = h ? GetWorkArea(h, !MaximizeOnFullScreen) : TRect{};
  if (m_skinUsable) {
    const TSize min = MinimumSize();
    info.ptMinTrackSize = {min.cx, min.cy};
  }
  // Without a handle the area is empty, so the maximum the system offered stays, capped only by
  // MaxWidth and MaxHeight.
  if (!area.IsEmpty()) info.ptMaxTrackSize = {area.Width(), area.Height()};
  if (MaxWidth > 0) info.ptMaxTrackSize.X = std::min(info.ptMaxTrackSize.X, MaxWidth);
  if (MaxHeight > 0) info.ptMaxTrackSize.Y = std::min(info.ptMaxTrackSize.Y, MaxHeight);
}

void TksSkinFrame::PositionOnFirstShow() {
  if (m_shownOnce) return;
  // The flag is set before any early return, so a first show at kspDefault or without a handle
  // means the window is never placed later.
  m_shownOnce = true;
  if (PositionInMonitor == TksPositionInMonitor::kspDefault) return;
  HWND window = Handle();
  if (!window) return;
  // The screen centre is that of the whole monitor; the desktop centre leaves out
  // what panels and docks take (the work area).
  const bool desktop = PositionInMonitor == TksPositionInMonitor::kspDesktopCenter;
  const TRect area = GetWorkArea(window, desktop);
  const int w = m_form->Width(), h = m_form->Height();
  // Centres the current size: in an area starting at 0 and 1920 wide, a form 800 wide lands at
  // 560. A form larger than the area gets a negative offset and overhangs both sides.
  m_form->SetBounds(area.Left + (area.Width() - w) / 2, area.Top + (area.Height() - h) / 2, w, h);
}

TPoint TksSkinFrame::ToWindow(TPoint screen) const {
  HWND h = Handle();
  // Offsets from the top-left of the window rectangle, so the result includes the frame. Without a
  // handle the point is returned unchanged.
  return h ? screen - GetWindowRect(h).TopLeft() : screen;
}

TPoint TksSkinFrame::CursorInWindow() const {
  return Handle() ? ToWindow(GetCursorPos()) : TPoint{};
}

}  // namespace kx
