#include "grid/grid_accessible.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "tests/grid/two_column_grid.h"

namespace kx {
namespace {

class GridAccessibleTest : public TwoColumnGridTest {
 protected:
  GridAccessibleTest() {
    first->Header().SetCaption(u"Home");
    second->Header().SetCaption(u"Away");
    hidden->Header().SetCaption(u"Hidden");
    hidden->SetCollection(&grid->Columns());
    hidden->SetVisible(false);
  }
  AccessiblePtr Table() { return grid->GetAccessible(); }
  AccessibleTable& Model() { return *Table()->GetTable(); }
  TDgTextColumn* hidden = new TDgTextColumn(form);
};

TEST_F(GridAccessibleTest, ATableCountsItsVisibleColumnsInDisplayOrderAndItsRows) {
  AddRows(30);
  grid->SetCells(1, 4, u"B\u00e9ta");
  EXPECT_EQ(Table()->Role(), AccessibleRole::Table);
  EXPECT_TRUE(Table()->States().Has(AccessibleState::ManagesDescendants));
  EXPECT_EQ(Model().RowCount(), 30);
  EXPECT_EQ(Model().ColumnCount(), 2);
  EXPECT_EQ(Model().ColumnName(0), "Home");
  EXPECT_EQ(Model().ColumnName(1), "Away");
  EXPECT_EQ(Model().ColumnName(2), "");
  EXPECT_EQ(Model().CellAt(4, 1)->Name(), "B\xc3\xa9ta");
  grid->Columns().MovePosition(1, 0);
  EXPECT_EQ(Model().ColumnName(0), "Away");
  EXPECT_EQ(Model().CellAt(4, 0)->Name(), "B\xc3\xa9ta");
  EXPECT_EQ(Model().CellAt(4, 1)->Name(), "row 4");
  // Outside the table nothing is made.
  EXPECT_EQ(Model().CellAt(30, 0), nullptr);
  EXPECT_EQ(Model().CellAt(-1, 0), nullptr);
  EXPECT_EQ(Model().CellAt(0, 2), nullptr);
  EXPECT_EQ(Model().ColumnHeader(2), nullptr);
}

TEST_F(GridAccessibleTest, ChildrenAreTheHeadersThenTheCellsRowByRow) {
  AddRows(30);
  AccessiblePtr table = Table();
  EXPECT_EQ(table->ChildCount(), 2 * 31);
  EXPECT_EQ(table->Child(1)->Role(), AccessibleRole::ColumnHeader);
  EXPECT_EQ(table->Child(1)->Name(), "Away");
  AccessiblePtr cell = table->Child(2 + 2 * 7 + 0);
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(cell->Name(), "row 7");
  EXPECT_EQ(cell->IndexInParent(), 2 + 2 * 7);
  EXPECT_EQ(cell->GetTableCell()->Row(), 7);
  EXPECT_EQ(cell->GetTableCell()->Column(), 0);
  EXPECT_EQ(cell->Parent(), table);
  EXPECT_EQ(Model().RowOfChild(1), -1);  // a header
  EXPECT_EQ(Model().ColumnOfChild(2 + 2 * 29 + 1), 1);
  EXPECT_EQ(table->Child(2 * 31), nullptr);
  // A cell someone holds is the same object when asked for again.
  EXPECT_EQ(Model().CellAt(7, 0), cell);
}

TEST_F(GridAccessibleTest, CellsLieWhereTheGridDrawsThemAndShowOnlyInView) {
  AddRows(30);
  GridLayout layout = Layout();
  AccessiblePtr cell = Model().CellAt(2, 1);
  TRect expected = layout.CellRect(*second, 2).Offset(grid->ClientToScreen({0, 0}));
  EXPECT_EQ(cell->Extents(), expected);
  EXPECT_TRUE(cell->States().Has(AccessibleState::Showing));
  EXPECT_EQ(Table()->AccessibleAt({expected.Left + 3, expected.Top + 3}), cell);
  AccessiblePtr header = Model().ColumnHeader(0);
  EXPECT_EQ(header->Extents().Top, grid->ClientToScreen({0, 0}).Y);
  EXPECT_EQ(Table()->AccessibleAt(header->Extents().TopLeft()), header);
  AccessiblePtr below = Model().CellAt(25, 0);
  EXPECT_FALSE(below->States().Has(AccessibleState::Showing));
  EXPECT_TRUE(below->Extents().IsEmpty());
  ASSERT_TRUE(below->DoAction(0));  // selecting it scrolls it into view
  EXPECT_EQ(grid->SelectedRow(), 25);
  EXPECT_TRUE(below->States().Has(AccessibleState::Showing));
  EXPECT_TRUE(below->States().Has(AccessibleState::Selected));
  EXPECT_EQ(Model().SelectedRows(), std::vector<int>{25});
  AccessibleSelection* selection = Table()->GetSelection();
  EXPECT_EQ(selection->SelectedChildCount(), 2);
  EXPECT_EQ(selection->SelectedChild(1), Model().CellAt(25, 1));
  EXPECT_TRUE(selection->IsChildSelected(Model().ChildIndexOfCell(25, 0)));
  EXPECT_TRUE(selection->SelectChild(Model().ChildIndexOfCell(3, 1)));
  EXPECT_EQ(grid->SelectedRow(), 3);
}

TEST_F(GridAccessibleTest, ACellHeldOverARefillAnswersTheRowThatIsThereOrNothing) {
  AddRows(10);
  AccessiblePtr cell = Model().CellAt(8, 0);
  grid->ClearRows();
  EXPECT_EQ(cell->Name(), "");
  EXPECT_FALSE(cell->States().Has(AccessibleState::Showing));
  EXPECT_FALSE(cell->DoAction(0));
  EXPECT_EQ(cell->IndexInParent(), -1);
  AddRows(9);
  EXPECT_EQ(cell->Name(), "row 8");
  delete form;
  form = nullptr;
  EXPECT_EQ(cell->Name(), "");
  EXPECT_EQ(cell->Parent(), nullptr);
}

TEST_F(GridAccessibleTest, ARefillIsReportedOnceAndKeysMoveTheActiveDescendant) {
  AddRows(5);
  struct Log : AccessibleObserver {
    std::vector<AccessibleEvent> events;
    void Notify(const AccessibleEvent& e) override { events.push_back(e); }
  } log;
  Screen().Accessibility().Subscribe(&log);
  AccessiblePtr table = Table();
  grid->ClearRows();
  AddRows(50);  // settles: the posted report arrives
  int refills = 0;
  for (const AccessibleEvent& e : log.events)
    refills += e.Kind == AccessibleEventKind::ChildrenChanged && e.Source == table;
  EXPECT_EQ(refills, 1);
  grid->SetFocus();
  grid->SetSelectedRow(0);
  log.events.clear();
  session.driver.PressKey(VK_DOWN);
  Settle();
  Screen().Accessibility().Unsubscribe(&log);
  EXPECT_EQ(grid->SelectedRow(), 1);
  auto active = std::find_if(log.events.begin(), log.events.end(), [](const auto& e) {
    return e.Kind == AccessibleEventKind::ActiveDescendantChanged;
  });
  ASSERT_NE(active, log.events.end());
  EXPECT_EQ(active->Source, table);
  EXPECT_EQ(active->Child->GetTableCell()->Row(), 1);
  EXPECT_TRUE(active->Child->States().Has(AccessibleState::Selected));
  EXPECT_TRUE(active->Child->States().Has(AccessibleState::Focused));
}

TEST_F(GridAccessibleTest, EveryCellOfTheSelectedRowIsSelectedAndOnlyTheSelectedCellHasTheFocus) {
  AddRows(5);
  auto* other = new TWinControl(form);
  other->SetParent(form);
  other->SetBounds(0, 180, 10, 10);
  grid->SetFocus();
  grid->SelectCell(1, 2);
  ASSERT_EQ(grid->SelectedColumn(), 1);
  AccessiblePtr selected = Model().CellAt(2, 1);
  AccessiblePtr beside = Model().CellAt(2, 0);
  AccessiblePtr below = Model().CellAt(3, 1);
  for (const AccessiblePtr& cell : {selected, beside, below})
    EXPECT_TRUE(cell->States().Has(AccessibleState::Focusable));
  EXPECT_TRUE(selected->States().Has(AccessibleState::Selected));
  EXPECT_TRUE(beside->States().Has(AccessibleState::Selected));
  EXPECT_FALSE(below->States().Has(AccessibleState::Selected));
  EXPECT_TRUE(selected->States().Has(AccessibleState::Focused));
  EXPECT_FALSE(beside->States().Has(AccessibleState::Focused));
  EXPECT_FALSE(below->States().Has(AccessibleState::Focused));
  // The focused cell is found by its column, wherever the column is shown.
  grid->Columns().MovePosition(1, 0);
  EXPECT_TRUE(Model().CellAt(2, 0)->States().Has(AccessibleState::Focused));
  EXPECT_FALSE(Model().CellAt(2, 1)->States().Has(AccessibleState::Focused));
  // While the selected column is hidden, the row's first shown cell stands for it.
  second->SetVisible(false);
  EXPECT_TRUE(Model().CellAt(2, 0)->States().Has(AccessibleState::Focused));
  EXPECT_EQ(Model().CellAt(2, 0)->Name(), "row 2");
  second->SetVisible(true);
  // Without the keyboard no cell has the focus; the row stays selected.
  other->SetFocus();
  ASSERT_TRUE(other->Focused());
  EXPECT_FALSE(Model().CellAt(2, 0)->States().Has(AccessibleState::Focused));
  EXPECT_TRUE(Model().CellAt(2, 0)->States().Has(AccessibleState::Selected));
}

TEST_F(GridAccessibleTest, ACellReadsItsTextThroughTheTextInterfaceAndIsNotKept) {
  AddRows(3);
  grid->SetCells(1, 1, u"B\u00e9ta");
  AccessiblePtr cell = Model().CellAt(1, 1);
  AccessibleText* text = cell->GetText();
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->CharacterCount(), 4);
  EXPECT_EQ(text->GetText(0, -1), "B\xc3\xa9ta");
  EXPECT_EQ(text->GetText(1, 3), "\xc3\xa9t");
  EXPECT_EQ(text->CaretOffset(), -1);
  EXPECT_FALSE(text->SetCaretOffset(1));
  EXPECT_EQ(cell->GetEditableText(), nullptr);
  EXPECT_EQ(Model().CellAt(0, 1)->GetText()->GetText(0, -1), "");
  // A cell is made when asked for and goes when nobody holds it.
  std::weak_ptr<Accessible> asked = Model().CellAt(2, 0);
  EXPECT_TRUE(asked.expired());
  grid->ClearRows();
  EXPECT_EQ(text->CharacterCount(), 0);
  EXPECT_EQ(text->GetText(0, -1), "");
}

// The box of pixels of a cell that differ from its background (the grid
// line at its right excluded), in client coordinates; empty when none. The
// form is borderless, so its window's picture starts at its client's corner.
TRect Ink(TestDriver& driver, TCustomForm& form, TControl& grid, const TRect& cell) {
  TBitmap picture = driver.WindowImage(form.Handle());
  TPoint shift = grid.ClientToScreen({0, 0}) - form.ClientToScreen({0, 0});
  TColor background = ColorToRGB(clWindow);
  TRect ink;
  bool any = false;
  for (int y = cell.Top; y < cell.Bottom; ++y) {
    for (int x = cell.Left; x < cell.Right - 1; ++x) {
      if (picture.ColorAt(x + shift.X, y + shift.Y) == background) continue;
      ink = any ? TRect{std::min(ink.Left, x), std::min(ink.Top, y), std::max(ink.Right, x + 1),
                        std::max(ink.Bottom, y + 1)}
                : TRect{x, y, x + 1, y + 1};
      any = true;
    }
  }
  return ink;
}

// A reader that follows the text it speaks (a magnifier, a braille display's
// cursor) needs each character's box where the grid draws it: the boxes lie
// side by side over the text's pixels, as the column aligns and pads it, and
// a character the ellipsis or the scrolling hides has none.
TEST_F(GridAccessibleTest, ACellsCharactersLieOverTheTextTheGridDraws) {
  AddRows(30);
  first->SetAlignment(TAlignment::taCenter);
  second->SetAlignment(TAlignment::taRightJustify);
  second->SetPadding(6);
  grid->SetCells(0, 3, u"Wimbledon");
  grid->SetCells(1, 3, u"Leeds");
  grid->SetCells(0, 4, u"Borussia M\u00f6nchengladbach Amateure");
  Settle();
  TPoint origin = grid->ClientToScreen({0, 0});
  GridLayout layout = Layout();
  auto boxes = [&](int row, int col) {
    AccessiblePtr cell = Model().CellAt(row, col);  // a cell lives while someone holds it
    AccessibleText* text = cell->GetText();
    std::vector<TRect> out;
    for (int i = 0; i < text->CharacterCount(); ++i) {
      TRect r = text->CharacterExtents(i);
      out.push_back(r.IsEmpty() ? r : r.Offset({-origin.X, -origin.Y}));
    }
    return out;
  };
  for (auto [col, column] : {std::pair{0, first}, std::pair{1, second}}) {
    SCOPED_TRACE(col);
    std::vector<TRect> chars = boxes(3, col);
    ASSERT_FALSE(chars.empty());
    TRect cell = layout.CellRect(*column, 3);
    TRect ink = Ink(session.driver, *form, *grid, cell);
    ASSERT_FALSE(ink.IsEmpty());
    for (std::size_t i = 0; i < chars.size(); ++i) {
      ASSERT_FALSE(chars[i].IsEmpty()) << i;
      EXPECT_TRUE(cell.Contains(chars[i].TopLeft())) << i;
      if (i > 0) {
        EXPECT_EQ(chars[i].Left, chars[i - 1].Right) << i;
        EXPECT_EQ(chars[i].Top, chars[i - 1].Top) << i;
        EXPECT_EQ(chars[i].Height(), chars[i - 1].Height()) << i;
      }
    }
    // The glyphs' pixels lie within the boxes, at most a bearing's pixel inside their ends.
    EXPECT_LE(chars.front().Left, ink.Left);
    EXPECT_GE(chars.front().Left, ink.Left - 1);
    EXPECT_GE(chars.back().Right, ink.Right);
    EXPECT_LE(chars.back().Right, ink.Right + 1);
    EXPECT_LE(chars.front().Top, ink.Top);
    EXPECT_GE(chars.front().Bottom, ink.Bottom);
  }
  std::vector<TRect> cut = boxes(4, 0);
  auto firstHidden =
      std::find_if(cut.begin(), cut.end(), [](const TRect& r) { return r.IsEmpty(); });
  ASSERT_NE(firstHidden, cut.begin());
  ASSERT_NE(firstHidden, cut.end());  // the name is too long for the column
  EXPECT_TRUE(std::all_of(firstHidden, cut.end(), [](const TRect& r) { return r.IsEmpty(); }));
  TRect ink = Ink(session.driver, *form, *grid, layout.CellRect(*first, 4));
  EXPECT_GT(ink.Right, (firstHidden - 1)->Right + 3);  // the ellipsis follows the last one

  // Screen coordinates: the boxes move with the window.
  TRect before = Model().CellAt(3, 0)->GetText()->CharacterExtents(0);
  form->SetBounds(40, 30, 320, 200);
  Settle();
  EXPECT_EQ(Model().CellAt(3, 0)->GetText()->CharacterExtents(0), before.Offset({40, 30}));

  EXPECT_TRUE(Model().CellAt(25, 0)->GetText()->CharacterExtents(0).IsEmpty());  // out of view
  EXPECT_TRUE(Model().CellAt(3, 0)->GetText()->CharacterExtents(9).IsEmpty());
  EXPECT_TRUE(Model().CellAt(3, 0)->GetText()->CharacterExtents(-1).IsEmpty());
}

TEST_F(GridAccessibleTest, AHeadersClickActionSortsAsAClickOnTheHeaderDoes) {
  AddRows(12);
  std::vector<int> clicked;
  grid->OnHeaderClick = [&](TObject*, int col) { clicked.push_back(col); };
  AccessiblePtr header = Model().ColumnHeader(0);
  ASSERT_EQ(header->ActionCount(), 1);
  EXPECT_EQ(header->ActionName(0), "click");
  ASSERT_TRUE(header->DoAction(0));
  EXPECT_EQ(clicked, std::vector<int>{0});
  EXPECT_TRUE(first->Sorted());
  EXPECT_EQ(Model().CellAt(2, 0)->Name(), "row 10");  // sorted as text
  ASSERT_TRUE(header->DoAction(0));
  EXPECT_EQ(first->SortKind(), TSortKind::skDescending);
  EXPECT_EQ(Model().CellAt(0, 0)->Name(), "row 9");
  // The mouse on the header does the same as the action: back to ascending.
  TRect place = header->Extents();
  session.driver.Click({place.Left + place.Width() / 2, place.Top + place.Height() / 2});
  Settle();
  EXPECT_EQ(clicked, (std::vector<int>{0, 0, 0}));
  EXPECT_EQ(first->SortKind(), TSortKind::skAscending);
  EXPECT_EQ(Model().CellAt(0, 0)->Name(), "row 0");
  // A header that cannot be sorted is still clicked; one that cannot be clicked has no action.
  second->SetOptions({TColumnOption::coCanClick});
  ASSERT_TRUE(Model().ColumnHeader(1)->DoAction(0));
  EXPECT_EQ(clicked.back(), 1);
  EXPECT_FALSE(second->Sorted());
  second->SetOptions({});
  EXPECT_EQ(Model().ColumnHeader(1)->ActionCount(), 0);
}

}  // namespace
}  // namespace kx
