/*
 * Keeps a grid's cell store and column list together and keeps the view in step with them. Row
 * edits, selection and sorting change the store, then move the top row and selection, repaint only
 * the rectangles affected and raise the grid's events. The grid is its columns' listener, so
 * column edits come back through ColumnAdded, ColumnRemoved and ColumnChanged. Cell edits come
 * back through the store's OnCellChanged hook into CellChanged. While Updating() is true, most
 * repaints and scroll-bar updates are skipped, and the outermost EndUpdate does them once.
 */
#include "grid/custom_grid.h"

#include <algorithm>
#include <cctype>

#include "grid/grid_layout.h"
#include "grid/model/sorting.h"
#include "platform/forms/image_list.h"
#include "platform/gfx/bitmap.h"
#include "platform/window/api.h"

namespace kx {

using enum TColumnChange;

TDgCustomGrid::TDgCustomGrid(TComponent* owner)
    : TDgCustomGridControl(owner),
      m_columns(std::make_unique<TDgColumns>(nullptr, static_cast<ColumnsListener&>(*this))) {
  TabStop = true;
  SetColor(clWindow);
  m_cells.OnCellChanged = [this](TCells&, int col, int row) { CellChanged(col, row); };
}

TDgCustomGrid::~TDgCustomGrid() {
  // The hook captures this, so it is cleared before the columns are released and nothing released
  // afterwards reaches CellChanged through it.
  m_cells.OnCellChanged = nullptr;
  m_columns.reset();
}

// ---- cells and rows

WideString TDgCustomGrid::Cells(int col, int row) const {
  // Out-of-range coordinates answer an empty string. The const_cast only reaches the non-const
  // lookup; nothing is written.
  if (col < 0 || col >= m_cells.ColumnCount() || row < 0 || row >= RowCount()) return {};
  return const_cast<TCells&>(m_cells).CellInRange(col, row).AsString();
}

void TDgCustomGrid::SetCells(int col, int row, const WideString& text) {
  // Out-of-range coordinates are ignored without any error.
  if (col < 0 || col >= m_cells.ColumnCount() || row < 0 || row >= RowCount()) return;
  m_cells.CellInRange(col, row).SetAsString(text);
}

TCell& TDgCustomGrid::Cell(int col, int row) {
  return m_cells.Cell(col, row);
}

void TDgCustomGrid::SetRowCount(int count) {
  // Negative counts are ignored. Growing is one AddRow call. Shrinking deletes the last row one at
  // a time, so each deletion adjusts the top row and selection and reports its own change.
  if (count < 0) return;
  if (count > RowCount()) {
    AddRow(count - RowCount());
    return;
  }
  while (RowCount() > count) DeleteRow(RowCount() - 1);
}

int TDgCustomGrid::AddRow(int count) {
  // A count below 1 changes nothing and answers the previous last added row.
  if (count < 1) return m_lastAddedRow;
  int oldCount = RowCount();
  m_cells.AppendRows(count);
  // Defaults are written only with goUseDefaultValues, and empty defaults are skipped.
  if (Options().Has(TGridOption::goUseDefaultValues)) {
    for (int row = oldCount; row < RowCount(); ++row) {
      for (int col = 0; col < m_columns->Count(); ++col) {
        const WideString& value = m_columns->Items(col)->DefaultValue;
        if (!value.empty()) SetCells(col, row, value);
      }
    }
  }
  if (!Updating()) {
    // The old last row is repainted along with the new ones.
    if (oldCount > 0) InvalidateRow(oldCount - 1);
    for (int row = oldCount; row < RowCount(); ++row) InvalidateRow(row);
  }
  // The answer is the last new row. Example: five rows plus AddRow(3) gives rows 5 to 7 and
  // answers 7, which is also reported with dcAddRow.
  m_lastAddedRow = RowCount() - 1;
  if (!Updating()) UpdateVertScrollBar();
  DataChange(TDataChange::dcAddRow, m_lastAddedRow);
  return m_lastAddedRow;
}

void TDgCustomGrid::InsertRow(int index) {
  // The index is clamped, so -3 inserts at the top and any index past the end appends.
  index = std::clamp(index, 0, RowCount());
  m_cells.InsertRowAt(index);
  m_lastAddedRow = index;
  // The selection moves on by one whatever the index (none becomes row 0), as
  // the setter does it: with the row's flag and the selection events.
  SetSelectedRow(m_selectedRow + 1);
  InvalidateBody();
  UpdateScrollBars();
  DataChange(TDataChange::dcInsertRow, index);
}

void TDgCustomGrid::DeleteRow(int index) {
  bool shown = m_cells.Row(index).Shown();  // raises the list error for a bad index
  m_cells.DeleteRowAt(index);
  // Deleting a shown row above the top row pulls the top up by one, so the same rows stay in view.
  if (shown && m_topRow > index) --m_topRow;
  // The top row always names a row while there is one, and a shown one.
  m_topRow = std::clamp(m_topRow, 0, std::max(0, RowCount() - 1));
  // Example: ten shown rows with top 9; deleting row 9 leaves nine rows and the clamp makes the
  // top 8. Only a hidden row there sends the top to the first shown row.
  if (RowCount() > 0 && !m_cells.Row(m_topRow).Shown()) m_topRow = std::max(0, FirstShownRow());
  // The selection is adjusted after the top row is settled and before the repaint.
  FollowDeletedRow(index);
  InvalidateBody();
  UpdateScrollBars();
  DataChange(TDataChange::dcDeleteRow, index);
}

void TDgCustomGrid::FollowDeletedRow(int index) {
  const int oldRow = m_selectedRow;
  // A selection below the deleted row stays on its row, so that SelectedRow and
  // the row's Selected flag keep naming the same row.
  if (index < m_selectedRow) --m_selectedRow;
  // A selection at or past the new last shown row is deselected and put on
  // that row, also when it is already there; no row's flag is set by this.
  int lastShown = ShownRowFrom(RowCount() - 1, -1);
  // With no shown row, lastShown is -1, so any selection falls through and ends at -1. Example:
  // five rows left and selection 6 before deleting row 2; the selection becomes 5, which is past
  // 4, so it is deselected and set to 4.
  if (m_selectedRow < 0 || m_selectedRow < lastShown) return;
  if (OnDeselectCell && m_selectedColumn >= 0 && m_selectedColumn < m_columns->Count()) {
    // The handler is told the row number from before the deletion.
    OnDeselectCell(this, m_selectedColumn, oldRow);
  }
  m_selectedRow = lastShown;
}

void TDgCustomGrid::SetRowShown(int row, bool shown) {
  TRow& record = m_cells.Row(row);  // the list error for a bad index
  if (record.Visible == shown) return;
  m_cells.SetRowVisible(row, shown);
  // Hiding the top row moves the top to what ShownRowAfter(row, 1) answers, or to the last shown
  // row when that answer is negative.
  if (!shown && row == m_topRow) {
    int next = ShownRowAfter(row, 1);
    m_topRow = next >= 0 ? next : std::max(0, LastShownRow());
  }
  InvalidateBody();
  UpdateVertScrollBar();
}

int TDgCustomGrid::ShownRowFrom(int row, int step) const {
  // Steps by step and answers -1 when no shown row is met or the start row is out of range.
  for (int r = row; r >= 0 && r < RowCount(); r += step) {
    if (m_cells.Row(r).Shown()) return r;
  }
  return -1;
}

int TDgCustomGrid::FirstShownRow() const {
  // This and LastShownRow fall back to row 0 when nothing is shown, so callers always get a row
  // index.
  return std::max(0, ShownRowFrom(0, 1));
}

int TDgCustomGrid::LastShownRow() const {
  return std::max(0, ShownRowFrom(RowCount() - 1, -1));
}

void TDgCustomGrid::ClearRows() {
  // Clears the selection and resets the column to 0. The bar's position is reset inside its own
  // BeginUpdate/EndUpdate before the scroll bars are recomputed.
  m_topRow = 0;
  m_selectedColumn = 0;
  m_selectedRow = -1;
  m_cells.ClearAllRows();
  ReportRowsChanged();
  InvalidateBody();
  VertScrollBar().BeginUpdate();
  VertScrollBar().SetPosition(0);
  VertScrollBar().EndUpdate();
  UpdateScrollBars();
}

void TDgCustomGrid::EndUpdate() {
  // An EndUpdate without a matching begin is ignored. Only the outermost one repaints the body,
  // the header (with goHeader) and the scroll bars.
  if (m_updateCount == 0) return;
  if (--m_updateCount > 0) return;
  InvalidateBody();
  if (Options().Has(TGridOption::goHeader)) InvalidateHeader();
  UpdateScrollBars();
}

void TDgCustomGrid::SetOptions(const TGridOptions& options) {
  // Each setter here does nothing for an equal value. The layout setters go through LayoutChanged,
  // which leaves the work to EndUpdate while updating.
  if (options == m_options) return;
  m_options = options;
  LayoutChanged();
}

void TDgCustomGrid::SetAppearanceOptions(const TAppearanceOptions& options) {
  if (options == m_appearanceOptions) return;
  m_appearanceOptions = options;
  LayoutChanged();
}

void TDgCustomGrid::SetGridLinesStyle(TGridLinesStyle style) {
  if (style == m_gridLinesStyle) return;
  m_gridLinesStyle = style;
  LayoutChanged();  // the row pitch follows the horizontal lines
}

void TDgCustomGrid::SetRowSize(int size) {
  // Sizes below 1 are ignored. Every existing row takes the new height, so heights set per row are
  // overwritten.
  if (size < 1 || size == RowSize()) return;
  m_cells.SetDefaultRowHeight(size);
  for (int row = 0; row < RowCount(); ++row) m_cells.Row(row).Height = size;
  LayoutChanged();
}

void TDgCustomGrid::SetGridLinesColor(TColor color) {
  if (color == m_gridLinesColor) return;
  m_gridLinesColor = color;
  InvalidateBody();
}

void TDgCustomGrid::SetHeaderStyle(THeaderStyle style) {
  if (style == m_headerStyle) return;
  m_headerStyle = style;
  InvalidateHeader();
}

void TDgCustomGrid::SetSelectionColor(TColor color) {
  if (color == m_selectionColor) return;
  m_selectionColor = color;
  InvalidateSelection();
}

void TDgCustomGrid::SetInactiveSelectionColor(TColor color) {
  if (color == m_inactiveSelectionColor) return;
  m_inactiveSelectionColor = color;
  InvalidateSelection();
}

void TDgCustomGrid::SetHighlightedTextColor(TColor color) {
  if (color == m_highlightedTextColor) return;
  m_highlightedTextColor = color;
  InvalidateSelection();
}

void TDgCustomGrid::SetSortedStyle(TSortedStyle style) {
  if (style == m_sortedStyle) return;
  m_sortedStyle = style;
  InvalidateBody();
}

void TDgCustomGrid::SetHeaderSize(int size) {
  if (size < 0 || size == m_headerSize) return;
  m_headerSize = size;
  LayoutChanged();
}

void TDgCustomGrid::LayoutChanged() {
  if (Updating()) return;
  UpdateScrollBars();
  Invalidate();
}

void TDgCustomGrid::CellChanged(int col, int row) {
  // During an update nothing happens, not even OnChange. Otherwise OnChange fires even for
  // coordinates that are not repainted.
  if (Updating()) return;
  if (HandleAllocated() && col >= 0 && col < m_cells.ColumnCount() && row >= 0 &&
      row < RowCount()) {
    InvalidateCell(col, row);
  }
  if (OnChange) OnChange(this, col, row);
}

void TDgCustomGrid::DataChange(TDataChange change, int index) {
  ReportRowsChanged();
  if (OnDataChange) OnDataChange(this, change, index);
}

// ---- selection

void TDgCustomGrid::SetSelectedRow(int row) {
  // Ignored when the grid is empty or the row is outside -1..RowCount-1. Passing -1 keeps the
  // column and clears the selection.
  if (RowCount() > 0 && row >= -1 && row < RowCount()) SelectCell(m_selectedColumn, row);
}

void TDgCustomGrid::SelectCell(int col, int row, TShiftState shift) {
  (void)shift;
  bool accept = true;
  // The veto is asked before the target is checked, so the handler can see coordinates that are
  // then refused.
  if (OnBeforeSelect) OnBeforeSelect(this, col, row, accept);
  if (!accept) return;
  // A disabled column cannot be selected.
  if (col < 0 || col >= m_columns->Count() || !m_columns->Items(col)->Enabled) return;
  if (row < -1 || row >= RowCount()) return;  // no such row: nothing is selected
  int oldCol = m_selectedColumn;
  int oldRow = m_selectedRow;
  m_selectedColumn = col;
  m_selectedRow = row;
  bool changed = oldCol != col || oldRow != row;
  // The deselect event fires only for a real change away from a cell that exists.
  bool oldValid = oldCol >= 0 && oldCol < m_columns->Count() && oldRow >= 0 && oldRow < RowCount();
  if (changed && oldValid && OnDeselectCell) OnDeselectCell(this, oldCol, oldRow);
  // With no rows the new position is stored, but nothing is repainted and no selection event
  // fires.
  if (RowCount() == 0) return;
  if (!Options().Has(TGridOption::goSelectFullRow)) {
    if (changed) {
      if (oldValid) InvalidateCell(oldCol, oldRow);
      if (row >= 0) InvalidateCell(col, row);
    }
  } else {
    // In full-row mode the rows' Selected flags follow the selection and the new row becomes the
    // anchor. Row -1 flags nothing.
    if (oldRow != row && oldRow >= 0 && oldRow < RowCount()) {
      m_cells.Row(oldRow).Selected = false;
      InvalidateRow(oldRow);
    }
    if (row >= 0) {
      m_cells.Row(row).Selected = true;
      m_anchorRow = row;
      if (!Updating()) InvalidateRow(row);
    }
  }
  if (changed) ReportSelectionMoved();
  // OnSelectCell fires for every accepted call; ReportSelectionMoved and OnSelectionMoved fire
  // only when the cell changed.
  if (OnSelectCell) OnSelectCell(this, col, row);
  if (changed && OnSelectionMoved) OnSelectionMoved(this, col, row);
}

// ---- sorting

namespace {
template <typename T>
int ThreeWay(const T& a, const T& b) {
  return a < b ? -1 : (b < a ? 1 : 0);
}
}  // namespace

// SortByColumn reads the answer as the old row indexes in their new order.
std::vector<int> TDgCustomGrid::SortedOrder(int col, bool descending) {
  TDgCustomColumn* column = m_columns->Items(col);
  auto n = static_cast<std::size_t>(RowCount());
  // Keys are read before any row moves, so a conversion error leaves the order untouched.
  switch (column->SortType()) {
    case TSortType::stNumeric:
    case TSortType::stDate:
    case TSortType::stBoolean: {
      TSortType type = column->SortType();
      std::vector<double> keys(n);
      for (std::size_t r = 0; r < n; ++r) {
        TCell& cell = m_cells.CellInRange(col, static_cast<int>(r));
        // Booleans sort as 0 and 1, and dates by their date-time value, among the double keys.
        keys[r] = type == TSortType::stBoolean ? (cell.AsBoolean() ? 1.0 : 0.0)
                  : type == TSortType::stDate  ? cell.AsDateTime()
                                               : cell.AsFloat();
      }
      return SortOrder(std::move(keys), ThreeWay<double>, descending, m_pivotPicker);
    }
    case TSortType::stCaseInsensitive: {
      std::vector<std::string> keys(n);
      for (std::size_t r = 0; r < n; ++r) {
        std::string key = WideToAnsi(m_cells.CellInRange(col, static_cast<int>(r)).AsString());
        for (char& c : key) {
          // Only ASCII A–Z are lowered after narrowing, and keys compare byte by byte. Example:
          // "Zeta" and "alpha" become "zeta" and "alpha", so alpha comes first.
          if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        }
        keys[r] = std::move(key);
      }
      auto bytes = [](const std::string& a, const std::string& b) {
        return std::string_view(a).compare(b);
      };
      return SortOrder(std::move(keys), bytes, descending, m_pivotPicker);
    }
    case TSortType::stCustom: {
      std::vector<TCell*> keys(n);
      for (std::size_t r = 0; r < n; ++r) keys[r] = &m_cells.CellInRange(col, static_cast<int>(r));
      // Without OnCompare every pair answers 0.
      auto custom = [this](TCell* a, TCell* b) {
        int result = 0;
        if (OnCompare) OnCompare(this, *a, *b, result);
        return result;
      };
      return SortOrder(std::move(keys), custom, descending, m_pivotPicker);
    }
    // Alphabetic and IP columns fall through to the text comparison below.
    case TSortType::stAlphabetic:
    case TSortType::stIP:
      break;
  }
  // Code unit by code unit; text cells lend their text, other kinds are converted once.
  std::vector<WideString> converted;
  std::vector<std::u16string_view> keys(n);
  // Views into string cells borrow the cells' own text, while converted holds the other kinds'
  // texts until SortOrder returns.
  if (column->CellKind() != TCellKind::String) converted.resize(n);
  for (std::size_t r = 0; r < n; ++r) {
    TCell& cell = m_cells.CellInRange(col, static_cast<int>(r));
    if (column->CellKind() == TCellKind::String) {
      // The cast relies on String columns holding TStringCell cells.
      keys[r] = static_cast<TStringCell&>(cell).Text();
    } else {
      converted[r] = cell.AsString();
      keys[r] = converted[r];
    }
  }
  auto units = [](std::u16string_view a, std::u16string_view b) { return a.compare(b); };
  return SortOrder(std::move(keys), units, descending, m_pivotPicker);
}

void TDgCustomGrid::SortByColumn(int col) {
  // A column out of range or without coCanSort does nothing.
  if (col < 0 || col >= m_columns->Count()) return;
  TDgCustomColumn* column = m_columns->Items(col);
  if (!column->HasOption(TColumnOption::coCanSort)) return;
  bool descending = column->SortKind() == TSortKind::skDescending;
  // The handler gets true for ascending.
  if (OnSortColumn) OnSortColumn(this, col, !descending);
  const int selected = m_selectedRow >= 0 && m_selectedRow < RowCount() ? m_selectedRow : -1;
  int selectedAfter = -1;  // where the selected row goes
  // Sorting the same column again in the other direction reverses the rows instead of sorting
  // them, unless coFullResort asks for a full sort. Equal keys then come out in reverse order.
  bool reverse = m_cells.Sorted() && m_cells.LastSortColumn() == col &&
                 m_cells.LastSortDescending() != descending &&
                 !column->HasOption(TColumnOption::coFullResort);
  if (reverse) {
    m_cells.ReverseRows();
    // The index is mirrored: with 10 rows, selected row 2 becomes 7.
    if (selected >= 0) selectedAfter = RowCount() - 1 - selected;
  } else {
    std::vector<int> order = SortedOrder(col, descending);
    if (selected >= 0) {
      // The selected row's new index is its position in the order.
      selectedAfter =
          static_cast<int>(std::find(order.begin(), order.end(), selected) - order.begin());
    }
    m_cells.ApplyOrder(order);
  }
  m_cells.SetLastSort(col, descending);
  m_cells.SetSorted(true);
  // Rows moved under the view: the top row is the row at the bar's position again.
  m_topRow = std::max(0, ShownRowAfter(-1, VertScrollBar().Position() + 1));
  if (selectedAfter >= 0) {
    // The selection is set again at its new index and scrolled into view.
    SetSelectedRow(selectedAfter);
    ScrollToRow(selectedAfter);
  }
  InvalidateBody();
  ReportRowsChanged();
  if (OnAfterSort) OnAfterSort(this, col);
}

// ---- content

TCellInfo TDgCustomGrid::CellInfo(int col, int row) {
  TCellInfo info;
  TCell& cell = m_cells.Cell(col, row);  // the list error for a bad row or column
  // Only the field for the column's kind is filled.
  switch (m_columns->Items(col)->CellKind()) {
    case TCellKind::String:
      info.AsString = cell.AsString();
      break;
    case TCellKind::Float:
      info.AsFloat = cell.AsFloat();
      break;
    case TCellKind::Integer:
      info.AsInteger = cell.AsInteger();
      break;
  }
  return info;
}

int TDgCustomGrid::CellContentWidth(int col, int row, TCanvas& canvas) {
  TDgCustomColumn* column = m_columns->Items(col);
  // Image columns answer their list's width without looking at the cell.
  if (auto* image = dynamic_cast<TDgImageColumn*>(column))
    return image->Images() ? image->Images()->Width() : 0;
  // The font comes from the column and the style from the cell.
  canvas.Font() = column->Font();
  canvas.Font().SetStyle(m_cells.Cell(col, row).FontStyle());
  return canvas.TextWidthW(column->DisplayText(CellInfo(col, row)));
}

void TDgCustomGrid::FitColumnWidth(int col) {
  if (col < 0 || col >= m_columns->Count()) return;
  TBitmap scratch(1, 1);
  int widest = 0;
  for (int row = 0; row < RowCount(); ++row) {
    // Only shown rows count.
    if (m_cells.Row(row).Shown())
      widest = std::max(widest, CellContentWidth(col, row, scratch.Canvas()));
  }
  TDgCustomColumn* column = m_columns->Items(col);
  // The content gets at least 8 pixels, plus padding on both sides, plus 5. Example: widest 60
  // with padding 3 gives 71. An empty grid gives 13 plus twice the padding.
  column->SetWidth(std::max(widest, 8) + 2 * column->Padding() + 5);
}

// ---- columns

void TDgCustomGrid::ColumnAdded(TDgCustomColumn& column, int index) {
  // When the store refuses the column, nothing else happens.
  if (!m_cells.InsertColumn(index, column.CellTemplate())) return;
  column.ParentFontChanged(Font());
  InvalidateBody();
  if (Options().Has(TGridOption::goHeader)) InvalidateHeader();
  if (!Updating()) UpdateHorzScrollBar();
  DataChange(TDataChange::dcAddColumn, index);
}

void TDgCustomGrid::ColumnRemoved(int index) {
  m_cells.DeleteColumn(index);
  // A grid that is going away tells nobody: the handlers' objects may be gone.
  if (Destroying()) return;
  // The selected column is pulled back to the last column, or to 0 when none are left.
  if (m_selectedColumn >= m_columns->Count())
    m_selectedColumn = std::max(0, m_columns->Count() - 1);
  Invalidate();
  if (!Updating()) UpdateHorzScrollBar();
  DataChange(TDataChange::dcDeleteColumn, index);
}

void TDgCustomGrid::ColumnRefresh(TDgCustomColumn& column) {
  if (HandleAllocated()) InvalidateColumn(column.Index());
}

void TDgCustomGrid::ColumnChanged(TDgCustomColumn& column, const ColumnChange& change) {
  // New cells take the column's look as it is when they are made, window or not.
  if (change.Code == Look) {
    m_cells.SetColumnLook(column.Index(), column.Color(), column.Font().Style());
  }
  // Without a window only Look takes effect: no events, no sorting and no scroll-bar updates.
  if (!HandleAllocated()) return;
  int col = column.Index();
  switch (change.Code) {
    case Moved:
      if (OnColumnMove) OnColumnMove(this, col, change.FromPosition, change.ToPosition);
      Invalidate();
      break;
    case SortedOn:
      InvalidateHeader();
      // SortedOn sorts at once; SortChanged sorts only a column that is sorted.
      SortByColumn(col);
      break;
    case SortChanged:
      if (column.Sorted()) {
        InvalidateHeader();
        SortByColumn(col);
      }
      break;
    case Look:
      InvalidateColumn(col);
      break;
    case VisibleChanged:
      UpdateScrollBars();
      Invalidate();
      break;
    case SortedOff:
      InvalidateHeader();
      break;
    case Resized:
      Invalidate();
      // OnColumnResize runs after the repaint is requested and before the scroll bars follow.
      if (OnColumnResize) OnColumnResize(this, col);
      UpdateScrollBars();
      break;
    case InputValue:
      break;
  }
}

void TDgCustomGrid::FontChanged() {
  TDgCustomGridControl::FontChanged();
  // Every column is told the grid's new font.
  for (int i = 0; i < m_columns->Count(); ++i) m_columns->Items(i)->ParentFontChanged(Font());
}

// ---- invalidation: only the rectangles that change

void TDgCustomGrid::InvalidateCell(int col, int row) {
  // Does nothing without a window, during an update, for an unknown column or for a row above the
  // top row.
  if (!HandleAllocated() || Updating() || col < 0 || col >= m_columns->Count()) return;
  if (row < m_topRow || row >= RowCount()) return;
  GridLayout layout(*this, ClientRect());
  TRect r = layout.CellRect(*m_columns->Items(col), row)
                .Inflated(1, 1);  // the lines around it and the focus rectangle
  // Clipped to the body, so the header is never touched.
  r = r.Intersected(layout.Body());
  if (!r.IsEmpty()) kx::InvalidateRect(Handle(), &r, false);
}

void TDgCustomGrid::InvalidateRow(int row) {
  if (!HandleAllocated() || Updating() || row < m_topRow || row >= RowCount()) return;
  GridLayout layout(*this, ClientRect());
  int top = layout.RowTop(row);
  // A row that starts below the client area is not visible and is skipped.
  if (top > layout.Client().Bottom) return;
  // The area reaches one pixel above the row and the separator plus one pixel below it. Example:
  // top 100, height 20 and separator 1 give 99 to 122.
  TRect r{layout.Client().Left, top - 1, layout.Client().Right,
          top + layout.RowHeight(row) + layout.Lines().Separator() + 1};
  r = r.Intersected(layout.Body());
  if (!r.IsEmpty()) kx::InvalidateRect(Handle(), &r, false);
}

void TDgCustomGrid::InvalidateColumn(int col) {
  if (!HandleAllocated() || Updating() || col < 0 || col >= m_columns->Count()) return;
  GridLayout layout(*this, ClientRect());
  const TDgCustomColumn& column = *m_columns->Items(col);
  // Covers the full client height, header included, plus one pixel on each side.
  TRect r{layout.ColumnLeft(column) - 1, layout.Client().Top, layout.ColumnRight(column) + 1,
          layout.Client().Bottom};
  kx::InvalidateRect(Handle(), &r, false);
}

void TDgCustomGrid::InvalidateHeader() {
  if (!HandleAllocated() || Updating()) return;
  TRect r = ClientRect();
  // The header band is the top HeaderHeight pixels and InvalidateBody takes the rest, so the two
  // never overlap.
  r.Bottom = r.Top + GridLayout(*this, r).HeaderHeight();
  if (!r.IsEmpty()) kx::InvalidateRect(Handle(), &r, false);
}

void TDgCustomGrid::InvalidateBody() {
  if (!HandleAllocated() || Updating()) return;
  TRect r = ClientRect();
  r.Top += GridLayout(*this, r).HeaderHeight();
  if (!r.IsEmpty()) kx::InvalidateRect(Handle(), &r, false);
}

}  // namespace kx
