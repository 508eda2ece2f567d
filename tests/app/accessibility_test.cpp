// The main window as assistive technology reads it: every control's role and
// name, the labelled fields, the password kept secret, states and tables that
// follow the program, a login done through the model alone, and notifications.
#include "platform/forms/accessibility.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "grid/data_grid.h"
#include "platform/base/strings.h"
#include "platform/forms/forms.h"
#include "platform/forms/standard_accessibles.h"
#include "platform/window/api.h"
#include "skin/controls/skin_button.h"
#include "skin/controls/skin_check_box.h"
#include "skin/controls/skin_label.h"
#include "skin/controls/skin_labels.h"
#include "skin/frame/skin_frame.h"
#include "tests/app/login_flow_fixture.h"
#include "tests/forms/accessible_event_log.h"
#include "tests/gfx/changed_pixels.h"

namespace kx {
namespace {

// The function-key codes run in order from F1, so F5 is four past it.
constexpr int kF5 = VK_F1 + 4;

using test::EventLog;

// "role:name" of every showing object below one, depth first; tables stop at
// their headers and first row.
void Walk(const AccessiblePtr& object, std::vector<std::string>& out) {
  for (int i = 0; i < object->ChildCount(); ++i) {
    AccessiblePtr child = object->Child(i);
    // An ASSERT in a helper returns only from this call of Walk, not from the test; the caller
    // goes on with what was gathered so far.
    ASSERT_NE(child, nullptr);
    // Each child must point back to the object it was reached from, so the tree reads the same
    // going up as going down.
    EXPECT_EQ(child->Parent(), object) << child->Name();
    // The continue also skips the recursion, so a hidden object's whole subtree stays out of the
    // list.
    if (!child->States().Has(AccessibleState::Showing)) continue;
    out.push_back(std::string(RoleName(child->Role())) + ":" + child->Name());
    // Tables are not descended into: their headers and, when there is a row, the first row's cells
    // stand for them, and the continue keeps the cells from being listed again by Walk.
    if (AccessibleTable* table = child->GetTable()) {
      for (int c = 0; c < table->ColumnCount(); ++c) {
        out.push_back("header:" + table->ColumnName(c));
        if (table->RowCount() > 0) out.push_back("cell:" + table->CellAt(0, c)->Name());
      }
      continue;
    }
    Walk(child, out);
  }
}

bool Has(const std::vector<std::string>& list, const std::string& item) {
  return std::find(list.begin(), list.end(), item) != list.end();
}

class AccessibilityTest : public LoginFlowTest {
 protected:
  // The main form's object, the frame the tree walk and the caption-button search start from.
  AccessiblePtr Frame() { return form->GetAccessible(); }
  std::vector<std::string> Tree() {
    std::vector<std::string> tree;
    Walk(Frame(), tree);
    return tree;
  }
  // Scans every direct child of the frame and returns the first push button with that name, or
  // null when none has it, so callers check the result.
  AccessiblePtr CaptionButton(const std::string& name) {
    AccessiblePtr frame = Frame();
    for (int i = 0; i < frame->ChildCount(); ++i) {
      AccessiblePtr child = frame->Child(i);
      if (child->Role() == AccessibleRole::PushButton && child->Name() == name) return child;
    }
    return nullptr;
  }
  // Settling after the key lets the program handle it before the test looks at the model.
  void Press(int vk, bool shift = false) {
    session.driver.PressKey(vk, shift ? TestDriver::Shift : TestDriver::None);
    Settle();
  }
};

TEST_F(AccessibilityTest, TheApplicationShowsTheMainWindowAsAFrameNamedByItsCaption) {
  Open();
  AccessiblePtr root = Screen().Accessibility().Root();
  // The root has exactly one child, the frame, and both carry the same name; the frame is active
  // once the window is open.
  EXPECT_EQ(root->Role(), AccessibleRole::Application);
  EXPECT_EQ(root->Name(), "Kestrix");
  ASSERT_EQ(root->ChildCount(), 1);
  EXPECT_EQ(root->Child(0), Frame());
  EXPECT_EQ(Frame()->Role(), AccessibleRole::Frame);
  EXPECT_EQ(Frame()->Name(), "Kestrix");
  EXPECT_TRUE(Frame()->States().Has(AccessibleState::Active));
}

TEST_F(AccessibilityTest, EveryControlOfTheAboutPageHasItsRoleAndName) {
  Open();
  std::vector<std::string> tree = Tree();
  // Each entry is the role's name, a colon and the object's name, as Walk writes them; "image:" is
  // an image with an empty name, and the two fields are named by their labels.
  for (const char* expected :
       {"push button:Close", "push button:Minimize", "push button:System menu",
        "page tab list:About", "page tab:About", "image:", "label:LOGIN", "label:PASSWORD",
        "label:Version 3.6.1", "link:kestrix.example", "text:LOGIN", "password text:PASSWORD",
        "check box:Remember", "push button:LOGIN"}) {
    EXPECT_TRUE(Has(tree, expected)) << expected;
  }
  EXPECT_FALSE(Has(tree, "page tab:Football"));  // not before a login
  // dynamic_cast yields null if the link label's object is not a LinkAccessible, which the ASSERT
  // then reports.
  auto* link = dynamic_cast<LinkAccessible*>(form->ksSkinLinkLabel2->GetAccessible().get());
  ASSERT_NE(link, nullptr);
  // Address and description both give the full target address, not the shorter text the label
  // shows.
  EXPECT_EQ(link->Address(), "http://www.kestrix.example/");
  EXPECT_EQ(link->Description(), "http://www.kestrix.example/");
}

TEST_F(AccessibilityTest, CaptionButtonsPressAndTheDisabledOnesSaySo) {
  Open();
  AccessiblePtr menu = CaptionButton("System menu");
  AccessiblePtr minimize = CaptionButton("Minimize");
  ASSERT_TRUE(menu && minimize && CaptionButton("Close"));
  EXPECT_TRUE(menu->States().Has(AccessibleState::Enabled));
  EXPECT_TRUE(menu->States().Has(AccessibleState::HasPopup));
  EXPECT_EQ(menu->ActionName(0), "press");
  TRect window = WindowSystem().GetWindowRect(form->Handle());
  // Extents are in screen coordinates and lie within the window's rectangle.
  EXPECT_TRUE(window.Contains(menu->Extents()));
  // A hit test at the button's own top-left corner answers the button itself.
  EXPECT_EQ(Frame()->AccessibleAt(menu->Extents().TopLeft()), menu);
  // Whatever the border icons disable is marked so and cannot be pressed.
  const auto& objects = form->ksSkinFrame1->Objects();
  for (int i = 0; i < Frame()->ChildCount(); ++i) {
    AccessiblePtr button = Frame()->Child(i);
    // Buttons with no drawn place are skipped, as there is no rectangle to match them by.
    if (button->Role() != AccessibleRole::PushButton || button->Extents().IsEmpty()) continue;
    auto it = std::find_if(objects.begin(), objects.end(), [&](const auto& o) {
      // The skin's object rectangles are relative to the window, so they are moved by the window's
      // top-left corner before being compared with screen extents.
      return o->ObjectRect.Offset(window.TopLeft()) == button->Extents();
    });
    ASSERT_NE(it, objects.end()) << button->Name();
    EXPECT_EQ(button->States().Has(AccessibleState::Enabled), (*it)->Enabled) << button->Name();
    // A button the border icons disable must refuse its action as well as lack the Enabled state.
    if (!(*it)->Enabled) {
      EXPECT_FALSE(button->DoAction(0)) << button->Name();
    }
  }
  ASSERT_TRUE(minimize->States().Has(AccessibleState::Enabled));
  // Minimizing through the model must iconify the real window once its messages are handled.
  EXPECT_TRUE(minimize->DoAction(0));
  Settle();
  EXPECT_TRUE(WindowSystem().IsIconic(form->Handle()));
}

TEST_F(AccessibilityTest, TheFieldsAreNamedByTheirLabelsThroughALabelledByRelation) {
  Open();
  AccessiblePtr login = form->loginedit->GetAccessible();
  AccessiblePtr password = form->passedit->GetAccessible();
  EXPECT_EQ(login->Role(), AccessibleRole::Text);
  EXPECT_EQ(login->Name(), "LOGIN");
  EXPECT_EQ(password->Role(), AccessibleRole::PasswordText);
  EXPECT_EQ(password->Name(), "PASSWORD");
  std::vector<AccessibleRelation> relations = login->Relations();
  // The login field has exactly one relation, pointing at its label; the password's label holds
  // the opposite relation, so each side can find the other.
  ASSERT_EQ(relations.size(), 1u);
  EXPECT_EQ(relations[0].Type, AccessibleRelationType::LabelledBy);
  EXPECT_EQ(relations[0].Targets,
            std::vector<AccessiblePtr>{form->ksSkinStdLabel4->GetAccessible()});
  std::vector<AccessibleRelation> labelFor = form->ksSkinStdLabel5->GetAccessible()->Relations();
  ASSERT_EQ(labelFor.size(), 1u);
  EXPECT_EQ(labelFor[0].Type, AccessibleRelationType::LabelFor);
  EXPECT_EQ(labelFor[0].Targets, std::vector<AccessiblePtr>{password});
  // Typing does not rename the field.
  session.driver.Click(form->loginedit->ClientToScreen({30, 8}));
  session.driver.TypeText("demo");
  Settle();
  EXPECT_EQ(login->Name(), "LOGIN");
  // The name stays the label's, while the content, read from offset 0 to -1 (the end), is what was
  // typed.
  EXPECT_EQ(login->GetText()->GetText(0, -1), "demo");
}

TEST_F(AccessibilityTest, ThePasswordsCharactersAreNeverExposed) {
  Open();
  session.driver.Click(form->passedit->ClientToScreen({30, 8}));
  session.driver.TypeText("s3cr\xc3\xa9t");
  Settle();
  ASSERT_EQ(form->passedit->Text(), "s3cr\xc3\xa9t");
  AccessiblePtr password = form->passedit->GetAccessible();
  AccessibleText* text = password->GetText();
  ASSERT_NE(text, nullptr);
  // Counts and marks go by characters, not bytes: six characters are typed, and each is one mark.
  EXPECT_EQ(text->CharacterCount(), 6);
  EXPECT_EQ(text->GetText(0, -1), "******");
  // Offsets are end-exclusive: 2 to 4 gives two marks.
  EXPECT_EQ(text->GetText(2, 4), "**");
  EXPECT_EQ(text->CaretOffset(), 6);
  // Neither any name in the tree nor the description carries the typed characters.
  for (const std::string& entry : Tree()) EXPECT_EQ(entry.find("s3cr"), std::string::npos);
  EXPECT_EQ(password->Description().find("s3cr"), std::string::npos);
}

TEST_F(AccessibilityTest, ThePasswordFieldReportsEachEditWithMarksBeforeItsCaret) {
  Open();
  AccessiblePtr password = form->passedit->GetAccessible();
  session.driver.Click(form->passedit->ClientToScreen({30, 8}));
  session.driver.TypeText("ab");
  Settle();
  EventLog log;
  Press(VK_BACK);
  std::vector<AccessibleEvent> mine;
  for (const AccessibleEvent& e : log.events) {
    if (e.Source == password) mine.push_back(e);
  }
  // Typing "ab" leaves the caret at 2; Backspace must report exactly two events from the field, in
  // this order: one mark removed at offset 1, then the caret moving to 1.
  ASSERT_EQ(mine.size(), 2u);
  EXPECT_EQ(mine[0].Kind, AccessibleEventKind::TextChanged);
  EXPECT_EQ(mine[0].Offset, 1);
  EXPECT_EQ(mine[0].Removed, 1);
  EXPECT_EQ(mine[0].Inserted, 0);
  EXPECT_EQ(mine[0].RemovedText, "*");
  EXPECT_EQ(mine[1].Kind, AccessibleEventKind::CaretMoved);
  EXPECT_EQ(mine[1].Offset, 1);
  // Tab away and back: AutoSelect selects the text, and the reader hears of it.
  Press(VK_TAB);
  // The log is cleared between the two presses, so only the return to the field is counted.
  log.events.clear();
  Press(VK_TAB, /*shift=*/true);
  ASSERT_TRUE(form->passedit->Focused());
  EXPECT_EQ(log.Count(AccessibleEventKind::TextSelectionChanged, password), 1);
  // The field now holds one character, and AutoSelect selects all of it: offsets 0 to 1.
  EXPECT_EQ(password->GetText()->Selection(), std::make_pair(0, 1));
  std::optional<AccessibleTextAttributes> look = password->GetText()->Attributes();
  // Attributes is optional; the field's must be present and marked editable.
  ASSERT_TRUE(look.has_value());
  EXPECT_TRUE(look->Editable);
  EXPECT_FALSE(look->FamilyName.empty());
}

TEST_F(AccessibilityTest, LabelsTheLinkAndTheCountLabelsReadTheirTextAndLook) {
  ScriptedService service("200 OK", "OK", kFeed);
  Open(service.Host());
  AccessibleText* link = form->ksSkinLinkLabel2->GetAccessible()->GetText();
  ASSERT_NE(link, nullptr);
  EXPECT_EQ(link->GetText(0, -1), "kestrix.example");
  // The link reads the text it shows and offers "jump" as its action.
  EXPECT_EQ(form->ksSkinLinkLabel2->GetAccessible()->ActionName(0), "jump");
  AccessibleText* label = form->ksSkinStdLabel4->GetAccessible()->GetText();
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->GetText(0, -1), "LOGIN");
  std::optional<AccessibleTextAttributes> look = label->Attributes();
  ASSERT_TRUE(look.has_value());
  EXPECT_FALSE(look->FamilyName.empty());
  EXPECT_GT(look->SizePoints, 0);
  // A label's look has a font and size but is not editable.
  EXPECT_FALSE(look->Editable);
  AccessibleText* shadow = form->ksSkinShadowLabel1->GetAccessible()->GetText();
  ASSERT_NE(shadow, nullptr);
  // The shadow label's text is its name, and neither is empty.
  EXPECT_EQ(shadow->GetText(0, -1), form->ksSkinShadowLabel1->GetAccessible()->Name());
  EXPECT_FALSE(shadow->GetText(0, -1).empty());
  // The count and percentage labels are read only after the login shows the page they sit on.
  Login("demo", "demo");
  AccessibleText* count = form->fcount->GetAccessible()->GetText();
  ASSERT_NE(count, nullptr);
  EXPECT_EQ(count->GetText(0, -1), "Count: 2");
  EXPECT_EQ(count->CharacterCount(), 8);
  // "Count: 2" is eight characters, so 7 to 8 is the last one.
  EXPECT_EQ(count->GetText(7, 8), "2");
  AccessibleText* percent = form->prpr->GetAccessible()->GetText();
  ASSERT_NE(percent, nullptr);
  EXPECT_EQ(percent->GetText(0, -1), form->prpr->Caption());
  EXPECT_NE(percent->GetText(0, -1).find('%'), std::string::npos);
  ASSERT_TRUE(count->Attributes().has_value());
  EXPECT_FALSE(count->Attributes()->FamilyName.empty());
}

using test::ChangedIn;

// Each kind of label draws its text its own way (the framed count labels
// centre it in the skin's client rectangle, the shadow label leaves room for
// the shadow); a character's extents are where its pixels are. Digits are
// equally wide, so changing the last one changes only its pixels.
TEST_F(AccessibilityTest, TheLabelsCharactersAreWhereEachKindOfLabelDrawsThem) {
  ScriptedService service("200 OK", "OK", kFeed);
  Open(service.Host());
  struct Case {
    TControl* label;
    std::string before;
    std::string after;
    int changed;  // the character that differs
    int shadow;   // how far its shadow's soft edge reaches: 1 up and left, more down and right
  };
  // The label is given the first caption, the screen is captured, then the second caption is set;
  // only the pixels that differ near the label (its extents grown by 4 on each side, to catch a
  // shadow) are compared with the changed character's box.
  auto check = [&](const Case& c) {
    SCOPED_TRACE(c.label->Name());
    c.label->SetCaption(c.before);
    Settle();
    TBitmap before = session.driver.Screen();
    c.label->SetCaption(c.after);
    Settle();
    AccessiblePtr object = c.label->GetAccessible();
    TRect changed = ChangedIn(before, session.driver.Screen(), object->Extents().Inflated(4, 4));
    AccessibleText* text = object->GetText();
    ASSERT_NE(text, nullptr);
    TRect box = text->CharacterExtents(c.changed);
    ASSERT_FALSE(changed.IsEmpty());
    ASSERT_FALSE(box.IsEmpty());
    // Only a shadowed label may change pixels outside the box: 1 up and left, and c.shadow down
    // and right.
    int soft = c.shadow > 0 ? 1 : 0;
    TRect reach{box.Left - soft, box.Top - soft, box.Right + c.shadow, box.Bottom + c.shadow};
    // The changed pixels must overlap the character's box and stay within its reach.
    EXPECT_TRUE(box.Intersects(changed));
    EXPECT_TRUE(reach.Contains(changed))
        << "box " << box.Left << "," << box.Top << "-" << box.Right << "," << box.Bottom
        << " pixels " << changed.Left << "," << changed.Top << "-" << changed.Right << ","
        << changed.Bottom;
    EXPECT_TRUE(object->Extents().Contains(box));
    // The character before it ends where this one begins, so boxes abut with no gap.
    EXPECT_EQ(text->CharacterExtents(c.changed - 1).Right, box.Left);
  };
  // In "LOGIN 12" the last digit is at index 7 (L is 0, the space 5, the "1" 6); swapping 2 for 7
  // changes only that character.
  check({form->ksSkinStdLabel4, "LOGIN 12", "LOGIN 17", 7, 0});
  check({form->ksSkinLinkLabel2, "Room 12", "Room 17", 6, 0});
  // In "Version 3.6.2" the last digit is index 12, and the shadow reaches 3 pixels down and right.
  check({form->ksSkinShadowLabel1, "Version 3.6.2", "Version 3.6.7", 12, 3});
  Login("demo", "demo");
  // "Count: 12" puts the last digit at 8; "12%" puts it at 1, before the percent sign.
  check({form->fcount, "Count: 12", "Count: 17", 8, 0});
  check({form->prpr, "12%", "17%", 1, 0});
}

// A shadow label draws "&" as an accelerator mark or as it is; a change of
// the shown text is reported as a caption change is.
TEST_F(AccessibilityTest, TheShadowLabelReportsTheTextItShowsWhenTheMarkComesOrGoes) {
  Open();
  TksSkinShadowLabel& label = *form->ksSkinShadowLabel1;
  // With the accelerator mark shown, "&&" is drawn as a single "&", so the text reads "R&D 3.6".
  label.SetCaption("R&&D 3.6");
  AccessiblePtr object = label.GetAccessible();
  EXPECT_EQ(object->GetText()->GetText(0, -1), "R&D 3.6");
  EventLog log;
  label.SetShowAccelChar(false);
  EXPECT_EQ(object->GetText()->GetText(0, -1), "R&&D 3.6");
  ASSERT_EQ(log.Count(AccessibleEventKind::TextChanged, object), 1);
  // Turning the mark off shows the caption as is, one "&" more: the second one goes in at offset
  // 2, after "R&", with nothing removed.
  EXPECT_EQ(log.events.back().Offset, 2);
  EXPECT_EQ(log.events.back().Removed, 0);
  EXPECT_EQ(log.events.back().Inserted, 1);
  // The repeated call changes nothing; "Plain" has no "&", so turning the mark back on leaves the
  // shown text the same and reports no change.
  label.SetShowAccelChar(false);
  label.SetCaption("Plain");
  log.events.clear();
  label.SetShowAccelChar(true);
  EXPECT_EQ(log.Count(AccessibleEventKind::TextChanged, object), 0);
}

TEST_F(AccessibilityTest, FocusCheckAndTextStatesFollowTheProgramAndAreNotified) {
  Open();
  EventLog log;
  AccessiblePtr login = form->loginedit->GetAccessible();
  AccessiblePtr password = form->passedit->GetAccessible();
  session.driver.Click(form->loginedit->ClientToScreen({30, 8}));
  Settle();
  EXPECT_TRUE(login->States().Has(AccessibleState::Focused));
  // The screen's focus points at the same object whose Focused state is set.
  EXPECT_EQ(Screen().Accessibility().Focus(), login);
  session.driver.TypeText("ab");
  Settle();
  // Each typed character is one text change; the caret moves at least as often.
  EXPECT_EQ(log.Count(AccessibleEventKind::TextChanged, login), 2);
  EXPECT_GE(log.Count(AccessibleEventKind::CaretMoved, login), 2);
  // The last caret move in the log is the one after both characters.
  auto caret = std::find_if(log.events.rbegin(), log.events.rend(), [](const auto& e) {
    return e.Kind == AccessibleEventKind::CaretMoved;
  });
  ASSERT_NE(caret, log.events.rend());
  EXPECT_EQ(caret->Offset, 2);  // after the second character
  EXPECT_EQ(login->GetText()->CaretOffset(), 2);
  Press(VK_TAB);
  EXPECT_TRUE(password->States().Has(AccessibleState::Focused));
  EXPECT_FALSE(login->States().Has(AccessibleState::Focused));
  // Tab moves the focus: one focus change to the password field, and the login field is reported
  // losing Focused.
  EXPECT_EQ(log.Count(AccessibleEventKind::FocusChanged, password), 1);
  EXPECT_TRUE(log.SawState(login, AccessibleState::Focused, false));

  AccessiblePtr remember = form->zap->GetAccessible();
  EXPECT_EQ(remember->Role(), AccessibleRole::CheckBox);
  EXPECT_TRUE(remember->States().Has(AccessibleState::Checkable));
  bool checked = form->zap->Checked();
  EXPECT_EQ(remember->States().Has(AccessibleState::Checked), checked);
  // A click inside the check box toggles it, and the Checked state follows and is reported.
  session.driver.Click(form->zap->ClientToScreen({8, 12}));
  Settle();
  ASSERT_NE(form->zap->Checked(), checked);
  EXPECT_EQ(remember->States().Has(AccessibleState::Checked), !checked);
  EXPECT_TRUE(log.SawState(remember, AccessibleState::Checked, !checked));
  EXPECT_EQ(remember->ActionName(0), "toggle");
  // The toggle action flips it back to where it started.
  EXPECT_TRUE(remember->DoAction(0));
  EXPECT_EQ(form->zap->Checked(), checked);
  form->zap->SetEnabled(false);
  EXPECT_FALSE(remember->States().Has(AccessibleState::Enabled));
  EXPECT_TRUE(log.SawState(remember, AccessibleState::Enabled, false));
  // Once disabled, the action is refused and the check stays as it was.
  EXPECT_FALSE(remember->DoAction(0));
  EXPECT_EQ(form->zap->Checked(), checked);
}

TEST_F(AccessibilityTest, ALoginThroughTheModelAloneShowsTheMatchTable) {
  ScriptedService service("200 OK", "OK", kFeed);
  Open(service.Host());
  EventLog log;
  AccessiblePtr tabs = form->Page->GetAccessible();
  ASSERT_EQ(tabs->Role(), AccessibleRole::PageTabList);
  // The login is done through the editable-text and action interfaces alone, without keys or
  // clicks.
  ASSERT_TRUE(form->loginedit->GetAccessible()->GetEditableText()->SetTextContents("demo"));
  ASSERT_TRUE(form->passedit->GetAccessible()->GetEditableText()->SetTextContents("demo"));
  EXPECT_EQ(form->passedit->Text(), "demo");
  AccessiblePtr button = form->logb->GetAccessible();
  EXPECT_EQ(button->Role(), AccessibleRole::PushButton);
  EXPECT_EQ(button->Name(), "LOGIN");
  ASSERT_EQ(button->ActionName(0), "click");
  ASSERT_TRUE(button->DoAction(0));
  Settle();
  ASSERT_EQ(form->Page->ActivePage(), form->ksSkinTabSheet2);
  // The tab list reports its children changing, and its single child is now the Football tab, both
  // selected and answered by the selection interface.
  EXPECT_GE(log.Count(AccessibleEventKind::ChildrenChanged, tabs), 1);
  ASSERT_EQ(tabs->ChildCount(), 1);
  AccessiblePtr football = tabs->Child(0);
  EXPECT_EQ(football->Name(), "Football");
  EXPECT_TRUE(football->States().Has(AccessibleState::Selected));
  EXPECT_EQ(tabs->GetSelection()->SelectedChild(0), football);

  AccessiblePtr table = form->NG->GetAccessible();
  EXPECT_EQ(table->Role(), AccessibleRole::Table);
  // The focus moves to the match table after the login.
  EXPECT_EQ(Screen().Accessibility().Focus(), table);
  AccessibleTable* model = table->GetTable();
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(model->RowCount(), 2);
  EXPECT_EQ(model->ColumnCount(), form->NG->Columns().VisibleCount());
  // The table's children are one header and two cells per column: columns × (1 + 2 rows).
  EXPECT_EQ(table->ChildCount(), model->ColumnCount() * 3);
  std::vector<std::string> tree = Tree();
  EXPECT_TRUE(Has(tree, "cell:Home FC"));
  EXPECT_TRUE(Has(tree, "cell:England. Premier League"));  // the flag, named by its league
  EXPECT_TRUE(Has(tree, "label:Count: 2"));
  // The About page's label is gone with its tab.
  EXPECT_FALSE(Has(tree, "label:LOGIN"));  // the About page went with its tab
}

TEST_F(AccessibilityTest, TheMatchTableAnswersHeadersCellsSelectionAfterSortingAndF5) {
  ScriptedService service("200 OK", "OK", kFeed);
  // The reload response is the feed with a third match added, which F5 fetches below.
  service.AddReload(
      OkResponse(std::string(kFeed) +
                 "<match><id>3</id><home>Third</home><liga>Spain. La Liga</liga></match>"));
  Open(service.Host());
  Login("demo", "demo");
  EventLog log;
  AccessiblePtr table = form->NG->GetAccessible();
  AccessibleTable* model = table->GetTable();
  int home = -1;
  // The model's index for the home column is searched for by matching names with the grid's column
  // 3 caption, converted from UTF-16, rather than assumed to be 3.
  for (int c = 0; c < model->ColumnCount(); ++c) {
    if (model->ColumnName(c) == Utf16ToUtf8(form->NG->Columns().Items(3)->Header().Caption()))
      home = c;
  }
  ASSERT_GE(home, 0);
  EXPECT_EQ(model->ColumnHeader(home)->Role(), AccessibleRole::ColumnHeader);
  EXPECT_EQ(model->ColumnHeader(home)->Name(), model->ColumnName(home));
  EXPECT_EQ(model->CellAt(0, home)->Name(), "Home FC");
  EXPECT_EQ(model->CellAt(1, home)->Name(), "Second");
  // A row past the end answers null.
  EXPECT_EQ(model->CellAt(2, home), nullptr);
  // ChildIndexOfCell maps a row and column to the cell's index among the table's children.
  EXPECT_EQ(table->Child(model->ChildIndexOfCell(1, home))->Name(), "Second");

  // A cell's place on the screen is where the grid draws it.
  AccessiblePtr cell = model->CellAt(1, home);
  TRect extents = cell->Extents();
  EXPECT_FALSE(extents.IsEmpty());
  // A hit test 2 pixels inside the cell's top-left corner answers that cell.
  EXPECT_EQ(table->AccessibleAt({extents.Left + 2, extents.Top + 2})->Name(), "Second");
  EXPECT_EQ(cell->GetTableCell()->Row(), 1);
  EXPECT_EQ(cell->IndexInParent(), model->ChildIndexOfCell(1, home));

  // Selecting through the model moves the grid's selection, and keys move it too.
  ASSERT_TRUE(cell->DoAction(0));
  EXPECT_EQ(form->NG->SelectedRow(), 1);
  EXPECT_EQ(model->SelectedRows(), std::vector<int>{1});
  EXPECT_TRUE(cell->States().Has(AccessibleState::Selected));
  EXPECT_EQ(table->GetSelection()->SelectedChildCount(), model->ColumnCount());
  EXPECT_EQ(log.Count(AccessibleEventKind::ActiveDescendantChanged, table), 1);
  // The Up key moves the selection to row 0; the second active-descendant change names a cell of
  // that row, and the old cell loses Selected.
  Press(VK_UP);
  EXPECT_EQ(form->NG->SelectedRow(), 0);
  ASSERT_EQ(log.Count(AccessibleEventKind::ActiveDescendantChanged, table), 2);
  const AccessibleEvent& moved = log.events.back();
  EXPECT_EQ(moved.Kind, AccessibleEventKind::ActiveDescendantChanged);
  EXPECT_EQ(moved.Child->GetTableCell()->Row(), 0);
  EXPECT_FALSE(cell->States().Has(AccessibleState::Selected));

  // Sorting by the home team reorders the cells the model answers.
  TDgCustomColumn& homeColumn = *form->NG->Columns().Items(3);
  // Sorting descending and then ascending by the home column swaps the two rows the model answers
  // each time, and the table reports its children changing.
  homeColumn.SetSortKind(TSortKind::skDescending);
  form->NG->SortByColumn(3);
  Settle();
  EXPECT_EQ(model->CellAt(0, home)->Name(), "Second");
  EXPECT_EQ(model->CellAt(1, home)->Name(), "Home FC");
  homeColumn.SetSortKind(TSortKind::skAscending);
  form->NG->SortByColumn(3);
  Settle();
  EXPECT_EQ(model->CellAt(0, home)->Name(), "Home FC");
  EXPECT_EQ(model->CellAt(1, home)->Name(), "Second");
  EXPECT_GE(log.Count(AccessibleEventKind::ChildrenChanged, table), 2);

  // F5 refills the table: one report, the new rows answered.
  log.events.clear();
  // F5 fetches the reload: three rows and exactly one children change.
  Press(kF5);
  EXPECT_EQ(model->RowCount(), 3);
  EXPECT_EQ(log.Count(AccessibleEventKind::ChildrenChanged, table), 1);
  bool third = false;
  // "Third" is looked for in every row, since the ascending sort may place it anywhere.
  for (int r = 0; r < model->RowCount(); ++r)
    third = third || model->CellAt(r, home)->Name() == "Third";
  EXPECT_TRUE(third);
}

}  // namespace
}  // namespace kx
