#include "platform/forms/accessible.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/forms/forms.h"
#include "platform/forms/label.h"
#include "platform/window/test_driver.h"

namespace kx {
namespace {

// Records every notification, in order.
class EventLog : public AccessibleObserver {
 public:
  EventLog() { Screen().Accessibility().Subscribe(this); }
  ~EventLog() override { Screen().Accessibility().Unsubscribe(this); }
  EventLog(const EventLog&) = delete;
  EventLog& operator=(const EventLog&) = delete;
  void Notify(const AccessibleEvent& event) override { events.push_back(event); }
  bool Saw(AccessibleEventKind kind, const AccessiblePtr& source) const {
    for (const AccessibleEvent& e : events) {
      if (e.Kind == kind && e.Source == source) return true;
    }
    return false;
  }
  bool SawState(const AccessiblePtr& source, AccessibleState state, bool value) const {
    for (const AccessibleEvent& e : events) {
      if (e.Kind == AccessibleEventKind::StateChanged && e.Source == source && e.State == state &&
          e.StateValue == value)
        return true;
    }
    return false;
  }
  std::vector<AccessibleEvent> events;
};

class AccessibleTest : public ::testing::Test {
 protected:
  HeadlessSession session;
  TForm* form = new TForm(nullptr);
  ~AccessibleTest() override { delete form; }

  TWinControl* Field(const std::string& name, int left) {
    auto* field = new TWinControl(form);
    field->SetName(name);
    field->SetBounds(left, 40, 80, 20);
    field->TabStop = true;
    field->SetParent(form);
    return field;
  }
  TCustomLabel* Label(const std::string& caption, int left) {
    auto* label = new TCustomLabel(form);
    label->SetCaption(caption);
    label->SetLeft(left);
    label->SetTop(10);
    label->SetParent(form);
    return label;
  }
};

TEST(AccessibleRoleTest, RoleNamesAreTheProtocolsNames) {
  EXPECT_STREQ(RoleName(AccessibleRole::PushButton), "push button");
  EXPECT_STREQ(RoleName(AccessibleRole::PageTabList), "page tab list");
  EXPECT_STREQ(RoleName(AccessibleRole::PasswordText), "password text");
  EXPECT_STREQ(RoleName(AccessibleRole::TableCell), "table cell");
  EXPECT_STREQ(RoleName(AccessibleRole::ScrollBar), "scroll bar");
  EXPECT_STREQ(RoleName(static_cast<AccessibleRole>(200)), "unknown");
}

TEST_F(AccessibleTest, TheApplicationListsShownFormsAsFramesNamedByTheirCaption) {
  AccessiblePtr root = Screen().Accessibility().Root();
  EXPECT_EQ(root->Role(), AccessibleRole::Application);
  EXPECT_EQ(root->ChildCount(), 0);  // a form that was never shown is not on the screen
  form->SetCaption("Matches");
  form->SetBounds(100, 50, 300, 200);
  form->Show();
  ASSERT_EQ(root->ChildCount(), 1);
  AccessiblePtr frame = root->Child(0);
  EXPECT_EQ(frame, form->GetAccessible());
  EXPECT_EQ(frame->Role(), AccessibleRole::Frame);
  EXPECT_EQ(frame->Name(), "Matches");
  EXPECT_EQ(frame->Parent(), root);
  EXPECT_EQ(frame->IndexInParent(), 0);
  EXPECT_EQ(frame->Extents(), TRect::FromSize(100, 50, 300, 200));
  AccessibleStateSet states = frame->States();
  EXPECT_TRUE(states.Has(AccessibleState::Showing));
  EXPECT_TRUE(states.Has(AccessibleState::Active));
  EXPECT_TRUE(states.Has(AccessibleState::Resizable));
  EXPECT_FALSE(states.Has(AccessibleState::Focusable));
  EXPECT_EQ(root->Child(1), nullptr);
  form->Hide();
  EXPECT_EQ(root->ChildCount(), 0);
}

TEST_F(AccessibleTest, ControlsAreChildrenWithBoundsStatesAndCaptionsWithoutAccelerators) {
  form->BorderStyle = TFormBorderStyle::bsNone;
  form->SetBounds(100, 50, 300, 200);
  TWinControl* first = Field("First", 10);
  first->SetCaption("&Go");
  TWinControl* hidden = Field("Hidden", 100);
  hidden->SetVisible(false);
  TWinControl* second = Field("Second", 200);
  form->Show();
  first->SetFocus();
  AccessiblePtr frame = form->GetAccessible();
  ASSERT_EQ(frame->ChildCount(), 2);  // the hidden control is left out
  EXPECT_EQ(frame->Child(0), first->GetAccessible());
  EXPECT_EQ(frame->Child(1), second->GetAccessible());
  EXPECT_EQ(second->GetAccessible()->IndexInParent(), 1);
  EXPECT_EQ(first->GetAccessible()->Name(), "Go");
  EXPECT_EQ(first->GetAccessible()->Role(), AccessibleRole::Panel);
  EXPECT_EQ(first->GetAccessible()->Extents(), TRect::FromSize(110, 90, 80, 20));
  EXPECT_TRUE(first->GetAccessible()->States().Has(AccessibleState::Focused));
  EXPECT_FALSE(second->GetAccessible()->States().Has(AccessibleState::Focused));
  EXPECT_EQ(Screen().Accessibility().Focus(), first->GetAccessible());
  EXPECT_EQ(frame->AccessibleAt({315, 95}), second->GetAccessible());
  EXPECT_EQ(frame->AccessibleAt({160, 200}), frame);
  EXPECT_EQ(frame->AccessibleAt({10, 10}), nullptr);
  form->SetEnabled(false);
  EXPECT_FALSE(second->GetAccessible()->States().Has(AccessibleState::Enabled));
  EXPECT_FALSE(second->GetAccessible()->States().Has(AccessibleState::Sensitive));
}

TEST_F(AccessibleTest, ALabelNamesTheFieldItIsDeclaredForBothWays) {
  TCustomLabel* label = Label("&LOGIN", 10);
  TWinControl* field = Field("Login", 10);
  field->SetCaption("typed text");
  field->SetAccessibleLabel(label);
  form->Show();
  AccessiblePtr fieldObject = field->GetAccessible();
  EXPECT_EQ(fieldObject->Name(), "LOGIN");
  std::vector<AccessibleRelation> relations = fieldObject->Relations();
  ASSERT_EQ(relations.size(), 1u);
  EXPECT_EQ(relations[0].Type, AccessibleRelationType::LabelledBy);
  EXPECT_EQ(relations[0].Targets, std::vector<AccessiblePtr>{label->GetAccessible()});
  std::vector<AccessibleRelation> labelRelations = label->GetAccessible()->Relations();
  ASSERT_EQ(labelRelations.size(), 1u);
  EXPECT_EQ(labelRelations[0].Type, AccessibleRelationType::LabelFor);
  EXPECT_EQ(labelRelations[0].Targets, std::vector<AccessiblePtr>{fieldObject});
  delete label;  // the field is named by its own caption again, and nothing dangles
  EXPECT_EQ(field->AccessibleLabel(), nullptr);
  EXPECT_EQ(fieldObject->Name(), "typed text");
  EXPECT_TRUE(fieldObject->Relations().empty());
}

TEST_F(AccessibleTest, AnObjectOutlivingItsControlIsDefunctAndAnswersSafely) {
  TWinControl* field = Field("Field", 10);
  form->Show();
  AccessiblePtr object = field->GetAccessible();
  AccessiblePtr frame = form->GetAccessible();
  delete field;
  EXPECT_TRUE(object->Defunct());
  EXPECT_TRUE(object->States().Has(AccessibleState::Defunct));
  EXPECT_EQ(object->Name(), "");
  EXPECT_EQ(object->Parent(), nullptr);
  EXPECT_EQ(object->ChildCount(), 0);
  EXPECT_FALSE(object->DoAction(0));
  EXPECT_EQ(frame->ChildCount(), 0);
  delete form;
  form = nullptr;
  EXPECT_TRUE(frame->Defunct());
  EXPECT_EQ(Screen().Accessibility().Root()->ChildCount(), 0);
}

TEST_F(AccessibleTest, AFocusableControlTakesTheFocusWhenAskedAndOthersRefuse) {
  TWinControl* first = Field("First", 10);
  TWinControl* second = Field("Second", 100);
  TCustomLabel* label = Label("Name", 200);
  form->Show();
  first->SetFocus();
  EXPECT_TRUE(second->GetAccessible()->GrabFocus());
  EXPECT_TRUE(second->Focused());
  EXPECT_FALSE(label->GetAccessible()->GrabFocus());
  first->SetEnabled(false);
  EXPECT_FALSE(first->GetAccessible()->GrabFocus());
  EXPECT_TRUE(second->Focused());
  AccessiblePtr gone = second->GetAccessible();
  delete second;
  EXPECT_FALSE(gone->GrabFocus());
}

TEST_F(AccessibleTest, NothingIsMadeWhileNobodyListensOrAsks) {
  TWinControl* field = Field("Field", 10);
  form->SetCaption("Before");
  form->Show();
  field->SetFocus();
  field->SetEnabled(false);
  EXPECT_EQ(field->ExistingAccessible(), nullptr);
  EXPECT_EQ(form->ExistingAccessible(), nullptr);
}

TEST_F(AccessibleTest, FocusNameEnablingVisibilityAndActivationAreNotified) {
  TWinControl* first = Field("First", 10);
  TWinControl* second = Field("Second", 100);
  EventLog log;
  form->Show();
  EXPECT_TRUE(log.Saw(AccessibleEventKind::WindowCreated, form->GetAccessible()));
  EXPECT_TRUE(log.Saw(AccessibleEventKind::WindowActivated, form->GetAccessible()));
  first->SetFocus();
  second->SetFocus();
  EXPECT_TRUE(second->Focused());
  EXPECT_TRUE(log.Saw(AccessibleEventKind::FocusChanged, first->GetAccessible()));
  EXPECT_TRUE(log.Saw(AccessibleEventKind::FocusChanged, second->GetAccessible()));
  EXPECT_TRUE(log.SawState(first->GetAccessible(), AccessibleState::Focused, false));
  EXPECT_EQ(log.events.back().Kind, AccessibleEventKind::FocusChanged);
  EXPECT_EQ(log.events.back().Source, second->GetAccessible());

  first->SetCaption("Renamed");
  EXPECT_TRUE(log.Saw(AccessibleEventKind::NameChanged, first->GetAccessible()));
  first->SetEnabled(false);
  EXPECT_TRUE(log.SawState(first->GetAccessible(), AccessibleState::Enabled, false));

  log.events.clear();
  second->SetVisible(false);
  EXPECT_TRUE(log.SawState(second->GetAccessible(), AccessibleState::Showing, false));
  ASSERT_TRUE(log.Saw(AccessibleEventKind::ChildrenChanged, form->GetAccessible()));
  second->SetVisible(true);
  const AccessibleEvent& added = log.events.back();
  EXPECT_EQ(added.Kind, AccessibleEventKind::ChildrenChanged);
  EXPECT_TRUE(added.ChildAdded);
  EXPECT_EQ(added.Child, second->GetAccessible());
  EXPECT_EQ(added.Offset, 1);

  log.events.clear();
  form->Hide();
  EXPECT_TRUE(log.Saw(AccessibleEventKind::WindowDestroyed, form->GetAccessible()));
}

}  // namespace
}  // namespace kx
