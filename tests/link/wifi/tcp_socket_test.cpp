/*
 * Tests TcpSocket over loopback. Listener binds port 0 and reads back the port the system chose,
 * and Connection pairs a client with the server end that accept fills in. thrownBy runs an
 * operation and returns the MySocketException it throws, adding a test failure if none is thrown.
 * The tests check address layout, data exchange, timeouts, failures with their messages and errno
 * codes, repeated close and cleanUp, moves, and a deep listen backlog.
 */
#include "link/wifi/tcp_socket.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>

#include <cerrno>
#include <string>
#include <thread>
#include <vector>

namespace tarsel {
namespace {

// The port the system gave a socket bound to port 0.
uint16_t boundPort(const TcpSocket& socket) {
  // getsockname fills in the actual port. ntohs converts it from network order to host order.
  sockaddr_in address{};
  socklen_t size = sizeof address;
  getsockname(socket.handle(), reinterpret_cast<sockaddr*>(&address), &size);
  return ntohs(address.sin_port);
}

// A listening socket on an ephemeral loopback port.
struct Listener {
  TcpSocket socket;
  uint16_t port = 0;
  Listener() {
    socket.create(SOCK_STREAM);
    socket.bind(TcpSocket::address(INADDR_LOOPBACK, 0));
    socket.listen();
    port = boundPort(socket);
  }
};

// A connected client and server end.
struct Connection {
  Listener listener;
  TcpSocket client;
  TcpSocket server;
  Connection() {
    client.create(SOCK_STREAM);
    client.connect(TcpSocket::address(INADDR_LOOPBACK, listener.port));
    EXPECT_TRUE(listener.socket.accept(server));
  }
};

// When nothing is thrown, it returns an exception with an empty message and code 0, so the
// caller's checks still run and fail.
template <typename Operation>
MySocketException thrownBy(Operation operation) {
  try {
    operation();
  } catch (const MySocketException& e) {
    return e;
  }
  ADD_FAILURE() << "no MySocketException";
  return MySocketException("", 0);
}

TEST(TcpSocket, AddressIsIpv4InNetworkOrder) {
  sockaddr_in address = TcpSocket::address(INADDR_LOOPBACK, 8001);
  // 2 is the value of AF_INET on Linux.
  EXPECT_EQ(address.sin_family, 2);
  const auto* port = reinterpret_cast<const uint8_t*>(&address.sin_port);
  // Network order puts the high byte first: 8001 is 0x1F41, so the bytes are 31 and 65.
  EXPECT_EQ(port[0], 8001 >> 8);
  EXPECT_EQ(port[1], 8001 & 0xFF);
  const auto* host = reinterpret_cast<const uint8_t*>(&address.sin_addr);
  EXPECT_EQ(std::vector<uint8_t>(host, host + 4), (std::vector<uint8_t>{127, 0, 0, 1}));
}

TEST(TcpSocket, ExchangesBytesBothWays) {
  Connection c;
  const std::string request = "GET / HTTP/1.1\r\n\r\n";
  c.client.sendAll(request.data(), request.size(), 1);
  std::string got;
  char buffer[64];
  while (got.size() < request.size()) got.append(buffer, c.server.receive(buffer, sizeof buffer, 1));
  EXPECT_EQ(got, request);

  EXPECT_EQ(c.server.send("ok", 2, 1), 2u);
  EXPECT_EQ(c.client.receive(buffer, sizeof buffer, 1), 2u);
  EXPECT_EQ(std::string(buffer, 2), "ok");
}

TEST(TcpSocket, SendAllDeliversALargeBlockWhileThePeerReads) {
  Connection c;
  // A 4 MiB block is larger than the socket buffers, so sendAll must keep looping while the reader
  // thread drains the other end. The i*7 pattern makes lost or reordered bytes show up in the
  // comparison.
  std::vector<uint8_t> block(4 << 20);
  for (size_t i = 0; i < block.size(); ++i) block[i] = uint8_t(i * 7);
  std::vector<uint8_t> got;
  std::thread reader([&] {
    uint8_t buffer[65536];
    while (got.size() < block.size()) {
      size_t n = c.server.receive(buffer, sizeof buffer, 5);
      // Zero bytes means the peer closed. Breaking here stops a short transfer from looping
      // forever.
      if (n == 0) break;
      got.insert(got.end(), buffer, buffer + n);
    }
  });
  c.client.sendAll(block.data(), block.size(), 5);
  reader.join();
  EXPECT_EQ(got, block);
}

TEST(TcpSocket, ReceiveReportsAClosedPeerAsZeroBytes) {
  Connection c;
  c.client.close();
  char buffer[8];
  EXPECT_EQ(c.server.receive(buffer, sizeof buffer, 1), 0u);
}

TEST(TcpSocket, ReceiveTimesOutWithItsMessage) {
  Connection c;
  char buffer[8];
  // With no data on the line, both a 0-second and a 1-second receive must time out with ETIMEDOUT.
  for (int seconds : {0, 1}) {
    MySocketException e = thrownBy([&] { c.server.receive(buffer, sizeof buffer, seconds); });
    EXPECT_EQ(e.message(), "Socket Recieve timeout!");
    EXPECT_EQ(e.errorCode(), ETIMEDOUT);
  }
}

TEST(TcpSocket, ReceiveFailsOnAResetConnection) {
  Connection c;
  // Closing with a zero linger time resets the connection instead of ending it.
  linger abort{1, 0};
  setsockopt(c.server.handle(), SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
  c.server.close();
  char buffer[8];
  MySocketException e = thrownBy([&] { c.client.receive(buffer, sizeof buffer, 1); });
  EXPECT_EQ(e.message(), "Socket Receive!");
  EXPECT_EQ(e.errorCode(), ECONNRESET);
}

TEST(TcpSocket, SendTimesOutWhenThePeerStopsReading) {
  Connection c;
  // A small send buffer on a peer that never reads fills up quickly, so a send with timeout 0 must
  // eventually throw its timeout.
  int small = 4096;
  setsockopt(c.client.handle(), SOL_SOCKET, SO_SNDBUF, &small, sizeof small);
  std::vector<uint8_t> block(64 << 10);
  MySocketException e = thrownBy([&] {
    for (int i = 0; i < 1000; ++i) c.client.send(block.data(), block.size(), 0);
  });
  EXPECT_EQ(e.message(), "Socket Send timeout!");
}

TEST(TcpSocket, SendToAPeerThatHasGoneFailsWithoutEndingTheProgram) {
  Connection c;
  c.server.close();
  std::vector<uint8_t> block(64 << 10);
  MySocketException e = thrownBy([&] {
    // The first sends after the peer closes can still land in local buffers. Repeating 64 KiB
    // blocks forces EPIPE or a reset, and the test checks this surfaces as an exception rather
    // than ending the process.
    for (int i = 0; i < 100; ++i) c.client.sendAll(block.data(), block.size(), 1);
  });
  EXPECT_EQ(e.message(), "Socket Send!");
  EXPECT_TRUE(e.errorCode() == EPIPE || e.errorCode() == ECONNRESET) << e.errorCode();
}

TEST(TcpSocket, RefusedConnectThrowsWithTheSystemCode) {
  // A port that was just free: bind, note it, close, then connect to it.
  uint16_t port;
  {
    // The Listener exists only in this scope, so by the time the connect is made nothing is
    // listening on its port.
    Listener gone;
    port = gone.port;
  }
  TcpSocket client;
  client.create(SOCK_STREAM);
  MySocketException e = thrownBy([&] { client.connect(TcpSocket::address(INADDR_LOOPBACK, port)); });
  EXPECT_EQ(e.message(), "Socket Connect!");
  EXPECT_EQ(e.errorCode(), ECONNREFUSED);
}

TEST(TcpSocket, BindToAPortInUseThrows) {
  Listener first;
  TcpSocket second;
  second.create(SOCK_STREAM);
  // The port is held by first's listening socket, so this bind fails with EADDRINUSE.
  MySocketException e = thrownBy([&] { second.bind(TcpSocket::address(INADDR_LOOPBACK, first.port)); });
  EXPECT_EQ(e.message(), "Socket Bind!");
  EXPECT_EQ(e.errorCode(), EADDRINUSE);
}

TEST(TcpSocket, OperationsWithoutASocketThrowTheirMessages) {
  TcpSocket none;
  EXPECT_EQ(thrownBy([&] { none.bind(TcpSocket::address(INADDR_LOOPBACK, 0)); }).message(), "Socket Bind!");
  // A socket that was never created has no descriptor, so listen reports EBADF. The invalid type
  // 12345 makes create throw.
  EXPECT_EQ(thrownBy([&] { none.listen(); }).errorCode(), EBADF);
  EXPECT_EQ(thrownBy([&] { none.listen(); }).message(), "Socket Listen!");
  EXPECT_EQ(thrownBy([&] { none.create(12345); }).message(), "Socket Create!");
  TcpSocket into;
  // Accepting on no socket returns false and leaves `into` without a connection.
  EXPECT_FALSE(none.accept(into));
  EXPECT_FALSE(into.isOpen());
}

// close may be called with nothing open and may be called twice. cleanUp puts the handle back to
// kNoSocket.
TEST(TcpSocket, CloseAndCleanUpForgetTheSocket) {
  TcpSocket socket;
  socket.close();  // nothing open: nothing to do
  socket.cleanUp();
  socket.create(SOCK_STREAM);
  EXPECT_TRUE(socket.isOpen());
  socket.close();
  EXPECT_FALSE(socket.isOpen());
  socket.close();  // never closes a descriptor twice
  socket.create(SOCK_DGRAM);
  socket.cleanUp();
  EXPECT_EQ(socket.handle(), TcpSocket::kNoSocket);
}

TEST(TcpSocket, AcceptMovesTheConnectionIntoTheOtherObject) {
  Connection c;
  EXPECT_TRUE(c.server.isOpen());
  // Moving transfers the descriptor: the source reports closed and the target reports open.
  TcpSocket moved = std::move(c.server);
  EXPECT_FALSE(c.server.isOpen());
  EXPECT_TRUE(moved.isOpen());
}

}  // namespace
}  // namespace tarsel

namespace tarsel {
namespace {

// A burst of clients finds room in the queue of a listener asked for a deeper
// backlog, though nothing accepts them yet.
TEST(TcpSocket, ADeeperBacklogHoldsABurstOfConnections) {
  TcpSocket listener;
  listener.create(SOCK_STREAM);
  listener.bind(TcpSocket::address(INADDR_LOOPBACK, 0));
  // A backlog of 128 must hold all 120 clients even though none is accepted.
  listener.listen(128);
  const uint16_t port = boundPort(listener);
  std::vector<TcpSocket> clients(120);
  int connected = 0;
  for (TcpSocket& client : clients) {
    client.create(SOCK_STREAM);
    // Each connect is non-blocking. Writability within 500 ms together with SO_ERROR 0 counts as a
    // completed connection.
    fcntl(client.handle(), F_SETFL, O_NONBLOCK);
    sockaddr_in to = TcpSocket::address(INADDR_LOOPBACK, port);
    ::connect(client.handle(), reinterpret_cast<sockaddr*>(&to), sizeof to);
    pollfd p{client.handle(), POLLOUT, 0};
    int error = -1;
    socklen_t size = sizeof error;
    if (::poll(&p, 1, 500) == 1 && getsockopt(client.handle(), SOL_SOCKET, SO_ERROR, &error, &size) == 0 &&
        error == 0)
      ++connected;
  }
  EXPECT_EQ(connected, 120);
}

}  // namespace
}  // namespace tarsel
