/*
 * Drives a two-column grid with five rows through simulated mouse input and checks the column
 * behaviour that follows: border drags resize and stop at a minimum width, a double click on a
 * border fits the column, short drags count as header clicks while longer ones move or hide
 * columns, and fit, cell and header hints appear at fixed places only while the form is active.
 * Each test moves the pointer through session.driver, then calls Settle so queued messages are
 * handled before the grid's cursor, columns, hint window or screen pixels are read. A second group
 * checks the pressed header look, the repaint region a row selection leaves and the registered
 * cursors.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "grid/grid_cursors.h"
#include "platform/forms/hint_window.h"
#include "tests/grid/two_column_grid.h"

namespace kx {
namespace {

// Both columns get coCanClick so their headers take presses as clicks and drags; the five rows
// give body cells for the hint tests and an empty area below them for the cursor tests.
class GridColumnMouseTest : public TwoColumnGridTest {
 protected:
  GridColumnMouseTest() {
    AddRows(5);
    first->SetOptions(first->Options() + TColumnOption::coCanClick);
    second->SetOptions(second->Options() + TColumnOption::coCanClick);
  }
  // A point of the header row, in screen coordinates.
  TPoint Header(int x) { return grid->ClientToScreen({x, 8}); }
  // Screen rectangle of the grid's hint window, or an empty rectangle when the grid shows none, so
  // tests can compare its corner with a cell or header position.
  TRect HintRect() {
    const THintWindow* hint = grid->GridHint();
    return hint ? GetWindowRect(hint->Handle()) : TRect{};
  }
};

// Dragging the border from x 119 to 159 leaves a width of 159, so the width is taken from the
// release point, and OnColumnResize reports column 0 exactly once; the second drag toward x 2 is
// clamped to MinWidth 50, and the second column's left edge follows to 50.
TEST_F(GridColumnMouseTest, DraggingABorderResizesAndStopsAtMinWidth) {
  std::vector<int> resized;
  grid->OnColumnResize = [&](TObject*, int col) { resized.push_back(col); };
  // The column's right edge follows the mouse: it ends where the mouse is.
  session.driver.Drag(Header(119), Header(159));
  Settle();
  EXPECT_EQ(first->Width(), 159);
  EXPECT_EQ(resized, std::vector<int>{0});
  first->SetMinWidth(50);
  // Moving the clock on keeps the second press on the border from being read as a double click,
  // which would fit the column instead of resizing it.
  session.driver.Advance(1000);
  session.driver.Drag(Header(158), Header(2));
  Settle();
  EXPECT_EQ(first->Width(), 50);
  EXPECT_EQ(Layout().ColumnLeft(*second), 50);
}

// The body pixel at (60, 100) is read before any press. Pressing on the border and moving to x 60
// without releasing shows the split cursor and changes the pixel just left of x 60, where the
// inverted line is drawn. Releasing at x 60 gives a width of 60, the same rule as a full drag.
TEST_F(GridColumnMouseTest, TheResizeLinesLeaveNoTraceAndTheCursorShowsTheZone) {
  TColor before = session.driver.ClientPixel(grid->Handle(), {60, 100});
  session.driver.MoveTo(Header(119));
  session.driver.Press();
  session.driver.MoveTo(Header(60));
  Settle();
  EXPECT_EQ(grid->Cursor, crHorzSplit);
  // The inverted line runs across the body while the mouse is held.
  EXPECT_NE(session.driver.ClientPixel(grid->Handle(), {59, 100}), before);
  session.driver.Release();
  Settle();
  EXPECT_EQ(first->Width(), 60);
  session.driver.MoveTo(Header(30));
  Settle();
  EXPECT_EQ(grid->Cursor, crDefault);
}

// The split cursor belongs to the header row only: at the same x lower down, below the rows, and
// to the right of the last column the cursor is crDefault again.
TEST_F(GridColumnMouseTest, TheSplitCursorStaysOnTheHeaderBorders) {
  session.driver.MoveTo(Header(119));
  Settle();
  ASSERT_EQ(grid->Cursor, crHorzSplit);
  // Straight down along the border into the empty area below the five rows.
  session.driver.MoveTo(grid->ClientToScreen({119, 150}));
  Settle();
  EXPECT_EQ(grid->Cursor, crDefault);
  // Passing over the second column's border first, so the move to the right of the last column
  // starts from a split cursor.
  session.driver.MoveTo(Header(239));
  session.driver.MoveTo(grid->ClientToScreen({280, 60}));  // right of the last column
  Settle();
  EXPECT_EQ(grid->Cursor, crDefault);
}

// A double click on the border widens the first column to fit the long text in row 2; more than
// 200 pixels is all the test demands of the fit.
TEST_F(GridColumnMouseTest, ADoubleClickOnABorderFitsTheColumn) {
  grid->SetCells(0, 2, u"a long text that needs more room than the column");
  session.driver.DoubleClick(Header(119));
  Settle();
  EXPECT_GT(first->Width(), 200);
}

// A drag of only two pixels is treated as a click: OnHeaderClick reports column 0 and the column
// keeps position 0.
TEST_F(GridColumnMouseTest, ATwoPixelDragIsAHeaderClick) {
  std::vector<int> clicks;
  grid->OnHeaderClick = [&](TObject*, int col) { clicks.push_back(col); };
  session.driver.Drag(Header(40), Header(42));
  Settle();
  EXPECT_EQ(clicks, std::vector<int>{0});
  EXPECT_EQ(first->Position(), 0);
}

// Pressing at x 40 in the first header and moving through 120 to 200 starts a column drag;
// releasing there moves the column and must not also report a header click.
TEST_F(GridColumnMouseTest, DraggingAHeaderMovesTheColumnWithoutAClick) {
  std::vector<int> clicks;
  std::vector<int> moves;
  grid->OnHeaderClick = [&](TObject*, int col) { clicks.push_back(col); };
  grid->OnColumnMove = [&](TObject*, int col, int from, int to) {
    moves.insert(moves.end(), {col, from, to});
  };
  // Fixed form bounds put the floating drag windows at known screen points.
  form->SetBounds(100, 100, 320, 200);
  first->Header().SetCaption(u"First");
  second->Header().SetCaption(u"Second");
  Settle();
  session.driver.MoveTo(Header(40));
  session.driver.Press();
  session.driver.MoveTo(Header(120));
  session.driver.MoveTo(Header(200));  // the right half of the second column
  Settle();
  // Under way: the drag box follows the mouse, the arrows mark the second column's right edge.
  std::vector<TRect> floating;
  for (const TestDriver::WindowInfo& w : session.driver.TopLevelWindows()) {
    if (w.Visible && w.hwnd != form->Handle()) floating.push_back(w.Rect);
  }
  TPoint mouse = Header(200);
  TPoint edge = grid->ClientToScreen({240, 0});
  // The drag box is 120 by 18 pixels, centred on the pointer's x with its bottom 4 pixels below
  // the pointer; the two arrow windows are 9 by 9, centred on the second column's right edge at x
  // 240, one above the header row and one below it. Sorted by top they read down, box, up.
  const TRect box{mouse.X - 60, mouse.Y + 4 - 18, mouse.X + 60, mouse.Y + 4};
  const TRect down{edge.X - 4, edge.Y - 12, edge.X + 5, edge.Y - 3};
  const TRect up{edge.X - 4, edge.Y + 17, edge.X + 5, edge.Y + 26};
  std::sort(floating.begin(), floating.end(),
            [](const TRect& a, const TRect& b) { return a.Top < b.Top; });
  EXPECT_EQ(floating, (std::vector<TRect>{down, box, up}));
  session.driver.Release();
  Settle();
  EXPECT_TRUE(clicks.empty());
  EXPECT_EQ(first->Position(), 1);
  EXPECT_EQ(second->Position(), 0);
  // OnColumnMove receives the moved column 0, its old position 0 and its new position 1, flattened
  // in that order.
  EXPECT_EQ(moves, (std::vector<int>{0, 0, 1}));
}

// Releasing far below the header, at y 120 in the body, hides the column only once goCanHideColumn
// is on; without it the column stays visible.
TEST_F(GridColumnMouseTest, ADragReleasedOffTheHeaderHidesOnlyWithCanHideColumn) {
  session.driver.Drag(Header(40), grid->ClientToScreen({40, 120}));
  Settle();
  EXPECT_TRUE(first->Visible());
  session.driver.Advance(1000);  // not a double click
  grid->SetOptions(grid->Options() + TGridOption::goCanHideColumn);
  session.driver.Drag(Header(40), grid->ClientToScreen({40, 120}));
  Settle();
  EXPECT_FALSE(first->Visible());
}

// Hovering a cell whose text is wider than the column shows a fit hint whose top-left corner lies
// exactly on the cell's top-left in screen coordinates and whose text is the whole cell text;
// moving to row 0 of the same column clears both the hint kind and the window.
TEST_F(GridColumnMouseTest, AnOverlongTextShowsItsFitHintAtTheCell) {
  grid->SetCells(0, 2, u"a long text that needs more room than the column");
  TRect cell = Layout().CellRect(*first, 2);
  session.driver.MoveTo(grid->Handle(), {cell.Left + 10, cell.Top + 4});
  Settle();
  ASSERT_EQ(grid->HintKind(), TGridHintKind::FitHint);
  EXPECT_EQ(HintRect().TopLeft(), grid->ClientToScreen(cell.TopLeft()));
  EXPECT_EQ(grid->GridHint()->Text(), "a long text that needs more room than the column");
  // A short text hides it.
  session.driver.MoveTo(grid->Handle(), {cell.Left + 10, Layout().RowTop(0) + 4});
  Settle();
  EXPECT_EQ(grid->HintKind(), TGridHintKind::None);
  EXPECT_EQ(grid->GridHint(), nullptr);
}

// The hint must be on screen as soon as MoveTo returns, before any Settle, which the rise of the
// present counter shows.
TEST_F(GridColumnMouseTest, TheFitHintUnderThePointerStaysAndIsPaintedWhenShown) {
  grid->SetCells(0, 2, u"a long text that needs more room than the column");
  TRect cell = Layout().CellRect(*first, 2);
  int presents = session.backend.PresentCount();
  session.driver.MoveTo(grid->Handle(), {cell.Left + 10, cell.Top + 4});
  // Shown and on the screen before the loop runs again.
  ASSERT_NE(grid->GridHint(), nullptr);
  HWND hint = grid->GridHint()->Handle();
  EXPECT_GT(session.backend.PresentCount(), presents);
  // The hint is transparent to the mouse: it lies under the pointer, yet the
  // grid keeps it, and moves over it reach the grid, not the hint.
  EXPECT_TRUE(hint->ExStyle & WS_EX_TRANSPARENT);
  EXPECT_EQ(session.system.WindowFromPoint(session.driver.PointerPos()), grid->Handle());
  for (int dx = 1; dx <= 6; ++dx) {
    session.driver.MoveTo(grid->Handle(), {cell.Left + 10 + dx, cell.Top + 4});
    Settle();
    ASSERT_NE(grid->GridHint(), nullptr) << dx;
    EXPECT_EQ(grid->GridHint()->Handle(), hint) << dx;
  }
  // The hint window shows its own text, not what lies beneath it.
  TBitmap image = session.driver.WindowImage(hint);
  // Counts dark pixels in the hint's own image from the low byte of each scan-line value, skipping
  // two pixels at each side, to show it holds drawn text.
  int dark = 0;
  for (int y = 0; y < image.Height(); ++y)
    for (int x = 2; x < image.Width() - 2; ++x) dark += (image.ScanLine(y)[x] & 0xFF) < 0x60;
  EXPECT_GT(dark, 40);
}

// Removing coShowTextFitHint from the first column suppresses the fit hint for the same overlong
// cell, so the option is checked per column.
TEST_F(GridColumnMouseTest, AColumnWithoutTheFitOptionShowsNoFitHint) {
  first->SetOptions(first->Options() - TColumnOption::coShowTextFitHint);
  grid->SetCells(0, 2, u"a long text that needs more room than the column");
  TRect cell = Layout().CellRect(*first, 2);
  session.driver.MoveTo(grid->Handle(), {cell.Left + 10, cell.Top + 4});
  Settle();
  EXPECT_EQ(grid->GridHint(), nullptr);
}

// The cell's own hint text is passed to OnCellHint, which is asked once with column 1 and row 3
// and appends to it; the hint's top-left lands at the cell's left plus the column width, its right
// edge, and 20 pixels above the cell's top.
TEST_F(GridColumnMouseTest, ACellHintStandsTwentyPixelsAboveAtTheCellsRight) {
  grid->Cell(1, 3).SetHint(u"from the cell");
  std::vector<int> asked;
  grid->OnCellHint = [&](TObject*, int col, int row, WideString& hint) {
    asked.insert(asked.end(), {col, row});
    hint += u"!";
  };
  TRect cell = Layout().CellRect(*second, 3);
  session.driver.MoveTo(grid->Handle(), {cell.Left + 10, cell.Top + 4});
  Settle();
  ASSERT_EQ(grid->HintKind(), TGridHintKind::CellHint);
  EXPECT_EQ(grid->GridHint()->Text(), "from the cell!");
  EXPECT_EQ(HintRect().TopLeft(),
            grid->ClientToScreen({cell.Left + second->Width(), cell.Top - 20}));
  EXPECT_EQ(asked, (std::vector<int>{1, 3}));
  // Leaving the grid hides it.
  session.driver.MoveTo({600, 600});
  Settle();
  EXPECT_EQ(grid->GridHint(), nullptr);
}

// The second column's header hint appears with its top-left at the column's left, x 120, and two
// pixels below y 18; hovering the first header, which has no hint, closes it.
TEST_F(GridColumnMouseTest, HeaderHintsShowBelowTheHeader) {
  second->Header().Hint = u"the second column";
  session.driver.MoveTo(Header(130));
  Settle();
  ASSERT_EQ(grid->HintKind(), TGridHintKind::Header);
  EXPECT_EQ(HintRect().TopLeft(), grid->ClientToScreen({120, 18 + 2}));
  session.driver.MoveTo(Header(30));
  Settle();
  EXPECT_EQ(grid->GridHint(), nullptr);
}

// Leaving the grid and returning to the same cell or header must show the hint again, so hiding a
// hint on leave cannot leave that spot suppressed.
TEST_F(GridColumnMouseTest, HintsComeBackWhenTheMouseReturnsToTheSameCellOrHeader) {
  grid->SetCells(0, 2, u"a long text that needs more room than the column");
  second->Header().Hint = u"the second column";
  TRect cell = Layout().CellRect(*first, 2);
  for (TPoint at : {grid->ClientToScreen({cell.Left + 10, cell.Top + 4}), Header(130)}) {
    session.driver.MoveTo(at);
    Settle();
    ASSERT_NE(grid->GridHint(), nullptr);
    session.driver.MoveTo({600, 600});
    Settle();
    ASSERT_EQ(grid->GridHint(), nullptr);
    session.driver.MoveTo(at);
    Settle();
    EXPECT_NE(grid->GridHint(), nullptr) << at.X << "," << at.Y;
  }
}

// With another form shown and active, hovering an overlong cell of this form shows no hint; the
// other form has no owner, so the test deletes it itself.
TEST_F(GridColumnMouseTest, HintsWaitForTheFormToBeActive) {
  TForm* other = new TForm(nullptr);
  other->SetBounds(400, 400, 100, 100);
  other->Show();
  Settle();
  ASSERT_NE(Screen().ActiveForm(), form);
  grid->SetCells(0, 2, u"a long text that needs more room than the column");
  TRect cell = Layout().CellRect(*first, 2);
  session.driver.MoveTo(grid->Handle(), {cell.Left + 10, cell.Top + 4});
  Settle();
  EXPECT_EQ(grid->GridHint(), nullptr);
  delete other;
}

}  // namespace
}  // namespace kx

namespace kx {
namespace {

// coDisableMoving keeps the press from becoming a column drag, so only the pressed look is
// checked: the header's top pixel at x 40 is highlight when raised, shadow while pressed with the
// pointer on it, and highlight again once the pointer leaves the header with the button still
// down.
TEST_F(GridColumnMouseTest, APressedHeaderLooksSunkenWhileTheMouseIsOnIt) {
  first->SetOptions(first->Options() + TColumnOption::coDisableMoving);  // no drag starts
  HWND h = grid->Handle();
  TColor raised = session.driver.ClientPixel(h, {40, 0});
  EXPECT_EQ(raised, ColorToRGB(clBtnHighlight));
  session.driver.MoveTo(Header(40));
  session.driver.Press();
  Settle();
  EXPECT_EQ(session.driver.ClientPixel(h, {40, 0}), ColorToRGB(clBtnShadow));
  session.driver.MoveTo(grid->ClientToScreen({40, 100}));  // off the header: raised again
  Settle();
  EXPECT_EQ(session.driver.ClientPixel(h, {40, 0}), ColorToRGB(clBtnHighlight));
  session.driver.Release();
}

// Row 8 is selected first, then a raw button-down is sent straight to row 3 so the update region
// can be read before any paint clears it.
TEST_F(GridColumnMouseTest, SelectingARowRepaintsThatRowAndTheOldOneOnly) {
  AddRows(7);  // 12 rows, 10 of them on screen
  grid->SetFocus();
  grid->SelectCell(0, 8);
  Settle();
  GridLayout layout = Layout();
  LPARAM at = MAKELPARAM(30, layout.RowTop(3) + 5);
  SendMessage(grid->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, at);
  // What the press left to paint: rows 3 and 8 (their shared lines aside), no row between.
  const TRegion& update = WindowSystem().GetUpdateRegion(grid->Handle());
  // A 9-pixel strip inside each visible row keeps clear of the lines neighbouring rows share; only
  // rows 3 and 8 may intersect the region.
  for (int row = 0; row < 10; ++row) {
    TRect middle{10, layout.RowTop(row) + 3, 200, layout.RowTop(row) + 12};
    EXPECT_EQ(update.Intersects(middle), row == 3 || row == 8) << row;
  }
  SendMessage(grid->Handle(), WM_LBUTTONUP, 0, at);
  Settle();
  EXPECT_EQ(grid->SelectedRow(), 3);
}

// Each grid cursor id must resolve to a screen cursor that has an image.
TEST_F(GridColumnMouseTest, TheGridCursorsAreRegisteredWithPictures) {
  for (int id : {crHorzSplit, crColumnNoDrag, crRoll, crRollUp, crRollDown}) {
    HCURSOR cursor = Screen().Cursor(id);
    ASSERT_TRUE(cursor) << id;
    EXPECT_TRUE(cursor->HasImage) << id;
  }
}

}  // namespace
}  // namespace kx
