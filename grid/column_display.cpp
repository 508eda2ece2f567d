/*
 * Picks a painter for each column kind and draws a cell's content with it: text goes to the
 * text-drawing call with flags built by TextFlags from the column's alignment, wrapping and
 * reading order, and images come from the column's image list. CharacterRects repeats Paint's
 * single-line layout by hand from the font's advances. The two stay in step only while both use
 * TextFlags and TextRect. The painters are statics shared by every column.
 */
#include "grid/column_display.h"

#include <algorithm>

#include "platform/base/strings.h"
#include "platform/forms/image_list.h"
#include "platform/gfx/draw_text.h"
#include "platform/gfx/font_engine.h"

namespace kx {

namespace {

// Left and top alignment add no flag because they are the drawing's defaults. Prefixes are always
// off, so an ampersand is drawn as itself.
std::uint32_t TextFlags(const TDgCustomColumn& column) {
  std::uint32_t flags = DT_NOPREFIX;
  if (column.Alignment() == TAlignment::taRightJustify) flags |= DT_RIGHT;
  if (column.Alignment() == TAlignment::taCenter) flags |= DT_CENTER;
  if (column.VerticalAlignment() == TVerticalAlignment::taAlignBottom) flags |= DT_BOTTOM;
  if (column.VerticalAlignment() == TVerticalAlignment::taVerticalCenter) flags |= DT_VCENTER;
  switch (column.WrapKind()) {
    case TWrapKind::wkEllipsis:
      flags |= DT_END_ELLIPSIS;
      break;
    case TWrapKind::wkPathEllipsis:
      flags |= DT_PATH_ELLIPSIS;
      break;
    case TWrapKind::wkWordWrap:
      flags |= DT_WORDBREAK;
      break;
    case TWrapKind::wkNone:
      break;
  }
  // Text is single-line unless it wraps or the column asks for several lines, so both kinds of
  // ellipsis keep DT_SINGLELINE.
  bool multiLine = column.WrapKind() == TWrapKind::wkWordWrap || column.IsMultiLine();
  if (!multiLine) flags |= DT_SINGLELINE;
  if (column.BiDiMode() != TBiDiMode::bdLeftToRight) flags |= DT_RTLREADING;
  return flags;
}

// The text keeps two pixels from the content's sides.
TRect TextRect(const TRect& content) {
  return {content.Left + 2, content.Top, content.Right - 2, content.Bottom};
}

}  // namespace

// Integer cells get the image painter, because Paint uses the value as an image index. Floats get
// the number painter. Strings, and any value the switch does not list, get the text painter.
const TColumnDisplay& TColumnDisplay::For(const TDgCustomColumn& column) {
  static const TTextColumnDisplay text;
  static const TNumberColumnDisplay number;
  static const TImageColumnDisplay image;
  switch (column.CellKind()) {
    case TCellKind::Integer:
      return image;
    case TCellKind::Float:
      return number;
    case TCellKind::String:
      break;
  }
  return text;
}

void TTextColumnDisplay::Paint(TCanvas& canvas, const TDgCustomColumn& column,
                               const TCellInfo& info, const TRect& content) const {
  TRect rect = TextRect(content);
  WideString text = column.DisplayText(info);
  std::uint32_t flags = TextFlags(column);
  // Only multi-line text that is not top-aligned is moved here; single lines are placed by the
  // drawing's own vertical flags.
  if (!(flags & DT_SINGLELINE) && column.VerticalAlignment() != TVerticalAlignment::taAlignTop) {
    // Multi-line text is placed by its measured height.
    TRect measured = rect;
    // DT_CALCRECT measures into a copy, so rect keeps its size. Example: a 40-pixel rect holding
    // 25 pixels of text leaves 15 free; bottom alignment moves the top down by 15, centring by
    // (15+1)/2 = 8.
    int height = DrawTextW(canvas, text, measured, flags | DT_CALCRECT);
    int free = std::max(0, rect.Height() - height);
    rect.Top +=
        column.VerticalAlignment() == TVerticalAlignment::taAlignBottom ? free : (free + 1) / 2;
    // The vertical flags are dropped so the drawing does not place the already shifted text a
    // second time.
    flags &= ~(DT_VCENTER | DT_BOTTOM);
  }
  canvas.Brush().Style = TBrushStyle::bsClear;
  DrawTextW(canvas, text, rect, flags);
}

// The line as the text drawing lays it out: line breaks drawn as blanks, an
// end ellipsis after the characters that fit with it, aligned in the text
// rectangle and clipped to it.
std::vector<TRect> TTextColumnDisplay::CharacterRects(TCanvas& canvas,
                                                      const TDgCustomColumn& column,
                                                      const TCellInfo& info,
                                                      const TRect& content) const {
  // There is one rectangle per code point, so a surrogate pair counts once.
  std::u32string text = Utf16ToUtf32(column.DisplayText(info));
  std::vector<TRect> rects(text.size());
  std::uint32_t flags = TextFlags(column);
  // Wrapped and path-shortened text answer only empty rectangles.
  if (!(flags & DT_SINGLELINE) || (flags & DT_PATH_ELLIPSIS)) return rects;
  TRect rect = TextRect(content);
  FontFace& face = canvas.Face();
  // pen[i] is the left edge of character i and pen[size] is the line's width. A line break is
  // measured as a blank, as it is drawn.
  std::vector<int> pen{0};  // the pen before each character, and after the last
  for (char32_t c : text)
    pen.push_back(pen.back() + face.Advance(c == U'\r' || c == U'\n' ? U' ' : c));
  std::size_t drawn = text.size();
  int width = pen.back();
  // Characters are dropped from the end until those left plus three dots fit. Example: ten 7-pixel
  // characters (70) in a 50-pixel rect with 3-pixel dots give dots = 9; pen[5] = 35 fits but
  // pen[6] = 42 does not, so 5 are drawn and width becomes 44.
  if ((flags & DT_END_ELLIPSIS) && width > rect.Width()) {
    int dots = 3 * face.Advance(U'.');
    while (drawn > 0 && pen[drawn] + dots > rect.Width()) --drawn;
    width = pen[drawn] + dots;
  }
  // With that width, centring gives x = Left + (50 − 44) / 2 = Left + 3. Characters after drawn
  // keep empty rectangles.
  int x = rect.Left;
  if (flags & DT_CENTER) {
    x = rect.Left + (rect.Width() - width) / 2;
  } else if (flags & DT_RIGHT) {
    x = rect.Right - width;
  }
  int y = rect.Top;
  if (flags & DT_VCENTER) {
    y = rect.Top + (rect.Height() - face.Height()) / 2;
  } else if (flags & DT_BOTTOM) {
    y = rect.Bottom - face.Height();
  }
  for (std::size_t i = 0; i < drawn; ++i) {
    // Boxes are clipped to the text rectangle, and one wholly outside it keeps its empty default.
    TRect box = TRect{x + pen[i], y, x + pen[i + 1], y + face.Height()}.Intersected(rect);
    if (!box.IsEmpty()) rects[i] = box;
  }
  return rects;
}

int TTextColumnDisplay::ContentWidth(TCanvas& canvas, const TDgCustomColumn& column,
                                     const TCellInfo& info) const {
  // Measures the whole display text on one line in the canvas font, without the two-pixel margins.
  return canvas.TextWidthW(column.DisplayText(info));
}

void TImageColumnDisplay::Paint(TCanvas& canvas, const TDgCustomColumn& column,
                                const TCellInfo& info, const TRect& rect) const {
  TCustomImageList* images = column.CellImages();
  int value = info.AsInteger;
  // The value is the image index. With no list, or an index outside the list, nothing is drawn.
  if (!images || value < 0 || value >= images->Count()) return;
  int x = rect.Left + 2;
  if (column.Alignment() == TAlignment::taRightJustify) x = rect.Right - images->Width() - 2;
  if (column.Alignment() == TAlignment::taCenter) {
    x = rect.Left + rect.Width() / 2 - images->Width() / 2;
  }
  int y = rect.Top + 2;
  if (column.VerticalAlignment() == TVerticalAlignment::taAlignBottom) {
    y = rect.Bottom - images->Height() - 2;
  }
  if (column.VerticalAlignment() == TVerticalAlignment::taVerticalCenter) {
    y = rect.Top + rect.Height() / 2 - images->Height() / 2;
  }
  images->Draw(canvas, x, y, value, true);
}

int TImageColumnDisplay::ContentWidth(TCanvas&, const TDgCustomColumn& column,
                                      const TCellInfo&) const {
  // Answers the width of one image, or 0 without a list; the cell's value is not looked at.
  return column.CellImages() ? column.CellImages()->Width() : 0;
}

}  // namespace kx
