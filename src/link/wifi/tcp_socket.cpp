/*
 * Owns one IPv4 descriptor through plain POSIX calls and turns every failure except a failed
 * accept into MySocketException carrying errno. Receive and send first poll for readiness against
 * a deadline in whole seconds, then make one system call, repeating it only when a signal
 * interrupts it; sendAll repeats send over what is left. Ownership moves with the descriptor: a
 * moved-from object and a closed one hold kNoSocket, so the destructor closes each descriptor
 * once.
 */
#include "link/wifi/tcp_socket.h"

#include <arpa/inet.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <climits>
#include <utility>

namespace tarsel {
namespace {

// errno is read before anything else can change it.
[[noreturn]] void throwSocketError(const char* message) {
  const int code = errno;
  throw MySocketException(message, code);
}

}  // namespace

TcpSocket::~TcpSocket() {
  if (isOpen()) ::close(handle_);
}

// The source is left at kNoSocket, so its destructor closes nothing.
TcpSocket::TcpSocket(TcpSocket&& other) noexcept : handle_(std::exchange(other.handle_, kNoSocket)) {}

TcpSocket& TcpSocket::operator=(TcpSocket&& other) noexcept {
  if (this != &other) {
    // The guard above keeps a self-move from closing the descriptor it is about to keep.
    if (isOpen()) ::close(handle_);
    handle_ = std::exchange(other.handle_, kNoSocket);
  }
  return *this;
}

void TcpSocket::create(int type) {
  if (isOpen()) {
    ::close(handle_);
    // Cleared before socket() is tried, so a failed create leaves the object without a socket
    // rather than holding a closed number.
    handle_ = kNoSocket;
  }
  // Close-on-exec: the server's CGI children must not inherit its sockets.
  int handle = ::socket(AF_INET, type | SOCK_CLOEXEC, 0);
  if (handle < 0) throwSocketError("Socket Create!");
  handle_ = handle;
}

void TcpSocket::bind(const sockaddr_in& address) {
  int type = 0;
  socklen_t typeSize = sizeof type;
  // SO_REUSEADDR is set only once getsockopt confirms a stream socket; if getsockopt fails the
  // option is skipped and bind goes ahead.
  if (::getsockopt(handle_, SOL_SOCKET, SO_TYPE, &type, &typeSize) == 0 && type == SOCK_STREAM) {
    int on = 1;
    ::setsockopt(handle_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  }
  if (::bind(handle_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
    throwSocketError("Socket Bind!");
}

void TcpSocket::listen() { listen(kListenBacklog); }

void TcpSocket::listen(int backlog) {
  if (::listen(handle_, backlog) != 0) throwSocketError("Socket Listen!");
}

void TcpSocket::connect(const sockaddr_in& address) {
  int result;
  // Interrupted connects are retried; any other failure throws.
  do {
    result = ::connect(handle_, reinterpret_cast<const sockaddr*>(&address), sizeof address);
  } while (result != 0 && errno == EINTR);
  if (result != 0) throwSocketError("Socket Connect!");
}

bool TcpSocket::accept(TcpSocket& into) {
  int handle;
  do {
    // The peer address is not asked for, and close-on-exec is set in the same call rather than
    // afterwards.
    handle = ::accept4(handle_, nullptr, nullptr, SOCK_CLOEXEC);
  } while (handle < 0 && errno == EINTR);
  if (handle < 0) return false;
  // The move assignment closes whatever `into` held before taking the new descriptor.
  into = TcpSocket(handle);
  return true;
}

bool TcpSocket::waitFor(short events, int seconds, const char* failureMessage) const {
  using Clock = std::chrono::steady_clock;
  // A negative wait becomes 0, so poll only checks readiness and returns at once.
  const auto deadline = Clock::now() + std::chrono::seconds(seconds < 0 ? 0 : seconds);
  while (true) {
    // The time left is recomputed on each pass, so an interrupted poll does not lengthen the wait:
    // with 3 s asked and a signal after 1.2 s, the next poll waits about 1800 ms.
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left < 0) left = 0;
    pollfd entry{handle_, events, 0};
    int ready = ::poll(&entry, 1, left > INT_MAX ? INT_MAX : int(left));
    // An error or hang-up condition on the socket also counts as ready; the following recv or send
    // then reports it.
    if (ready > 0) return true;
    if (ready == 0) return false;
    if (errno != EINTR) throwSocketError(failureMessage);
  }
}

size_t TcpSocket::receive(void* buffer, size_t size, int seconds) {
  if (!waitFor(POLLIN, seconds, "Socket Receive!")) throw MySocketException("Socket Recieve timeout!", ETIMEDOUT);
  ssize_t got;
  do {
    got = ::recv(handle_, buffer, size, 0);
  } while (got < 0 && errno == EINTR);
  if (got < 0) throwSocketError("Socket Receive!");
  // 0 means the peer closed its end.
  return size_t(got);
}

size_t TcpSocket::send(const void* bytes, size_t count, int seconds) {
  if (!waitFor(POLLOUT, seconds, "Socket Send!")) throw MySocketException("Socket Send timeout!", ETIMEDOUT);
  ssize_t sent;
  do {
    // No SIGPIPE: a client that went away is a failed send, not the end of the program.
    sent = ::send(handle_, bytes, count, MSG_NOSIGNAL);
  } while (sent < 0 && errno == EINTR);
  if (sent < 0) throwSocketError("Socket Send!");
  return size_t(sent);
}

void TcpSocket::sendAll(const void* bytes, size_t count, int seconds) {
  const auto* next = static_cast<const uint8_t*>(bytes);
  // The count passed to send shrinks by each partial send; each call may wait the full `seconds`,
  // so the whole transfer can take longer than that.
  while (count > 0) {
    size_t sent = send(next, count, seconds);
    next += sent;
    count -= sent;
  }
}

void TcpSocket::closeOrThrow(const char* message) {
  if (!isOpen()) return;
  // On Linux the descriptor is released even when close reports an error, so
  // it is forgotten first and never closed twice.
  int handle = std::exchange(handle_, kNoSocket);
  if (::close(handle) != 0) throwSocketError(message);
}

void TcpSocket::close() {
  closeOrThrow("Socket Close!");
}

void TcpSocket::cleanUp() {
  closeOrThrow("Socket Cleanup");
}

sockaddr_in TcpSocket::address(uint32_t host, uint16_t port) {
  sockaddr_in record{};
  record.sin_family = AF_INET;
  // Both fields are turned to network order here, so callers pass plain values such as
  // INADDR_LOOPBACK and 8080.
  record.sin_port = htons(port);
  record.sin_addr.s_addr = htonl(host);
  return record;
}

}  // namespace tarsel
