/*
 * Implements a push button that draws itself, holding its sunk look in m_pressed; SetPressed
 * repaints only when that look changes. A left press focuses the button, presses it and captures
 * the mouse. While the left button is held, moves press or unpress it depending on whether the
 * pointer is inside. The release unpresses the button and frees the capture, while the click
 * itself comes from TControl's mouse decoding. Space and Enter click through KeyDown.
 */
#include "platform/forms/button.h"

#include "platform/forms/standard_accessibles.h"
#include "platform/gfx/draw_text.h"
#include "platform/window/api.h"
#include "platform/window/frame_drawing.h"

namespace kx {

TButton::TButton(TComponent* owner) : TCustomControl(owner) {
  TabStop = true;
  // The default size is 75 by 25.
  SetBounds(0, 0, 75, 25);
}

void TButton::SetPressed(bool pressed) {
  if (pressed == m_pressed) return;
  m_pressed = pressed;
  Invalidate();
}

void TButton::Paint() {
  TCanvas& c = Canvas();
  TRect r = ClientRect();
  DrawRaisedButton(c, r, m_pressed);
  c.Font() = Font();
  if (!Enabled()) c.Font().SetColor(clGrayText);
  c.Brush().Style = TBrushStyle::bsClear;
  // When pressed, the caption moves one pixel right and down along with the sunk frame.
  TRect text = r.Offset(m_pressed ? 1 : 0, m_pressed ? 1 : 0);
  DrawText(c, Caption(), text, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
  // The focus rectangle is inset 4 pixels from each edge.
  if (Focused()) c.DrawFocusRect(r.Inflated(-4, -4));
}

void TButton::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  TCustomControl::MouseDown(button, shift, x, y);
  // The second press of a double click neither presses nor clicks the button.
  if (button != TMouseButton::mbLeft || (shift & ssDouble)) return;
  // Capturing the mouse lets moves and the release outside the button still arrive here, so
  // dragging out unpresses it and dragging back presses it again.
  SetFocus();
  SetPressed(true);
  WindowSystem().SetCapture(Handle());
}

void TButton::MouseMove(TShiftState shift, int x, int y) {
  TCustomControl::MouseMove(shift, x, y);
  if (shift & ssLeft) SetPressed(ClientRect().Contains(TPoint{x, y}));
}

void TButton::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  // Click follows from the framework when the release is over the button.
  TCustomControl::MouseUp(button, shift, x, y);
  if (button != TMouseButton::mbLeft) return;
  SetPressed(false);
  // The capture is released only when this button still holds it.
  if (WindowSystem().GetCapture() == Handle()) WindowSystem().ReleaseCapture();
}

void TButton::KeyDown(std::uint16_t& key, TShiftState shift) {
  TCustomControl::KeyDown(key, shift);
  // This runs after the base handler, so an OnKeyDown handler that sets key to 0 stops the click.
  if (key == VK_SPACE || key == VK_RETURN) Click();
}

void TButton::DoEnter() {
  TCustomControl::DoEnter();
  // Repaints to draw or remove the focus rectangle.
  Invalidate();
}

void TButton::DoExit() {
  TCustomControl::DoExit();
  Invalidate();
}

void TButton::WndProc(TMessage& m) {
  if (m.Msg == WM_GETDLGCODE) {
    // WM_GETDLGCODE is answered here with no flags, instead of going through the base handling.
    m.Result = 0;
    return;
  }
  TCustomControl::WndProc(m);
}

AccessiblePtr TButton::CreateAccessible() {
  // Exposes a single "click" action bound to space, which calls Click just as a mouse click does.
  return std::make_shared<SimpleControlAccessible>(
      *this, AccessibleRole::PushButton,
      std::vector<AccessibleAction>{{"click", [this] { Click(); }, "space", "Clicks the button"}});
}

}  // namespace kx
