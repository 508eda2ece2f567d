/*
 * Serves a small HTTP service with cpp-httplib: a version probe, the path it redirects to, and a
 * login that hands out session cookies and feeds. The constructor generates the base feed and
 * registers the routes. A caller then binds with Bind, runs Serve on one thread and ends it with
 * Stop from another. Sessions live in a map of feed counts and a deque in creation order, both
 * behind one mutex, because the server may run handlers on several threads.
 */
#include "tools/demo-service/demo_service.h"

#include <httplib.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <random>
#include <thread>

namespace kx {

namespace {

constexpr const char* kDemoLogin = "demo";
constexpr const char* kDemoPassword = "demo";
constexpr const char* kCurrentVersionPath = "/refresh/current.txt";

// Installed as the server's logger, so each answered request prints its method, path and status to
// stderr.
void LogRequest(const httplib::Request& request, const httplib::Response& response) {
  std::fprintf(stderr, "demo-service: %s %s -> %d\n", request.method.c_str(), request.path.c_str(),
               response.status);
}

}  // namespace

DemoService::DemoService(const DemoServiceOptions& options)
    : m_options(options),
      m_feed(GenerateDemoFeed(options.feed)),
      m_server(std::make_unique<httplib::Server>()) {
  // Reusing the address lets a restarted service bind at once; sharing the
  // port with a running one (the library's default) would split its requests.
  m_server->set_socket_options([](socket_t socket) {
    int yes = 1;
    setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  });
  std::random_device entropy;
  // Session ids count up from a random 64-bit start, with the high and low halves taken from two
  // draws.
  m_nextSession = (std::uint64_t{entropy()} << 32) | entropy();
  Route();
}

DemoService::~DemoService() = default;

int DemoService::Bind(const std::string& host, int port) {
  // Cleared first, so that a failure which sets no errno falls back to the generic message.
  errno = 0;
  // bind_to_any_port returns the chosen port or -1. bind_to_port returns only success, which the
  // next line turns into the requested port.
  int bound = port == 0 ? m_server->bind_to_any_port(host) : m_server->bind_to_port(host, port);
  if (port != 0 && bound) bound = port;
  if (bound > 0) {
    m_bindError.clear();
    return bound;
  }
  m_bindError = errno != 0 ? std::strerror(errno) : "the address cannot be bound";
  return -1;
}

bool DemoService::Serve() {
  m_serving = true;
  // A Stop that came first leaves m_stopped set, and Serve then returns true without listening.
  // m_serving lets Stop see a Serve under way.
  bool served = m_stopped || m_server->listen_after_bind();
  m_serving = false;
  return served;
}

bool DemoService::WaitUntilServing(int timeoutMs) {
  // Polls every 5 ms. A timeout of 0 or less checks only once.
  for (int waited = 0; waited < timeoutMs; waited += 5) {
    if (m_server->is_running()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return m_server->is_running();
}

void DemoService::Stop() {
  m_stopped = true;
  // A Serve that has begun but does not listen yet would miss the stop: wait
  // until it listens (or has seen the flag and returned).
  while (m_serving && !m_server->is_running()) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  m_server->stop();
}

std::string DemoService::NewSession() {
  std::lock_guard<std::mutex> lock(m_sessionsLock);
  char text[32];
  // The id is 16 zero-padded hex digits, so a counter of 255 gives 00000000000000ff.
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(m_nextSession++));
  m_sessions.emplace(text, 0);
  m_sessionsByAge.emplace_back(text);
  // A maxSessions of 0 still keeps the newest session. With 2, a third session drops the first
  // from both the map and the deque.
  while (m_sessionsByAge.size() > std::max<std::size_t>(1, m_options.maxSessions)) {
    m_sessions.erase(m_sessionsByAge.front());
    m_sessionsByAge.pop_front();
  }
  return text;
}

int DemoService::NextUpdate(const std::string& cookieHeader) {
  std::string prefix = std::string(kCookieName) + "=";
  std::lock_guard<std::mutex> lock(m_sessionsLock);
  // Every occurrence of the name is tried, so a stale session earlier in the header does not hide
  // a known one later.
  for (std::size_t at = cookieHeader.find(prefix); at != std::string::npos;
       at = cookieHeader.find(prefix, at + 1)) {
    std::size_t start = at + prefix.size();
    std::size_t end = cookieHeader.find(';', start);
    // Without a following ';' the value runs to the end of the header, because a length of npos
    // takes the rest.
    std::string value = cookieHeader.substr(start, end == std::string::npos ? end : end - start);
    auto session = m_sessions.find(value);
    // Returns the count from before this request, then adds one: 0 for the first request after the
    // login, 1 for the next.
    if (session != m_sessions.end()) return session->second++;
  }
  return -1;
}

void DemoService::Route() {
  m_server->set_logger(LogRequest);
  // Once stopping, a request that arrives on a connection kept from before is
  // told that the service is going away, and the connection ends with it.
  m_server->set_pre_routing_handler([this](const httplib::Request&, httplib::Response& response) {
    if (!m_stopped) return httplib::Server::HandlerResponse::Unhandled;
    response.status = 503;
    response.set_header("Connection", "close");
    response.set_content("The service is stopping\r\n", "text/plain");
    return httplib::Server::HandlerResponse::Handled;
  });
  m_server->Get(kVersionPath, [this](const httplib::Request&, httplib::Response& response) {
    response.status = m_options.versionStatus;
    // Only a 3xx status gets a Location, which points at the current-version path served below.
    if (response.status >= 300 && response.status < 400) {
      response.set_header("Location", kCurrentVersionPath);
    }
    response.set_content("Kestrix 3.6\r\n", "text/plain");
  });
  m_server->Get(kCurrentVersionPath, [](const httplib::Request&, httplib::Response& response) {
    response.set_content("Kestrix 3.6\r\n", "text/plain");
  });
  m_server->Get(kLoginPath, [this](const httplib::Request& request, httplib::Response& response) {
    bool demo = request.get_param_value("login") == kDemoLogin &&
                request.get_param_value("pass") == kDemoPassword;
    // A refused login sets no status here; only the body says it failed.
    if (!demo) {
      response.set_content("Login Failed: unknown login or wrong password\r\n", "text/html");
      return;
    }
    const int update = NextUpdate(request.get_header_value("Cookie"));
    // With no known session, a new one starts at count 0. This answer and the session's next
    // request both get the base feed, and the request after that gets update 1.
    if (update < 0) {
      response.set_header("Set-Cookie", std::string(kCookieName) + "=" + NewSession() + "; path=/");
    }
    if (update <= 0) {
      response.set_content(m_feed, "text/html");
      return;
    }
    // The feed is regenerated from the same options with only the update number changed.
    DemoFeedOptions later = m_options.feed;
    later.update = update;
    response.set_content(GenerateDemoFeed(later), "text/html");
  });
}

}  // namespace kx
