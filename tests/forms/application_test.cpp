/*
 * Tests the application object: how it names itself from the executable path, how it formats error
 * text, how it shows modal message boxes, how it survives exceptions thrown from event handlers,
 * how it moves focus with Tab, how it ends when the main form closes, and when its hint window
 * appears and disappears. Each fixture test drives a headless session. It routes every queued
 * message through DispatchOne and answers modal boxes from a callback registered before the box
 * opens.
 */
#include "platform/forms/application.h"

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/forms/dialogs.h"
#include "platform/window/test_driver.h"

namespace kx {
namespace {

// Each case expects the last path part, split at slash or backslash, cut at its first dot, with
// its first letter upper case and the rest lower case, so "my.app.bin" gives "My" and empty gives
// empty.
TEST(ApplicationTitle, FollowsTheExecutableName) {
  EXPECT_EQ(ApplicationTitleFromPath("/opt/x/KESTRIX.EXE"), "Kestrix");
  EXPECT_EQ(ApplicationTitleFromPath("my.app.bin"), "My");
  EXPECT_EQ(ApplicationTitleFromPath("C:\\Apps\\Tool"), "Tool");
  EXPECT_EQ(ApplicationTitleFromPath(""), "");
}

// The period is compared by character order: "!" sorts before ".", so "What!" stays as it is,
// while "7" and "e" sort after it and get one.
TEST(ErrorBox, AppendsAPeriodOnlyAfterCharactersThatSortAfterIt) {
  EXPECT_EQ(ErrorBoxText("Cannot open file"), "Cannot open file.");
  EXPECT_EQ(ErrorBoxText("Done."), "Done.");
  EXPECT_EQ(ErrorBoxText("What!"), "What!");
  EXPECT_EQ(ErrorBoxText("Value 7"), "Value 7.");
  EXPECT_EQ(ErrorBoxText(""), "");
}

// Members are built in declaration order, so session exists before app takes its system.
class ApplicationTest : public ::testing::Test {
 protected:
  HeadlessSession session;
  TApplication app{session.system, "/opt/x/KESTRIX.EXE"};

  // The open message box: its caption and whether it has the stop icon's red.
  HWND MessageForm() {
    // Gives the first visible top-level window of the message-form class, or null; the tests use
    // null to check that the box has closed.
    for (HWND w : session.system.TopLevelWindows()) {
      if (session.system.GetClassName(w) == kMessageFormClass &&
          session.system.IsWindowVisible(w)) {
        return w;
      }
    }
    return nullptr;
  }
};

TEST_F(ApplicationTest, ShowMessageIsAModalBoxAnsweredThroughTheDriver) {
  std::string caption;
  bool centred = false;
  // The callback is set before ShowMessage because that call is modal and only returns once the
  // box is dismissed, here by the Return key pressed inside the callback.
  session.driver.WhenModal([&](TestDriver& d) {
    HWND box = MessageForm();
    ASSERT_NE(box, nullptr);
    // The caption is read inside the callback because the box is gone once ShowMessage returns.
    caption = box->Text;
    TRect r = session.system.GetWindowRect(box);
    centred =
        std::abs((r.Left + r.Right) / 2 - 960) <= 1 && std::abs((r.Top + r.Bottom) / 2 - 540) <= 1;
    d.PressKey(VK_RETURN);
  });
  // No application is passed in, yet the caption is expected to be the title taken from the
  // fixture's path.
  ShowMessage("Please update the program");
  EXPECT_EQ(caption, "Kestrix");
  EXPECT_TRUE(centred);
  EXPECT_EQ(MessageForm(), nullptr);
}

TEST_F(ApplicationTest, AnExceptionFromAnEventHandlerShowsTheErrorBoxAndTheLoopGoesOn) {
  TForm* form = nullptr;
  app.CreateForm(form);
  form->BorderStyle = TFormBorderStyle::bsNone;
  form->SetBounds(0, 0, 200, 200);
  auto* button = new TWinControl(form);
  button->SetBounds(10, 10, 50, 20);
  button->SetParent(form);
  int clicks = 0;
  button->OnClick = [&](TObject*) {
    ++clicks;
    throw EConvertError("'x' is not a valid integer value");
  };
  form->Show();
  // Each message goes through DispatchOne, which is where the thrown exception is expected to be
  // caught and turned into the error box.
  session.driver.SetMessageHandler([&](TMsg& m) { app.DispatchOne(m); });
  bool stopIcon = false;
  std::string caption;
  session.driver.WhenModal([&](TestDriver& d) {
    HWND box = MessageForm();
    ASSERT_NE(box, nullptr);
    caption = box->Text;
    // The pixel at 28,16 of the box's client area is expected to be the red of the stop icon.
    stopIcon = d.ClientPixel(box, {28, 16}) == clRed;
    // The box's first child is taken as its OK button.
    HWND ok = box->Children.front();
    d.ClickAt(ok, {10, 10});
  });
  session.driver.Click({20, 20});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(caption, "Kestrix");
  EXPECT_TRUE(stopIcon);
  EXPECT_EQ(MessageForm(), nullptr);
  // The form must be enabled again once the modal box has closed.
  EXPECT_TRUE(session.system.IsWindowEnabled(form->Handle()));
  // The second error box is dismissed with Escape instead of OK.
  session.driver.WhenModal([](TestDriver& d) { d.PressKey(VK_ESCAPE); });
  session.driver.Click({20, 20});  // the program goes on
  EXPECT_EQ(clicks, 2);
}

TEST_F(ApplicationTest, RunningOutOfMemoryInAHandlerIsReportedAndTheLoopGoesOn) {
  TForm* form = nullptr;
  app.CreateForm(form);
  form->BorderStyle = TFormBorderStyle::bsNone;
  form->SetBounds(0, 0, 200, 200);
  auto* button = new TWinControl(form);
  button->SetBounds(10, 10, 50, 20);
  button->SetParent(form);
  int clicks = 0;
  button->OnClick = [&clicks](TObject*) {
    ++clicks;
    if (clicks == 1) throw std::bad_alloc();
    if (clicks == 2) throw std::out_of_range("no such entry");
  };
  form->Show();
  std::vector<std::string> reported;
  // With OnException set, no modal answer is registered; each exception's message is collected
  // instead, and std::bad_alloc is expected to arrive as "Out of memory".
  app.OnException = [&reported](TObject*, const Exception& e) { reported.push_back(e.Message()); };
  session.driver.SetMessageHandler([&](TMsg& m) { app.DispatchOne(m); });
  for (int i = 0; i < 3; ++i) {
    session.driver.Click({20, 20});
    session.driver.Advance(1000);
  }
  EXPECT_EQ(clicks, 3);
  // The third click throws nothing, so only two messages are reported.
  EXPECT_EQ(reported, (std::vector<std::string>{"Out of memory", "no such entry"}));
  EXPECT_FALSE(app.Terminated());
  EXPECT_TRUE(session.system.IsWindowEnabled(form->Handle()));
}

TEST_F(ApplicationTest, TabMovesTheFocusAmongTabStopsAndClosingTheMainFormEndsTheProgram) {
  TForm* form = nullptr;
  app.CreateForm(form);
  // The first form created becomes the main form.
  EXPECT_EQ(app.MainForm(), form);
  form->SetBounds(0, 0, 300, 200);
  auto* first = new TWinControl(form);
  first->TabStop = true;
  first->SetBounds(10, 10, 50, 20);
  first->SetParent(form);
  auto* second = new TWinControl(form);
  second->TabStop = true;
  second->SetBounds(10, 40, 50, 20);
  second->SetParent(form);
  form->Show();
  session.driver.SetMessageHandler([&](TMsg& m) { app.DispatchOne(m); });
  first->SetFocus();
  session.driver.PressKey(VK_TAB);
  EXPECT_TRUE(second->Focused());
  EXPECT_EQ(form->ActiveControl(), second);
  // Tab order 0 puts second before first, so Tab from second now lands on first.
  second->SetTabOrder(0);
  session.driver.PressKey(VK_TAB);
  EXPECT_TRUE(first->Focused());
  // Closing the main form is expected to terminate the application.
  form->Close();
  EXPECT_TRUE(app.Terminated());
}

}  // namespace
}  // namespace kx

namespace kx {
namespace {

TEST_F(ApplicationTest, HintsShowAfterThePauseAndHideOnAClick) {
  TForm* form = nullptr;
  app.CreateForm(form);
  form->BorderStyle = TFormBorderStyle::bsNone;
  form->SetBounds(0, 0, 300, 300);
  auto* panel = new TWinControl(form);
  panel->SetBounds(10, 10, 100, 50);
  panel->Hint = "Log in to the service";
  panel->ShowHint = true;
  panel->SetParent(form);
  form->Show();
  session.driver.SetMessageHandler([&](TMsg& m) { app.DispatchOne(m); });
  session.driver.MoveTo({20, 20});
  // At 499 ms the hint is still hidden; one more millisecond reaches the 500 ms pause.
  session.driver.Advance(499);
  EXPECT_FALSE(app.HintWindow().Showing());
  session.driver.Advance(1);
  ASSERT_TRUE(app.HintWindow().Showing());
  EXPECT_EQ(app.HintWindow().Text(), "Log in to the service");
  TRect r = session.system.GetWindowRect(app.HintWindow().Handle());
  // The pointer is at 20,20, so the hint's corner is expected 20 pixels below it.
  EXPECT_EQ(r.TopLeft(), (TPoint{20, 40}));
  EXPECT_EQ(session.driver.ScreenPixel({r.Left + 1, r.Bottom - 2}), ColorToRGB(clInfoBk));
  EXPECT_EQ(session.system.GetActiveWindow(), form->Handle());  // the hint takes no focus
  session.driver.Press();
  EXPECT_FALSE(app.HintWindow().Showing());
  session.driver.Release();
  // Leaving the control and coming back starts the pause again.
  session.driver.MoveTo({200, 200});
  session.driver.MoveTo({30, 30});
  session.driver.Advance(500);
  EXPECT_TRUE(app.HintWindow().Showing());
  // The hint is expected to hide by itself within 2500 ms of showing.
  session.driver.Advance(2500);
  EXPECT_FALSE(app.HintWindow().Showing());
}

}  // namespace
}  // namespace kx
