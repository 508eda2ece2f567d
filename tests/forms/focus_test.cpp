/*
 * Checks where the keyboard focus goes when a form is shown, when it loses and regains activation,
 * and when the focused control, a panel holding it, or its page is hidden or disabled. Every box
 * records each enter in the fixture's shared vector. FocusedName maps the system's focused window
 * back to a control name. Together they let a test check both the system focus and the sequence of
 * enters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/forms/forms.h"
#include "platform/forms/page_control.h"
#include "platform/window/api.h"
#include "platform/window/test_driver.h"

namespace kx {
namespace {

// A focusable control that records the focus it gets.
class FocusBox : public TWinControl {
 public:
  FocusBox(TComponent* owner, std::string name, std::vector<std::string>& log)
      : TWinControl(owner), m_log(log) {
    SetName(name);
    TabStop = true;
  }

 protected:
  void DoEnter() override {
    // The base handling runs first; then the name is logged for every enter, so repeats show up
    // too.
    TWinControl::DoEnter();
    m_log.push_back(Name());
  }

 private:
  std::vector<std::string>& m_log;
};

// Where the keyboard goes when a form becomes active and when the control that
// has it goes away.
class FormFocusTest : public ::testing::Test {
 protected:
  HeadlessSession session;
  TForm* form = new TForm(nullptr);
  std::vector<std::string> entered;
  // The destructor body deletes the form while the vector and the session are still alive.
  ~FormFocusTest() override { delete form; }

  // Every box is owned by the form, whatever its parent, and logs into the shared vector.
  FocusBox* Box(TWinControl* parent, const char* name, int top) {
    auto* box = new FocusBox(form, name, entered);
    box->SetBounds(10, top, 60, 20);
    box->SetParent(parent);
    return box;
  }
  TWinControl* Panel(int top) {
    auto* panel = new TWinControl(form);
    panel->SetBounds(0, top, 200, 100);
    panel->SetParent(form);
    return panel;
  }
  std::string FocusedName() {
    // Gives an empty name when the focused window belongs to no control, or when nothing has the
    // focus.
    TWinControl* control = FindControl(GetFocus());
    return control ? control->Name() : "";
  }
};

TEST_F(FormFocusTest, AFormShownWithoutAnActiveControlFocusesTheFirstTabStopThatCanTakeIt) {
  form->SetBounds(0, 0, 300, 300);
  TWinControl* hiddenPanel = Panel(0);
  Box(hiddenPanel, "inHidden", 10);
  hiddenPanel->SetVisible(false);
  FocusBox* disabled = Box(form, "disabled", 120);
  disabled->SetEnabled(false);
  auto* plain = new TWinControl(form);  // not a tab stop
  plain->SetParent(form);
  FocusBox* second = Box(form, "second", 150);
  FocusBox* first = Box(form, "first", 180);
  first->SetTabOrder(2);  // before second
  form->Show();
  EXPECT_EQ(FocusedName(), "first");
  EXPECT_EQ(form->ActiveControl(), first);
  // Only "first" was entered, so no other box took the focus on the way.
  EXPECT_EQ(entered, std::vector<std::string>{"first"});
  (void)second;
}

TEST_F(FormFocusTest, AnActiveControlSetBeforeShowingKeepsItsTurnAndComesBackWithTheActivation) {
  form->SetBounds(0, 0, 300, 300);
  Box(form, "first", 10);
  FocusBox* second = Box(form, "second", 40);
  form->SetActiveControl(second);
  form->Show();
  EXPECT_EQ(FocusedName(), "second");
  // GetFocus becomes null once the focus is in another program. Reactivating the form hands the
  // focus back to its remembered active control.
  session.driver.OtherProgramTakesFocus();
  EXPECT_EQ(GetFocus(), nullptr);
  session.driver.DesktopFocuses(form->Handle());
  EXPECT_EQ(FocusedName(), "second");
}

TEST_F(FormFocusTest, AFormWithNothingFocusableKeepsTheFocusItself) {
  form->SetBounds(0, 0, 300, 300);
  Box(form, "off", 10)->SetEnabled(false);
  form->Show();
  EXPECT_EQ(GetFocus(), form->Handle());
  EXPECT_TRUE(entered.empty());
}

TEST_F(FormFocusTest, HidingOrDisablingTheFocusedControlPassesTheFocusToTheNextInTabOrder) {
  form->SetBounds(0, 0, 300, 300);
  FocusBox* a = Box(form, "a", 10);
  FocusBox* b = Box(form, "b", 40);
  FocusBox* c = Box(form, "c", 70);
  form->Show();
  b->SetFocus();
  // Hiding b moves the focus to the next control in tab order.
  b->SetVisible(false);
  EXPECT_EQ(FocusedName(), "c");
  EXPECT_EQ(form->ActiveControl(), c);
  // From the last one it goes round to the first.
  c->SetEnabled(false);
  EXPECT_EQ(FocusedName(), "a");
  // The last control that can take it: the form keeps the keyboard.
  a->SetVisible(false);
  EXPECT_EQ(GetFocus(), form->Handle());
  // A control hidden without the focus moves nothing.
  b->SetVisible(true);
  b->SetFocus();
  c->SetEnabled(true);
  a->SetVisible(true);
  // a is hidden while b has the focus, so the focus stays on b.
  a->SetVisible(false);
  EXPECT_EQ(FocusedName(), "b");
}

TEST_F(FormFocusTest, HidingAPanelThatHoldsTheFocusPassesItToTheNextControlOutsideIt) {
  form->SetBounds(0, 0, 300, 400);
  TWinControl* top = Panel(0);
  Box(top, "top1", 10);
  FocusBox* inside = Box(top, "top2", 40);
  TWinControl* bottom = Panel(150);
  Box(bottom, "bottom1", 10);
  form->Show();
  inside->SetFocus();
  // top1 is in the hidden panel too, so the focus moves to bottom1 instead.
  top->SetVisible(false);
  EXPECT_EQ(FocusedName(), "bottom1");
}

TEST_F(FormFocusTest, SwitchingPagesMovesTheFocusFromTheHiddenPageToTheShownOne) {
  form->SetBounds(0, 0, 400, 400);
  auto* pages = new TPageControl(form);
  pages->SetBounds(0, 0, 300, 300);
  pages->SetParent(form);
  auto* one = new TTabSheet(form);
  one->SetPageControl(pages);
  auto* two = new TTabSheet(form);
  two->SetPageControl(pages);
  FocusBox* field = Box(one, "field", 10);
  Box(two, "table", 10);
  form->Show();
  pages->SetActivePageIndex(0);
  field->SetFocus();
  // field's page is hidden, and the first control on the newly shown page gets the focus.
  pages->SetActivePageIndex(1);
  EXPECT_EQ(FocusedName(), "table");
}

}  // namespace
}  // namespace kx
