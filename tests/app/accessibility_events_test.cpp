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

namespace kx {
namespace {

class EventLog : public AccessibleObserver {
 public:
  EventLog() { Screen().Accessibility().Subscribe(this); }
  ~EventLog() override { Screen().Accessibility().Unsubscribe(this); }
  EventLog(const EventLog&) = delete;
  EventLog& operator=(const EventLog&) = delete;
  void Notify(const AccessibleEvent& event) override { events.push_back(event); }
  // The index of the first state change of source to value, or -1.
  int StateAt(const AccessiblePtr& source, AccessibleState state, bool value) const {
    return Find([&](const AccessibleEvent& e) {
      return e.Kind == AccessibleEventKind::StateChanged && e.Source == source &&
             e.State == state && e.StateValue == value;
    });
  }
  int ChildAt(const AccessiblePtr& source, const AccessiblePtr& child, bool added) const {
    return Find([&](const AccessibleEvent& e) {
      return e.Kind == AccessibleEventKind::ChildrenChanged && e.Source == source &&
             e.Child == child && e.ChildAdded == added;
    });
  }
  const AccessibleEvent& At(int index) const { return events.at(static_cast<std::size_t>(index)); }
  std::vector<AccessibleEvent> events;

 private:
  template <typename Match>
  int Find(Match match) const {
    auto it = std::find_if(events.begin(), events.end(), match);
    return it == events.end() ? -1 : static_cast<int>(it - events.begin());
  }
};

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
  int change = log.StateAt(remember, AccessibleState::Checked, checked);
  EXPECT_GE(change, 0);
  EXPECT_EQ(log.StateAt(remember, AccessibleState::Checked, !checked), -1);
  form->zap->SetEnabled(false);
  EXPECT_GE(log.StateAt(remember, AccessibleState::Enabled, false), 0);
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

  int added = log.ChildAt(tabs, football, true);
  ASSERT_GE(added, 0);
  EXPECT_EQ(log.At(added).Offset, 1);  // beside About, which was still there
  EXPECT_GT(log.StateAt(football, AccessibleState::Showing, true), added);
  int removed = log.ChildAt(tabs, about, false);
  ASSERT_GE(removed, 0);
  EXPECT_EQ(log.At(removed).Offset, 0);
  EXPECT_GT(removed, added);
  int hidden = log.StateAt(about, AccessibleState::Showing, false);
  EXPECT_GE(hidden, 0);
  EXPECT_GE(log.StateAt(about, AccessibleState::Visible, false), 0);
  EXPECT_EQ(log.StateAt(about, AccessibleState::Showing, true), -1);
  EXPECT_EQ(log.StateAt(about, AccessibleState::Visible, true), -1);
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
