/*
 * Checks the forms layer on a headless window session: aligned layout, controls without a window
 * of their own that the parent paints and hit-tests, mouse enter and leave, key events around an
 * edit's own editing, and Alt accelerators offered to controls. Each test builds controls on the
 * fixture's form, shows it, drives input through the session's test driver, then checks bounds,
 * screen pixels or recorded events. The fixture deletes only the form; every control is created
 * with the form as owner.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "platform/forms/edit.h"
#include "platform/forms/forms.h"
#include "platform/window/test_driver.h"

namespace kx {
namespace {

// Placed at left 10 with width 40, the red half covers form x 10 to 30, so pixel (15,15) is red
// and (45,15), still inside the box, shows the form's colour.
class ColorBox : public TGraphicControl {
 public:
  using TGraphicControl::TGraphicControl;

 protected:
  // Paints its left half only: the parent shows through the right half.
  void Paint() override {
    Canvas().Brush().Color = clRed;
    // The rectangle is in the control's own coordinates: its origin is the control's top-left
    // corner.
    Canvas().FillRect({0, 0, Width() / 2, Height()});
  }
};

// Records the accelerator characters offered to it and takes its own.
class AccelControl : public TWinControl {
 public:
  // The log is held by reference, so the string must outlive the control.
  AccelControl(TComponent* owner, char accel, std::string& log)
      : TWinControl(owner), m_accel(accel), m_log(log) {}

 protected:
  void WndProc(TMessage& m) override {
    if (m.Msg == CM_DIALOGCHAR) {
      m_log += Name() + ":" + static_cast<char>(m.WParam) + " ";
      // A result of 1 takes the character and 0 passes it on. The accelerator is compared in lower
      // case, and an accelerator of 0 never matches a letter.
      m.Result = std::tolower(static_cast<int>(m.WParam)) == m_accel ? 1 : 0;
      return;
    }
    // Every other message gets the base handling, so the control still behaves as a plain windowed
    // control.
    TWinControl::WndProc(m);
  }

 private:
  char m_accel;
  std::string& m_log;
};

// The session is declared before the form, so it is built first, and it is still alive when the
// destructor body deletes the form.
class FormsTest : public ::testing::Test {
 protected:
  HeadlessSession session;
  TForm* form = new TForm(nullptr);
  ~FormsTest() override { delete form; }

  // The size is used for both width and height, because an aligned control keeps only one of them:
  // its height for alTop and alBottom, its width for alLeft.
  TWinControl* Panel(TWinControl* parent, TAlign align, int size) {
    auto* p = new TWinControl(form);
    p->SetBounds(0, 0, size, size);
    p->SetAlign(align);
    p->SetParent(parent);
    return p;
  }
};

TEST_F(FormsTest, AlignedControlsTakeTheirSidesInCreationOrder) {
  form->BorderStyle = TFormBorderStyle::bsNone;
  form->SetBounds(0, 0, 400, 300);
  TWinControl* top = Panel(form, TAlign::alTop, 30);
  TWinControl* hidden = Panel(form, TAlign::alTop, 40);
  hidden->SetVisible(false);
  TWinControl* bottom = Panel(form, TAlign::alBottom, 20);
  TWinControl* left = Panel(form, TAlign::alLeft, 50);
  TWinControl* client = Panel(form, TAlign::alClient, 10);
  TWinControl* inner = Panel(client, TAlign::alTop, 15);
  // With no border, the client area is 400x300. Top takes rows 0 to 30, and the hidden panel takes
  // nothing. Bottom takes rows 280 to 300. Left gets the rows between them at width 50, and client
  // gets the rest. Inner is placed in client's coordinates, so it spans 0 to 350.
  form->Show();
  EXPECT_EQ(top->BoundsRect(), Rect(0, 0, 400, 30));
  EXPECT_EQ(bottom->BoundsRect(), Rect(0, 280, 400, 300));
  EXPECT_EQ(left->BoundsRect(), Rect(0, 30, 50, 280));
  EXPECT_EQ(client->BoundsRect(), Rect(50, 30, 400, 280));
  EXPECT_EQ(inner->BoundsRect(), Rect(0, 0, 350, 15));
  hidden->SetVisible(true);  // now it takes its place below the first
  EXPECT_EQ(hidden->BoundsRect(), Rect(0, 30, 400, 70));
  EXPECT_EQ(client->BoundsRect(), Rect(50, 70, 400, 280));
  form->SetBounds(0, 0, 500, 300);
  EXPECT_EQ(client->BoundsRect(), Rect(50, 70, 500, 280));
  EXPECT_EQ(inner->Width(), 450);
  // Checks the native window too, so the new width reached the system and not only the stored
  // bounds.
  EXPECT_EQ(session.system.GetWindowRect(inner->Handle()).Width(), 450);
}

TEST_F(FormsTest, GraphicControlsArePaintedByTheirParentAndSeenThrough) {
  form->BorderStyle = TFormBorderStyle::bsNone;
  form->SetBounds(0, 0, 200, 200);
  form->SetColor(clWhite);
  auto* box = new ColorBox(form);
  box->SetBounds(10, 10, 40, 20);
  box->SetParent(form);
  int clicks = 0;
  box->OnClick = [&](TObject* sender) {
    EXPECT_EQ(sender, box);
    ++clicks;
  };
  form->Show();
  // Runs the pending paint messages before the pixels are read.
  session.driver.RunUntilIdle();
  EXPECT_EQ(session.driver.ClientPixel(form->Handle(), {15, 15}), clRed);
  EXPECT_EQ(session.driver.ClientPixel(form->Handle(), {45, 15}), clWhite);
  // (20,20) lies inside the box. The click reaches it through the form, because the box has no
  // window.
  session.driver.Click({20, 20});
  EXPECT_EQ(clicks, 1);
  box->SetVisible(false);
  // Hiding the box repaints that area with the form's colour once the pending messages have run.
  session.driver.RunUntilIdle();
  EXPECT_EQ(session.driver.ClientPixel(form->Handle(), {15, 15}), clWhite);
}

TEST_F(FormsTest, MouseEnterAndLeaveReachControls) {
  form->BorderStyle = TFormBorderStyle::bsNone;
  form->SetBounds(0, 0, 200, 200);
  auto* panel = new TWinControl(form);
  panel->SetBounds(0, 0, 50, 50);
  panel->SetParent(form);
  auto* box = new ColorBox(form);
  box->SetBounds(100, 100, 40, 40);
  box->SetParent(form);
  std::vector<std::string> events;
  panel->OnMouseEnter = [&](TObject*) { events.push_back("panel enter"); };
  panel->OnMouseLeave = [&](TObject*) { events.push_back("panel leave"); };
  box->OnMouseEnter = [&](TObject*) { events.push_back("box enter"); };
  box->OnMouseLeave = [&](TObject*) { events.push_back("box leave"); };
  form->Show();
  session.driver.MoveTo({10, 10});
  // A second move inside the panel adds no second enter.
  session.driver.MoveTo({20, 20});
  session.driver.MoveTo({110, 110});
  session.driver.MoveTo({180, 10});
  // The panel's leave is posted by the window system, the box's enter comes
  // from the form's move at once: both arrive, the enter first.
  EXPECT_EQ(events,
            (std::vector<std::string>{"panel enter", "box enter", "panel leave", "box leave"}));
}

// Each event sees the edit's text as it was before the edit handled the key,
// and a key a handler takes never reaches the edit.
TEST_F(FormsTest, KeyEventsComeBeforeTheControlsOwnHandling) {
  form->SetBounds(0, 0, 200, 200);
  auto* edit = new TCustomEdit(form);
  edit->SetBounds(0, 0, 100, 20);
  edit->SetParent(form);
  std::vector<std::string> seen;
  edit->OnKeyDown = [&](TObject*, std::uint16_t& key, TShiftState) {
    if (key == VK_BACK || key == VK_DELETE) seen.push_back("key over '" + edit->Caption() + "'");
    if (key == VK_DELETE) key = 0;
  };
  edit->OnKeyPress = [&](TObject*, char32_t& key) {
    // Control characters are shown in caret form: backspace (8) becomes '@'+8, which gives "^H".
    const std::string name = key < 0x20 ? std::string{'^', static_cast<char>('@' + key)}
                                        : std::string(1, static_cast<char>(key));
    seen.push_back(name + " over '" + edit->Caption() + "'");
    if (key == 'x') key = 0;
  };
  form->Show();
  edit->SetFocus();
  EXPECT_EQ(form->ActiveControl(), edit);
  // The 'x' is dropped by the handler, so the text becomes "ab". Left puts the caret between the
  // two letters, Delete is swallowed, and Backspace removes the "a", which leaves "b".
  session.driver.TypeText("axb");
  session.driver.PressKey(VK_LEFT);
  session.driver.PressKey(VK_DELETE);  // taken by the handler: the "b" stays
  session.driver.PressKey(VK_BACK);
  // Backspace comes as a key and then as a character, both before the edit deletes.
  EXPECT_EQ(seen, (std::vector<std::string>{"a over ''", "x over 'a'", "b over 'a'",
                                            "key over 'ab'", "key over 'ab'", "^H over 'ab'"}));
  EXPECT_EQ(edit->Caption(), "b");
}

TEST_F(FormsTest, AltWithALetterIsOfferedToTheShownControlsUntilOneTakesIt) {
  form->SetBounds(0, 0, 200, 200);
  std::string log;
  auto add = [&](TWinControl* parent, const char* name, char accel) {
    auto* c = new AccelControl(form, accel, log);
    c->SetName(name);
    c->SetBounds(0, 0, 20, 20);
    c->SetParent(parent);
    return c;
  };
  AccelControl* edit = add(form, "edit", 0);
  edit->TabStop = true;
  AccelControl* hidden = add(form, "hidden", 'k');
  hidden->SetVisible(false);
  AccelControl* off = add(form, "off", 'k');
  off->SetEnabled(false);
  AccelControl* panel = add(form, "panel", 0);
  add(panel, "inner", 'k');
  add(form, "after", 'k');
  form->Show();
  edit->SetFocus();
  // The offer starts at the focused edit. The hidden and the disabled controls are skipped, and
  // the panel's child comes right after the panel. "inner" takes the key, so "after" is never
  // asked.
  session.driver.PressKey('K', TestDriver::Alt);
  EXPECT_EQ(log, "edit:k panel:k inner:k ");
  log.clear();
  // A plain key makes no offer at all.
  session.driver.PressKey('K');  // typed, no accelerator
  EXPECT_EQ(log, "");
}

}  // namespace
}  // namespace kx
