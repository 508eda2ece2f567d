/*
 * Exercises the HTTP client and its socket stream against LoopbackServer, a local server whose
 * per-connection handler each test supplies, covering keep-alive reuse, reconnection after the
 * peer closes, refused connections, failed name lookup, and the read, send and whole-request time
 * limits. Handlers run alongside the client, so the tests wait on Accepted counts and atomic flags
 * before reading what the handlers did. Failures arrive as ENetSocketError carrying the system
 * error number, or as ENetReadTimeout.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include "loopback_server.h"
#include "net/http.h"
#include "net/net_errors.h"

namespace kx {
namespace {

using test::LoopbackServer;

// A complete response whose Content-Length of 5 matches its body, so the client can finish reading
// without waiting for the connection to close.
const std::string kOk = "HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nhello";

// One connection, two requests: the handler answers twice on the same socket, and Accepted staying
// at 1 shows the client kept it open; the Host header carries the loopback address and port.
TEST(HttpSocketTest, KeepAliveCarriesTheSecondRequest) {
  std::vector<std::string> heads;
  LoopbackServer server([&](LoopbackServer::Connection& c) {
    for (int i = 0; i < 2; ++i) {
      heads.push_back(c.ReadHead());
      c.Send(kOk);
    }
  });
  TNetHTTP http;
  EXPECT_EQ(http.Get(server.Url("/login/kestrix.php?login=x&pass=y")), "hello");
  EXPECT_EQ(http.Get(server.Url("/login/kestrix.php?login=x&pass=y")), "hello");
  EXPECT_EQ(server.Accepted(), 1);
  http.Disconnect();
  ASSERT_EQ(heads.size(), 2u);
  EXPECT_NE(heads[0].find("Host: 127.0.0.1:" + std::to_string(server.Port()) + "\r\n"),
            std::string::npos);
}

TEST(HttpSocketTest, KeptConnectionClosedByThePeerIsReopened) {
  // The trailing 2 lets the server accept two connections; each handler answers once and returns,
  // closing its side, so the second Get must notice the dead kept connection and open a new one.
  LoopbackServer server(
      [&](LoopbackServer::Connection& c) {
        c.ReadHead();
        c.Send(kOk);
      },
      2);
  TNetHTTP http;
  EXPECT_EQ(http.Get(server.Url("/a")), "hello");
  // Give the server time to close its side.
  for (int i = 0; i < 100 && server.Accepted() < 1; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(http.Get(server.Url("/b")), "hello");
  EXPECT_EQ(server.Accepted(), 2);
}

// Once the server object is destroyed nothing listens on the port, so the reconnect for the next
// Get is refused and the error must report ECONNREFUSED.
TEST(HttpSocketTest, AKeptConnectionToAServerThatWentAwayFailsAsRefused) {
  std::atomic<bool> closed{false};
  auto server = std::make_unique<LoopbackServer>([&](LoopbackServer::Connection& c) {
    c.ReadHead();
    c.Send(kOk);
    c.Close();
    closed = true;
  });
  const std::string url = server->Url("/a");
  TNetHTTP http;
  EXPECT_EQ(http.Get(url), "hello");
  for (int i = 0; i < 200 && !closed; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  server.reset();  // nobody listens on the port any more
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  // The first request after says why: the connection is refused.
  try {
    http.Get(url);
    FAIL() << "the request succeeded";
  } catch (const ENetSocketError& e) {
    EXPECT_EQ(e.LastError(), ECONNREFUSED);
  }
}

// The handler reads the request and then only drains the socket without answering, so with a 200
// ms ReadTimeout Get throws ENetReadTimeout and the client drops the connection.
TEST(HttpSocketTest, SilentServerHitsTheReadTimeout) {
  LoopbackServer server([](LoopbackServer::Connection& c) {
    c.ReadHead();
    char byte;
    while (recv(c.fd, &byte, 1, 0) > 0) {
    }
  });
  TNetHTTP http;
  http.ReadTimeout = 200;
  std::string body;
  EXPECT_THROW(http.Get(server.Url("/"), body), ENetReadTimeout);
  EXPECT_FALSE(http.Connected());
}

TEST(HttpSocketTest, DefaultTimeoutsAreThirtySeconds) {
  TNetHTTP http;
  EXPECT_EQ(http.ReadTimeout, 30000);
  EXPECT_EQ(http.ConnectTimeout, 30000);
}

// Binding to port 0 lets the system choose a free loopback port; closing the socket leaves that
// port with nobody listening on it.
int UnusedPort() {
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  socklen_t len = sizeof addr;
  getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  close(fd);
  return ntohs(addr.sin_port);
}

TEST(HttpSocketTest, RefusedConnectionIsASocketError) {
  TNetHTTP http;
  try {
    http.Get("http://127.0.0.1:" + std::to_string(UnusedPort()) + "/");
    FAIL();
  } catch (const ENetSocketError& e) {
    EXPECT_EQ(e.LastError(), ECONNREFUSED);
    // rfind at position 0 is a starts-with check: the message must open with the Socket Error
    // prefix, the number and a CRLF.
    EXPECT_EQ(
        std::string(e.what()).rfind("Socket Error # " + std::to_string(ECONNREFUSED) + "\r\n", 0),
        0u);
  }
}

// A URL without a host cannot resolve; no lookup leaves the machine for it.
TEST(HttpSocketTest, UnresolvableNameIsASocketError) {
  TNetHTTP http;
  try {
    http.Get("http://:8080/");
    FAIL();
  } catch (const ENetSocketError& e) {
    EXPECT_STREQ(e.what(), "Socket Error # 11001\r\nHost not found.");
  }
}

// The host name is matched without regard to case: LocalHost reaches the loopback server.
TEST(HttpSocketTest, LocalhostInAnyCaseIsLoopback) {
  LoopbackServer server([](LoopbackServer::Connection& c) {
    c.ReadHead();
    c.Send(kOk);
  });
  TNetHTTP http;
  EXPECT_EQ(http.Get("http://LocalHost:" + std::to_string(server.Port()) + "/"), "hello");
}

}  // namespace
}  // namespace kx

namespace kx {
namespace {

// Each byte arrives well inside the 1000 ms read time-out, so only the 500 ms RequestDeadline can
// end the request; the elapsed time must fall between 450 and 1500 ms, the body stays short of the
// 100 announced bytes, and done stops the handler's loop afterwards.
TEST(HttpSocketTest, ATricklingServerIsStoppedAtTheRequestDeadline) {
  std::atomic<bool> done{false};
  LoopbackServer server([&](LoopbackServer::Connection& c) {
    c.ReadHead();
    c.Send("HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n");
    // One byte well within the read time-out each time, for longer than the deadline.
    for (int i = 0; i < 40 && !done; ++i) {
      c.Send("x");
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
  });
  TNetHTTP http;
  http.ReadTimeout = 1000;
  http.RequestDeadline = 500;
  std::string body;
  auto start = std::chrono::steady_clock::now();
  EXPECT_THROW(http.Get(server.Url("/"), body), ENetReadTimeout);
  auto took = std::chrono::steady_clock::now() - start;
  done = true;
  EXPECT_LT(took, std::chrono::milliseconds(1500));
  EXPECT_GE(took, std::chrono::milliseconds(450));
  EXPECT_LT(body.size(), 100u);
  EXPECT_FALSE(http.Connected());
}

// The handler never reads, so the socket buffers fill up; with a 200 ms send time-out one of the 1
// MiB sends must throw ENetReadTimeout well within ten seconds, and finishing the loop counts as a
// failure.
TEST(HttpSocketTest, SendingToAPeerThatDoesNotReadTimesOut) {
  std::atomic<bool> done{false};
  LoopbackServer server([&](LoopbackServer::Connection&) {
    while (!done) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  });
  SocketConnector connector;
  std::unique_ptr<NetStream> stream = connector.Connect("127.0.0.1", server.Port(), 2000);
  stream->SetSendTimeout(200);
  const std::string block(1 << 20, 'c');
  auto start = std::chrono::steady_clock::now();
  try {
    for (int i = 0; i < 256; ++i) stream->Send(block);  // far more than the socket buffers hold
    ADD_FAILURE() << "every send went through";
  } catch (const ENetReadTimeout&) {
  }
  done = true;
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
}

}  // namespace
}  // namespace kx
