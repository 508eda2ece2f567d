/*
 * Adapts the platform's TcpSocket to the NetStream interface and turns each failed SocketResult
 * into a net exception. Socket time-outs surface as EAGAIN or EWOULDBLOCK, so sends and receives
 * map those to ENetReadTimeout and any other errno to ENetSocketError. SocketConnector::Connect
 * creates a stream and opens it before handing it out, so callers only ever hold a connected
 * stream.
 */
#include "net/net_stream.h"

#include <cerrno>

#include "net/net_errors.h"
#include "platform/sys/tcp_socket.h"

namespace kx {
namespace {

class SocketStream : public NetStream {
 public:
  void Open(const std::string& host, int port, int timeoutMs) {
    if (SocketResult r = m_socket.Connect(host, port, timeoutMs); !r)
      throw ENetSocketError(r.error);
  }
  void Send(std::string_view data) override {
    if (SocketResult r = m_socket.SendAll(data.data(), data.size()); !r) {
      // Tested before the general failure so that a send time-out raises ENetReadTimeout rather
      // than ENetSocketError.
      if (r.error == EAGAIN || r.error == EWOULDBLOCK) throw ENetReadTimeout();
      throw ENetSocketError(r.error);
    }
  }
  void SetSendTimeout(int timeoutMs) override {
    if (SocketResult r = m_socket.SetSendTimeout(timeoutMs); !r) throw ENetSocketError(r.error);
  }
  std::size_t Receive(char* data, std::size_t size) override {
    std::size_t received = 0;
    SocketResult r = m_socket.Receive(data, size, received);
    // The time-out test comes before !r; with the two swapped, a read time-out would raise
    // ENetSocketError.
    if (r.error == EAGAIN || r.error == EWOULDBLOCK) throw ENetReadTimeout();
    if (!r) throw ENetSocketError(r.error);
    return received;
  }
  void SetReadTimeout(int timeoutMs) override {
    if (SocketResult r = m_socket.SetReceiveTimeout(timeoutMs); !r) throw ENetSocketError(r.error);
  }
  bool PeerClosed() override { return m_socket.PeerClosed(); }
  int Handle() const override { return m_socket.Handle(); }

 private:
  TcpSocket m_socket;
};

}  // namespace

std::unique_ptr<NetStream> SocketConnector::Connect(const std::string& host, int port,
                                                    int connectTimeoutMs) {
  auto stream = std::make_unique<SocketStream>();
  // If Open throws, the unique_ptr destroys the stream and the exception reaches the caller, so no
  // unconnected stream is returned.
  stream->Open(host, port, connectTimeoutMs);
  return stream;
}

}  // namespace kx
