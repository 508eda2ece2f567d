#pragma once

#include <string>

namespace kx {

// The statistics service's host, and the maker's web site's host.
inline constexpr const char* kServiceHost = "stats.kestrix.example";
inline constexpr const char* kMakerHost = "www.kestrix.example";

// The service host in use: KESTRIX_SERVICE_HOST (host or host:port) when it is
// set and not empty, else kServiceHost.
std::string ServiceHost();

// "http://" + host + "/refresh/kestrix3.6.txt".
std::string VersionProbeUrl(const std::string& host);
// "http://" + host + "/login/kestrix.php?login=" + login + "&pass=" + password,
// with login and password percent-encoded (letters, digits and "-._~" stay).
std::string LoginUrl(const std::string& host, const std::string& login,
                     const std::string& password);
// The page that tells a user of an old version where to get the new one.
std::string UpdatePageUrl();
// The update message: three lines joined by LF CR, in the system code page.
std::string UpdateMessage();
// The message of a login the service refused at the first request.
inline constexpr const char* kAuthorizationFailed = "Autorization Failed!";

// Percent-encodes every byte but letters, digits and "-._~".
std::string PercentEncode(const std::string& text);

// The version probe: true when the URL answers 200 or 302 (after redirects,
// as the Internet API follows them). "http://" is put in front when the
// lower-cased URL holds it nowhere.
bool UrlAvailable(const std::string& url);

// What the version probe found out. Getting no answer at all (the name does
// not resolve, the connection is refused or times out) says nothing about the
// version, so it is told apart from an answer other than 200 or 302.
struct VersionProbe {
  enum class Answer { Served, Outdated, Unreachable };
  Answer answer = Answer::Unreachable;
  std::string reason;  // why there was no answer, in the system's words
};
// The probe of UrlAvailable, with what it found out.
VersionProbe ProbeVersion(const std::string& url);
// The message of a service that could not be reached, with the reason and
// what to press to try again (the LOGIN button, or F5 for a reload).
std::string ServiceUnreachableMessage(const std::string& host, const std::string& reason,
                                      const std::string& retry = "LOGIN");
// Why a socket error means that no answer came at all (the name does not
// resolve, the connection is refused, times out or finds no route), in the
// system's words; empty for any other error.
std::string NoAnswerReason(int socketError);

}  // namespace kx
