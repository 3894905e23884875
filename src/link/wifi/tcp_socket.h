#pragma once

#include <netinet/in.h>

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace tarsel {

// A failed socket operation: the operation's message and the socket error code
// (errno) as it stood when the failure was detected.
class MySocketException : public std::runtime_error {
 public:
  MySocketException(const std::string& message, int errorCode) : std::runtime_error(message), errorCode_(errorCode) {}

  std::string message() const { return what(); }
  int errorCode() const { return errorCode_; }

 private:
  int errorCode_;
};

// A thin owner of one IPv4 socket for the embedded HTTP server and its tests.
// Every failure throws MySocketException with the operation's message; only
// accept reports by its result. Waits are bounded by poll, in whole seconds.
// The object owns its descriptor: it closes it when destroyed and cannot be copied.
class TcpSocket {
 public:
  static constexpr int kNoSocket = -1;
  // Connections the system may hold ready before accept takes them.
  static constexpr int kListenBacklog = 5;

  // Nothing to start on this platform: BSD sockets need no library start-up, so
  // the start-up failure ("Socket WSAStartup!") cannot happen here.
  TcpSocket() = default;
  ~TcpSocket();
  TcpSocket(const TcpSocket&) = delete;
  TcpSocket& operator=(const TcpSocket&) = delete;
  TcpSocket(TcpSocket&& other) noexcept;
  TcpSocket& operator=(TcpSocket&& other) noexcept;

  int handle() const { return handle_; }
  bool isOpen() const { return handle_ != kNoSocket; }

  // An IPv4 socket of the given type (SOCK_STREAM, SOCK_DGRAM). A socket this
  // object already held is closed first.
  void create(int type);
  // Stream sockets may take over a port whose last connections are still in
  // TIME_WAIT, so the server can be restarted at once.
  void bind(const sockaddr_in& address);
  void listen();
  // A server that takes bursts of clients asks the system to hold more.
  void listen(int backlog);
  // Not part of the server's needs but of its tests' (a client end).
  void connect(const sockaddr_in& address);
  // Takes one pending connection into `into` (closing what it held); false when
  // none could be taken. Never throws.
  bool accept(TcpSocket& into);

  // Waits up to `seconds` for data, then receives once. Returns the bytes read,
  // 0 when the peer has closed the connection.
  size_t receive(void* buffer, size_t size, int seconds);
  // Waits up to `seconds` for room, then sends once; returns the bytes sent.
  size_t send(const void* bytes, size_t count, int seconds);
  // Sends until every byte is out; each send waits up to `seconds`.
  void sendAll(const void* bytes, size_t count, int seconds);

  // Closes the socket if it is open. The descriptor is forgotten even when the
  // system reports a failure, so it is never closed twice.
  void close();
  // Closes the socket if it is open and leaves the object without one.
  void cleanUp();

  // An IPv4 address record; host and port in host byte order (INADDR_ANY,
  // INADDR_LOOPBACK, ...), stored in network order.
  static sockaddr_in address(uint32_t host, uint16_t port);

 private:
  explicit TcpSocket(int handle) : handle_(handle) {}
  // poll for `events` up to `seconds`; false on time-out.
  bool waitFor(short events, int seconds, const char* failureMessage) const;
  void closeOrThrow(const char* message);

  int handle_ = kNoSocket;
};

}  // namespace tarsel
