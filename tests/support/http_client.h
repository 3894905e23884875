#pragma once

// A small blocking HTTP client on loopback for the server's tests: raw bytes
// out, raw bytes back, and the answer split into status, headers and body.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <map>
#include <string>

namespace tarsel::test {

// A connected loopback client; closed when it goes.
class HttpClient {
 public:
  explicit HttpClient(uint16_t port) {
    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(port);
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
      ::close(fd_);
      fd_ = -1;
    }
  }
  ~HttpClient() {
    if (fd_ >= 0) ::close(fd_);
  }
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  bool connected() const { return fd_ >= 0; }
  int fd() const { return fd_; }

  bool send(const std::string& bytes) {
    size_t sent = 0;
    while (sent < bytes.size()) {
      ssize_t s = ::send(fd_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
      if (s <= 0) return false;
      sent += static_cast<size_t>(s);
    }
    return true;
  }

  // Everything until the server closes, or until `limit` passes.
  std::string readToClose(std::chrono::milliseconds limit = std::chrono::milliseconds(5000)) {
    std::string out = std::move(pending_);
    pending_.clear();
    readUntil(out, limit, [](const std::string&) { return false; });
    return out;
  }

  // One whole answer (head and Content-Length bytes), leaving the connection
  // open; bytes of a following answer wait for the next call.
  std::string readAnswer(std::chrono::milliseconds limit = std::chrono::milliseconds(5000)) {
    std::string out = std::move(pending_);
    pending_.clear();
    size_t whole = 0;
    readUntil(out, limit, [&whole](const std::string& got) {
      size_t end = got.find("\r\n\r\n");
      if (end == std::string::npos) return false;
      size_t at = got.find("Content-Length: ");
      size_t length = at == std::string::npos || at > end ? 0 : std::stoul(got.substr(at + 16));
      whole = end + 4 + length;
      return got.size() >= whole;
    });
    if (whole > 0 && out.size() > whole) {
      pending_ = out.substr(whole);
      out.resize(whole);
    }
    return out;
  }

  // True when the server closed the connection (or reset it) within `limit`
  // without sending anything more; bytes received meanwhile go to `got`.
  bool closedWithin(std::chrono::milliseconds limit, std::string* got = nullptr) {
    std::string out = std::move(pending_);
    pending_.clear();
    bool closed = readUntil(out, limit, [](const std::string&) { return false; });
    if (got) *got = out;
    return closed;
  }

  // Still open and silent right now.
  bool openAndQuiet() {
    pollfd p{fd_, POLLIN, 0};
    return ::poll(&p, 1, 0) == 0;
  }

 private:
  // Returns true when the connection ended.
  template <typename Done>
  bool readUntil(std::string& out, std::chrono::milliseconds limit, Done done) {
    auto end = std::chrono::steady_clock::now() + limit;
    while (!done(out)) {
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
      if (left.count() <= 0) return false;
      pollfd p{fd_, POLLIN, 0};
      if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) return false;
      char buffer[65536];
      ssize_t r = ::recv(fd_, buffer, sizeof buffer, 0);
      if (r <= 0) return true;
      out.append(buffer, static_cast<size_t>(r));
    }
    return false;
  }

  int fd_ = -1;
  std::string pending_;
};

struct HttpAnswer {
  int status = 0;
  std::string statusLine;
  std::map<std::string, std::string> headers;
  std::string head;  // status line and header lines as sent
  std::string body;
};

inline HttpAnswer parseAnswer(const std::string& raw) {
  HttpAnswer a;
  size_t end = raw.find("\r\n\r\n");
  if (end == std::string::npos) return a;
  a.head = raw.substr(0, end + 4);
  a.body = raw.substr(end + 4);
  size_t lineEnd = raw.find("\r\n");
  a.statusLine = raw.substr(0, lineEnd);
  if (a.statusLine.size() > 12) a.status = std::stoi(a.statusLine.substr(9, 3));
  size_t pos = lineEnd + 2;
  while (pos < end) {
    size_t next = raw.find("\r\n", pos);
    std::string line = raw.substr(pos, next - pos);
    size_t colon = line.find(':');
    if (colon != std::string::npos) {
      size_t v = colon + 1;
      while (v < line.size() && line[v] == ' ') ++v;
      a.headers[line.substr(0, colon)] = line.substr(v);
    }
    pos = next + 2;
  }
  return a;
}

// One request on a fresh connection; the whole answer until the server closes.
inline HttpAnswer fetch(uint16_t port, const std::string& request) {
  HttpClient client(port);
  client.send(request);
  return parseAnswer(client.readToClose());
}

// A plain GET that asks the server to close after its answer.
inline HttpAnswer get(uint16_t port, const std::string& target, const std::string& extraHeaders = "") {
  return fetch(port, "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port) +
                         "\r\nConnection: close\r\n" + extraHeaders + "\r\n");
}

}  // namespace tarsel::test
