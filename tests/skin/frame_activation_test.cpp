/*
 * Checks how a skinned frame shows and reports window activation, through the caption bar's
 * colour, the caption object's active state and the frame's activate and deactivate events, as a
 * message dialog, another form or another program takes activation and gives it back. It also
 * follows hover enter and leave events over the caption objects. The fixture records each event as
 * a letter together with the bar colour sampled at that moment, so tests can check that the bar
 * has already changed when an event fires.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/forms/dialogs.h"
#include "tests/skin/skinned_form.h"

namespace kx {
namespace {

// The caption bar's colours at a point of the bar without text: the red bar of the
// active picture and the dark bar of the frame picture.
constexpr TColor kActiveBar = 0x3B26CD;
constexpr TColor kInactiveBar = 0x2F2929;

class FrameActivationTest : public SkinnedFormTest {
 protected:
  // Hooks the frame's activation and hover events into the three recording fields below; the
  // lambdas capture this.
  FrameActivationTest() {
    frame->OnActivate = [this](TObject*) { Record('A'); };
    frame->OnDeActivate = [this](TObject*) { Record('D'); };
    frame->OnMouseEnterEvent = [this](TObject*, const std::string& name) {
      objectEvents.push_back("enter " + name);
    };
    frame->OnMouseLeaveEvent = [this](TObject*, const std::string& name) {
      objectEvents.push_back("leave " + name);
    };
  }
  // The window goes with the fixture's base, after this part of it.
  ~FrameActivationTest() override {
    // Unhooked here so that events fired while the base tears the window down do not reach members
    // that are already gone.
    frame->OnActivate = nullptr;
    frame->OnDeActivate = nullptr;
    frame->OnMouseEnterEvent = nullptr;
    frame->OnMouseLeaveEvent = nullptr;
  }
  // A point of the caption bar left of its text.
  TPoint BarPoint() {
    const TRect& r = Object("caption").ObjectRect;
    return {r.Left + 30, r.Top + 4};
  }
  TColor Bar() { return Pixel(BarPoint()); }
  // Each event with the bar the window shows when it fires.
  void Record(char event) {
    events += event;
    barsAtEvents.push_back(Bar());
  }
  // Builds a second form through app.CreateForm for tests that show it to take activation from the
  // frame; it is not shown here.
  TForm* OtherForm() {
    TForm* other = nullptr;
    app.CreateForm(other);
    other->SetCaption("Other");
    other->SetBounds(1000, 700, 200, 100);
    return other;
  }

  std::string events;
  std::vector<TColor> barsAtEvents;
  std::vector<std::string> objectEvents;
};

TEST_F(FrameActivationTest, TheShownWindowIsActiveWithTheRedCaption) {
  EXPECT_TRUE(frame->WindowActive());
  EXPECT_TRUE(Object("caption").Active());
  EXPECT_EQ(Bar(), kActiveBar);
}

// ShowMessage blocks in the dialog's loop, so the state behind the dialog is sampled in the
// WhenModal callback, which then presses Enter to close it.
TEST_F(FrameActivationTest, BehindAMessageDialogTheCaptionIsInactiveAndComesBackAfterwards) {
  events.clear();
  TColor behind = 0;
  bool activeBehind = true;
  bool captionActiveBehind = true;
  std::string eventsBehind;
  session.driver.WhenModal([&](TestDriver& d) {
    behind = Bar();
    activeBehind = frame->WindowActive();
    captionActiveBehind = Object("caption").Active();
    eventsBehind = events;
    d.PressKey(VK_RETURN);
  });
  ShowMessage("Please update the program");
  Settle();
  EXPECT_EQ(behind, kInactiveBar);
  EXPECT_FALSE(activeBehind);
  EXPECT_FALSE(captionActiveBehind);
  // The non-client message comes while the window is still the active one; the
  // activate message lets it go. Back in front, both find it active.
  EXPECT_EQ(eventsBehind, "AD");
  EXPECT_EQ(events, "ADAA");
  // The bar already shows what the non-client message reported.
  EXPECT_EQ(barsAtEvents,
            (std::vector<TColor>{kInactiveBar, kInactiveBar, kActiveBar, kActiveBar}));
  EXPECT_TRUE(frame->WindowActive());
  EXPECT_EQ(Bar(), kActiveBar);
}

// Showing the other form records an activate and a deactivate; clicking a point of the frame then
// brings activation back with two more activations.
TEST_F(FrameActivationTest, AnotherFormTakesTheActivationAndAClickBringsItBack) {
  TForm* other = OtherForm();
  events.clear();
  other->Show();
  Settle();
  EXPECT_EQ(events, "AD");
  EXPECT_FALSE(frame->WindowActive());
  EXPECT_FALSE(Object("caption").Active());
  EXPECT_EQ(Bar(), kInactiveBar);
  session.driver.Click(At({400, 300}));
  Settle();
  EXPECT_EQ(events, "ADAA");
  EXPECT_EQ(barsAtEvents,
            (std::vector<TColor>{kInactiveBar, kInactiveBar, kActiveBar, kActiveBar}));
  EXPECT_TRUE(frame->WindowActive());
  EXPECT_EQ(Bar(), kActiveBar);
}

// The focus changes are checked right after each driver call, without Settle, so events and the
// bar must already be updated by then.
TEST_F(FrameActivationTest,
       AnotherProgramTakingTheKeyboardShowsTheInactiveCaptionUntilItComesBack) {
  events.clear();
  session.driver.OtherProgramTakesFocus();
  EXPECT_EQ(events, "AD");
  EXPECT_FALSE(frame->WindowActive());
  EXPECT_FALSE(Object("caption").Active());
  EXPECT_EQ(Bar(), kInactiveBar);
  // No hover while another program has the keyboard.
  session.driver.MoveTo(Middle(Object("minanimate")));
  session.driver.Advance(300);
  EXPECT_EQ(frame->HoverIndex(), -1);
  session.driver.MoveTo(At({400, 300}));
  session.driver.DesktopFocuses(Window());
  EXPECT_EQ(events, "ADAA");
  EXPECT_EQ(barsAtEvents,
            (std::vector<TColor>{kInactiveBar, kInactiveBar, kActiveBar, kActiveBar}));
  EXPECT_TRUE(frame->WindowActive());
  EXPECT_EQ(Bar(), kActiveBar);
}

// Alt+Space opens the skin's system menu; losing focus to another program must close it and
// repaint the bar inactive.
TEST_F(FrameActivationTest, AnotherProgramTakingTheKeyboardClosesTheSystemMenu) {
  session.driver.PressKey(VK_SPACE, TestDriver::Alt);
  Settle();
  ASSERT_TRUE(frame->SkinMenu().Visible());
  session.driver.OtherProgramTakesFocus();
  EXPECT_FALSE(frame->SkinMenu().Visible());
  EXPECT_EQ(Bar(), kInactiveBar);
}

// Hover index 0 is the caption object; leaving the caption clears the hover but not the active
// state, and enter and leave are each reported once.
TEST_F(FrameActivationTest, HoveringTheCaptionKeepsItActive) {
  session.driver.MoveTo(At(BarPoint()));
  session.driver.Advance(200);
  EXPECT_EQ(frame->HoverIndex(), 0);
  session.driver.MoveTo(At({400, 300}));
  session.driver.Advance(200);
  Settle();
  EXPECT_EQ(frame->HoverIndex(), -1);
  EXPECT_TRUE(Object("caption").Active());
  EXPECT_EQ(Bar(), kActiveBar);
  EXPECT_EQ(objectEvents, (std::vector<std::string>{"enter caption", "leave caption"}));
}

// Each named object is hovered and then left in turn; only objects with Enabled set report enter
// and leave, the others report nothing, and no hover may remain afterwards.
TEST_F(FrameActivationTest, HoverEntersAndLeavesEachWorkingObjectAndSkipsTheDisabledOnes) {
  for (const char* name :
       {"caption", "closeanimate", "maxanimate", "minanimate", "rollupanimate", "sysmenuanimate"}) {
    objectEvents.clear();
    session.driver.MoveTo(Middle(Object(name)));
    session.driver.Advance(100);
    session.driver.MoveTo(At({400, 300}));
    session.driver.Advance(400);
    Settle();
    const bool works = Object(name).Enabled;
    std::vector<std::string> expected;
    if (works) expected = {std::string("enter ") + name, std::string("leave ") + name};
    EXPECT_EQ(objectEvents, expected) << name;
    EXPECT_EQ(frame->HoverIndex(), -1) << name;
  }
}

// Once another form of the same application is active, hovering an object of the frame sets no
// hover index and raises no object events.
TEST_F(FrameActivationTest, AnInactiveWindowHasNoHover) {
  TForm* other = OtherForm();
  other->Show();
  Settle();
  session.driver.MoveTo(Middle(Object("minanimate")));
  session.driver.Advance(300);
  EXPECT_EQ(frame->HoverIndex(), -1);
  EXPECT_TRUE(objectEvents.empty());
}

}  // namespace
}  // namespace kx
