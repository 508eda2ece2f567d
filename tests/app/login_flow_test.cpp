/*
 * Drives the main window headlessly through the LoginFlowTest fixture: start-up with and without
 * the remembered-credentials file qev.log, failures reading or writing it, a failing version
 * probe, an unreachable or refusing service, the full login that fills the match table and detail
 * panel, a kept connection the service drops, and the fixed window frame. Most tests point the
 * window at a ScriptedService or LoopbackServer through its host, call Login, and then check the
 * visible tabs, the fixture's messages and opened lists, and the file. Tests that need exception
 * texts replace app.OnException to record them.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <mutex>
#include <new>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "app/unit1.h"
#include "grid/data_grid.h"
#include "grid/grid_layout.h"
#include "platform/base/exception.h"
#include "platform/forms/application.h"
#include "platform/sys/files.h"
#include "platform/window/api.h"
#include "platform/window/test_driver.h"
#include "skin/controls/skin_button.h"
#include "skin/controls/skin_check_box.h"
#include "skin/controls/skin_edit.h"
#include "skin/controls/skin_label.h"
#include "skin/controls/skin_page_control.h"
#include "skin/controls/skin_password_edit.h"
#include "skin/frame/skin_frame.h"
#include "tests/app/login_flow_fixture.h"
#include "tests/net/loopback_server.h"

namespace kx {
namespace {

using Tabs = std::vector<std::string>;

TEST_F(LoginFlowTest, WithoutACredentialsFileTheFieldsAreEmptyAndOnlyAboutShows) {
  Open();
  EXPECT_EQ(form->loginedit->Caption(), "");
  EXPECT_EQ(form->passedit->Text(), "");
  EXPECT_FALSE(form->zap->Checked());
  EXPECT_EQ(form->Page->ActivePage(), form->ksSkinTabSheet1);
  EXPECT_EQ(VisibleTabs(), Tabs{"About"});
  // The client area is fixed by the definition, whatever the session's screen size.
  EXPECT_EQ(form->ClientRect(), (TRect{0, 0, 803, 599}));
}

TEST_F(LoginFlowTest, RememberedCredentialsFillTheFieldsInEveryLineForm) {
  struct Case {
    std::string bytes, login, password;
  };
  // Line endings CRLF, LF and LF followed by CR, a file with only a login, and a line starting
  // with # that is kept as the password, not skipped.
  for (const Case& c :
       {Case{"demo\r\nsecret\r\n", "demo", "secret"}, Case{"demo\nsecret", "demo", "secret"},
        Case{"demo\n\rsecret", "demo", ""}, Case{"demo\r\n", "demo", ""},
        Case{"a & b\r\n# c d\r\n", "a & b", "# c d"}}) {
    WriteCredentials(c.bytes);
    // A fresh session and application per case, because the form reads the file only when it is
    // created.
    HeadlessSession s{{1000, 700}};
    TApplication a{s.system, "/usr/bin/kestrix"};
    TForm1* f = nullptr;
    a.CreateForm(f);
    EXPECT_EQ(f->loginedit->Caption(), c.login) << c.bytes;
    EXPECT_EQ(f->passedit->Text(), c.password) << c.bytes;
    EXPECT_TRUE(f->zap->Checked()) << c.bytes;
    // A short file no longer stops the start-up half-way: only About shows.
    EXPECT_EQ(f->Page->TabCount(), 1) << c.bytes;
  }
}

TEST_F(LoginFlowTest, AnUnreadableFileIsReportedOnceAndTheWindowStartsAsWithoutOne) {
  // The process's own memory reads with an error from its first byte, also for root.
  std::filesystem::create_symlink("/proc/self/mem", "qev.log");
  std::vector<std::string> reported;
  // Installed before Open so that an exception raised while the form is created is captured.
  app.OnException = [&reported](TObject*, const Exception& e) { reported.push_back(e.Message()); };
  Open();
  ASSERT_EQ(reported.size(), 1u);
  // rfind at position 0 is a prefix test: it returns 0 only when the message starts with the given
  // text.
  EXPECT_EQ(reported[0].rfind("Cannot open file \"", 0), 0u) << reported[0];
  EXPECT_EQ(form->loginedit->Caption(), "");
  EXPECT_EQ(form->passedit->Text(), "");
  EXPECT_FALSE(form->zap->Checked());
  EXPECT_EQ(form->Page->ActivePage(), form->ksSkinTabSheet1);
  EXPECT_EQ(VisibleTabs(), Tabs{"About"});
}

TEST_F(LoginFlowTest, AStandardErrorDuringARequestIsReportedAndTheWindowStaysUsable) {
  ScriptedService service("200 OK", "OK", kFeed);
  Open(service.Host());
  std::vector<std::string> reported;
  // Installed after Open, since only failures during the requests matter here.
  app.OnException = [&reported](TObject*, const Exception& e) { reported.push_back(e.Message()); };
  // Out of memory while the login's response arrives: reported, and the login stops on About.
  form->NetHTTP1.OnResponseHead = [](const TNetHTTPResponse&) { throw std::bad_alloc(); };
  Login("demo", "demo");
  // std::bad_alloc reaches the handler with the message "Out of memory".
  EXPECT_EQ(reported, std::vector<std::string>{"Out of memory"});
  EXPECT_EQ(VisibleTabs(), Tabs{"About"});
  EXPECT_FALSE(app.Terminated());
  // Another standard error during the feed request: reported; the table stays empty.
  int responses = 0;
  // The first response head, the login's, passes; the second, the feed's, throws.
  form->NetHTTP1.OnResponseHead = [&responses](const TNetHTTPResponse&) {
    if (++responses == 2) throw std::length_error("feed too long");
  };
  Login("demo", "demo");
  EXPECT_EQ(reported, (std::vector<std::string>{"Out of memory", "feed too long"}));
  // The login itself succeeded, so Football shows, but no feed rows were added.
  EXPECT_EQ(VisibleTabs(), Tabs{"Football"});
  EXPECT_EQ(form->NG->RowCount(), 0);
  // The window goes on: F5 fetches the matches on the same client.
  service.AddReload(OkResponse(kFeed));
  session.driver.PressKey(VK_F1 + 4);  // F5
  Settle();
  EXPECT_EQ(form->NG->RowCount(), 2);
  EXPECT_EQ(form->fcount->Caption(), "Count: 2");
}

TEST_F(LoginFlowTest, AFileThatCannotBeWrittenStopsTheLoginOnAbout) {
  ScriptedService service("200 OK", "OK", kFeed);
  Open(service.Host());
  // qev.log is made a directory so that writing the file fails.
  std::filesystem::create_directory("qev.log");  // writing a file over a directory fails
  std::vector<std::string> reported;
  app.OnException = [&reported](TObject*, const Exception& e) { reported.push_back(e.Message()); };
  // Remember is checked, so the login has to write the file.
  form->zap->SetChecked(true);
  Login("demo", "demo");
  ASSERT_EQ(reported.size(), 1u);
  EXPECT_EQ(reported[0].rfind("Cannot create file \"", 0), 0u) << reported[0];
  // The write failure stops the login before the Football page and before any rows.
  EXPECT_EQ(VisibleTabs(), Tabs{"About"});
  EXPECT_EQ(form->NG->RowCount(), 0);
}

TEST_F(LoginFlowTest, AProbeThatFailsShowsTheUpdateMessageOpensThePageAndEnds) {
  // Each probe status gets its own session and application, since the probe's failure terminates
  // the application.
  for (std::string probe : {"404 Not Found", "500 Server Error"}) {
    ScriptedService service(probe, "", "");
    HeadlessSession s{{1000, 700}};
    TApplication a{s.system, "/usr/bin/kestrix"};
    // Routes the driver's messages into the application so the click below is dispatched.
    s.driver.SetMessageHandler([&a](TMsg& m) { a.DispatchOne(m); });
    // Set before CreateForm so the new window uses the scripted host.
    setenv("KESTRIX_SERVICE_HOST", service.Host().c_str(), 1);
    TForm1* f = nullptr;
    a.CreateForm(f);
    std::vector<std::string> shown, urls;
    // Both are replaced so no dialog or browser opens; OpenUrl reports success.
    f->ShowMessage = [&shown](const std::string& t) { shown.push_back(t); };
    f->OpenUrl = [&urls](const std::string& u) {
      urls.push_back(u);
      return true;
    };
    f->Show();
    s.driver.RunUntilIdle();
    // The click on the About sheet starts the probe; it must end in exactly one message and one
    // opened page.
    s.driver.ClickAt(f->ksSkinTabSheet1->Handle(), {496 + 50, 416 + 12});
    s.driver.RunUntilIdle();
    ASSERT_EQ(shown.size(), 1u) << probe;
    EXPECT_EQ(shown[0].rfind("Update New Version Programm Please!\n\rGo to site ", 0), 0u);
    EXPECT_EQ(urls.size(), 1u);
    EXPECT_TRUE(a.Terminated()) << probe;
    // No login was sent.
    for (const std::string& head : service.Heads())
      EXPECT_EQ(head.find("/login/"), std::string::npos);
  }
}

TEST_F(LoginFlowTest, AServiceThatCannotBeReachedSaysWhyAndLoginWorksOnceItIsUp) {
  // Port 1 on loopback refuses the connection; the reserved .invalid domain never resolves.
  for (const std::string host : {"127.0.0.1:1", "no-such-host.invalid"}) {
    messages.clear();
    // The window is opened only on the first pass; later passes reuse it, and the host is taken
    // from the environment at each login.
    if (!form) Open(host);
    setenv("KESTRIX_SERVICE_HOST", host.c_str(), 1);
    Login("demo", "demo");
    // Exactly one message per failed attempt, with no update page and no termination.
    ASSERT_EQ(messages.size(), 1u) << host;
    EXPECT_EQ(messages[0].rfind("The service " + host + " cannot be reached: ", 0), 0u)
        << messages[0];
    EXPECT_TRUE(opened.empty());  // no update page
    EXPECT_FALSE(app.Terminated());
    EXPECT_EQ(form->Page->ActivePage(), form->ksSkinTabSheet1);
    EXPECT_EQ(form->loginedit->Caption(), "demo");
    EXPECT_EQ(form->passedit->Text(), "demo");
  }
  // messages was cleared on each pass, so this checks the .invalid host's message.
  EXPECT_NE(messages[0].find("resolve"), std::string::npos) << messages[0];
  // The first try named the system's reason.
  messages.clear();
  setenv("KESTRIX_SERVICE_HOST", "127.0.0.1:1", 1);
  ClickLogin();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].find("Connection refused"), std::string::npos) << messages[0];
  // The service comes up: LOGIN again logs in.
  ScriptedService service("200 OK", "OK", kFeed);
  setenv("KESTRIX_SERVICE_HOST", service.Host().c_str(), 1);
  ClickLogin();
  EXPECT_EQ(form->Page->ActivePage(), form->ksSkinTabSheet2);
  EXPECT_EQ(form->NG->RowCount(), 2);
}

TEST_F(LoginFlowTest, AResponseWithFailShowsTheRefusalAndStaysOnAbout) {
  ScriptedService service("200 OK", "Authentication Failed for this user", "");
  Open(service.Host());
  Login("demo", "wrong");
  // The refusal text is fixed; the service's own wording is not shown.
  EXPECT_EQ(messages, std::vector<std::string>{"Autorization Failed!"});
  EXPECT_EQ(VisibleTabs(), Tabs{"About"});
  // A refused login writes no credentials file, even though remember is not involved.
  EXPECT_FALSE(FileExists("qev.log"));
}

TEST_F(LoginFlowTest, TheWholeLoginFillsTheTableAndARowFillsTheDetails) {
  ScriptedService service("200 OK", "OK", kFeed);
  Open(service.Host());
  form->zap->SetChecked(true);
  // A space, & and # in both fields test the percent-encoding below.
  Login("de mo&x#y", "p&ss word");
  EXPECT_TRUE(messages.empty());
  EXPECT_EQ(VisibleTabs(), Tabs{"Football"});
  EXPECT_EQ(form->Page->ActivePage(), form->ksSkinTabSheet2);
  EXPECT_EQ(form->NG->RowCount(), 2);
  EXPECT_EQ(form->fcount->Caption(), "Count: 2");
  // Two identical requests, the second with the first one's cookie; the fields percent-encoded.
  std::vector<std::string> logins = service.LoginHeads();
  ASSERT_EQ(logins.size(), 2u);
  // Space becomes %20, & becomes %26 and # becomes %23, so "de mo&x#y" is sent as de%20mo%26x%23y.
  const std::string line = "GET /login/kestrix.php?login=de%20mo%26x%23y&pass=p%26ss%20word";
  EXPECT_EQ(logins[0].rfind(line, 0), 0u);
  EXPECT_EQ(logins[1].rfind(line, 0), 0u);
  EXPECT_EQ(logins[0].find("Cookie:"), std::string::npos);
  // The second request carries session=s1, the cookie the scripted service set on the first.
  EXPECT_NE(logins[1].find("Cookie: session=s1"), std::string::npos);
  // Remembered: the file holds what was typed.
  EXPECT_EQ(ReadWholeFile("qev.log"), "de mo&x#y\r\np&ss word\r\n");
  // A click on the first row fills the detail panel.
  GridLayout layout(*form->NG, form->NG->ClientRect());
  session.driver.ClickAt(form->NG->Handle(), {250, layout.RowTop(0) + 5});
  Settle();
  // The percent shown for the first row's match.
  EXPECT_EQ(form->prpr->Caption(), "50%");
  EXPECT_GT(form->MG->RowCount(), 0);
}

TEST_F(LoginFlowTest, LoggingInWithoutRememberDeletesTheFile) {
  // An existing file makes the window start with remember checked, which the assertion below
  // confirms.
  WriteCredentials("old\r\nold\r\n");
  ScriptedService service("200 OK", "OK", kFeed);
  Open(service.Host());
  ASSERT_TRUE(form->zap->Checked());
  form->zap->SetChecked(false);
  Login("demo", "demo");
  // Logging in with remember unchecked deletes the old file.
  EXPECT_FALSE(FileExists("qev.log"));
}

TEST_F(LoginFlowTest, TheWindowCannotBeResizedOrMaximized) {
  Open();
  HWND h = form->Handle();
  TRect before = GetWindowRect(h);
  // The point just inside the bottom-right corner hits HTOBJECT rather than a sizing code, so the
  // frame offers no resize border.
  EXPECT_EQ(SendMessage(h, WM_NCHITTEST, 0, LParamFromPoint(before.BottomRight() - TPoint{2, 2})),
            HTOBJECT);
  // A double-click on the caption must not maximize the window; its rectangle stays unchanged.
  session.driver.DoubleClick(before.TopLeft() + TPoint{300, 12});
  Settle();
  EXPECT_EQ(GetWindowRect(h), before);
  EXPECT_FALSE(form->ksSkinFrame1->FindObject("maxanimate")->Enabled);
}

}  // namespace
}  // namespace kx

namespace kx {
namespace {

// A service that keeps the connection open after each answer, closes it when
// told to after the login's two requests, then goes away altogether.
TEST_F(LoginFlowTest, AKeptConnectionTheServiceClosesIsClosedAndF5SaysTheServiceIsGone) {
  // Shared between the server thread and the test: answers sent, the order to close, and
  // confirmation of the close.
  std::atomic<int> answered{0};
  std::atomic<bool> closeNow{false};
  std::atomic<bool> closed{false};
  auto server = std::make_unique<test::LoopbackServer>([&](test::LoopbackServer::Connection& c) {
    for (;;) {
      std::string head = c.ReadHead();
      // An empty head means the client has closed its end, and the handler returns.
      if (head.empty()) return;
      c.Send("HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(std::strlen(kFeed)) +
             "\r\n\r\n" + kFeed);
      // After the login's two requests the handler stops reading and only waits.
      if (++answered == 2) break;
    }
    // Waits at most 1000 times 10 ms for closeNow before closing anyway.
    for (int i = 0; i < 1000 && !closeNow; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    c.Close();
    closed = true;
  });
  const std::string host = "127.0.0.1:" + std::to_string(server->Port());
  Open(host);
  // The probe is stubbed, so only the login's two requests reach the server and answered counts
  // exactly those.
  form->ProbeVersion = [](const std::string&) {
    return VersionProbe{VersionProbe::Answer::Served, ""};
  };
  Login("demo", "demo");
  ASSERT_EQ(VisibleTabs(), Tabs{"Football"});
  ASSERT_EQ(answered, 2);
  EXPECT_TRUE(form->NetHTTP1.Connected());
  closeNow = true;
  // Waits up to 2 seconds for the server thread to close the connection.
  for (int i = 0; i < 200 && !closed; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  // The loop notices the closed connection while idle and closes its end.
  for (int i = 0; i < 200 && form->NetHTTP1.Connected(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    Settle();
  }
  EXPECT_FALSE(form->NetHTTP1.Connected());
  // Gone: the first F5 says so.
  server.reset();
  messages.clear();
  session.driver.PressKey(VK_F1 + 4);  // F5
  Settle();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].rfind("The service " + host + " cannot be reached: Connection refused", 0),
            0u)
      << messages[0];
  // The rows from the login remain after the failed reload.
  EXPECT_EQ(form->NG->RowCount(), 2);
}

}  // namespace
}  // namespace kx
