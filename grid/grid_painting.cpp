// How the data grid paints itself: the body row by row, each cell's
// background, grid lines and content, the headers, and the focus rectangle.
#include <algorithm>

#include "grid/column_display.h"
#include "grid/custom_grid.h"
#include "grid/grid_accessible.h"
#include "grid/grid_layout.h"
#include "grid/header_display.h"
#include "platform/forms/image_list.h"
#include "platform/gfx/draw_text.h"
#include "platform/window/api.h"

namespace kx {

namespace {

// Every channel c becomes c * 245 / 256, rounded down.
TColor Darken(TColor color) {
  // Example: a channel of 200 becomes 200 * 245 / 256 = 191.
  TColor rgb = ColorToRGB(color);
  auto channel = [rgb](int shift) { return (((rgb >> shift) & 0xFF) * 245 / 256) << shift; };
  return static_cast<TColor>(channel(0) | channel(8) | channel(16));
}

// A quarter of the highlight over the colour.
TColor BlendHighlight(TColor color) {
  TColor a = ColorToRGB(color);
  TColor h = ColorToRGB(clHighlight);
  auto channel = [a, h](int shift) {
    unsigned x = (a >> shift) & 0xFF, y = (h >> shift) & 0xFF;
    // Each channel is (3 * colour + highlight) / 4; a colour channel of 200 over a highlight
    // channel of 0 gives 150.
    return ((x * 3 + y) / 4) << shift;
  };
  return static_cast<TColor>(channel(0) | channel(8) | channel(16));
}

}  // namespace

bool TDgCustomGrid::HasFocus() const {
  return Focused();
}

bool TDgCustomGrid::IsCellSelected(int col, int row) {
  // A cell is never drawn as selected when it is out of range, when its column has
  // coDontHighlight, or under aoHideSelection while the grid lacks focus.
  if (col < 0 || col >= m_columns->Count() || row < 0 || row >= RowCount()) return false;
  if (m_columns->Items(col)->HasOption(TColumnOption::coDontHighlight)) return false;
  if (!HasFocus() && AppearanceOptions().Has(TAppearanceOption::aoHideSelection)) return false;
  bool focusedCell = col == m_selectedColumn && row == m_selectedRow;
  // With full-row selection every cell of a selected row counts, except the focused cell under
  // aoIndicateSelectedCell, so that cell stands apart; otherwise only the focused cell counts.
  if (Options().Has(TGridOption::goSelectFullRow)) {
    if (!m_cells.Row(row).Selected) return false;
    return !focusedCell || !AppearanceOptions().Has(TAppearanceOption::aoIndicateSelectedCell);
  }
  return focusedCell;
}

void TDgCustomGrid::WndProc(TMessage& m) {
  switch (m.Msg) {
    case CM_GRIDROWSCHANGED:
      // The posted row-change message ends here and raises the single accessibility report.
      RowsChangedReported();
      return;
    case WM_GETDLGCODE:
      // The dialog leaves arrow keys and characters to the grid, so KeyDown receives them.
      m.Result = DLGC_WANTARROWS | DLGC_WANTCHARS;
      return;
    case WM_SETFOCUS:
      // Selected cells take different colours with and without focus, so they are repainted on
      // both focus changes.
      InvalidateSelection();
      break;
    case WM_KILLFOCUS:
      // Deactivating the application takes the focus too, so this covers it.
      CancelPendingMouse();
      InvalidateSelection();
      break;
    case WM_CANCELMODE:
      CancelPendingMouse();
      break;
    default:
      break;
  }
  TDgCustomGridControl::WndProc(m);
}

void TDgCustomGrid::InvalidateSelection() {
  if (m_options.Has(TGridOption::goSelectFullRow)) {
    // Only rows on screen are repainted; rows past the data have no selection state to check.
    for (const GridLayout::BodyRow& r : GridLayout(*this, ClientRect()).VisibleRows()) {
      if (r.row < RowCount() && m_cells.Row(r.row).Selected) InvalidateRow(r.row);
    }
  } else {
    InvalidateCell(m_selectedColumn, m_selectedRow);
  }
}

void TDgCustomGrid::Paint() {
  TCanvas& canvas = Canvas();
  GridLayout layout(*this, ClientRect());
  // The body is painted first and the header over it. Then the strip right of the last column is
  // filled with the grid's colour.
  PaintBody(canvas, layout);
  m_header.Paint(canvas, layout);
  const TRect& client = layout.Client();
  if (layout.Body().Right < client.Right) {
    FillSolid(canvas, {layout.Body().Right, client.Top, client.Right, client.Bottom}, Color());
  }
  // When no rows are shown, the caption is written centred in a 20-pixel line, 4 pixels below the
  // header.
  if (m_cells.ShownRowCount() == 0 && !Caption().empty()) {
    canvas.Font() = Font();
    if (!Enabled()) canvas.Font().SetColor(clGrayText);
    canvas.Brush().Style = TBrushStyle::bsClear;
    TRect line{client.Left, layout.BodyTop() + 4, client.Right, layout.BodyTop() + 4 + 20};
    DrawText(canvas, Caption(), line, DT_CENTER | DT_SINGLELINE | DT_NOPREFIX | DT_TOP);
  }
  // OnPostDraw runs after the body, header and caption, so it can draw over all of them.
  if (OnPostDraw) OnPostDraw(this);
}

void TDgCustomGrid::PaintBody(TCanvas& canvas, const GridLayout& layout) {
  const TRect body = layout.Body();
  const TRect clip = canvas.ClipRect();
  const int separator = layout.Lines().Separator();
  for (const GridLayout::BodyRow& r : layout.VisibleRows()) {
    // Rows come top-down, so the first row starting below the clip ends the loop; rows wholly
    // above the clip are skipped.
    if (r.top >= clip.Bottom) break;
    if (r.top + r.height + separator <= clip.Top) continue;
    // Rows past the data fill the rest of the body as empty cells.
    bool exists = r.row < RowCount();
    for (int position = 0; position < m_columns->Count(); ++position) {
      const TDgCustomColumn& column = *m_columns->ByPosition(position);
      if (!column.Visible()) continue;
      int left = layout.ColumnLeft(column);
      // Columns ending at or left of the body's left edge, or starting at or past the client's
      // right edge, are skipped.
      if (left + column.Width() <= body.Left || left >= layout.Client().Right) continue;
      if (exists) {
        PaintCell(canvas, layout, column.Index(), r);
      } else {
        PaintEmptyCell(canvas, layout, column.Index(), r);
      }
    }
  }
  // Full-row selection draws one focus frame across the row, after all cells, so no cell paints
  // over it.
  if (Options().Has(TGridOption::goSelectFullRow)) PaintFocusRect(canvas, layout);
}

namespace {

// The grid lines of one cell (rectangle of its row and column), in colour.
void PaintCellLines(TCanvas& canvas, const GridLineWidths& lines, const TRect& r, TColor horizontal,
                    TColor vertical, bool lines3D) {
  if (lines.horizontal > 0)
    FillSolid(canvas, {r.Left, r.Bottom, r.Right + 1, r.Bottom + 1}, horizontal);
  if (lines3D) {
    FillSolid(canvas, {r.Left, r.Top - 1, r.Right + 1, r.Top}, clBtnHighlight);
    FillSolid(canvas, {r.Left, r.Top - 1, r.Left + 1, r.Bottom + 1}, clBtnHighlight);
  }
  if (lines.vertical > 0)
    FillSolid(canvas, {r.Right - 1, r.Top - 1, r.Right, r.Bottom + 1}, vertical);
}

// Clips the canvas to a cell widened by its lines, and never into the fixed columns or below the
// body.
TRect CellClip(const GridLayout& layout, const TRect& r, bool fixed, int fixedRight) {
  const GridLineWidths& lines = layout.Lines();
  TRect clip{r.Left - lines.left3D, r.Top - lines.top3D, r.Right + lines.vertical,
             std::min(r.Bottom + lines.horizontal, layout.Body().Bottom)};
  if (!fixed) clip.Left = std::max(clip.Left, fixedRight);
  return clip;
}

// The part of a cell inside its grid lines.
TRect InsideLines(const GridLineWidths& lines, const TRect& cell) {
  return {cell.Left + lines.left3D, cell.Top, cell.Right - lines.vertical, cell.Bottom};
}

// Where the column's painter draws: inside the lines, less the padding.
TRect ContentRect(const TDgCustomColumn& column, const TRect& inside) {
  return {inside.Left + column.Padding(), inside.Top, inside.Right - column.Padding(),
          inside.Bottom};
}

}  // namespace

void TDgCustomGrid::PaintCell(TCanvas& canvas, const GridLayout& layout, int col,
                              const GridLayout::BodyRow& at) {
  const int row = at.row;
  const TDgCustomColumn& column = *m_columns->Items(col);
  TRect rect = layout.CellRect(column, at);
  if (!rect.Intersects(canvas.ClipRect())) return;
  TCanvasSaver saver(canvas);
  canvas.Font() = column.Font();
  TCell& cell = m_cells.CellInRange(col, row);
  // ParentCellColor takes the column's colour in place of the cell's own.
  TColor background = column.ParentCellColor() ? column.Color() : cell.Color();
  if (AppearanceOptions().Has(TAppearanceOption::aoIndicateSortedColumn) && column.Sorted()) {
    background = Darken(background);
  }
  TCellState state;
  bool selected = IsCellSelected(col, row);
  if (selected) {
    state.Include(TCellStateItem::csSelected);
    if (AppearanceOptions().Has(TAppearanceOption::aoBoldTextSelection)) {
      state.Include(TCellStateItem::csBoldTextSelection);
    }
    // Without focus the inactive selection colour is used. With focus it is either the background
    // blended with the highlight, or the plain selection colour.
    background = !HasFocus() ? InactiveSelectionColor()
                 : AppearanceOptions().Has(TAppearanceOption::aoAlphaBlendedSelection)
                     ? BlendHighlight(background)
                     : SelectionColor();
  }
  if (HasFocus() && !AppearanceOptions().Has(TAppearanceOption::aoHideFocus)) {
    state.Include(TCellStateItem::csFocused);
  }
  TColor gridColor = GridLinesColor();
  // The handler may change the background, the line colour and the state. The sorted style below
  // still applies after it, and only to unselected cells.
  if (OnCellColoring) OnCellColoring(this, col, row, background, gridColor, state);
  if (column.Sorted() && !selected) {
    if (SortedStyle() == TSortedStyle::soDarker) background = Darken(background);
    if (SortedStyle() == TSortedStyle::soWhite) background = clWhite;
  }
  bool fixed = column.Position() < m_columns->FixedColumns();
  // The clip keeps a scrolled column's lines and content out of the fixed columns and out of the
  // area below the body.
  canvas.IntersectClipRect(CellClip(layout, rect, fixed, m_columns->FixedWidth()));
  const GridLineWidths& lines = layout.Lines();
  if (Options().Has(TGridOption::goGrid)) {
    bool framed = GridLinesStyle() == TGridLinesStyle::lsFramed;
    // With lsFramed, the last row's bottom line and the last visible column's right line are drawn
    // in black.
    TColor horizontal = framed && row == RowCount() - 1 ? clBlack : gridColor;
    TColor vertical = framed && &column == m_columns->LastVisible() ? clBlack : gridColor;
    PaintCellLines(canvas, lines, rect, horizontal, vertical,
                   AppearanceOptions().Has(TAppearanceOption::ao3DGridLines));
  }
  // From here on the rectangle leaves out the 3D left edge and the right vertical line.
  rect = InsideLines(lines, rect);
  // doCustomOnly never fills by default, but OnDrawCellBackground may still set fill either way.
  bool fill = !AppearanceOptions().Has(TAppearanceOption::aoDontFillCells) &&
              column.DrawingOptions() != TDrawingOptions::doCustomOnly;
  if (OnDrawCellBackground) OnDrawCellBackground(this, col, row, rect, state, fill);
  if (fill) FillSolid(canvas, rect, background);
  TRect content = ContentRect(column, rect);
  TDrawingOptions drawing = column.DrawingOptions();
  // Only doNormal and doCustom draw the column's content; doCustomOnly leaves the content to
  // OnCustomDrawCell.
  if (drawing == TDrawingOptions::doNormal || drawing == TDrawingOptions::doCustom) {
    // Highlighted text is used only for a selected cell while the grid has focus, and a disabled
    // grid turns any colour to gray before OnCellFormating sees it.
    TColor textColor = selected && HasFocus() ? HighlightedTextColor() : column.Font().Color();
    if (!Enabled()) textColor = clGrayText;
    TFontStyles style = cell.FontStyle();
    if (state.Has(TCellStateItem::csBoldTextSelection)) style += TFontStyle::fsBold;
    if (OnCellFormating) OnCellFormating(this, col, row, textColor, style, state);
    canvas.Font().SetColor(textColor);
    canvas.Font().SetStyle(style);
    TColumnDisplay::For(column).Paint(canvas, column, CellInfo(col, row), content);
  }
  if (AppearanceOptions().Has(TAppearanceOption::aoHintMarks) && !cell.Hint().empty()) {
    canvas.Brush().Style = TBrushStyle::bsSolid;
    canvas.Brush().Color = clRed;
    canvas.Pen().Color = clRed;
    // A red triangle with 4-pixel sides in the content's top-right corner marks a cell that has a
    // hint.
    canvas.Polygon({{content.Right - 5, content.Top},
                    {content.Right - 1, content.Top},
                    {content.Right - 1, content.Top + 4}});
  }
  // OnCustomDrawCell runs after the built-in drawing, for every drawing option except doNormal.
  if (drawing != TDrawingOptions::doNormal && OnCustomDrawCell) {
    OnCustomDrawCell(this, col, row, rect, state);
  }
  // Without full-row selection the focus frame is drawn per cell, inside its lines.
  if (!Options().Has(TGridOption::goSelectFullRow) && col == m_selectedColumn &&
      row == m_selectedRow && HasFocus() &&
      !AppearanceOptions().Has(TAppearanceOption::aoHideFocus)) {
    DrawFocusFrame(canvas, rect);
  }
}

// The measuring uses a 1x1 scratch bitmap whose canvas has the font and style the cell is painted
// with, so the rectangles match the painted text.
std::vector<TRect> TDgCustomGrid::CellCharacterRects(int col, int row) {
  if (col < 0 || col >= m_columns->Count() || row < 0 || row >= RowCount()) return {};
  const TDgCustomColumn& column = *m_columns->Items(col);
  GridLayout layout(*this, ClientRect());
  TRect cell = layout.CellRect(column, row);
  TBitmap scratch(1, 1);
  TCanvas& canvas = scratch.Canvas();
  canvas.Font() = column.Font();
  TFontStyles style = m_cells.CellInRange(col, row).FontStyle();
  if (IsCellSelected(col, row) && AppearanceOptions().Has(TAppearanceOption::aoBoldTextSelection))
    style += TFontStyle::fsBold;
  canvas.Font().SetStyle(style);
  std::vector<TRect> rects = TColumnDisplay::For(column).CharacterRects(
      canvas, column, CellInfo(col, row), ContentRect(column, InsideLines(layout.Lines(), cell)));
  bool fixed = column.Position() < m_columns->FixedColumns();
  // Each character rectangle is cut to the part of the cell shown in the body, and a wholly hidden
  // character gets an empty rectangle.
  TRect shown = CellClip(layout, cell, fixed, m_columns->FixedWidth()).Intersected(layout.Body());
  for (TRect& r : rects) {
    r = r.Intersected(shown);
    if (r.IsEmpty()) r = {};
  }
  return rects;
}

void TDgCustomGrid::PaintEmptyCell(TCanvas& canvas, const GridLayout& layout, int col,
                                   const GridLayout::BodyRow& at) {
  const int row = at.row;
  const TDgCustomColumn& column = *m_columns->Items(col);
  TRect rect = layout.CellRect(column, at);
  if (!rect.Intersects(canvas.ClipRect())) return;
  TCanvasSaver saver(canvas);
  // Empty rows use the grid's colour rather than a cell's, darkened for a sorted column as data
  // cells are.
  TColor background = Color();
  if (AppearanceOptions().Has(TAppearanceOption::aoIndicateSortedColumn) && column.Sorted()) {
    background = Darken(background);
  }
  // Rows end with the last one: below it the active-row styles show no lines.
  bool activeOnly = GridLinesStyle() == TGridLinesStyle::lsActiveRows ||
                    GridLinesStyle() == TGridLinesStyle::lsActiveHorzOnly;
  // The lines are painted in the background colour, which hides them under the active-row styles.
  TColor gridColor = activeOnly ? background : GridLinesColor();
  // csEmpty tells the handlers that the cell lies past the data.
  TCellState state{TCellStateItem::csEmpty};
  if (OnCellColoring) OnCellColoring(this, col, row, background, gridColor, state);
  bool fixed = column.Position() < m_columns->FixedColumns();
  canvas.IntersectClipRect(CellClip(layout, rect, fixed, m_columns->FixedWidth()));
  const GridLineWidths& lines = layout.Lines();
  if (Options().Has(TGridOption::goGrid)) {
    PaintCellLines(canvas, lines, rect, gridColor, gridColor,
                   AppearanceOptions().Has(TAppearanceOption::ao3DGridLines));
  }
  rect = InsideLines(lines, rect);
  // Empty cells are filled unless the handler clears fill; aoDontFillCells is not checked here.
  bool fill = true;
  if (OnDrawCellBackground) OnDrawCellBackground(this, col, row, rect, state, fill);
  if (fill) FillSolid(canvas, rect, background);
}

void TDgCustomGrid::PaintFocusRect(TCanvas& canvas, const GridLayout& layout) {
  if (!HasFocus() || RowCount() == 0 || AppearanceOptions().Has(TAppearanceOption::aoHideFocus)) {
    return;
  }
  // A selected row above the top row is off screen, so no frame is drawn.
  if (m_selectedRow < m_topRow || m_selectedRow >= RowCount()) return;
  if (m_selectedColumn < 0 || m_selectedColumn >= m_columns->Count()) return;
  const TRect body = layout.Body();
  int top = layout.RowTop(m_selectedRow);
  // The frame runs from the body's left edge to the end of all columns after scrolling, less the
  // last vertical line, and is as tall as the selected row.
  TRect focus{body.Left, top,
              body.Left - HorzScrollPosition() + m_columns->TotalWidth() - layout.Lines().vertical,
              top + m_cells.Row(m_selectedRow).Height};
  if (!focus.Intersects(body)) return;
  TCanvasSaver saver(canvas);
  canvas.IntersectClipRect(body);
  DrawFocusFrame(canvas, focus);
}

void TDgCustomGrid::DrawFocusFrame(TCanvas& canvas, const TRect& rect) {
  // With alpha-blended selection the frame is a solid one-pixel highlight border. Otherwise the
  // system focus rectangle is drawn with a black brush and a white font colour.
  if (AppearanceOptions().Has(TAppearanceOption::aoAlphaBlendedSelection)) {
    canvas.Brush().Style = TBrushStyle::bsSolid;
    canvas.Brush().Color = clHighlight;
    canvas.FrameRect(rect);
    return;
  }
  canvas.Brush().Color = clBlack;
  canvas.Font().SetColor(clWhite);
  canvas.DrawFocusRect(rect);
}
}  // namespace kx
