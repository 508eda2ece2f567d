/*
 * Runs one GET over a connection that can be kept for the next request. Get parses the URL and
 * calls Exchange, which sets the deadline, reuses or opens the connection, sends the request head
 * and reads the response head, skipping "100 Continue" heads. A non-2xx status or a Location
 * header makes it read the error body and raise; otherwise it reads the body by Content-Length, by
 * chunks, or until the peer closes. FinishExchange then sets m_keepConnection, which
 * EnsureConnection checks on the next call. Cookies from every head go into a jar made on first
 * use and are sent back in the Cookie header.
 */
#include "net/http.h"

#include <algorithm>
#include <chrono>

#include "net/body_blocks.h"
#include "net/net_errors.h"
#include "platform/base/number_conv.h"
#include "platform/base/strings.h"

namespace kx {

bool TNetHTTPResponse::KeepAlive() const {
  // Empty values keep the connection; "close" in either header, after trimming and in any ASCII
  // case, ends it.
  return !SameTextAscii(Trim(Connection), "close") &&
         !SameTextAscii(Trim(ProxyConnection), "close");
}

TNetHTTP::TNetHTTP(std::unique_ptr<NetConnector> connector) : m_connector(std::move(connector)) {}

TNetHTTP::~TNetHTTP() = default;

void TNetHTTP::Disconnect() {
  m_io.reset();
  m_keepConnection = false;
}

int TNetHTTP::KeptConnectionHandle() const {
  // Gives -1 also when a connection is open but not marked to be kept.
  return m_io && m_keepConnection ? m_io->Stream().Handle() : -1;
}

std::string TNetHTTP::BuildRequestHead(const TNetURI& uri) {
  TNetHeaderList headers;
  const TNetHTTPRequest& r = Request;
  headers.SetValue("Connection", r.Connection);
  headers.SetValue("Content-Version", r.ContentVersion);
  headers.SetValue("Content-Encoding", r.ContentEncoding);
  headers.SetValue("Content-Language", r.ContentLanguage);
  headers.SetValue("Content-Type", r.ContentType);
  // -1 means the header is not sent; 0 is sent as "Content-Length: 0".
  if (r.ContentLength >= 0) headers.SetValue("Content-Length", std::to_string(r.ContentLength));
  headers.SetValue("Cache-control", r.CacheControl);
  headers.SetValue("Date", r.Date);
  headers.SetValue("Expires", r.Expires);
  headers.SetValue("Pragma", r.Pragma);
  headers.SetValue("Proxy-Connection", r.ProxyConnection);
  headers.SetValue("Host", uri.HostHeader());
  headers.SetValue("Accept", r.Accept);
  headers.SetValue("Accept-Charset", r.AcceptCharset);
  headers.SetValue("Accept-Encoding", r.AcceptEncoding);
  headers.SetValue("Accept-Language", r.AcceptLanguage);
  headers.SetValue("From", r.From);
  headers.SetValue("Referer", r.Referer);
  headers.SetValue("User-Agent", r.UserAgent);
  headers.SetValue("If-Modified-Since", r.IfModifiedSince);
  // Start 100 and end 0 give "bytes=100-"; start 0 and end 499 give "bytes=0-499"; both 0 send no
  // Range.
  if (r.ContentRangeEnd > 0 || r.ContentRangeStart > 0) {
    headers.SetValue("Range", "bytes=" + std::to_string(r.ContentRangeStart) + "-" +
                                  (r.ContentRangeEnd > 0 ? std::to_string(r.ContentRangeEnd) : ""));
  }
  if (AllowCookies && m_cookies) {
    headers.SetValue("Cookie", m_cookies->CookieHeader(uri.Host, uri.Path));
  }
  // The method is always GET; ProtocolVersion picks only the version text.
  std::string head = "GET " + uri.RequestTarget() + " HTTP/" +
                     (ProtocolVersion == TNetHTTPProtocolVersion::pv1_1 ? "1.1" : "1.0") + "\r\n";
  for (const std::string& line : headers.FoldedLines()) head += line + "\r\n";
  head += "\r\n";
  return head;
}

void TNetHTTP::EnsureConnection(const TNetURI& uri) {
  // The host is compared ignoring case, but the port is compared as text as given in the URI.
  if (m_io && (!SameTextAscii(m_connectedHost, uri.Host) || m_connectedPort != uri.Port)) {
    Disconnect();
  }
  if (m_io && !m_keepConnection) Disconnect();
  if (m_io && m_io->Stream().PeerClosed()) Disconnect();
  if (m_io) return;
  // A missing or non-numeric port becomes -1 and is refused like 0 or 70000. The connect time-out
  // is cut to what is left before the deadline.
  int port = StrToIntDef(uri.Port, -1);
  if (port <= 0 || port > 65535) throw ENetSocketError(22);
  m_io = std::make_unique<NetIOHandler>(
      m_connector->Connect(uri.Host, port, TimeoutBeforeDeadline(m_deadline, ConnectTimeout)));
  m_connectedHost = uri.Host;
  m_connectedPort = uri.Port;
}

void TNetHTTP::ReadResponseHead(const TNetURI& uri) {
  // The limits hold for all heads of the response together, "100 Continue" ones included.
  std::size_t headLines = 0;
  std::size_t headBytes = 0;
  for (;;) {
    // Each pass starts from an empty Response, so nothing of a "100 Continue" head is kept.
    Response = TNetHTTPResponse{};
    Response.ResponseText = m_io->ReadLn(MaxLineLength);
    std::string_view status = Response.ResponseText;
    std::size_t blank = status.find(' ');
    // For "HTTP/1.1 200 OK" the text after the first blank is "200 OK", cut at the next blank to
    // "200"; a status line without a blank yields code -1.
    std::string_view code =
        blank == std::string_view::npos ? std::string_view{} : status.substr(blank + 1);
    code = code.substr(0, code.find(' '));
    Response.ResponseCode = StrToIntDef(code, -1);

    headBytes += Response.ResponseText.size();
    for (;;) {
      std::string line;
      try {
        line = m_io->ReadLn(MaxLineLength);
      } catch (const ENetConnClosedGracefully&) {
        // The head ends where the server closed the connection.
        m_keepConnection = false;
        break;
      }
      if (line.empty()) {
        Response.HeadComplete = true;
        break;
      }
      headBytes += line.size();
      // Status lines add to the byte count but not to the line count; line ends count in neither.
      if (++headLines > kMaxHeaderLines || headBytes > kMaxHeadBytes) {
        throw ENetException(SHeadTooLarge);
      }
      Response.RawHeaders.AddReceivedLine(line);
    }
    // Cookies are taken from every head, "100 Continue" ones and heads cut short by a close
    // included.
    if (AllowCookies) {
      if (!m_cookies) m_cookies = std::make_unique<TNetCookieManager>();
      m_cookies->AddCookies(Response.RawHeaders, uri.Host);
    }
    // Only a complete 100 head starts another pass; a 100 cut short ends the loop with code 100.
    if (Response.ResponseCode != 100 || !Response.HeadComplete) break;
  }
  const TNetHeaderList& h = Response.RawHeaders;
  Response.Location = h.Values("Location");
  Response.Connection = h.Values("Connection");
  Response.ProxyConnection = h.Values("Proxy-Connection");
  Response.TransferEncoding = h.Values("Transfer-Encoding");
  Response.ContentType = h.Values("Content-Type");
  // A missing or non-numeric length gives -1 and HasContentLength false.
  Response.ContentLength = StrToIntDef(Trim(h.Values("Content-Length")), -1);
  Response.HasContentLength = Response.ContentLength >= 0;
  if (OnResponseHead) OnResponseHead(Response);
}

void TNetHTTP::ReadChunks(std::size_t before, BodyBlocks& body) {
  for (;;) {
    std::string line = m_io->ReadLn(MaxLineLength);
    // The size is the hexadecimal number before a chunk extension (";") or a blank.
    std::string size = line.substr(0, line.find_first_of("; \t"));
    // The "$" makes the size read as hexadecimal: "1a" gives 26. The last chunk "0", or any size
    // that does not parse, ends the loop.
    int count = StrToIntDef("$" + size, 0);
    if (count <= 0) return;
    // before is what out already held, so the limit covers the whole body, not just the chunks.
    if (before + body.Size() + static_cast<std::size_t>(count) > kMaxBodyBytes) {
      throw ENetResponseTooLarge();
    }
    if (!m_io->ReadBytes(static_cast<std::size_t>(count), body)) throw ENetConnClosedGracefully();
    // Reads and drops the line end that follows the chunk data.
    m_io->ReadLn(MaxLineLength);
  }
}

void TNetHTTP::ReadChunked(std::string& out) {
  // The length is known only at the last chunk: the chunks are kept in blocks
  // and copied once, as a body read until the peer closes is.
  BodyBlocks body;
  try {
    ReadChunks(out.size(), body);
  } catch (...) {
    body.MoveTo(out);  // what arrived before the failure is the caller's
    throw;
  }
  body.MoveTo(out);
  // Trailer lines, up to and including the empty line that ends the message.
  std::size_t trailerLines = 0;
  // Trailer lines are read only to reach the end of the message; their content is dropped.
  while (!m_io->ReadLn(MaxLineLength).empty()) {
    if (++trailerLines > kMaxHeaderLines) throw ENetException(SHeadTooLarge);
  }
}

void TNetHTTP::ReadBody(std::string& out) {
  // With a length of 0, a chunked body is still read; without chunked encoding, nothing is read.
  if (Response.ContentLength > 0) {
    if (static_cast<std::size_t>(Response.ContentLength) > kMaxBodyBytes) {
      throw ENetResponseTooLarge();
    }
    m_io->ReadBytes(static_cast<std::size_t>(Response.ContentLength), out);
  } else if (Response.TransferEncoding.find("chunked") != std::string::npos) {
    ReadChunked(out);
  } else if (!Response.HasContentLength) {
    // Runs only when no length header was sent and the body is not chunked.
    m_io->ReadToClose(out, kMaxBodyBytes);
  }
}

std::string TNetHTTP::ReadErrorBody() {
  std::string body;
  // The short error-body time-out is set back to the caller's value on both paths.
  int saved = m_io->ReadTimeout();
  m_io->SetReadTimeout(kErrorBodyTimeoutMs);
  try {
    ReadBody(body);
  } catch (...) {
    m_io->SetReadTimeout(saved);
    throw;
  }
  m_io->SetReadTimeout(saved);
  return body;
}

void TNetHTTP::Exchange(const TNetURI& uri, std::string& body) {
  // Every request gets a fresh deadline; RequestDeadline 0 leaves it unset.
  m_deadline.reset();
  if (RequestDeadline > 0) {
    m_deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(RequestDeadline);
  }
  EnsureConnection(uri);
  m_io->SetDeadline(m_deadline);
  m_io->SetReadTimeout(ReadTimeout);
  std::string head = BuildRequestHead(uri);
  if (OnRequestHead) OnRequestHead(head);
  // Sending uses the read time-out, trimmed to what is left before the deadline.
  m_io->Stream().SetSendTimeout(TimeoutBeforeDeadline(m_deadline, ReadTimeout));
  m_io->Stream().Send(head);
  ReadResponseHead(uri);

  int code = Response.ResponseCode;
  int statusClass = code / 100;
  // A Location header counts as a redirect even on a 200. A 304 is not a redirect here, but it is
  // still raised because its class is not 2.
  bool redirect = (statusClass == 3 && code != 304) || !Response.Location.empty();
  if (redirect || statusClass != 2) {
    std::string errorBody = ReadErrorBody();
    throw ENetHTTPProtocolException(code, Response.ResponseText, std::move(errorBody));
  }
  // A 2xx head cut short by the peer's close has no body to read.
  if (!Response.HeadComplete) throw ENetException(SUndefinedSituation);
  // A 204 reply carries no body.
  if (code != 204) ReadBody(body);
}

void TNetHTTP::Get(const std::string& url, std::string& body) {
  TNetURI uri = TNetURI::Parse(url);
  try {
    Exchange(uri, body);
  } catch (const ENetHTTPProtocolException&) {
    // The error body was read to its end, so the connection is in step.
    FinishExchange();
    throw;
  } catch (...) {
    // Anything else may leave unread bytes behind: start afresh next time.
    Disconnect();
    throw;
  }
  FinishExchange();
}

void TNetHTTP::FinishExchange() {
  // The connection is kept only if the peer has not closed with nothing buffered, the head ended
  // with its blank line, and neither Connection header says "close".
  m_keepConnection = m_io && !m_io->ClosedByPeer() && Response.HeadComplete && Response.KeepAlive();
  if (!m_keepConnection) Disconnect();
}

std::string TNetHTTP::Get(const std::string& url) {
  std::string body;
  // If Get raises, body is dropped with this frame.
  Get(url, body);
  return body;
}

}  // namespace kx
