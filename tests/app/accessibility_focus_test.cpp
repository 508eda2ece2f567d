// The main window as a screen reader follows it: where the focus goes when a
// login succeeds, how the page tab list is named, what each action does and
// which key does the same, and the caption buttons a rebuild of the frame
// replaces.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "grid/data_grid.h"
#include "platform/forms/accessibility.h"
#include "platform/forms/forms.h"
#include "platform/window/api.h"
#include "skin/controls/skin_button.h"
#include "skin/controls/skin_check_box.h"
#include "skin/frame/skin_frame.h"
#include "tests/app/login_flow_fixture.h"
#include "tests/forms/accessible_event_log.h"

namespace kx {
namespace {

using test::EventLog;

class AccessibilityFocusTest : public LoginFlowTest {
 protected:
  AccessiblePtr Frame() { return form->GetAccessible(); }
  // The caption buttons, which come first among the frame's children.
  std::vector<AccessiblePtr> CaptionButtons() {
    std::vector<AccessiblePtr> buttons;
    AccessiblePtr frame = Frame();
    for (int i = 0; i < frame->ChildCount(); ++i) {
      AccessiblePtr child = frame->Child(i);
      if (child->Role() != AccessibleRole::PushButton) break;
      buttons.push_back(child);
    }
    return buttons;
  }
  AccessiblePtr CaptionButton(const std::string& name) {
    for (const AccessiblePtr& button : CaptionButtons()) {
      if (button->Name() == name) return button;
    }
    return nullptr;
  }
};

// The About page goes and the Football page comes in one step for the
// reader: the focus lands on the match table once, never on the tab list.
TEST_F(AccessibilityFocusTest, ALoginMovesTheFocusOnceStraightToTheMatchTable) {
  ScriptedService service("200 OK", "OK", kFeed);
  Open(service.Host());
  ASSERT_TRUE(form->loginedit->Focused());
  EventLog log;
  ASSERT_TRUE(form->loginedit->GetAccessible()->GetEditableText()->SetTextContents("demo"));
  ASSERT_TRUE(form->passedit->GetAccessible()->GetEditableText()->SetTextContents("demo"));
  ASSERT_TRUE(form->logb->GetAccessible()->DoAction(0));
  Settle();
  ASSERT_EQ(form->Page->ActivePage(), form->ksSkinTabSheet2);
  AccessiblePtr table = form->NG->GetAccessible();
  EXPECT_EQ(log.Focused(), std::vector<AccessiblePtr>{table});
  EXPECT_TRUE(table->States().Has(AccessibleState::Focused));
  EXPECT_EQ(log.Count(AccessibleEventKind::StateChanged, form->Page->GetAccessible()), 0);
  EXPECT_EQ(VisibleTabs(), std::vector<std::string>{"Football"});
}

// The tab list is named by the page it shows, as the tab list of a notebook
// is read on the desktop: "About page tab list", then "Football page tab list".
TEST_F(AccessibilityFocusTest, ThePageTabListIsNamedByItsSelectedTab) {
  ScriptedService service("200 OK", "OK", kFeed);
  Open(service.Host());
  AccessiblePtr tabs = form->Page->GetAccessible();
  EXPECT_EQ(tabs->Name(), "About");
  EventLog log;
  Login("demo", "demo");
  EXPECT_EQ(tabs->Name(), "Football");
  EXPECT_GE(log.Count(AccessibleEventKind::NameChanged, tabs), 1);
}

// Each action says what it does and, where the program has one, which key
// does the same from where the user types.
TEST_F(AccessibilityFocusTest, ActionsSayWhatTheyDoAndWhichKeyDoesTheSame) {
  Open();
  AccessiblePtr login = form->logb->GetAccessible();
  ASSERT_EQ(login->ActionName(0), "click");
  EXPECT_EQ(login->ActionDescription(0), "Log in");
  EXPECT_EQ(login->ActionKeyBinding(0), "Return");
  AccessiblePtr remember = form->zap->GetAccessible();
  ASSERT_EQ(remember->ActionName(0), "toggle");
  EXPECT_FALSE(remember->ActionDescription(0).empty());
  EXPECT_EQ(remember->ActionKeyBinding(0), "");
  AccessiblePtr close = CaptionButton("Close");
  ASSERT_NE(close, nullptr);
  EXPECT_EQ(close->ActionDescription(0), "Closes the window");
  EXPECT_EQ(close->ActionKeyBinding(0), "<Alt>F4");
  AccessiblePtr minimize = CaptionButton("Minimize");
  ASSERT_NE(minimize, nullptr);
  EXPECT_EQ(minimize->ActionDescription(0), "Minimizes the window");
  EXPECT_EQ(minimize->ActionKeyBinding(0), "");
  AccessiblePtr about = form->ksSkinTabSheet1->GetAccessible();
  EXPECT_FALSE(about->ActionDescription(0).empty());
  EXPECT_EQ(about->ActionKeyBinding(0), "");
  EXPECT_EQ(login->ActionDescription(1), "");  // outside the range

  // LOGIN and Remember keep out of the keyboard's way, and work through their actions.
  for (const AccessiblePtr& button : {login, remember}) {
    EXPECT_FALSE(button->States().Has(AccessibleState::Focusable)) << button->Name();
    EXPECT_FALSE(button->GrabFocus()) << button->Name();
  }
  bool checked = form->zap->Checked();
  ASSERT_TRUE(remember->DoAction(0));
  EXPECT_NE(form->zap->Checked(), checked);
  // The binding holds: Return in the login field logs in as the action does
  // (the service is not there, which the window says).
  form->loginedit->SetFocus();
  session.driver.PressKey(VK_RETURN);
  Settle();
  ASSERT_EQ(messages.size(), 1u);
  ASSERT_TRUE(login->DoAction(0));
  Settle();
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[1], messages[0]);
}

TEST_F(AccessibilityFocusTest, CaptionButtonsThatTheFrameRebuildsAreReportedGoneAndCome) {
  Open();
  std::vector<AccessiblePtr> before = CaptionButtons();
  ASSERT_FALSE(before.empty());
  EventLog log;
  form->ksSkinFrame1->SetBorderIcons(biSystemMenu | biMinimize | biMaximize);
  Settle();
  std::vector<AccessiblePtr> after = CaptionButtons();
  ASSERT_FALSE(after.empty());
  for (std::size_t i = 0; i < before.size(); ++i) {
    EXPECT_TRUE(before[i]->Defunct());
    EXPECT_TRUE(log.SawChild(Frame(), before[i], false, static_cast<int>(i))) << i;
  }
  for (std::size_t i = 0; i < after.size(); ++i) {
    EXPECT_FALSE(after[i]->Defunct());
    EXPECT_TRUE(log.SawChild(Frame(), after[i], true, static_cast<int>(i))) << after[i]->Name();
  }
  // Without a skin the plain frame draws no buttons: they all go.
  log.events.clear();
  form->ksSkinFrame1->SetSkinData(nullptr);
  Settle();
  EXPECT_TRUE(CaptionButtons().empty());
  for (std::size_t i = 0; i < after.size(); ++i) {
    EXPECT_TRUE(after[i]->Defunct());
    EXPECT_TRUE(log.SawChild(Frame(), after[i], false, static_cast<int>(i))) << i;
  }
}

// The field's menu and the system menu as a reader hears them: the menu is
// the active window with its first item focused, the arrow keys move focus
// and selection, and Escape gives the activation back to the frame and the
// focus to the login field.
TEST_F(AccessibilityFocusTest, TheSkinnedMenusTakeTheFocusAndEscapeGivesItBackToTheField) {
  Open();
  ASSERT_TRUE(form->loginedit->Focused());
  session.driver.TypeText("demo");  // something to undo and to select
  Settle();
  AccessiblePtr field = form->loginedit->GetAccessible();
  EventLog log;
  auto openMenu = [&]() -> AccessiblePtr {
    std::vector<AccessiblePtr> windows = Screen().Accessibility().TopLevelWindows();
    return windows.size() == 2 ? windows[1] : nullptr;
  };
  auto checkRoundTrip = [&](const char* which, const std::function<void()>& open) {
    SCOPED_TRACE(which);
    log.events.clear();
    open();
    Settle();
    AccessiblePtr menu = openMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->Role(), AccessibleRole::PopupMenu);
    AccessiblePtr first = Screen().Accessibility().Focus();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Parent(), menu);
    EXPECT_EQ(first->Role(), AccessibleRole::MenuItem);
    EXPECT_GT(log.Find(AccessibleEventKind::WindowActivated, menu),
              log.Find(AccessibleEventKind::WindowDeactivated, Frame()));
    EXPECT_GE(log.Find(AccessibleEventKind::WindowDeactivated, Frame()), 0);
    EXPECT_GE(log.FindState(field, AccessibleState::Focused, false), 0);
    EXPECT_GT(log.FindState(first, AccessibleState::Focused, true),
              log.Find(AccessibleEventKind::WindowActivated, menu));
    EXPECT_TRUE(menu->States().Has(AccessibleState::Active));
    EXPECT_FALSE(field->States().Has(AccessibleState::Focused));
    std::size_t moved = log.events.size();
    session.driver.PressKey(VK_DOWN);
    Settle();
    AccessiblePtr focus = Screen().Accessibility().Focus();
    ASSERT_NE(focus, nullptr);
    EXPECT_NE(focus, first);
    EXPECT_EQ(focus->Parent(), menu);
    EXPECT_GE(log.FindState(first, AccessibleState::Selected, false, moved), 0);
    EXPECT_GE(log.FindState(focus, AccessibleState::Focused, true, moved), 0);
    EXPECT_GE(log.Find(AccessibleEventKind::SelectionChanged, menu, moved), 0);
    ASSERT_NE(menu->GetSelection(), nullptr);
    EXPECT_EQ(menu->GetSelection()->SelectedChild(0), focus);
    std::size_t closing = log.events.size();
    session.driver.PressKey(VK_ESCAPE);
    Settle();
    EXPECT_TRUE(menu->Defunct());
    int gone = log.Find(AccessibleEventKind::WindowDeactivated, menu, closing);
    int back = log.Find(AccessibleEventKind::WindowActivated, Frame(), closing);
    int refocused = log.FindState(field, AccessibleState::Focused, true, closing);
    EXPECT_GE(gone, 0);
    EXPECT_GT(back, gone);
    EXPECT_GT(refocused, back);
    EXPECT_TRUE(Frame()->States().Has(AccessibleState::Active));
    EXPECT_TRUE(field->States().Has(AccessibleState::Focused));
    EXPECT_EQ(Screen().Accessibility().Focus(), field);
  };
  checkRoundTrip("the field's menu", [&] {
    session.driver.ClickAt(form->loginedit->Handle(), {30, 8}, 1);
  });
  checkRoundTrip("the system menu",
                 [&] { ASSERT_TRUE(CaptionButton("System menu")->DoAction(0)); });
}

}  // namespace
}  // namespace kx
