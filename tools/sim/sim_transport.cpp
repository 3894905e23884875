#include "sim/sim_transport.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <vector>

#include "link/serial/termios_port.h"
#include "sim/simulated_ap.h"

namespace tarsel::sim {
namespace {

using Clock = std::chrono::steady_clock;

std::string lastError(std::string_view what) {
  return std::string(what) + ": " + std::strerror(errno);
}

bool fail(std::string& error, std::string text) {
  error = std::move(text);
  return false;
}

// A byte stream out of one descriptor: bytes queue behind each other and go out
// as the descriptor takes them.
class StreamTransport : public SimTransport {
 public:
  // An AP never waits for its line: beyond this much waiting output, new frames
  // are dropped.
  static constexpr size_t kMaxQueued = 256 * 1024;

  int fd() const override { return fd_; }
  bool wantsWrite() const override { return sent_ < queued_.size(); }
  bool failed() const override { return failed_; }
  uint64_t droppedBytes() const override { return dropped_; }

  void readAvailable(const Sink& sink) override {
    uint8_t buffer[4096];
    for (;;) {
      const ssize_t n = ::read(fd_, buffer, sizeof buffer);
      if (n > 0) {
        sink({buffer, size_t(n)}, false);
        continue;
      }
      if (n < 0 && errno == EINTR) continue;
      if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK)) readEnded(n);
      return;
    }
  }

  void send(const OutgoingFrame& frame) override {
    if (queued_.size() - sent_ + frame.bytes.size() > kMaxQueued) {
      dropped_ += frame.bytes.size();
      return;
    }
    queued_.insert(queued_.end(), frame.bytes.begin(), frame.bytes.end());
  }

  void flush() override {
    while (sent_ < queued_.size()) {
      const ssize_t n = ::write(fd_, queued_.data() + sent_, queued_.size() - sent_);
      if (n > 0) {
        sent_ += size_t(n);
        lastProgress_ = Clock::now();
        continue;
      }
      if (n < 0 && errno == EINTR) continue;
      if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
        stalled();
        break;
      }
      failed_ = true;
      break;
    }
    if (sent_ == queued_.size()) {
      queued_.clear();
      sent_ = 0;
      lastProgress_ = Clock::now();
    }
  }

 protected:
  // 0 from a read: the other end has gone.
  virtual void readEnded(ssize_t n) { failed_ = true; }
  // The descriptor took nothing.
  virtual void stalled() {}

  void discardQueue() {
    dropped_ += queued_.size() - sent_;
    queued_.clear();
    sent_ = 0;
  }

  int fd_ = -1;
  bool failed_ = false;
  std::vector<uint8_t> queued_;
  size_t sent_ = 0;
  uint64_t dropped_ = 0;
  Clock::time_point lastProgress_ = Clock::now();
};

bool makeRaw(int fd) {
  termios t{};
  if (tcgetattr(fd, &t) != 0) return false;
  cfmakeraw(&t);
  t.c_cflag |= CLOCAL | CREAD;
  t.c_cc[VMIN] = 1;
  t.c_cc[VTIME] = 0;
  return tcsetattr(fd, TCSANOW, &t) == 0;
}

class PtyTransport : public StreamTransport {
 public:
  // With nobody reading the terminal its buffer fills; after this long without
  // progress the stale bytes are thrown away, so that a station opening the
  // terminal later sees the live stream, not a backlog.
  static constexpr std::chrono::seconds kNoReaderAfter{2};

  ~PtyTransport() override {
    removeLink();
    if (slave_ >= 0) ::close(slave_);
    if (fd_ >= 0) ::close(fd_);
  }

  bool open(const std::string& path, std::string& error) {
    fd_ = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (fd_ < 0) return fail(error, lastError("posix_openpt"));
    if (grantpt(fd_) != 0 || unlockpt(fd_) != 0) return fail(error, lastError("unlockpt"));
    char name[128];
    if (ptsname_r(fd_, name, sizeof name) != 0) return fail(error, lastError("ptsname"));
    device_ = name;
    // Held open for the whole run: without it the master side reports a hang-up
    // until the station opens the device, and the line settings would be lost.
    slave_ = ::open(name, O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (slave_ < 0) return fail(error, lastError("open " + device_));
    if (!makeRaw(slave_)) return fail(error, lastError("raw mode"));
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0) {
      if (!S_ISLNK(st.st_mode)) return fail(error, path + " exists and is not a symbolic link");
      ::unlink(path.c_str());
    }
    if (::symlink(name, path.c_str()) != 0) return fail(error, lastError("symlink " + path));
    link_ = path;
    return true;
  }

  std::string describe() const override { return "pty " + link_ + " -> " + device_; }

 protected:
  // The master reads nothing from a closed station; it is not a failure here.
  void readEnded(ssize_t) override {}
  void stalled() override {
    if (Clock::now() - lastProgress_ < kNoReaderAfter) return;
    tcflush(slave_, TCIFLUSH);
    discardQueue();
    lastProgress_ = Clock::now();
  }

 private:
  // Only the link this transport made: it may have been replaced meanwhile.
  void removeLink() {
    if (link_.empty()) return;
    char target[256];
    const ssize_t n = ::readlink(link_.c_str(), target, sizeof target - 1);
    if (n > 0 && std::string(target, size_t(n)) == device_) ::unlink(link_.c_str());
  }

  int slave_ = -1;
  std::string device_;
  std::string link_;
};

class SerialTransport : public StreamTransport {
 public:
  bool open(const std::string& device, uint32_t baud, std::string& error) {
    if (!port_.open(device, baud, error)) return false;
    fd_ = port_.fd();
    description_ = "serial " + device + " at " + std::to_string(baud) + " baud";
    return true;
  }

  std::string describe() const override { return description_; }

 private:
  TermiosPort port_;  // owns the descriptor
  std::string description_;
};

class UdpTransport : public SimTransport {
 public:
  // Frames due together travel together, whole, in datagrams up to this size.
  static constexpr size_t kMaxDatagram = 1024;

  ~UdpTransport() override {
    if (fd_ >= 0) ::close(fd_);
  }

  bool open(const Endpoint& listen, const Endpoint& station, std::string& error) {
    fd_ = ::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd_ < 0) return fail(error, lastError("socket"));
    sockaddr_in local = address(listen);
    if (::bind(fd_, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0)
      return fail(error, lastError("bind " + formatEndpoint(listen)));
    socklen_t size = sizeof local;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&local), &size);
    listen_ = {ntohl(local.sin_addr.s_addr), ntohs(local.sin_port)};
    station_ = station;
    return true;
  }

  int fd() const override { return fd_; }
  bool wantsWrite() const override { return false; }

  void readAvailable(const Sink& sink) override {
    uint8_t buffer[65536];
    for (;;) {
      const ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
      if (n >= 0) {
        sink({buffer, size_t(n)}, true);
        continue;
      }
      if (errno == EINTR) continue;
      // EAGAIN: all taken. ECONNREFUSED: a datagram earlier found no station
      // listening, which is no failure of this socket.
      return;
    }
  }

  void send(const OutgoingFrame& frame) override {
    if (!pending_.empty() && pending_.back().size() + frame.bytes.size() <= kMaxDatagram)
      pending_.back().insert(pending_.back().end(), frame.bytes.begin(), frame.bytes.end());
    else
      pending_.push_back(frame.bytes);
  }

  void flush() override {
    const sockaddr_in to = address(station_);
    // Nothing is held back: a datagram the network would not take is lost, as
    // on the air.
    for (const auto& d : pending_)
      ::sendto(fd_, d.data(), d.size(), 0, reinterpret_cast<const sockaddr*>(&to), sizeof to);
    pending_.clear();
  }

  std::string describe() const override {
    return "udp listening on " + formatEndpoint(listen_) + ", sending to " + formatEndpoint(station_);
  }

 private:
  static sockaddr_in address(const Endpoint& e) {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(e.address);
    a.sin_port = htons(e.port);
    return a;
  }

  int fd_ = -1;
  Endpoint listen_, station_;
  std::vector<std::vector<uint8_t>> pending_;
};

}  // namespace

std::unique_ptr<SimTransport> openPtyTransport(const std::string& path, std::string& error) {
  auto t = std::make_unique<PtyTransport>();
  if (!t->open(path, error)) return nullptr;
  return t;
}

std::unique_ptr<SimTransport> openSerialTransport(const std::string& device, uint32_t baud, std::string& error) {
  auto t = std::make_unique<SerialTransport>();
  if (!t->open(device, baud, error)) return nullptr;
  return t;
}

std::unique_ptr<SimTransport> openUdpTransport(const Endpoint& listen, const Endpoint& station, std::string& error) {
  auto t = std::make_unique<UdpTransport>();
  if (!t->open(listen, station, error)) return nullptr;
  return t;
}

}  // namespace tarsel::sim
