#pragma once

#include <map>
#include <utility>

#include "platform/forms/control_accessible.h"
#include "platform/forms/controls.h"

namespace kx {

class TDgCustomGrid;
class TDgCustomColumn;

// Posted to the grid when its rows changed, so that a refill of many rows is
// reported to assistive technology once.
inline constexpr UINT CM_GRIDROWSCHANGED = CM_BASE + 0x40;

// The grid as a table: its visible columns in display order, its rows, a
// header per column and a cell per row and column, each made only when asked
// for; the selection is the selected row, whose cells are the selected children.
// The cell of the selected row and column is the focused one while the grid
// has the keyboard. A cell reads its text through the text interface; a header
// has the click action of the mouse.
class GridAccessible : public ControlAccessible,
                       public AccessibleTable,
                       public AccessibleSelection {
 public:
  explicit GridAccessible(TDgCustomGrid& grid);

  // The visible column at a display index, or nullptr.
  TDgCustomColumn* VisibleColumn(int col) const;
  // The display index of a visible column, -1 for a hidden one.
  int DisplayIndex(const TDgCustomColumn* column) const;
  // The display index of the grid's selected column, the first shown column
  // while that one is hidden; -1 when no column is shown.
  int SelectedDisplayColumn() const;
  // Whether the cell is the selected cell while the grid has the keyboard.
  bool CellFocused(int row, int col) const;
  // The cell's text as the grid shows it; an image cell's hint names it.
  std::string CellText(int row, int col) const;
  // The cell's rectangle on the screen (empty when not shown).
  TRect CellExtents(int row, int col) const;
  TRect HeaderExtents(int col) const;
  // The screen rectangle of a character of the cell's text as the grid draws
  // it; empty when it is not drawn or not in view.
  TRect CellCharacterExtents(int row, int col, int offset) const;
  // Whether the cell's rectangle lies in the grid's client area now.
  bool CellInView(int row, int col) const;
  TDgCustomGrid& Grid() const;

  int RowCount() const override;
  int ColumnCount() const override;
  AccessiblePtr CellAt(int row, int col) override;
  AccessiblePtr ColumnHeader(int col) override;
  std::string ColumnName(int col) const override;
  std::vector<int> SelectedRows() const override;
  bool IsRowSelected(int row) const override;
  bool SelectRow(int row) override;

  int SelectedChildCount() const override;
  AccessiblePtr SelectedChild(int n) override;
  bool IsChildSelected(int childIndex) const override;
  bool SelectChild(int childIndex) override;
  bool DeselectChild(int) override { return false; }

 protected:
  AccessibleRole GetRole() const override { return AccessibleRole::Table; }
  AccessibleStateSet GetStates() const override;
  int GetChildCount() const override;
  AccessiblePtr GetChild(int index) override;
  AccessiblePtr GetChildAt(TPoint screen) override;
  AccessibleTable* TableInterface() override { return this; }
  AccessibleSelection* SelectionInterface() override { return this; }

 private:
  // Cells and headers are kept only while someone holds them; row -1 is a header.
  AccessiblePtr Made(int row, int col);
  std::map<std::pair<int, int>, std::weak_ptr<Accessible>> m_made;
};

}  // namespace kx
