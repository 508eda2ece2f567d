#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "tests/grid/two_column_grid.h"

namespace kx {
namespace {

using GridScrollingTest = TwoColumnGridTest;

TEST_F(GridScrollingTest, ABarAppearsOnlyWhenRowsDoNotFitAndItsPageIsTheVisibleRowsPlusOne) {
  AddRows(3);
  EXPECT_FALSE(grid->VertScrollBar().Visible());
  EXPECT_EQ(grid->VertScrollBar().Max(), 0);
  AddRows(27);
  ASSERT_TRUE(grid->VertScrollBar().Visible());
  EXPECT_EQ(grid->VertScrollBar().Max(), 30);
  // The horizontal bar of 240 pixels of columns is not needed; 200 - 18 = 182 = 10 rows of 17 + 12.
  int fitting = (grid->ClientRect().Height() - 18) / 17;
  EXPECT_EQ(grid->VertScrollBar().PageSize(), fitting + 1);
  EXPECT_LT(grid->ClientRect().Width(), 320);  // the bar takes its place
}

TEST_F(GridScrollingTest, ThumbAtTheBottomShowsTheLastRowsWithoutAGap) {
  AddRows(30);
  SendMessage(grid->Handle(), WM_VSCROLL, SB_BOTTOM, 0);
  Settle();
  GridLayout layout = Layout();
  int fitting = (grid->ClientRect().Height() - 18) / 17;
  EXPECT_EQ(grid->TopRow(), 30 - fitting);
  // The last row is wholly inside the body.
  EXPECT_LE(layout.RowTop(29) + 17, layout.Body().Bottom);
  EXPECT_GT(layout.RowTop(29) + 17 + 17, layout.Body().Bottom);
}

TEST_F(GridScrollingTest, ClearRowsHidesTheBarAndResetsTheTopRow) {
  AddRows(40);
  SendMessage(grid->Handle(), WM_VSCROLL, SB_PAGEDOWN, 0);
  ASSERT_GT(grid->TopRow(), 0);
  grid->ClearRows();
  Settle();
  EXPECT_EQ(grid->TopRow(), 0);
  EXPECT_FALSE(grid->VertScrollBar().Visible());
  // The first and the last shown row are reset to 0, not "none".
  EXPECT_EQ(grid->FirstShownRow(), 0);
  EXPECT_EQ(grid->LastShownRow(), 0);
}

TEST_F(GridScrollingTest, OneWheelStepIsOneRowAndCtrlMakesItAPage) {
  AddRows(40);
  grid->SetFocus();  // the wheel goes to the focused window
  session.driver.Wheel(-WHEEL_DELTA, InBody());
  Settle();
  EXPECT_EQ(grid->TopRow(), 1);
  session.driver.Wheel(-WHEEL_DELTA, InBody(), TestDriver::Ctrl);
  Settle();
  EXPECT_EQ(grid->TopRow(), 1 + grid->VertScrollBar().PageSize());
  session.driver.Wheel(WHEEL_DELTA, InBody());
  Settle();
  EXPECT_EQ(grid->TopRow(), grid->VertScrollBar().PageSize());
}

}  // namespace
}  // namespace kx

namespace kx {
namespace {

TEST_F(GridScrollingTest, ScrollMessagesClampAndRaiseTheScrollEvent) {
  AddRows(30);
  std::vector<int> positions;
  grid->OnVerticalScroll = [&](TObject*, int position) { positions.push_back(position); };
  HWND h = grid->Handle();
  SendMessage(h, WM_VSCROLL, SB_LINEUP, 0);  // already at the top
  SendMessage(h, WM_VSCROLL, SB_LINEDOWN, 0);
  SendMessage(h, WM_VSCROLL, SB_PAGEDOWN, 0);
  SendMessage(h, WM_VSCROLL, SB_PAGEDOWN, 0);  // past the end: pulled back
  SendMessage(h, WM_VSCROLL, SB_ENDSCROLL, 0);
  int page = grid->VertScrollBar().PageSize();
  int last = 30 - page + 1;
  EXPECT_EQ(positions, (std::vector<int>{0, 1, 1 + page, last, last}));
  EXPECT_EQ(grid->TopRow(), last);
  SendMessage(h, WM_VSCROLL, SB_TOP, 0);
  EXPECT_EQ(grid->TopRow(), 0);
}

TEST_F(GridScrollingTest, ScrollingOneRowRepaintsOnlyTheUncoveredStrip) {
  AddRows(30);
  int painted = 0;
  grid->OnCellColoring = [&](TObject*, int, int, TColor&, TColor&, TCellState) { ++painted; };
  SendMessage(grid->Handle(), WM_VSCROLL, SB_LINEDOWN, 0);
  Settle();
  // One new row of two cells at the bottom, and the partly shown row below it.
  EXPECT_GT(painted, 0);
  EXPECT_LE(painted, 2 * 3);
  EXPECT_EQ(grid->TopRow(), 1);
}

TEST_F(GridScrollingTest, KeysScrollTheSelectionIntoView) {
  AddRows(30);
  grid->SetFocus();
  grid->SelectCell(0, 0);
  int fitting = (grid->ClientRect().Height() - 18) / 17;
  for (int i = 0; i < fitting; ++i) session.driver.PressKey(VK_DOWN);
  Settle();
  EXPECT_EQ(grid->SelectedRow(), fitting);
  EXPECT_EQ(grid->TopRow(), 1);  // the selected row is the last wholly visible one
  session.driver.PressKey(VK_END);
  EXPECT_EQ(grid->SelectedRow(), 29);
  EXPECT_EQ(grid->TopRow(), 30 - fitting);
  session.driver.PressKey(VK_HOME);
  EXPECT_EQ(grid->TopRow(), 0);
}

TEST_F(GridScrollingTest, DeletingRowsKeepsTheTopRowOnAnExistingRow) {
  AddRows(30);
  SendMessage(grid->Handle(), WM_VSCROLL, SB_BOTTOM, 0);
  while (grid->RowCount() > 2) grid->DeleteRow(grid->RowCount() - 1);
  EXPECT_LT(grid->TopRow(), grid->RowCount());
  grid->DeleteRow(1);
  grid->DeleteRow(0);
  EXPECT_EQ(grid->TopRow(), 0);
  EXPECT_EQ(grid->RowCount(), 0);
}

TEST_F(GridScrollingTest, HidingRowsCountsShownRowsAndMovesTheBar) {
  AddRows(12);
  ASSERT_TRUE(grid->VertScrollBar().Visible());
  EXPECT_EQ(grid->FirstShownRow(), 0);
  grid->SetRowShown(0, false);
  grid->SetRowShown(11, false);
  EXPECT_EQ(grid->Store().ShownRowCount(), 10);
  EXPECT_EQ(grid->FirstShownRow(), 1);
  EXPECT_EQ(grid->LastShownRow(), 10);
  EXPECT_EQ(grid->TopRow(), 1);  // the hidden top row gave way
  EXPECT_FALSE(grid->VertScrollBar().Visible());
}

TEST_F(GridScrollingTest, RowSizeAndOptionsTakeEffectWhenSet) {
  AddRows(12);
  ASSERT_TRUE(grid->VertScrollBar().Visible());
  grid->SetRowSize(8);  // the existing rows too
  EXPECT_EQ(grid->Store().Row(11).Height, 8);
  EXPECT_EQ(Layout().RowTop(3), 18 + 3 * 9);
  EXPECT_FALSE(grid->VertScrollBar().Visible());  // 12 rows of 9 pixels fit
  grid->AddRow();
  EXPECT_EQ(grid->Store().Row(12).Height, 8);
  grid->SetOptions({TGridOption::goGrid});
  Settle();
  EXPECT_EQ(Layout().HeaderHeight(), 0);
}

TEST_F(GridScrollingTest, ColumnsWiderThanTheGridScrollHorizontally) {
  AddRows(3);
  first->SetWidth(300);
  Settle();
  ASSERT_TRUE(grid->HorzScrollBar().Visible());
  EXPECT_EQ(grid->HorzScrollBar().Max(), 420);
  EXPECT_EQ(grid->HorzScrollBar().PageSize(), grid->ClientRect().Width() + 1);
  SendMessage(grid->Handle(), WM_HSCROLL, SB_LINERIGHT, 0);
  EXPECT_EQ(grid->HorzScrollPosition(), 5);
  SendMessage(grid->Handle(), WM_HSCROLL, SB_RIGHT, 0);
  EXPECT_EQ(grid->HorzScrollPosition(), 420 - grid->ClientRect().Width());
  EXPECT_EQ(Layout().ColumnLeft(*second), 300 - grid->HorzScrollPosition());
  // Left and Right scroll by the small step in a full-row grid.
  grid->SetFocus();
  session.driver.PressKey(VK_LEFT);
  EXPECT_EQ(grid->HorzScrollPosition(), 420 - grid->ClientRect().Width() - 5);
}

TEST(GridScrollingBeforeTheWindow, ColumnsPlacedBeforeTheWindowScrollByTheWindowsPage) {
  HeadlessSession session;
  auto form = std::make_unique<TForm>(nullptr);
  form->BorderStyle = TFormBorderStyle::bsNone;
  form->SetBounds(0, 0, 320, 200);
  auto* grid = new TDataGrid(form.get());
  grid->SetBounds(0, 0, 320, 200);
  for (int width : {300, 400}) {
    auto* column = new TDgTextColumn(form.get());
    column->SetCollection(&grid->Columns());
    column->SetWidth(width);
  }
  grid->SetParent(form.get());
  form->Show();
  session.driver.RunUntilIdle();
  const int client = grid->ClientRect().Width();
  ASSERT_EQ(grid->HorzScrollBar().Max(), 700);
  EXPECT_EQ(grid->HorzScrollBar().PageSize(), client + 1);
  SendMessage(grid->Handle(), WM_HSCROLL, SB_PAGERIGHT, 0);
  EXPECT_EQ(grid->HorzScrollPosition(), client + 1 - 10);
  SendMessage(grid->Handle(), WM_HSCROLL, SB_RIGHT, 0);
  EXPECT_EQ(grid->HorzScrollPosition(), 700 - client);
}

TEST_F(GridScrollingTest, QuickClicksOnTheBarsEachScroll) {
  AddRows(60);
  first->SetWidth(1200);  // far wider than the grid: both bars, room for two pages
  Settle();
  ASSERT_TRUE(grid->VertScrollBar().Visible());
  ASSERT_GT(grid->HorzScrollBar().Max(), 0);
  std::vector<UINT> presses;
  session.driver.SetMessageHandler([&presses, this](TMsg& m) {
    if (m.hwnd == grid->Handle() &&
        (m.message == WM_NCLBUTTONDOWN || m.message == WM_NCLBUTTONDBLCLK))
      presses.push_back(m.message);
    session.driver.System().TranslateMessage(m);
    session.driver.System().DispatchMessage(m);
  });
  const TRect client = grid->ClientRect();
  // In the non-client area right of and below the client rectangle.
  const TPoint downArrow = grid->ClientToScreen({client.Right + 8, client.Bottom - 5});
  const TPoint pageBelowThumb = grid->ClientToScreen({client.Right + 8, client.Bottom - 40});
  const TPoint rightArrow = grid->ClientToScreen({client.Right - 5, client.Bottom + 8});
  const TPoint pageRightOfThumb = grid->ClientToScreen({client.Right - 40, client.Bottom + 8});
  for (int i = 0; i < 4; ++i) session.driver.Click(downArrow);
  Settle();
  EXPECT_EQ(presses, (std::vector<UINT>{WM_NCLBUTTONDOWN, WM_NCLBUTTONDBLCLK, WM_NCLBUTTONDOWN,
                                        WM_NCLBUTTONDBLCLK}));
  EXPECT_EQ(grid->TopRow(), 4);
  session.driver.Advance(1000);
  const int page = grid->VertScrollBar().LargeChange;
  session.driver.Click(pageBelowThumb);
  session.driver.Click(pageBelowThumb);
  Settle();
  EXPECT_EQ(grid->TopRow(), 4 + 2 * page);
  session.driver.Advance(1000);
  session.driver.Click(rightArrow);
  session.driver.Click(rightArrow);
  Settle();
  const int step = grid->HorzScrollBar().SmallChange;
  EXPECT_EQ(grid->HorzScrollPosition(), 2 * step);
  session.driver.Advance(1000);
  session.driver.Click(pageRightOfThumb);
  session.driver.Click(pageRightOfThumb);
  Settle();
  EXPECT_EQ(grid->HorzScrollPosition(), 2 * step + 2 * grid->HorzScrollBar().LargeChange);
  EXPECT_EQ(std::count(presses.begin(), presses.end(), WM_NCLBUTTONDBLCLK), 5);
}

TEST_F(GridScrollingTest, SortingScrollsTheSelectedRowIntoView) {
  for (int i = 0; i < 30; ++i) {
    int r = grid->AddRow();
    grid->SetCells(0, r, Utf8ToUtf16(std::string(i < 10 ? "0" : "") + std::to_string(i)));
  }
  grid->SelectCell(0, 0);
  first->SetSortKind(TSortKind::skDescending);
  first->SetSorted(true);
  ASSERT_EQ(grid->SelectedRow(), 29);
  EXPECT_EQ(grid->Cells(0, 29), u"00");
  // The row is the last wholly visible one.
  int fitting = grid->VertScrollBar().PageSize() - 1;
  EXPECT_EQ(grid->TopRow(), 30 - fitting);
  EXPECT_LE(Layout().RowTop(29) + 17, Layout().Body().Bottom);
}

TEST_F(GridScrollingTest, UpAndDownScrollOneRowOnlyWhenTheRowCrossesAnEdge) {
  AddRows(30);
  grid->SetFocus();
  grid->SelectCell(0, 1);
  const int fitting = grid->VertScrollBar().PageSize() - 1;
  session.driver.PressKey(VK_UP);  // row 0 is in view: nothing scrolls
  EXPECT_EQ(grid->SelectedRow(), 0);
  EXPECT_EQ(grid->TopRow(), 0);
  grid->SetTopRow(1);  // row 1 on top: row 0 just above
  grid->SelectCell(0, 1);
  session.driver.PressKey(VK_UP);  // crosses the top edge: one row up
  EXPECT_EQ(grid->SelectedRow(), 0);
  EXPECT_EQ(grid->TopRow(), 0);
  grid->SelectCell(0, fitting - 1);  // the last wholly visible row
  session.driver.PressKey(VK_DOWN);  // crosses the bottom edge: one row down
  EXPECT_EQ(grid->SelectedRow(), fitting);
  EXPECT_EQ(grid->TopRow(), 1);
}

TEST_F(GridScrollingTest, AKeyMovingASelectionScrolledOutOfViewBringsItIntoView) {
  AddRows(40);
  grid->SetFocus();
  const int fitting = grid->VertScrollBar().PageSize() - 1;
  // Scrolled away below the selection: the new row becomes the top row.
  grid->SelectCell(0, 0);
  SendMessage(grid->Handle(), WM_VSCROLL, SB_PAGEDOWN, 0);
  ASSERT_GT(grid->TopRow(), 2);
  session.driver.PressKey(VK_DOWN);
  EXPECT_EQ(grid->SelectedRow(), 1);
  EXPECT_EQ(grid->TopRow(), 1);
  // Scrolled away above the selection: it becomes the last wholly visible row.
  grid->SelectCell(0, 30);
  grid->SetTopRow(0);
  session.driver.PressKey(VK_UP);
  EXPECT_EQ(grid->SelectedRow(), 29);
  EXPECT_EQ(grid->TopRow(), 29 - fitting + 1);
  EXPECT_LE(Layout().RowTop(29) + 17, Layout().Body().Bottom);
  grid->SetTopRow(0);
  session.driver.PressKey(VK_DOWN);
  EXPECT_EQ(grid->SelectedRow(), 30);
  EXPECT_EQ(grid->TopRow(), 30 - fitting + 1);
  // A row cut by the bottom edge is not in view either: Down shows the next one whole.
  const int cut = grid->TopRow() + fitting;
  grid->SelectCell(0, cut);
  session.driver.PressKey(VK_DOWN);
  EXPECT_EQ(grid->SelectedRow(), cut + 1);
  EXPECT_EQ(grid->TopRow(), cut + 1 - fitting + 1);
  // Page Up far above the view ends with the selection in view too.
  grid->SelectCell(0, 20);
  grid->SetTopRow(30);
  session.driver.PressKey(VK_PRIOR);
  EXPECT_GE(grid->SelectedRow(), grid->TopRow());
  EXPECT_LT(grid->SelectedRow(), grid->TopRow() + fitting);
}

TEST_F(GridScrollingTest, EveryWayOfMovingTheSelectionSaysSoOnceAndStayingPutSaysNothing) {
  AddRows(30);
  std::vector<std::string> moves;
  grid->OnSelectionMoved = [&](TObject*, int col, int row) {
    moves.push_back(std::to_string(col) + "," + std::to_string(row));
  };
  auto clickRow = [&](int row, int button) {
    session.driver.Click(grid->ClientToScreen({150, Layout().RowTop(row) + 5}), button);
    Settle();
  };
  clickRow(2, 0);  // left button, second column
  clickRow(4, 1);  // right button
  clickRow(4, 1);  // the same cell again: no move
  session.driver.PressKey(VK_DOWN);
  session.driver.PressKey(VK_HOME);
  session.driver.PressKey(VK_HOME);  // already there
  grid->SetSelectedRow(7);
  grid->SelectCell(0, 7);  // another column of the same row
  first->SetSorted(true);  // "row 7" sorts after "row 29"... its record moves with it
  EXPECT_EQ(moves, (std::vector<std::string>{"1,2", "1,4", "1,5", "1,0", "1,7", "0,7", "0,27"}));
  EXPECT_EQ(grid->Cells(0, grid->SelectedRow()), u"row 7");
}

TEST_F(GridScrollingTest, PageDownThatWouldPassTheLastRowSelectsTheLastRow) {
  AddRows(20);
  int fitting = grid->VertScrollBar().PageSize() - 1;
  ASSERT_LT(fitting, 20);
  std::vector<int> asked;
  grid->OnBeforeSelect = [&](TObject*, int, int row, bool&) { asked.push_back(row); };
  grid->SetFocus();
  grid->SelectCell(0, 20 - fitting);  // selected + page = RowCount
  asked.clear();
  session.driver.PressKey(VK_NEXT);
  EXPECT_EQ(grid->SelectedRow(), 19);
  for (int row : asked) EXPECT_LT(row, 20);
  EXPECT_LE(Layout().RowTop(19) + 17, Layout().Body().Bottom);
}

TEST_F(GridScrollingTest, SetTopRowStopsAtTheLastPageAndAtZeroWhenAllRowsFit) {
  AddRows(5);
  grid->SetTopRow(3);
  EXPECT_EQ(grid->TopRow(), 0);
  AddRows(25);
  grid->SetTopRow(29);
  int fitting = grid->VertScrollBar().PageSize() - 1;
  EXPECT_EQ(grid->TopRow(), 30 - fitting);
  EXPECT_EQ(grid->VertScrollBar().Position(), 30 - fitting);
  grid->SetTopRow(4);
  EXPECT_EQ(grid->TopRow(), 4);
}

TEST_F(GridScrollingTest, AddingAndRemovingAColumnUpdatesTheHorizontalBar) {
  AddRows(3);
  ASSERT_FALSE(grid->HorzScrollBar().Visible());
  auto* third = new TDgTextColumn(form);
  third->SetWidth(120);
  third->SetCollection(&grid->Columns());  // 360 pixels of columns
  EXPECT_TRUE(grid->HorzScrollBar().Visible());
  EXPECT_EQ(grid->HorzScrollBar().Max(), 360);
  delete third;
  EXPECT_FALSE(grid->HorzScrollBar().Visible());
  EXPECT_EQ(grid->HorzScrollBar().Max(), 240);
}

TEST_F(GridScrollingTest, GridLinesStyleReMeasuresTheRowsWhenSet) {
  // The bar shows when the page (the wholly visible rows + 1) is below the rows:
  // 12 rows ask for it 17 pixels apart, not 16 pixels apart.
  int body = Layout().Body().Height();
  ASSERT_EQ(body / 16 + 1, 12);
  AddRows(12);
  ASSERT_TRUE(grid->VertScrollBar().Visible());
  grid->SetGridLinesStyle(TGridLinesStyle::lsVerticalOnly);
  EXPECT_FALSE(grid->VertScrollBar().Visible());
  EXPECT_EQ(Layout().RowTop(2), 18 + 2 * 16);
}

TEST_F(GridScrollingTest, TheMiddleButtonRollsWhileHeldAwayFromThePressPoint) {
  AddRows(60);
  TPoint press = grid->ClientToScreen({100, 50});
  session.driver.MoveTo(press);
  session.driver.Press(2);
  Settle();
  ASSERT_TRUE(grid->Rolling());
  session.driver.Advance(300);  // at rest: no scrolling
  EXPECT_EQ(grid->TopRow(), 0);
  session.driver.MoveTo(press + TPoint{0, 60});  // 60 below: a tick every 40 ms
  session.driver.Advance(400);
  Settle();
  EXPECT_GE(grid->TopRow(), 5);
  session.driver.Release(2);
  Settle();
  EXPECT_FALSE(grid->Rolling());
  int top = grid->TopRow();
  session.driver.Advance(400);
  EXPECT_EQ(grid->TopRow(), top);
}

}  // namespace
}  // namespace kx
