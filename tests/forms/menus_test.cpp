/*
 * Checks the menu text helpers (shortcut names in two notations, hotkeys from '&' captions), the
 * item tree of a popup menu, and popups shown on a headless session. In the popup tests, Popup
 * blocks until its modal loop ends, and a WhenModal callback registered beforehand sends the keys
 * or clicks inside that loop. The submenu test registers one callback for each loop it expects:
 * the root's, the submenu's, then the root's again.
 */
#include "platform/forms/menus.h"

#include <gtest/gtest.h>

#include "platform/forms/forms.h"
#include "platform/window/test_driver.h"

namespace kx {
namespace {

TEST(ShortCutText, NamesModifiersAndKeys) {
  EXPECT_EQ(ShortCutToText(ShortCut('C', ssCtrl)), "Ctrl+C");
  EXPECT_EQ(ShortCutToText(ShortCut(VK_F4, ssAlt)), "Alt+F4");
  // Modifiers are named in the order Shift, Ctrl, Alt, whatever order the flags were combined in.
  EXPECT_EQ(ShortCutToText(ShortCut(VK_DELETE, ssShift | ssCtrl)), "Shift+Ctrl+Del");
  EXPECT_EQ(ShortCutToText(ShortCut(VK_F12, 0)), "F12");
  EXPECT_EQ(ShortCutToText(scNone), "");
  EXPECT_EQ(TextToShortCut("Ctrl+C"), ShortCut('C', ssCtrl));
  EXPECT_EQ(TextToShortCut("Alt+F4"), ShortCut(VK_F4, ssAlt));
  // An unknown modifier name gives scNone, not a partial shortcut.
  EXPECT_EQ(TextToShortCut("Hyper+Q"), scNone);
}

TEST(ShortCutText, TheDesktopsAcceleratorNotationNamesKeysByTheirKeySymbols) {
  // Letters become lower-case key symbols, and named keys take their symbol names, such as Delete,
  // Return and space.
  EXPECT_EQ(ShortCutToAccelerator(ShortCut('C', ssCtrl)), "<Control>c");
  EXPECT_EQ(ShortCutToAccelerator(ShortCut(VK_F4, ssAlt)), "<Alt>F4");
  EXPECT_EQ(ShortCutToAccelerator(ShortCut(VK_DELETE, ssShift | ssCtrl)), "<Shift><Control>Delete");
  EXPECT_EQ(ShortCutToAccelerator(ShortCut(VK_RETURN, 0)), "Return");
  EXPECT_EQ(ShortCutToAccelerator(ShortCut(VK_SPACE, ssAlt)), "<Alt>space");
  EXPECT_EQ(ShortCutToAccelerator(ShortCut('7', 0)), "7");
  EXPECT_EQ(ShortCutToAccelerator(scNone), "");
}

TEST(Accelerators, TheCharacterAfterASingleAmpersand) {
  EXPECT_EQ(GetHotkey("&Copy"), 'C');
  EXPECT_EQ(GetHotkey("Select &All"), 'A');
  // "&&" is a literal ampersand, and an ampersand at the end marks nothing, so both give 0.
  EXPECT_EQ(GetHotkey("Fish && Chips"), 0);
  EXPECT_EQ(GetHotkey("A && &B"), 'B');
  EXPECT_EQ(GetHotkey("trailing&"), 0);
  EXPECT_TRUE(IsAccel('a', "Select &All"));
  // The match is case-insensitive, and only the marked letter counts.
  EXPECT_FALSE(IsAccel('S', "Select &All"));
  EXPECT_EQ(StripHotkey("Fish && &Chips"), "Fish & Chips");
}

class MenuTest : public ::testing::Test {
 protected:
  TForm* form = new TForm(nullptr);
  // The menu is owned by the form, and so is every item Add creates.
  TPopupMenu* menu = new TPopupMenu(form);
  ~MenuTest() override { delete form; }

  // With no parent, the item goes among the menu's top-level items.
  TMenuItem* Add(const std::string& caption, TMenuItem* parent = nullptr) {
    auto* item = new TMenuItem(form);
    item->Caption = caption;
    (parent ? *parent : menu->Items()).Add(item);
    return item;
  }
  std::vector<std::string> Shown(const TMenuItem& parent) {
    std::vector<std::string> out;
    // ShownItems leaves out hidden items and applies the menu's separator rule.
    for (TMenuItem* i : parent.ShownItems()) out.push_back(i->Caption);
    return out;
  }
};

TEST_F(MenuTest, AutomaticLineReductionDropsRedundantSeparators) {
  Add("-");
  Add("Undo");
  Add("-");
  TMenuItem* hidden = Add("Hidden");
  hidden->Visible = false;
  Add("-");
  Add("Cut");
  Add("-");
  // With Hidden left out, the items read "-", Undo, "-", "-", Cut, "-". The leading and trailing
  // lines go, and two lines in a row become one.
  EXPECT_EQ(Shown(menu->Items()), (std::vector<std::string>{"Undo", "-", "Cut"}));
  menu->AutoLineReduction = TMenuAutoFlag::maManual;
  // Manual mode keeps every line, but the hidden item still stays out.
  EXPECT_EQ(Shown(menu->Items()), (std::vector<std::string>{"-", "Undo", "-", "-", "Cut", "-"}));
}

TEST_F(MenuTest, CommandsDispatchTheirItemsAndTheTreeCleansUp) {
  int clicks = 0;
  TMenuItem* file = Add("&File");
  TMenuItem* open = Add("&Open", file);
  open->OnClick = [&](TObject* sender) {
    EXPECT_EQ(sender, open);
    ++clicks;
  };
  open->ShortCut = ShortCut('O', ssCtrl);
  EXPECT_NE(open->Command(), 0u);
  EXPECT_NE(open->Command(), file->Command());
  EXPECT_EQ(open->GetParentMenu(), menu);
  EXPECT_TRUE(menu->DispatchCommand(open->Command()));
  EXPECT_FALSE(menu->DispatchCommand(9999));
  EXPECT_TRUE(menu->IsShortCut(ShortCut('O', ssCtrl)));
  open->Enabled = false;
  EXPECT_FALSE(menu->IsShortCut(ShortCut('O', ssCtrl)));
  // Two clicks: one from the dispatched command and one from the enabled shortcut. The disabled
  // shortcut ran nothing.
  EXPECT_EQ(clicks, 2);

  delete file;  // takes its child along and leaves the root
  EXPECT_EQ(menu->Items().Count(), 0);
  // Only the popup menu is left among the form's components, so both deleted items left the
  // owner's list.
  EXPECT_EQ(form->ComponentCount(), 1);
}

// Menus pop up from a focused form, which keeps the focus while the popup tracks the keys.
class PopupTest : public MenuTest {
 protected:
  HeadlessSession session;
  void SetUp() override {
    form->BorderStyle = TFormBorderStyle::bsNone;
    form->SetBounds(0, 0, 400, 300);
    form->Show();
    form->SetFocus();
    session.driver.RunUntilIdle();
  }
  // Gives the first visible popup window, or null once every popup is closed.
  HWND PopupWindow() {
    for (const auto& w : session.driver.TopLevelWindows()) {
      if (w.ClassName == "TPopupMenuWindow" && w.Visible) return w.hwnd;
    }
    return nullptr;
  }
};

TEST_F(PopupTest, KeysSkipSeparatorsAndDisabledItemsAndEnterChooses) {
  std::string chosen;
  for (const char* c : {"One", "-", "Two", "Three"}) {
    Add(c)->OnClick = [&chosen](TObject* s) { chosen = static_cast<TMenuItem*>(s)->Caption; };
  }
  // Index 2 is "Two", because the separator sits at index 1.
  menu->Items().Items(2)->Enabled = false;
  bool popped = false;
  menu->OnPopup = [&](TObject*) { popped = true; };
  session.driver.WhenModal([&](TestDriver& d) {
    d.PressKey(VK_DOWN);  // from One, past the line and the disabled Two
    d.PressKey(VK_RETURN);
  });
  menu->Popup(300, 200);
  EXPECT_TRUE(popped);
  EXPECT_EQ(chosen, "Three");
  EXPECT_EQ(PopupWindow(), nullptr);
}

TEST_F(PopupTest, ClickingAnItemRunsItAfterTheMenuClosedAndAPressElsewhereDismisses) {
  bool popupGoneWhenRun = false;
  TMenuItem* item = Add("Run");
  item->OnClick = [&](TObject*) { popupGoneWhenRun = PopupWindow() == nullptr; };
  TRect popupRect;
  session.driver.WhenModal([&](TestDriver& d) {
    HWND popup = PopupWindow();
    ASSERT_NE(popup, nullptr);
    popupRect = session.system.GetWindowRect(popup);
    // (10,8) inside the popup lands on its only item.
    d.Click(popupRect.TopLeft() + TPoint{10, 8});
  });
  menu->Popup(300, 200);
  EXPECT_EQ(popupRect.TopLeft(), (TPoint{300, 200}));
  EXPECT_TRUE(popupGoneWhenRun);

  popupGoneWhenRun = false;
  // (10,10) is outside the popup opened at (300,200), so the press dismisses it without running
  // the item.
  session.driver.WhenModal([](TestDriver& d) { d.Click({10, 10}); });
  menu->Popup(300, 200);
  EXPECT_FALSE(popupGoneWhenRun);
  EXPECT_EQ(PopupWindow(), nullptr);
}

TEST_F(PopupTest, APopupNearTheScreenEdgeOpensInsideIt) {
  Add("Entry");
  TRect popupRect;
  session.driver.WhenModal([&](TestDriver& d) {
    popupRect = session.system.GetWindowRect(PopupWindow());
    d.PressKey(VK_ESCAPE);
  });
  // Opening at (1915,1075) would overflow a 1920-wide screen, so the popup is moved back inside it
  // and inside the work area.
  menu->Popup(1915, 1075);
  EXPECT_LE(popupRect.Right, 1920);
  EXPECT_LE(popupRect.Bottom, session.backend.WorkArea({0, 0}).Bottom);
}

TEST_F(PopupTest, ASubmenuOpensWithRightAndEscClosesOnlyIt) {
  std::string chosen;
  TMenuItem* more = Add("More");
  Add("Inner", more)->OnClick = [&](TObject*) { chosen = "Inner"; };
  Add("Outer")->OnClick = [&](TObject*) { chosen = "Outer"; };
  auto countPopups = [this] {
    int n = 0;
    for (const auto& w : session.driver.TopLevelWindows())
      n += w.ClassName == "TPopupMenuWindow" && w.Visible;
    return n;
  };
  int duringSubmenu = 0;
  int afterEsc = 0;
  // Right opens the submenu, which runs a loop of its own. Esc then closes only that loop, and
  // Down then Enter choose "Outer" in the root.
  session.driver.WhenModal([](TestDriver& d) { d.PressKey(VK_RIGHT); });
  session.driver.WhenModal([&](TestDriver& d) {  // the submenu's loop
    duringSubmenu = countPopups();
    d.PressKey(VK_ESCAPE);
  });
  session.driver.WhenModal([&](TestDriver& d) {  // back in the root popup
    afterEsc = countPopups();
    d.PressKey(VK_DOWN);
    d.PressKey(VK_RETURN);
  });
  menu->Popup(100, 100);
  EXPECT_EQ(duringSubmenu, 2);
  EXPECT_EQ(afterEsc, 1);
  EXPECT_EQ(chosen, "Outer");
}

}  // namespace
}  // namespace kx
