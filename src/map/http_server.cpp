/*
 * An HTTP server built on one epoll loop thread plus a pool of CGI worker threads. The loop owns
 * every Connection: it accepts sockets, reads and parses requests, maps targets to files and
 * writes answers, small files inline and large ones with sendfile. CGI requests become jobs on a
 * mutex-guarded deque; a worker runs the program, formats the answer, pushes it to the done list
 * and writes wakeFd, and the loop then sends it. Connections are referred to by numeric id, not
 * pointer, so a result for a connection that has closed is simply dropped. Each connection has a
 * deadline checked on every turn of the loop.
 */
#include "map/http_server.h"

#include <fcntl.h>
#include <netinet/tcp.h>
#include <signal.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/sendfile.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

#include "link/wifi/tcp_socket.h"
#include "map/http_response.h"
#include "map/http_root.h"
#include "map/http_target.h"

namespace tarsel {
namespace {

using Clock = std::chrono::steady_clock;

// Files up to this size are read into the answer and sent with its head in one
// write; larger ones follow the head straight from the file (no copy through
// the server), the head held back until they join it.
constexpr off_t kInlineFileLimit = 8 * 1024;
// Size of one recv into the stack buffer, and the slack added to the input cap in onReadable.
constexpr size_t kReceiveChunk = 16 * 1024;
// At most this many events per wait; the descriptors are level-triggered, so the rest are reported
// again by the next wait.
constexpr int kMaxEvents = 64;

// Fixed epoll ids for the three internal descriptors; connection ids start at 16 and only grow, so
// they never collide with these, and a late event for a closed connection finds no entry.
constexpr uint64_t kListenId = 1;
constexpr uint64_t kWakeId = 2;
constexpr uint64_t kStopId = 3;
constexpr uint64_t kFirstConnectionId = 16;

// Resets to -1, so a second call on the same field does nothing.
void closeFd(int& fd) {
  if (fd >= 0) ::close(fd);
  fd = -1;
}

// Moves Reading -> Writing -> Reading (keep-alive) or closed, with Cgi between Reading and Writing
// for program runs. Erasing it from the map closes both descriptors through the destructor.
struct Connection {
  enum class Phase { Reading, Writing, Cgi };
  int fd = -1;
  std::string in;
  std::string out;
  size_t outSent = 0;
  // A large file sent after out: bytes [fileOffset, fileEnd) go by sendfile once out is fully
  // sent.
  int fileFd = -1;
  off_t fileOffset = 0;
  off_t fileEnd = 0;
  Phase phase = Phase::Reading;
  // Set at the first byte of a request so the request deadline is not extended by later bytes.
  bool requestStarted = false;
  bool peerClosed = false;
  bool closeAfter = false;
  Clock::time_point deadline;
  // The epoll mask last registered, kept so setInterest can skip unchanged updates.
  uint32_t interest = 0;

  ~Connection() {
    closeFd(fileFd);
    closeFd(fd);
  }
};

// Carries the connection id rather than a reference, since the connection may close while the
// program runs.
struct CgiJob {
  uint64_t connection;
  CgiRun run;
  std::time_t lastModified;
  bool close;
};

struct CgiDone {
  uint64_t connection;
  std::string response;
};

// The Date header changes once a second; it is formatted once per second.
class DateCache {
 public:
  // The view stays valid until a later call in a new second rewrites text_; only the loop thread
  // uses it, and workers call httpDate themselves.
  std::string_view now() {
    std::time_t t = std::time(nullptr);
    if (t != when_) {
      when_ = t;
      text_ = httpDate(t);
    }
    return text_;
  }

 private:
  std::time_t when_ = -1;
  std::string text_;
};

}  // namespace

struct HttpServer::Impl {
  HttpServerConfig config;
  HttpRoot root;
  TcpSocket listener;
  int epollFd = -1;
  int wakeFd = -1;  // a CGI run finished
  int stopFd = -1;  // written once at stop, never read: every wait sees it
  uint16_t port = 0;
  std::string error;
  int errorCode = 0;
  std::atomic<bool> running{false};

  std::thread loop;
  std::vector<std::thread> workers;
  std::mutex mutex;
  std::condition_variable jobReady;
  std::deque<CgiJob> jobs;
  std::vector<CgiDone> done;
  bool stopping = false;  // under mutex

  // Loop thread only.
  std::unordered_map<uint64_t, std::unique_ptr<Connection>> connections;
  uint64_t nextId = kFirstConnectionId;
  // Connections that went back to Reading with bytes already buffered, or with the peer gone; run
  // drains them after each batch of events.
  std::vector<uint64_t> pendingInput;
  DateCache date;

  explicit Impl(HttpServerConfig c) : config(std::move(c)) {}

  bool start();
  void stop();
  void run();
  void worker();

  void acceptAll();
  void takeFinishedRuns();
  void closeConnection(uint64_t id);
  void setInterest(uint64_t id, Connection& c, uint32_t events);
  // Each returns false once the connection is closed.
  bool onReadable(uint64_t id, Connection& c);
  bool processInput(uint64_t id, Connection& c);
  bool answer(uint64_t id, Connection& c, const HttpRequest& request);
  bool serveFile(uint64_t id, Connection& c, HttpRoot::File& file, const HttpTarget& target);
  bool startWriting(uint64_t id, Connection& c);
  bool flush(uint64_t id, Connection& c);
  // closeAfter is ORed so a close already decided for this connection is never undone.
  bool respond(uint64_t id, Connection& c, std::string response, bool close) {
    c.out = std::move(response);
    c.outSent = 0;
    c.closeAfter = c.closeAfter || close;
    return startWriting(id, c);
  }
};

HttpServer::HttpServer(HttpServerConfig config) : impl_(std::make_unique<Impl>(std::move(config))) {}

HttpServer::~HttpServer() {
  stop();
}

bool HttpServer::start() {
  return impl_->start();
}
void HttpServer::stop() {
  impl_->stop();
}
bool HttpServer::running() const {
  return impl_->running;
}
uint16_t HttpServer::port() const {
  return impl_->port;
}
const std::string& HttpServer::error() const {
  return impl_->error;
}
int HttpServer::errorCode() const {
  return impl_->errorCode;
}

bool HttpServer::Impl::start() {
  if (running) return true;
  if (!root.open(config.root)) {
    errorCode = errno;
    error = "cannot open " + config.root + ": " + std::strerror(errorCode);
    return false;
  }
  try {
    listener.create(SOCK_STREAM);
    listener.bind(TcpSocket::address(config.address, config.port));
    listener.listen(config.listenBacklog);
  } catch (const MySocketException& e) {
    errorCode = e.errorCode();
    error = e.message() + " " + std::strerror(errorCode);
    listener.cleanUp();
    return false;
  }
  ::fcntl(listener.handle(), F_SETFL, ::fcntl(listener.handle(), F_GETFL) | O_NONBLOCK);
  // Reading the bound address back reports the real port when the configured port is 0 and the
  // system picks one.
  sockaddr_in bound{};
  socklen_t size = sizeof bound;
  ::getsockname(listener.handle(), reinterpret_cast<sockaddr*>(&bound), &size);
  port = ntohs(bound.sin_port);

  epollFd = ::epoll_create1(EPOLL_CLOEXEC);
  wakeFd = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  stopFd = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  if (epollFd < 0 || wakeFd < 0 || stopFd < 0) {
    errorCode = errno;
    error = std::string("cannot start the event loop: ") + std::strerror(errorCode);
    closeFd(epollFd);
    closeFd(wakeFd);
    closeFd(stopFd);
    listener.cleanUp();
    return false;
  }
  // Plain EPOLLIN, level-triggered: the listener and both eventfds stay reported until drained.
  auto watch = [this](int fd, uint64_t id) {
    epoll_event ev{};
    ev.events = EPOLLIN;
    ev.data.u64 = id;
    ::epoll_ctl(epollFd, EPOLL_CTL_ADD, fd, &ev);
  };
  watch(listener.handle(), kListenId);
  watch(wakeFd, kWakeId);
  watch(stopFd, kStopId);

  // Reset so start works again after stop; running is set before the threads start.
  stopping = false;
  running = true;
  loop = std::thread([this] { run(); });
  for (size_t i = 0; i < config.cgiThreads; ++i) workers.emplace_back([this] { worker(); });
  return true;
}

// Order matters: stopping is set under the lock so no worker misses it, stopFd wakes the loop and
// stays readable for any run given it, and the threads are joined before connections and
// descriptors they use are destroyed.
void HttpServer::Impl::stop() {
  if (!running) return;
  {
    std::lock_guard lock(mutex);
    stopping = true;
  }
  uint64_t one = 1;
  [[maybe_unused]] ssize_t w = ::write(stopFd, &one, sizeof one);
  jobReady.notify_all();
  if (loop.joinable()) loop.join();
  for (std::thread& t : workers) t.join();
  workers.clear();
  connections.clear();
  jobs.clear();
  done.clear();
  listener.cleanUp();
  closeFd(epollFd);
  closeFd(wakeFd);
  closeFd(stopFd);
  running = false;
}

// The wait ends at the nearest deadline, and at least once a second; with no connections, or only
// CGI ones, it waits without limit. Example: a deadline 20.3 ms away gives a 21 ms timeout, one
// 2.5 s away gives 1000.
void HttpServer::Impl::run() {
  epoll_event events[kMaxEvents];
  bool stop = false;
  while (!stop) {
    int timeout = -1;
    if (!connections.empty()) {
      Clock::time_point nearest = Clock::time_point::max();
      for (auto& [id, c] : connections)
        if (c->phase != Connection::Phase::Cgi && c->deadline < nearest) nearest = c->deadline;
      if (nearest != Clock::time_point::max()) {
        auto ms = std::chrono::ceil<std::chrono::milliseconds>(nearest - Clock::now()).count();
        timeout = static_cast<int>(std::clamp<long long>(ms, 0, 1000));
      }
    }
    int n = ::epoll_wait(epollFd, events, kMaxEvents, timeout);
    // Any other wait failure ends the loop.
    if (n < 0 && errno != EINTR) break;
    for (int i = 0; i < n; ++i) {
      uint64_t id = events[i].data.u64;
      uint32_t ev = events[i].events;
      // The stop event discards the rest of this batch.
      if (id == kStopId) {
        stop = true;
        break;
      }
      if (id == kListenId) {
        acceptAll();
        continue;
      }
      if (id == kWakeId) {
        takeFinishedRuns();
        continue;
      }
      auto found = connections.find(id);
      if (found == connections.end()) continue;
      Connection& c = *found->second;
      // EPOLLERR closes the connection in any phase, Cgi included, and a finished run for it is
      // then dropped.
      if (ev & EPOLLERR) {
        closeConnection(id);
        continue;
      }
      // Events that do not fit the phase are ignored; a Cgi connection has no read or write
      // interest.
      if (c.phase == Connection::Phase::Reading && (ev & (EPOLLIN | EPOLLHUP | EPOLLRDHUP)))
        onReadable(id, c);
      else if (c.phase == Connection::Phase::Writing && (ev & (EPOLLOUT | EPOLLHUP)))
        flush(id, c);
    }
    // Handling one queued connection may queue it again when its next pipelined request is
    // answered at once, so the list is swapped and rechecked until empty.
    while (!pendingInput.empty()) {
      std::vector<uint64_t> ids;
      ids.swap(pendingInput);
      for (uint64_t id : ids) {
        auto found = connections.find(id);
        // Phase is checked again because the connection may have moved to Cgi or Writing since it
        // was queued.
        if (found != connections.end() && found->second->phase == Connection::Phase::Reading)
          processInput(id, *found->second);
      }
    }
    // A client that sends nothing, trickles, or takes nothing is dropped at its
    // deadline; the others never wait for it.
    Clock::time_point now = Clock::now();
    // Ids are collected first because closing erases from the map being iterated; Cgi connections
    // have no deadline.
    std::vector<uint64_t> expired;
    for (auto& [id, c] : connections)
      if (c->phase != Connection::Phase::Cgi && c->deadline <= now) expired.push_back(id);
    for (uint64_t id : expired) closeConnection(id);
  }
}

// Drains every pending connection, since the listener is non-blocking and level-triggered.
void HttpServer::Impl::acceptAll() {
  while (true) {
    int fd = ::accept4(listener.handle(), nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (fd < 0) {
      if (errno == EINTR || errno == ECONNABORTED) continue;
      return;  // EAGAIN, or out of descriptors until some close
    }
    // Over the limit a connection is accepted and closed at once, so it does not sit in the
    // backlog.
    if (connections.size() >= config.maxConnections) {
      ::close(fd);
      continue;
    }
    // Heads and small bodies go out in one send, so Nagle's delay would only slow answers.
    int on = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    uint64_t id = nextId++;
    auto c = std::make_unique<Connection>();
    c->fd = fd;
    c->deadline = Clock::now() + config.requestTimeout;
    c->interest = EPOLLIN | EPOLLRDHUP;
    epoll_event ev{};
    ev.events = c->interest;
    ev.data.u64 = id;
    // On failure the unique_ptr is destroyed and its destructor closes fd.
    if (::epoll_ctl(epollFd, EPOLL_CTL_ADD, fd, &ev) != 0) continue;  // c closes fd
    connections.emplace(id, std::move(c));
  }
}

// Destroys the Connection: callers must not touch it afterwards, which is why the handlers return
// false once they call this.
void HttpServer::Impl::closeConnection(uint64_t id) {
  connections.erase(id);
}

// Interest 0 is used in the Cgi phase: only EPOLLERR and EPOLLHUP can then be reported.
void HttpServer::Impl::setInterest(uint64_t id, Connection& c, uint32_t events) {
  if (c.interest == events) return;
  c.interest = events;
  epoll_event ev{};
  ev.events = events;
  ev.data.u64 = id;
  ::epoll_ctl(epollFd, EPOLL_CTL_MOD, c.fd, &ev);
}

// Reading stops once the buffer reaches the cap, leaving the rest in the socket; with the default
// limits (8 KiB head, 64 KiB body) the cap is 90112 bytes.
bool HttpServer::Impl::onReadable(uint64_t id, Connection& c) {
  // Never more than a whole request can hold: the parser refuses beyond it.
  const size_t cap = config.request.maxHead + config.request.maxBody + kReceiveChunk;
  char chunk[kReceiveChunk];
  while (!c.peerClosed && c.in.size() < cap) {
    ssize_t r = ::recv(c.fd, chunk, sizeof chunk, 0);
    if (r > 0) c.in.append(chunk, static_cast<size_t>(r));
    // A short read took all there was; the next readiness brings the rest.
    if (r > 0 && static_cast<size_t>(r) < kReceiveChunk) break;
    if (r > 0) continue;
    if (r == 0) {
      c.peerClosed = true;
      break;
    }
    if (errno == EINTR) continue;
    // Any other receive error closes the connection without an answer.
    if (errno == EAGAIN || errno == EWOULDBLOCK) break;
    closeConnection(id);
    return false;
  }
  return processInput(id, c);
}

// Every read and every queued request leads here; a parse happens only with bytes in hand.
bool HttpServer::Impl::processInput(uint64_t id, Connection& c) {
  if (c.in.empty()) {
    if (c.peerClosed) {
      closeConnection(id);
      return false;
    }
    setInterest(id, c, EPOLLIN | EPOLLRDHUP);
    return true;
  }
  // The request deadline starts at a request's first byte; after an answer the connection waits
  // with the idle timeout until then.
  if (!c.requestStarted) {
    c.requestStarted = true;
    c.deadline = Clock::now() + config.requestTimeout;
  }
  HttpParseResult parsed = parseHttpRequest(c.in, config.request);
  switch (parsed.outcome) {
    case HttpParseOutcome::NeedMore:
      if (c.peerClosed) {
        closeConnection(id);
        return false;
      }
      setInterest(id, c, EPOLLIN | EPOLLRDHUP);
      return true;
    case HttpParseOutcome::Ignored:
      closeConnection(id);
      return false;
    case HttpParseOutcome::Refused:
      // The rest of the input is dropped, as the connection closes after the refusal.
      c.in.clear();
      return respond(id, c, errorResponse(parsed.status, date.now(), true), true);
    case HttpParseOutcome::Complete:
      break;
  }
  // Only this request's bytes are removed; pipelined bytes after them stay for the next round.
  c.in.erase(0, parsed.consumed);
  c.requestStarted = false;
  return answer(id, c, parsed.request);
}

bool HttpServer::Impl::answer(uint64_t id, Connection& c, const HttpRequest& request) {
  // A client that has already half-closed cannot send another request, so the answer closes too.
  const bool close = !request.keepAlive() || c.peerClosed;
  // The host can end up in a Location line, so a bad one is refused and the connection closed.
  if (!request.host.empty() && !isValidHost(request.host))
    return respond(id, c, errorResponse(400, date.now(), true), true);
  HttpTarget target = mapHttpTarget(request.target, request.host, request.referer);
  switch (target.kind) {
    case HttpTarget::Kind::BadRequest:
      return respond(id, c, errorResponse(400, date.now(), true), true);
    case HttpTarget::Kind::NotFound:
      return respond(id, c, errorResponse(404, date.now(), close), close);
    case HttpTarget::Kind::Redirect:
      return respond(id, c,
                     redirectResponse(redirectLocation(request.host, request.referer, target.path), date.now(), close),
                     close);
    case HttpTarget::Kind::File:
      break;
  }
  // Never served, not even an error page.
  if (target.extension == "blsp") {
    closeConnection(id);
    return false;
  }
  // relative comes from mapHttpTarget, which the File kind vouches for as checked.
  HttpRoot::File file = root.openFile(target.relative);
  if (file.status == HttpRoot::File::Status::NotFound)
    return respond(id, c, errorResponse(404, date.now(), close), close);
  if (file.status == HttpRoot::File::Status::Unreadable)
    return respond(id, c, errorResponse(500, date.now(), close), close);
  // Set before serveFile, which copies it into the head's Connection header.
  c.closeAfter = close;
  if (target.extension != "cgi" && target.extension != "exe") return serveFile(id, c, file, target);

  // Any execute bit counts; the descriptor is closed since the program is started by its path.
  const bool executable = (file.info.st_mode & (S_IXUSR | S_IXGRP | S_IXOTH)) != 0;
  std::time_t modified = file.info.st_mtime;
  closeFd(file.fd);
  if (!executable) return respond(id, c, errorResponse(500, date.now(), close), close);
  CgiJob job;
  job.connection = id;
  // Example: realPath "/srv/www/" and file "bin/map.cgi" give program "/srv/www/bin/map.cgi" and
  // working folder "/srv/www/bin/".
  job.run.program = root.realPath() + file.relative;
  job.run.workingFolder = job.run.program.substr(0, job.run.program.rfind('/') + 1);
  // Programs compare with the standard upper-case names, whatever the client wrote.
  job.run.method = request.isPost() ? "POST" : "GET";
  job.run.query = target.query;
  job.run.body = request.body;
  job.lastModified = modified;
  job.close = close;
  // In Cgi phase the connection is neither read nor timed out until its result comes back through
  // takeFinishedRuns.
  c.phase = Connection::Phase::Cgi;
  setInterest(id, c, 0);
  {
    std::lock_guard lock(mutex);
    jobs.push_back(std::move(job));
  }
  jobReady.notify_one();
  return true;
}

// Takes over file.fd: closed here for small files, moved into the connection for large ones.
bool HttpServer::Impl::serveFile(uint64_t id, Connection& c, HttpRoot::File& file, const HttpTarget& target) {
  ResponseHead head;
  head.contentType = contentTypeFor(target.extension);
  head.lastModified = file.info.st_mtime;
  head.close = c.closeAfter;
  c.out.clear();
  c.outSent = 0;
  // Example: stat said 5000 bytes but only 3000 can be read; the head is rebuilt with length 3000
  // so Content-Length matches the bytes sent.
  if (file.info.st_size <= kInlineFileLimit) {
    // The body is read straight after the head; a file that shrank meanwhile
    // gets its head again with the length it really had.
    const size_t size = static_cast<size_t>(file.info.st_size);
    head.contentLength = size;
    appendResponseHead(c.out, head, date.now());
    const size_t at = c.out.size();
    c.out.resize(at + size);
    size_t got = 0;
    // pread at offset got, so a short read continues where it stopped.
    while (got < size) {
      ssize_t r = ::pread(file.fd, c.out.data() + at + got, size - got, static_cast<off_t>(got));
      if (r > 0) {
        got += static_cast<size_t>(r);
      } else if (r == 0) {
        break;
      } else if (errno != EINTR) {
        closeFd(file.fd);
        return respond(id, c, errorResponse(500, date.now(), c.closeAfter), c.closeAfter);
      }
    }
    closeFd(file.fd);
    if (got < size) {
      std::string body = c.out.substr(at, got);
      c.out.clear();
      head.contentLength = got;
      appendResponseHead(c.out, head, date.now());
      c.out += body;
    }
  } else {
    // The length comes from stat; a file that changes size later is caught in flush.
    head.contentLength = static_cast<size_t>(file.info.st_size);
    appendResponseHead(c.out, head, date.now());
    c.fileFd = file.fd;
    file.fd = -1;
    c.fileOffset = 0;
    c.fileEnd = file.info.st_size;
  }
  return startWriting(id, c);
}

// Every answer passes here, so the send deadline restarts with each one.
bool HttpServer::Impl::startWriting(uint64_t id, Connection& c) {
  c.phase = Connection::Phase::Writing;
  c.deadline = Clock::now() + config.sendTimeout;
  return flush(id, c);
}

// Sends out, then the file range; returns with EPOLLOUT interest while anything remains.
bool HttpServer::Impl::flush(uint64_t id, Connection& c) {
  bool progress = false;
  while (c.outSent < c.out.size()) {
    // MSG_MORE while a file follows lets the head share packets with the first file bytes.
    const int more = c.fileFd >= 0 ? MSG_MORE : 0;
    ssize_t s = ::send(c.fd, c.out.data() + c.outSent, c.out.size() - c.outSent, MSG_NOSIGNAL | more);
    if (s > 0) {
      c.outSent += static_cast<size_t>(s);
      progress = true;
      continue;
    }
    if (s < 0 && errno == EINTR) continue;
    if (s < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
    closeConnection(id);
    return false;
  }
  while (c.outSent == c.out.size() && c.fileFd >= 0 && c.fileOffset < c.fileEnd) {
    // sendfile advances fileOffset itself; a return of 0 means the file ended before fileEnd.
    ssize_t s = ::sendfile(c.fd, c.fileFd, &c.fileOffset, static_cast<size_t>(c.fileEnd - c.fileOffset));
    if (s > 0) {
      progress = true;
      continue;
    }
    if (s < 0 && errno == EINTR) continue;
    if (s < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
    // The file shrank or failed under the answer: its length can no longer be kept.
    closeConnection(id);
    return false;
  }
  if (c.outSent < c.out.size() || (c.fileFd >= 0 && c.fileOffset < c.fileEnd)) {
    // The deadline moves only when bytes went out, so a client that takes nothing is dropped
    // sendTimeout after its last progress.
    if (progress) c.deadline = Clock::now() + config.sendTimeout;
    setInterest(id, c, EPOLLOUT);
    return true;
  }
  // The whole answer is out.
  c.out.clear();
  c.outSent = 0;
  closeFd(c.fileFd);
  // closeAfter covers a refused request, a bad host or target, and a client that did not keep the
  // connection alive.
  if (c.closeAfter) {
    // Tell the client the answer is complete before the socket goes.
    ::shutdown(c.fd, SHUT_WR);
    closeConnection(id);
    return false;
  }
  // Keep-alive: the next request gets the idle timeout until its first byte arrives.
  c.phase = Connection::Phase::Reading;
  c.deadline = Clock::now() + config.idleTimeout;
  // When the peer has closed with nothing left, processInput from the queue closes the connection.
  if (c.in.empty() && !c.peerClosed) {
    setInterest(id, c, EPOLLIN | EPOLLRDHUP);
    return true;
  }
  // Requests sent ahead are taken after this round of events, not from inside
  // this answer, so a long run of them cannot deepen the stack.
  pendingInput.push_back(id);
  return true;
}

void HttpServer::Impl::takeFinishedRuns() {
  uint64_t count;
  // Reading resets the eventfd counter, so one read covers any number of runs finished since.
  [[maybe_unused]] ssize_t r = ::read(wakeFd, &count, sizeof count);
  std::vector<CgiDone> finished;
  {
    std::lock_guard lock(mutex);
    finished.swap(done);
  }
  // The list is swapped out under the lock and handled without it, so workers are not held while
  // answers are sent.
  for (CgiDone& d : finished) {
    auto found = connections.find(d.connection);
    // The connection may have closed during the run, for example on EPOLLERR; its result is
    // dropped.
    if (found == connections.end()) continue;
    Connection& c = *found->second;
    c.out = std::move(d.response);
    c.outSent = 0;
    startWriting(d.connection, c);
  }
}

void HttpServer::Impl::worker() {
  while (true) {
    CgiJob job;
    {
      std::unique_lock lock(mutex);
      // stopping is checked before the queue, so queued jobs are abandoned at stop.
      jobReady.wait(lock, [this] { return stopping || !jobs.empty(); });
      if (stopping) return;
      job = std::move(jobs.front());
      jobs.pop_front();
    }
    // The run is given the same stop descriptor that ends the loop.
    CgiOutput output = runCgi(job.run, config.cgi, stopFd);
    // Formatted here because DateCache belongs to the loop thread.
    std::string date = httpDate(std::time(nullptr));
    std::string response;
    if (output.ok) {
      ResponseHead head;
      // Output without a content type is sent as text/html; a failed run becomes a 500 page.
      head.contentType = output.contentType.empty() ? std::string_view("text/html") : output.contentType;
      head.contentLength = output.body.size();
      head.lastModified = job.lastModified;
      head.close = job.close;
      appendResponseHead(response, head, date);
      response += output.body;
    } else {
      response = errorResponse(500, date, job.close);
    }
    {
      std::lock_guard lock(mutex);
      // After stop the result is discarded; the loop and connections are being torn down.
      if (stopping) return;
      done.push_back({job.connection, std::move(response)});
    }
    // Written after the lock is released; the loop takes every result found in done on the next
    // wake.
    uint64_t one = 1;
    [[maybe_unused]] ssize_t w = ::write(wakeFd, &one, sizeof one);
  }
}

}  // namespace tarsel
