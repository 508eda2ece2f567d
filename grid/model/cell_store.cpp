/*
 * Keeps grid cells column by column. Each column list holds one cell pointer per row, and its
 * cells live in that column's own arena of equal-sized slots. Each row operation applies the same
 * change to every column list and to the row records, so index r means the same row everywhere.
 * Cells of three kinds convert among text, numbers, dates and booleans, and a change reports
 * through OnCellChanged with the column and row last passed to Cell. Hints sit in the owner's map
 * keyed by cell address, and a flag in the cell tells whether an entry exists.
 */
#include "grid/model/cell_store.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <new>

#include "platform/base/assert.h"
#include "platform/base/date_time.h"
#include "platform/base/exception.h"
#include "platform/base/number_conv.h"
#include "platform/sys/memory.h"

namespace kx {
namespace {

std::string Narrow(const WideString& text) {
  return WideToAnsi(text);
}

// Runs parse on the text in the ANSI code page; short ASCII texts (every number
// the program writes) go through a buffer on the stack instead of a conversion.
template <typename Parse>
auto ParseNarrow(const WideString& text, Parse parse) {
  char buffer[64];
  // Only texts shorter than the buffer whose units are all ASCII qualify; each such unit fits a
  // char as it is. "12.5" takes this path, while a text with an accented letter goes through
  // Narrow.
  if (text.size() < sizeof buffer &&
      std::all_of(text.begin(), text.end(), [](char16_t u) { return u < 0x80; })) {
    std::copy(text.begin(), text.end(), buffer);
    return parse(std::string_view(buffer, text.size()));
  }
  return parse(std::string_view(Narrow(text)));
}
WideString Widen(const std::string& text) {
  return AnsiToWide(text);
}

}  // namespace

void TCell::Changed() {
  // The owner reports the position last requested through Cell, not one stored in this cell.
  m_owner.CellChangedByCell();
}

void TCell::SetColor(TColor color) {
  m_color = color;
  if (!m_suppressed) Changed();
}

TCell::~TCell() {
  // Arena slots are reused, so an entry left behind would become the hint of the next cell built
  // at the same address.
  if (m_hasHint) m_owner.m_hints.erase(this);
}

const WideString& TCell::Hint() const {
  static const WideString none;
  if (!m_hasHint) return none;
  return m_owner.m_hints.find(this)->second;
}

void TCell::SetHint(const WideString& hint) {
  // An empty hint removes the entry instead of storing empty text, so the flag stays true only
  // while an entry exists; Hint relies on that.
  if (hint.empty()) {
    if (m_hasHint) m_owner.m_hints.erase(this);
    m_hasHint = false;
  } else {
    m_owner.m_hints.insert_or_assign(this, hint);
    m_hasHint = true;
  }
  if (!m_suppressed) Changed();
}

// Text cells.
bool TStringCell::AsBoolean() const {
  std::string text = Narrow(m_value);
  // Accepts True or False in any ASCII case, or any integer, where non-zero is true: "0" gives
  // false and "-3" gives true. Anything else raises EConvertError quoting the text.
  if (SameTextAscii(text, "True")) return true;
  if (SameTextAscii(text, "False")) return false;
  int number = 0;
  if (TryStrToInt(text, number)) return number != 0;
  throw EConvertError("'" + text + "' is not a valid boolean value");
}
double TStringCell::AsDateTime() const {
  // An empty text reads as date 0 instead of raising.
  if (m_value.empty()) return 0;
  return StrToDateTime(Narrow(m_value));
}
void TStringCell::SetAsDateTime(double value) {
  m_value = Widen(DateTimeToStr(value));
  TCell::SetAsDateTime(value);
}
double TStringCell::AsFloat() const {
  return ParseNarrow(m_value, [](std::string_view t) { return StrToFloat(t); });
}
int TStringCell::AsInteger() const {
  return ParseNarrow(m_value, [](std::string_view t) { return StrToInt(t); });
}
void TStringCell::SetAsBoolean(bool value) {
  m_value = value ? u"True" : u"False";
  TCell::SetAsBoolean(value);
}
void TStringCell::SetAsFloat(double value) {
  m_value = Widen(FloatToStr(value));
  TCell::SetAsFloat(value);
}
void TStringCell::SetAsInteger(int value) {
  m_value = Widen(IntToStr(value));
  TCell::SetAsInteger(value);
}
void TStringCell::SetAsString(const WideString& value) {
  m_value = value;
  TCell::SetAsString(value);
}
void TStringCell::Clear() {
  m_value.clear();
  Changed();
}

// Number cells.
// Beyond the int range the nearest int, so the sign of a large value stays.
int TFloatCell::AsInteger() const {
  return static_cast<int>(std::clamp<std::int64_t>(
      RoundHalfEven(m_value), std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
WideString TFloatCell::AsString() const {
  return Widen(FloatToStr(m_value));
}
void TFloatCell::SetAsBoolean(bool value) {
  m_value = 0;
  TCell::SetAsBoolean(value);
}
void TFloatCell::SetAsDateTime(double value) {
  m_value = value;
  TCell::SetAsDateTime(value);
}
void TFloatCell::SetAsFloat(double value) {
  m_value = value;
  TCell::SetAsFloat(value);
}
void TFloatCell::SetAsInteger(int value) {
  m_value = value;
  TCell::SetAsInteger(value);
}
void TFloatCell::SetAsString(const WideString& value) {
  m_value = ParseNarrow(
      value, [](std::string_view t) { return StrToFloat(t); });  // raises before anything changes
  TCell::SetAsString(value);
}
void TFloatCell::Clear() {
  m_value = 0;
  Changed();
}

// Image (integer) cells.
WideString TIntegerCell::AsString() const {
  return Widen(IntToStr(m_value));
}
void TIntegerCell::SetAsBoolean(bool value) {
  m_value = value ? 1 : 0;
  TCell::SetAsBoolean(value);
}
void TIntegerCell::SetAsDateTime(double value) {
  m_value = 0;
  TCell::SetAsDateTime(value);
}
void TIntegerCell::SetAsFloat(double value) {
  m_value = static_cast<int>(RoundHalfEven(value));
  TCell::SetAsFloat(value);
}
void TIntegerCell::SetAsInteger(int value) {
  m_value = value;
  TCell::SetAsInteger(value);
}
void TIntegerCell::SetAsString(const WideString& value) {
  // An empty text stores 0 instead of raising.
  m_value = value.empty() ? 0 : ParseNarrow(value, [](std::string_view t) { return StrToInt(t); });
  TCell::SetAsString(value);
}
void TIntegerCell::Clear() {
  m_value = 0;
  Changed();
}

// The store's cell memory.
TCells::CellArena::CellArena(std::size_t slotSize)
    : m_slotSize((std::max(slotSize, sizeof(void*)) + alignof(TCell) - 1) / alignof(TCell) *
                 alignof(TCell)) {}

namespace {
constexpr std::size_t kFirstBlockBytes = 4096;
constexpr std::size_t kHugeBlockBytes = std::size_t{2} << 20;  // one huge page
}  // namespace

// Blocks come from malloc or aligned_alloc, and free releases both.
void TCells::CellArena::FreeCell::operator()(std::byte* block) const {
  std::free(block);
}

// Blocks double from 4 KiB up to 2 MiB, so a small grid stays small; the 2 MiB
// blocks of a big one are backed by huge pages where the system offers them,
// which saves most of the page faults of filling it.
void TCells::CellArena::AddBlock() {
  // Block n has 4096 << n bytes, up to 2 MiB: 4096, 8192 and so on up to the tenth block. Capping
  // the shift at 16 keeps it from overflowing once many blocks exist.
  std::size_t bytes =
      std::min(kFirstBlockBytes << std::min<std::size_t>(m_blocks.size(), 16), kHugeBlockBytes);
  std::byte* block = nullptr;
  if (bytes == kHugeBlockBytes) {
    block = static_cast<std::byte*>(std::aligned_alloc(kHugeBlockBytes, bytes));
    AdviseHugePages(block, bytes);
  } else {
    block = static_cast<std::byte*>(std::malloc(bytes));
  }
  if (!block) throw std::bad_alloc();
  m_blocks.emplace_back(block);
  // Any tail shorter than a slot goes unused: 48-byte slots give 85 per 4096-byte block.
  m_slotsInLast = bytes / m_slotSize;
  m_usedInLast = 0;
}

// Freed slots are reused last in, first out; each free slot's first bytes hold the link to the
// next one, which is why slots are at least pointer-sized. Otherwise the next untouched slot of
// the last block is used.
void* TCells::CellArena::Allocate() {
  if (m_free) {
    void* slot = m_free;
    m_free = *static_cast<void**>(slot);
    return slot;
  }
  if (m_usedInLast == m_slotsInLast) AddBlock();
  return m_blocks.back().get() + m_slotSize * m_usedInLast++;
}

// Runs no destructor; Destroy runs it before handing the slot back.
void TCells::CellArena::Release(void* slot) {
  *static_cast<void**>(slot) = m_free;
  m_free = slot;
}

void TCells::CellArena::Reset() {
  // Frees every block without destroying cells; DestroyAll destroys them first.
  m_blocks.clear();
  m_slotsInLast = m_usedInLast = 0;
  m_free = nullptr;
}

namespace {
std::size_t CellSize(TCellKind kind) {
  switch (kind) {
    case TCellKind::Float:
      return sizeof(TFloatCell);
    case TCellKind::Integer:
      return sizeof(TIntegerCell);
    case TCellKind::String:
      break;
  }
  return sizeof(TStringCell);
}
}  // namespace

// Every cell of a list is built from templ.Kind, so one slot size fits them all.
TCells::ColumnList::ColumnList(const CellKindTemplate& column)
    : templ(column), arena(CellSize(column.Kind)) {}

TCells::ColumnList::~ColumnList() {
  DestroyAll();
}

// The pointer stays in cells; callers erase or pop it.
void TCells::ColumnList::Destroy(TCell* cell) {
  cell->~TCell();
  arena.Release(cell);
}

void TCells::ColumnList::DestroyAll() {
  for (TCell* cell : cells) cell->~TCell();
  cells.clear();
  arena.Reset();
}

// The store.
TCell* TCells::NewCell(ColumnList& list) {
  void* slot = list.arena.Allocate();
  TCell* cell = nullptr;
  switch (list.templ.Kind) {
    case TCellKind::String:
      cell = new (slot) TStringCell(*this);
      break;
    case TCellKind::Float:
      cell = new (slot) TFloatCell(*this);
      break;
    case TCellKind::Integer:
      cell = new (slot) TIntegerCell(*this);
      break;
  }
  cell->m_fontStyle = list.templ.FontStyle;
  cell->SetColor(list.templ.Color);  // suppressed: no notification
  // Changes made from here on notify the owner.
  cell->m_suppressed = false;
  return cell;
}

bool TCells::AddColumn(const CellKindTemplate& column) {
  if (ColumnCount() >= kMaxGridColumns) return false;
  return InsertColumn(ColumnCount(), column);
}

bool TCells::InsertColumn(int index, const CellKindTemplate& column) {
  if (ColumnCount() >= kMaxGridColumns) return false;
  // An out-of-range index is clamped: -5 inserts first, and a large index appends.
  index = std::clamp(index, 0, ColumnCount());
  auto list = std::make_unique<ColumnList>(column);
  list->cells.reserve(m_rows.size());
  // If making a cell throws, the list's destructor destroys the cells made so far and the store is
  // left as it was.
  for (std::size_t r = 0; r < m_rows.size(); ++r) list->cells.push_back(NewCell(*list));
  m_columns.insert(m_columns.begin() + index, std::move(list));
  m_sorted = false;
  return true;
}

void TCells::DeleteColumn(int index) {
  if (index < 0 || index >= ColumnCount()) return;
  // Destroying the list destroys its cells and frees its arena.
  m_columns.erase(m_columns.begin() + index);
}

// Only cells made later take the new look; NewCell copies the template when each cell is built.
void TCells::SetColumnLook(int index, TColor color, TFontStyles fontStyle) {
  if (index < 0 || index >= ColumnCount()) return;
  CellKindTemplate& templ = m_columns[static_cast<std::size_t>(index)]->templ;
  templ.Color = color;
  templ.FontStyle = fontStyle;
}

void TCells::MoveColumn(int from, int to) {
  if (from < 0 || from >= ColumnCount() || to < 0 || to >= ColumnCount() || from == to) return;
  std::unique_ptr<ColumnList> moving = std::move(m_columns[static_cast<std::size_t>(from)]);
  m_columns.erase(m_columns.begin() + from);
  // Moving 0 to 2 in [A,B,C,D] gives [B,C,A,D].
  m_columns.insert(m_columns.begin() + to, std::move(moving));
}

namespace {
// Grows a list by half its size when it is full, so that the next append cannot fail.
template <typename List>
void ReserveOneMore(List& list) {
  if (list.size() < list.capacity()) return;
  // At size 16 and capacity 16 it reserves 24; an empty list gets 16.
  list.reserve(std::max<std::size_t>(16, list.size() + list.size() / 2));
}
}  // namespace

void TCells::MakeRoomForRow() {
  ReserveOneMore(m_rows);
  for (auto& list : m_columns) ReserveOneMore(list->cells);
}

// Returns the index of the first new row, or the row count unchanged when count is not positive.
// Each new row counts as shown.
int TCells::AppendRows(int count) {
  int first = RowCount();
  if (count <= 0) return first;
  for (int i = 0; i < count; ++i) {
    // Room first, so that running out of memory leaves no row half made.
    MakeRoomForRow();
    std::size_t made = 0;
    try {
      for (; made < m_columns.size(); ++made) {
        ColumnList& list = *m_columns[made];
        list.cells.push_back(NewCell(list));
      }
    } catch (...) {
      // Undoes only this row's cells in the earlier columns; rows finished in earlier passes stay.
      for (std::size_t c = 0; c < made; ++c) {
        m_columns[c]->Destroy(m_columns[c]->cells.back());
        m_columns[c]->cells.pop_back();
      }
      throw;
    }
    TRow row;
    row.Height = m_defaultRowHeight;
    // Room was reserved above, so this append needs no allocation.
    m_rows.push_back(row);
    ++m_shownRowCount;
  }
  m_sorted = false;
  return first;
}

void TCells::InsertRowAt(int index) {
  index = std::clamp(index, 0, RowCount());
  // Made at the end, then moved into place: nothing can fail half-way.
  AppendRows(1);
  for (auto& list : m_columns) {
    // Rotating moves the new last element to index: [a,b,c,new] at index 1 gives [a,new,b,c].
    std::rotate(list->cells.begin() + index, list->cells.end() - 1, list->cells.end());
  }
  std::rotate(m_rows.begin() + index, m_rows.end() - 1, m_rows.end());
  m_sorted = false;
}

void TCells::SetRowVisible(int index, bool visible) {
  TRow& row = Row(index);
  if (row.Visible == visible) return;
  bool wasShown = row.Shown();
  row.Visible = visible;
  // The shown count changes only when Shown flips, which a change to Visible need not cause.
  if (wasShown != row.Shown()) m_shownRowCount += row.Shown() ? 1 : -1;
}

void TCells::DeleteRowAt(int index) {
  if (index < 0 || index >= RowCount()) ThrowListIndexError(index);
  for (auto& list : m_columns) {
    list->Destroy(list->cells[static_cast<std::size_t>(index)]);
    list->cells.erase(list->cells.begin() + index);
  }
  // Read before the erase, while the row is still there.
  if (m_rows[static_cast<std::size_t>(index)].Shown()) --m_shownRowCount;
  m_rows.erase(m_rows.begin() + index);
}

void TCells::ClearAllRows() {
  for (auto& list : m_columns) list->DestroyAll();
  m_rows.clear();
  m_shownRowCount = 0;
  m_sorted = false;
}

void TCells::SwapRows(int a, int b) {
  for (int index : {a, b}) {
    if (index < 0 || index >= RowCount()) ThrowListIndexError(index);
  }
  if (a == b) return;
  auto ua = static_cast<std::size_t>(a);
  auto ub = static_cast<std::size_t>(b);
  for (auto& list : m_columns) std::swap(list->cells[ua], list->cells[ub]);
  std::swap(m_rows[ua], m_rows[ub]);
}

void TCells::ReverseRows() {
  for (auto& list : m_columns) std::reverse(list->cells.begin(), list->cells.end());
  std::reverse(m_rows.begin(), m_rows.end());
}

// order[k] is the old index of the row that goes to position k: {2,0,1} on [a,b,c] gives [c,a,b].
// order must be a permutation of the row indexes; only its size is checked.
void TCells::ApplyOrder(const std::vector<int>& order) {
  KX_ASSERT(order.size() == m_rows.size());
  if (order.size() != m_rows.size()) return;
  // Both scratch lists exist before anything moves, so that running out of
  // memory cannot leave the columns in different orders.
  std::vector<TCell*> cells(order.size());
  std::vector<TRow> rows(order.size());
  for (auto& list : m_columns) {
    for (std::size_t k = 0; k < order.size(); ++k)
      cells[k] = list->cells[static_cast<std::size_t>(order[k])];
    std::copy(cells.begin(), cells.end(), list->cells.begin());
  }
  for (std::size_t k = 0; k < order.size(); ++k)
    rows[k] = m_rows[static_cast<std::size_t>(order[k])];
  // Swapping the vectors takes the new order without allocating.
  m_rows.swap(rows);
}

TRow& TCells::Row(int row) {
  if (row < 0 || row >= RowCount()) ThrowListIndexError(row);
  return m_rows[static_cast<std::size_t>(row)];
}

const TRow& TCells::Row(int row) const {
  if (row < 0 || row >= RowCount()) ThrowListIndexError(row);
  return m_rows[static_cast<std::size_t>(row)];
}

TCell& TCells::Cell(int column, int row) {
  // Recorded before the checks, so the next change report names this position.
  m_lastColumn = column;
  m_lastRow = row;
  if (row < 0 || row >= RowCount()) ThrowListIndexError(row);
  // Callers check the column; a bad one still gets the list error, not undefined behaviour.
  if (column < 0 || column >= ColumnCount()) ThrowListIndexError(column);
  return *m_columns[static_cast<std::size_t>(column)]->cells[static_cast<std::size_t>(row)];
}

void TCells::CellChangedByCell() {
  if (OnCellChanged) OnCellChanged(*this, m_lastColumn, m_lastRow);
  // Any cell change clears the sorted flag after the handler runs.
  m_sorted = false;
}

}  // namespace kx
