#pragma once

#include <netinet/in.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "map/http_cgi.h"
#include "map/http_request.h"

namespace tarsel {

struct HttpServerConfig {
  static constexpr uint16_t kDefaultPort = 8001;

  std::string root;               // the folder served
  uint32_t address = INADDR_ANY;  // host byte order
  uint16_t port = kDefaultPort;   // 0: any free port (tests)

  HttpRequestLimits request;
  CgiLimits cgi;
  // A request's head and body must arrive within this from their first byte
  // (from the connection's start for the first request).
  std::chrono::milliseconds requestTimeout{10000};
  // A kept connection with no request started is closed after this.
  std::chrono::milliseconds idleTimeout{5000};
  // A client that takes nothing of its answer for this long is closed.
  std::chrono::milliseconds sendTimeout{10000};
  // Connections held at once; one more is closed at once, unanswered.
  size_t maxConnections = 100;
  // CGI programs run at once, each on a thread of its own made at start.
  size_t cgiThreads = 4;
  // Connections the system holds before they are taken: enough for a burst of
  // browsers and benchmark clients.
  int listenBacklog = 128;
};

// The station's HTTP server: one thread runs every connection on non-blocking
// sockets (epoll), and a fixed few run CGI programs; the number of threads does
// not grow with the clients. Files are served from beneath the root only.
class HttpServer {
 public:
  explicit HttpServer(HttpServerConfig config);
  ~HttpServer();
  HttpServer(const HttpServer&) = delete;
  HttpServer& operator=(const HttpServer&) = delete;

  // Opens the root, binds, listens and starts the threads. False when the root
  // cannot be opened or the port not bound; error() and errorCode() say why.
  bool start();
  // Ends every connection, kills running CGI programs and joins the threads.
  // Returns within about the time a CGI program takes to be killed.
  void stop();

  bool running() const;
  // The bound port (the one chosen when the config said 0).
  uint16_t port() const;
  const std::string& error() const;
  int errorCode() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace tarsel
