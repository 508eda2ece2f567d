/*
 * Checks that mouse, keyboard, focus, wheel, context-menu and resize input reaches a control's
 * protected virtuals in a fixed order. Recorder logs each virtual after calling the base, so a
 * public event set by a test is logged before the virtual's own entry. The fixture puts one
 * Recorder at 100,50 on a borderless form at the origin, shows the form, and clears the log. Each
 * test then drives the headless driver and compares the log. Control coordinates are screen
 * coordinates minus 100,50.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "platform/forms/forms.h"
#include "platform/window/api.h"
#include "platform/window/test_driver.h"

namespace kx {
namespace {

// A control that records each virtual as it runs, after calling the base (so
// after the public event), as every control of the framework does.
class Recorder : public TCustomControl {
 public:
  // TabStop is set so the control can take the keyboard focus.
  Recorder(TComponent* owner, std::vector<std::string>& log) : TCustomControl(owner), m_log(log) {
    TabStop = true;
  }
  bool useWheel = false;
  bool handleContextMenu = false;

 protected:
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override {
    TCustomControl::MouseDown(button, shift, x, y);
    SetCapture(Handle());  // as the button and the edit do, to see the release
    m_log.push_back(Describe("MouseDown", shift, x, y) + ButtonName(button));
  }
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override {
    TCustomControl::MouseUp(button, shift, x, y);
    m_log.push_back(Describe("MouseUp", shift, x, y) + ButtonName(button));
  }
  void MouseMove(TShiftState shift, int x, int y) override {
    TCustomControl::MouseMove(shift, x, y);
    m_log.push_back(Describe("MouseMove", shift, x, y));
  }
  void Click() override {
    TCustomControl::Click();
    m_log.push_back("Click");
  }
  void DblClick() override {
    TCustomControl::DblClick();
    m_log.push_back("DblClick");
  }
  void MouseEnter() override {
    TCustomControl::MouseEnter();
    m_log.push_back(MouseInControl() ? "MouseEnter in" : "MouseEnter out");
  }
  void MouseLeave() override {
    TCustomControl::MouseLeave();
    m_log.push_back(MouseInControl() ? "MouseLeave in" : "MouseLeave out");
  }
  bool MouseWheel(TShiftState shift, int delta, int x, int y) override {
    bool handled = TCustomControl::MouseWheel(shift, delta, x, y);
    m_log.push_back("MouseWheel " + std::to_string(delta) + " at " + std::to_string(x) + "," +
                    std::to_string(y));
    // The result is true if the base used the wheel or useWheel is set, which lets a test stop the
    // wheel from bubbling to the parent.
    return handled || useWheel;
  }
  void KeyDown(std::uint16_t& key, TShiftState shift) override {
    TCustomControl::KeyDown(key, shift);
    m_log.push_back("KeyDown " + std::to_string(key) + ((shift & ssShift) ? " shift" : ""));
  }
  void KeyUp(std::uint16_t& key, TShiftState shift) override {
    TCustomControl::KeyUp(key, shift);
    m_log.push_back("KeyUp " + std::to_string(key));
  }
  void KeyPress(char32_t& key) override {
    TCustomControl::KeyPress(key);
    // A key zeroed by an event is logged as "0" rather than as a character.
    m_log.push_back(std::string("KeyPress ") + (key ? std::string(1, key) : std::string("0")));
  }
  void DoEnter() override {
    TCustomControl::DoEnter();
    m_log.push_back("DoEnter");
  }
  void DoExit() override {
    TCustomControl::DoExit();
    m_log.push_back("DoExit");
  }
  void Resize() override {
    TCustomControl::Resize();
    m_log.push_back("Resize " + std::to_string(Width()) + "x" + std::to_string(Height()));
  }
  void ContextPopup(int x, int y, bool& handled) override {
    TCustomControl::ContextPopup(x, y, handled);
    m_log.push_back("ContextPopup " + std::to_string(x) + "," + std::to_string(y) +
                    (handled ? " handled" : ""));
    // handled is forced only after logging, so the log shows what the base and the event decided.
    if (handleContextMenu) handled = true;
  }

 private:
  // Builds "what x,y" and adds " double" when the shift state carries ssDouble.
  static std::string Describe(const char* what, TShiftState shift, int x, int y) {
    return std::string(what) + " " + std::to_string(x) + "," + std::to_string(y) +
           ((shift & ssDouble) ? " double" : "");
  }
  static std::string ButtonName(TMouseButton b) {
    // Any button other than left or right is named middle.
    return b == TMouseButton::mbLeft ? " left" : b == TMouseButton::mbRight ? " right" : " middle";
  }
  // A reference to the fixture's log, which must outlive this control.
  std::vector<std::string>& m_log;
};

class ControlVirtualsTest : public ::testing::Test {
 protected:
  // Members are initialised before this body in declaration order, so form and log already exist
  // when control is built.
  ControlVirtualsTest() {
    form->BorderStyle = TFormBorderStyle::bsNone;
    form->SetBounds(0, 0, 300, 200);
    control->SetBounds(100, 50, 80, 40);
    control->SetParent(form);
    form->Show();
    // Messages from showing the form are run first, then the log is cleared so each test sees only
    // its own input.
    session.driver.RunUntilIdle();
    log.clear();
  }
  // The destructor body runs before the members are destroyed, so log is still alive while the
  // form is deleted.
  ~ControlVirtualsTest() override { delete form; }

  HeadlessSession session;
  std::vector<std::string> log;
  TForm* form = new TForm(nullptr);
  Recorder* control = new Recorder(form, log);
};

TEST_F(ControlVirtualsTest, MouseInputReachesTheVirtualsAfterTheirPublicEvents) {
  control->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int x, int y) {
    log.push_back("OnMouseDown " + std::to_string(x) + "," + std::to_string(y));
  };
  control->OnMouseUp = [&](TObject*, TMouseButton, TShiftState, int, int) {
    log.push_back("OnMouseUp");
  };
  control->OnClick = [&](TObject*) { log.push_back("OnClick"); };
  control->OnMouseEnter = [&](TObject*) { log.push_back("OnMouseEnter"); };
  session.driver.Click({110, 60});
  // Screen point 110,60 is 10,10 in the control, which sits at 100,50; enter and move come before
  // the press, and Click comes before MouseUp.
  EXPECT_EQ(log, (std::vector<std::string>{"OnMouseEnter", "MouseEnter in", "MouseMove 10,10",
                                           "OnMouseDown 10,10", "MouseDown 10,10 left", "OnClick",
                                           "Click", "OnMouseUp", "MouseUp 10,10 left"}));
}

TEST_F(ControlVirtualsTest, ADoubleClickIsASecondDownWithDoubleThenDblClick) {
  control->OnDblClick = [&](TObject*) { log.push_back("OnDblClick"); };
  session.driver.DoubleClick({120, 70});
  // Move entries are dropped because their number depends on the driver, not on the control.
  std::erase(log, "MouseMove 20,20");
  // The second press carries ssDouble and is followed by DblClick; it produces no second Click.
  EXPECT_EQ(log, (std::vector<std::string>{"MouseEnter in", "MouseDown 20,20 left", "Click",
                                           "MouseUp 20,20 left", "MouseDown 20,20 double left",
                                           "OnDblClick", "DblClick", "MouseUp 20,20 left"}));
}

TEST_F(ControlVirtualsTest, AReleaseOutsideTheControlIsNoClick) {
  session.driver.MoveTo({110, 60});
  session.driver.Press();
  session.driver.MoveTo({250, 150});
  session.driver.Release();
  // The release reaches the control that was pressed, in its coordinates.
  EXPECT_NE(std::find(log.begin(), log.end(), "MouseUp 150,100 left"), log.end());
  EXPECT_EQ(std::count(log.begin(), log.end(), "Click"), 0);
  // Button index 1 is logged as the right button, and it produces no Click.
  session.driver.Click({110, 60}, 1);  // the right button never clicks
  EXPECT_EQ(std::count(log.begin(), log.end(), "Click"), 0);
  EXPECT_NE(std::find(log.begin(), log.end(), "MouseDown 10,10 right"), log.end());
}

TEST_F(ControlVirtualsTest, KeysAndFocusReachTheVirtualsAndAConsumedKeyStops) {
  control->OnKeyDown = [&](TObject*, std::uint16_t& key, TShiftState) {
    if (key == 'Q') key = 0;  // consumed before the control sees it
  };
  auto* other = new TWinControl(form);
  other->SetBounds(0, 0, 20, 20);
  other->TabStop = true;
  other->SetParent(form);
  // The form gave the keyboard to its first tab stop when it was shown: start elsewhere.
  other->SetFocus();
  // Only the entry into this control should be logged, not the focus moves made during setup.
  log.clear();
  control->SetFocus();
  session.driver.PressKey('A', TestDriver::Shift);
  session.driver.PressKey('Q');
  session.driver.TypeText("z");
  // From here on the event zeroes each typed character, so "y" reaches KeyPress as 0.
  control->OnKeyPress = [&](TObject*, char32_t& key) { key = 0; };
  session.driver.TypeText("y");
  other->SetFocus();
  // A consumed key still types its character, as on the platform: the
  // character comes from the key's translation in the queue.
  const std::vector<std::string> expected{
      "DoEnter",    "KeyDown 16 shift", "KeyDown 65 shift", "KeyPress A", "KeyUp 65",   "KeyUp 16",
      "KeyDown 0",  "KeyPress q",       "KeyUp 81",         "KeyDown 90", "KeyPress z", "KeyUp 90",
      "KeyDown 89", "KeyPress 0",       "KeyUp 89",         "DoExit"};
  EXPECT_EQ(log, expected);
}

TEST_F(ControlVirtualsTest, TheWheelBubblesToTheParentUnlessUsed) {
  int formWheels = 0;
  form->OnMouseWheel = [&](TObject*, TShiftState, int, TPoint, bool&) { ++formWheels; };
  control->SetFocus();
  log.clear();
  session.driver.Wheel(-120, {130, 80});
  // Screen point 130,80 is 30,30 in the control; the unused wheel then reaches the form once.
  EXPECT_EQ(log, (std::vector<std::string>{"MouseWheel -120 at 30,30"}));
  EXPECT_EQ(formWheels, 1);
  control->useWheel = true;
  session.driver.Wheel(120, {130, 80});
  // useWheel makes MouseWheel return true, so the form hears nothing more.
  EXPECT_EQ(formWheels, 1);
  control->useWheel = false;
  // An event that sets handled also stops the wheel from bubbling, even with useWheel off.
  control->OnMouseWheel = [&](TObject*, TShiftState, int, TPoint, bool& handled) {
    handled = true;
  };
  session.driver.Wheel(120, {130, 80});
  EXPECT_EQ(formWheels, 1);
}

TEST_F(ControlVirtualsTest, AContextMenuRequestBubblesUnlessHandled) {
  int formRequests = 0;
  form->OnContextPopup = [&](TObject*, TPoint at, bool&) {
    ++formRequests;
    EXPECT_EQ(at, (TPoint{115, 65}));  // in the form's own coordinates
  };
  session.driver.Click({115, 65}, 1);
  // The right click at 115,65 reaches the control as 15,15, then bubbles to the form in the form's
  // own coordinates.
  EXPECT_EQ(log.back(), "ContextPopup 15,15");
  EXPECT_EQ(formRequests, 1);
  control->handleContextMenu = true;
  session.driver.Click({115, 65}, 1);
  EXPECT_EQ(formRequests, 1);
  control->OnContextPopup = [&](TObject*, TPoint, bool& handled) { handled = true; };
  control->handleContextMenu = false;
  session.driver.Click({115, 65}, 1);
  // handled comes from the event, which runs inside the base call, before the entry is logged.
  EXPECT_EQ(log.back(), "ContextPopup 15,15 handled");
  EXPECT_EQ(formRequests, 1);
  control->SetFocus();
  // An lParam of -1 marks a request without a position, which arrives as -1,-1.
  SendMessage(control->Handle(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(control->Handle()), -1);
  EXPECT_EQ(log.back(), "ContextPopup -1,-1 handled");  // from the keyboard: no position
}

// Shift+F10 (on its press) and the menu key (on its release) ask the focused
// control for its context menu without a position; other F10 chords do not.
TEST_F(ControlVirtualsTest, TheKeyboardAsksTheFocusedControlForItsContextMenu) {
  control->handleContextMenu = true;
  control->SetFocus();
  // The context-menu requests heard so far.
  auto requests = [&] {
    std::vector<std::string> heard;
    std::copy_if(log.begin(), log.end(), std::back_inserter(heard),
                 [](const std::string& e) { return e.starts_with("ContextPopup"); });
    return heard;
  };
  session.driver.PressKey(VK_F10, TestDriver::Shift);
  EXPECT_EQ(requests(), (std::vector<std::string>{"ContextPopup -1,-1"}));
  session.driver.KeyDown(VK_APPS);
  // Pressing the menu key down alone must not ask yet.
  EXPECT_EQ(requests().size(), 1u) << "the menu key asks when it is released";
  session.driver.KeyUp(VK_APPS);
  EXPECT_EQ(requests(), (std::vector<std::string>{"ContextPopup -1,-1", "ContextPopup -1,-1"}));
  session.driver.PressKey(VK_F10);
  session.driver.PressKey(VK_F10, TestDriver::Shift | TestDriver::Ctrl);
  session.driver.PressKey(VK_F10, TestDriver::Shift | TestDriver::Alt);
  // Plain F10 and F10 with Ctrl+Shift or Alt+Shift add no request, so the count stays at 2.
  EXPECT_EQ(requests().size(), 2u);
}

TEST_F(ControlVirtualsTest, ResizeFollowsTheSizeNotTheMove) {
  // The size is unchanged here, so a move alone must not call Resize.
  control->SetBounds(10, 10, 80, 40);
  EXPECT_TRUE(log.empty());
  control->SetBounds(10, 10, 90, 45);
  EXPECT_EQ(log, (std::vector<std::string>{"Resize 90x45"}));
}

}  // namespace
}  // namespace kx
