// The protocol events a reader receives while windows of the program come and
// go: real windows of the headless backend, their notifications turned into
// signals as the bridge sends them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/a11y/atspi/events.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/forms.h"
#include "platform/window/test_driver.h"

namespace kx::atspi {
namespace {

// Every signal as "Member:detail=detail1" with the name of its source's role
// and name ("frame Main"), in order.
class SignalLog : public AccessibleObserver {
 public:
  SignalLog() { Screen().Accessibility().Subscribe(this); }
  ~SignalLog() override { Screen().Accessibility().Unsubscribe(this); }
  SignalLog(const SignalLog&) = delete;
  SignalLog& operator=(const SignalLog&) = delete;
  void Notify(const AccessibleEvent& event) override {
    for (const EventSignal& s : SignalsFor(event)) {
      lines.push_back(std::string(RoleName(event.Source->Role())) + " " + event.Source->Name() +
                      ": " + s.Member + ":" + s.Detail + "=" + std::to_string(s.Detail1));
    }
  }
  int Count(const std::string& line) const {
    return static_cast<int>(std::count(lines.begin(), lines.end(), line));
  }
  std::vector<std::string> lines;
};

std::string Lines(const std::vector<std::string>& lines) {
  std::string all;
  for (const std::string& line : lines) all += line + "\n";
  return all;
}

class WindowSignalsTest : public ::testing::Test {
 protected:
  HeadlessSession session;
  TForm* form = new TForm(nullptr);
  TWinControl* field = nullptr;

  WindowSignalsTest() {
    form->SetCaption("Main");
    form->SetBounds(100, 100, 400, 300);
    field = new TWinControl(form);
    field->SetName("Field");
    field->SetCaption("Field");
    field->SetBounds(10, 40, 80, 20);
    field->TabStop = true;
    field->SetParent(form);
  }
  ~WindowSignalsTest() override { delete form; }
};

// Each activation and deactivation of a window is one window event and one
// change of the "active" state, not two.
TEST_F(WindowSignalsTest, AWindowsActivationIsReportedOnce) {
  SignalLog log;
  form->Show();
  field->SetFocus();
  EXPECT_EQ(log.Count("frame Main: Activate:=0"), 1) << Lines(log.lines);
  EXPECT_EQ(log.Count("frame Main: StateChanged:active=1"), 1) << Lines(log.lines);

  log.lines.clear();
  session.driver.WhenModal([](TestDriver& driver) { driver.PressKey(VK_RETURN); });
  MessageBox("Something happened.", "Title", TMsgDlgIcon::None);
  EXPECT_EQ(log.Count("frame Main: Deactivate:=0"), 1) << Lines(log.lines);
  EXPECT_EQ(log.Count("frame Main: StateChanged:active=0"), 1) << Lines(log.lines);
  EXPECT_EQ(log.Count("alert Title: StateChanged:active=1"), 1) << Lines(log.lines);
  EXPECT_EQ(log.Count("frame Main: Activate:=0"), 1) << Lines(log.lines);
  EXPECT_EQ(log.Count("frame Main: StateChanged:active=1"), 1) << Lines(log.lines);
}

// The frame hands the keyboard on to its field when it is active again; it
// never had the focus, so a reader hears no focus leaving it, only the field
// taking it.
TEST_F(WindowSignalsTest, AWindowThatPassesTheFocusOnReportsNoFocusOfItsOwn) {
  form->Show();
  field->SetFocus();
  SignalLog log;
  session.driver.WhenModal([](TestDriver& driver) { driver.PressKey(VK_RETURN); });
  MessageBox("Something happened.", "Title", TMsgDlgIcon::None);
  for (const std::string& line : log.lines) {
    EXPECT_EQ(line.find("frame Main: StateChanged:focused"), std::string::npos) << line;
  }
  EXPECT_EQ(log.Count("panel Field: StateChanged:focused=1"), 1) << Lines(log.lines);
  EXPECT_TRUE(field->Focused());
}

}  // namespace
}  // namespace kx::atspi
