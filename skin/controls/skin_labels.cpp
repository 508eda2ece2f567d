/*
 * Provides three labels on the skin's "stdlabel" section. The standard label draws the framework
 * label's text in a font picked from the skin record, its own Font or the default font; when
 * disabled it draws the text twice to look embossed. The link label reuses that drawing and
 * overrides TextFont to change colour while the mouse is over it and to set the underline; a click
 * runs OpenUrl after OnClick. The shadow label paints itself: it draws the caption into a mask,
 * darkens the parent's background under it, then draws the caption on top. CaptionRect and
 * ShownCaptionRects both use Format, so the painted text and the reported rectangles line up.
 */
#include "skin/controls/skin_labels.h"

#include "platform/forms/forms.h"
#include "platform/forms/menus.h"
#include "platform/forms/standard_accessibles.h"
#include "platform/gfx/draw_text.h"
#include "platform/sys/shell.h"
#include "skin/data/skin_data.h"
#include "skin/draw/effect_bmp.h"
#include "skin/draw/skin_graphics.h"

namespace kx {

// ---- std label

TksSkinStdLabel::TksSkinStdLabel(TComponent* owner)
    : TksSkinStdLabel(owner, TFont("MS Sans Serif", -11, {}, clWindowText)) {}

TksSkinStdLabel::TksSkinStdLabel(TComponent* owner, const TFont& defaultFont)
    : TCustomLabel(owner), m_skin(*this, *this, "stdlabel", defaultFont) {
  // Being transparent lets the parent show behind the text.
  SetTransparent(true);
}

void TksSkinStdLabel::SetSkinData(TksSkinData* skinData) {
  m_skin.Attach(skinData);
}

void TksSkinStdLabel::Notification(TComponent* component, TOperation operation) {
  TCustomLabel::Notification(component, operation);
  // The skin link receives every notification after the base class has handled it.
  m_skin.Notification(component, operation);
}

void TksSkinStdLabel::SetUseSkinColor(bool value) {
  m_useSkinColor = value;
  Invalidate();
}

void TksSkinStdLabel::TextLookChanged() {
  // Nothing is resized or repainted while loading.
  if (Loading()) return;
  if (AutoSize()) AdjustBounds();
  Invalidate();
}

void TksSkinStdLabel::ApplySkin() {
  m_skin.Read<TksDataSkinStdLabelControl>();
  if (AutoSize()) AdjustBounds();
  Invalidate();
}

TFont TksSkinStdLabel::TextFont() {
  auto* record = m_skin.Read<TksDataSkinStdLabelControl>();
  // Without a record, UseSkinFont picks the default font in place of the skin font; otherwise the
  // label's own Font is used.
  if (!record) return UseSkinFont() ? DefaultFont() : Font();
  // m_skinFont and m_activeFontColor are refreshed on every call, that is on each measure and
  // draw.
  m_skinFont = SkinFont(record->Font);
  m_activeFontColor = record->ActiveFontColor;
  TFont font = UseSkinFont() ? m_skinFont : Font();
  // The colour comes from the skin when UseSkinColor is set and from Font otherwise, whichever
  // face was chosen.
  font.SetColor(m_useSkinColor ? record->Font.Color : Font().Color());
  return font;
}

void TksSkinStdLabel::DoDrawText(TCanvas& canvas, TRect& rect, UINT flags) {
  std::string text = Caption();
  // When measuring, an empty caption or a lone "&" shown as an accelerator mark gets a space, so
  // the measured rectangle still has a line's height.
  if ((flags & DT_CALCRECT) && (text.empty() || (ShowAccelChar() && text == "&"))) text += " ";
  if (!ShowAccelChar()) flags |= DT_NOPREFIX;
  canvas.Font() = TextFont();
  canvas.Brush().Style = TBrushStyle::bsClear;
  // Measuring takes this path even when disabled, so the two-pass drawing never changes the
  // measured size.
  if (Enabled() || (flags & DT_CALCRECT)) {
    DrawTextAuto(canvas, text, rect, flags);
    return;
  }
  const TksSkinColors colors = m_skin.Colors();
  // The highlight copy is drawn one pixel down and right, and the shadow copy on top at the
  // original place.
  TRect shifted = rect.Offset(1, 1);
  canvas.Font().SetColor(colors.cBtnHighLight);
  DrawTextAuto(canvas, text, shifted, flags);
  canvas.Font().SetColor(colors.cBtnShadow);
  DrawTextAuto(canvas, text, rect, flags);
}

// ---- link label

TksSkinLinkLabel::TksSkinLinkLabel(TComponent* owner)
    : TksSkinStdLabel(owner, TFont("Arial", 14, {TFontStyle::fsUnderline}, clWindowText)) {
  // The label's own Font starts as the underlined default, so the look is the same without
  // UseSkinFont.
  SetFont(DefaultFont());
  Cursor = crHandPoint;
  // The default opener passes the URL to the shell; OpenUrl can be replaced or cleared.
  OpenUrl = [](const std::string& url) { return ShellOpen(url); };
}

void TksSkinLinkLabel::SetUseUnderLine(bool value) {
  m_useUnderLine = value;
  Invalidate();
}

void TksSkinLinkLabel::SetDefaultActiveFontColor(TColor value) {
  m_defaultActiveFontColor = value;
  Invalidate();
}

TFont TksSkinLinkLabel::TextFont() {
  auto* record = m_skin.Read<TksDataSkinStdLabelControl>();
  TFont font;
  // Traced: with a record and UseUnderLine on, the underline is added; with it off and enabled,
  // the underline is removed; with it off and disabled, the font keeps its own style.
  bool underlined = m_useUnderLine;
  if (!record) {
    font = UseSkinFont() ? DefaultFont() : Font();
    if (m_mouseIn) font.SetColor(m_defaultActiveFontColor);
    // Without a record, the underline is always added here, so only the enabled case below can
    // remove it.
    underlined = true;
  } else {
    font = UseSkinFont() ? SkinFont(record->Font) : Font();
    // With a record, the hover colour comes from the skin; m_defaultActiveFontColor applies only
    // when unskinned.
    font.SetColor(m_mouseIn ? record->ActiveFontColor : record->Font.Color);
  }
  TFontStyles style = font.Style();
  if (underlined) style += TFontStyle::fsUnderline;
  // Only an enabled link drops the underline that UseUnderLine turns off; a
  // disabled one keeps the look of its font.
  if (Enabled() && !m_useUnderLine) style -= TFontStyle::fsUnderline;
  font.SetStyle(style);
  return font;
}

void TksSkinLinkLabel::MouseEnter() {
  TksSkinStdLabel::MouseEnter();
  m_mouseIn = true;
  Invalidate();
}

void TksSkinLinkLabel::MouseLeave() {
  TksSkinStdLabel::MouseLeave();
  m_mouseIn = false;
  Invalidate();
}

void TksSkinLinkLabel::Click() {
  TksSkinStdLabel::Click();                   // OnClick first
  if (!URL.empty() && OpenUrl) OpenUrl(URL);  // what the opener says is not checked
}

// ---- shadow label

TksSkinShadowLabel::TksSkinShadowLabel(TComponent* owner)
    : TksGraphicSkinControl(owner, "stdlabel") {
  // The default size is 65 by 17 pixels, in bold 16-point Arial.
  SetBounds(Left(), Top(), 65, 17);
  SetFont(TFont("Arial", 16, {TFontStyle::fsBold}, clWindowText));
}

void TksSkinShadowLabel::SetAlignment(TAlignment value) {
  m_alignment = value;
  Invalidate();
}

void TksSkinShadowLabel::SetLayout(TTextLayout value) {
  m_layout = value;
  Invalidate();
}

void TksSkinShadowLabel::SetWordWrap(bool value) {
  m_wordWrap = value;
  // Wrapping changes the measured height, so the bounds are worked out again.
  AdjustBounds();
  Invalidate();
}

void TksSkinShadowLabel::SetShowAccelChar(bool value) {
  m_showAccelChar = value;
  Invalidate();
  // With the marks drawn as they are, the label reads differently.
  LabelAccessible::ReportTextChanged(*this);
}

void TksSkinShadowLabel::SetUseSkinColor(bool value) {
  m_useSkinColor = value;
  Invalidate();
}

UINT TksSkinShadowLabel::Format() const {
  UINT flags = (m_wordWrap ? DT_WORDBREAK : 0) | DT_EXPANDTABS;
  if (m_alignment == TAlignment::taRightJustify) flags |= DT_RIGHT;
  if (m_alignment == TAlignment::taCenter) flags |= DT_CENTER;
  if (!m_showAccelChar) flags |= DT_NOPREFIX;
  return flags;
}

void TksSkinShadowLabel::SetFocusControl(TWinControl* control) {
  // Only the current focus control is watched, so Notification can clear the pointer when it is
  // freed.
  if (m_focusControl) RemoveFreeNotification(m_focusControl);
  m_focusControl = control;
  if (control) FreeNotification(control);
}

void TksSkinShadowLabel::Notification(TComponent* component, TOperation operation) {
  TksGraphicSkinControl::Notification(component, operation);
  if (operation == TOperation::opRemove && component == m_focusControl) m_focusControl = nullptr;
}

void TksSkinShadowLabel::SetAutoSize(bool value) {
  m_autoSize = value;
  AdjustBounds();
}

void TksSkinShadowLabel::SetCaption(const std::string& caption) {
  TksGraphicSkinControl::SetCaption(caption);
  AdjustBounds();
  Invalidate();
}

void TksSkinShadowLabel::FontChanged() {
  TksGraphicSkinControl::FontChanged();
  AdjustBounds();
}

void TksSkinShadowLabel::Loaded() {
  TksGraphicSkinControl::Loaded();
  AdjustBounds();
}

void TksSkinShadowLabel::BoundsChanged(const TRect& old) {
  TksGraphicSkinControl::BoundsChanged(old);
  Invalidate();  // the background behind it changed
}

void TksSkinShadowLabel::AdjustBounds() {
  // AdjustBounds does nothing while loading; Loaded calls it again afterwards.
  if (!m_autoSize || Loading()) return;
  TBitmap scratch(1, 1);
  scratch.Canvas().Font() = Font();
  // The width is at least 1, so DT_WORDBREAK has something to wrap to; measuring grows the zero
  // height.
  TRect r{0, 0, std::max(1, Width()), 0};
  DrawTextAuto(scratch.Canvas(), Caption(), r,
               (m_wordWrap ? DT_WORDBREAK : 0) | DT_EXPANDTABS | DT_CALCRECT);
  // The 3 extra pixels mirror CaptionRect's Width()-3 and h-3. Example: text 50 by 14 gives a
  // label 53 by 17.
  int w = r.Width() + 3, h = r.Height() + 3;
  // A right-justified label keeps its right edge. Example: left 10 and width 65, shrinking to 53,
  // moves left to 22.
  int left = m_alignment == TAlignment::taRightJustify ? Left() + Width() - w : Left();
  if (w != Width() || h != Height() || left != Left()) SetBounds(left, Top(), w, h);
}

TRect TksSkinShadowLabel::CaptionRect() const {
  const int h = Height();
  TRect text{0, 0, Width() - 3, h - 3};
  if (m_layout == TTextLayout::tlTop) return text;
  TBitmap scratch(1, 1);
  scratch.Canvas().Font() = Font();
  TRect measured = text;
  DrawTextAuto(scratch.Canvas(), Caption(), measured, Format() | DT_CALCRECT);
  // Example: height 17 and text 14 high shift the text by -1 when centred and by 1 at the bottom.
  int shift = m_layout == TTextLayout::tlCenter ? (h - measured.Height()) / 2 - 2
                                                : h - measured.Height() - 2;
  return text.Offset(0, shift);
}

std::vector<TRect> TksSkinShadowLabel::ShownCaptionRects() const {
  if (Width() < 1 || Height() < 1) return {};
  TBitmap scratch(1, 1);
  scratch.Canvas().Font() = Font();
  std::vector<TRect> rects =
      DrawTextCharacterRects(scratch.Canvas(), Caption(), CaptionRect(), Format());
  return m_showAccelChar ? StripHotkeyRects(Caption(), rects) : rects;
}

void TksSkinShadowLabel::Paint() {
  const int w = Width(), h = Height();
  if (w < 1 || h < 1) return;
  // The skin record is read again before it is used for the text colour below.
  ReadSkinRecord();
  const UINT format = Format();
  TRect text = CaptionRect();
  // The shadow's mask: the caption in black, one and two pixels down and right.
  TBitmap mask(w, h);
  mask.Canvas().Brush().Color = clWhite;
  mask.Canvas().FillRect({0, 0, w, h});
  mask.Canvas().Font() = Font();
  mask.Canvas().Font().SetColor(clBlack);
  mask.Canvas().Brush().Style = TBrushStyle::bsClear;
  // Drawing the caption at two offsets makes the shadow two pixels deep, trailing down and to the
  // right.
  for (int d : {1, 2}) {
    TRect r = text.Offset(d, d);
    DrawTextAuto(mask.Canvas(), Caption(), r, format);
  }
  TBitmap background(w, h);
  // The parent's background is copied in, so the label looks transparent.
  PaintParentBackground(*this, background.Canvas());
  // Darken what lies under the shadow and soften its edge.
  const TksEffectBmp shadow(mask);
  TksEffectBmp shaded(background);
  shaded.Tint(shadow, clBlack, 0.3);
  shaded.SoftenEdge(shadow, 1);
  background = shaded.ToBitmap();
  TCanvas& c = background.Canvas();
  c.Font() = Font();
  auto* record = m_skin.Record<TksDataSkinStdLabelControl>();
  // The skin colour is used only when UseSkinColor is set and a record exists; otherwise Font's
  // colour stays.
  if (m_useSkinColor && record) c.Font().SetColor(record->Font.Color);
  c.Brush().Style = TBrushStyle::bsClear;
  DrawTextAuto(c, Caption(), text, format);
  // The picture is built off-screen and copied to the canvas in one step.
  Canvas().Draw(0, 0, background);
}

}  // namespace kx
