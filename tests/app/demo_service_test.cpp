/*
 * Runs the demo service in-process and checks it from the client side: the generated feed loads
 * into a match table, the version path redirects, a login sets a session cookie and later feeds
 * move only the odds, a stopped service serves nothing more, a held port fails to bind, and the
 * session table drops its oldest entries. The fixture binds to port 0 so the system picks a free
 * port, serves on a thread of its own and waits for serving before each test body. Teardown stops
 * the service, then joins the thread.
 */
#include "tools/demo-service/demo_service.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/match_feed.h"
#include "app/match_table.h"
#include "grid/data_grid.h"
#include "net/http.h"
#include "net/net_errors.h"
#include "platform/forms/forms.h"
#include "platform/sys/internet.h"
#include "platform/window/test_driver.h"

namespace kx {
namespace {

// The demo service on a free loopback port, served by a thread of its own.
class DemoServiceTest : public ::testing::Test {
 protected:
  // The service is built first as the first member; Bind returns the port it was given, and the
  // serving thread starts only once that port is known.
  DemoServiceTest() : service(Options()) {
    port = service.Bind("127.0.0.1", 0);
    serving = std::thread([this] { service.Serve(); });
    // A fatal assertion cannot be used in a constructor, so a timeout only records a failure here.
    EXPECT_TRUE(service.WaitUntilServing(10000));
  }
  ~DemoServiceTest() override {
    // Stop comes before join so that Serve can return; joining a thread still serving would wait
    // on it.
    service.Stop();
    serving.join();
  }
  // Static so that a test can rebuild exactly the options the running service has, for example to
  // generate the same feed itself.
  static DemoServiceOptions Options() {
    DemoServiceOptions options;
    options.feed.matches = 120;
    options.feed.seed = 4242;
    // Read back at the version probe, where a client that does not follow redirects sees 302.
    options.versionStatus = 302;
    return options;
  }
  std::string Url(const std::string& path) {
    return "http://127.0.0.1:" + std::to_string(port) + path;
  }
  std::string Get(TNetHTTP& http, const std::string& path) {
    std::string body;
    http.Get(Url(path), body);
    return body;
  }

  DemoService service;
  // Stays -1 until Bind has returned the chosen port.
  int port = -1;
  std::thread serving;
};

TEST_F(DemoServiceTest, TheFeedOfASeedReadsIntoExactlyItsRowsWithoutAConversionError) {
  HeadlessSession session;
  TForm form(nullptr);
  auto* table = new TDataGrid(&form);
  DefineMatchTable(*table, &form, nullptr);
  std::string feed = GenerateDemoFeed(Options().feed);
  EXPECT_EQ(feed, GenerateDemoFeed(Options().feed));  // the same seed, the same day
  // No network here: the generated feed goes straight through the reader into a table defined as
  // the window defines its own.
  FeedOutcome outcome = ReadMatchFeed(feed, [&](const MatchRecord& r) { AddMatchRow(*table, r); });
  EXPECT_EQ(outcome, FeedOutcome::Read);
  // Asserted so the loop below only visits rows that exist.
  ASSERT_EQ(table->RowCount(), 120);
  // A realistic spread: rises and falls, thresholds passed, and an unknown league.
  int rises = 0, falls = 0, yellow = 0, unknown = 0;
  for (int row = 0; row < table->RowCount(); ++row) {
    // Column 24 is the visible odds column 1 and column 8 its hidden counterpart in the first
    // block; each comparison adds 1 for a match.
    rises += table->Cell(24, row).Color() == kRiseColor;
    falls += table->Cell(24, row).Color() == clRed;
    yellow += table->Cell(8, row).Color() == kLightYellow;
    unknown += table->Cell(ng::kFlag, row).AsInteger() == 0;
    EXPECT_FALSE(table->Cells(ng::kHome, row).empty());
    EXPECT_NE(table->Cells(ng::kHome, row), table->Cells(ng::kAway, row));
  }
  EXPECT_GT(rises, 10);
  EXPECT_GT(falls, 10);
  EXPECT_GT(yellow, 3);
  EXPECT_GT(unknown, 0);
  // Between 1 and 29 of the 120 rows carry flag 0, an unknown league.
  EXPECT_LT(unknown, 30);
}

TEST_F(DemoServiceTest, TheVersionProbeGetsItsStatusAndAWrongPasswordFails) {
  // The probe's Internet API follows the redirect to the current version's file.
  HINTERNET session = InternetOpenA("Kestrix", INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0);
  ASSERT_TRUE(session);
  HINTERNET request = InternetOpenUrlA(session.get(), Url(DemoService::kVersionPath).c_str(),
                                       nullptr, 0, INTERNET_FLAG_RELOAD, 0);
  ASSERT_TRUE(request);
  // Room for a three-digit status code and its terminating NUL; length tells the call the buffer's
  // size.
  char status[8] = {};
  DWORD length = sizeof status;
  DWORD index = 0;
  ASSERT_TRUE(HttpQueryInfoA(request.get(), HTTP_QUERY_STATUS_CODE, status, length, index));
  EXPECT_STREQ(status, "200");
  TNetHTTP http;
  // The client's raw 302 surfaces as a protocol exception, and the code stays readable afterwards.
  EXPECT_THROW(Get(http, DemoService::kVersionPath), ENetHTTPProtocolException);  // no redirects
  EXPECT_EQ(http.Response.ResponseCode, 302);
  std::string refused = Get(http, "/login/kestrix.php?login=demo&pass=wrong");
  EXPECT_NE(refused.find("Failed"), std::string::npos);
  // A refused login sets no cookie at all.
  EXPECT_TRUE(http.Response.RawHeaders.AllValues("Set-Cookie").empty());
}

TEST_F(DemoServiceTest, AStoppingServiceServesNothingMoreOnAKeptConnection) {
  TNetHTTP http;
  // A successful login leaves the client's connection open for the steps below.
  EXPECT_EQ(Get(http, "/login/kestrix.php?login=demo&pass=demo"), service.Feed());
  ASSERT_TRUE(http.Connected());
  service.Stop();
  // Gives the serving thread time to act on Stop before the kept connection is used again.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  // A request on the connection kept from before gets no feed: it is told
  // that the service is going away, or the connection is closed under it.
  try {
    Get(http, "/login/kestrix.php?login=demo&pass=demo");
    FAIL() << "a stopped service served the feed";
  } catch (const ENetHTTPProtocolException& e) {
    EXPECT_EQ(e.ErrorCode(), 503);
  } catch (const ENetConnClosedGracefully&) {
  } catch (const ENetSocketError& e) {
    EXPECT_EQ(e.LastError(), ECONNREFUSED);
  }
  // Whichever way the request failed, the client must no longer count itself connected.
  EXPECT_FALSE(http.Connected());
}

TEST_F(DemoServiceTest, TheLoginSetsASessionCookieThatTheFeedRequestCarries) {
  TNetHTTP http;
  std::string first = Get(http, "/login/kestrix.php?login=demo&pass=demo");
  EXPECT_EQ(first, service.Feed());
  EXPECT_EQ(http.Response.ResponseCode, 200);
  // Exactly one cookie, the session's.
  ASSERT_EQ(http.CookieManager()->Cookies().Count(), 1u);
  std::string sent;
  // Captures the head of each request from now on, so the next Get's Cookie line can be inspected.
  http.OnRequestHead = [&](const std::string& head) { sent = head; };
  std::string second = Get(http, "/login/kestrix.php?login=demo&pass=demo");
  EXPECT_NE(sent.find("Cookie: kxsession="), std::string::npos) << sent;
  // The second feed of a session equals the first; only the third differs.
  EXPECT_EQ(second, first);
  // A later feed of the session: the same matches with moved odds.
  std::string third = Get(http, "/login/kestrix.php?login=demo&pass=demo");
  EXPECT_NE(third, first);
  // Collects the text between each <kf1> and the next '<'; 5 is the length of "<kf1>", so
  // "<kf1>2.10</kf1>" yields "2.10".
  auto odds = [](const std::string& feed) {
    std::vector<std::string> values;
    for (std::size_t at = feed.find("<kf1>"); at != std::string::npos;
         at = feed.find("<kf1>", at + 1)) {
      values.push_back(feed.substr(at + 5, feed.find('<', at + 5) - at - 5));
    }
    return values;
  };
  // Empties the content of every kf1, kf2 and kf3 tag, so the two feeds compare equal exactly when
  // everything except the odds matches.
  auto withoutOdds = [](std::string feed) {
    for (const char* tag : {"kf1", "kf2", "kf3"}) {
      std::string open = std::string("<") + tag + ">";
      for (std::size_t at = feed.find(open); at != std::string::npos;
           at = feed.find(open, at + 1)) {
        feed.erase(at + open.size(), feed.find('<', at + open.size()) - at - open.size());
      }
    }
    return feed;
  };
  EXPECT_EQ(withoutOdds(third), withoutOdds(first));
  std::vector<std::string> before = odds(first), after = odds(third);
  ASSERT_EQ(before.size(), 120u);
  ASSERT_EQ(after.size(), 120u);
  int changed = 0;
  for (std::size_t i = 0; i < before.size(); ++i) {
    changed += before[i] != after[i] ? 1 : 0;
    // Each odd may move by at most 7% plus 0.01: from 2.00 an odd can reach anything from 1.85 to
    // 2.15.
    EXPECT_NEAR(std::stod(after[i]), std::stod(before[i]), std::stod(before[i]) * 0.07 + 0.01);
  }
  // More than half of the 120 odds must have moved.
  EXPECT_GT(changed, 60);
}

TEST_F(DemoServiceTest, APortThatAnotherServiceHoldsIsRefusedWithTheReason) {
  DemoService second(Options());
  // A failed Bind returns -1 and keeps the system's reason text for BindError.
  EXPECT_EQ(second.Bind("127.0.0.1", port), -1);
  EXPECT_EQ(second.BindError(), "Address already in use");
  // The first one still answers.
  TNetHTTP http;
  EXPECT_EQ(Get(http, "/login/kestrix.php?login=demo&pass=demo"), service.Feed());
}

// Not the fixture, because this test needs a session limit of its own.
TEST(DemoServiceSessionsTest, TheOldestSessionsAreForgottenBeyondTheLimit) {
  EXPECT_EQ(DemoServiceOptions{}.maxSessions, 1000u);
  DemoServiceOptions options;
  options.feed.matches = 1;
  options.maxSessions = 3;
  DemoService service(options);
  const int port = service.Bind("127.0.0.1", 0);
  // The service is captured by reference; it is stopped and joined at the end of the test.
  std::thread serving([&] { service.Serve(); });
  ASSERT_TRUE(service.WaitUntilServing(10000));
  const std::string login =
      "http://127.0.0.1:" + std::to_string(port) + "/login/kestrix.php?login=demo&pass=demo";
  // Each client is a session of its own; a later request of a known session
  // gets no new cookie.
  auto newCookie = [&](TNetHTTP& http) {
    std::string body;
    http.Get(login, body);
    return !http.Response.RawHeaders.AllValues("Set-Cookie").empty();
  };
  std::vector<std::unique_ptr<TNetHTTP>> clients;
  // The fourth new session exceeds the limit of 3.
  for (int i = 0; i < 4; ++i) {
    clients.push_back(std::make_unique<TNetHTTP>());
    EXPECT_TRUE(newCookie(*clients.back()));
  }
  // Clients 3 and 1 are still known, so neither gets a new cookie.
  EXPECT_FALSE(newCookie(*clients[3]));
  EXPECT_FALSE(newCookie(*clients[1]));
  EXPECT_TRUE(newCookie(*clients[0]));  // the oldest went when the fourth came
  service.Stop();
  serving.join();
}

}  // namespace
}  // namespace kx
