/*
 * Runs the HTTP calls behind the version probe against LoopbackServer instances on the local
 * machine, each answering with a fixed response. ProbeStatus opens a session and a URL and reads
 * the status code as text, and OpenFailure reads why a session's last open failed. The tests cover
 * status codes, request headers, redirects, failed connections, per-session error text and a
 * status buffer that is too small.
 */
#include "platform/sys/internet.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "../net/loopback_server.h"

namespace kx {
namespace {

using test::LoopbackServer;

// The status text the version probe reads, or "" when the URL cannot be opened.
std::string ProbeStatus(const std::string& url) {
  // no_proxy keeps any proxy set in the environment away from the loopback addresses the servers
  // use.
  setenv("no_proxy", "127.0.0.1,localhost", 1);
  HINTERNET session =
      InternetOpenA("InetURL:/1.0", INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0);
  if (!session) return "";
  HINTERNET request =
      InternetOpenUrlA(session.get(), url.c_str(), nullptr, 0, INTERNET_FLAG_RELOAD, 0);
  std::string status;
  if (request) {
    // Ten zeroed bytes hold a three-digit code and its terminator with room to spare; a 3-byte
    // buffer is refused, as the last test shows.
    char buffer[10] = {};
    DWORD length = sizeof buffer;
    DWORD index = 0;
    if (HttpQueryInfoA(request.get(), HTTP_QUERY_STATUS_CODE, buffer, length, index))
      status = buffer;
  }
  InternetCloseHandle(request);
  InternetCloseHandle(session);
  return status;
}

// The handler keeps copies of response and the head pointer and writes the request head through
// that pointer. The string must therefore outlive the server, which head does by being declared
// before the block that holds ok.
LoopbackServer::Handler Answer(std::string response, std::string* head = nullptr) {
  return [response, head](LoopbackServer::Connection& c) {
    std::string h = c.ReadHead();
    if (head) *head = h;
    c.Send(response);
  };
}

TEST(InternetProbeTest, StatusCodesAsText) {
  std::string head;
  {
    LoopbackServer ok(Answer("HTTP/1.1 200 OK\r\nContent-Length: 3\r\n\r\n3.6", &head));
    EXPECT_EQ(ProbeStatus(ok.Url("/refresh/kestrix3.6.txt")), "200");
  }
  // The agent string given to InternetOpenA and the reload flag both show up in the request.
  EXPECT_NE(head.find("User-Agent: InetURL:/1.0\r\n"), std::string::npos);
  EXPECT_NE(head.find("Cache-Control: no-cache\r\n"), std::string::npos);
  LoopbackServer notFound(Answer("HTTP/1.1 404 Not Found\r\nContent-Length: 4\r\n\r\nnope"));
  EXPECT_EQ(ProbeStatus(notFound.Url("/x")), "404");
  LoopbackServer moved(Answer("HTTP/1.1 302 Found\r\nContent-Length: 0\r\n\r\n"));
  EXPECT_EQ(ProbeStatus(moved.Url("/x")), "302");
}

TEST(InternetProbeTest, RedirectsAreFollowed) {
  LoopbackServer target(Answer("HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok"));
  // target is made first so that its URL can go into redirect's Location header.
  LoopbackServer redirect(Answer("HTTP/1.1 302 Found\r\nLocation: " + target.Url("/final") +
                                 "\r\nContent-Length: 0\r\n\r\n"));
  EXPECT_EQ(ProbeStatus(redirect.Url("/start")), "200");
}

TEST(InternetProbeTest, UnreachableGivesNoStatus) {
  // Port 1 on loopback refuses; an empty host never resolves.
  EXPECT_EQ(ProbeStatus("http://127.0.0.1:1/x"), "");
  EXPECT_EQ(ProbeStatus("http:///x"), "");
}

// Why the session's last URL opened nothing.
std::string OpenFailure(const std::string& url) {
  HINTERNET session = InternetOpenA("a", INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0);
  HINTERNET request = InternetOpenUrlA(session.get(), url.c_str(), nullptr, 0, 0, 0);
  EXPECT_FALSE(request) << url;
  return InternetSessionError(session.get());
}

TEST(InternetProbeTest, ANoAnswerIsExplainedInTheSystemsWordsAndAnAnswerClearsIt) {
  setenv("no_proxy", "127.0.0.1,localhost", 1);
  EXPECT_EQ(OpenFailure("http://127.0.0.1:1/x"), "Connection refused");
  EXPECT_NE(OpenFailure("http://no-such-host.invalid/x").find("resolve"), std::string::npos);
  // A server that closes without a word gave no answer either.
  LoopbackServer silent([](LoopbackServer::Connection& c) { c.ReadHead(); });
  EXPECT_FALSE(OpenFailure(silent.Url("/")).empty());
  LoopbackServer ok(Answer("HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n"));
  // Within one session, a refused open leaves error text behind, and a later open that gets any
  // answer, a 404 here, clears it.
  HINTERNET session = InternetOpenA("a", INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0);
  EXPECT_FALSE(InternetOpenUrlA(session.get(), "http://127.0.0.1:1/x", nullptr, 0, 0, 0));
  EXPECT_FALSE(InternetSessionError(session.get()).empty());
  EXPECT_TRUE(InternetOpenUrlA(session.get(), ok.Url("/").c_str(), nullptr, 0, 0, 0));
  EXPECT_EQ(InternetSessionError(session.get()), "");
}

TEST(InternetProbeTest, SmallBufferIsRefused) {
  LoopbackServer ok(Answer("HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n"));
  HINTERNET session = InternetOpenA("a", INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0);
  HINTERNET request = InternetOpenUrlA(session.get(), ok.Url("/").c_str(), nullptr, 0, 0, 0);
  ASSERT_TRUE(request);
  char buffer[3];
  DWORD length = sizeof buffer;
  DWORD index = 0;
  EXPECT_FALSE(HttpQueryInfoA(request.get(), HTTP_QUERY_STATUS_CODE, buffer, length, index));
  // length comes back as the size needed: three digits plus the terminating NUL.
  EXPECT_EQ(length, 4u);
}

}  // namespace
}  // namespace kx
