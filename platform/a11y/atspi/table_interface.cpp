// org.a11y.atspi.Table and org.a11y.atspi.TableCell: the grids row by row. The
// answers come from the table's counts and make only the cells asked for.
#include "platform/a11y/atspi/interfaces.h"

namespace kx::atspi {

namespace {

// Table calls on an object without a table become an UnknownInterface error reply.
AccessibleTable& TableOf(Call& c) {
  AccessibleTable* table = c.Object.GetTable();
  if (!table) throw CallError(SD_BUS_ERROR_UNKNOWN_INTERFACE, "the object is no table");
  return *table;
}

// The row is read first, then the column, both as int32.
std::pair<int, int> ReadCell(Call& c) {
  std::int32_t row = 0;
  std::int32_t column = 0;
  c.Read("ii", &row, &column);
  return {row, column};
}

int ReadInt(Call& c) {
  std::int32_t value = 0;
  c.Read("i", &value);
  return value;
}

// This is a bounds check against the table's counts. Negative rows and columns are refused.
bool Inside(AccessibleTable& t, int row, int column) {
  return row >= 0 && row < t.RowCount() && column >= 0 && column < t.ColumnCount();
}

void GetAccessibleAt(Call& c) {
  auto [row, column] = ReadCell(c);
  // The coordinates reach CellAt unchecked, and whatever it returns, null included, is written as
  // a reference.
  c.WriteRef(TableOf(c).CellAt(row, column));
}

void GetIndexAt(Call& c) {
  auto [row, column] = ReadCell(c);
  c.Write("i", static_cast<std::int32_t>(TableOf(c).ChildIndexOfCell(row, column)));
}

void GetRowAtIndex(Call& c) {
  c.Write("i", static_cast<std::int32_t>(TableOf(c).RowOfChild(ReadInt(c))));
}

void GetColumnAtIndex(Call& c) {
  c.Write("i", static_cast<std::int32_t>(TableOf(c).ColumnOfChild(ReadInt(c))));
}

void GetColumnDescription(Call& c) {
  c.WriteString(TableOf(c).ColumnName(ReadInt(c)));
}

void GetRowDescription(Call& c) {
  // The argument is read and dropped. Rows have no descriptions, so the answer is an empty string.
  ReadInt(c);
  c.Write("s", "");
}

// Both the row and column extent use this handler. Each cell spans one row and one column, so a
// cell inside answers 1 and any other answers 0. Example: in a 3-by-4 table, (2,3) gives 1 and
// (3,0) gives 0.
void GetExtentAt(Call& c) {
  auto [row, column] = ReadCell(c);
  c.Write("i", Inside(TableOf(c), row, column) ? 1 : 0);
}

void GetColumnHeader(Call& c) {
  c.WriteRef(TableOf(c).ColumnHeader(ReadInt(c)));
}

void GetRowHeader(Call& c) {
  // Rows have no headers, so the answer is a null reference.
  ReadInt(c);
  c.WriteRef(nullptr);
}

void GetSelectedRows(Call& c) {
  std::vector<int> rows = TableOf(c).SelectedRows();
  // The rows are copied to int32 so the array's bytes match the 'i' element size. The length is
  // passed in bytes: rows {2,5} make 8 bytes.
  std::vector<std::int32_t> values(rows.begin(), rows.end());
  Check(sd_bus_message_append_array(c.Reply, 'i', values.data(),
                                    values.size() * sizeof(std::int32_t)),
        "ai");
}

void GetSelectedColumns(Call& c) {
  // No columns are ever selected, so the array is empty.
  Check(sd_bus_message_append_array(c.Reply, 'i', nullptr, 0), "ai");
}

void IsRowSelected(Call& c) {
  c.Write("b", TableOf(c).IsRowSelected(ReadInt(c)) ? 1 : 0);
}

void IsColumnSelected(Call& c) {
  ReadInt(c);
  c.Write("b", 0);
}

void IsSelected(Call& c) {
  auto [row, column] = ReadCell(c);
  AccessibleTable& t = TableOf(c);
  // A cell counts as selected when it lies inside the table and its row is selected.
  c.Write("b", Inside(t, row, column) && t.IsRowSelected(row) ? 1 : 0);
}

void AddRowSelection(Call& c) {
  // The table's SelectRow decides whether the row can be selected.
  c.Write("b", TableOf(c).SelectRow(ReadInt(c)) ? 1 : 0);
}

// A row stays selected until another is; columns are never selected.
void RefuseIndex(Call& c) {
  ReadInt(c);
  c.Write("b", 0);
}

void GetRowColumnExtentsAtIndex(Call& c) {
  AccessibleTable& t = TableOf(c);
  int index = ReadInt(c);
  // The child index is mapped to a row and a column, and a negative result for either means no
  // cell. The reply is the found flag, the row, the column, the two spans and whether the row is
  // selected. Example: when no cell is found, the reply is (false, -1, -1, 0, 0, false).
  int row = t.RowOfChild(index);
  int column = t.ColumnOfChild(index);
  bool found = row >= 0 && column >= 0;
  c.Write("biiiib", found ? 1 : 0, found ? row : -1, found ? column : -1, found ? 1 : 0,
          found ? 1 : 0, found && t.IsRowSelected(row) ? 1 : 0);
}

void WriteNRows(Call& c) {
  c.Write("i", static_cast<std::int32_t>(TableOf(c).RowCount()));
}
void WriteNColumns(Call& c) {
  c.Write("i", static_cast<std::int32_t>(TableOf(c).ColumnCount()));
}
void WriteNSelectedRows(Call& c) {
  // The count is the length of the selected-row list, narrowed to int32.
  c.Write("i", static_cast<std::int32_t>(TableOf(c).SelectedRows().size()));
}
void WriteNSelectedColumns(Call& c) {
  c.Write("i", 0);
}
void WriteNullRef(Call& c) {
  // Caption and Summary both answer a null reference.
  c.WriteRef(nullptr);
}

bool HasTable(Accessible& object) {
  return object.GetTable() != nullptr;
}

// GetRowExtentAt and GetColumnExtentAt share a handler, and three selection-changing methods share
// RefuseIndex.
constexpr Method kTableMethods[] = {
    {"GetAccessibleAt", "ii", "(so)", GetAccessibleAt},
    {"GetIndexAt", "ii", "i", GetIndexAt},
    {"GetRowAtIndex", "i", "i", GetRowAtIndex},
    {"GetColumnAtIndex", "i", "i", GetColumnAtIndex},
    {"GetRowDescription", "i", "s", GetRowDescription},
    {"GetColumnDescription", "i", "s", GetColumnDescription},
    {"GetRowExtentAt", "ii", "i", GetExtentAt},
    {"GetColumnExtentAt", "ii", "i", GetExtentAt},
    {"GetRowHeader", "i", "(so)", GetRowHeader},
    {"GetColumnHeader", "i", "(so)", GetColumnHeader},
    {"GetSelectedRows", "", "ai", GetSelectedRows},
    {"GetSelectedColumns", "", "ai", GetSelectedColumns},
    {"IsRowSelected", "i", "b", IsRowSelected},
    {"IsColumnSelected", "i", "b", IsColumnSelected},
    {"IsSelected", "ii", "b", IsSelected},
    {"AddRowSelection", "i", "b", AddRowSelection},
    {"AddColumnSelection", "i", "b", RefuseIndex},
    {"RemoveRowSelection", "i", "b", RefuseIndex},
    {"RemoveColumnSelection", "i", "b", RefuseIndex},
    {"GetRowColumnExtentsAtIndex", "i", "biiiib", GetRowColumnExtentsAtIndex},
};
constexpr Property kTableProperties[] = {
    {"NRows", "i", WriteNRows},
    {"NColumns", "i", WriteNColumns},
    {"NSelectedRows", "i", WriteNSelectedRows},
    {"NSelectedColumns", "i", WriteNSelectedColumns},
    {"Caption", "(so)", WriteNullRef},
    {"Summary", "(so)", WriteNullRef},
};

// Cell calls on an object that is not a table cell become an UnknownInterface error reply.
AccessibleTableCell& CellOf(Call& c) {
  AccessibleTableCell* cell = c.Object.GetTableCell();
  if (!cell) throw CallError(SD_BUS_ERROR_UNKNOWN_INTERFACE, "the object is no table cell");
  return *cell;
}

void GetRowColumnSpan(Call& c) {
  AccessibleTableCell& cell = CellOf(c);
  // Spans are always 1, so the reply is the row, the column, 1 and 1.
  c.Write("iiii", cell.Row(), cell.Column(), 1, 1);
}

void WritePosition(Call& c) {
  AccessibleTableCell& cell = CellOf(c);
  c.Write("(ii)", cell.Row(), cell.Column());
}
void WriteOne(Call& c) {
  c.Write("i", 1);
}
void WriteTable(Call& c) {
  c.WriteRef(CellOf(c).Table());
}

// The headers of the cell's column: its table's header of that column. Rows
// have no headers.
void GetColumnHeaderCells(Call& c) {
  AccessibleTableCell& cell = CellOf(c);
  AccessiblePtr table = cell.Table();
  // If the cell's table is gone or has no table interface, the answer is an empty array rather
  // than an error.
  AccessibleTable* t = table ? table->GetTable() : nullptr;
  AccessiblePtr header = t ? t->ColumnHeader(cell.Column()) : nullptr;
  Check(sd_bus_message_open_container(c.Reply, 'a', "(so)"), "a(so)");
  // The array holds at most one entry, the header of the cell's column.
  if (header) c.WriteRef(header);
  Check(sd_bus_message_close_container(c.Reply), "a(so)");
}

void GetRowHeaderCells(Call& c) {
  // CellOf is called only so that non-cells throw. The array is always empty.
  CellOf(c);
  Check(sd_bus_message_open_container(c.Reply, 'a', "(so)"), "a(so)");
  Check(sd_bus_message_close_container(c.Reply), "a(so)");
}

bool HasTableCell(Accessible& object) {
  return object.GetTableCell() != nullptr;
}

constexpr Method kCellMethods[] = {
    {"GetRowColumnSpan", "", "iiii", GetRowColumnSpan},
    {"GetColumnHeaderCells", "", "a(so)", GetColumnHeaderCells},
    {"GetRowHeaderCells", "", "a(so)", GetRowHeaderCells},
};
// RowSpan and ColumnSpan share WriteOne.
constexpr Property kCellProperties[] = {
    {"Position", "(ii)", WritePosition},
    {"RowSpan", "i", WriteOne},
    {"ColumnSpan", "i", WriteOne},
    {"Table", "(so)", WriteTable},
};

}  // namespace

const Interface& TableInterface() {
  static const Interface kInterface{"org.a11y.atspi.Table", HasTable, kTableMethods,
                                    kTableProperties};
  return kInterface;
}

// The interface is built once, on the first call.
const Interface& TableCellInterface() {
  static const Interface kInterface{"org.a11y.atspi.TableCell", HasTableCell, kCellMethods,
                                    kCellProperties};
  return kInterface;
}

}  // namespace kx::atspi
