/*
 * Gives Accessible its shared behaviour: the public functions check the defunct flag and index
 * ranges before calling the virtual Get functions, so those can assume a live object and valid
 * indexes. Hit-testing descends from an object through its showing children to the deepest one at
 * the point. Also maps role values to protocol names and converts between table cell positions and
 * child indexes.
 */
#include "platform/forms/accessible.h"

#include <array>
#include <limits>

namespace kx {

const char* RoleName(AccessibleRole role) {
  // The names follow the enum's order; the assertion checks only that the counts match.
  static constexpr std::array kNames = {
      "unknown",       "application",   "frame",      "dialog",      "alert",
      "window",        "panel",         "filler",     "push button", "check box",
      "radio button",  "page tab list", "page tab",   "label",       "text",
      "password text", "link",          "image",      "table",       "table cell",
      "column header", "menu",          "popup menu", "menu item",   "check menu item",
      "separator",     "tool tip",      "scroll bar",
  };
  static_assert(kNames.size() == static_cast<std::size_t>(AccessibleRole::ScrollBar) + 1);
  auto index = static_cast<std::size_t>(role);
  return index < kNames.size() ? kNames[index] : "unknown";
}

// With 3 columns, cell (2, 1) is child 3 + 2 * 3 + 1 = 10; indexes 0 … 2 are the headers.
int AccessibleTable::ChildIndexOfCell(int row, int col) const {
  int columns = ColumnCount();
  if (row < 0 || col < 0 || row >= RowCount() || col >= columns) return -1;
  // Computed in long long so a large table cannot overflow; an index beyond int's range gives -1.
  long long index = columns + static_cast<long long>(row) * columns + col;
  return index <= std::numeric_limits<int>::max() ? static_cast<int>(index) : -1;
}

int AccessibleTable::RowOfChild(int childIndex) const {
  int columns = ColumnCount();
  // Header indexes (below columns) and a table without columns give -1; child 10 with 3 columns
  // gives row (10 - 3) / 3 = 2.
  if (columns <= 0 || childIndex < columns) return -1;
  int row = (childIndex - columns) / columns;
  return row < RowCount() ? row : -1;
}

int AccessibleTable::ColumnOfChild(int childIndex) const {
  int columns = ColumnCount();
  // RowOfChild has checked the range and that columns is positive; child 10 gives (10 - 3) % 3 =
  // 1.
  if (RowOfChild(childIndex) < 0) return -1;
  return (childIndex - columns) % columns;
}

void Accessible::Detach() {
  // Repeated calls do nothing, so Detached runs only once.
  if (m_defunct) return;
  m_defunct = true;
  Detached();
}

AccessibleStateSet Accessible::States() const {
  if (m_defunct) return {AccessibleState::Defunct};
  return GetStates();
}

AccessiblePtr Accessible::Child(int index) {
  if (index < 0 || index >= ChildCount()) return nullptr;
  return GetChild(index);
}

// A linear search that compares pointers, so it relies on the parent returning the same object for
// this child.
int Accessible::GetIndexInParent() const {
  AccessiblePtr parent = GetParent();
  if (!parent) return -1;
  int count = parent->ChildCount();
  for (int i = 0; i < count; ++i) {
    if (parent->Child(i).get() == this) return i;
  }
  return -1;
}

AccessiblePtr Accessible::AccessibleAt(TPoint screen) {
  // A point outside this object gives nullptr; inside it with no child there, the object itself is
  // the answer, otherwise the search goes one level deeper each call.
  if (m_defunct || !GetExtents().Contains(screen)) return nullptr;
  AccessiblePtr child = GetChildAt(screen);
  if (!child) return shared_from_this();
  AccessiblePtr deeper = child->AccessibleAt(screen);
  return deeper ? deeper : child;
}

AccessiblePtr Accessible::GetChildAt(TPoint screen) {
  // Later children are drawn over earlier ones, so they are asked first.
  for (int i = ChildCount() - 1; i >= 0; --i) {
    AccessiblePtr child = Child(i);
    // Null and non-showing children are passed over, so hidden controls lying under the point are
    // not returned.
    if (!child || !child->States().Has(AccessibleState::Showing)) continue;
    if (child->Extents().Contains(screen)) return child;
  }
  return nullptr;
}

std::string Accessible::ActionName(int index) const {
  if (index < 0 || index >= ActionCount()) return {};
  return GetActionName(index);
}

std::string Accessible::ActionDescription(int index) const {
  if (index < 0 || index >= ActionCount()) return {};
  return GetActionDescription(index);
}

std::string Accessible::ActionKeyBinding(int index) const {
  if (index < 0 || index >= ActionCount()) return {};
  return GetActionKeyBinding(index);
}

bool Accessible::DoAction(int index) {
  if (index < 0 || index >= ActionCount()) return false;
  return DoActionAt(index);
}

std::vector<AccessibleRelation> Accessible::Relations() const {
  // A defunct object reports no relations without calling GetRelations.
  if (m_defunct) return {};
  return GetRelations();
}

}  // namespace kx
