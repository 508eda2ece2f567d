/*
 * Tests how forms and controls appear to assistive technology in a headless session. It covers the
 * object tree under the application root, names, roles, states, screen bounds and relations, the
 * text, editable-text and selection interfaces, and the order of the notifications an EventLog
 * records as windows open, take activation and focus, and close. Message boxes and menus are
 * examined from callbacks registered with the driver's WhenModal, which run while the modal loop
 * is up. Each callback must end that loop itself, through an action, a key or a click, or register
 * the next callback before doing so.
 */
#include "platform/forms/accessible.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/forms/dialogs.h"
#include "platform/forms/edit.h"
#include "platform/forms/forms.h"
#include "platform/forms/hint_window.h"
#include "platform/forms/label.h"
#include "platform/forms/menus.h"
#include "platform/forms/page_control.h"
#include "platform/window/api.h"
#include "platform/window/test_driver.h"
#include "tests/forms/accessible_event_log.h"

namespace kx {
namespace {

using test::EventLog;

TMenuItem* AddMenuItem(TMenuItem& parent, TComponent* owner, const char* caption,
                       bool enabled = true) {
  // The item is created with the given owner and appended under parent, which may be another item;
  // that is how the submenu test builds a second level.
  auto* item = new TMenuItem(owner);
  item->Caption = caption;
  item->Enabled = enabled;
  parent.Add(item);
  return item;
}

// The top-level window that appeared last (an open menu's last level).
AccessiblePtr LastWindow() {
  // Windows come in the order they appeared. An empty list gives nullptr, so callers can assert on
  // the result.
  std::vector<AccessiblePtr> windows = Screen().Accessibility().TopLevelWindows();
  return windows.empty() ? nullptr : windows.back();
}

class AccessibleTest : public ::testing::Test {
 protected:
  // Declared before form, so the session exists when the form is made and is destroyed only after
  // the destructor body has deleted the form.
  HeadlessSession session;
  TForm* form = new TForm(nullptr);
  // Tests that delete the form themselves set form to nullptr, which makes this delete harmless.
  ~AccessibleTest() override { delete form; }

  TWinControl* Field(const std::string& name, int left) {
    // A plain tab-stop windowed control, 80 by 20 at top 40; it is exposed as a panel.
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
  // A value outside the enumeration gets "unknown" instead of failing.
  EXPECT_STREQ(RoleName(static_cast<AccessibleRole>(200)), "unknown");
}

TEST_F(AccessibleTest, TheApplicationListsShownFormsAsFramesNamedByTheirCaption) {
  AccessiblePtr root = Screen().Accessibility().Root();
  EXPECT_EQ(root->Role(), AccessibleRole::Application);
  // A form that was never shown is not listed.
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
  // Extents are in screen coordinates and equal the bounds the form was given.
  EXPECT_EQ(frame->Extents(), TRect::FromSize(100, 50, 300, 200));
  AccessibleStateSet states = frame->States();
  EXPECT_TRUE(states.Has(AccessibleState::Showing));
  EXPECT_TRUE(states.Has(AccessibleState::Active));
  EXPECT_TRUE(states.Has(AccessibleState::Resizable));
  EXPECT_FALSE(states.Has(AccessibleState::Focusable));
  // An index past the last child gives nullptr.
  EXPECT_EQ(root->Child(1), nullptr);
  form->Hide();
  EXPECT_EQ(root->ChildCount(), 0);
}

TEST_F(AccessibleTest, ControlsAreChildrenWithBoundsStatesAndCaptionsWithoutAccelerators) {
  // Without a border the client origin is the form's origin: the field at 10,40 lands at 100+10,
  // 50+40 = 110,90 on screen.
  form->BorderStyle = TFormBorderStyle::bsNone;
  form->SetBounds(100, 50, 300, 200);
  TWinControl* first = Field("First", 10);
  // The accelerator marker is stripped from the name, so "&Go" is read as "Go".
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
  // Second spans x 300..380 and y 90..110 on screen, so 315,95 hits it. 160,200 lies inside the
  // frame but on no child, so the frame answers. 10,10 is outside everything, which gives nullptr.
  EXPECT_EQ(frame->AccessibleAt({315, 95}), second->GetAccessible());
  EXPECT_EQ(frame->AccessibleAt({160, 200}), frame);
  EXPECT_EQ(frame->AccessibleAt({10, 10}), nullptr);
  // Disabling only the form is enough: its children lose Enabled and Sensitive too.
  form->SetEnabled(false);
  EXPECT_FALSE(second->GetAccessible()->States().Has(AccessibleState::Enabled));
  EXPECT_FALSE(second->GetAccessible()->States().Has(AccessibleState::Sensitive));
}

TEST_F(AccessibleTest, ALabelNamesTheFieldItIsDeclaredForBothWays) {
  TCustomLabel* label = Label("&LOGIN", 10);
  TWinControl* field = Field("Login", 10);
  field->SetCaption("typed text");
  // A declared label takes precedence over the field's own caption as its name.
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
  // Deleting the label clears the field's link to it. The field's name falls back to its caption,
  // and both relations disappear.
  delete label;  // the field is named by its own caption again, and nothing dangles
  EXPECT_EQ(field->AccessibleLabel(), nullptr);
  EXPECT_EQ(fieldObject->Name(), "typed text");
  EXPECT_TRUE(fieldObject->Relations().empty());
}

TEST_F(AccessibleTest, AnObjectOutlivingItsControlIsDefunctAndAnswersSafely) {
  TWinControl* field = Field("Field", 10);
  form->Show();
  // The pointer keeps the object alive after its control is gone, which is what lets the checks
  // below run.
  AccessiblePtr object = field->GetAccessible();
  AccessiblePtr frame = form->GetAccessible();
  delete field;
  EXPECT_TRUE(object->Defunct());
  EXPECT_TRUE(object->States().Has(AccessibleState::Defunct));
  EXPECT_EQ(object->Name(), "");
  EXPECT_EQ(object->Parent(), nullptr);
  EXPECT_EQ(object->ChildCount(), 0);
  // Every query on a defunct object gets an empty answer, and actions are refused.
  EXPECT_FALSE(object->DoAction(0));
  EXPECT_EQ(frame->ChildCount(), 0);
  delete form;
  // Nulled so the fixture's destructor does not delete the form a second time.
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
  // A label is not focusable, so it refuses focus. A disabled control refuses it too, and the
  // focus stays where it was.
  EXPECT_FALSE(label->GetAccessible()->GrabFocus());
  first->SetEnabled(false);
  EXPECT_FALSE(first->GetAccessible()->GrabFocus());
  EXPECT_TRUE(second->Focused());
  AccessiblePtr gone = second->GetAccessible();
  delete second;
  // A defunct object refuses focus instead of touching its deleted control.
  EXPECT_FALSE(gone->GrabFocus());
}

TEST_F(AccessibleTest, NothingIsMadeWhileNobodyListensOrAsks) {
  TWinControl* field = Field("Field", 10);
  form->SetCaption("Before");
  form->Show();
  field->SetFocus();
  field->SetEnabled(false);
  // Objects are created lazily: with no observer and no GetAccessible call, none exists, however
  // much the focus, caption and enabling changed.
  EXPECT_EQ(field->ExistingAccessible(), nullptr);
  EXPECT_EQ(form->ExistingAccessible(), nullptr);
}

TEST_F(AccessibleTest, FocusNameEnablingVisibilityAndActivationAreNotified) {
  TWinControl* first = Field("First", 10);
  TWinControl* second = Field("Second", 100);
  // The log is created before Show, so the window's creation and activation are captured.
  EventLog log;
  form->Show();
  EXPECT_TRUE(log.Saw(AccessibleEventKind::WindowCreated, form->GetAccessible()));
  EXPECT_TRUE(log.Saw(AccessibleEventKind::WindowActivated, form->GetAccessible()));
  first->SetFocus();
  second->SetFocus();
  EXPECT_TRUE(second->Focused());
  EXPECT_TRUE(log.Saw(AccessibleEventKind::FocusChanged, first->GetAccessible()));
  EXPECT_TRUE(log.Saw(AccessibleEventKind::FocusChanged, second->GetAccessible()));
  // Leaving the first field is reported as its Focused state turning false.
  EXPECT_TRUE(log.SawState(first->GetAccessible(), AccessibleState::Focused, false));
  // The FocusChanged on the new owner comes last, after the state changes.
  EXPECT_EQ(log.events.back().Kind, AccessibleEventKind::FocusChanged);
  EXPECT_EQ(log.events.back().Source, second->GetAccessible());

  first->SetCaption("Renamed");
  EXPECT_TRUE(log.Saw(AccessibleEventKind::NameChanged, first->GetAccessible()));
  first->SetEnabled(false);
  EXPECT_TRUE(log.SawState(first->GetAccessible(), AccessibleState::Enabled, false));

  // Cleared so the checks that follow see only the events of the next step.
  log.events.clear();
  second->SetVisible(false);
  EXPECT_TRUE(log.SawState(second->GetAccessible(), AccessibleState::Showing, false));
  ASSERT_TRUE(log.Saw(AccessibleEventKind::ChildrenChanged, form->GetAccessible()));
  second->SetVisible(true);
  const AccessibleEvent& added = log.events.back();
  EXPECT_EQ(added.Kind, AccessibleEventKind::ChildrenChanged);
  EXPECT_TRUE(added.ChildAdded);
  EXPECT_EQ(added.Child, second->GetAccessible());
  // Offset 1 is second's position among the visible children: first is still shown (only disabled)
  // at 0.
  EXPECT_EQ(added.Offset, 1);

  log.events.clear();
  form->Hide();
  EXPECT_TRUE(log.Saw(AccessibleEventKind::WindowDestroyed, form->GetAccessible()));
}

// A reader that starts after the program hears where the user is at once,
// not only at the next move of the focus.
TEST_F(AccessibleTest, AReaderThatBeginsLateIsToldTheActiveWindowAndTheFocus) {
  Field("First", 10);
  TWinControl* second = Field("Second", 100);
  form->Show();
  second->SetFocus();
  // With nobody subscribed, the call sends nothing.
  Screen().Accessibility().AnnounceWhereTheUserIs();  // nobody listens: nothing to do
  EventLog log;
  EXPECT_TRUE(log.events.empty());
  Screen().Accessibility().AnnounceWhereTheUserIs();
  // Exactly three events: the activation of the form, the focused state of the field, then
  // FocusChanged.
  ASSERT_EQ(log.events.size(), 3u);
  EXPECT_EQ(log.events[0].Kind, AccessibleEventKind::WindowActivated);
  EXPECT_EQ(log.events[0].Source, form->GetAccessible());
  EXPECT_TRUE(log.SawState(second->GetAccessible(), AccessibleState::Focused, true));
  EXPECT_EQ(log.events[2].Kind, AccessibleEventKind::FocusChanged);
  EXPECT_EQ(log.events[2].Source, second->GetAccessible());
}

TEST_F(AccessibleTest, AMessageBoxIsAnAlertWithItsTextAndAnOkButtonThatAnswersIt) {
  EventLog log;
  AccessiblePtr box;
  bool inside = false;
  // Runs while MessageBox's modal loop is up; pressing OK at the end closes the box, so MessageBox
  // returns.
  session.driver.WhenModal([&](TestDriver&) {
    inside = true;
    std::vector<AccessiblePtr> windows = Screen().Accessibility().TopLevelWindows();
    // The form is never shown here, so the box is the only top-level window.
    ASSERT_EQ(windows.size(), 1u);
    box = windows[0];
    EXPECT_EQ(box->Role(), AccessibleRole::Alert);
    EXPECT_EQ(box->Name(), "Title");
    EXPECT_TRUE(box->States().Has(AccessibleState::Modal));
    EXPECT_TRUE(box->States().Has(AccessibleState::Showing));
    // The log was created before the box, so the box's creation is the first event recorded.
    EXPECT_EQ(log.events.front().Kind, AccessibleEventKind::WindowCreated);
    EXPECT_EQ(log.events.front().Source, box);
    ASSERT_EQ(box->ChildCount(), 2);
    AccessiblePtr text = box->Child(0);
    AccessiblePtr ok = box->Child(1);
    EXPECT_EQ(text->Role(), AccessibleRole::Label);
    EXPECT_EQ(text->Name(), "Something happened.");
    EXPECT_TRUE(box->Extents().Contains(text->Extents()));
    EXPECT_EQ(ok->Role(), AccessibleRole::PushButton);
    EXPECT_EQ(ok->Name(), "OK");
    EXPECT_TRUE(ok->States().Has(AccessibleState::Focused));
    EXPECT_EQ(ok->Parent(), box);
    EXPECT_EQ(box->AccessibleAt(ok->Extents().TopLeft()), ok);
    EXPECT_TRUE(ok->DoAction(0));
  });
  MessageBox("Something happened.", "Title", TMsgDlgIcon::None);
  ASSERT_TRUE(inside);
  ASSERT_NE(box, nullptr);
  // Once MessageBox returns, the box's object is defunct but still answers through the pointer
  // kept here.
  EXPECT_TRUE(box->Defunct());
  EXPECT_TRUE(Screen().Accessibility().TopLevelWindows().empty());
  EXPECT_EQ(log.events.back().Kind, AccessibleEventKind::WindowDestroyed);
}

// The box's text can be read again: a label with read-only text, the message
// as the box shows it, each character where it is drawn. The tree stays the
// alert, its text and its OK button.
TEST_F(AccessibleTest, AMessageBoxsTextIsReadThroughTheTextInterfaceAsShown) {
  // A snapshot taken inside the modal callback, since the box is gone once it closes. The defaults
  // differ from the expected values (editable true, caret 0), so a box without a text interface
  // fails the checks rather than passing them.
  struct Seen {
    std::vector<std::string> tree;
    std::string text;
    int count = 0;
    bool editable = true;
    int caret = 0;
    TRect textExtents, first, ampersand, wrapped;
    bool ampersandInk = false;
  };
  auto show = [&](const std::function<void()>& open) {
    Seen seen;
    session.driver.WhenModal([&](TestDriver& d) {
      AccessiblePtr box = Screen().Accessibility().TopLevelWindows().at(0);
      seen.tree.push_back(std::string(RoleName(box->Role())));
      for (int i = 0; i < box->ChildCount(); ++i) {
        AccessiblePtr child = box->Child(i);
        seen.tree.push_back(std::string(RoleName(child->Role())) + ":" + child->Name());
      }
      AccessiblePtr message = box->Child(0);
      AccessibleText* text = message->GetText();
      if (text) {
        seen.text = text->GetText(0, -1);
        seen.count = text->CharacterCount();
        seen.caret = text->CaretOffset();
        seen.editable = message->GetEditableText() != nullptr;
        seen.textExtents = message->Extents();
        seen.first = text->CharacterExtents(0);
        int amp = static_cast<int>(seen.text.find('&'));
        // Only a message containing an ampersand is probed, to prove it is drawn as a character
        // and not taken as an accelerator marker.
        if (amp >= 0) {
          seen.ampersand = text->CharacterExtents(amp);
          TBitmap screen = d.Screen();
          for (int y = seen.ampersand.Top; y < seen.ampersand.Bottom; ++y) {
            // A pixel counts as ink when the low byte of its color is below 0x60; one such pixel
            // in the character's cell is enough.
            for (int x = seen.ampersand.Left; x < seen.ampersand.Right; ++x)
              seen.ampersandInk = seen.ampersandInk || (screen.ColorAt(x, y) & 0xFF) < 0x60;
          }
        }
        // For wrapped text, the last character sits on a lower line than the first.
        seen.wrapped = text->CharacterExtents(seen.count - 1);
      }
      // Pressing OK ends the modal loop so that open() returns the snapshot.
      box->Child(1)->DoAction(0);
    });
    open();
    return seen;
  };
  Seen error = show([] { ShowErrorBox("Disk & cable full"); });
  EXPECT_EQ(error.tree,
            (std::vector<std::string>{"alert", "label:Disk & cable full.", "push button:OK"}));
  // The error box appends a full stop, and the count matches: "Disk & cable full." is
  // 4+1+1+1+5+1+4+1 = 18 characters.
  EXPECT_EQ(error.text, "Disk & cable full.");  // as drawn: the ampersand and the full stop
  EXPECT_EQ(error.count, 18);
  // A read-only label has no caret, so it reports -1.
  EXPECT_EQ(error.caret, -1);
  EXPECT_FALSE(error.editable);
  EXPECT_FALSE(error.first.IsEmpty());
  EXPECT_TRUE(error.textExtents.Contains(error.first));
  EXPECT_EQ(error.first.TopLeft(), error.textExtents.TopLeft());
  EXPECT_FALSE(error.ampersand.IsEmpty());
  EXPECT_TRUE(error.ampersandInk);

  // A long message wraps: its text is the message, its last word on a lower line.
  std::string longText =
      "The service could not be reached, so the matches of the day are the ones shown before";
  Seen wrapped = show([&] { ShowMessage(longText); });
  // ShowMessage shows the text unchanged, with no full stop added.
  EXPECT_EQ(wrapped.text, longText);
  EXPECT_EQ(wrapped.tree.size(), 3u);
  // The last character's top is at or below the first's bottom, so it sits on a later line.
  EXPECT_GE(wrapped.wrapped.Top, wrapped.first.Bottom);
  EXPECT_TRUE(wrapped.textExtents.Contains(wrapped.wrapped));
}

// A reader speaks a box when it becomes the active window ("Title alert,
// <text>") and then its focused button ("OK push button"); the window it came
// from is active again when it closes.
TEST_F(AccessibleTest, AMessageBoxTakesTheActivationAndItsOkButtonTheFocusAndGivesThemBack) {
  TWinControl* field = Field("Field", 10);
  form->Show();
  field->SetFocus();
  AccessiblePtr frame = form->GetAccessible();
  EventLog log;
  AccessiblePtr box;
  AccessiblePtr ok;
  std::vector<AccessibleEvent> whileUp;
  session.driver.WhenModal([&](TestDriver&) {
    // A copy of the events up to the moment the box is up. Later checks search this copy, keeping
    // the events of the box's closing out of the order checks.
    whileUp = log.events;
    for (const AccessiblePtr& window : Screen().Accessibility().TopLevelWindows()) {
      if (window->Role() == AccessibleRole::Alert) box = window;
    }
    ASSERT_NE(box, nullptr);
    ok = box->Child(1);
    EXPECT_TRUE(ok->States().Has(AccessibleState::Focusable));
    EXPECT_TRUE(ok->States().Has(AccessibleState::Focused));
    EXPECT_TRUE(box->States().Has(AccessibleState::Active));
    EXPECT_FALSE(frame->States().Has(AccessibleState::Active));
    EXPECT_EQ(Screen().Accessibility().Focus(), ok);
    EXPECT_TRUE(ok->DoAction(0));
  });
  MessageBox("Something happened.", "Title", TMsgDlgIcon::None);
  ASSERT_NE(ok, nullptr);
  // The position of the first matching event in the copy, or -1 when there is none.
  auto at = [&](AccessibleEventKind kind, const AccessiblePtr& source) {
    auto it = std::find_if(whileUp.begin(), whileUp.end(), [&](const AccessibleEvent& e) {
      return e.Kind == kind && e.Source == source;
    });
    return it == whileUp.end() ? -1 : static_cast<int>(it - whileUp.begin());
  };
  int created = at(AccessibleEventKind::WindowCreated, box);
  int deactivated = at(AccessibleEventKind::WindowDeactivated, frame);
  int activated = at(AccessibleEventKind::WindowActivated, box);
  int focused = at(AccessibleEventKind::FocusChanged, ok);
  EXPECT_GE(created, 0);
  EXPECT_GE(deactivated, 0);
  // The box is created, then activated, and only then does its OK button take the focus.
  EXPECT_GT(activated, created);
  EXPECT_GT(focused, activated);
  bool focusedState = std::any_of(whileUp.begin(), whileUp.end(), [&](const AccessibleEvent& e) {
    return e.Kind == AccessibleEventKind::StateChanged && e.Source == ok &&
           e.State == AccessibleState::Focused && e.StateValue;
  });
  EXPECT_TRUE(focusedState);
  // Closed: the box is gone and the window it came from is active again, its field focused.
  EXPECT_TRUE(box->Defunct());
  ASSERT_FALSE(log.events.empty());
  // Searches only the events that arrived after the snapshot, that is, those of the box's closing.
  auto reactivated =
      std::find_if(log.events.begin() + static_cast<long>(whileUp.size()), log.events.end(),
                   [&](const AccessibleEvent& e) {
                     return e.Kind == AccessibleEventKind::WindowActivated && e.Source == frame;
                   });
  EXPECT_NE(reactivated, log.events.end());
  EXPECT_TRUE(frame->States().Has(AccessibleState::Active));
  EXPECT_TRUE(field->GetAccessible()->States().Has(AccessibleState::Focused));
}

TEST_F(AccessibleTest, AnEditIsATextFieldWhoseTextCaretAndSelectionCanBeReadAndSet) {
  auto* edit = new TEdit(form);
  edit->SetParent(form);
  edit->SetBounds(10, 10, 120, 21);
  // Counts change events in Tag, to show that edits through the interface fire OnChange as the
  // setter does.
  edit->OnChange = [&](TObject*) { edit->Tag++; };
  form->Show();
  AccessiblePtr object = edit->GetAccessible();
  EXPECT_EQ(object->Role(), AccessibleRole::Text);
  AccessibleText* text = object->GetText();
  AccessibleEditableText* editable = object->GetEditableText();
  ASSERT_TRUE(text && editable);
  ASSERT_TRUE(editable->SetTextContents("gr\xc3\xbcn gelb"));
  EXPECT_EQ(edit->Text(), "gr\xc3\xbcn gelb");
  EXPECT_EQ(edit->Tag, 1);  // the change ran as the setter runs it
  // Offsets are in characters: the two-byte sequence counts as one, so 10 bytes give 9 characters,
  // and 2..4 returns that character plus the 'n'.
  EXPECT_EQ(text->CharacterCount(), 9);
  EXPECT_EQ(text->GetText(2, 4), "\xc3\xbcn");
  // An end past the length and a negative start are clamped rather than refused.
  EXPECT_EQ(text->GetText(7, 100), "lb");
  EXPECT_EQ(text->GetText(-5, 2), "gr");
  // Offset 4 falls before the space (characters g r x n are 0..3), so the comma follows the first
  // word.
  EXPECT_TRUE(editable->InsertText(4, ","));
  EXPECT_EQ(edit->Text(), "gr\xc3\xbcn, gelb");
  // Removes the first six characters, the first word, its comma and the space.
  EXPECT_TRUE(editable->DeleteText(0, 6));
  EXPECT_EQ(edit->Text(), "gelb");
  EXPECT_TRUE(text->SetSelection(1, 3));
  EXPECT_EQ(edit->SelText(), "el");
  EXPECT_EQ(text->Selection(), std::make_pair(1, 3));
  // The caret sits at the selection's end.
  EXPECT_EQ(text->CaretOffset(), 3);
  TRect first = text->CharacterExtents(0);
  TRect second = text->CharacterExtents(1);
  EXPECT_FALSE(first.IsEmpty());
  // Adjacent characters share an edge: the first ends where the second begins.
  EXPECT_EQ(first.Right, second.Left);
  EXPECT_TRUE(object->Extents().Contains(first));
  edit->SetReadOnly(true);
  // Read-only refuses edits through the interface, and the text stays as it was.
  EXPECT_FALSE(editable->SetTextContents("x"));
  EXPECT_TRUE(object->States().Has(AccessibleState::ReadOnly));
  EXPECT_EQ(edit->Text(), "gelb");
  // A password character hides the text from assistive technology as from the eye.
  edit->SetPasswordChar('#');
  EXPECT_EQ(object->Role(), AccessibleRole::PasswordText);
  // The text is masked with '*', one per character, whatever the password character is.
  EXPECT_EQ(text->GetText(0, -1), "****");
  EXPECT_EQ(text->GetText(1, 2), "*");
}

TEST_F(AccessibleTest, APageControlIsATabListWhoseVisibleTabsActivateAsClicked) {
  form->BorderStyle = TFormBorderStyle::bsNone;
  form->SetBounds(0, 0, 400, 300);
  auto* pages = new TPageControl(form);
  pages->SetParent(form);
  pages->SetAlign(TAlign::alClient);
  std::vector<TTabSheet*> sheets;
  for (const char* caption : {"About", "Football", "Extra"}) {
    auto* sheet = new TTabSheet(form);
    sheet->SetCaption(caption);
    sheet->SetPageControl(pages);
    sheets.push_back(sheet);
  }
  int changes = 0;
  pages->OnChange = [&](TObject*) { ++changes; };
  // Hidden before showing, so only two tabs are children.
  sheets[2]->SetTabVisible(false);
  form->Show();
  EventLog log;
  AccessiblePtr list = pages->GetAccessible();
  EXPECT_EQ(list->Role(), AccessibleRole::PageTabList);
  ASSERT_EQ(list->ChildCount(), 2);
  AccessiblePtr football = list->Child(1);
  EXPECT_EQ(football->Role(), AccessibleRole::PageTab);
  EXPECT_EQ(football->Name(), "Football");
  // A tab's extents are its item rectangle moved into screen coordinates.
  EXPECT_EQ(football->Extents(), pages->ItemRect(1).Offset(pages->ClientToScreen({0, 0})));
  EXPECT_TRUE(football->States().Has(AccessibleState::Showing));
  EXPECT_FALSE(football->States().Has(AccessibleState::Selected));
  EXPECT_TRUE(list->Child(0)->States().Has(AccessibleState::Selected));
  EXPECT_EQ(football->ActionName(0), "activate");
  // Activating the tab switches the page and fires OnChange exactly once.
  ASSERT_TRUE(football->DoAction(0));
  EXPECT_EQ(pages->ActivePage(), sheets[1]);
  EXPECT_EQ(changes, 1);
  EXPECT_TRUE(football->States().Has(AccessibleState::Selected));
  EXPECT_TRUE(log.SawState(football, AccessibleState::Selected, true));
  EXPECT_TRUE(log.Saw(AccessibleEventKind::SelectionChanged, list));
  ASSERT_TRUE(list->GetSelection()->SelectChild(0));
  EXPECT_EQ(pages->ActivePage(), sheets[0]);
  // Index 2 does not exist while only two tabs are visible.
  EXPECT_FALSE(list->GetSelection()->SelectChild(2));  // the hidden tab is not there
  log.events.clear();
  // Showing the tab again adds a child and reports ChildrenChanged on the list.
  sheets[2]->SetTabVisible(true);
  EXPECT_EQ(list->ChildCount(), 3);
  EXPECT_TRUE(log.Saw(AccessibleEventKind::ChildrenChanged, list));
}

TEST_F(AccessibleTest, AnOpenPopupMenuListsItsItemsWithShortcutsAndClicksThem) {
  form->Show();
  TPopupMenu menu(nullptr);
  auto add = [&](const char* caption, bool enabled, TShortCut shortCut = scNone) {
    auto* item = new TMenuItem(&menu);
    item->Caption = caption;
    item->Enabled = enabled;
    item->ShortCut = shortCut;
    menu.Items().Add(item);
    return item;
  };
  int copies = 0;
  add("&Copy", true, ShortCut('C', ssCtrl))->OnClick = [&](TObject*) { ++copies; };
  add("-", true);
  add("Paste", false);
  add("Select all", true);
  EventLog log;
  AccessiblePtr popup;
  session.driver.WhenModal([&](TestDriver& driver) {
    std::vector<AccessiblePtr> windows = Screen().Accessibility().TopLevelWindows();
    // The form is listed first, then the menu that opened over it.
    ASSERT_EQ(windows.size(), 2u);  // the form, then the menu
    popup = windows[1];
    EXPECT_EQ(popup->Role(), AccessibleRole::PopupMenu);
    ASSERT_EQ(popup->ChildCount(), 4);
    AccessiblePtr copy = popup->Child(0);
    EXPECT_EQ(copy->Role(), AccessibleRole::MenuItem);
    EXPECT_EQ(copy->Name(), "Copy");
    EXPECT_EQ(copy->ActionKeyBinding(0), "<Control>c");
    EXPECT_EQ(copy->ActionDescription(0), "Runs the command");
    EXPECT_TRUE(copy->States().Has(AccessibleState::Enabled));
    EXPECT_TRUE(popup->Extents().Contains(copy->Extents()));
    EXPECT_EQ(popup->Child(1)->Role(), AccessibleRole::Separator);
    AccessiblePtr paste = popup->Child(2);
    EXPECT_EQ(paste->Name(), "Paste");
    EXPECT_FALSE(paste->States().Has(AccessibleState::Enabled));
    // A disabled item offers no action at all.
    EXPECT_EQ(paste->ActionCount(), 0);
    // The keyboard's highlight is the menu's selection and the reader's focus.
    EXPECT_TRUE(copy->States().Has(AccessibleState::Selected));
    EXPECT_TRUE(copy->States().Has(AccessibleState::Focused));
    std::size_t moved = log.events.size();
    // Down skips the separator and the disabled item, landing on "Select all" at index 3.
    driver.PressKey(VK_DOWN);  // over the separator and the disabled item
    // copy, paste and moved are captured by value, so this callback does not depend on the outer
    // callback's locals still existing when it runs.
    driver.WhenModal([&, copy, paste, moved](TestDriver&) {
      AccessiblePtr selectAll = popup->Child(3);
      EXPECT_TRUE(selectAll->States().Has(AccessibleState::Selected));
      EXPECT_FALSE(copy->States().Has(AccessibleState::Selected));
      EXPECT_FALSE(copy->States().Has(AccessibleState::Focused));
      // The item left loses focus and selection, then the new one is selected,
      // the menu's selection changes, and the new one takes the focus.
      int left = log.FindState(copy, AccessibleState::Selected, false, moved);
      int selected = log.FindState(selectAll, AccessibleState::Selected, true, moved);
      int changed = log.Find(AccessibleEventKind::SelectionChanged, popup, moved);
      int focused = log.FindState(selectAll, AccessibleState::Focused, true, moved);
      EXPECT_GE(log.FindState(copy, AccessibleState::Focused, false, moved), 0);
      EXPECT_GE(left, 0);
      EXPECT_GT(selected, left);
      EXPECT_GT(changed, selected);
      EXPECT_GT(focused, changed);
      // The order on leaving one item for another: the old item loses Focused and Selected, the
      // new one is selected, the menu's SelectionChanged follows, then the new Focused state, and
      // FocusChanged comes last.
      EXPECT_GT(log.Find(AccessibleEventKind::FocusChanged, selectAll, moved), focused);
      // Searched from the first event: the skipped disabled item never had the focus.
      EXPECT_EQ(log.FindState(paste, AccessibleState::Focused, true), -1);
      AccessibleSelection* selection = popup->GetSelection();
      ASSERT_NE(selection, nullptr);
      EXPECT_EQ(selection->SelectedChildCount(), 1);
      EXPECT_EQ(selection->SelectedChild(0), selectAll);
      // Only one child is ever selected, so index 1 gives nullptr.
      EXPECT_EQ(selection->SelectedChild(1), nullptr);
      EXPECT_TRUE(selection->IsChildSelected(3));
      // The reader may move the highlight too, but not onto a separator or a disabled item.
      EXPECT_FALSE(selection->SelectChild(1));
      EXPECT_FALSE(selection->SelectChild(2));
      // Index 4 is past the last item and is refused like the others.
      EXPECT_FALSE(selection->SelectChild(4));
      EXPECT_TRUE(selection->IsChildSelected(3));
      std::size_t before = log.events.size();
      EXPECT_TRUE(selection->SelectChild(0));
      EXPECT_TRUE(selection->IsChildSelected(0));
      EXPECT_GE(log.FindState(copy, AccessibleState::Focused, true, before), 0);
      EXPECT_EQ(Screen().Accessibility().Focus(), copy);
      // Running Copy calls its OnClick and closes the menu, which ends Popup; hence one copy
      // afterwards.
      EXPECT_TRUE(copy->DoAction(0));
    });
  });
  menu.Popup(100, 100);
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(copies, 1);
  EXPECT_TRUE(popup->Defunct());
}

// A reader follows the menu as on the desktop's own menus: "Copy menu item"
// when it opens, and the field it came from when it closes.
TEST_F(AccessibleTest, APopupMenuHoldsTheReadersActivationAndFocusUntilItCloses) {
  TWinControl* field = Field("Field", 10);
  form->Show();
  field->SetFocus();
  AccessiblePtr frame = form->GetAccessible();
  AccessiblePtr fieldObject = field->GetAccessible();
  TPopupMenu menu(nullptr);
  AddMenuItem(menu.Items(), &menu, "Copy");
  AddMenuItem(menu.Items(), &menu, "Paste");
  EventLog log;
  AccessiblePtr popup;
  std::size_t open = 0;
  session.driver.WhenModal([&](TestDriver& driver) {
    open = log.events.size();
    popup = LastWindow();
    ASSERT_NE(popup, nullptr);
    AccessiblePtr copy = popup->Child(0);
    int created = log.Find(AccessibleEventKind::WindowCreated, popup);
    int deactivated = log.Find(AccessibleEventKind::WindowDeactivated, frame);
    // On opening, the order is: popup created, form deactivated, field unfocused, popup activated,
    // Copy selected, Copy focused, then FocusChanged.
    int unfocused = log.FindState(fieldObject, AccessibleState::Focused, false);
    int activated = log.Find(AccessibleEventKind::WindowActivated, popup);
    int selected = log.FindState(copy, AccessibleState::Selected, true);
    int focused = log.FindState(copy, AccessibleState::Focused, true);
    EXPECT_GE(created, 0);
    EXPECT_GT(deactivated, created);
    EXPECT_GT(unfocused, deactivated);
    EXPECT_GT(activated, unfocused);
    EXPECT_GT(selected, activated);
    EXPECT_GT(focused, selected);
    EXPECT_GT(log.Find(AccessibleEventKind::FocusChanged, copy), focused);
    // The states say the same, though the window system keeps both with the form.
    EXPECT_TRUE(popup->States().Has(AccessibleState::Active));
    EXPECT_FALSE(frame->States().Has(AccessibleState::Active));
    EXPECT_FALSE(fieldObject->States().Has(AccessibleState::Focused));
    EXPECT_TRUE(fieldObject->States().Has(AccessibleState::Focusable));
    EXPECT_EQ(Screen().Accessibility().Focus(), copy);
    // The reader's focus is on the menu item while the window system keeps its focus on the
    // field's handle.
    EXPECT_EQ(WindowSystem().GetFocus(), field->Handle());
    // Escape closes the menu, and Popup returns.
    driver.PressKey(VK_ESCAPE);
  });
  menu.Popup(100, 100);
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(popup->Defunct());
  // On closing, searched from the opening mark: popup deactivated, then destroyed, then the form
  // activated and the field refocused, with FocusChanged last.
  int deactivated = log.Find(AccessibleEventKind::WindowDeactivated, popup, open);
  int destroyed = log.Find(AccessibleEventKind::WindowDestroyed, popup, open);
  int activated = log.Find(AccessibleEventKind::WindowActivated, frame, open);
  int focused = log.FindState(fieldObject, AccessibleState::Focused, true, open);
  EXPECT_GE(deactivated, 0);
  EXPECT_GT(destroyed, deactivated);
  EXPECT_GT(activated, destroyed);
  EXPECT_GT(focused, activated);
  EXPECT_GT(log.Find(AccessibleEventKind::FocusChanged, fieldObject, open), focused);
  EXPECT_EQ(Screen().Accessibility().TopLevelWindows().size(), 1u);
  EXPECT_TRUE(frame->States().Has(AccessibleState::Active));
  EXPECT_TRUE(fieldObject->States().Has(AccessibleState::Focused));
  EXPECT_EQ(Screen().Accessibility().Focus(), fieldObject);
}

// A submenu takes the activation from its menu and gives it back with the
// focus on the item it came from; a click outside closes every level and
// gives both back to the form.
TEST_F(AccessibleTest, ASubmenuTakesTheActivationFromItsMenuAndAClickOutsideEndsBoth) {
  TWinControl* field = Field("Field", 10);
  form->Show();
  field->SetFocus();
  AccessiblePtr frame = form->GetAccessible();
  TPopupMenu menu(nullptr);
  TMenuItem* more = AddMenuItem(menu.Items(), &menu, "More");
  AddMenuItem(*more, &menu, "Alpha");
  AddMenuItem(*more, &menu, "Beta");
  AddMenuItem(menu.Items(), &menu, "Copy");
  EventLog log;
  AccessiblePtr root;
  AccessiblePtr sub;
  session.driver.WhenModal([&](TestDriver& driver) {
    root = LastWindow();
    ASSERT_NE(root, nullptr);
    // An item with a submenu says so through HasPopup.
    EXPECT_TRUE(root->Child(0)->States().Has(AccessibleState::HasPopup));
    // Registered before Right is pressed, so it runs inside the submenu's modal loop.
    driver.WhenModal([&](TestDriver& driver) {
      std::size_t subOpen = log.events.size();
      sub = LastWindow();
      ASSERT_NE(sub, root);
      AccessiblePtr moreItem = root->Child(0);
      EXPECT_TRUE(sub->States().Has(AccessibleState::Active));
      EXPECT_FALSE(root->States().Has(AccessibleState::Active));
      EXPECT_FALSE(moreItem->States().Has(AccessibleState::Focused));
      EXPECT_EQ(Screen().Accessibility().Focus(), sub->Child(0));
      EXPECT_GE(log.Find(AccessibleEventKind::WindowDeactivated, root), 0);
      EXPECT_GE(log.FindState(moreItem, AccessibleState::Focused, false), 0);
      EXPECT_GE(log.Find(AccessibleEventKind::WindowActivated, sub), 0);
      // Runs after Escape closes the submenu, back in the first menu's loop.
      driver.WhenModal([&, moreItem, subOpen](TestDriver& driver) {
        // Back in the first menu, on the item whose submenu closed.
        EXPECT_TRUE(sub->Defunct());
        int destroyed = log.Find(AccessibleEventKind::WindowDestroyed, sub, subOpen);
        int activated = log.Find(AccessibleEventKind::WindowActivated, root, subOpen);
        int focused = log.FindState(moreItem, AccessibleState::Focused, true, subOpen);
        EXPECT_GE(destroyed, 0);
        EXPECT_GT(activated, destroyed);
        EXPECT_GT(focused, activated);
        // Closing only the submenu must not reactivate the form.
        EXPECT_EQ(log.Find(AccessibleEventKind::WindowActivated, frame, subOpen), -1);
        EXPECT_TRUE(root->States().Has(AccessibleState::Active));
        EXPECT_EQ(Screen().Accessibility().Focus(), moreItem);
        // A click on the form, outside both menus, closes every level at once.
        driver.Click(form->ClientToScreen({300, 150}));
      });
      driver.PressKey(VK_ESCAPE);
    });
    // Right opens the submenu of the highlighted "More" item.
    driver.PressKey(VK_RIGHT);
  });
  menu.Popup(100, 100);
  ASSERT_NE(sub, nullptr);
  EXPECT_TRUE(root->Defunct());
  EXPECT_EQ(Screen().Accessibility().TopLevelWindows().size(), 1u);
  EXPECT_TRUE(frame->States().Has(AccessibleState::Active));
  ASSERT_FALSE(log.events.empty());
  // The last event after everything closes is the field taking the focus back.
  EXPECT_EQ(log.events.back().Kind, AccessibleEventKind::FocusChanged);
  EXPECT_EQ(log.events.back().Source, field->GetAccessible());
}

TEST_F(AccessibleTest, AShownHintIsAToolTipNamedByItsText) {
  EventLog log;
  // The form is never shown, so the hint is the only top-level window.
  THintWindow hint;
  hint.ActivateHint(TRect::FromSize(50, 60, 80, 20), "First tip");
  std::vector<AccessiblePtr> windows = Screen().Accessibility().TopLevelWindows();
  ASSERT_EQ(windows.size(), 1u);
  AccessiblePtr tip = windows[0];
  EXPECT_EQ(tip->Role(), AccessibleRole::ToolTip);
  EXPECT_EQ(tip->Name(), "First tip");
  EXPECT_EQ(tip->Extents(), TRect::FromSize(50, 60, 80, 20));
  // Readers speak a tip when it becomes showing, and read it as text.
  int created = log.Find(AccessibleEventKind::WindowCreated, tip);
  EXPECT_GE(created, 0);
  EXPECT_GT(log.FindState(tip, AccessibleState::Showing, true), created);
  EXPECT_GT(log.FindState(tip, AccessibleState::Visible, true), created);
  AccessibleText* text = tip->GetText();
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->CharacterCount(), 9);
  EXPECT_EQ(text->GetText(0, -1), "First tip");
  EXPECT_EQ(text->GetText(6, 99), "tip");
  EXPECT_EQ(text->CaretOffset(), -1);
  EXPECT_FALSE(text->SetSelection(0, 3));
  // Each character where the tip draws it: 1 pixel of border, then 3 and 2 inside.
  TRect first = text->CharacterExtents(0);
  // 1 pixel of border plus 3 and 2 of margin: the first character's corner is at 54,63.
  EXPECT_EQ(first.TopLeft(), (TPoint{50 + 1 + 3, 60 + 1 + 2}));
  EXPECT_TRUE(tip->Extents().Contains(first));
  EXPECT_LT(first.Right, text->CharacterExtents(1).Right);
  std::size_t shown = log.events.size();
  hint.ActivateHint(TRect::FromSize(50, 60, 80, 20), "Zweiter Tipp für Ü");
  EXPECT_EQ(tip->Name(), "Zweiter Tipp für Ü");
  // 18 characters: Zweiter (7), a space, Tipp (4), a space, für (3), a space and Ü.
  EXPECT_EQ(text->CharacterCount(), 18);
  EXPECT_EQ(text->GetText(13, 16), "für");
  EXPECT_GE(log.Find(AccessibleEventKind::NameChanged, tip, shown), 0);
  int replaced = log.Find(AccessibleEventKind::TextChanged, tip, shown);
  ASSERT_GE(replaced, 0);
  const AccessibleEvent& edit = log.events[static_cast<std::size_t>(replaced)];
  // The change removes the old text's 9 characters and inserts the new 18, and it carries the
  // removed text.
  EXPECT_EQ(edit.Removed, 9);
  EXPECT_EQ(edit.Inserted, 18);
  EXPECT_EQ(edit.RemovedText, "First tip");
  // Showing is announced again after the text changes, so a reader speaks the new tip.
  EXPECT_GT(log.FindState(tip, AccessibleState::Showing, true, shown), replaced);
  // The same text again is no news.
  std::size_t again = log.events.size();
  hint.ActivateHint(TRect::FromSize(50, 60, 80, 20), "Zweiter Tipp für Ü");
  // Activating with identical text sends no events at all.
  EXPECT_EQ(log.events.size(), again);
  hint.ReleaseHandle();
  EXPECT_TRUE(tip->Defunct());
  // Releasing the handle makes the tip defunct: Showing turns false first, then the window is
  // destroyed.
  int hidden = log.FindState(tip, AccessibleState::Showing, false, again);
  EXPECT_GE(hidden, 0);
  EXPECT_GT(log.Find(AccessibleEventKind::WindowDestroyed, tip, again), hidden);
  EXPECT_TRUE(Screen().Accessibility().TopLevelWindows().empty());
}

// A control with a hint to show says so, and its hint is its description.
TEST_F(AccessibleTest, AControlWhoseHintShowsHasAToolTipDescribedByIt) {
  TWinControl* field = Field("Field", 10);
  field->Hint = "Your name at the service";
  TWinControl* quiet = Field("Quiet", 100);
  quiet->Hint = "Never shown";
  form->Show();
  // ShowHint is set after Show, and the states still reflect it when queried.
  field->ShowHint = true;
  AccessiblePtr object = field->GetAccessible();
  EXPECT_TRUE(object->States().Has(AccessibleState::HasToolTip));
  EXPECT_EQ(object->Description(), "Your name at the service");
  // A hint alone is not enough; without ShowHint there is no tooltip.
  EXPECT_FALSE(quiet->GetAccessible()->States().Has(AccessibleState::HasToolTip));
  field->Hint.clear();
  // An empty hint removes HasToolTip even though ShowHint is still set.
  EXPECT_FALSE(object->States().Has(AccessibleState::HasToolTip));
}

}  // namespace
}  // namespace kx
