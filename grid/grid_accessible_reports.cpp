// What the grid tells assistive technology: its object, the selection moving
// and the rows changing.
#include "grid/custom_grid.h"
#include "grid/grid_accessible.h"
#include "platform/forms/forms.h"
#include "platform/window/api.h"

namespace kx {

AccessiblePtr TDgCustomGrid::CreateAccessible() {
  return std::make_shared<GridAccessible>(*this);
}

void TDgCustomGrid::ReportSelectionMoved() {
  Accessibility& accessibility = Screen().Accessibility();
  if (Destroying() || !accessibility.Listening() || !ExistingAccessible()) return;
  AccessiblePtr object = GetAccessible();
  accessibility.Raise({.Kind = AccessibleEventKind::SelectionChanged, .Source = object});
  auto* table = dynamic_cast<GridAccessible*>(object.get());
  if (!table || m_selectedRow < 0 || m_selectedRow >= RowCount()) return;
  int col = table->SelectedDisplayColumn();
  accessibility.Raise({.Kind = AccessibleEventKind::ActiveDescendantChanged,
                       .Source = object,
                       .Child = table->CellAt(m_selectedRow, col)});
}

void TDgCustomGrid::ReportRowsChanged() {
  if (m_rowsChangePosted || Destroying() || !Screen().Accessibility().Listening() ||
      !ExistingAccessible())
    return;
  if (!HandleAllocated()) {
    RowsChangedReported();
    return;
  }
  m_rowsChangePosted = true;
  WindowSystem().PostMessage(Handle(), CM_GRIDROWSCHANGED);
}

void TDgCustomGrid::RowsChangedReported() {
  m_rowsChangePosted = false;
  Accessibility& accessibility = Screen().Accessibility();
  if (Destroying() || !accessibility.Listening() || !ExistingAccessible()) return;
  accessibility.Raise(
      {.Kind = AccessibleEventKind::ChildrenChanged, .Source = GetAccessible(), .Offset = -1});
}

}  // namespace kx
