/*
 * Tests the skinned edit field on a window that the fixture builds with a skin: its height and
 * frame pixels, text margins, selection and text colours, context menu, keyboard-opened menu, menu
 * captions, out-of-range client rectangles and unskinned defaults. Most tests place a field
 * through Edit, which fixes its bounds and caption and settles, so pixel checks read what was
 * painted. Context menu checks open the menu with a right click, read it, and close it with Escape
 * so the next step starts with no menu. Tests that change the shared "edit" record do so before
 * placing the field that should read it.
 */
#include "skin/controls/skin_edit.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/color.h"
#include "skin/controls/skin_password_edit.h"
#include "skin/data/resource_str_data.h"
#include "skin/data/skin_data.h"
#include "skin/menu/skin_menu.h"
#include "skin/menu/skin_popup_menu.h"
#include "tests/skin/skin_controls_fixture.h"

namespace kx {
namespace {

// The login field as the window places it: 273 wide on the "edit" skin.
class SkinEditTest : public SkinControlsTest {
 protected:
  // Looks the "edit" control record up by name in the skin and casts it to the edit record type; a
  // record of another type makes the reference dynamic_cast throw std::bad_cast. Tests write to
  // this record in place.
  TksDataSkinEditControl& EditRecord() {
    auto index = static_cast<std::size_t>(data->GetControlIndex("edit"));
    return dynamic_cast<TksDataSkinEditControl&>(*data->SkinControls[index]);
  }
  // The rectangle (40,40)-(313,58) is 273 wide and 18 high; the skin may then change the height. A
  // null skin places an unskinned field.
  TksSkinEdit& Edit(TksSkinData* skin, const std::string& text = "demo") {
    auto* edit = Place<TksSkinEdit>({40, 40, 313, 58}, skin);
    edit->SetCaption(text);
    Settle();
    return *edit;
  }
  // The enabled flags of the context menu's items, in their order.
  std::vector<bool> MenuEnabled(TksSkinEdit& edit) {
    // Advancing the clock a second keeps this right click from pairing with an earlier click into
    // a double click.
    session.driver.Advance(1000);
    // Button 1 is the right button, which asks the field for its context menu.
    session.driver.Click(OnScreen(edit, {100, 8}), 1);
    Settle();
    std::vector<bool> enabled;
    TksSkinPopupMenu* menu = edit.ContextMenu();
    // No menu gives an empty list, so the caller's equality check fails instead of reading a null
    // menu.
    if (!menu) return enabled;
    for (int i = 0; i < menu->Items().Count(); ++i) {
      const TMenuItem* item = menu->Items().Items(i);
      // Separators are skipped, so the result holds one entry per command.
      if (!item->IsLine()) enabled.push_back(item->Enabled);
    }
    // Closing the menu here lets the next call open it afresh.
    session.driver.PressKey(VK_ESCAPE);
    Settle();
    return enabled;
  }
};

TEST_F(SkinEditTest, TheSkinTakesTheFieldToItsHeightAndFrame) {
  TksSkinEdit& edit = Edit(data);
  // The skin sets the height to 19 although the bounds ask for 18; the client area is 269 wide,
  // two frame pixels off each side.
  EXPECT_EQ(edit.Height(), 19);
  EXPECT_EQ(edit.ClientRect().Width(), 273 - 4);
  // The frame is the "edit" strip: its left part at the left edge.
  EXPECT_EQ(PixelOf(edit, {0, 9}), SkinPixel({225, 98 + 9}));
  // Field column 272 matches skin column 281, so the strip's right part is drawn at the right
  // edge.
  EXPECT_EQ(PixelOf(edit, {272, 9}), SkinPixel({281, 98 + 9}));
}

TEST_F(SkinEditTest, TheTextStartsTwoPixelsInsideTheFrame) {
  TksSkinEdit& edit = Edit(data);
  EXPECT_EQ(edit.LeftMargin(), 2);
  EXPECT_EQ(edit.RightMargin(), 0);
  // Frame 2 + margin 2: no text in the first four columns.
  EXPECT_EQ(CountNear(edit, {0, 2, 4, 17}, clBlack), 0);
  EXPECT_GT(CountNear(edit, {4, 2, 40, 17}, clBlack), 5);
  // A larger font leaves both margins as the skin set them.
  edit.SetFont(TFont("Arial", 16, {}, clBlack));
  EXPECT_EQ(edit.LeftMargin(), 2);
  EXPECT_EQ(edit.RightMargin(), 0);
}

TEST_F(SkinEditTest, TheSelectionIsTheSkinsHighlight) {
  TksSkinEdit& edit = Edit(data, "some text");
  edit.SetFocus();
  edit.SelectAll();
  Settle();
  const TColor highlight = data->SkinColors.cHighLight;
  // The two highlights must differ, or the checks below could not tell which one was drawn.
  ASSERT_NE(highlight, ColorToRGB(clHighlight));
  EXPECT_GT(CountOf(edit, {2, 2, 271, 17}, highlight), 40);
  EXPECT_EQ(CountOf(edit, {2, 2, 271, 17}, ColorToRGB(clHighlight)), 0);
  // Unskinned it is the system's.
  TksSkinEdit& plain = Edit(nullptr, "some text");
  // Unskinned, no skin sets the height, so the bounds are given here: 273 by 20.
  plain.SetBounds(40, 80, 273, 20);
  plain.SetFocus();
  plain.SelectAll();
  Settle();
  EXPECT_GT(CountOf(plain, {2, 2, 271, 18}, ColorToRGB(clHighlight)), 40);
}

TEST_F(SkinEditTest, TheTextColourFollowsMouseFocusAndEnabling) {
  // Both colours are set on the record before the field is placed, so the new field reads them.
  EditRecord().Font.Color = 0x203040;
  EditRecord().ActiveFontColor = 0x2020C0;
  TksSkinEdit& edit = Edit(data);
  EXPECT_EQ(edit.Font().Color(), TColor{0x203040});
  session.driver.MoveTo(OnScreen(edit, {100, 8}));
  Settle();
  EXPECT_EQ(edit.Font().Color(), TColor{0x2020C0});
  EXPECT_GT(CountNear(edit, {2, 2, 200, 17}, TColor{0x2020C0}), 5);
  // (100,80) lies below the 19-high field, so the mouse has left it.
  session.driver.MoveTo(OnScreen(edit, {100, 80}));
  Settle();
  EXPECT_EQ(edit.Font().Color(), TColor{0x203040});
  // Focus alone, with the mouse away, gives the active colour as hovering did.
  edit.SetFocus();
  Settle();
  EXPECT_EQ(edit.Font().Color(), TColor{0x2020C0});
  edit.SetEnabled(false);
  Settle();
  EXPECT_EQ(edit.Font().Color(), TColor{0x808080});
}

TEST_F(SkinEditTest, ADisabledFieldDrawsItsOwnGreyText) {
  TksSkinEdit& edit = Edit(data, "disabled");
  const TColor grey{0x808080};
  edit.SetEnabled(false);
  Settle();
  EXPECT_GT(CountNear(edit, {2, 2, 271, 17}, grey), 10);
  // No black pixels: the field does not fall back to its enabled text colour.
  EXPECT_EQ(CountNear(edit, {2, 2, 271, 17}, clBlack), 0);
  // Unskinned it is the system's grey text.
  TksSkinEdit& plain = Edit(nullptr, "disabled");
  plain.SetBounds(40, 80, 273, 20);
  plain.SetEnabled(false);
  Settle();
  EXPECT_GT(CountNear(plain, {2, 2, 271, 18}, ColorToRGB(clGrayText)), 10);
}

TEST_F(SkinEditTest, ThePlainFieldHasAShadowFrameWithAFaceFrameInside) {
  TksSkinEdit& plain = Edit(nullptr);
  plain.SetBounds(40, 40, 200, 22);
  Settle();
  // The outer ring is the shadow colour, the ring inside it the face colour, and (3,3) is already
  // the window colour.
  EXPECT_EQ(PixelOf(plain, {0, 10}), ColorToRGB(clBtnShadow));
  EXPECT_EQ(PixelOf(plain, {1, 10}), ColorToRGB(clBtnFace));
  EXPECT_EQ(PixelOf(plain, {199, 21}), ColorToRGB(clBtnShadow));
  EXPECT_EQ(PixelOf(plain, {3, 3}), ColorToRGB(clWindow));
}

TEST_F(SkinEditTest, TheContextMenuEnablesWhatTheFieldCanDo) {
  TksSkinEdit& edit = Edit(data, "some text");
  // An empty clipboard keeps Paste disabled in the first check.
  ASSERT_FALSE(session.system.HasClipboardText());
  // Undo, Cut, Copy, Paste, Delete, Select All.
  edit.SetFocus();
  // An empty selection leaves nothing to cut, copy or delete; Select All stays on because the
  // field has text.
  edit.SetSel(0, 0);
  EXPECT_EQ(MenuEnabled(edit), (std::vector<bool>{false, false, false, false, false, true}));
  session.system.SetClipboardText(u"clip");
  edit.SelectAll();
  // With everything selected, Select All has nothing left to add and turns off.
  EXPECT_EQ(MenuEnabled(edit), (std::vector<bool>{false, true, true, true, true, false}));
  edit.SetReadOnly(true);
  edit.SelectAll();
  // Read-only leaves only Copy, the one command that does not change the text.
  EXPECT_EQ(MenuEnabled(edit), (std::vector<bool>{false, false, true, false, false, false}));
  edit.SetReadOnly(false);
  session.driver.TypeText("x");
  EXPECT_EQ(MenuEnabled(edit)[0], true);  // something to undo
}

TEST_F(SkinEditTest, TheContextMenuRunsItsItems) {
  TksSkinEdit& edit = Edit(data, "some text");
  edit.SetFocus();
  edit.SelectAll();
  session.driver.Click(OnScreen(edit, {100, 8}), 1);
  Settle();
  TksSkinPopupMenu* menu = edit.ContextMenu();
  ASSERT_NE(menu, nullptr);
  // Index 3 is Copy because index 1 is a separator: Undo, -, Cut, Copy.
  TMenuItem* copy = menu->Items().Items(3);
  ASSERT_EQ(copy->Caption, "Copy");
  // Calling the item's handler runs the command without clicking it.
  copy->OnClick(copy);
  EXPECT_EQ(session.system.GetClipboardText(), u"some text");
  session.driver.PressKey(VK_ESCAPE);
  Settle();
}

// Shift+F10 and the menu key ask for the context menu from the keyboard; it opens
// at the centre of the whole field, its frame included, and F10 alone opens nothing.
TEST_F(SkinEditTest, TheKeyboardOpensTheContextMenuAtTheFieldsCentre) {
  TksSkinEdit& edit = Edit(data);
  edit.SetFocus();
  Settle();
  // If the client origin were the field's top-left, the centre check could not tell the whole
  // field from its client area.
  ASSERT_NE(edit.ClientToScreen({0, 0}), edit.Parent()->ClientToScreen(edit.BoundsRect().TopLeft()))
      << "the field has a frame, so its client area is not its whole rectangle";
  // The centre comes from the field's bounds in parent coordinates, then goes to screen
  // coordinates.
  const TPoint centre = edit.Parent()->ClientToScreen(
      {edit.Left() + edit.Width() / 2, edit.Top() + edit.Height() / 2});
  const std::pair<int, unsigned> keys[] = {{VK_F10, TestDriver::Shift},
                                           {VK_APPS, TestDriver::None}};
  for (auto [key, modifiers] : keys) {
    session.driver.PressKey(key, modifiers);
    Settle();
    ASSERT_TRUE(frame->SkinMenu().Visible()) << key;
    // The first popup is the menu's top level; its top-left corner must be the field's centre.
    EXPECT_EQ(GetWindowRect(frame->SkinMenu().Popups().front()->Handle()).TopLeft(), centre) << key;
    session.driver.PressKey(VK_ESCAPE);
    Settle();
    ASSERT_FALSE(frame->SkinMenu().Visible()) << key;
  }
  session.driver.PressKey(VK_F10);
  Settle();
  EXPECT_FALSE(frame->SkinMenu().Visible());
  // Ctrl added to Shift+F10 does not open the menu either.
  session.driver.PressKey(VK_F10, TestDriver::Shift | TestDriver::Ctrl);
  Settle();
  EXPECT_FALSE(frame->SkinMenu().Visible());
}

// The captions come from the strings of the skin that the window's frame shows,
// not from those of the field's own skin.
TEST_F(SkinEditTest, TheContextMenuTakesItsCaptionsFromTheFramesSkinStrings) {
  auto* frameStrings = new TksResourceStrData(form);
  frameStrings->ResStrings = {
      {"EDIT_UNDO", "Frame undo"}, {"EDIT_CUT", "Frame cut"}, {"EDIT_SELECTALL", "Frame all"}};
  data->SetResourceStrData(frameStrings);
  auto* own = new TksSkinData(form);
  // The field's own skin is built from the same stored skin as the frame's, so only the string
  // sets differ.
  own->SetCompressedStoredSkin(stored);
  auto* ownStrings = new TksResourceStrData(form);
  // "Own copy" must not show: the expected list has the plain "Copy".
  ownStrings->ResStrings = {{"EDIT_UNDO", "Own undo"}, {"EDIT_COPY", "Own copy"}};
  own->SetResourceStrData(ownStrings);
  TksSkinEdit& edit = Edit(own);
  auto captions = [&] {
    session.driver.Advance(1000);
    session.driver.Click(OnScreen(edit, {100, 8}), 1);
    Settle();
    std::vector<std::string> list;
    if (TksSkinPopupMenu* menu = edit.ContextMenu()) {
      for (int i = 0; i < menu->Items().Count(); ++i)
        list.push_back(menu->Items().Items(i)->Caption);
    }
    session.driver.PressKey(VK_ESCAPE);
    Settle();
    return list;
  };
  EXPECT_EQ(captions(), (std::vector<std::string>{"Frame undo", "-", "Frame cut", "Copy", "Paste",
                                                  "Delete", "-", "Frame all"}));
  // Without strings on the frame's skin the field's own do not stand in.
  data->SetResourceStrData(nullptr);
  EXPECT_EQ(captions(), (std::vector<std::string>{"Undo", "-", "Cut", "Copy", "Paste", "Delete",
                                                  "-", "Select All"}));
}

// A skin is outside input: a client rectangle reaching the ends of the int range
// gives a strange field, never an overflow; the text area stays inside the field.
TEST_F(SkinEditTest, ClientRectanglesAtTheEndsOfTheIntRangeKeepTheTextAreaInsideTheField) {
  constexpr int kMax = std::numeric_limits<int>::max(), kMin = std::numeric_limits<int>::min();
  // Each rectangle pushes some coordinate to an end of the int range; some are inverted, with left
  // beyond right.
  const TRect hostile[] = {
      {2, 2, kMax, 17}, {kMin, kMin, kMax, kMax}, {kMax, kMax, kMin, kMin}, {kMin, 2, 2, kMin}};
  // Kept so the record can be put back after the loop.
  const TRect original = EditRecord().ClientRect;
  for (const TRect& client : hostile) {
    EditRecord().ClientRect = client;
    // A new field each pass, placed after the record change, so it is built from that pass's
    // rectangle.
    auto* edit = Place<TksSkinEdit>({40, 40, 313, 58}, data);
    edit->SetText("demo");
    edit->SetFocus();
    Settle();
    session.driver.TypeText("x");
    Settle();
    const TRect inside = edit->ClientRect();
    const TPoint origin =
        edit->ClientToScreen({0, 0}) - OnScreen(*edit->Parent(), edit->BoundsRect().TopLeft());
    EXPECT_GE(origin.X, 0) << client.Left;
    EXPECT_GE(origin.Y, 0) << client.Left;
    // Together with the checks above, the client area must fit inside the field on each side.
    EXPECT_LE(origin.X + inside.Width(), edit->Width()) << client.Left;
    EXPECT_LE(origin.Y + inside.Height(), edit->Height()) << client.Left;
    // The password field reads the same record; a long text asks it to lay out many marks.
    auto* password = Place<TksSkinPasswordEdit>({40, 70, 313, 91}, data);
    password->SetText(std::string(3000, 'p'));
    password->SetFocus();
    Settle();
    session.driver.PressKey(VK_END);
    // END moves the caret past the 3000 characters, so q makes 3001.
    session.driver.TypeText("q");
    Settle();
    EXPECT_EQ(password->Text().size(), 3001u) << client.Left;
  }
  EditRecord().ClientRect = original;
}

// Measures "Wg", which reaches both above and below the line, on a 1x1 scratch bitmap with the
// given font; tests use it to predict the height the field takes from a font.
int TextHeight(const TFont& font) {
  TBitmap scratch(1, 1);
  scratch.Canvas().Font() = font;
  return scratch.Canvas().TextHeight("Wg");
}

TEST_F(SkinEditTest, AnUnskinnedFieldTakesItsDefaultsAtOnce) {
  TksSkinEdit& plain = Edit(nullptr);
  const TFont blue("Arial", 20, {}, 0xC00000);
  // An unskinned field takes the default font at once, with no settle in between.
  plain.SetDefaultFont(blue);
  EXPECT_TRUE(plain.Font().SameLook(blue));
  EXPECT_EQ(plain.Font().Color(), blue.Color());
  Settle();
  EXPECT_GT(CountNear(plain, {2, 2, 200, plain.Height() - 2}, blue.Color()), 10);
  plain.SetDefaultWidth(150);
  EXPECT_EQ(plain.Width(), 150);
  plain.SetDefaultHeight(26);
  EXPECT_EQ(plain.Height(), 26);
}

TEST_F(SkinEditTest, WithoutTheSkinsFontTheHeightFollowsTheFont) {
  TksSkinEdit& edit = Edit(data);
  ASSERT_EQ(edit.Height(), 19);
  const TFont font("Arial", 22, {}, clBlack);
  // While the skin's font is in use the height stays 19 and the drawn font keeps the skin's height
  // of 14.
  edit.SetDefaultFont(font);  // the skin's font is still drawn
  EXPECT_EQ(edit.Height(), 19);
  EXPECT_EQ(edit.Font().Height(), 14);
  // The frame adds 19 - 15 pixels to the text's height.
  edit.SetUseSkinFont(false);
  EXPECT_TRUE(edit.Font().SameLook(font));
  EXPECT_EQ(edit.Height(), TextHeight(font) + 4);
  const TFont bigger("Arial", 30, {}, clBlack);
  edit.SetFont(bigger);
  EXPECT_EQ(edit.Height(), TextHeight(bigger) + 4);
  // Going back to the skin's font restores both the skinned height and font.
  edit.SetUseSkinFont(true);
  EXPECT_EQ(edit.Height(), 19);
  EXPECT_EQ(edit.Font().Height(), 14);
}

TEST_F(SkinEditTest, ANewFieldIsTwentyHighInBlackArialWithoutABorder) {
  // Created without the fixture's helper, so the values checked are those of a bare new field.
  auto* edit = new TksSkinEdit(form);  // owned by the form
  EXPECT_EQ(edit->Height(), 20);
  EXPECT_TRUE(edit->Font().SameLook(TFont("Arial", 14)));
  EXPECT_EQ(edit->Font().Color(), clBlack);
  EXPECT_EQ(edit->DefaultFont(), edit->Font());
  EXPECT_EQ(edit->BorderStyle(), TEditBorderStyle::bsNone);
}

TEST_F(SkinEditTest, APlainFieldRepaintsInItsNewDefaultColour) {
  // Empty text, so the pixel at (150,8) shows only the background.
  TksSkinEdit& plain = Edit(nullptr, "");
  plain.SetDefaultColor(0xE0F0D0);
  Settle();
  EXPECT_EQ(PixelOf(plain, {150, 8}), TColor{0xE0F0D0});
}

}  // namespace
}  // namespace kx
