/*
 * DoDrawText is the one routine that both draws the caption and, with DT_CALCRECT, only measures
 * it. AdjustBounds measures into a 1×1 scratch bitmap and resizes the control when AutoSize is on.
 * The setters for caption, font, wrapping, accelerator display and AutoSize call AdjustBounds.
 * CaptionRect places the text vertically for Paint, and ShownCaptionRects repeats that layout to
 * give per-character rectangles to the accessible object.
 */
#include "platform/forms/label.h"

#include "platform/forms/menus.h"
#include "platform/forms/standard_accessibles.h"
#include "platform/gfx/draw_text.h"

namespace kx {

TCustomLabel::TCustomLabel(TComponent* owner) : TGraphicControl(owner) {
  SetBounds(0, 0, 65, 17);
}

void TCustomLabel::SetAutoSize(bool value) {
  m_autoSize = value;
  AdjustBounds();
}

void TCustomLabel::SetAlignment(TAlignment value) {
  m_alignment = value;
  Invalidate();
}

void TCustomLabel::SetLayout(TTextLayout value) {
  m_layout = value;
  Invalidate();
}

void TCustomLabel::SetWordWrap(bool value) {
  m_wordWrap = value;
  AdjustBounds();
  Invalidate();
}

void TCustomLabel::SetShowAccelChar(bool value) {
  m_showAccelChar = value;
  AdjustBounds();
  Invalidate();
  // With the marks drawn as they are, the label reads differently.
  LabelAccessible::ReportTextChanged(*this);
}

void TCustomLabel::SetTransparent(bool value) {
  m_transparent = value;
  Invalidate();
}

void TCustomLabel::SetCaption(const std::string& caption) {
  TControl::SetCaption(caption);
  AdjustBounds();
}

void TCustomLabel::FontChanged() {
  TControl::FontChanged();
  AdjustBounds();
}

void TCustomLabel::Loaded() {
  TGraphicControl::Loaded();
  AdjustBounds();
}

UINT TCustomLabel::DrawTextFlags() const {
  UINT flags = DT_EXPANDTABS;
  if (m_wordWrap) flags |= DT_WORDBREAK;
  if (!m_showAccelChar) flags |= DT_NOPREFIX;
  if (m_alignment == TAlignment::taRightJustify) flags |= DT_RIGHT;
  if (m_alignment == TAlignment::taCenter) flags |= DT_CENTER;
  return flags;
}

void TCustomLabel::DoDrawText(TCanvas& canvas, TRect& rect, UINT flags) {
  std::string text = Caption();
  // When measuring, an empty caption or a lone accelerator mark gets a space, so an auto-sized
  // label keeps one line's height instead of collapsing to zero.
  if ((flags & DT_CALCRECT) && (text.empty() || (m_showAccelChar && text == "&"))) text += " ";
  canvas.Font() = TextFont();
  canvas.Brush().Style = TBrushStyle::bsClear;
  // A disabled caption is drawn twice: in clBtnHighlight one pixel down and right, then in
  // clBtnShadow at rect, which gives an etched look. Measuring skips this.
  if (!Enabled() && !(flags & DT_CALCRECT)) {
    TRect shifted = rect.Offset(1, 1);
    canvas.Font().SetColor(clBtnHighlight);
    DrawText(canvas, text, shifted, flags);
    canvas.Font().SetColor(clBtnShadow);
  }
  DrawText(canvas, text, rect, flags);
}

void TCustomLabel::AdjustBounds() {
  // While loading, properties arrive one at a time; Loaded calls this once they are all set.
  if (!m_autoSize || Loading()) return;
  TBitmap scratch(1, 1);
  // Without word wrap the width starts at 0 and DT_CALCRECT widens it to fit the text. With wrap
  // the current width is kept, so the text breaks there and only the height changes.
  TRect rect{0, 0, m_wordWrap ? Width() : 0, 0};
  DoDrawText(scratch.Canvas(), rect, DrawTextFlags() | DT_CALCRECT);
  int left = Left();
  // This keeps the right edge fixed: a 65-wide label whose text measures 40 moves right by 25.
  if (!m_wordWrap && m_alignment == TAlignment::taRightJustify) left += Width() - rect.Width();
  SetBounds(left, Top(), m_wordWrap ? Width() : rect.Width(), rect.Height());
}

void TCustomLabel::Paint() {
  TCanvas& c = Canvas();
  TRect client = ClientRect();
  if (!m_transparent) {
    c.Brush().Color = Color();
    c.Brush().Style = TBrushStyle::bsSolid;
    c.FillRect(client);
  }
  TRect rect = CaptionRect(c);
  DoDrawText(c, rect, DrawTextFlags());
}

TRect TCustomLabel::CaptionRect(TCanvas& canvas) {
  TRect client = ClientRect();
  TRect rect = client;
  if (m_layout != TTextLayout::tlTop) {
    TRect measured = client;
    DoDrawText(canvas, measured, DrawTextFlags() | DT_CALCRECT);
    // For example, with a 17-high client and a 13-high text the offset is 4: tlCenter moves the
    // text down 2 and tlBottom moves it down 4.
    int offset = client.Height() - measured.Height();
    rect.Top += m_layout == TTextLayout::tlCenter ? offset / 2 : offset;
  }
  return rect;
}

std::vector<TRect> TCustomLabel::ShownCaptionRects() {
  TBitmap scratch(1, 1);
  TCanvas& c = scratch.Canvas();
  TRect rect = CaptionRect(c);
  c.Font() = TextFont();
  std::vector<TRect> rects = DrawTextCharacterRects(c, Caption(), rect, DrawTextFlags());
  const TRect client = ClientRect();
  // Characters that overflow the label get rectangles clipped to the client area.
  for (TRect& r : rects) r = r.Intersected(client);
  // The rectangles of accelerator marks are dropped so the list lines up with the characters of
  // ShownCaption.
  return m_showAccelChar ? StripHotkeyRects(Caption(), rects) : rects;
}

std::string TCustomLabel::ShownCaption() const {
  return m_showAccelChar ? StripHotkey(Caption()) : Caption();
}

AccessiblePtr TCustomLabel::CreateAccessible() {
  return std::make_shared<LabelAccessible>(
      *this, AccessibleRole::Label,
      StaticTextAccess{.Text = [this] { return ShownCaption(); },
                       .Attributes = [this] { return TextAttributesOf(TextFont(), Color()); },
                       .CharacterRects = [this] { return ShownCaptionRects(); }});
}

}  // namespace kx
