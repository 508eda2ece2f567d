// What a reader that listens hears of the main window's changes: a change of
// an object it has not read yet, and the pages that come and go at a login.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/forms/accessibility.h"
#include "platform/forms/forms.h"
#include "skin/controls/skin_check_box.h"
#include "tests/app/login_flow_fixture.h"
#include "tests/forms/accessible_event_log.h"

namespace kx {
namespace {

using test::EventLog;

using AccessibilityEventsTest = LoginFlowTest;

// A click on Remember before a reader has read the check box still tells the
// reader it is checked, with the check box's own object; while nobody
// listens the click makes no object.
TEST_F(AccessibilityEventsTest, ACheckBoxNoReaderHasReadYetReportsItsCheck) {
  Open();
  bool checked = form->zap->Checked();
  session.driver.Click(form->zap->ClientToScreen({8, 12}));
  Settle();
  ASSERT_NE(form->zap->Checked(), checked);
  EXPECT_EQ(form->zap->ExistingAccessible(), nullptr);

  EventLog log;
  session.driver.Click(form->zap->ClientToScreen({8, 12}));
  Settle();
  ASSERT_EQ(form->zap->Checked(), checked);
  AccessiblePtr remember = form->zap->ExistingAccessible();
  ASSERT_NE(remember, nullptr);
  EXPECT_EQ(remember->Role(), AccessibleRole::CheckBox);
  int change = log.FindState(remember, AccessibleState::Checked, checked);
  EXPECT_GE(change, 0);
  EXPECT_EQ(log.FindState(remember, AccessibleState::Checked, !checked), -1);
  form->zap->SetEnabled(false);
  EXPECT_GE(log.FindState(remember, AccessibleState::Enabled, false), 0);
}

// At a login the About tab leaves the tab list and the Football tab joins it,
// each reported as a child of the list that went or came, at its place, with
// its showing state; the About tab is not reported as shown on its way out.
TEST_F(AccessibilityEventsTest, TheTabsThatComeAndGoAtALoginAreTheTabListsChildren) {
  ScriptedService service("200 OK", "OK", kFeed);
  Open(service.Host());
  AccessiblePtr tabs = form->Page->GetAccessible();
  ASSERT_EQ(tabs->ChildCount(), 1);
  AccessiblePtr about = tabs->Child(0);
  ASSERT_EQ(about->Name(), "About");
  EventLog log;
  Login("demo", "demo");
  ASSERT_EQ(form->Page->ActivePage(), form->ksSkinTabSheet2);
  AccessiblePtr football = form->ksSkinTabSheet2->GetAccessible();
  ASSERT_EQ(tabs->ChildCount(), 1);
  EXPECT_EQ(tabs->Child(0), football);

  int added = log.FindChild(tabs, football, true);
  ASSERT_GE(added, 0);
  EXPECT_EQ(log.At(added).Offset, 1);  // beside About, which was still there
  EXPECT_GT(log.FindState(football, AccessibleState::Showing, true), added);
  int removed = log.FindChild(tabs, about, false);
  ASSERT_GE(removed, 0);
  EXPECT_EQ(log.At(removed).Offset, 0);
  EXPECT_GT(removed, added);
  int hidden = log.FindState(about, AccessibleState::Showing, false);
  EXPECT_GE(hidden, 0);
  EXPECT_GE(log.FindState(about, AccessibleState::Visible, false), 0);
  EXPECT_EQ(log.FindState(about, AccessibleState::Showing, true), -1);
  EXPECT_EQ(log.FindState(about, AccessibleState::Visible, true), -1);
  EXPECT_FALSE(about->States().Has(AccessibleState::Showing));
  // The list's children are each tab that came or went, never the whole list at once.
  for (const AccessibleEvent& e : log.events) {
    if (e.Kind == AccessibleEventKind::ChildrenChanged && e.Source == tabs) {
      EXPECT_NE(e.Child, nullptr);
    }
  }
}

}  // namespace
}  // namespace kx
