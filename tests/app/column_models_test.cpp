// The three grids of the Football page as the window definition makes them:
// every column's kind, header, width, visibility, colours, alignment, sorting,
// font and hint option, and the grid-wide settings, against tables written out
// value by value.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "grid/data_grid.h"
#include "platform/forms/image_list.h"
#include "skin/controls/skin_page_control.h"
#include "skin/controls/skin_panel.h"
#include "tests/app/login_flow_fixture.h"

namespace kx {
namespace {

enum class Kind { Text, Number, Image };

// Short names for the alignment, sort and colour values that the tables below repeat in nearly
// every row; the colours are compared as raw TColor numbers.
constexpr TAlignment kLeft = TAlignment::taLeftJustify;
constexpr TAlignment kCentre = TAlignment::taCenter;
constexpr TSortType kAlpha = TSortType::stAlphabetic;
constexpr TSortType kNumeric = TSortType::stNumeric;
// kOlive is the header colour checked on every match-table column and on the headed detail-grid
// columns; the other three are cell colours of particular match-table columns only.
constexpr TColor kOlive = 0x00408080;
constexpr TColor kLightBlue = 0x00FFAA55;
constexpr TColor kLightPink = 0x00CCCCFF;
constexpr TColor kPaleYellow = 0x00B3FFFF;

// One column of the match table.
struct TableColumn {
  // Expected caption; captions repeat because the same eight-column block of numbers appears three
  // times.
  std::u16string header;
  Kind kind;
  int width;
  // Only Fl through 2 (indexes 1 to 7) and the last numeric block (24 to 31) are expected visible;
  // ID and the first two blocks are hidden.
  bool visible;
  // Cell background colour, not the header colour, which is checked against kOlive for every
  // column.
  TColor color;
  TAlignment align;
  TSortType sort;
  // Compared only through the fsBold flag, so other font styles on a column do not affect the
  // check.
  bool bold;
  bool fitHint;  // a number column that adds the fit hint
};

// Thirty-two columns in display order, so each entry's index is also the Position its column must
// report. Indexes 8–15, 16–23 and 24–31 are three identical blocks: the six odds columns alternate
// clSilver and clWindow and carry the fit hint, BTTS does not, and the last column of each block
// is bold on its own colour.
const std::vector<TableColumn> kMatchTable{
    {u"ID", Kind::Text, 80, false, clWindow, kLeft, kAlpha, false, false},
    {u"Fl", Kind::Image, 30, true, clWindow, kCentre, kNumeric, false, false},
    {u"Time", Kind::Text, 36, true, clWindow, kCentre, kAlpha, false, false},
    {u"Home", Kind::Text, 146, true, clWindow, kLeft, kAlpha, false, false},
    {u"Away", Kind::Text, 139, true, clWindow, kLeft, kAlpha, false, false},
    {u"1", Kind::Text, 35, true, kLightBlue, kCentre, kAlpha, false, false},
    {u"X", Kind::Text, 40, true, kLightBlue, kCentre, kAlpha, false, false},
    {u"2", Kind::Text, 38, true, kLightBlue, kCentre, kAlpha, false, false},
    {u"1", Kind::Number, 35, false, clSilver, kCentre, kNumeric, false, true},
    {u"X", Kind::Number, 35, false, clWindow, kCentre, kNumeric, false, true},
    {u"2", Kind::Number, 35, false, clSilver, kCentre, kNumeric, false, true},
    {u"0.5", Kind::Number, 35, false, clWindow, kCentre, kNumeric, false, true},
    {u"1.5", Kind::Number, 35, false, clSilver, kCentre, kNumeric, false, true},
    {u"2.5", Kind::Number, 35, false, clWindow, kCentre, kNumeric, false, true},
    {u"BTTS", Kind::Number, 40, false, clSilver, kCentre, kNumeric, false, false},
    {u"Count", Kind::Number, 64, false, kLightPink, kCentre, kNumeric, true, false},
    {u"1", Kind::Number, 35, false, clSilver, kCentre, kNumeric, false, true},
    {u"X", Kind::Number, 35, false, clWindow, kCentre, kNumeric, false, true},
    {u"2", Kind::Number, 35, false, clSilver, kCentre, kNumeric, false, true},
    {u"0.5", Kind::Number, 35, false, clWindow, kCentre, kNumeric, false, true},
    {u"1.5", Kind::Number, 35, false, clSilver, kCentre, kNumeric, false, true},
    {u"2.5", Kind::Number, 35, false, clWindow, kCentre, kNumeric, false, true},
    {u"BTTS", Kind::Number, 40, false, clSilver, kCentre, kNumeric, false, false},
    {u"Count", Kind::Number, 64, false, kLightPink, kCentre, kNumeric, true, false},
    {u"1", Kind::Number, 35, true, clSilver, kCentre, kNumeric, false, true},
    {u"X", Kind::Number, 35, true, clWindow, kCentre, kNumeric, false, true},
    {u"2", Kind::Number, 35, true, clSilver, kCentre, kNumeric, false, true},
    {u"0.5", Kind::Number, 35, true, clWindow, kCentre, kNumeric, false, true},
    {u"1.5", Kind::Number, 35, true, clSilver, kCentre, kNumeric, false, true},
    {u"2.5", Kind::Number, 35, true, clWindow, kCentre, kNumeric, false, true},
    {u"BTTS", Kind::Number, 40, true, clSilver, kCentre, kNumeric, false, false},
    {u"Precent", Kind::Number, 64, true, kPaleYellow, kCentre, kNumeric, true, false},
};

// One column of the detail strip or the detail grid.
struct DetailColumn {
  std::u16string header;  // empty for the strip, which has no header
  Kind kind;
  int width;
  TAlignment align;
  TColor color;
  // Unlike the match table, where every column shares one font colour and height, each detail
  // column sets its own.
  TColor fontColor;
  int fontHeight;
  bool bold;
};

// Five headerless columns, all on clMaroon; the last three use height 18 and only the third is
// bold.
const std::vector<DetailColumn> kStrip{
    {u"", Kind::Image, 30, kCentre, clMaroon, clYellow, 14, false},
    {u"", Kind::Text, 200, kLeft, clMaroon, clBtnFace, 14, false},
    {u"", Kind::Text, 50, kCentre, clMaroon, clLime, 18, true},
    {u"", Kind::Text, 250, kCentre, clMaroon, clYellow, 18, false},
    {u"", Kind::Text, 250, kCentre, clMaroon, clYellow, 18, false},
};

// Nine columns on clWindow with clBtnText; only Season differs from the rest, being 130 wide and
// bold.
const std::vector<DetailColumn> kDetails{
    {u"Season", Kind::Text, 130, kCentre, clWindow, clBtnText, 14, true},
    {u"1", Kind::Text, 60, kCentre, clWindow, clBtnText, 14, false},
    {u"X", Kind::Text, 60, kCentre, clWindow, clBtnText, 14, false},
    {u"2", Kind::Text, 60, kCentre, clWindow, clBtnText, 14, false},
    {u"O0.5", Kind::Text, 60, kCentre, clWindow, clBtnText, 14, false},
    {u"O1.5", Kind::Text, 60, kCentre, clWindow, clBtnText, 14, false},
    {u"O2.5", Kind::Text, 60, kCentre, clWindow, clBtnText, 14, false},
    {u"BTTS", Kind::Text, 60, kCentre, clWindow, clBtnText, 14, false},
    {u"Count", Kind::Text, 60, kCentre, clWindow, clBtnText, 14, false},
};

// Any column that is neither an image nor a number column counts as Text, so the tables can tell
// those two classes apart but nothing finer.
Kind KindOf(const TDgCustomColumn& column) {
  if (dynamic_cast<const TDgImageColumn*>(&column)) return Kind::Image;
  if (dynamic_cast<const TDgNumberColumn*>(&column)) return Kind::Number;
  return Kind::Text;
}

// The grid-wide settings the Parts give.
struct GridLook {
  // Compared as a whole set, so an extra option fails the check as surely as a missing one.
  TGridOptions options;
  TColor linesColor;
  TGridLinesStyle linesStyle;
  THeaderStyle headerStyle;
};

void ExpectLook(const TDataGrid& grid, const GridLook& look) {
  EXPECT_EQ(grid.Options(), look.options);
  EXPECT_EQ(grid.GridLinesColor(), look.linesColor);
  EXPECT_EQ(grid.GridLinesStyle(), look.linesStyle);
  EXPECT_EQ(grid.HeaderStyle(), look.headerStyle);
}

// Each column must be visible and in Arial. Header colour and alignment are checked only where the
// expected caption is non-empty, so for the strip headerColor is never compared.
void ExpectDetailColumns(const TDataGrid& grid, const std::vector<DetailColumn>& expected,
                         TColor headerColor) {
  // A fatal assertion here stops the test before the loop below can index past the grid's real
  // column count.
  ASSERT_EQ(grid.Columns().Count(), static_cast<int>(expected.size()));
  for (std::size_t i = 0; i < expected.size(); ++i) {
    // Tags each failure with the index, since several columns share a caption and the message
    // alone would not say which one failed.
    SCOPED_TRACE("column " + std::to_string(i));
    const DetailColumn& want = expected[i];
    const TDgCustomColumn& column = *grid.Columns().Items(static_cast<int>(i));
    EXPECT_EQ(KindOf(column), want.kind);
    // The position must equal the index, so a column reordered in the definition fails even if
    // every other property matches.
    EXPECT_EQ(column.Position(), static_cast<int>(i));
    EXPECT_EQ(column.Width(), want.width);
    EXPECT_TRUE(column.Visible());
    EXPECT_EQ(column.Alignment(), want.align);
    EXPECT_EQ(column.Color(), want.color);
    EXPECT_EQ(column.Font().Name(), "Arial");
    EXPECT_EQ(column.Font().Color(), want.fontColor);
    EXPECT_EQ(column.Font().Height(), want.fontHeight);
    EXPECT_EQ(column.Font().Style().Has(TFontStyle::fsBold), want.bold);
    EXPECT_EQ(column.Header().Caption(), want.header);
    // An empty caption means no header, as in the strip.
    if (!want.header.empty()) {
      EXPECT_EQ(column.Header().Color(), headerColor);
      EXPECT_EQ(column.Header().Alignment(), kCentre);
    }
  }
}

using ColumnModelsTest = LoginFlowTest;

TEST_F(ColumnModelsTest, TheMatchTableTheStripAndTheDetailGridHaveEveryColumnAsDefined) {
  // The fixture's Open creates and shows the main window; all three grids exist once it returns.
  Open();
  const TDataGrid& table = *form->NG;
  // The match table has grid lines, a header and full-row selection, and nothing else.
  ExpectLook(table, {{TGridOption::goGrid, TGridOption::goHeader, TGridOption::goSelectFullRow},
                     cl3DDkShadow,
                     TGridLinesStyle::lsActiveRows,
                     THeaderStyle::hsFlatBorders});
  EXPECT_EQ(table.SelectionColor(), TColor{0x008658DA});
  EXPECT_FALSE(table.Options().Has(TGridOption::goUseDefaultValues));
  // A cell-click handler must be bound; the row click in the login tests relies on it to fill the
  // detail panel.
  EXPECT_TRUE(static_cast<bool>(table.OnCellClick));
  // Asserted so that the loop never reads a column the grid does not have.
  ASSERT_EQ(table.Columns().Count(), static_cast<int>(kMatchTable.size()));
  for (std::size_t i = 0; i < kMatchTable.size(); ++i) {
    SCOPED_TRACE("match table column " + std::to_string(i));
    const TableColumn& want = kMatchTable[i];
    const TDgCustomColumn& column = *table.Columns().Items(static_cast<int>(i));
    EXPECT_EQ(KindOf(column), want.kind);
    EXPECT_EQ(column.Position(), static_cast<int>(i));
    EXPECT_EQ(column.Header().Caption(), want.header);
    // Every header is kOlive and centred, whatever the alignment of the cells below it.
    EXPECT_EQ(column.Header().Color(), kOlive);
    EXPECT_EQ(column.Header().Alignment(), kCentre);
    EXPECT_EQ(column.Width(), want.width);
    EXPECT_EQ(column.Visible(), want.visible);
    EXPECT_EQ(column.Color(), want.color);
    EXPECT_EQ(column.Alignment(), want.align);
    EXPECT_EQ(column.SortType(), want.sort);
    EXPECT_EQ(column.Font().Name(), "Arial");
    EXPECT_EQ(column.Font().Height(), 14);
    // The whole match table shares Arial, height 14 and clBackground; only boldness varies by
    // column.
    EXPECT_EQ(column.Font().Color(), clBackground);
    EXPECT_EQ(column.Font().Style().Has(TFontStyle::fsBold), want.bold);
    // Text columns show cut text in a hint by default; number columns only where marked.
    EXPECT_EQ(column.HasOption(TColumnOption::coShowTextFitHint),
              want.kind == Kind::Text || want.fitHint);
    // Every column can be sorted, the hidden ones included.
    EXPECT_TRUE(column.HasOption(TColumnOption::coCanSort));
  }
  // Column 1 is the flag column; the reference cast throws if it is not an image column, which
  // ends the test there.
  const auto& flag = dynamic_cast<const TDgImageColumn&>(*table.Columns().Items(1));
  // The flag cells draw from the form's ImageList1, the same list the strip's first column uses
  // below.
  EXPECT_EQ(flag.Images(), static_cast<TCustomImageList*>(form->ImageList1));
  EXPECT_EQ(flag.Header().DisplayMode(), TDisplayMode::dmImageOnly);
  // The flag header shows only a 16 by 16 glyph, with no caption text.
  EXPECT_EQ(flag.Header().Glyph().Width(), 16);
  EXPECT_EQ(flag.Header().Glyph().Height(), 16);

  // The strip has full-row selection but neither grid lines nor a header, and hsAuto for its
  // header style.
  ExpectLook(*form->MG, {{TGridOption::goSelectFullRow},
                         cl3DDkShadow,
                         TGridLinesStyle::lsActiveRows,
                         THeaderStyle::hsAuto});
  // The strip's captions are all empty, so kOlive is passed but never compared.
  ExpectDetailColumns(*form->MG, kStrip, kOlive);
  EXPECT_EQ(dynamic_cast<const TDgImageColumn&>(*form->MG->Columns().Items(0)).Images(),
            static_cast<TCustomImageList*>(form->ImageList1));

  // The detail grid shows lines and a header but no full-row selection.
  ExpectLook(*form->NS, {{TGridOption::goGrid, TGridOption::goHeader},
                         cl3DDkShadow,
                         TGridLinesStyle::lsActiveRows,
                         THeaderStyle::hsFlatBorders});
  ExpectDetailColumns(*form->NS, kDetails, kOlive);

  // Where the three sit: the table fills the page below the count, the strip
  // tops the panel, the detail grid fills the rest of it beside the percent.
  EXPECT_EQ(form->NG->Parent(), static_cast<TWinControl*>(form->ksSkinTabSheet2));
  // The table fills the Football sheet; the strip is a 24-high top band of the panel, and the
  // detail grid fills the panel's remaining space.
  EXPECT_EQ(form->NG->Align(), TAlign::alClient);
  EXPECT_EQ(form->MG->Parent(), static_cast<TWinControl*>(form->ksSkinPanel2));
  EXPECT_EQ(form->MG->Align(), TAlign::alTop);
  EXPECT_EQ(form->MG->Height(), 24);
  EXPECT_EQ(form->NS->Parent(), static_cast<TWinControl*>(form->ksSkinPanel2));
  EXPECT_EQ(form->NS->Align(), TAlign::alClient);
}

}  // namespace
}  // namespace kx
