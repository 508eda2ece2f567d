/*
 * Draws and drives the skinned push button. One state, chosen from enabled, pressed, focus and
 * mouse, selects one of four skin rectangles (disabled, down, active, normal) or a plain frame,
 * and DrawContent places the glyph and caption over it through LayoutGlyphAndCaption. The mouse
 * handlers share three flags: m_pressed (a left press is in progress), m_down and m_mouseIn. They
 * capture the mouse, and a release inside the button after a press clicks it through ButtonClick,
 * which sets the form's ModalResult and then calls OnClick. A button with a non-zero group index
 * clicks on the press and stays down. Focus changes walk the form's skinned buttons to move the
 * acting-default flag.
 */
#include "skin/controls/skin_button.h"

#include "platform/forms/forms.h"
#include "platform/gfx/draw_text.h"
#include "platform/window/api.h"
#include "skin/data/skin_data.h"
#include "skin/draw/skin_graphics.h"

namespace kx {

namespace {
// Colours of the unskinned look, used by DrawPlain: the outer frame when hot or down, the hot fill
// and the pressed fill.
constexpr TColor kPlainFrame = 0x800000;
constexpr TColor kPlainHot = 0xD2BDB6;
constexpr TColor kPlainDown = 0xB59385;

void Fill(TCanvas& c, const TRect& r, TColor color) {
  c.Brush().Style = TBrushStyle::bsSolid;
  c.Brush().Color = color;
  c.FillRect(r);
}

// The search starts at the control itself and climbs parents, returning the first form or nullptr;
// ButtonClick starts it from the button's parent.
TCustomForm* ParentForm(TControl* control) {
  for (TControl* p = control; p; p = p->Parent()) {
    if (auto* form = dynamic_cast<TCustomForm*>(p)) return form;
  }
  return nullptr;
}

// Every skinned button among a control's children, at any depth.
void CollectButtons(TWinControl& parent, std::vector<TksSkinButton*>& buttons) {
  for (TControl* child : parent.Controls()) {
    if (auto* button = dynamic_cast<TksSkinButton*>(child)) buttons.push_back(button);
    if (auto* container = dynamic_cast<TWinControl*>(child)) CollectButtons(*container, buttons);
  }
}
}  // namespace

// Worked example, centred (m == -1) with the glyph on the left: box 0,0,100,25, glyph 16x16,
// caption 40x13, spacing 4 give cx=50, cy=12, half=30, so the glyph is at (20,4) and the caption
// at (40,6). That places 20..36 for the glyph, a 4-pixel gap, then 40..80 for the caption. Integer
// halving drops a pixel on odd totals.
TksGlyphLayout LayoutGlyphAndCaption(const TRect& c, TSize g, TSize t, int m, int s,
                                     TksButtonLayout layout, bool down) {
  const int cx = c.Left + c.Width() / 2, cy = c.Top + c.Height() / 2;
  TksGlyphLayout r;
  if (m == -1) {
    int half = (g.cx + t.cx + s) / 2;
    int halfV = (t.cy + g.cy + s) / 2;
    switch (layout) {
      case TksButtonLayout::blGlyphLeft:
        r = {{cx - half, cy - g.cy / 2}, {cx + half - t.cx, cy - t.cy / 2}};
        break;
      case TksButtonLayout::blGlyphRight:
        r = {{cx + half - g.cx, cy - g.cy / 2}, {cx - half, cy - t.cy / 2}};
        break;
      case TksButtonLayout::blGlyphTop:
        r = {{cx - g.cx / 2, cy - halfV}, {cx - t.cx / 2, cy + halfV - t.cy}};
        break;
      case TksButtonLayout::blGlyphBottom:
        r = {{cx - g.cx / 2, cy + halfV - g.cy}, {cx - t.cx / 2, cy - halfV}};
        break;
    }
  } else {
    // With a margin the glyph sits m pixels from the chosen edge, and the caption follows it after
    // the spacing.
    switch (layout) {
      case TksButtonLayout::blGlyphLeft:
        r = {{c.Left + m, cy - g.cy / 2}, {c.Left + m + g.cx + s, cy - t.cy / 2}};
        break;
      case TksButtonLayout::blGlyphRight: {
        int gx = c.Right - g.cx - m;
        r = {{gx, cy - g.cy / 2}, {gx - s - t.cx, cy - t.cy / 2}};
        break;
      }
      case TksButtonLayout::blGlyphTop: {
        int gy = c.Top + m;
        r = {{cx - g.cx / 2, gy}, {cx - t.cx / 2, gy + g.cy + s}};
        break;
      }
      case TksButtonLayout::blGlyphBottom: {
        int gy = c.Bottom - g.cy - m;
        r = {{cx - g.cx / 2, gy}, {cx - t.cx / 2, gy - s - t.cy}};
        break;
      }
    }
  }
  // The pressed look shifts glyph and caption one pixel right and down.
  if (down) {
    r.glyph = r.glyph + TPoint{1, 1};
    r.caption = r.caption + TPoint{1, 1};
  }
  return r;
}

TksSkinButton::TksSkinButton(TComponent* owner) : TksSkinCustomControl(owner, "button") {
  TabStop = true;
  // The default size is 75x25; if the skin decides the size, CalcSkinSize can change it later.
  SetBounds(Left(), Top(), 75, 25);
}

void TksSkinButton::SetUseSkinSize(bool value) {
  if (m_useSkinSize == value) return;
  m_useSkinSize = value;
  ApplySkin();
}

// A framed piece kind forces skin sizing whatever UseSkinSize says.
bool TksSkinButton::SkinSized() const {
  return m_useSkinSize || PieceKind() == TksPieceKind::pkFramed;
}

void TksSkinButton::SetCanFocused(bool value) {
  m_canFocused = value;
  // TabStop follows focusability, so a button that cannot focus is skipped by Tab.
  TabStop = value;
}

void TksSkinButton::SetDown(bool value) {
  if (m_down == value) return;
  m_down = value;
  Invalidate();
}

void TksSkinButton::SetGroupIndex(int value) {
  m_groupIndex = value;
  // A non-zero group turns focusing off; setting the index back to 0 does not turn it on again.
  if (value != 0) SetCanFocused(false);
}

void TksSkinButton::SetUseSkinFontColor(bool value) {
  m_useSkinFontColor = value;
  Invalidate();
}

void TksSkinButton::SetGlyph(const TBitmap& value) {
  m_glyph = value;
  Invalidate();
}

void TksSkinButton::SetNumGlyphs(int value) {
  m_numGlyphs = value;
  Invalidate();
}

void TksSkinButton::SetMargin(int value) {
  m_margin = value;
  Invalidate();
}

void TksSkinButton::SetSpacing(int value) {
  m_spacing = value;
  Invalidate();
}

void TksSkinButton::SetLayout(TksButtonLayout value) {
  m_layout = value;
  Invalidate();
}

void TksSkinButton::ReadSkinRecord() {
  TksSkinCustomControl::ReadSkinRecord();
  auto* record = m_skin.Record<TksDataSkinButtonControl>();
  if (!record) return;
  m_skinFont = SkinFont(record->Font);
  m_activeFontColor = record->ActiveFontColor;
  m_downFontColor = record->DownFontColor;
  m_disabledFontColor = record->DisabledFontColor;
  // Fallbacks chain: an empty active rect uses the normal one, and an empty down rect uses the
  // active one (and so possibly the normal one). The disabled rect has no fallback; DrawSkinned
  // checks whether it is empty.
  m_activeSkinRect =
      record->ActiveSkinRect.IsEmpty() ? m_skinRect : BoundedSkinRect(record->ActiveSkinRect);
  m_downSkinRect =
      record->DownSkinRect.IsEmpty() ? m_activeSkinRect : BoundedSkinRect(record->DownSkinRect);
  m_disabledSkinRect = BoundedSkinRect(record->DisabledSkinRect);
  m_showFocus = record->ShowFocus;
}

void TksSkinButton::CalcSkinSize(int& width, int& height) {
  // When not skin-sized, width and height are left as the caller passed them.
  if (SkinSized()) TksSkinCustomControl::CalcSkinSize(width, height);
}

void TksSkinButton::UpdateRegion() {
  if (m_useSkinSize) {
    TksSkinCustomControl::UpdateRegion();
  } else if (HandleAllocated()) {
    WindowSystem().SetWindowRgn(Handle(), nullptr,
                                true);  // a button sized by hand ignores the mask
  }
}

bool TksSkinButton::ShowsPressed() const {
  // A grouped button shows its down flag alone. Otherwise, during a press, dragging the pointer
  // out clears m_mouseIn, and since m_pressed is set the focus clause fails too, so the normal
  // image shows until the pointer comes back.
  if (m_groupIndex != 0) return m_down;
  return m_down && (m_mouseIn || (Focused() && m_canFocused && !m_pressed));
}

TFont TksSkinButton::CaptionFont() const {
  return m_skin.Skinned() && UseSkinFont() ? m_skinFont : DefaultFont();
}

void TksSkinButton::DrawContent(TCanvas& canvas, const TRect& box, TksButtonState state) {
  DrawContent(canvas, box, state, DefaultFont().Color());
}

void TksSkinButton::DrawContent(TCanvas& canvas, const TRect& box, TksButtonState state,
                                TColor plainColor) {
  const bool down = state == TksButtonState::Pressed;
  const bool highlighted = state != TksButtonState::Up;
  TFont font = CaptionFont();
  TColor color = plainColor;
  // Disabled is tested before down and highlighted, so a disabled button always gets
  // m_disabledFontColor when skinned. Unskinned, plainColor holds unless the button is disabled.
  if (m_skin.Skinned()) {
    if (Enabled() && !m_useSkinFontColor) {
      color = DefaultFont().Color();
    } else if (!Enabled()) {
      color = m_disabledFontColor;
    } else if (down) {
      color = m_downFontColor;
    } else if (highlighted) {
      color = m_activeFontColor;
    } else {
      color = m_skinFont.Color();
    }
  } else if (!Enabled()) {
    color = clBtnShadow;
  }
  canvas.Font() = font;
  canvas.Font().SetColor(color);
  canvas.Brush().Style = TBrushStyle::bsClear;
  TRect measured{0, 0, 0, 0};
  // A measuring pass with DT_CALCRECT gives the caption's size for the layout before anything is
  // drawn.
  DrawTextAuto(canvas, Caption(), measured, DT_CALCRECT | DT_SINGLELINE);
  TSize text{measured.Width(), measured.Height()};
  // The glyph is one cell of the strip; max(1, …) keeps a zero or negative NumGlyphs from dividing
  // by zero.
  TSize glyph{m_glyph.Empty() ? 0 : m_glyph.Width() / std::max(1, m_numGlyphs),
              m_glyph.Empty() ? 0 : m_glyph.Height()};
  TksGlyphLayout at = LayoutGlyphAndCaption(box, glyph, text, m_margin, m_spacing, m_layout, down);
  if (!m_glyph.Empty()) {
    // Pressed implies highlighted, since only Up is not highlighted. Example with four cells:
    // pressed gives 3, hover gives 4, disabled gives 2, otherwise 1. With two cells, pressed and
    // hover fall through to 1.
    int n = down && highlighted && m_numGlyphs > 2 ? 3
            : highlighted && m_numGlyphs > 3       ? 4
            : Enabled() || m_numGlyphs < 2         ? 1
                                                   : 2;
    DrawStripFrame(canvas, at.glyph.X, at.glyph.Y, n, std::max(1, m_numGlyphs), m_glyph);
  }
  // The caption box is two pixels wider than the measured text and is drawn centred in it.
  TRect r{at.caption.X, at.caption.Y, at.caption.X + text.cx + 2, at.caption.Y + text.cy};
  DrawTextAuto(canvas, Caption(), r, DT_CENTER | DT_SINGLELINE);
}

void TksSkinButton::DrawStateImage(TBitmap& bitmap, const TRect& image, TksButtonState state) {
  TRect box;
  if (SkinSized()) {
    // Skin-sized: the bitmap is the cut-out state image, and the caption box is the stretched
    // client area.
    bitmap = SkinImage(image);
    box = StretchedClient();
  } else {
    // Sized by hand: the image is fitted over the whole button and the caption
    // box grows with it.
    box = m_geometry.C;
    // Example: a 75x25 image on a 100x30 button grows the box by 25 to the right and by 5
    // downward.
    box.Right += Width() - image.Width();
    box.Bottom += Height() - image.Height();
    if (m_picture && PieceKind() == TksPieceKind::pkFixed) {
      TBitmap piece(image.Width(), image.Height());
      CopyPiece(piece, {0, 0}, *m_picture, image);
      bitmap.Canvas().StretchDraw({0, 0, Width(), Height()}, piece);
    } else if (m_picture) {
      // A geometry whose four corners are the client rect's corners is resized from the image size
      // to the button size and rebuilt as a framed image.
      const TRect& c = m_geometry.C;
      TksPieceGeometry g{
          {c.Left, c.Top}, {c.Right, c.Top}, {c.Left, c.Bottom}, {c.Right, c.Bottom}, c};
      TksPieceGeometry r = ResizedGeometry(g, image.Width(), image.Height(), Width(), Height());
      bitmap = BuildFramedImage(*m_picture, image, g, r, Width(), Height(),
                                {true, true, true, true, true}, true);
    }
  }
  // The focus rectangle is drawn before the content, so glyph and caption paint over it.
  if (m_showFocus && Focused()) {
    bitmap.Canvas().Brush().Color = m_skin.Colors().cBtnFace;
    bitmap.Canvas().DrawFocusRect(box);
  }
  DrawContent(bitmap.Canvas(), box, state);
}

void TksSkinButton::DrawSkinned(TBitmap& bitmap) {
  bool focused = Focused() && m_canFocused;
  // A disabled button without a disabled rect falls through to the other cases; SetEnabled clears
  // m_mouseIn, so it usually gets the normal image.
  if (!Enabled() && !m_disabledSkinRect.IsEmpty()) {
    DrawStateImage(bitmap, m_disabledSkinRect, TksButtonState::Up);
  } else if (ShowsPressed()) {
    DrawStateImage(bitmap, m_downSkinRect, TksButtonState::Pressed);
  } else if (focused || m_mouseIn) {
    DrawStateImage(bitmap, m_activeSkinRect, TksButtonState::Highlighted);
  } else {
    DrawStateImage(bitmap, m_skinRect, TksButtonState::Up);
  }
}

void TksSkinButton::DrawPlain(TBitmap& bitmap) {
  TCanvas& c = bitmap.Canvas();
  TRect r{0, 0, bitmap.Width(), bitmap.Height()};
  bool down = ShowsPressed();
  bool hot = m_mouseIn || (Focused() && m_canFocused);
  // A 1-pixel outer frame, then an inner fill chosen by down, hot or neither.
  Fill(c, r, down || hot ? kPlainFrame : clBtnShadow);
  Fill(c, r.Inflated(-1, -1), down ? kPlainDown : hot ? kPlainHot : clBtnFace);
  DrawContent(c, r,
              down  ? TksButtonState::Pressed
              : hot ? TksButtonState::Highlighted
                    : TksButtonState::Up);
}

void TksSkinButton::ButtonClick() {
  // Only focusable buttons set the modal result, so grouped buttons and frame buttons never close
  // a modal form this way.
  if (m_canFocused) {
    if (TCustomForm* form = ParentForm(Parent())) form->ModalResult = ModalResult;
  }
  if (OnClick) OnClick(this);
}

void TksSkinButton::CreateWnd() {
  TksSkinCustomControl::CreateWnd();
  // A new window starts acting as default exactly when Default is set.
  m_actsAsDefault = Default;
}

void TksSkinButton::FocusMoved(const TksSkinButton* focused) {
  TCustomForm* form = ParentForm(this);
  std::vector<TksSkinButton*> buttons;
  if (form) CollectButtons(*form, buttons);
  for (TksSkinButton* button : buttons) {
    // With a focused button, only that one acts as default; with nullptr, each button falls back
    // to its own Default flag. Without a form nothing changes.
    const bool acts = focused ? button == focused : button->Default;
    if (button->m_actsAsDefault != acts) {
      button->m_actsAsDefault = acts;
      button->Invalidate();
    }
  }
}

void TksSkinButton::MouseEnter() {
  TksSkinCustomControl::MouseEnter();
  m_mouseIn = true;
  Invalidate();
}

void TksSkinButton::MouseLeave() {
  TksSkinCustomControl::MouseLeave();
  // During a press, MouseMove owns m_mouseIn, so leaving the button does not clear it here.
  if (m_pressed) return;
  // The window's default button stays highlighted while another control has the focus.
  if (m_canFocused && Default && m_actsAsDefault && !Focused()) return;
  m_mouseIn = false;
  Invalidate();
}

void TksSkinButton::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  TksSkinCustomControl::MouseDown(button, shift, x, y);
  if (button != TMouseButton::mbLeft) return;
  if (m_canFocused && CanFocus()) SetFocus();
  // Capture routes the release here even when the pointer is outside the button.
  if (HandleAllocated()) SetCapture(Handle());  // the release comes here wherever it is
  m_pressed = true;
  // Pressing a button that is already down neither redraws nor clicks again, so a grouped button
  // clicks only on the press that puts it down.
  if (!m_down) {
    m_mouseIn = true;
    m_down = true;
    Invalidate();
    if (m_groupIndex != 0) ButtonClick();
  }
}

void TksSkinButton::MouseMove(TShiftState shift, int x, int y) {
  TksSkinCustomControl::MouseMove(shift, x, y);
  if (!m_pressed) return;
  bool inside = ClientRect().Contains(TPoint{x, y});
  if (inside != m_mouseIn) {
    m_mouseIn = inside;  // leaving shows the normal image, coming back the pressed one
    Invalidate();
  }
}

void TksSkinButton::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  if (button == TMouseButton::mbLeft && m_pressed) {
    m_pressed = false;
    if (HandleAllocated() && GetCapture() == Handle()) ReleaseCapture();
    // Grouped buttons stay down after the release; only ungrouped ones pop up and click.
    if (m_groupIndex == 0) {
      bool wasDown = m_down;
      m_down = false;
      m_mouseIn = ClientRect().Contains(TPoint{x, y});
      Invalidate();
      if (HandleAllocated()) UpdateWindow(Handle());  // the released image shows first
      // A click needs the release inside the client area and the button still down from the press.
      if (m_mouseIn && wasDown) ButtonClick();
    }
  }
  // The base handler runs after the click, and only while the button still has a window and is
  // visible.
  if (HandleAllocated() && Visible()) TksSkinCustomControl::MouseUp(button, shift, x, y);
}

void TksSkinButton::SetEnabled(bool enabled) {
  TksSkinCustomControl::SetEnabled(enabled);
  // Enabling or disabling drops any hover highlight.
  m_mouseIn = false;
  Invalidate();
}

void TksSkinButton::DoEnter() {
  TksSkinCustomControl::DoEnter();
  // The focused button claims the acting-default role from every other skinned button of the form.
  FocusMoved(this);
  Invalidate();  // the focused look
}

void TksSkinButton::DoExit() {
  TksSkinCustomControl::DoExit();
  // Grouped buttons keep their down state across a focus change.
  if (m_groupIndex == 0 && m_down) SetDown(false);
  FocusMoved(nullptr);  // a button that takes the focus next claims it in its DoEnter
  Invalidate();
}

// ---- TksSkinXFormButton

TksSkinXFormButton::TksSkinXFormButton(TComponent* owner) : TksSkinButton(owner) {
  // Never focusable, so it never sets a modal result and never acts as default.
  SetCanFocused(false);
}

void TksSkinXFormButton::ApplySkin() {
  TksSkinButton::ApplySkin();
  // Skinned, or with no DefImage, the base button's sizing and region stand.
  if (m_skin.Skinned() || DefImage.Empty()) return;
  SetBounds(Left(), Top(), DefImage.Width(), DefImage.Height());
  if (!HandleAllocated()) return;
  // Without DefMask the region is cleared, giving a plain rectangle.
  std::optional<TRegion> shape = DefMask.Empty() ? std::nullopt : MaskToRegion(DefMask, 0, 0);
  WindowSystem().SetWindowRgn(Handle(), shape ? &*shape : nullptr, true);
}

void TksSkinXFormButton::DrawPlain(TBitmap& bitmap) {
  if (DefImage.Empty()) {
    TksSkinButton::DrawPlain(bitmap);
    return;
  }
  bool down = ShowsPressed();
  // Each picture falls back to DefImage when it is empty. The font colour still follows the state,
  // so a pressed button without DefDownImage uses DefDownFontColor on DefImage.
  const TBitmap& image = down && !DefDownImage.Empty()          ? DefDownImage
                         : MouseIn() && !DefActiveImage.Empty() ? DefActiveImage
                                                                : DefImage;
  bitmap.Canvas().StretchDraw({0, 0, bitmap.Width(), bitmap.Height()}, image);
  const TColor color = down        ? DefDownFontColor
                       : MouseIn() ? DefActiveFontColor
                                   : DefaultFont().Color();
  DrawContent(bitmap.Canvas(), {0, 0, bitmap.Width(), bitmap.Height()},
              down        ? TksButtonState::Pressed
              : MouseIn() ? TksButtonState::Highlighted
                          : TksButtonState::Up,
              color);
}

}  // namespace kx
