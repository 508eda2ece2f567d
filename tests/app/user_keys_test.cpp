// What a user of the main window reaches for beyond the login: Enter in the
// fields, the details following the keyboard's selection, F5 and copying.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/match_details.h"
#include "app/match_feed.h"
#include "grid/data_grid.h"
#include "grid/grid_layout.h"
#include "platform/base/strings.h"
#include "platform/forms/controls.h"
#include "platform/forms/dialogs.h"
#include "platform/window/api.h"
#include "skin/controls/skin_label.h"
#include "skin/frame/skin_frame.h"
#include "skin/menu/skin_menu.h"
#include "tests/app/login_flow_fixture.h"

namespace kx {
namespace {

// Function-key codes run on from VK_F1, so F5 is four above it.
constexpr int kF5 = VK_F1 + 4;

// A loopback port that nothing listens on: bound, then let go.
int ClosedLoopbackPort() {
  // Binding to port 0 lets the system pick a free loopback port, and getsockname reads that number
  // back. Closing the socket leaves nothing listening there, so a later connect to it is refused.
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  EXPECT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), length), 0);
  EXPECT_EQ(getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length), 0);
  close(fd);
  return ntohs(address.sin_port);
}

// A feed of `count` matches with ids 1, 2, ...: home team "Home <id>", count
// 100 and countv equal to the id, so that the percent names the match too.
std::string NumberedFeed(int count, int firstId = 1) {
  // Each match's time is 1 followed by its id, so id 2 gives 12:00. Because countv is the id and
  // count is 100, the percent equals the id: id 7 shows 7%.
  std::string feed;
  for (int id = firstId; id < firstId + count; ++id) {
    std::string n = std::to_string(id);
    feed += "<match><id>" + n + "</id><time>1" + n + ":00</time><home>Home " + n +
            "</home><away>Away</away><liga>Spain. La Liga</liga><count>100</count><countv>" + n +
            "</countv></match>";
  }
  return feed;
}

// The parts of text between the separators.
std::vector<std::string> Split(const std::string& text, char separator) {
  // Each separator ends a part, so an empty part between two separators stays. A trailing
  // separator adds no empty last part, which suits clipboard lines that each end in a line break.
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find(separator, start)) != std::string::npos; start = end + 1)
    parts.push_back(text.substr(start, end - start));
  if (start < text.size()) parts.push_back(text.substr(start));
  return parts;
}

// Adds to the login flow fixture the steps these tests repeat: logging in to a scripted service,
// clicking a row of the match grid NG, pressing a key and reading the detail panel.
class UserKeysTest : public LoginFlowTest {
 protected:
  // Logs in to a service that serves feed and returns it.
  void LoginTo(ScriptedService& service) {
    // After a good login the second tab sheet, which holds the match table, is the active page.
    Open(service.Host());
    Login("demo", "demo");
    ASSERT_EQ(form->Page->ActivePage(), form->ksSkinTabSheet2);
  }
  void ClickRow(int row) {
    // An x of 250 and 5 pixels below the row's top put the click inside the given row of the
    // current layout.
    GridLayout layout(*form->NG, form->NG->ClientRect());
    session.driver.ClickAt(form->NG->Handle(), {250, layout.RowTop(row) + 5});
    Settle();
  }
  void Press(int vk, unsigned modifiers = TestDriver::None) {
    session.driver.PressKey(vk, modifiers);
    Settle();
  }
  // The match the detail panel shows: its home team and its percent.
  std::string Details() {
    // MG holds the shown match's details and is empty when none is shown. Each UTF-16 unit of the
    // home team is copied into a char, which keeps the ASCII names these tests use. The result
    // reads like Home 7 7%.
    if (form->MG->RowCount() == 0) return "";
    const std::u16string home = form->MG->Cells(mg::kHome, 0);
    return std::string(home.begin(), home.end()) + " " + form->prpr->Caption();
  }
};

TEST_F(UserKeysTest, EnterInTheLoginOrThePasswordFieldLogsIn) {
  // The password is typed and the login is set straight into its field. Enter in the password
  // field then sends a request whose query carries both.
  ScriptedService service("200 OK", "OK", kFeed);
  Open(service.Host());
  session.driver.Click(form->passedit->ClientToScreen({30, 8}));
  Settle();
  session.driver.TypeText("demo");
  form->loginedit->SetCaption("demo");
  Press(VK_RETURN);
  EXPECT_EQ(form->Page->ActivePage(), form->ksSkinTabSheet2);
  EXPECT_EQ(form->NG->RowCount(), 2);
  ASSERT_EQ(service.LoginHeads().size(), 2u);
  EXPECT_EQ(service.LoginHeads()[0].rfind("GET /login/kestrix.php?login=demo&pass=demo ", 0), 0u);
}

TEST_F(UserKeysTest, AfterALoginByEnterTheKeysGoToTheMatchTable) {
  ScriptedService service("200 OK", "OK", NumberedFeed(5));
  Open(service.Host());
  form->loginedit->SetCaption("demo");
  session.driver.Click(form->passedit->ClientToScreen({30, 8}));
  Settle();
  session.driver.TypeText("demo");
  Press(VK_RETURN);
  ASSERT_EQ(form->NG->RowCount(), 5);
  // After the login the grid has the focus. A second Enter therefore goes to the table, not the
  // hidden password field, and sends nothing more. Home then selects the first row and shows its
  // details.
  EXPECT_EQ(form->ActiveControl(), form->NG);
  // Enter again does not log in a second time from the hidden field.
  Press(VK_RETURN);
  EXPECT_EQ(service.LoginHeads().size(), 2u);
  Press(VK_HOME);
  EXPECT_EQ(form->NG->SelectedRow(), 0);
  EXPECT_EQ(Details(), "Home 1 1%");
}

TEST_F(UserKeysTest, TabTakesTheLoginFieldToThePasswordField) {
  ScriptedService service("200 OK", "OK", kFeed);
  Open(service.Host());
  session.driver.Click(form->loginedit->ClientToScreen({30, 8}));
  Settle();
  session.driver.TypeText("demo");
  // Tab moves the focus from the login field to the password field, so the next typing lands
  // there.
  Press(VK_TAB);
  session.driver.TypeText("pw");
  Settle();
  EXPECT_EQ(form->loginedit->Caption(), "demo");
  EXPECT_EQ(form->passedit->Text(), "pw");
}

TEST_F(UserKeysTest, EnterInTheLoginFieldLogsInAndEscDoesNot) {
  ScriptedService service("200 OK", "Login Failed", kFeed);
  Open(service.Host());
  session.driver.Click(form->loginedit->ClientToScreen({30, 8}));
  Settle();
  session.driver.TypeText("demo");
  // The service answers Login Failed. Esc in the login field sends nothing, while Enter sends one
  // login request and leaves the first tab sheet showing.
  Press(VK_ESCAPE);
  EXPECT_TRUE(service.LoginHeads().empty());
  Press(VK_RETURN);
  // The service refused it: the refusal shows, as after a click on LOGIN.
  EXPECT_EQ(messages, std::vector<std::string>{"Autorization Failed!"});
  ASSERT_EQ(service.LoginHeads().size(), 1u);
  EXPECT_EQ(form->Page->ActivePage(), form->ksSkinTabSheet1);
}

TEST_F(UserKeysTest, TheDetailsFollowTheSelectionThatTheKeyboardMoves) {
  ScriptedService service("200 OK", "OK", NumberedFeed(60));
  LoginTo(service);
  ASSERT_EQ(form->NG->RowCount(), 60);
  ClickRow(0);
  EXPECT_EQ(Details(), "Home 1 1%");
  // Each selection key refreshes the details. Down from row 0 gives id 2, and Page Down moves more
  // than one row, so row r shows Home r+1 with r+1%. End reaches id 60.
  Press(VK_DOWN);
  EXPECT_EQ(form->NG->SelectedRow(), 1);
  EXPECT_EQ(Details(), "Home 2 2%");
  Press(VK_NEXT);
  const int paged = form->NG->SelectedRow();
  EXPECT_GT(paged, 1);
  EXPECT_EQ(Details(), "Home " + std::to_string(paged + 1) + " " + std::to_string(paged + 1) + "%");
  Press(VK_END);
  EXPECT_EQ(Details(), "Home 60 60%");
  Press(VK_UP);
  EXPECT_EQ(Details(), "Home 59 59%");
  Press(VK_HOME);
  EXPECT_EQ(Details(), "Home 1 1%");
  // A key that does not move the selection leaves the panel alone.
  form->prpr->SetCaption("kept");
  Press(VK_HOME);
  EXPECT_EQ(form->prpr->Caption(), "kept");
}

TEST_F(UserKeysTest, RightAfterALoginDownUpAndThePageKeysSelectTheFirstMatch) {
  ScriptedService service("200 OK", "OK", NumberedFeed(60));
  LoginTo(service);
  ASSERT_EQ(GetFocus(), form->NG->Handle());
  // Right after the login nothing is selected and the grid has the focus, so the first Down picks
  // row 0 rather than moving on to row 1.
  ASSERT_EQ(form->NG->SelectedRow(), -1);
  Press(VK_DOWN);
  EXPECT_EQ(form->NG->SelectedRow(), 0);
  EXPECT_EQ(Details(), "Home 1 1%");
  // The next Down moves on from there, as the grid does.
  Press(VK_DOWN);
  EXPECT_EQ(form->NG->SelectedRow(), 1);
  EXPECT_EQ(Details(), "Home 2 2%");
  // Each of Up, Page Down, Page Up and Down, pressed with no selection while the grid is scrolled
  // to its end, selects row 0, scrolls back to the top and replaces the details that were set to
  // none.
  for (int key : {VK_UP, VK_NEXT, VK_PRIOR, VK_DOWN}) {
    form->NG->SetSelectedRow(-1);
    ASSERT_EQ(form->NG->SelectedRow(), -1);
    // Scrolled away from the first match: the key brings it into view.
    SendMessage(form->NG->Handle(), WM_VSCROLL, SB_BOTTOM, 0);
    Settle();
    ASSERT_GT(form->NG->TopRow(), 0);
    form->prpr->SetCaption("none");
    Press(key);
    EXPECT_EQ(form->NG->SelectedRow(), 0) << key;
    EXPECT_EQ(form->NG->TopRow(), 0) << key;
    EXPECT_EQ(Details(), "Home 1 1%") << key;
  }
  // With a selection the keys keep the grid's own moves.
  Press(VK_NEXT);
  EXPECT_GT(form->NG->SelectedRow(), 1);
}

TEST_F(UserKeysTest, DownInAnEmptyTableSelectsNothing) {
  ScriptedService service("200 OK", "OK", "");
  LoginTo(service);
  // An empty feed leaves no row to select. Down and Page Down keep the selection at -1 and the
  // details grid empty.
  ASSERT_EQ(form->NG->RowCount(), 0);
  Press(VK_DOWN);
  Press(VK_NEXT);
  EXPECT_EQ(form->NG->SelectedRow(), -1);
  EXPECT_EQ(form->MG->RowCount(), 0);
}

TEST_F(UserKeysTest, F5ReloadsTheMatchesOnTheSameClientAndReselectsTheMatch) {
  ScriptedService service("200 OK", "OK", NumberedFeed(3));
  // The next feed: two matches before the selected one, and its percent changed.
  service.AddReload(OkResponse(NumberedFeed(2, 20) +
                               "<match><id>2</id><home>Home 2</home><count>4</count>"
                               "<countv>3</countv></match>" +
                               NumberedFeed(2, 30)));
  LoginTo(service);
  ClickRow(1);
  ASSERT_EQ(Details(), "Home 2 2%");
  // F5 sends the first login request line again, now with the session cookie the service gave. It
  // loads five rows and reselects id 2, which now sits behind ids 20 and 21 in row 2; its count 4
  // and countv 3 give 75%.
  Press(kF5);
  EXPECT_TRUE(messages.empty());
  std::vector<std::string> logins = service.LoginHeads();
  ASSERT_EQ(logins.size(), 3u);
  EXPECT_EQ(logins[2].substr(0, logins[2].find(" HTTP")),
            logins[0].substr(0, logins[0].find(" HTTP")));
  EXPECT_NE(logins[2].find("Cookie: session=s1"), std::string::npos);
  EXPECT_EQ(form->NG->RowCount(), 5);
  EXPECT_EQ(form->fcount->Caption(), "Count: 5");
  EXPECT_EQ(form->NG->Cells(3, 0), u"Home 20");
  EXPECT_EQ(form->NG->SelectedRow(), 2);
  EXPECT_TRUE(form->NG->Cells(0, 2) == u"2");
  EXPECT_EQ(Details(), "Home 2 75%");
}

TEST_F(UserKeysTest, AReloadWithoutTheSelectedMatchEmptiesTheDetails) {
  ScriptedService service("200 OK", "OK", NumberedFeed(3));
  service.AddReload(OkResponse(NumberedFeed(4, 10)));
  LoginTo(service);
  ClickRow(2);
  // The reload holds only ids 10 to 13, so id 3, selected in row 2, is gone. The selection drops
  // to -1, both detail grids, MG and NS, empty, and prpr falls back to 0%.
  Press(kF5);
  EXPECT_EQ(form->NG->RowCount(), 4);
  EXPECT_EQ(form->fcount->Caption(), "Count: 4");
  EXPECT_EQ(form->NG->SelectedRow(), -1);
  EXPECT_EQ(form->MG->RowCount(), 0);
  EXPECT_EQ(form->NS->RowCount(), 0);
  EXPECT_EQ(form->prpr->Caption(), "0%");
}

TEST_F(UserKeysTest, ARefusedOrFailedReloadShowsItsMessageAndKeepsTheTable) {
  ScriptedService service("200 OK", "OK", NumberedFeed(3));
  service.AddReload(OkResponse("Authorization Failed"));
  service.AddReload(
      "HTTP/1.1 503 Service Unavailable\r\nContent-Length: 4\r\n"
      "Connection: close\r\n\r\nbusy");
  LoginTo(service);
  ClickRow(1);
  // The first F5 gets a refusal in the body and the second a 503 status. Each shows its own
  // message, and neither touches the rows, the count, the selection or the details. Four heads
  // reach the service: two from the login and one per reload.
  Press(kF5);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], AuthorisationFailedMessage());
  Press(kF5);
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[1], "HTTP/1.1 503 Service Unavailable");
  EXPECT_EQ(form->NG->RowCount(), 3);
  EXPECT_EQ(form->fcount->Caption(), "Count: 3");
  EXPECT_EQ(form->NG->SelectedRow(), 1);
  EXPECT_EQ(Details(), "Home 2 2%");
  EXPECT_EQ(service.LoginHeads().size(), 4u);
}

TEST_F(UserKeysTest, F5WhileTheServiceCannotBeReachedSaysSoAndKeepsTheWindow) {
  ScriptedService service("200 OK", "OK", NumberedFeed(3));
  LoginTo(service);
  ClickRow(1);
  ASSERT_EQ(Details(), "Home 2 2%");
  // The service host is taken from KESTRIX_SERVICE_HOST when F5 is pressed. Pointing it at a
  // closed loopback port makes the connection fail with a refusal that names the host and port.
  const std::string closed = "127.0.0.1:" + std::to_string(ClosedLoopbackPort());
  setenv("KESTRIX_SERVICE_HOST", closed.c_str(), 1);
  Press(kF5);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], "The service " + closed +
                             " cannot be reached: Connection refused.\n"
                             "Check the connection and press F5 again.");
  // The failed reload keeps the table page, its rows, the selection and the details, and it leaves
  // the focus in the grid.
  EXPECT_EQ(form->Page->ActivePage(), form->ksSkinTabSheet2);
  EXPECT_EQ(form->NG->RowCount(), 3);
  EXPECT_EQ(form->fcount->Caption(), "Count: 3");
  EXPECT_EQ(form->NG->SelectedRow(), 1);
  EXPECT_EQ(Details(), "Home 2 2%");
  EXPECT_EQ(GetFocus(), form->NG->Handle());
  // The service back: F5 reloads.
  setenv("KESTRIX_SERVICE_HOST", service.Host().c_str(), 1);
  // Only this reload reaches the service, so the heads go from two to three and no new message
  // appears.
  Press(kF5);
  EXPECT_EQ(messages.size(), 1u);
  EXPECT_EQ(service.LoginHeads().size(), 3u);
}

TEST_F(UserKeysTest, F5KeepsTheSortTheUserChoseByAHeader) {
  ScriptedService service("200 OK", "OK", NumberedFeed(3));
  service.AddReload(OkResponse(NumberedFeed(2, 5) + NumberedFeed(2, 1)));
  LoginTo(service);
  // The Home header (after the flag's 30 and the time's 36 pixels): ascending, then descending.
  const TPoint homeHeader{30 + 36 + 40, 8};
  // The click lands at 30 + 36 + 40 = 106 pixels. Two clicks leave Home sorted descending, with
  // Home 3 on top.
  session.driver.ClickAt(form->NG->Handle(), homeHeader);
  session.driver.Advance(1000);
  session.driver.ClickAt(form->NG->Handle(), homeHeader);
  Settle();
  TDgCustomColumn& home = *form->NG->Columns().Items(3);
  ASSERT_TRUE(home.Sorted());
  ASSERT_EQ(home.SortKind(), TSortKind::skDescending);
  ASSERT_EQ(form->NG->Cells(3, 0), u"Home 3");
  ClickRow(1);
  ASSERT_EQ(Details(), "Home 2 2%");
  // The reload brings ids 5, 6, 1 and 2. The descending sort still applies, giving 6, 5, 2, 1, and
  // id 2 is reselected in its new row 2.
  Press(kF5);
  std::vector<std::u16string> homes;
  for (int r = 0; r < form->NG->RowCount(); ++r) homes.push_back(form->NG->Cells(3, r));
  EXPECT_EQ(homes, (std::vector<std::u16string>{u"Home 6", u"Home 5", u"Home 2", u"Home 1"}));
  EXPECT_TRUE(home.Sorted());
  EXPECT_EQ(home.SortKind(), TSortKind::skDescending);
  EXPECT_EQ(form->NG->SelectedRow(), 2);
  EXPECT_EQ(Details(), "Home 2 2%");
}

TEST_F(UserKeysTest, AReloadThatFailsPartWayCountsAndDetailsTheRowsThatArrived) {
  ScriptedService service("200 OK", "OK", NumberedFeed(30));
  // The third match of thirty has a counter that is no number.
  service.AddReload(OkResponse(NumberedFeed(2, 40) + "<match><id>99</id><p1>many</p1></match>" +
                               NumberedFeed(27, 50)));
  service.AddReload(OkResponse(NumberedFeed(1, 40) + NumberedFeed(1, 7) +
                               "<match><id>98</id><count>lots</count></match>"));
  LoginTo(service);
  std::vector<std::string> reported;
  // Errors that escape the key handling reach app.OnException, which here records their messages.
  app.OnException = [&reported](TObject*, const Exception& e) { reported.push_back(e.Message()); };
  ClickRow(6);
  ASSERT_EQ(Details(), "Home 7 7%");
  // The first reload stops at id 99, whose p1 is no number. Ids 40 and 41 plus the partial row
  // make three rows and Count: 3, but id 7 never arrived, so nothing is selected.
  Press(kF5);
  EXPECT_EQ(reported, std::vector<std::string>{"'many' is not a valid floating point value"});
  EXPECT_EQ(form->NG->RowCount(), 3);
  EXPECT_EQ(form->fcount->Caption(), "Count: 3");
  // The selected match did not arrive: no details of a match that is not there.
  EXPECT_EQ(form->NG->SelectedRow(), -1);
  EXPECT_EQ(form->MG->RowCount(), 0);
  EXPECT_EQ(form->prpr->Caption(), "0%");
  ClickRow(0);
  ASSERT_EQ(Details(), "Home 40 40%");
  Press(kF5);  // this time the selected match arrives before the failure
  // The second reload stops at id 98's count, after ids 40 and 7 have arrived. Id 40 sits in row 0
  // again and shows its details.
  ASSERT_EQ(reported.size(), 2u);
  EXPECT_EQ(form->NG->RowCount(), 3);
  EXPECT_EQ(form->fcount->Caption(), "Count: 3");
  EXPECT_EQ(form->NG->SelectedRow(), 0);
  EXPECT_EQ(Details(), "Home 40 40%");
}

TEST_F(UserKeysTest, F5OnTheAboutPageSendsNothing) {
  ScriptedService service("200 OK", "OK", kFeed);
  Open(service.Host());
  // Before the login the about page is active, and F5 there sends no request of any kind.
  Press(kF5);
  EXPECT_TRUE(service.Heads().empty());
  EXPECT_EQ(form->Page->ActivePage(), form->ksSkinTabSheet1);
}

TEST_F(UserKeysTest, AltSpaceStillOpensTheWindowMenuOnBothPages) {
  ScriptedService service("200 OK", "OK", kFeed);
  Open(service.Host());
  TksSkinMenu& menu = form->ksSkinFrame1->SkinMenu();
  // Alt+Space opens the skin frame's window menu and Esc closes it, both before the login and
  // again on the table page after it.
  Press(VK_SPACE, TestDriver::Alt);
  EXPECT_TRUE(menu.Visible());
  Press(VK_ESCAPE);
  EXPECT_FALSE(menu.Visible());
  Login("demo", "demo");
  Press(VK_SPACE, TestDriver::Alt);
  EXPECT_TRUE(menu.Visible());
  Press(VK_ESCAPE);
}

TEST_F(UserKeysTest, CtrlCCopiesTheSelectedMatchAndCtrlShiftCTheWholeTable) {
  ScriptedService service("200 OK", "OK", kFeed);
  LoginTo(service);
  // The header lists the visible columns' captions. Each row follows with its shown texts,
  // separated by tabs and ending in a line break. A row without odds copies empty cells.
  const std::u16string header =
      u"Fl\tTime\tHome\tAway\t1\tX\t2\t1\tX\t2\t0.5\t1.5\t2.5\tBTTS\tPrecent\n";
  const std::u16string first =
      u"England. Premier League\t18:00\tHome FC\tAway FC\t1.5\t3.2\t5.1\t1\t2\t3\t4\t5\t6\t7\t50\n";
  const std::u16string second = u"Spain. La Liga\t\tSecond\tOther\t\t\t\t0\t0\t0\t0\t0\t0\t0\t0\n";
  // Nothing selected: nothing copied.
  session.system.SetClipboardText(u"before");
  // With no row selected, Ctrl+C leaves the clipboard as it was. After a click, Ctrl+C copies the
  // header and that row, and Ctrl+Shift+C copies the header and every row.
  Press('C', TestDriver::Ctrl);
  EXPECT_EQ(session.system.GetClipboardText(), u"before");
  ClickRow(1);
  Press('C', TestDriver::Ctrl);
  EXPECT_EQ(session.system.GetClipboardText(), header + second);
  Press('C', TestDriver::Ctrl | TestDriver::Shift);
  EXPECT_EQ(session.system.GetClipboardText(), header + first + second);
  // Moved columns copy in the order they are shown.
  form->NG->Columns().MovePosition(3, 2);
  Press('C', TestDriver::Ctrl);
  // The first 18 units cover four captions with their tabs, with Home now shown before Time.
  EXPECT_EQ(session.system.GetClipboardText().substr(0, 18), u"Fl\tHome\tTime\tAway\t");
}

TEST_F(UserKeysTest, CtrlShiftCCopiesTheRowsInTheOrderASortShows) {
  ScriptedService service("200 OK", "OK", NumberedFeed(2, 5) + NumberedFeed(2, 1));
  LoginTo(service);
  // The home team of each copied line (the third cell), below the headers.
  auto copiedHomes = [this] {
    Press('C', TestDriver::Ctrl | TestDriver::Shift);
    std::vector<std::string> homes;
    std::vector<std::string> lines = Split(Utf16ToUtf8(session.system.GetClipboardText()), '\n');
    // The first line is the header, so the home teams start on the next line, taken from the third
    // tab-separated field.
    for (std::size_t i = 1; i < lines.size(); ++i) homes.push_back(Split(lines[i], '\t').at(2));
    return homes;
  };
  using Homes = std::vector<std::string>;
  // The feed brings ids 5, 6, 1 and 2 in that order. The copy keeps that order at first, then
  // follows each header click.
  EXPECT_EQ(copiedHomes(), (Homes{"Home 5", "Home 6", "Home 1", "Home 2"}));
  // The Home header (after the flag's 30 and the time's 36 pixels): ascending, then descending.
  const TPoint homeHeader{30 + 36 + 40, 8};
  session.driver.ClickAt(form->NG->Handle(), homeHeader);
  Settle();
  ASSERT_EQ(form->NG->Cells(3, 0), u"Home 1");
  EXPECT_EQ(copiedHomes(), (Homes{"Home 1", "Home 2", "Home 5", "Home 6"}));
  session.driver.Advance(1000);
  session.driver.ClickAt(form->NG->Handle(), homeHeader);
  Settle();
  ASSERT_EQ(form->NG->Cells(3, 0), u"Home 6");
  EXPECT_EQ(copiedHomes(), (Homes{"Home 6", "Home 5", "Home 2", "Home 1"}));
  // A third click turns the order round again.
  session.driver.Advance(1000);
  session.driver.ClickAt(form->NG->Handle(), homeHeader);
  Settle();
  ASSERT_EQ(form->NG->Cells(3, 0), u"Home 1");
  EXPECT_EQ(copiedHomes(), (Homes{"Home 1", "Home 2", "Home 5", "Home 6"}));
}

TEST_F(UserKeysTest, ATabOrLineBreakInsideATextCannotBreakTheCopiedLines) {
  // A tab in the home team and a line break in the away team both become blanks in the copy. The
  // clipboard therefore holds just two line breaks, one after the header and one after the row.
  ScriptedService service("200 OK", "OK",
                          "<match><id>1</id><home>A\tB</home><away>C\nD</away></match>");
  LoginTo(service);
  ClickRow(0);
  Press('C', TestDriver::Ctrl);
  std::u16string copied = session.system.GetClipboardText();
  EXPECT_NE(copied.find(u"\tA B\tC D\t"), std::u16string::npos);
  EXPECT_EQ(std::count(copied.begin(), copied.end(), u'\n'), 2);
}

TEST_F(UserKeysTest, TypingAloneLogsInAndTheTableThenTakesTheKeys) {
  ScriptedService service("200 OK", "OK", NumberedFeed(5));
  Open(service.Host());
  // The login field has the focus as soon as the window opens, so typing, Tab, typing and Enter
  // log in without the mouse. The grid then takes the focus, End selects the last match and Ctrl+C
  // copies it.
  ASSERT_EQ(GetFocus(), form->loginedit->Handle());  // no click needed
  session.driver.TypeText("demo");
  Press(VK_TAB);
  session.driver.TypeText("demo");
  Press(VK_RETURN);
  ASSERT_EQ(form->Page->ActivePage(), form->ksSkinTabSheet2);
  EXPECT_EQ(GetFocus(), form->NG->Handle());
  Press(VK_END);
  Press('C', TestDriver::Ctrl);
  const std::u16string copied = session.system.GetClipboardText();
  EXPECT_NE(copied.find(u"\tHome 5\t"), std::u16string::npos) << Utf16ToUtf8(copied);
  EXPECT_EQ(Details(), "Home 5 5%");
}

TEST_F(UserKeysTest, ARememberedLoginStartsInThePasswordFieldAndEnterAloneLogsIn) {
  ScriptedService service("200 OK", "OK", kFeed);
  // The stored login and password come back into the fields, and the focus starts in the password
  // field. Enter alone then logs in with the stored password.
  WriteCredentials("demo\r\nsecret\r\n");
  Open(service.Host());
  EXPECT_EQ(GetFocus(), form->passedit->Handle());
  Press(VK_RETURN);
  EXPECT_EQ(form->Page->ActivePage(), form->ksSkinTabSheet2);
  ASSERT_FALSE(service.LoginHeads().empty());
  EXPECT_EQ(service.LoginHeads()[0].rfind("GET /login/kestrix.php?login=demo&pass=secret ", 0), 0u);
}

TEST_F(UserKeysTest, ALoginWithoutAPasswordStillStartsInThePasswordField) {
  // A file holding only the login line still puts the focus in the password field.
  WriteCredentials("demo\n");
  Open();
  EXPECT_EQ(GetFocus(), form->passedit->Handle());
}

TEST_F(UserKeysTest, CtrlASelectsTheWholeTextOfBothFields) {
  Open();
  // Ctrl+A selects the whole text wherever the caret is, whether left of the end in the login
  // field or at the start in the password field, so the next character replaces it.
  session.driver.TypeText("login");
  Press(VK_LEFT);
  Press('A', TestDriver::Ctrl);
  session.driver.TypeText("x");
  EXPECT_EQ(form->loginedit->Caption(), "x");
  Press(VK_TAB);
  session.driver.TypeText("secret");
  Press(VK_HOME);
  Press('A', TestDriver::Ctrl);
  session.driver.TypeText("y");
  EXPECT_EQ(form->passedit->Text(), "y");
}

TEST_F(UserKeysTest, AfterTheFieldsMenuTheKeyboardIsBackInTheField) {
  Open();
  session.system.SetClipboardText(u"pasted");
  TksSkinMenu& menu = form->ksSkinFrame1->SkinMenu();
  // The extra argument 1 makes this a right click, which opens the field's menu. After Paste or
  // Esc the focus is back in the field and typing continues there.
  session.driver.Click(form->loginedit->ClientToScreen({30, 8}), 1);
  Settle();
  ASSERT_TRUE(menu.Visible());
  // Undo, Cut, Copy are disabled: Down lands on Paste.
  Press(VK_DOWN);
  Press(VK_RETURN);
  ASSERT_FALSE(menu.Visible());
  EXPECT_EQ(form->loginedit->Caption(), "pasted");
  EXPECT_EQ(GetFocus(), form->loginedit->Handle());
  session.driver.TypeText("!");
  EXPECT_EQ(form->loginedit->Caption(), "pasted!");
  // Closed with Esc, the same.
  session.driver.Click(form->loginedit->ClientToScreen({30, 8}), 1);
  Settle();
  Press(VK_ESCAPE);
  EXPECT_EQ(GetFocus(), form->loginedit->Handle());
}

TEST_F(UserKeysTest, TheDetailsFollowARightClickToo) {
  ScriptedService service("200 OK", "OK", NumberedFeed(5));
  LoginTo(service);
  ClickRow(1);
  ASSERT_EQ(Details(), "Home 2 2%");
  GridLayout layout(*form->NG, form->NG->ClientRect());
  // The extra argument 1 makes this a right click. It moves the selection to row 3, which is id 4,
  // and the details follow.
  session.driver.ClickAt(form->NG->Handle(), {250, layout.RowTop(3) + 5}, 1);
  Settle();
  EXPECT_EQ(form->NG->SelectedRow(), 3);
  EXPECT_EQ(Details(), "Home 4 4%");
}

TEST_F(UserKeysTest, DownBringsASelectionScrolledOutOfViewBackWithItsDetails) {
  ScriptedService service("200 OK", "OK", NumberedFeed(80));
  LoginTo(service);
  // Row 0 is selected and the grid is then scrolled to its end. Down selects row 1 and scrolls
  // back so that row 1 becomes the top row.
  ClickRow(0);
  SendMessage(form->NG->Handle(), WM_VSCROLL, SB_BOTTOM, 0);
  Settle();
  ASSERT_GT(form->NG->TopRow(), 1);
  Press(VK_DOWN);
  EXPECT_EQ(form->NG->SelectedRow(), 1);
  EXPECT_EQ(form->NG->TopRow(), 1);
  EXPECT_EQ(Details(), "Home 2 2%");
}

TEST_F(UserKeysTest, AfterARefusedLoginTypingReplacesTheWrongPassword) {
  ScriptedService service("200 OK", "Login Failed", kFeed);
  Open(service.Host());
  // The real message box is modal, and WhenModal answers it with Enter. Afterwards the focus is in
  // the password field, and typing replaces the refused password.
  form->ShowMessage = [](const std::string& text) { kx::ShowMessage(text); };  // the real box
  session.driver.TypeText("demo");
  Press(VK_TAB);
  session.driver.TypeText("wrong");
  bool boxClosed = false;
  session.driver.WhenModal([&boxClosed](TestDriver& d) {
    d.PressKey(VK_RETURN);
    boxClosed = true;
  });
  Press(VK_RETURN);
  EXPECT_TRUE(boxClosed);
  ASSERT_EQ(GetFocus(), form->passedit->Handle());
  session.driver.TypeText("demo");
  EXPECT_EQ(form->passedit->Text(), "demo");
}

}  // namespace
}  // namespace kx
