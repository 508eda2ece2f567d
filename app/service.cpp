/*
 * Builds the service's URLs and the messages shown to the user, and probes a version URL through
 * the Internet API. ServiceHost supplies the host for VersionProbeUrl and LoginUrl, and LoginUrl
 * escapes the login and password with PercentEncode. ProbeVersion sorts the outcome into served,
 * outdated or unreachable, and UrlAvailable reduces that to a bool. NoAnswerReason turns a socket
 * error into the reason text that ServiceUnreachableMessage shows.
 */
#include "app/service.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/base/exception.h"
#include "platform/base/strings.h"
#include "platform/sys/internet.h"
#include "platform/sys/tcp_socket.h"

namespace kx {

namespace {
constexpr const char* kProbeAgent = "InetURL:/1.0";
constexpr DWORD kStatusBufferSize = 10;
}  // namespace

std::string ServiceHost() {
  const char* configured = std::getenv("KESTRIX_SERVICE_HOST");
  return configured && *configured ? std::string(configured) : std::string(kServiceHost);
}

std::string VersionProbeUrl(const std::string& host) {
  return "http://" + host + "/refresh/kestrix3.6.txt";
}

std::string PercentEncode(const std::string& text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (unsigned char c : text) {
    bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                 c == '-' || c == '.' || c == '_' || c == '~';
    if (plain) {
      out += static_cast<char>(c);
    } else {
      // Each escaped byte becomes two uppercase hex digits. A space, 0x20, gives 2 then 0, so "a
      // b" becomes "a%20b". Bytes above 0x7F are escaped the same way, because c is unsigned.
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

std::string LoginUrl(const std::string& host, const std::string& login,
                     const std::string& password) {
  return "http://" + host + "/login/kestrix.php?login=" + PercentEncode(login) +
         "&pass=" + PercentEncode(password);
}

std::string UpdatePageUrl() {
  return std::string("http://") + kMakerHost +
         "/index.php?option=com_content&view=article&id=3&Itemid=12";
}

std::string UpdateMessage() {
  const std::string breakLine = "\n\r";
  return "Update New Version Programm Please!" + breakLine + "Go to site " + kMakerHost +
         breakLine + WideToAnsi(Utf8ToUtf16("Обновите программу с сайта!"));
}

bool UrlAvailable(const std::string& url) {
  return ProbeVersion(url).answer == VersionProbe::Answer::Served;
}

VersionProbe ProbeVersion(const std::string& url) {
  std::string target = url;
  if (LowerCaseAscii(url).find("http://") == std::string::npos) target = "http://" + url;
  HINTERNET session = InternetOpenA(kProbeAgent, INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0);
  // A missing session and an URL that cannot be opened both count as no answer, which callers keep
  // apart from an outdated version.
  if (!session)
    return {VersionProbe::Answer::Unreachable, "the Internet functions are not available"};
  HINTERNET request =
      InternetOpenUrlA(session.get(), target.c_str(), nullptr, 0, INTERNET_FLAG_RELOAD, 0);
  if (!request) return {VersionProbe::Answer::Unreachable, InternetSessionError(session.get())};
  // The buffer starts zero-filled, so if the query writes nothing it reads as an empty string,
  // which matches neither accepted status.
  char status[kStatusBufferSize] = {};
  DWORD length = kStatusBufferSize;
  DWORD index = 0;
  // A status that cannot be read counts as empty, as any other status does.
  HttpQueryInfoA(request.get(), HTTP_QUERY_STATUS_CODE, status, length, index);
  // Only the exact texts "200" and "302" count as served. Any other status, such as "404", gives
  // Outdated with an empty reason.
  const bool served = std::strcmp(status, "200") == 0 || std::strcmp(status, "302") == 0;
  return {served ? VersionProbe::Answer::Served : VersionProbe::Answer::Outdated, ""};
}

std::string ServiceUnreachableMessage(const std::string& host, const std::string& reason,
                                      const std::string& retry) {
  return "The service " + host + " cannot be reached: " + reason +
         ".\nCheck the connection and press " + retry + " again.";
}

std::string NoAnswerReason(int socketError) {
  switch (socketError) {
    case kHostNotFound:
      return "Host not found";
    case ECONNREFUSED:
    case ETIMEDOUT:
    case ENETUNREACH:
    case EHOSTUNREACH:
      return SystemErrorText(socketError);
    // An empty result tells RequestFeed that the error was not a missing answer, so noAnswer stays
    // unset.
    default:
      return "";
  }
}

}  // namespace kx
