/*
 * Implements a check or radio box that paints itself into a bitmap: a mark cut from the skin
 * picture or a plain square and tick, then an optional image-list entry and the caption. Every
 * change of the checked value goes through StoreChecked, which keeps m_checked and m_state in
 * step, tells accessibility about real changes and unchecks the other boxes of the same nonzero
 * GroupIndex. SetChecked and SetState add the OnClick event on top of that. A left press captures
 * the mouse, MouseMove keeps m_mouseIn in step with the pointer, and only a release inside
 * toggles; the space key and the caption's accelerator also toggle a focusable box.
 */
#include "skin/controls/skin_check_box.h"

#include "platform/forms/menus.h"
#include "platform/gfx/draw_text.h"
#include "platform/window/api.h"
#include "skin/data/skin_data.h"
#include "skin/draw/effect_bmp.h"
#include "skin/draw/skin_graphics.h"

namespace kx {

namespace {
// Frame colour of the plain box while the mouse is in it; otherwise the frame uses clBtnShadow.
constexpr TColor kPlainHotFrame = 0x800000;
}  // namespace

// A new box is not a tab stop even though m_canFocused starts true; it gets a 150 by 25 size at
// its current position.
TksSkinCheckRadioBox::TksSkinCheckRadioBox(TComponent* owner)
    : TksSkinCustomControl(owner, "checkbox") {
  TabStop = false;
  SetBounds(Left(), Top(), 150, 25);
}

// TabStop follows whether the box may take the focus, so Tab reaches only focusable boxes.
void TksSkinCheckRadioBox::SetCanFocused(bool value) {
  m_canFocused = value;
  TabStop = value;
}

void TksSkinCheckRadioBox::RaiseClick() {
  if (OnClick) OnClick(this);
}

// OnClick is raised unless a radio box is being unchecked. StoreChecked unchecks group siblings
// through this method, so among radio boxes only the one that became checked fires. A check box
// fires for both values, even when the value did not change.
void TksSkinCheckRadioBox::SetChecked(bool value) {
  StoreChecked(value);
  if (!(m_radio && !value)) RaiseClick();
}

// The state is set before StoreChecked, so cbGrayed survives: StoreChecked(false) leaves any state
// other than cbChecked alone. OnClick is always raised.
void TksSkinCheckRadioBox::SetState(TCheckBoxState value) {
  m_state = value;
  StoreChecked(value == TCheckBoxState::cbChecked);
  RaiseClick();
}

// m_state changes only when checking, or when unchecking from cbChecked. Example: from cbGrayed,
// StoreChecked(true) gives cbChecked, while StoreChecked(false) sets m_checked false and leaves
// cbGrayed.
void TksSkinCheckRadioBox::StoreChecked(bool value) {
  bool changed = value != m_checked;
  m_checked = value;
  if (value || m_state == TCheckBoxState::cbChecked)
    m_state = value ? TCheckBoxState::cbChecked : TCheckBoxState::cbUnchecked;
  Invalidate();
  if (changed) NotifyAccessibleState(AccessibleState::Checked, value);
  // Exclusion runs only when checking with a nonzero GroupIndex, and looks only at direct children
  // of the same parent. Siblings are unchecked through SetChecked(false), so radio siblings stay
  // silent and check-box siblings fire OnClick; the call cannot loop, since unchecking skips this
  // block.
  if (value && GroupIndex != 0 && Parent()) {
    for (TControl* sibling : Parent()->Controls()) {
      auto* box = dynamic_cast<TksSkinCheckRadioBox*>(sibling);
      if (box && box != this && box->GroupIndex == GroupIndex && box->Checked())
        box->SetChecked(false);
    }
  }
}

void TksSkinCheckRadioBox::SetRadio(bool value) {
  m_radio = value;
  Invalidate();
}

// The free notification moves from the old list to the new one, so Notification can clear m_images
// when the list is destroyed.
void TksSkinCheckRadioBox::SetImages(TCustomImageList* value) {
  if (m_images) RemoveFreeNotification(m_images);
  m_images = value;
  if (value) FreeNotification(value);
  Invalidate();
}

void TksSkinCheckRadioBox::Notification(TComponent* component, TOperation operation) {
  TksSkinCustomControl::Notification(component, operation);
  if (operation == TOperation::opRemove && component == m_images) m_images = nullptr;
}

// Any value is stored; DrawCaption draws the image only for an index from 0 to Count minus 1.
void TksSkinCheckRadioBox::SetImageIndex(int value) {
  m_imageIndex = value;
  Invalidate();
}

// Every CM_DIALOGCHAR stops here and never reaches the base class; m.Result is set to 1 only when
// the character matched.
void TksSkinCheckRadioBox::WndProc(TMessage& m) {
  // A focusable box answers the accelerator of its caption: it takes the focus and toggles.
  if (m.Msg == CM_DIALOGCHAR) {
    // Only characters from 1 to 127 are tried, so the cast to char keeps their value.
    const bool ascii = m.WParam > 0 && m.WParam < 0x80;
    if (m_canFocused && ascii && IsAccel(static_cast<char>(m.WParam), Caption())) {
      if (CanFocus()) SetFocus();
      Toggle();
      m.Result = 1;
    }
    return;
  }
  TksSkinCustomControl::WndProc(m);
}

// A check box flips; a radio box can only become checked, so clicking a checked radio box does
// nothing, not even OnClick. From cbGrayed m_checked is false, so a toggle checks the box.
void TksSkinCheckRadioBox::Toggle() {
  if (!m_radio) {
    SetChecked(!m_checked);
  } else if (!m_checked) {
    SetChecked(true);
  }
}

// A record of another kind makes Record return null and leaves the earlier mark rectangles and
// colours in place. Each active or disabled rectangle that the skin leaves empty falls back to the
// normal check or uncheck rectangle.
void TksSkinCheckRadioBox::ReadSkinRecord() {
  TksSkinCustomControl::ReadSkinRecord();
  auto* r = m_skin.Record<TksDataSkinCheckRadioControl>();
  if (!r) return;
  m_skinFont = SkinFont(r->Font);
  m_frameFontColor = r->FrameFontColor;
  m_unEnabledFontColor = r->UnEnabledFontColor;
  // Bounded, so that the mark's placement cannot overflow.
  auto bounded = [](const TRect& rect) { return BoundedSkinRect(rect); };
  m_check = bounded(r->CheckImageRect);
  m_uncheck = bounded(r->UnCheckImageRect);
  m_activeCheck = r->ActiveCheckImageRect.IsEmpty() ? m_check : bounded(r->ActiveCheckImageRect);
  m_activeUncheck =
      r->ActiveUnCheckImageRect.IsEmpty() ? m_uncheck : bounded(r->ActiveUnCheckImageRect);
  m_disabledCheck =
      r->UnEnabledCheckImageRect.IsEmpty() ? m_check : bounded(r->UnEnabledCheckImageRect);
  m_disabledUncheck =
      r->UnEnabledUnCheckImageRect.IsEmpty() ? m_uncheck : bounded(r->UnEnabledUnCheckImageRect);
}

// The image is centred on the control's height. Example: height 25 and image height 16 give top 12
// - 8 = 4 and bottom 20; the text then starts 5 pixels past the image's right edge.
TRect TksSkinCheckRadioBox::DrawCaption(TCanvas& canvas, int x, const TFont& font, TColor color) {
  const int h = Height();
  bool hasImage = m_images && m_imageIndex >= 0 && m_imageIndex < m_images->Count();
  TRect image;
  if (hasImage) {
    image = {x, h / 2 - m_images->Height() / 2, x + m_images->Width(),
             h / 2 - m_images->Height() / 2 + m_images->Height()};
    m_images->Draw(canvas, image.Left, image.Top, m_imageIndex, Enabled());
    x += m_images->Width() + 5;
  }
  canvas.Font() = font;
  canvas.Font().SetColor(color);
  canvas.Brush().Style = TBrushStyle::bsClear;
  TRect r{0, 0, 0, 0};
  // This first call only measures the caption into r. The drawn box takes that size, with its
  // right edge cut at Width() - 2: x 20, text width 200 and Width 150 give a right edge of 148.
  DrawTextAuto(canvas, Caption(), r, DT_CALCRECT | DT_SINGLELINE);
  TRect box{x, h / 2 - r.Height() / 2, std::min(x + r.Width(), Width() - 2),
            h / 2 - r.Height() / 2 + r.Height()};
  DrawTextAuto(canvas, Caption(), box, DT_SINGLELINE | DT_VCENTER);
  return Caption().empty() && hasImage ? image : box;
}

// The focus rectangle is drawn 2 pixels wider on the left, 3 on the right and 1 above and below
// the given box.
void TksSkinCheckRadioBox::DrawFocus(TCanvas& canvas, const TRect& around, TColor brush) {
  if (!Focused() || !m_canFocused) return;
  canvas.Brush().Style = TBrushStyle::bsSolid;
  canvas.Brush().Color = brush;
  canvas.DrawFocusRect({around.Left - 2, around.Top - 1, around.Right + 3, around.Bottom + 1});
}

// A non-flat box takes the base class's mask region.
void TksSkinCheckRadioBox::UpdateRegion() {
  if (!Flat) {
    TksSkinCustomControl::UpdateRegion();
  } else if (HandleAllocated()) {
    WindowSystem().SetWindowRgn(Handle(), nullptr, true);  // a flat box ignores the mask
  }
}

// The mark is chosen by priority: the disabled rectangles first, then the active ones while the
// mouse is in, then the normal ones; grayed counts as checked. The piece goes through
// Brightness(0.5) when grayed, takes its bottom-left pixel as the transparent colour and is drawn
// at x 3, centred vertically. The caption starts 7 pixels past the mark's width even when no
// picture was drawn.
void TksSkinCheckRadioBox::DrawSkinned(TBitmap& bitmap) {
  TCanvas& c = bitmap.Canvas();
  PaintParentBackground(*this, c);
  bool checked = m_state != TCheckBoxState::cbUnchecked;
  TRect mark = !Enabled()  ? (checked ? m_disabledCheck : m_disabledUncheck)
               : m_mouseIn ? (checked ? m_activeCheck : m_activeUncheck)
                           : (checked ? m_check : m_uncheck);
  int markWidth = mark.Width();
  if (m_picture && !mark.IsEmpty()) {
    TBitmap piece(mark.Width(), mark.Height());
    CopyPiece(piece, {0, 0}, *m_picture, mark);
    if (m_state == TCheckBoxState::cbGrayed) {
      TksEffectBmp effect(piece);
      effect.Brightness(0.5);
      piece = effect.ToBitmap();
    }
    piece.SetTransparentColor(piece.ColorAt(0, piece.Height() - 1));
    piece.SetTransparent(true);
    c.Draw(3, Height() / 2 - piece.Height() / 2, piece);
  }
  TFont font = UseSkinFont() ? m_skinFont : DefaultFont();
  TRect box =
      DrawCaption(c, markWidth + 7, font, Enabled() ? m_frameFontColor : m_unEnabledFontColor);
  DrawFocus(c, box, m_skin.Colors().cBtnFace);
}

// A 14 by 14 square is drawn at x 3, centred on the height. When the box is checked or grayed, a
// radio box gets a 6 by 6 filled square and a check box gets a tick of three stacked polylines one
// pixel apart. Example: for height 25, y0 is 8 and the first stroke runs (7,13), (9,15), (14,10).
// Grayed overrides the disabled colour with clGrayText.
void TksSkinCheckRadioBox::DrawPlain(TBitmap& bitmap) {
  TCanvas& c = bitmap.Canvas();
  PaintParentBackground(*this, c);
  const int h = Height();
  c.Brush().Style = TBrushStyle::bsClear;
  c.Pen().Color = m_mouseIn ? kPlainHotFrame : clBtnShadow;
  c.Rectangle({3, h / 2 - 7, 17, h / 2 + 7});
  TColor markColor = !Enabled() ? clBtnShadow : clBlack;
  if (m_state == TCheckBoxState::cbGrayed) markColor = clGrayText;
  if (m_state != TCheckBoxState::cbUnchecked) {
    if (m_radio) {
      c.Brush().Style = TBrushStyle::bsSolid;
      c.Brush().Color = markColor;
      c.FillRect({7, h / 2 - 3, 13, h / 2 + 3});
    } else {
      int y0 = h / 2 - 4;
      c.Pen().Color = markColor;
      for (int i = 0; i < 3; ++i) {
        c.MoveTo(7, y0 - i + 5);
        c.LineTo(9, y0 - i + 7);
        c.LineTo(14, y0 - i + 2);
      }
    }
  }
  TRect box = DrawCaption(c, 22, DefaultFont(), Enabled() ? DefaultFont().Color() : clBtnShadow);
  DrawFocus(c, box, clBtnFace);
}

// MouseEnter and MouseLeave set m_mouseIn directly, so the active mark appears and goes.
void TksSkinCheckRadioBox::MouseEnter() {
  TksSkinCustomControl::MouseEnter();
  m_mouseIn = true;
  Invalidate();
}

void TksSkinCheckRadioBox::MouseLeave() {
  TksSkinCustomControl::MouseLeave();
  m_mouseIn = false;
  Invalidate();
}

// Only the left button acts. It takes the focus when that is allowed, and it captures the mouse so
// that MouseMove and MouseUp still arrive when the pointer leaves the box.
void TksSkinCheckRadioBox::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  TksSkinCustomControl::MouseDown(button, shift, x, y);
  if (button != TMouseButton::mbLeft) return;
  if (m_canFocused && CanFocus()) SetFocus();
  if (HandleAllocated()) SetCapture(Handle());
  SetMouseIn(true);
}

// A repaint happens only on a real change, since MouseMove calls this on every move.
void TksSkinCheckRadioBox::SetMouseIn(bool value) {
  if (value == m_mouseIn) return;
  m_mouseIn = value;
  Invalidate();
}

void TksSkinCheckRadioBox::MouseMove(TShiftState shift, int x, int y) {
  TksSkinCustomControl::MouseMove(shift, x, y);
  if (HandleAllocated() && GetCapture() == Handle())
    SetMouseIn(ClientRect().Contains(TPoint{x, y}));
}

// The capture is released first. m_mouseIn then records where the button came up, so a press
// dragged out and released outside toggles nothing. With AllowGrayed a check box cycles: unchecked
// goes to grayed through SetState, grayed goes to checked through Toggle because m_checked is
// false, and checked goes back to unchecked. Radio boxes never turn gray.
void TksSkinCheckRadioBox::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  TksSkinCustomControl::MouseUp(button, shift, x, y);  // OnMouseUp first
  if (HandleAllocated() && GetCapture() == Handle()) ReleaseCapture();
  SetMouseIn(ClientRect().Contains(TPoint{x, y}));
  if (button != TMouseButton::mbLeft || !m_mouseIn) return;
  if (AllowGrayed && !m_radio && m_state == TCheckBoxState::cbUnchecked) {
    SetState(TCheckBoxState::cbGrayed);
  } else {
    Toggle();
  }
}

// Space acts on release, and only for a focusable box that has the focus.
void TksSkinCheckRadioBox::KeyUp(std::uint16_t& key, TShiftState shift) {
  TksSkinCustomControl::KeyUp(key, shift);
  if (key == VK_SPACE && m_canFocused && Focused()) Toggle();
}

void TksSkinCheckRadioBox::DoEnter() {
  TksSkinCustomControl::DoEnter();
  Invalidate();
}

void TksSkinCheckRadioBox::DoExit() {
  TksSkinCustomControl::DoExit();
  Invalidate();
}

// The hover flag is cleared, so a re-enabled box shows its normal mark until the mouse enters.
void TksSkinCheckRadioBox::SetEnabled(bool enabled) {
  TksSkinCustomControl::SetEnabled(enabled);
  m_mouseIn = false;
  Invalidate();
}

void TksSkinCheckRadioBox::BoundsChanged(const TRect& old) {
  TksSkinCustomControl::BoundsChanged(old);
  Invalidate();  // the background behind it changed
}

}  // namespace kx
