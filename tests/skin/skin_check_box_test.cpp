/*
 * Drives the skinned check and radio box through a test session: each test places a box on the
 * fixture's form, changes it from the program or through the session's mouse and keyboard driver,
 * and calls Settle so pending painting and messages run. It then reads back the box's state, its
 * OnClick calls or its painted pixels. Pixels are compared against rectangles of the skin picture,
 * against colours worked out from them, or, with no skin data, against the system colours of the
 * plain drawing.
 */
#include "skin/controls/skin_check_box.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/base/color.h"
#include "platform/forms/image_list.h"
#include "skin/controls/skin_edit.h"
#include "skin/data/skin_data.h"
#include "tests/skin/skin_controls_fixture.h"

namespace kx {
namespace {

// "Remember" as the window places it: 89 x 25, the 15 x 15 mark at (3, 5).
class CheckBoxTest : public SkinControlsTest {
 protected:
  // Places the box 89 x 25 at (40, 40) with the given skin data, which may be null for the plain
  // drawing, and keeps it unfocusable so no focus rectangle shows unless a test asks for it;
  // Settle lets the first paint finish.
  TksSkinCheckRadioBox& Box(TksSkinData* skin, const std::string& caption = "Remember") {
    auto* box = Place<TksSkinCheckRadioBox>({40, 40, 129, 65}, skin);
    box->SetCaption(caption);
    box->SetCanFocused(false);
    Settle();
    return *box;
  }
  // The mark as shown, against a rectangle of the skin picture.
  bool ShowsMark(const TksSkinCheckRadioBox& box, const TRect& mark) {
    // Only the inner part of the mark is compared, three pixels in from each edge: for a 15 x 15
    // mark that is rows and columns 3 to 11, 81 pixels, each offset by the mark's place (3, 5) in
    // the box and by the rectangle's corner in the skin picture.
    const TBitmap shown = ImageOf(box);
    for (int y = 3; y < mark.Height() - 3; ++y) {
      for (int x = 3; x < mark.Width() - 3; ++x) {
        if (shown.ColorAt(3 + x, 5 + y) != SkinPixel({mark.Left + x, mark.Top + y})) return false;
      }
    }
    return true;
  }
  // Rectangles of three marks in the skin picture, each 15 x 15, e.g. kCheck is 58 - 43 wide and
  // 75 - 60 high.
  const TRect kCheck{43, 60, 58, 75}, kUncheck{1, 60, 16, 75}, kActiveCheck{29, 60, 44, 75};
};

TEST_F(CheckBoxTest, TheMarkFollowsCheckedAndTheMouse) {
  TksSkinCheckRadioBox& box = Box(data);
  EXPECT_TRUE(ShowsMark(box, kUncheck));
  int clicks = 0;
  box.OnClick = [&](TObject*) { ++clicks; };
  // Checking from the program also calls OnClick, once.
  box.SetChecked(true);
  Settle();
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(ShowsMark(box, kCheck));
  // The point (8, 12) lies on the mark, so hovering there switches to the active checked mark.
  session.driver.MoveTo(OnScreen(box, {8, 12}));
  Settle();
  EXPECT_TRUE(ShowsMark(box, kActiveCheck));
}

TEST_F(CheckBoxTest, LeavingDuringAPressDropsTheHoverMarkAndComingBackShowsItAgain) {
  TksSkinCheckRadioBox& box = Box(data);
  const TRect kActiveUncheck{15, 60, 30, 75};
  session.driver.MoveTo(OnScreen(box, {8, 12}));
  // Pressing on the mark shows the active unchecked mark while the button is held.
  session.driver.Press();
  Settle();
  EXPECT_TRUE(ShowsMark(box, kActiveUncheck));
  session.driver.MoveTo(OnScreen(box, {8, 60}));  // below the box, still held
  Settle();
  EXPECT_FALSE(box.MouseIn());
  EXPECT_TRUE(ShowsMark(box, kUncheck));
  // Coming back at another point over the box, not the press point, is enough to bring the hover
  // mark back.
  session.driver.MoveTo(OnScreen(box, {10, 12}));
  Settle();
  EXPECT_TRUE(ShowsMark(box, kActiveUncheck));
  session.driver.MoveTo(OnScreen(box, {8, 60}));
  session.driver.Release();
  Settle();
  EXPECT_FALSE(box.Checked());  // released outside: no toggle
  EXPECT_TRUE(ShowsMark(box, kUncheck));
}

TEST_F(CheckBoxTest, AGrayedBoxShowsTheCheckedMarkHalfWayToWhite) {
  TksSkinCheckRadioBox& box = Box(data);
  box.SetState(TCheckBoxState::cbGrayed);
  Settle();
  EXPECT_FALSE(box.Checked());
  for (TPoint p : {TPoint{7, 7}, TPoint{4, 9}, TPoint{10, 4}}) {
    const TColor skin = SkinPixel({kCheck.Left + p.X, kCheck.Top + p.Y});
    // Each channel is moved half way to 255 and rounded to nearest: 0 becomes nearbyint(127.5) =
    // 128, and 255 stays 255.
    auto half = [](int c) { return static_cast<std::uint8_t>(std::nearbyint(0.5 * c + 127.5)); };
    const TColor expected =
        RGB(half(GetRValue(skin)), half(GetGValue(skin)), half(GetBValue(skin)));
    EXPECT_EQ(PixelOf(box, {3 + p.X, 5 + p.Y}), expected) << p.X << "," << p.Y;
  }
}

TEST_F(CheckBoxTest, AllowGrayedGoesThroughGrayedOnTheWayToChecked) {
  TksSkinCheckRadioBox& box = Box(data);
  box.AllowGrayed = true;
  std::vector<TCheckBoxState> seen;
  box.OnClick = [&](TObject*) { seen.push_back(box.State()); };
  for (int i = 0; i < 3; ++i) {
    // The driver's clock moves on 1000 before each click, keeping the three clicks apart in time.
    session.driver.Advance(1000);
    session.driver.Click(OnScreen(box, {8, 12}));
    Settle();
  }
  EXPECT_EQ(seen, (std::vector<TCheckBoxState>{TCheckBoxState::cbGrayed, TCheckBoxState::cbChecked,
                                               TCheckBoxState::cbUnchecked}));
  // Unchecking a grayed box from the program leaves it grayed.
  box.SetState(TCheckBoxState::cbGrayed);
  box.SetChecked(false);
  EXPECT_EQ(box.State(), TCheckBoxState::cbGrayed);
}

TEST_F(CheckBoxTest, RadioBoxesOfAGroupUncheckEachOtherQuietly) {
  auto* first = Place<TksSkinCheckRadioBox>({40, 40, 160, 65}, data);
  auto* second = Place<TksSkinCheckRadioBox>({40, 70, 160, 95}, data);
  auto* apart = Place<TksSkinCheckRadioBox>({40, 100, 160, 125}, data);
  // All three become radio boxes in group 1, then the third is moved to group 2.
  for (TksSkinCheckRadioBox* r : {first, second, apart}) {
    r->SetRadio(true);
    r->GroupIndex = 1;
  }
  apart->GroupIndex = 2;
  std::vector<TObject*> clicks;
  for (TksSkinCheckRadioBox* r : {first, second, apart})
    r->OnClick = [&clicks](TObject* sender) { clicks.push_back(sender); };
  first->SetChecked(true);
  apart->SetChecked(true);
  // Checking first and apart from the program fired OnClick, so the list is emptied to count only
  // the mouse click.
  clicks.clear();
  session.driver.Click(OnScreen(*second, {8, 12}));
  Settle();
  EXPECT_TRUE(second->Checked());
  EXPECT_FALSE(first->Checked());
  EXPECT_TRUE(apart->Checked());                     // another group
  EXPECT_EQ(clicks, std::vector<TObject*>{second});  // the radio being unchecked stays quiet
  // A checked radio box is not unchecked by a click.
  session.driver.Advance(1000);
  session.driver.Click(OnScreen(*second, {8, 12}));
  Settle();
  EXPECT_TRUE(second->Checked());
}

TEST_F(CheckBoxTest, StateCheckedUnchecksTheRestOfTheGroupAndClicksOnce) {
  auto* first = Place<TksSkinCheckRadioBox>({40, 40, 160, 65}, data);
  auto* second = Place<TksSkinCheckRadioBox>({40, 70, 160, 95}, data);
  for (TksSkinCheckRadioBox* r : {first, second}) {
    r->SetRadio(true);
    r->GroupIndex = 1;
  }
  first->SetChecked(true);
  std::vector<TObject*> clicks;
  for (TksSkinCheckRadioBox* r : {first, second})
    r->OnClick = [&clicks](TObject* sender) { clicks.push_back(sender); };
  // On a radio box, setting the checked state unchecks the rest of the group, and only the box
  // being set reports a click.
  second->SetState(TCheckBoxState::cbChecked);
  EXPECT_TRUE(second->Checked());
  EXPECT_FALSE(first->Checked());
  EXPECT_EQ(first->State(), TCheckBoxState::cbUnchecked);
  EXPECT_EQ(clicks, std::vector<TObject*>{second});
  // Grayed is a state of its own: not checked, and the group is left alone.
  clicks.clear();
  first->SetState(TCheckBoxState::cbGrayed);
  EXPECT_EQ(first->State(), TCheckBoxState::cbGrayed);
  EXPECT_FALSE(first->Checked());
  EXPECT_TRUE(second->Checked());
  // Setting grayed still calls OnClick, for the box being set only.
  EXPECT_EQ(clicks, std::vector<TObject*>{first});
}

TEST_F(CheckBoxTest, TheCaptionsAcceleratorFocusesAndTogglesAFocusableBox) {
  auto* other = Place<TksSkinEdit>({40, 100, 313, 118}, data);  // where the keys go
  // The ampersand makes R the caption's accelerator.
  TksSkinCheckRadioBox& box = Box(data, "&Remember");
  box.SetCanFocused(true);
  int clicks = 0;
  box.OnClick = [&clicks](TObject*) { ++clicks; };
  // The focus starts in the edit, so Alt+R must reach the box through the form.
  other->SetFocus();
  Settle();
  session.driver.PressKey('R', TestDriver::Alt);
  Settle();
  EXPECT_TRUE(box.Checked());
  EXPECT_TRUE(box.Focused());
  EXPECT_EQ(clicks, 1);
  // A second Alt+R, now on the focused box, toggles it back.
  session.driver.PressKey('R', TestDriver::Alt);
  Settle();
  EXPECT_FALSE(box.Checked());
  EXPECT_EQ(other->Caption(), "");  // nothing was typed into the field
  // Another letter, a box that cannot take the focus, and a disabled box are left alone.
  session.driver.PressKey('X', TestDriver::Alt);
  Settle();
  EXPECT_FALSE(box.Checked());
  other->SetFocus();
  // With the focus back in the edit and the box unable to take it, Alt+R leaves the box unchecked
  // and the focus where it was.
  box.SetCanFocused(false);
  session.driver.PressKey('R', TestDriver::Alt);
  Settle();
  EXPECT_FALSE(box.Checked());
  EXPECT_TRUE(other->Focused());
  box.SetCanFocused(true);
  box.SetEnabled(false);
  session.driver.PressKey('R', TestDriver::Alt);
  Settle();
  EXPECT_FALSE(box.Checked());
  // Two clicks in all, one for each toggle by the accelerator.
  EXPECT_EQ(clicks, 2);
}

TEST_F(CheckBoxTest, AFlatBoxIgnoresTheMask) {
  // A mask whose white left part would cut the mark away, on a record whose
  // image is fixed at the box's size, so that a region could be built from it.
  TBitmap mask(89, 25);
  // Black everywhere, then white over columns 0 to 19, which covers the mark at x 3 to 17.
  mask.Canvas().Brush().Color = clBlack;
  mask.Canvas().FillRect({0, 0, 89, 25});
  mask.Canvas().Brush().Color = clWhite;
  mask.Canvas().FillRect({0, 0, 20, 25});
  data->ActivePictures.push_back(std::make_unique<TBitmap>(std::move(mask)));
  auto* record =
      data->SkinControls[static_cast<std::size_t>(data->GetControlIndex("checkbox"))].get();
  // The mask is the last active picture; the checkbox record points to it, and its SkinRect is set
  // to exactly 89 x 25.
  record->MaskPictureIndex = static_cast<int>(data->ActivePictures.size()) - 1;
  record->SkinRect = {0, 0, 89, 25};
  TksSkinCheckRadioBox& box = Box(data);
  // The check below only holds its meaning if the box draws its piece as one fixed image.
  ASSERT_EQ(box.PieceKind(), TksPieceKind::pkFixed);
  box.SetChecked(true);
  Settle();
  EXPECT_TRUE(ShowsMark(box, kCheck));
}

TEST_F(CheckBoxTest, TheFocusRectangleSurroundsTheImageWhenTheCaptionIsEmpty) {
  TImageList images(form);
  TBitmap picture(16, 16);
  // A solid picture of one colour makes any pixel of the image easy to recognise.
  picture.Canvas().Brush().Color = 0x2080F0;
  picture.Canvas().FillRect({0, 0, 16, 16});
  images.Add(picture, nullptr);
  TksSkinCheckRadioBox& box = Box(data, "");
  box.SetCanFocused(true);
  box.SetImages(&images);
  box.SetImageIndex(0);
  Settle();
  // The image follows the mark: x 15 + 7 = 22, centred: y 12 - 8 = 4.
  EXPECT_EQ(PixelOf(box, {22, 4}), TColor{0x2080F0});
  // Snapshot taken before the focus, row by row, so pixel (x, y) sits at index y * 89 + x.
  const std::vector<TColor> before = PixelsOf(box, {0, 0, 89, 25});
  box.SetFocus();
  Settle();
  ASSERT_TRUE(box.Focused());
  // The dotted rectangle (image grown by 2 and 1, right + 1): left edge x 20, top y 3.
  const std::vector<TColor> after = PixelsOf(box, {0, 0, 89, 25});
  int changedOnRing = 0, changedElsewhere = 0;
  // The image {22, 4, 38, 20} grown by 2 across and 1 down is {20, 3, 40, 21}; moving the right
  // edge out by one gives this ring.
  const TRect ring{20, 3, 41, 21};
  for (int y = 0; y < 25; ++y) {
    for (int x = 0; x < 89; ++x) {
      const auto i = static_cast<std::size_t>(y * 89 + x);
      const bool changed = after[i] != before[i];
      const TPoint p{x, y};
      // A point is on the ring when it lies inside the ring but outside the ring shrunk by one,
      // its one-pixel outline.
      const bool onRing = ring.Contains(p) && !ring.Inflated(-1, -1).Contains(p);
      (onRing ? changedOnRing : changedElsewhere) += changed ? 1 : 0;
    }
  }
  EXPECT_GT(changedOnRing, 20);
  EXPECT_EQ(changedElsewhere, 0);
}

TEST_F(CheckBoxTest, ThePlainBoxDrawsItsFrameAndStrokes) {
  // Null skin data makes the box use its plain drawing.
  TksSkinCheckRadioBox& box = Box(nullptr);
  // Integer division: 25 / 2 - 4 = 8, the row from which the stroke points are measured.
  const int y0 = 25 / 2 - 4;
  // The frame's corners at (3, 5) and (16, 18) span 14 pixels each way around the centre row 12.
  EXPECT_EQ(PixelOf(box, {3, 12 - 7}), ColorToRGB(clBtnShadow));  // the 14-pixel box
  EXPECT_EQ(PixelOf(box, {16, 12 + 6}), ColorToRGB(clBtnShadow));
  EXPECT_NE(PixelOf(box, {7, y0 + 5}), clBlack);
  box.SetChecked(true);
  Settle();
  for (TPoint p : {TPoint{7, y0 + 5}, TPoint{8, y0 + 6}, TPoint{9, y0 + 7}, TPoint{13, y0 + 1},
                   TPoint{9, y0 + 5}})
    EXPECT_EQ(PixelOf(box, p), clBlack) << p.X << "," << p.Y;
  session.driver.MoveTo(OnScreen(box, {8, 12}));
  Settle();
  // With the mouse over it, the frame is drawn in 0x800000.
  EXPECT_EQ(PixelOf(box, {3, 12 - 7}), TColor{0x800000});
  box.SetState(TCheckBoxState::cbGrayed);
  Settle();
  EXPECT_EQ(PixelOf(box, {8, y0 + 6}), ColorToRGB(clGrayText));
  // A radio box shows a 6 x 6 square.
  box.SetRadio(true);
  box.SetChecked(true);
  box.SetEnabled(false);
  Settle();
  // With the box disabled, all 36 pixels of {7, 9, 13, 15} are the shadow colour.
  EXPECT_EQ(CountOf(box, {7, 12 - 3, 13, 12 + 3}, ColorToRGB(clBtnShadow)), 36);
}

TEST_F(CheckBoxTest, MakingItARadioBoxRepaintsItsMark) {
  TksSkinCheckRadioBox& box = Box(nullptr);
  box.SetChecked(true);
  Settle();
  const TRect square{7, 12 - 3, 13, 12 + 3};
  EXPECT_LT(CountOf(box, square, clBlack), 36);  // the three strokes
  // Switching to radio alone, with no other change, repaints the mark as the filled square.
  box.SetRadio(true);
  Settle();
  EXPECT_EQ(CountOf(box, square, clBlack), 36);
}

TEST_F(CheckBoxTest, ADestroyedImageListIsLetGo) {
  auto* images = new TImageList(form);
  TBitmap picture(16, 16);
  images->Add(picture, nullptr);
  TksSkinCheckRadioBox& box = Box(data);
  box.SetImages(images);
  // Deleting the list makes the box drop it, so Images returns null and a later paint goes on
  // without it.
  delete images;
  EXPECT_EQ(box.Images(), nullptr);
  box.Invalidate();
  Settle();  // paints without the list
}

}  // namespace
}  // namespace kx
