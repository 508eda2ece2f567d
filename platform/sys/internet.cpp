/*
 * Provides WinINet-shaped calls over libcurl for probing a URL's HTTP status. InternetOpenA
 * creates a Session that holds the user agent and the last failure text. InternetOpenUrlA runs one
 * transfer that stops at the start of the body and returns a Request holding only the status code,
 * which HttpQueryInfoA formats as text. Handles are owning pointers, so InternetCloseHandle only
 * resets one. Each InternetOpenUrlA call overwrites or clears the session's error, which
 * InternetSessionError reads back.
 */
#include "platform/sys/internet.h"

#include <curl/curl.h>

#include <cstring>
#include <string>

namespace kx {
namespace {

class Session : public InternetHandle {
 public:
  explicit Session(std::string agent) : Agent(std::move(agent)) {}
  std::string Agent;
  std::string LastError;
};

class Request : public InternetHandle {
 public:
  long StatusCode = 0;
};

// Stops the transfer at the first byte of the body: the probe needs the head only.
std::size_t StopAtBody(char*, std::size_t, std::size_t, void*) {
  // Returning 0 makes libcurl abort with CURLE_WRITE_ERROR, which InternetOpenUrlA treats as
  // success.
  return 0;
}

struct CurlEasy {
  // curl_easy_init may fail and leave the handle null; InternetOpenUrlA checks for that.
  CurlEasy() : handle(curl_easy_init()) {}
  ~CurlEasy() {
    if (handle) curl_easy_cleanup(handle);
  }
  CurlEasy(const CurlEasy&) = delete;
  CurlEasy& operator=(const CurlEasy&) = delete;
  CURL* handle;
};

struct CurlHeaders {
  ~CurlHeaders() { curl_slist_free_all(list); }
  void Add(const char* line) { list = curl_slist_append(list, line); }
  curl_slist* list = nullptr;
};

// The words for a transfer that got no answer: the system's error text when a
// system call failed (a refused or timed-out connection), else libcurl's
// description (a name that does not resolve names the host).
std::string FailureText(CURL* handle, CURLcode rc, const char* details) {
  long osError = 0;
  curl_easy_getinfo(handle, CURLINFO_OS_ERRNO, &osError);
  // A timeout is excluded so it is reported with libcurl's own timeout text rather than a leftover
  // system error.
  if (osError != 0 && rc != CURLE_OPERATION_TIMEDOUT)
    return std::strerror(static_cast<int>(osError));
  // details is the CURLOPT_ERRORBUFFER text, zeroed beforehand, so it is empty when libcurl wrote
  // nothing.
  if (details[0] != '\0') return details;
  return curl_easy_strerror(rc);
}

}  // namespace

HINTERNET InternetOpenA(const char* agent, DWORD accessType, const char*, const char*, DWORD) {
  // Any access type other than preconfigured gives no session.
  if (accessType != INTERNET_OPEN_TYPE_PRECONFIG) return nullptr;
  if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) return nullptr;
  return std::make_unique<Session>(agent ? agent : "");
}

HINTERNET InternetOpenUrlA(InternetHandle* session, const char* url, const char* headers,
                           DWORD headersLength, DWORD flags, std::uintptr_t) {
  auto* s = dynamic_cast<Session*>(session);
  if (!s || !url) return nullptr;
  CurlEasy curl;
  if (!curl.handle) return nullptr;
  CurlHeaders extra;
  if (flags & INTERNET_FLAG_RELOAD) {
    extra.Add("Cache-Control: no-cache");
    extra.Add("Pragma: no-cache");
  }
  // The caller's headers must come with a nonzero length and are added as one header line.
  std::string given = headers && headersLength ? std::string(headers, headersLength) : "";
  if (!given.empty()) extra.Add(given.c_str());
  curl_easy_setopt(curl.handle, CURLOPT_URL, url);
  curl_easy_setopt(curl.handle, CURLOPT_USERAGENT, s->Agent.c_str());
  curl_easy_setopt(curl.handle, CURLOPT_HTTPHEADER, extra.list);
  curl_easy_setopt(curl.handle, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(curl.handle, CURLOPT_MAXREDIRS, kInternetMaxRedirects);
  curl_easy_setopt(curl.handle, CURLOPT_CONNECTTIMEOUT_MS, kInternetConnectTimeoutMs);
  curl_easy_setopt(curl.handle, CURLOPT_TIMEOUT_MS, kInternetTotalTimeoutMs);
  curl_easy_setopt(curl.handle, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl.handle, CURLOPT_WRITEFUNCTION, StopAtBody);
  // Zeroing the buffer lets FailureText tell whether libcurl filled it.
  char details[CURL_ERROR_SIZE] = {};
  curl_easy_setopt(curl.handle, CURLOPT_ERRORBUFFER, details);
  CURLcode rc = curl_easy_perform(curl.handle);
  long code = 0;
  curl_easy_getinfo(curl.handle, CURLINFO_RESPONSE_CODE, &code);
  // Stopping at the body is how a successful probe ends.
  if ((rc != CURLE_OK && rc != CURLE_WRITE_ERROR) || code <= 0) {
    s->LastError =
        FailureText(curl.handle, rc == CURLE_OK ? CURLE_WEIRD_SERVER_REPLY : rc, details);
    return nullptr;
  }
  s->LastError.clear();
  auto request = std::make_unique<Request>();
  request->StatusCode = code;
  return request;
}

std::string InternetSessionError(InternetHandle* session) {
  auto* s = dynamic_cast<Session*>(session);
  return s ? s->LastError : std::string();
}

bool HttpQueryInfoA(InternetHandle* request, DWORD infoLevel, char* buffer, DWORD& length, DWORD&) {
  auto* r = dynamic_cast<Request*>(request);
  // Only the status-code query is answered.
  if (!r || infoLevel != HTTP_QUERY_STATUS_CODE || !buffer) return false;
  std::string text = std::to_string(r->StatusCode);
  // On a short buffer, length becomes the size needed including the terminator; on success it
  // excludes it. For status 404 a length of 3 gives false and 4, and a length of 4 copies "404"
  // and sets 3.
  if (text.size() + 1 > length) {
    length = static_cast<DWORD>(text.size() + 1);
    return false;
  }
  std::memcpy(buffer, text.c_str(), text.size() + 1);
  length = static_cast<DWORD>(text.size());
  return true;
}

// The result tells whether there was a handle to release.
bool InternetCloseHandle(HINTERNET& handle) {
  bool had = handle != nullptr;
  handle.reset();
  return had;
}

}  // namespace kx
