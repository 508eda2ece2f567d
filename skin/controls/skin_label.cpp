/*
 * Draws and sizes the self-drawn skinned label. ReadSkinRecord loads the skin font and geometry.
 * When AutoSize is on and the alignment leaves the width free, CalcSkinSize, FitWidthToCaption and
 * ExtraWidth set the width from the caption's measured pixels. DrawSkinned or DrawPlain builds the
 * bitmap, and both finish in DrawCaption, which places the text by CaptionRect inside CaptionBox.
 * CaptionRects repeats that layout with the same flags, so a change to CaptionBox, CaptionRect or
 * kCaptionFormat moves the painted text and the reported rectangles together.
 */
#include "skin/controls/skin_label.h"

#include "platform/gfx/draw_text.h"
#include "skin/data/skin_data.h"
#include "skin/draw/skin_graphics.h"

namespace kx {

// bvRaised is light at the top-left and dark at the bottom-right, bvLowered is the reverse, and
// bvFrame is shadow on all four sides. The bottom and right strips are drawn last, so they
// overwrite the top-right and bottom-left corner pixels.
void DrawPlainBorder(TCanvas& c, const TRect& r, TksSkinBorderStyle style) {
  if (style == TksSkinBorderStyle::bvNone) return;
  TColor topLeft = style == TksSkinBorderStyle::bvRaised    ? clBtnHighlight
                   : style == TksSkinBorderStyle::bvLowered ? clBtnShadow
                                                            : clBtnShadow;
  TColor bottomRight = style == TksSkinBorderStyle::bvRaised    ? clBtnShadow
                       : style == TksSkinBorderStyle::bvLowered ? clBtnHighlight
                                                                : clBtnShadow;
  c.Brush().Style = TBrushStyle::bsSolid;
  c.Brush().Color = topLeft;
  c.FillRect({r.Left, r.Top, r.Right, r.Top + 1});
  c.FillRect({r.Left, r.Top, r.Left + 1, r.Bottom});
  c.Brush().Color = bottomRight;
  c.FillRect({r.Left, r.Bottom - 1, r.Right, r.Bottom});
  c.FillRect({r.Right - 1, r.Top, r.Right, r.Bottom});
}

TksSkinLabel::TksSkinLabel(TComponent* owner) : TksSkinCustomControl(owner, "label") {
  // The default size is 75 by 21 pixels.
  SetBounds(Left(), Top(), 75, 21);
}

void TksSkinLabel::SetAutoSize(bool value) {
  m_autoSize = value;
  if (value) FitWidthToCaption();
}

void TksSkinLabel::SetBorderStyle(TksSkinBorderStyle value) {
  m_borderStyle = value;
  Invalidate();
  Realign();
}

void TksSkinLabel::SetUseSkinSize(bool value) {
  // An equal value returns early, so the skin is only applied again on a real change.
  if (m_useSkinSize == value) return;
  m_useSkinSize = value;
  ApplySkin();
}

void TksSkinLabel::SetAlignment(TAlignment value) {
  m_alignment = value;
  Invalidate();
}

void TksSkinLabel::SetUseSkinFontColor(bool value) {
  m_useSkinFontColor = value;
  Invalidate();
}

bool TksSkinLabel::SkinSized() const {
  // A framed piece is always skin-sized, whatever UseSkinSize says.
  return m_useSkinSize || PieceKind() == TksPieceKind::pkFramed;
}

void TksSkinLabel::AdjustClientRect(TRect& rect) const {
  // This applies to skinned labels too, whenever the style is not bvNone.
  if (m_borderStyle != TksSkinBorderStyle::bvNone) rect = rect.Inflated(-1, -1);
}

void TksSkinLabel::DefaultFontChanged() {
  if (m_autoSize) FitWidthToCaption();
  Invalidate();
}

void TksSkinLabel::SetCaption(const std::string& caption) {
  TksSkinCustomControl::SetCaption(caption);
  if (m_autoSize) FitWidthToCaption();
  Invalidate();
}

void TksSkinLabel::ReadSkinRecord() {
  TksSkinCustomControl::ReadSkinRecord();
  auto* r = m_skin.Record<TksDataSkinLabelControl>();
  if (r) m_skinFont = SkinFont(r->Font);
  // The flag is cleared, not just ignored, so AutoSize() reads false afterwards.
  if (PieceKind() == TksPieceKind::pkFixed) m_autoSize = false;
  if (!SkinSized() && m_skin.Skinned()) {
    // The size stays as asked; the skin's right edge follows the width.
    m_resized = m_geometry;
    // Example: with a skin 100 wide and a label 140 wide, RT.X and C.Right both move 40 pixels
    // right.
    m_resized.RT.X += Width() - m_skinRect.Width();
    m_resized.C.Right += Width() - m_skinRect.Width();
  }
}

void TksSkinLabel::CalcSkinSize(int& width, int& height) {
  if (SkinSized()) TksSkinCustomControl::CalcSkinSize(width, height);
  // The base class sizes only a skin-sized label; otherwise the width and height come through
  // unchanged. Here auto-size only widens, never narrows.
  if (!m_autoSize || !WidthIsFree()) return;
  const int extra = ExtraWidth(width);
  if (extra > 0) width += extra;
}

bool TksSkinLabel::WidthIsFree() const {
  // When docked top, bottom or client, the parent sets the width.
  return Align() != TAlign::alTop && Align() != TAlign::alBottom && Align() != TAlign::alClient;
}

void TksSkinLabel::UpdateRegion() {
  if (m_useSkinSize) TksSkinCustomControl::UpdateRegion();
}

int TksSkinLabel::ExtraWidth(int width) const {
  // The 1x1 bitmap only provides a canvas for measuring text.
  TBitmap scratch(1, 1);
  TCanvas& c = scratch.Canvas();
  if (!m_skin.Skinned()) {
    c.Font() = DefaultFont();
    // The 4 pixels match CaptionBox's 2-pixel inset on each side. Example: a 60-pixel caption at
    // width 75 gives -11.
    return TextPixelWidth(c, Caption()) + 4 - width;
  }
  // A fixed piece keeps the skin's width, so it never asks for more.
  if (PieceKind() == TksPieceKind::pkFixed) return 0;
  c.Font() = UseSkinFont() ? m_skinFont : DefaultFont();
  // The stretched client rectangle's width at that width: only the vertical
  // kind keeps the skin's width.
  int client = m_geometry.C.Width();
  // Example: skin 100 wide, client 80 and width 140 give a client of 120.
  if (PieceKind() != TksPieceKind::pkVertical) client += width - m_skinRect.Width();
  return TextPixelWidth(c, Caption()) - client;
}

void TksSkinLabel::FitWidthToCaption() {
  if (!WidthIsFree()) return;
  // The record is read first, so the font, geometry and skin rectangle used for measuring are
  // current.
  ReadSkinRecord();
  // max keeps the width at least 1, even when a short caption makes the extra strongly negative.
  const int width = std::max(1, Width() + ExtraWidth(Width()));
  if (width != Width()) SetBounds(Left(), Top(), width, Height());
}

namespace {
// With DT_NOCLIP, clipping comes only from DrawCaption's clip rectangle. Painting and CaptionRects
// share these flags, so they lay out alike.
constexpr UINT kCaptionFormat = DT_LEFT | DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP;
}  // namespace

TRect TksSkinLabel::CaptionRect(const TRect& box, const TFont& font) const {
  TBitmap scratch(1, 1);
  TCanvas& c = scratch.Canvas();
  c.Font() = font;
  TRect measured{0, 0, 0, 0};
  DrawTextAuto(c, Caption(), measured, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
  // Example: a box from 0 to 21 and text 14 high give y = 0 + 10 - 7 = 3.
  int y = box.Top + box.Height() / 2 - measured.Height() / 2;
  int x = box.Left;
  if (m_alignment == TAlignment::taRightJustify) x = box.Right - measured.Width();
  if (m_alignment == TAlignment::taCenter) x = box.Left + box.Width() / 2 - measured.Width() / 2;
  // The rectangle is one pixel wider than the measured text.
  return {x, y, x + measured.Width() + 1, y + measured.Height()};
}

void TksSkinLabel::DrawCaption(TCanvas& c, const TRect& box, const TFont& font) {
  TCanvasSaver saver(c);
  c.IntersectClipRect(box);
  c.Font() = font;
  c.Brush().Style = TBrushStyle::bsClear;
  TRect r = CaptionRect(box, font);
  DrawTextAuto(c, Caption(), r, kCaptionFormat);
}

TRect TksSkinLabel::CaptionBox() const {
  // Unskinned, the caption sits 2 pixels inside each edge.
  if (!m_skin.Skinned()) return {2, 2, Width() - 2, Height() - 2};
  TRect box = StretchedClient();
  // The skin image stretched over a label of its own size reaches lower.
  if (!SkinSized() && m_picture) box.Bottom += Height() - m_skinRect.Height();
  return box;
}

std::vector<TRect> TksSkinLabel::CaptionRects() const {
  // As Paint: nothing is drawn in an empty label, or in an unskinned one
  // that does not draw its plain look.
  if (Width() < 1 || Height() < 1 || (!m_skin.Skinned() && !m_drawDefault)) return {};
  const TFont font = CaptionFont();
  const TRect box = CaptionBox();
  TBitmap scratch(1, 1);
  scratch.Canvas().Font() = font;
  std::vector<TRect> rects =
      DrawTextCharacterRects(scratch.Canvas(), Caption(), CaptionRect(box, font), kCaptionFormat);
  // The box is clipped to the client area the same way DrawCaption's clip applies; a character
  // wholly outside it gets an empty rectangle.
  const TRect visible = box.Intersected({0, 0, Width(), Height()});
  for (TRect& r : rects) r = r.Intersected(visible);
  return rects;
}

void TksSkinLabel::DrawSkinned(TBitmap& bitmap) {
  TRect box = CaptionBox();
  if (SkinSized()) {
    // A skin-sized label shows the skin piece as it is.
    bitmap = SkinImage(m_skinRect);
  } else if (m_picture) {
    // The skin image stretched over the label, its borders kept.
    const TRect& c = m_geometry.C;
    // The four corner points sit at the client rectangle's corners, so ResizedGeometry moves them
    // from the skin's size to the label's.
    TksPieceGeometry g{
        {c.Left, c.Top}, {c.Right, c.Top}, {c.Left, c.Bottom}, {c.Right, c.Bottom}, c};
    TksPieceGeometry r =
        ResizedGeometry(g, m_skinRect.Width(), m_skinRect.Height(), Width(), Height());
    bitmap = BuildFramedImage(*m_picture, m_skinRect, g, r, Width(), Height(),
                              {true, true, true, true, true}, true);
  }
  DrawCaption(bitmap.Canvas(), box, CaptionFont());
}

TFont TksSkinLabel::CaptionFont() const {
  if (!m_skin.Skinned()) return DefaultFont();
  TFont font = UseSkinFont() ? m_skinFont : DefaultFont();
  // Example: without UseSkinFont the label draws in the default font's face with the skin's
  // colour; turning off UseSkinFontColor gives the default colour in either case.
  if (!UseSkinFont()) font.SetColor(m_skinFont.Color());
  if (!m_useSkinFontColor) font.SetColor(DefaultFont().Color());
  return font;
}

void TksSkinLabel::DrawPlain(TBitmap& bitmap) {
  TCanvas& c = bitmap.Canvas();
  c.Brush().Style = TBrushStyle::bsSolid;
  c.Brush().Color = clBtnFace;
  // The face colour fills the whole bitmap before the border and caption are drawn over it.
  c.FillRect({0, 0, bitmap.Width(), bitmap.Height()});
  DrawPlainBorder(c, {0, 0, bitmap.Width(), bitmap.Height()}, m_borderStyle);
  DrawCaption(c, CaptionBox(), CaptionFont());
}

}  // namespace kx
