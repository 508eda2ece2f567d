#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "grid/data_grid.h"
#include "platform/forms/forms.h"
#include "platform/forms/image_list.h"
#include "platform/window/api.h"
#include "platform/window/test_driver.h"

namespace kx {
namespace {

constexpr TColor kLines = 0x00404040;
constexpr TColor kCells = 0x00F0E0D0;
constexpr TColor kHeader = 0x00408080;

// A grid of a text, a number and an image column on a borderless form, with
// flat headers, lines in the active-rows style and full-row selection.
class GridPaintingTest : public ::testing::Test {
 protected:
  GridPaintingTest() {
    form->BorderStyle = TFormBorderStyle::bsNone;
    form->SetBounds(0, 0, 300, 200);
    grid->SetParent(form);
    grid->SetBounds(0, 0, 300, 200);
    grid->SetOptions({TGridOption::goGrid, TGridOption::goHeader, TGridOption::goSelectFullRow});
    grid->SetGridLinesColor(kLines);
    grid->SetGridLinesStyle(TGridLinesStyle::lsActiveRows);
    grid->SetHeaderStyle(THeaderStyle::hsFlatBorders);
    grid->SetSelectionColor(clRed);
    for (TDgCustomColumn* c :
         {static_cast<TDgCustomColumn*>(text), static_cast<TDgCustomColumn*>(number),
          static_cast<TDgCustomColumn*>(image)}) {
      c->SetCollection(&grid->Columns());
      c->SetWidth(60);
      c->SetColor(kCells);
      c->Header().SetColor(kHeader);
    }
    image->SetWidth(30);
    TBitmap picture(16, 16);
    picture.Canvas().Brush().Color = clBlue;
    picture.Canvas().FillRect({0, 0, 16, 16});
    images->AddMasked(picture, clFuchsia);
    image->SetImages(images);
    image->SetAlignment(TAlignment::taCenter);
    other->SetParent(form);
    other->SetBounds(0, 190, 10, 10);
    other->TabStop = true;
    for (int i = 0; i < 3; ++i) {
      int r = grid->AddRow();
      grid->SetCells(0, r, u"row");
      grid->SetCells(1, r, u"5");
      grid->Cell(2, r).SetAsInteger(0);
    }
    form->Show();
    Settle();
  }
  ~GridPaintingTest() override { delete form; }
  void Settle() { session.driver.RunUntilIdle(); }
  TColor At(int x, int y) { return session.driver.ClientPixel(grid->Handle(), {x, y}); }

  HeadlessSession session;
  TForm* form = new TForm(nullptr);
  TDataGrid* grid = new TDataGrid(form);
  TDgTextColumn* text = new TDgTextColumn(form);
  TDgNumberColumn* number = new TDgNumberColumn(form);
  TDgImageColumn* image = new TDgImageColumn(form);
  TImageList* images = new TImageList(form);
  TWinControl* other = new TWinControl(form);
};

TEST_F(GridPaintingTest, RowsAreSeventeenPixelsApartBelowAnEighteenPixelHeader) {
  const TRect client = grid->ClientRect();
  EXPECT_EQ(At(1, 1), kHeader);
  // Flat header lines at R - 1 and B - 1.
  EXPECT_EQ(At(59, 5), ColorToRGB(clGrayText));
  EXPECT_EQ(At(20, 17), ColorToRGB(clGrayText));
  EXPECT_EQ(At(58, 16), kHeader);
  // Row 0 is y 18 to 33, its line at 34; row 1 starts at 35.
  EXPECT_EQ(At(58, 20), kCells);
  EXPECT_EQ(At(58, 18 + 16), kLines);
  EXPECT_EQ(At(58, 35), kCells);
  EXPECT_EQ(At(59, 20), kLines);  // the column's last pixel is its vertical line
  EXPECT_EQ(At(58, 18 + 3 * 17 - 1), kLines);
  // Below the last row the active-rows style shows plain Color, no lines.
  EXPECT_EQ(At(58, 18 + 3 * 17 + 5), ColorToRGB(clWindow));
  EXPECT_EQ(At(59, 18 + 3 * 17 + 5), ColorToRGB(clWindow));
  EXPECT_EQ(At(58, 18 + 4 * 17 - 1), ColorToRGB(clWindow));
  // Right of the columns the grid's Color.
  EXPECT_EQ(At(200, 40), ColorToRGB(clWindow));
  EXPECT_EQ(At(200, 5), ColorToRGB(clWindow));
  EXPECT_LT(200, client.Right);
}

TEST_F(GridPaintingTest, TheSelectedRowShowsOnlyWhileTheGridHasTheFocus) {
  grid->SetFocus();
  grid->SelectCell(0, 1);
  Settle();
  EXPECT_EQ(At(30, 38), clRed);
  EXPECT_EQ(At(30, 20), kCells);
  other->SetFocus();
  Settle();
  EXPECT_EQ(At(30, 38), kCells);  // aoHideSelection: an unfocused grid shows no selection
  grid->SetFocus();
  grid->Cell(1, 1).SetColor(clAqua);
  Settle();
  EXPECT_EQ(At(100, 38), clRed);  // the cell's own colour gives way to the selection
  grid->SelectCell(0, 2);
  Settle();
  EXPECT_EQ(At(100, 38), clAqua);
}

TEST_F(GridPaintingTest, ImagesSitAtTheHalvedCentreAndUnknownIndexesDrawNothing) {
  // Column 2 spans x 120 to 149 (its line at 149); the content rectangle is 120..148.
  // Centre: 120 + 29 / 2 - 16 / 2 = 126; y: 18 + 16 / 2 - 8 = 18.
  EXPECT_EQ(At(126, 18), clBlue);
  EXPECT_EQ(At(125, 18), kCells);
  EXPECT_EQ(At(141, 33), clBlue);
  EXPECT_EQ(At(142, 33), kCells);
  grid->Cell(2, 0).SetAsInteger(1);  // the list holds one image
  Settle();
  EXPECT_EQ(At(126, 18), kCells);
}

TEST_F(GridPaintingTest, AnImageOnlyHeaderCentresItsGlyph) {
  TBitmap glyph(16, 16);
  glyph.Canvas().Brush().Color = clWhite;
  glyph.Canvas().FillRect({0, 0, 16, 16});
  glyph.Canvas().Brush().Color = clRed;
  glyph.Canvas().FillRect({0, 0, 16, 8});
  image->Header().SetGlyph(glyph);
  image->Header().SetDisplayMode(TDisplayMode::dmImageOnly);
  image->Header().SetAlignment(TAlignment::taCenter);
  Settle();
  // Width 30, header 18: glyph at column left + 7, y 1; its white is transparent.
  EXPECT_EQ(At(120 + 7, 1), clRed);
  EXPECT_EQ(At(120 + 6, 1), kHeader);
  EXPECT_EQ(At(120 + 7 + 15, 8), clRed);
  EXPECT_EQ(At(120 + 10, 12), kHeader);
}

TEST_F(GridPaintingTest, WithoutGridLinesRowsAreRowSizeApart) {
  grid->SetOptions({TGridOption::goHeader});
  grid->Invalidate();
  Settle();
  EXPECT_EQ(At(59, 20), kCells);
  EXPECT_EQ(At(30, 18 + 16), kCells);  // row 1 begins at once
  EXPECT_EQ(At(30, 18 + 3 * 16 + 2), ColorToRGB(clWindow));
}

TEST_F(GridPaintingTest, TheSingleBorderIsAOnePixelStaticEdgeOutsideTheClient) {
  HWND h = grid->Handle();
  EXPECT_EQ(grid->BorderStyle(), TBorderStyle::bsSingle);
  EXPECT_EQ(grid->ClientRect(), (TRect{0, 0, 298, 198}));
  EXPECT_EQ(grid->ClientToScreen({0, 0}), (TPoint{1, 1}));
  // Shaded at the top and left, lit at the right and bottom.
  EXPECT_EQ(session.driver.WindowPixel(h, {0, 100}), ColorToRGB(clBtnShadow));
  EXPECT_EQ(session.driver.WindowPixel(h, {150, 0}), ColorToRGB(clBtnShadow));
  EXPECT_EQ(session.driver.WindowPixel(h, {299, 100}), ColorToRGB(clBtnHighlight));
  EXPECT_EQ(session.driver.WindowPixel(h, {150, 199}), ColorToRGB(clBtnHighlight));
  EXPECT_EQ(session.driver.WindowPixel(h, {250, 100}), ColorToRGB(clWindow));
  grid->SetBorderStyle(TBorderStyle::bsNone);
  Settle();
  EXPECT_EQ(grid->ClientRect(), (TRect{0, 0, 300, 200}));
  EXPECT_EQ(session.driver.WindowPixel(h, {299, 100}), ColorToRGB(clWindow));
  EXPECT_EQ(At(1, 1), kHeader);
}

TEST_F(GridPaintingTest, ABlendedSelectionShowsASolidHighlightFrameAsItsFocus) {
  grid->SetFocus();
  grid->SelectCell(0, 1);
  Settle();
  // The dotted focus rectangle along row 1's top (y 35), over the columns' 150 pixels.
  auto topLine = [this] {
    int highlight = 0;
    for (int x = 0; x < 149; ++x) highlight += At(x, 35) == ColorToRGB(clHighlight) ? 1 : 0;
    return highlight;
  };
  EXPECT_LT(topLine(), 149);
  grid->SetAppearanceOptions(grid->AppearanceOptions() +
                             TAppearanceOption::aoAlphaBlendedSelection);
  Settle();
  EXPECT_EQ(topLine(), 149);
  EXPECT_EQ(At(0, 40), ColorToRGB(clHighlight));
  EXPECT_NE(At(30, 40), ColorToRGB(clHighlight));  // inside, the blend
}

TEST_F(GridPaintingTest, FramedLinesAreBlackBelowTheLastRowAndRightOfTheLastColumn) {
  grid->SetGridLinesStyle(TGridLinesStyle::lsFramed);
  Settle();
  const int lastLine = 18 + 3 * 17 - 1;
  EXPECT_EQ(At(30, lastLine), clBlack);
  EXPECT_EQ(At(30, 18 + 16), kLines);  // an inner row keeps the line colour
  EXPECT_EQ(At(149, 20), clBlack);     // the image column is the last visible one
  EXPECT_EQ(At(59, 20), kLines);
  // Below the rows the framed style draws its lines in their colour, not black.
  EXPECT_EQ(At(149, lastLine + 6), kLines);
  EXPECT_EQ(At(30, lastLine + 17), kLines);
  grid->AddRow();  // the frame moves down to the new last row
  Settle();
  EXPECT_EQ(At(30, lastLine), kLines);
  EXPECT_EQ(At(30, lastLine + 17), clBlack);
}

TEST_F(GridPaintingTest, ThreeDLinesLightTheTopAndLeftOfEveryCell) {
  grid->SetAppearanceOptions(grid->AppearanceOptions() + TAppearanceOption::ao3DGridLines);
  Settle();
  // Each row is its 16 pixels plus a lit line above and a line below: 18 apart.
  const TColor lit = ColorToRGB(clBtnHighlight);
  EXPECT_EQ(At(30, 18), lit);  // row 0's top line, T - 1
  EXPECT_EQ(At(30, 19), kCells);
  EXPECT_EQ(At(30, 19 + 16), kLines);
  EXPECT_EQ(At(30, 19 + 17), lit);  // row 1's top line
  EXPECT_EQ(At(30, 19 + 18), kCells);
  EXPECT_EQ(At(0, 25), lit);  // the first column's left line
  EXPECT_EQ(At(59, 25), kLines);
  EXPECT_EQ(At(60, 25), lit);  // the next column's left line
  EXPECT_EQ(At(61, 25), kCells);
}

TEST_F(GridPaintingTest, AHintMarkIsARedCornerOfACellWithAHint) {
  grid->Cell(0, 0).SetHint(u"tip");
  Settle();
  EXPECT_EQ(At(58, 18), kCells);  // no mark without aoHintMarks
  grid->SetAppearanceOptions(grid->AppearanceOptions() + TAppearanceOption::aoHintMarks);
  Settle();
  // Column 0's content ends at 59: the triangle (54, 18), (58, 18), (58, 22).
  for (TPoint p : {TPoint{54, 18}, TPoint{58, 18}, TPoint{58, 22}, TPoint{57, 19}}) {
    EXPECT_EQ(At(p.X, p.Y), clRed) << p.X << "," << p.Y;
  }
  for (TPoint p : {TPoint{53, 18}, TPoint{54, 21}, TPoint{58, 23}, TPoint{59, 18}}) {
    EXPECT_NE(At(p.X, p.Y), clRed) << p.X << "," << p.Y;
  }
  EXPECT_EQ(At(58, 35), kCells);  // row 1 has no hint
}

TEST_F(GridPaintingTest, TheLookSettersRepaintWhatTheyChange) {
  grid->SetFocus();
  grid->SelectCell(0, 1);
  Settle();
  grid->SetSelectionColor(clLime);
  Settle();
  EXPECT_EQ(At(30, 38), clLime);
  // On lime, white text leaves every pixel of the row full green; black text
  // darkens the green of its pixels.
  auto darkPixels = [this] {
    int dark = 0;
    for (int y = 36; y < 50; ++y) {  // inside the dotted focus line
      for (int x = 1; x < 58; ++x) dark += GetGValue(At(x, y)) < 0x80 ? 1 : 0;
    }
    return dark;
  };
  grid->SetHighlightedTextColor(clWhite);
  Settle();
  EXPECT_EQ(darkPixels(), 0);
  grid->SetHighlightedTextColor(clBlack);
  Settle();
  EXPECT_GT(darkPixels(), 5);
  constexpr TColor kNewLines = 0x00654321;
  grid->SetGridLinesColor(kNewLines);
  Settle();
  EXPECT_EQ(At(58, 18 + 16), kNewLines);
  grid->SetAppearanceOptions({});  // an unfocused grid shows its inactive selection
  other->SetFocus();
  Settle();
  grid->SetInactiveSelectionColor(clYellow);
  Settle();
  EXPECT_EQ(At(30, 38), clYellow);
  text->SetSorted(true);
  grid->SetSortedStyle(TSortedStyle::soWhite);
  Settle();
  EXPECT_EQ(At(30, 20), clWhite);
  grid->SetHeaderStyle(THeaderStyle::hsAuto);
  Settle();
  EXPECT_EQ(At(20, 0), ColorToRGB(clBtnHighlight));  // the raised header's top edge
}

TEST_F(GridPaintingTest, HeaderSizeMovesTheBodyAndTheScrollBarFollows) {
  // 11 rows: 10 fit below an 18-pixel header, and a page of 11 needs no bar.
  for (int i = 0; i < 8; ++i) grid->AddRow();
  Settle();
  ASSERT_FALSE(grid->VertScrollBar().Visible());
  grid->SetHeaderSize(40);
  Settle();
  EXPECT_EQ(At(30, 30), kHeader);
  EXPECT_EQ(At(58, 40 + 16), kLines);  // row 0 now ends at 55
  EXPECT_EQ(At(58, 40 + 17), kCells);
  EXPECT_TRUE(grid->VertScrollBar().Visible());  // 9 fit below 40 pixels
  EXPECT_EQ(grid->VertScrollBar().Max(), 11);
  EXPECT_EQ(grid->VertScrollBar().PageSize(), 10);
  grid->SetHeaderSize(-1);  // ignored
  EXPECT_EQ(grid->HeaderSize(), 40);
}

// Screen points of the grid (the form sits at 0, 0 without a frame; the grid's edge is 1 pixel).
TPoint CellPoint(int col, int row) {
  const int lefts[] = {0, 60, 120};
  return {1 + lefts[col] + 10, 1 + 18 + row * 17 + 8};
}

class GridInteractionTest : public GridPaintingTest {
 protected:
  GridInteractionTest() {
    for (int i = 0; i < 3; ++i) {
      int r = grid->AddRow();
      grid->SetCells(0, r, u"more");
    }
    grid->OnMouseDown = [this](TObject*, TMouseButton, TShiftState, int, int) {
      log.push_back("down");
    };
    grid->OnMouseUp = [this](TObject*, TMouseButton, TShiftState, int, int) {
      log.push_back("up");
    };
    grid->OnClick = [this](TObject*) { log.push_back("click"); };
    grid->OnBeforeSelect = [this](TObject*, int, int r, bool&) {
      log.push_back("before " + std::to_string(r));
    };
    grid->OnDeselectCell = [this](TObject*, int, int r) {
      log.push_back("deselect " + std::to_string(r));
    };
    grid->OnSelectCell = [this](TObject*, int, int r) {
      log.push_back("select " + std::to_string(r));
    };
    grid->OnCellClick = [this](TObject*, int c, int r) {
      log.push_back("cell " + std::to_string(c) + "," + std::to_string(r));
    };
    grid->OnCellDblClick = [this](TObject*, int c, int r) {
      log.push_back("dbl " + std::to_string(c) + "," + std::to_string(r));
    };
    grid->OnHeaderClick = [this](TObject*, int c) { log.push_back("header " + std::to_string(c)); };
    Settle();
  }
  std::vector<std::string> log;
};

TEST_F(GridInteractionTest, AClickOnARowRaisesItsEventsInOrderAndPaintsTheRow) {
  session.driver.Click(CellPoint(1, 3));
  EXPECT_EQ(log,
            (std::vector<std::string>{"down", "before 3", "select 3", "click", "up", "cell 1,3"}));
  EXPECT_EQ(grid->SelectedRow(), 3);
  Settle();
  EXPECT_EQ(At(30, 18 + 3 * 17 + 4), clRed);
  log.clear();
  session.driver.Click(CellPoint(0, 1));
  EXPECT_EQ(log, (std::vector<std::string>{"down", "before 1", "deselect 3", "select 1", "click",
                                           "up", "cell 0,1"}));
}

TEST_F(GridInteractionTest, PressAndReleaseOnDifferentRowsOrTheRightButtonGiveNoCellClick) {
  session.driver.MoveTo(CellPoint(0, 3));
  session.driver.Press();
  session.driver.MoveTo(CellPoint(0, 4));
  session.driver.Release();
  EXPECT_EQ(grid->SelectedRow(), 3);
  EXPECT_EQ(std::count(log.begin(), log.end(), "cell 0,4") +
                std::count(log.begin(), log.end(), "cell 0,3"),
            0);
  log.clear();
  session.driver.Click(CellPoint(0, 5), 1);
  EXPECT_EQ(grid->SelectedRow(), 5);
  for (const std::string& entry : log)
    EXPECT_EQ(entry.rfind("cell", 0), std::string::npos) << entry;
  log.clear();
  session.driver.Click({30, 18 + 6 * 17 + 8});  // below the last row: nothing
  EXPECT_EQ(grid->SelectedRow(), 5);
  EXPECT_EQ(std::count(log.begin(), log.end(), "select 6"), 0);
}

TEST_F(GridInteractionTest, ADoubleClickGivesClickDoubleClickClickWithoutSelectingTwice) {
  session.driver.DoubleClick(CellPoint(1, 2));
  std::vector<std::string> cells;
  for (const std::string& entry : log) {
    if (entry.rfind("cell", 0) == 0 || entry.rfind("dbl", 0) == 0 ||
        entry.rfind("select", 0) == 0) {
      cells.push_back(entry);
    }
  }
  EXPECT_EQ(cells, (std::vector<std::string>{"select 2", "cell 1,2", "dbl 1,2", "cell 1,2"}));
}

TEST_F(GridInteractionTest, TheSecondPressOfEveryButtonIsAPressAndOnlyTheMiddleOneRolls) {
  std::vector<std::string> presses;
  grid->OnMouseDown = [&presses](TObject*, TMouseButton button, TShiftState shift, int, int) {
    presses.push_back(std::to_string(static_cast<int>(button)) + (shift & ssDouble ? "d" : ""));
  };
  session.driver.DoubleClick(CellPoint(1, 2), 1);  // right
  EXPECT_EQ(presses, (std::vector<std::string>{"1", "1d"}));
  EXPECT_EQ(std::count(log.begin(), log.end(), "dbl 1,2"), 1);
  EXPECT_EQ(std::count(log.begin(), log.end(), "select 2"), 1);  // the second press does not select
  EXPECT_EQ(std::count(log.begin(), log.end(), "cell 1,2"), 0);  // no left release
  session.driver.Advance(1000);
  presses.clear();
  session.driver.MoveTo(CellPoint(0, 1));
  session.driver.Press(2);
  session.driver.Release(2);
  session.driver.Advance(50);
  session.driver.Press(2);
  EXPECT_EQ(presses, (std::vector<std::string>{"2", "2d"}));
  EXPECT_TRUE(grid->Rolling());
  session.driver.Release(2);
  EXPECT_FALSE(grid->Rolling());
  EXPECT_EQ(grid->SelectedRow(), 2);  // the middle button never selects
}

TEST_F(GridInteractionTest, LeftAndRightPastTheEndColumnsSelectTheSameColumnAndScrollToIt) {
  grid->SetOptions({TGridOption::goGrid, TGridOption::goHeader});  // a cell is selected, not a row
  text->SetWidth(300);  // 300 + 60 + 30 pixels of columns
  grid->SetFocus();
  grid->SelectCell(2, 1);
  SendMessage(grid->Handle(), WM_HSCROLL, SB_LEFT, 0);
  ASSERT_EQ(grid->HorzScrollPosition(), 0);
  log.clear();
  session.driver.PressKey(VK_RIGHT);
  EXPECT_EQ(grid->SelectedColumn(), 2);
  EXPECT_EQ(log, (std::vector<std::string>{"before 1", "select 1"}));
  EXPECT_EQ(grid->HorzScrollPosition(), 390 - grid->ClientRect().Width());
  grid->SelectCell(0, 1);
  log.clear();
  session.driver.PressKey(VK_LEFT);
  EXPECT_EQ(grid->SelectedColumn(), 0);
  EXPECT_EQ(log, (std::vector<std::string>{"before 1", "select 1"}));
  EXPECT_EQ(grid->HorzScrollPosition(), 0);
}

TEST_F(GridInteractionTest, HeaderClicksSortThenReverse) {
  text->SetOptions(text->Options() + TColumnOption::coCanClick + TColumnOption::coCanSort);
  grid->SetCells(0, 0, u"b");
  grid->SetCells(0, 1, u"c");
  grid->SetCells(0, 2, u"a");
  session.driver.Click({20, 8});
  EXPECT_EQ(std::count(log.begin(), log.end(), "header 0"), 1);
  EXPECT_EQ(grid->Cells(0, 0), u"a");
  std::vector<std::u16string> ascending;
  for (int r = 0; r < grid->RowCount(); ++r) ascending.push_back(grid->Cells(0, r));
  session.driver.Advance(600);  // not a double click
  session.driver.Click({20, 8});
  for (int r = 0; r < grid->RowCount(); ++r) {
    EXPECT_EQ(grid->Cells(0, r), ascending[ascending.size() - 1 - static_cast<std::size_t>(r)]);
  }
}

TEST_F(GridInteractionTest, APressRightOfTheLastColumnSelectsNothing) {
  // The columns end at x 150; the grid's client is 298 wide.
  session.driver.ClickAt(grid->Handle(), {200, 18 + 2 * 17 + 8});
  EXPECT_EQ(grid->SelectedRow(), -1);
  EXPECT_EQ(log, (std::vector<std::string>{"down", "click", "up"}));
  session.driver.Advance(1000);
  session.driver.ClickAt(grid->Handle(), {150, 18 + 2 * 17 + 8});  // the last column's end counts
  EXPECT_EQ(grid->SelectedRow(), 2);
}

TEST_F(GridInteractionTest, KeysMoveTheSelectionAndDoNothingWithoutOne) {
  grid->SetFocus();
  session.driver.PressKey(VK_DOWN);
  EXPECT_EQ(grid->SelectedRow(), -1);
  session.driver.PressKey(VK_HOME);
  EXPECT_EQ(grid->SelectedRow(), 0);
  session.driver.PressKey(VK_DOWN);
  session.driver.PressKey(VK_DOWN);
  EXPECT_EQ(grid->SelectedRow(), 2);
  session.driver.PressKey(VK_UP);
  EXPECT_EQ(grid->SelectedRow(), 1);
  session.driver.PressKey(VK_END);
  EXPECT_EQ(grid->SelectedRow(), 5);
  grid->SetOptions(grid->Options() + TGridOption::goDisableKeys);
  session.driver.PressKey(VK_HOME);
  EXPECT_EQ(grid->SelectedRow(), 5);
}

}  // namespace
}  // namespace kx
