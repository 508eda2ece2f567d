/*
 * Exercises the skinned page control by building one on the form, giving it tab sheets, a skin or
 * none, and a first active page, then reading back tab rectangles, the scroller, hover and focus
 * state and on-screen pixels through the test driver. The fixture's helpers share the fixture's
 * skin data, so a test that edits the "tab" record through TabRecord changes what every control
 * built after that edit reads. The int-range test puts the ClientRect it overwrites back when its
 * loop ends.
 */
#include "skin/controls/skin_page_control.h"

#include <gtest/gtest.h>

#include <limits>

#include "platform/base/color.h"
#include "platform/window/api.h"
#include "skin/controls/skin_edit.h"
#include "skin/controls/skin_panel.h"
#include "skin/data/skin_data.h"
#include "tests/skin/skin_controls_fixture.h"

namespace kx {
namespace {

class PageControlTest : public SkinControlsTest {
 protected:
  // The form owns the control and each sheet. Sheets are attached before the skin is set and page
  // 0 is activated, and the fixture settles before returning, so every test starts from a laid-out
  // control with the first tab selected.
  TksSkinPageControl* Pages(int width, int tabs, TksSkinData* skin) {
    auto* pages = new TksSkinPageControl(form);
    pages->SetParent(form);
    pages->SetBounds(10, 10, width, 120);
    for (int i = 0; i < tabs; ++i) {
      auto* sheet = new TksSkinTabSheet(form);
      sheet->SetPageControl(pages);
      sheet->SetCaption("Sheet number " + std::to_string(i + 1));
    }
    pages->SetSkinData(skin);
    pages->SetActivePageIndex(0);
    Settle();
    return pages;
  }
  TksDataSkinTabControl& TabRecord() {
    // A dynamic_cast to a reference throws std::bad_cast if the "tab" section is not of this
    // record type, so a wrong skin fails loudly instead of returning null.
    auto index = static_cast<std::size_t>(data->GetControlIndex("tab"));
    return dynamic_cast<TksDataSkinTabControl&>(*data->SkinControls[index]);
  }
  TColor TabPixel(TksSkinPageControl& pages, TPoint p) {
    // Coordinates are in the control's client space, the same space as ItemRect.
    return session.driver.ClientPixel(pages.Handle(), p);
  }
  // The topmost row of near-black caption ink in a rectangle of the control, -1 for none.
  int TopInkRow(TksSkinPageControl& pages, const TRect& r) {
    // Rows are scanned top to bottom and left to right, so the first near-black hit is on the
    // topmost inked row; Right and Bottom are exclusive.
    const TBitmap shown = ImageOf(pages);
    for (int y = r.Top; y < r.Bottom; ++y)
      for (int x = r.Left; x < r.Right; ++x)
        if (Near(shown.ColorAt(x, y), clBlack)) return y;
    return -1;
  }
  // What a point shows once the whole control has been painted afresh.
  TColor RepaintedPixel(TksSkinPageControl& pages, TPoint p) {
    // Comparing this with TabPixel taken before the repaint shows whether the partial repaint
    // after a state change left stale pixels behind.
    pages.Invalidate();
    Settle();
    return TabPixel(pages, p);
  }
};

TEST_F(PageControlTest, UnskinnedTabsAreTwentyPixelsHigh) {
  TksSkinPageControl* pages = Pages(400, 2, nullptr);
  EXPECT_EQ(pages->ItemRect(0).Height(), 20);
  // Without skin data the control has no skin section, reported as -1, and falls back to 20-pixel
  // tabs.
  EXPECT_EQ(pages->SkinIndex(), -1);
}

TEST_F(PageControlTest, OneVisibleTabNeedsNoScroller) {
  TksSkinPageControl* pages = Pages(200, 1, data);
  EXPECT_EQ(pages->TabCount(), 1);
  EXPECT_EQ(pages->Scroller(), nullptr);
}

TEST_F(PageControlTest, OverflowingTabsGetAScrollerThatScrollsTheRow) {
  TksSkinPageControl* pages = Pages(200, 5, data);
  ASSERT_NE(pages->Scroller(), nullptr);
  TksSkinUpDown& scroller = *pages->Scroller();
  // The scroller sits at the right end of the tab row, 40 wide and as high as the row: on a
  // 200-wide control that is {160, 0, 200, 20}.
  EXPECT_EQ(scroller.BoundsRect(), (TRect{200 - 40, 0, 200, 20}));
  EXPECT_GT(scroller.Max, 0);
  int before = pages->ItemRect(1).Left;
  // In the 40-pixel scroller, x 30 is in the right half and x 10 in the left half.
  session.driver.ClickAt(scroller.Handle(), {30, 10});  // the right arrow
  Settle();
  EXPECT_EQ(scroller.Position(), 1);
  EXPECT_LT(pages->ItemRect(1).Left, before);
  // Scrolled back, and wide enough for every tab: the scroller goes.
  session.driver.Advance(1000);
  session.driver.ClickAt(scroller.Handle(), {10, 10});
  Settle();
  EXPECT_EQ(pages->ItemRect(1).Left, before);
  // At 800 pixels all five captions fit, so the control drops the scroller.
  pages->SetBounds(10, 10, 800, 120);
  Settle();
  EXPECT_EQ(pages->Scroller(), nullptr);
}

TEST_F(PageControlTest, ShowingOnlyTheSecondTabSelectsItAndShowsItsPage) {
  TksSkinPageControl* pages = Pages(400, 2, data);
  pages->SetActivePageIndex(1);
  // With page 0's tab hidden, tab indices count only visible tabs, so tab 0 now maps to page 1.
  pages->Pages(0)->SetTabVisible(false);
  pages->Pages(1)->SetTabVisible(true);
  Settle();
  EXPECT_EQ(pages->TabCount(), 1);
  EXPECT_EQ(pages->PageForTab(0), pages->Pages(1));
  EXPECT_EQ(pages->TabIndex(), 0);
  EXPECT_EQ(pages->ActivePage(), pages->Pages(1));
  EXPECT_TRUE(pages->Pages(1)->Visible());
  EXPECT_FALSE(pages->Pages(0)->Visible());
}

TEST_F(PageControlTest, APlainTabLightsUpUnderTheMouseAndGoesBackWhenItLeaves) {
  TksSkinPageControl* pages = Pages(400, 3, nullptr);
  const TRect second = pages->ItemRect(1);
  const TPoint inside{second.Left + 3, second.Top + 3};
  EXPECT_EQ(TabPixel(*pages, inside), ColorToRGB(clBtnFace));
  // The pointer lands well inside the second tab; only the unselected tab under it changes colour.
  session.driver.MoveTo(pages->ClientToScreen({second.Left + 10, second.Top + 8}));
  Settle();
  EXPECT_EQ(pages->HoveredTab(), 1);
  EXPECT_EQ(TabPixel(*pages, inside), TColor{0xD2BDB6});
  // The selected tab keeps its own look under the mouse.
  const TRect first = pages->ItemRect(0);
  session.driver.MoveTo(pages->ClientToScreen({first.Left + 10, first.Top + 8}));
  Settle();
  EXPECT_EQ(pages->HoveredTab(), 0);
  EXPECT_EQ(TabPixel(*pages, inside), ColorToRGB(clBtnFace));
  // The corner pixel of the selected tab keeps its colour while the pointer is over that tab.
  EXPECT_EQ(TabPixel(*pages, {first.Left, first.Top}), TColor{0x800000});
  session.driver.MoveTo(pages->ClientToScreen({200, 100}));
  // The first move stays inside the control away from the tabs and the second leaves it, so the
  // hover index must fall back to -1.
  session.driver.MoveTo({5, 5});
  Settle();
  EXPECT_EQ(pages->HoveredTab(), -1);
}

TEST_F(PageControlTest, ThePlainSelectedTabDarkensWhileTheControlHasTheFocus) {
  TksSkinPageControl* pages = Pages(400, 3, nullptr);
  auto* edit = Place<TksSkinEdit>({10, 300, 200, 320}, nullptr);
  const TPoint inside{pages->ItemRect(0).Left + 5, 5};
  // The unselected-focus colour is read before any focus change, so the later checks compare
  // against the control's own starting look.
  EXPECT_EQ(TabPixel(*pages, inside), TColor{0xD2BDB6});
  pages->SetFocus();
  Settle();
  ASSERT_TRUE(pages->Focused());
  EXPECT_EQ(TabPixel(*pages, inside), TColor{0xB59385});
  edit->SetFocus();
  Settle();
  EXPECT_EQ(TabPixel(*pages, inside), TColor{0xD2BDB6});
}

TEST_F(PageControlTest, TabbingOntoAndOffTheControlSwapsTheSelectedTabsImage) {
  TksSkinPageControl* pages = Pages(400, 2, data);
  auto* edit = Place<TksSkinEdit>({10, 300, 200, 320}, data);
  edit->SetFocus();
  Settle();
  const TRect tab = pages->ItemRect(0);
  // A row of the image's tiled middle, and the row below the tab rectangle that
  // only the selected tab's taller image covers.
  const TPoint band{tab.Left + tab.Width() / 2, 1}, below{tab.Left + tab.Width() / 2, tab.Bottom};
  const TColor unfocused = TabPixel(*pages, band), unfocusedBelow = TabPixel(*pages, below);
  session.driver.PressKey(VK_TAB);
  Settle();
  ASSERT_TRUE(pages->Focused());
  const TColor focused = TabPixel(*pages, band);
  EXPECT_NE(focused, unfocused);
  const int x = tab.Width() / 2;
  // The focus image's middle is tiled from column 3 with a period of 53, so column x maps to 3 +
  // (x - 3) % 53 past the image's offset in the skin: for a tab 80 wide, x is 40 and the skin
  // column is 4 + 3 + 37 = 44.
  EXPECT_EQ(focused, SkinPixel({4 + 3 + (x - 3) % 53, 168 + 1}));  // "focustabrect"
  // Partial painting after the focus change must leave the row below the tab exactly as a full
  // repaint would draw it.
  EXPECT_EQ(TabPixel(*pages, below), RepaintedPixel(*pages, below));
  EXPECT_EQ(RepaintedPixel(*pages, band), focused);
  session.driver.PressKey(VK_TAB);
  Settle();
  ASSERT_TRUE(edit->Focused());
  EXPECT_EQ(TabPixel(*pages, band), unfocused);
  EXPECT_EQ(TabPixel(*pages, below), unfocusedBelow);
}

TEST_F(PageControlTest, TheSelectedCaptionSitsOnTheLineOfItsNeighbours) {
  // The selected tab's image is a pixel taller than the tab; its caption is
  // still centred in the tab, which an odd text height shows.
  TksSkinPageControl* pages = Pages(400, 2, data);
  // With the skin's font off, SetDefaultFont takes effect, so the loop can try several text
  // heights.
  pages->SetUseSkinFont(false);
  // Odd and even heights both appear, so an off-by-one in centring within the taller selected
  // image would show as a one-row difference.
  for (int height : {11, 12, 13, 15, 16, 17}) {
    pages->SetDefaultFont(TFont("Arial", height, {}, clBlack));
    Settle();
    const TRect selected = pages->ItemRect(0), other = pages->ItemRect(1);
    const int top = TopInkRow(*pages, {selected.Left + 4, 0, selected.Right - 4, selected.Bottom});
    ASSERT_GE(top, 0) << height;
    EXPECT_EQ(top, TopInkRow(*pages, {other.Left + 4, 0, other.Right - 4, other.Bottom})) << height;
  }
}

TEST_F(PageControlTest, AHoveredTabTakesTheSkinsHoverImageWhenItHasOne) {
  // Copying the focus rectangle makes the hover image the same as the focus image, which is why
  // the expected pixel below uses the same tiling formula; the record is not put back.
  TabRecord().MouseInTabRect = TabRecord().FocusTabRect;  // the stored skin leaves it empty
  TksSkinPageControl* pages = Pages(400, 3, data);
  const TRect second = pages->ItemRect(1);
  const TPoint middleRow{second.Left + second.Width() / 2, 1};
  const TColor before = TabPixel(*pages, middleRow);
  session.driver.MoveTo(pages->ClientToScreen({second.Left + 10, second.Top + 8}));
  Settle();
  EXPECT_EQ(pages->HoveredTab(), 1);
  const TColor hovered = TabPixel(*pages, middleRow);
  EXPECT_NE(hovered, before);
  // The middle of the 59-pixel hover image, between its 3-pixel ends, is tiled.
  const int x = second.Width() / 2;
  EXPECT_EQ(hovered, SkinPixel({4 + 3 + (x - 3) % 53, 168 + 1}));
  session.driver.MoveTo({5, 5});
  Settle();
  EXPECT_EQ(TabPixel(*pages, middleRow), before);
}

TEST_F(PageControlTest, ASheetWithAWallPaperShowsItTiled) {
  TksSkinPageControl* pages = Pages(300, 2, data);
  auto* sheet = dynamic_cast<TksSkinTabSheet*>(pages->ActivePage());
  ASSERT_NE(sheet, nullptr);
  const TColor skinTile = session.driver.ClientPixel(sheet->Handle(), {3, 3});
  // Before any wallpaper, the sheet shows the skin's frame client area, taken three pixels into
  // the frame image past its two-pixel border.
  EXPECT_EQ(skinTile, SkinPixel({67 + 2 + 3, 130 + 2 + 3}));  // the frame's client area
  TBitmap paper(8, 6);
  // Each pixel of the 8 x 6 tile gets a distinct colour; x * 30 reaches 210 and y * 40 reaches
  // 200, both within a byte.
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 8; ++x)
      paper.Canvas().SetPixel(
          x, y, RGB(static_cast<std::uint8_t>(x * 30), static_cast<std::uint8_t>(y * 40), 7));
  sheet->WallPaper = paper;
  sheet->Invalidate();
  Settle();
  // The points cross tile boundaries: (11, 5) must match tile pixel (3, 5) and (23, 14) must match
  // (7, 2), proving the paper repeats rather than stretches.
  for (TPoint p : {TPoint{0, 0}, TPoint{3, 5}, TPoint{8 + 3, 5}, TPoint{16 + 7, 12 + 2}})
    EXPECT_EQ(session.driver.ClientPixel(sheet->Handle(), p), paper.ColorAt(p.X % 8, p.Y % 6))
        << p.X << "," << p.Y;
}

TEST_F(PageControlTest, TabCaptionsKeepClearOfTheTabEdges) {
  TksSkinPageControl* pages = Pages(400, 2, data);
  const TBitmap shown = ImageOf(*pages);
  for (int t = 0; t < 2; ++t) {
    const TRect tab = pages->ItemRect(t);
    int firstInk = -1, lastInk = -1;
    // The outer loop runs over columns, so firstInk is the leftmost inked column and lastInk the
    // rightmost; only rows from Top + 3 to Bottom - 3 are searched.
    for (int x = tab.Left; x < tab.Right; ++x) {
      for (int y = tab.Top + 3; y < tab.Bottom - 2; ++y) {
        if (!Near(shown.ColorAt(x, y), clBlack)) continue;
        if (firstInk < 0) firstInk = x;
        lastInk = x;
      }
    }
    ASSERT_GE(firstInk, 0) << t;
    // Both margins are measured in whole pixels from the inclusive left edge and the inclusive
    // right edge, Right - 1.
    EXPECT_GE(firstInk - tab.Left, 8) << t;
    EXPECT_GE(tab.Right - 1 - lastInk, 8) << t;
  }
}

TEST_F(PageControlTest, AChangeOfTheSelectionUpdatesTheScroller) {
  TksSkinPageControl* pages = Pages(200, 5, data);
  ASSERT_NE(pages->Scroller(), nullptr);
  EXPECT_EQ(pages->Scroller()->Position(), 0);
  // The row scrolled by two tabs without the scroller's arrows, then a new selection.
  pages->Perform(WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 2), 0);
  const TRect third = pages->ItemRect(2);
  // After the scroll the third tab must still start inside the control, or the click below would
  // miss it.
  ASSERT_GE(third.Left, 0);
  session.driver.ClickAt(pages->Handle(), {third.Left + 10, 8});
  Settle();
  EXPECT_EQ(pages->TabIndex(), 2);
  EXPECT_EQ(pages->Scroller()->Position(), 2);
}

TEST_F(PageControlTest, ApplyingTheSkinMakesTheScrollerAnewWithTheSkinsSection) {
  TksSkinPageControl* pages = Pages(200, 5, data);
  ASSERT_NE(pages->Scroller(), nullptr);
  EXPECT_EQ(pages->Scroller()->SkinDataName(), "hupdown");
  TabRecord().UpDown = "vupdown";
  // ApplySkin rebuilds the scroller, which picks up the section name now stored in the record's
  // UpDown field.
  pages->ApplySkin();
  ASSERT_NE(pages->Scroller(), nullptr);
  EXPECT_EQ(pages->Scroller()->SkinDataName(), "vupdown");
}

TEST_F(PageControlTest, TheScrollerCountsItsMaximumAgainWhenItIsUsed) {
  TksSkinPageControl* pages = Pages(200, 5, data);
  ASSERT_NE(pages->Scroller(), nullptr);
  TksSkinUpDown& scroller = *pages->Scroller();
  const int before = scroller.Max;
  // Shorter captions, no resize: fewer tabs are hidden than the scroller was told.
  for (int i = 0; i < pages->PageCount(); ++i) pages->Pages(i)->SetCaption(std::to_string(i));
  // Four right-arrow clicks would pass a stale Max; the position must stop at the recounted one.
  for (int i = 0; i < 4; ++i) {
    session.driver.Advance(1000);
    session.driver.ClickAt(scroller.Handle(), {30, 10});
    Settle();
  }
  EXPECT_LT(scroller.Max, before);
  EXPECT_EQ(scroller.Position(), scroller.Max);
  // The row does not scroll further than its hidden tabs.
  EXPECT_GT(pages->ItemRect(pages->TabCount() - 1).Left, 0);
}

TEST_F(PageControlTest, TheTabFontFollowsDefaultFontAndUseSkinFont) {
  TksSkinPageControl* plain = Pages(600, 2, nullptr);
  const int narrow = plain->ItemRect(0).Width();
  const TFont big("Arial", 22, {}, clBtnText);
  plain->SetDefaultFont(big);
  // Without skin data the default font is used directly, and a 22-pixel font widens the first tab
  // by more than 20 pixels.
  EXPECT_TRUE(plain->Font().SameLook(big));
  EXPECT_GT(plain->ItemRect(0).Width(), narrow + 20);
  TksSkinPageControl* skinned = Pages(600, 2, data);
  // The colour is written into the record after the skinned control was built; the font checks
  // below read it back from that record.
  TabRecord().Font.Color = 0x102030;
  skinned->SetDefaultFont(big);  // the skin's font stays
  EXPECT_EQ(skinned->Font().Height(), 14);
  skinned->SetUseSkinFont(false);
  EXPECT_TRUE(skinned->Font().SameLook(big));
  // With the skin's font off, the control takes the default font's look but keeps the colour from
  // the skin section.
  EXPECT_EQ(skinned->Font().Color(), TColor{0x102030});  // the section's "fontcolor"
  skinned->SetUseSkinFont(true);
  EXPECT_EQ(skinned->Font().Height(), 14);
}

TEST_F(PageControlTest, ATransparentTabStripShowsWhatLiesBehindIt) {
  // On a plain panel, whose face differs from the skin's tab-strip tile.
  auto* panel = Place<TksSkinPanel>({10, 10, 430, 150}, nullptr);
  TksSkinPageControl* pages = Pages(400, 1, data);
  // Reparenting moves the control into the panel's coordinate space, so its bounds are set again
  // relative to the panel.
  pages->SetParent(panel);
  pages->SetBounds(10, 10, 400, 120);
  Settle();
  const TPoint strip{390, 4};  // right of the only tab
  const TColor face = ColorToRGB(clBtnFace);
  // The strip must first differ from the panel face, or the check after switching on transparency
  // would prove nothing.
  ASSERT_NE(TabPixel(*pages, strip), face);
  pages->SetTabsBGTransparent(true);
  Settle();
  EXPECT_EQ(TabPixel(*pages, strip), face);
}

// A skin is outside input: a page rectangle reaching the ends of the int range
// gives a strange control, never an overflow; the page stays inside the control.
TEST_F(PageControlTest, PageRectanglesAtTheEndsOfTheIntRangeKeepThePageInsideTheControl) {
  constexpr int kMax = std::numeric_limits<int>::max(), kMin = std::numeric_limits<int>::min();
  // The four rectangles are: a right edge at the maximum, the whole range, a fully inverted
  // rectangle, and one with a minimal bottom.
  const TRect hostile[] = {
      {2, 2, kMax, 50}, {kMin, kMin, kMax, kMax}, {kMax, kMax, kMin, kMin}, {kMin, 2, 2, kMin}};
  const TRect original = TabRecord().ClientRect;
  for (const TRect& client : hostile) {
    TabRecord().ClientRect = client;
    // A fresh control is built for each rectangle; the form owns the earlier ones.
    TksSkinPageControl* pages = Pages(400, 2, data);
    pages->SetActivePageIndex(1);
    Settle();
    const TRect page = pages->DisplayRect();
    // The checks are EXPECT rather than ASSERT, so every case runs and the restore after the loop
    // is always reached.
    EXPECT_GE(page.Left, 0) << client.Left;
    EXPECT_GE(page.Top, 0) << client.Left;
    EXPECT_LE(page.Right, pages->Width()) << client.Left;
    EXPECT_LE(page.Bottom, pages->Height()) << client.Left;
    EXPECT_LE(page.Left, page.Right) << client.Left;
    EXPECT_LE(page.Top, page.Bottom) << client.Left;
  }
  TabRecord().ClientRect = original;
}

}  // namespace
}  // namespace kx
