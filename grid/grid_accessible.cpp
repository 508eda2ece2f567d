/*
 * Exposes a TDgCustomGrid to assistive technology as a table whose children are one header per
 * visible column followed by the cells. Columns are addressed by display index, counting visible
 * columns in their shown order, not by the grid's column index. GridAccessible answers each
 * question by reading the grid afresh, often through a new GridLayout of the client area. It turns
 * display indices back into grid columns with VisibleColumn and Columns().IndexOf before calling
 * into the grid. Header and cell objects are made on demand by Made, cached by weak pointer keyed
 * on (row, column), and each one holds a shared pointer to the table; once the table is defunct,
 * its counts fall to zero and the children report no parent.
 */
#include "grid/grid_accessible.h"

#include <algorithm>
#include <limits>

#include "grid/custom_grid.h"
#include "grid/grid_layout.h"
#include "platform/base/strings.h"

namespace kx {

namespace {

// Past this many remembered cells the forgotten ones are swept out.
constexpr std::size_t kSweepAt = 256;

// One cell of a grid table: (row, col) of the table as it is now, read afresh
// at every question; outside the table (rows went) it answers nothing.
class GridCellAccessible : public Accessible, public AccessibleTableCell, public AccessibleText {
 public:
  // row and col are a grid row and a display column, kept as given, so the same object can later
  // point past the table's end after rows or columns go; Exists guards that.
  GridCellAccessible(std::shared_ptr<GridAccessible> table, int row, int col)
      : m_table(std::move(table)), m_row(row), m_col(col) {}

  int Row() const override { return m_row; }
  int Column() const override { return m_col; }
  AccessiblePtr Table() const override { return m_table; }

  // The cell's text, read only: no caret, no selection.
  int CharacterCount() const override { return Utf8CharCount(GetName()); }
  // Slices by characters, not bytes: start and end are code-point offsets clamped to the text, a
  // negative end means the end, and at() maps a character offset to its byte offset, with count
  // meaning the text's end. For "héllo" (é taking two bytes), GetText(1, 3) takes bytes 1 to 4,
  // giving "él".
  std::string GetText(int start, int end) const override {
    std::string text = GetName();
    std::vector<std::size_t> starts = Utf8CharStarts(text);
    int count = static_cast<int>(starts.size());
    int from = std::clamp(start, 0, count);
    int to = end < 0 ? count : std::clamp(end, 0, count);
    if (to <= from) return {};
    auto at = [&](int i) { return i < count ? starts[static_cast<std::size_t>(i)] : text.size(); };
    return text.substr(at(from), at(to) - at(from));
  }
  int CaretOffset() const override { return -1; }
  bool SetCaretOffset(int) override { return false; }
  std::pair<int, int> Selection() const override { return {0, 0}; }
  bool SetSelection(int, int) override { return false; }
  // offset is a character offset into GetText; a cell no longer in the table gives an empty
  // rectangle.
  TRect CharacterExtents(int offset) const override {
    return Exists() ? m_table->CellCharacterExtents(m_row, m_col, offset) : TRect{};
  }

 protected:
  AccessibleRole GetRole() const override { return AccessibleRole::TableCell; }
  std::string GetName() const override { return Exists() ? m_table->CellText(m_row, m_col) : ""; }
  // Always Transient, since cells are made on demand and cached only weakly; enabled, sensitive
  // and focusable follow the table, and showing needs the table showing and the cell's rectangle
  // reaching the body.
  AccessibleStateSet GetStates() const override {
    AccessibleStateSet states{AccessibleState::Transient};
    if (!Exists()) return states;
    AccessibleStateSet table = m_table->States();
    bool enabled = table.Has(AccessibleState::Enabled);
    states.Set(AccessibleState::Enabled, enabled).Set(AccessibleState::Sensitive, enabled);
    states.Set(AccessibleState::Visible).Set(AccessibleState::Selectable);
    states.Set(AccessibleState::Focusable, table.Has(AccessibleState::Focusable));
    states.Set(AccessibleState::Showing,
               table.Has(AccessibleState::Showing) && m_table->CellInView(m_row, m_col));
    // Selection is by row: every cell of the selected row is selected, but only the cell in the
    // selected display column can be focused.
    states.Set(AccessibleState::Selected, m_table->IsRowSelected(m_row));
    states.Set(AccessibleState::Focused, m_table->CellFocused(m_row, m_col));
    return states;
  }
  TRect GetExtents() const override {
    return Exists() ? m_table->CellExtents(m_row, m_col) : TRect{};
  }
  // A defunct table gives no parent, though the cell still holds a pointer to the table.
  AccessiblePtr GetParent() const override { return m_table->Defunct() ? nullptr : m_table; }
  int GetIndexInParent() const override { return m_table->ChildIndexOfCell(m_row, m_col); }
  int GetActionCount() const override { return Exists() ? 1 : 0; }
  std::string GetActionName(int) const override { return "select"; }
  std::string GetActionDescription(int) const override { return "Selects the row"; }
  // The one action selects the cell's row; its result is SelectRow's, which is false for a hidden
  // row or a disabled grid.
  bool DoActionAt(int) override { return m_table->SelectRow(m_row); }
  AccessibleTableCell* TableCellInterface() override { return this; }
  AccessibleText* TextInterface() override { return this; }

 private:
  // Only the upper bounds are checked; cells are made only by CellAt, which requires row and col
  // to be at least 0.
  bool Exists() const {
    return !m_table->Defunct() && m_row < m_table->RowCount() && m_col < m_table->ColumnCount();
  }
  std::shared_ptr<GridAccessible> m_table;
  int m_row;
  int m_col;
};

// The header of a visible column, named by its caption.
class GridHeaderAccessible : public Accessible {
 public:
  GridHeaderAccessible(std::shared_ptr<GridAccessible> table, int col)
      : m_table(std::move(table)), m_col(col) {}

 protected:
  AccessibleRole GetRole() const override { return AccessibleRole::ColumnHeader; }
  std::string GetName() const override { return m_table->ColumnName(m_col); }
  // Unlike a cell, a header is never selectable or focusable; it is showing while the table shows
  // and its clipped header rectangle is not empty.
  AccessibleStateSet GetStates() const override {
    AccessibleStateSet states{AccessibleState::Transient};
    if (m_col >= m_table->ColumnCount()) return states;
    AccessibleStateSet table = m_table->States();
    bool enabled = table.Has(AccessibleState::Enabled);
    states.Set(AccessibleState::Enabled, enabled).Set(AccessibleState::Sensitive, enabled);
    states.Set(AccessibleState::Visible);
    states.Set(AccessibleState::Showing,
               table.Has(AccessibleState::Showing) && !m_table->HeaderExtents(m_col).IsEmpty());
    return states;
  }
  TRect GetExtents() const override { return m_table->HeaderExtents(m_col); }
  AccessiblePtr GetParent() const override { return m_table->Defunct() ? nullptr : m_table; }
  // Headers come first among the table's children, so a header's child index is its display
  // column.
  int GetIndexInParent() const override { return m_col < m_table->ColumnCount() ? m_col : -1; }
  // A header the mouse can click has the click's action.
  int GetActionCount() const override {
    TDgCustomColumn* column = m_table->VisibleColumn(m_col);
    return column && column->HasOption(TColumnOption::coCanClick) ? 1 : 0;
  }
  std::string GetActionName(int) const override { return "click"; }
  std::string GetActionDescription(int) const override {
    TDgCustomColumn* column = m_table->VisibleColumn(m_col);
    return column && column->HasOption(TColumnOption::coCanSort) ? "Sorts the table by the column"
                                                                 : "Clicks the column header";
  }
  // Maps the display column back to the grid's column index for ClickHeader, which raises
  // OnHeaderClick and sorts a sortable column; a disabled table refuses.
  bool DoActionAt(int) override {
    TDgCustomColumn* column = m_table->VisibleColumn(m_col);
    if (!column || !m_table->States().Has(AccessibleState::Enabled)) return false;
    TDgCustomGrid& grid = m_table->Grid();
    grid.ClickHeader(grid.Columns().IndexOf(column));
    return true;
  }

 private:
  std::shared_ptr<GridAccessible> m_table;
  int m_col;
};

}  // namespace

GridAccessible::GridAccessible(TDgCustomGrid& grid) : ControlAccessible(grid) {}

// Subject is the control passed to the constructor, which takes only a TDgCustomGrid, so the cast
// holds.
TDgCustomGrid& GridAccessible::Grid() const {
  return static_cast<TDgCustomGrid&>(Subject());
}

// Walks the columns in their shown order, counting only visible ones, and returns the col-th: with
// positions A (visible), B (hidden), C (visible), col 1 gives C. Null for a negative or too large
// col, or for a defunct table.
TDgCustomColumn* GridAccessible::VisibleColumn(int col) const {
  if (Defunct() || col < 0) return nullptr;
  const TDgColumns& columns = Grid().Columns();
  for (int position = 0, visible = 0; position < columns.Count(); ++position) {
    TDgCustomColumn* column = columns.ByPosition(position);
    if (!column->Visible()) continue;
    if (visible++ == col) return column;
  }
  return nullptr;
}

// The inverse of VisibleColumn: in that example C gives 1, and a hidden or unknown column gives
// -1.
int GridAccessible::DisplayIndex(const TDgCustomColumn* column) const {
  if (Defunct() || !column || !column->Visible()) return -1;
  const TDgColumns& columns = Grid().Columns();
  for (int position = 0, visible = 0; position < columns.Count(); ++position) {
    TDgCustomColumn* at = columns.ByPosition(position);
    if (at == column) return visible;
    if (at->Visible()) ++visible;
  }
  return -1;
}

// -1 only when no column is visible; a selected column index out of range also falls back to 0.
int GridAccessible::SelectedDisplayColumn() const {
  if (Defunct() || ColumnCount() == 0) return -1;
  const TDgCustomGrid& grid = Grid();
  int selected = grid.SelectedColumn();
  int shown = selected >= 0 && selected < grid.Columns().Count()
                  ? DisplayIndex(grid.Columns().Items(selected))
                  : -1;
  // A hidden selected column (the match table's id) leaves the row's first cell to stand for it.
  return shown >= 0 ? shown : 0;
}

// Focused is asked only once the grid has a window handle, so a windowless grid never reports a
// focused cell.
bool GridAccessible::CellFocused(int row, int col) const {
  if (!IsRowSelected(row) || col != SelectedDisplayColumn()) return false;
  return Grid().HandleAllocated() && Grid().Focused();
}

// Empty for a missing display column or a row out of range. An image column draws no text, so its
// cell's hint serves as the text; other columns give the display text after OnApplyCell, which may
// rewrite it.
std::string GridAccessible::CellText(int row, int col) const {
  TDgCustomColumn* column = VisibleColumn(col);
  if (!column || row < 0 || row >= RowCount()) return {};
  TDgCustomGrid& grid = Grid();
  int index = grid.Columns().IndexOf(column);
  if (column->CellImages()) return Utf16ToUtf8(grid.Store().Cell(index, row).Hint());
  WideString text = column->DisplayText(grid.CellInfo(index, row));
  if (grid.OnApplyCell) grid.OnApplyCell(&grid, index, row, text);
  return Utf16ToUtf8(text);
}

// The cell's client rectangle from a fresh layout, moved to screen coordinates by the client
// origin; empty for a cell out of view.
TRect GridAccessible::CellExtents(int row, int col) const {
  TDgCustomColumn* column = VisibleColumn(col);
  if (!column || row < 0 || row >= RowCount() || !CellInView(row, col)) return {};
  GridLayout layout(Grid(), Grid().ClientRect());
  return layout.CellRect(*column, row).Offset(Grid().ClientToScreen({0, 0}));
}

TRect GridAccessible::CellCharacterExtents(int row, int col, int offset) const {
  TDgCustomColumn* column = VisibleColumn(col);
  if (!column || row < 0 || row >= RowCount() || offset < 0 || !CellInView(row, col)) return {};
  TDgCustomGrid& grid = Grid();
  int index = grid.Columns().IndexOf(column);
  // The offsets are those of the text read; a handler that changes it leaves
  // the drawn characters elsewhere.
  if (grid.OnApplyCell &&
      CellText(row, col) != Utf16ToUtf8(column->DisplayText(grid.CellInfo(index, row))))
    return {};
  // Here the handler's text equals the display text, so the rectangles, one per code point, line
  // up with GetText's offsets; an offset past the last one, or a character that is not drawn
  // (empty rectangle), gives an empty result.
  std::vector<TRect> rects = grid.CellCharacterRects(index, row);
  if (offset >= static_cast<int>(rects.size())) return {};
  TRect r = rects[static_cast<std::size_t>(offset)];
  return r.IsEmpty() ? TRect{} : r.Offset(grid.ClientToScreen({0, 0}));
}

// A cell is in view when its row is shown, not above the top row, and its rectangle at least
// partly overlaps the body, so a partly shown last row counts.
bool GridAccessible::CellInView(int row, int col) const {
  TDgCustomColumn* column = VisibleColumn(col);
  TDgCustomGrid& grid = Grid();
  if (!column || row < grid.TopRow() || !grid.Store().Row(row).Shown()) return false;
  GridLayout layout(grid, grid.ClientRect());
  TRect cell = layout.CellRect(*column, row);
  return cell.Intersects(layout.Body());
}

// The header cell spans the column's left and right edges from the top down to the header height,
// cut to the client area; empty when the grid has no header row or the column is scrolled wholly
// out.
TRect GridAccessible::HeaderExtents(int col) const {
  TDgCustomColumn* column = VisibleColumn(col);
  if (!column || !Grid().Options().Has(TGridOption::goHeader)) return {};
  GridLayout layout(Grid(), Grid().ClientRect());
  TRect header{layout.ColumnLeft(*column), 0, layout.ColumnRight(*column), layout.HeaderHeight()};
  header = header.Intersected(layout.Client());
  return header.IsEmpty() ? TRect{} : header.Offset(Grid().ClientToScreen({0, 0}));
}

int GridAccessible::RowCount() const {
  return Defunct() ? 0 : Grid().RowCount();
}

int GridAccessible::ColumnCount() const {
  return Defunct() ? 0 : Grid().Columns().VisibleCount();
}

// Row -1 keys the column headers, other rows the cells. The map holds weak pointers, so a reader
// that keeps an object gets the same one back while the cache keeps none alive; from 256 entries
// on, expired ones are swept before adding.
AccessiblePtr GridAccessible::Made(int row, int col) {
  auto key = std::make_pair(row, col);
  if (auto it = m_made.find(key); it != m_made.end()) {
    if (AccessiblePtr alive = it->second.lock()) return alive;
  }
  if (m_made.size() >= kSweepAt)
    std::erase_if(m_made, [](const auto& e) { return e.second.expired(); });
  // Each child holds a shared pointer to the table; with only weak pointers back from the table,
  // no ownership cycle forms.
  auto self = std::static_pointer_cast<GridAccessible>(shared_from_this());
  AccessiblePtr made = row < 0 ? AccessiblePtr(std::make_shared<GridHeaderAccessible>(self, col))
                               : std::make_shared<GridCellAccessible>(self, row, col);
  m_made[key] = made;
  return made;
}

AccessiblePtr GridAccessible::CellAt(int row, int col) {
  if (Defunct() || row < 0 || col < 0 || row >= RowCount() || col >= ColumnCount()) return nullptr;
  return Made(row, col);
}

AccessiblePtr GridAccessible::ColumnHeader(int col) {
  if (Defunct() || col < 0 || col >= ColumnCount()) return nullptr;
  return Made(-1, col);
}

std::string GridAccessible::ColumnName(int col) const {
  TDgCustomColumn* column = VisibleColumn(col);
  return column ? Utf16ToUtf8(column->Header().Caption()) : std::string();
}

// The grid has a single selected row, so the list holds that row or nothing.
std::vector<int> GridAccessible::SelectedRows() const {
  int row = Defunct() ? -1 : Grid().SelectedRow();
  if (row < 0 || row >= RowCount()) return {};
  return {row};
}

bool GridAccessible::IsRowSelected(int row) const {
  return !Defunct() && row >= 0 && row < RowCount() && row == Grid().SelectedRow();
}

// Refuses a defunct table, a row out of range, a disabled control or a hidden row. Otherwise it
// selects the row and scrolls it wholly into view, then reports whether the grid's selected row is
// now that row, since the selection may not move.
bool GridAccessible::SelectRow(int row) {
  if (Defunct() || row < 0 || row >= RowCount() || !ControlEnabled()) return false;
  TDgCustomGrid& grid = Grid();
  if (!grid.Store().Row(row).Shown()) return false;
  grid.SetSelectedRow(row);
  grid.ScrollToRow(row);
  return grid.SelectedRow() == row;
}

// Every visible cell of the selected row counts as selected, so the count is the visible column
// count, and SelectedChild(n) is that row's n-th display cell.
int GridAccessible::SelectedChildCount() const {
  return SelectedRows().empty() ? 0 : ColumnCount();
}

AccessiblePtr GridAccessible::SelectedChild(int n) {
  std::vector<int> rows = SelectedRows();
  if (rows.empty() || n < 0 || n >= ColumnCount()) return nullptr;
  return CellAt(rows.front(), n);
}

bool GridAccessible::IsChildSelected(int childIndex) const {
  return IsRowSelected(RowOfChild(childIndex));
}

bool GridAccessible::SelectChild(int childIndex) {
  int row = RowOfChild(childIndex);
  return row >= 0 && SelectRow(row);
}

// ManagesDescendants, because cells are made on demand and marked transient rather than kept as a
// fixed child list.
AccessibleStateSet GridAccessible::GetStates() const {
  AccessibleStateSet states = ControlAccessible::GetStates();
  states.Set(AccessibleState::ManagesDescendants);
  return states;
}

int GridAccessible::GetChildCount() const {
  // Headers and cells; a table too large for an int of children answers as
  // many as an int holds.
  long long count = static_cast<long long>(ColumnCount()) * (RowCount() + 1LL);
  // For example, 3 visible columns and 10 rows give 3 × 11 = 33 children: 3 headers and 30 cells.
  return static_cast<int>(std::min<long long>(count, std::numeric_limits<int>::max()));
}

// Indices below the column count are headers; the rest go through RowOfChild and ColumnOfChild,
// and CellAt returns null for anything out of range.
AccessiblePtr GridAccessible::GetChild(int index) {
  int columns = ColumnCount();
  if (index < columns) return ColumnHeader(index);
  return CellAt(RowOfChild(index), ColumnOfChild(index));
}

// Hit-tests in client coordinates with a fresh layout. ColumnAt yields the grid's column index,
// which the loop turns back into a display column; a hidden column, or a point outside both header
// and body, gives null.
AccessiblePtr GridAccessible::GetChildAt(TPoint screen) {
  TDgCustomGrid& grid = Grid();
  TPoint client = grid.ScreenToClient(screen);
  GridLayout layout(grid, grid.ClientRect());
  int index = layout.ColumnAt(client.X);
  if (index < 0) return nullptr;
  TDgCustomColumn* column = grid.Columns().Items(index);
  int col = -1;
  for (int c = 0; c < ColumnCount(); ++c) {
    if (VisibleColumn(c) == column) col = c;
  }
  if (col < 0) return nullptr;
  // The header is tested before the body, so a point in the header row never reaches RowAt.
  if (layout.InHeader(client)) return ColumnHeader(col);
  if (!layout.InBody(client)) return nullptr;
  int row = layout.RowAt(client.Y);
  return row >= 0 ? CellAt(row, col) : nullptr;
}

}  // namespace kx
