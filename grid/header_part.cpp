// The header row's gestures: pressing a header, resizing a column by its
// right border, reordering columns by carrying a header; and painting the headers.
#include "grid/header_part.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "grid/custom_grid.h"
#include "grid/grid_cursors.h"
#include "grid/header_display.h"
#include "platform/forms/forms.h"
#include "platform/window/api.h"

namespace kx {

namespace {
// A grab counts as a border grab when the pointer lies within these distances of a column's right
// edge: for an edge at x 100, any x from 97 to 102 matches.
constexpr int kZoneBefore = 3;  // the zone runs from right - 3 to right + 2
constexpr int kZoneAfter = 2;
// A header press becomes a column drag only once the pointer has moved more than this many pixels
// from the press point along either axis; a move of exactly 3 does not count.
constexpr int kDragThreshold = 3;
}  // namespace

// ---- pressing

void GridHeaderPart::Press(int col, TPoint point) {
  // The press starts as down, so the header is drawn pressed as soon as it repaints.
  m_gesture = gesture::HeaderPress{col, point, true};
  m_grid.InvalidateHeader();
}

// Returns true when a resize or drag used the move. A resize follows the pointer whether or not
// the button is held. A drag needs the left button and otherwise waits for Release or Cancel. A
// press first tries to become a drag, then only updates its pressed look.
bool GridHeaderPart::MouseMove(bool leftHeld, int x, int y) {
  if (auto* resize = std::get_if<gesture::ColumnResize>(&m_gesture)) {
    TrackResize(*resize, x);
    return true;
  }
  if (auto* drag = std::get_if<gesture::ColumnDrag>(&m_gesture)) {
    if (!leftHeld) return false;
    MoveColumnDrag(*drag, x, y);
    return true;
  }
  auto* press = std::get_if<gesture::HeaderPress>(&m_gesture);
  if (!press) return false;
  if (leftHeld && StartColumnDrag(*press, x, y)) return true;
  GridLayout layout(m_grid, m_grid.ClientRect());
  // The header looks pressed only while the pointer is in the header band over the pressed column;
  // it repaints only when that changes.
  bool down = layout.InHeader({x, y}) && layout.ColumnAt(x) == press->column;
  if (down != press->down) {
    press->down = down;
    m_grid.InvalidateHeader();
  }
  return false;
}

// The gesture is taken out first, so the handlers below and any call they trigger find no gesture
// pending. A resize or drag reports handled with no column. A press reports the pressed column
// even if the pointer has left it. With no gesture it returns a default Released.
GridHeaderPart::Released GridHeaderPart::Release(int x, int y) {
  MouseGesture ended = std::exchange(m_gesture, gesture::None{});
  if (auto* resize = std::get_if<gesture::ColumnResize>(&ended)) {
    EndResize(*resize, true);
    return {true, -1};
  }
  if (auto* drag = std::get_if<gesture::ColumnDrag>(&ended)) {
    EndColumnDrag(*drag, x, y);
    return {true, -1};
  }
  if (auto* press = std::get_if<gesture::HeaderPress>(&ended)) {
    m_grid.InvalidateHeader();
    return {false, press->column};
  }
  return {};
}

// Ends any gesture without applying it: resize lines are erased and the width is left as it was,
// and the drag box and arrows are hidden.
void GridHeaderPart::Cancel() {
  MouseGesture pending = std::exchange(m_gesture, gesture::None{});
  if (auto* resize = std::get_if<gesture::ColumnResize>(&pending)) EndResize(*resize, false);
  if (std::holds_alternative<gesture::ColumnDrag>(pending)) HideColumnDrag();
  if (std::holds_alternative<gesture::HeaderPress>(pending)) m_grid.InvalidateHeader();
}

// ---- resizing

int GridHeaderPart::ResizeZoneColumn(int x, int y) const {
  // Returns the index, not the position, of the column whose border zone holds the point, or -1.
  // Columns are tried in display order and the first match wins. Hidden and fixed-size columns are
  // skipped, and so are scrolled columns when x lies over the fixed area that covers them.
  GridLayout layout(m_grid, m_grid.ClientRect());
  const TDgColumns& columns = m_grid.Columns();
  if (!m_grid.Options().Has(TGridOption::goHeader) || y < 0 || y >= layout.HeaderHeight()) {
    return -1;
  }
  for (int position = 0; position < columns.Count(); ++position) {
    const TDgCustomColumn& column = *columns.ByPosition(position);
    if (!column.Visible() || column.HasOption(TColumnOption::coFixedSize)) continue;
    bool fixed = column.Position() < columns.FixedColumns();
    if (!fixed && x < columns.FixedWidth()) continue;
    int right = layout.ColumnRight(column);
    if (x >= right - kZoneBefore && x <= right + kZoneAfter) return column.Index();
  }
  return -1;
}

// Fixed columns stay put and the others shift by the horizontal scroll: a LeftEdge of 300 with
// scroll 120 gives 180.
int GridHeaderPart::ColumnLeftNow(int col) const {
  const TDgCustomColumn& column = *m_grid.Columns().Items(col);
  bool fixed = column.Position() < m_grid.Columns().FixedColumns();
  return column.LeftEdge() - (fixed ? 0 : m_grid.HorzScrollPosition());
}

// The x of the column's last pixel if its width changed by difference: left 180, width 80 and
// difference 10 give 269.
int GridHeaderPart::ResizeLineX(int col, int difference) const {
  return ColumnLeftNow(col) + m_grid.Columns().Items(col)->Width() + difference - 1;
}

// The pen inverts, so drawing the same line a second time restores the pixels; every line drawn
// here is erased by drawing it again at the same x.
void GridHeaderPart::DrawResizeLine(int x) {
  if (!m_grid.HandleAllocated()) return;
  HDC dc = WindowSystem().GetDC(m_grid.Handle());
  if (!dc) return;
  TCanvas& canvas = dc->Canvas();
  canvas.Pen().Mode = TPenMode::pmNot;
  canvas.Pen().Width = 1;
  canvas.MoveTo(x, 0);
  canvas.LineTo(x, m_grid.ClientRect().Bottom);
  canvas.Pen().Mode = TPenMode::pmCopy;
}

void GridHeaderPart::BeginResize(int col) {
  m_gesture = gesture::ColumnResize{col, 0};
  int left = ColumnLeftNow(col);
  // Marks the left edge one pixel before it, except for the column with index 0, and then the
  // current right edge; EndResize erases the same two lines.
  DrawResizeLine(col == 0 ? left : left - 1);
  DrawResizeLine(ResizeLineX(col, 0));
}

// Erases the old right line, then measures how far the pointer is from the column's right edge.
// The result is floored so the width cannot go below MinWidth: width 80 and MinWidth 20 give at
// least -60.
void GridHeaderPart::TrackResize(gesture::ColumnResize& resize, int x) {
  const TDgCustomColumn& column = *m_grid.Columns().Items(resize.column);
  DrawResizeLine(ResizeLineX(resize.column, resize.difference));
  int difference = x - ColumnLeftNow(resize.column) - column.Width();
  resize.difference = std::max(difference, column.MinWidth() - column.Width());
  DrawResizeLine(ResizeLineX(resize.column, resize.difference));
}

void GridHeaderPart::EndResize(const gesture::ColumnResize& resize, bool apply) {
  const int col = resize.column;
  const int difference = resize.difference;
  m_gesture = gesture::None{};
  int left = ColumnLeftNow(col);
  // Both lines go before the width changes, so the inverting pen restores the pixels.
  DrawResizeLine(ResizeLineX(col, difference));
  DrawResizeLine(col == 0 ? left : left - 1);
  TDgCustomColumn& column = *m_grid.Columns().Items(col);
  // A zero difference leaves the column untouched, so a click on a border changes nothing.
  if (apply && difference != 0) column.SetWidth(column.Width() + difference);
}

// ---- dragging

int GridHeaderPart::DropPosition(int dragged, int x) const {
  // Returns the position the dragged column would take, or -1. The pointer's half of the column
  // decides whether it lands before or after it. Dragging from position 1 onto the right half of
  // position 3 gives 4, then 3 once the leaving column is counted out. The left half of position 2
  // gives 1, which is no move.
  GridLayout layout(m_grid, m_grid.ClientRect());
  int col = layout.ColumnAt(x);
  if (col < 0) return -1;
  const TDgColumns& columns = m_grid.Columns();
  const TDgCustomColumn& column = *columns.Items(col);
  bool after = x >= layout.ColumnLeft(column) + column.Width() / 2;
  int from = columns.Items(dragged)->Position();
  int target = column.Position() + (after ? 1 : 0);
  if (target > from) --target;  // the dragged column leaves its place first
  if (m_grid.Options().Has(TGridOption::goLockFixedCols)) {
    int fixedCount = columns.FixedColumns();
    if ((from < fixedCount) != (target < fixedCount)) return -1;
  }
  return target;
}

// The band has no upper limit, so a pointer above the window still counts as over the header.
bool GridHeaderPart::OverHeaderBand(const GridLayout& layout, int x, int y) const {
  return x >= 0 && x <= std::min(layout.Body().Right, layout.Client().Right) &&
         y < layout.BodyTop();
}

// The painter holds the column by reference and a copy of the font; the box paints the header in
// the auto style without a sort arrow.
bool GridHeaderPart::StartColumnDrag(const gesture::HeaderPress& press, int x, int y) {
  TDgCustomColumn& column = *m_grid.Columns().Items(press.column);
  bool movable = !column.HasOption(TColumnOption::coDisableMoving) &&
                 !m_grid.Options().Has(TGridOption::goDisableColumnMoving);
  bool moved =
      std::abs(x - press.point.X) > kDragThreshold || std::abs(y - press.point.Y) > kDragThreshold;
  if (!movable || !moved) return false;
  m_gesture = gesture::ColumnDrag{press.column, -1};
  const TFont font = m_grid.Font();
  m_grid.DragBox().SetPainter([&column, font](TCanvas& canvas, const TRect& rect) {
    canvas.Font() = font;
    THeaderPaintState state;
    state.sortArrow = false;
    TStyleDisplay::For(THeaderStyle::hsAuto).PaintHeader(canvas, column, rect, state);
  });
  m_grid.InvalidateHeader();
  MoveColumnDrag(std::get<gesture::ColumnDrag>(m_gesture), x, y);
  return true;
}

// The box has the header's height, is centred on the pointer and ends 4 pixels below it. Pointer
// (500,300), width 80 and height 20 give {460,284,540,304}. With no valid drop, the arrows hide;
// the cursor shows no-drag outside the band and the default cursor inside it, for example where a
// locked fixed boundary blocks the drop.
void GridHeaderPart::MoveColumnDrag(gesture::ColumnDrag& drag, int x, int y) {
  const TDgCustomColumn& column = *m_grid.Columns().Items(drag.column);
  GridLayout layout(m_grid, m_grid.ClientRect());
  int height = layout.HeaderHeight();
  TPoint mouse = m_grid.ClientToScreen({x, y});
  int width = column.Width();
  m_grid.DragBox().ShowAt(
      {mouse.X - width / 2, mouse.Y + 4 - height, mouse.X - width / 2 + width, mouse.Y + 4});
  bool overHeader = OverHeaderBand(layout, x, y);
  drag.dropPosition = overHeader ? DropPosition(drag.column, x) : -1;
  if (drag.dropPosition < 0) {
    m_grid.DownArrow().Hide();
    m_grid.UpArrow().Hide();
    m_grid.ShowCursor(overHeader ? crDefault : crColumnNoDrag);
    return;
  }
  // The arrows mark the edge the column lands at.
  const TDgCustomColumn& under = *m_grid.Columns().Items(layout.ColumnAt(x));
  // The same half test as in DropPosition, so the arrows sit where the column would land.
  bool after = x >= layout.ColumnLeft(under) + under.Width() / 2;
  int edge = after ? layout.ColumnRight(under) : layout.ColumnLeft(under);
  TPoint top = m_grid.ClientToScreen({edge, 0});
  const int size = TDragArrow::kSize;
  const int below = m_grid.HeaderSize() - 1;
  // Both arrows sit 4 pixels left of the edge: one ends just above the header, the other starts at
  // its bottom.
  m_grid.DownArrow().ShowAt({top.X - 4, top.Y - 12, top.X - 4 + size, top.Y - 12 + size});
  m_grid.UpArrow().ShowAt({top.X - 4, top.Y + below, top.X - 4 + size, top.Y + below + size});
  m_grid.ShowCursor(crDefault);
}

void GridHeaderPart::EndColumnDrag(const gesture::ColumnDrag& drag, int x, int y) {
  const int col = drag.column;
  const int target = drag.dropPosition;
  HideColumnDrag();
  // The drop is checked again at release: a position moves the column only if it differs from its
  // own, and off the band the column hides only when goCanHideColumn is set.
  if (col < 0 || col >= m_grid.Columns().Count()) return;
  TDgCustomColumn& column = *m_grid.Columns().Items(col);
  if (OverHeaderBand(GridLayout(m_grid, m_grid.ClientRect()), x, y)) {
    if (target >= 0 && target != column.Position()) column.SetPosition(target);
  } else if (m_grid.Options().Has(TGridOption::goCanHideColumn)) {
    column.SetVisible(false);
  }
}

void GridHeaderPart::HideColumnDrag() {
  m_gesture = gesture::None{};
  m_grid.DragBox().Hide();
  m_grid.DownArrow().Hide();
  m_grid.UpArrow().Hide();
  m_grid.InvalidateHeader();
  // Restores the grid's own cursor after any drag cursor shown above.
  m_grid.ShowCursor(m_grid.Cursor);
}

// ---- painting

void GridHeaderPart::Paint(TCanvas& canvas, const GridLayout& layout) const {
  // Headers are drawn in display order, skipping hidden columns and those wholly outside the
  // client. Scrolled columns are clipped right of the fixed width so they never cover fixed
  // headers; the saver undoes the clip for each column.
  if (!m_grid.Options().Has(TGridOption::goHeader)) return;
  const TDgColumns& columns = m_grid.Columns();
  const int height = layout.HeaderHeight();
  const auto* press = std::get_if<gesture::HeaderPress>(&m_gesture);
  for (int position = 0; position < columns.Count(); ++position) {
    const TDgCustomColumn& column = *columns.ByPosition(position);
    if (!column.Visible()) continue;
    int left = layout.ColumnLeft(column);
    if (left + column.Width() <= 0 || left >= layout.Client().Right) continue;
    TCanvasSaver saver(canvas);
    if (column.Position() >= columns.FixedColumns()) {
      canvas.IntersectClipRect({columns.FixedWidth(), 0, layout.Client().Right, height});
    }
    canvas.Font() = m_grid.Font();
    THeaderPaintState state;
    state.pressed = press && press->column == column.Index() && press->down;
    state.firstVisible = &column == columns.FirstVisible();
    state.lastVisible = &column == columns.LastVisible();
    TStyleDisplay::For(m_grid.HeaderStyle())
        .PaintHeader(canvas, column, {left, 0, left + column.Width(), height}, state);
  }
}

}  // namespace kx
