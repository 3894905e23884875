/*
 * Opens the tool's link to the AP either through a serial device or over UDP, behind the ApLink
 * send and pump calls. The serial link reads the port directly on the calling thread. The UDP link
 * is woken by a data-arrived callback through a mutex and condition variable, then drains and
 * parses on the caller's thread. openApLink picks the kind from ToolLink.
 */
#include "ap_link.h"

#include <chrono>
#include <condition_variable>
#include <mutex>

#include "link/downlink_dispatcher.h"
#include "link/frames/downlink_parser.h"
#include "link/serial/termios_port.h"
#include "link/wifi/wifi_link.h"

namespace tarsel::cli {
namespace {

// A write to a line that takes nothing for this long counts as failed: at
// 1200 baud the longest command is well within it.
constexpr int kWriteTimeoutMs = 2000;

class SerialApLink : public ApLink {
 public:
  explicit SerialApLink(DownlinkDispatcher& dispatcher) : parser_(dispatcher) {}

  bool open(const ToolLink& link, std::string& error) { return port_.open(link.device, link.baud, error); }

  bool send(std::span<const uint8_t> bytes) override { return port_.write(bytes, kWriteTimeoutMs); }

  bool pump(int timeoutMs) override {
    uint8_t buffer[4096];
    long n = port_.read(buffer, timeoutMs);
    // After the first wait, reads with a zero timeout drain whatever is already buffered; a
    // negative result marks a failed port, and zero means nothing more is there for now.
    while (n > 0) {
      parser_.feed({buffer, size_t(n)});
      n = port_.read(buffer, 0);
    }
    return n >= 0;
  }

 private:
  TermiosPort port_;
  DownlinkParser parser_;
};

class UdpApLink : public ApLink {
 public:
  UdpApLink(DownlinkDispatcher& dispatcher, MapPage& map) : udp_(dispatcher, map, [] { return true; }) {
    udp_.setDataArrived([this] {
      std::lock_guard lock(mutex_);
      arrived_ = true;
      wake_.notify_one();
    });
  }
  // The callback captures this, so it is cleared before the mutex and condition variable it
  // touches are destroyed.
  ~UdpApLink() override { udp_.setDataArrived(nullptr); }

  bool open(const ToolLink& link, std::string& error) {
    if (udp_.start(link.wifi)) return true;
    error = udp_.startError();
    return false;
  }

  bool send(std::span<const uint8_t> bytes) override {
    udp_.send(bytes);
    return true;
  }

  bool pump(int timeoutMs) override {
    {
      std::unique_lock lock(mutex_);
      // The flag keeps a notify that came before the wait and is reset so the next pump waits
      // again; after a timeout, drainAndParse still runs.
      wake_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [this] { return arrived_; });
      arrived_ = false;
    }
    udp_.drainAndParse();
    return true;
  }

 private:
  CMyUDP udp_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool arrived_ = false;
};

}  // namespace

std::unique_ptr<ApLink> openApLink(const ToolLink& link, DownlinkDispatcher& dispatcher, MapPage& map,
                                   std::string& error) {
  if (link.kind == ToolLink::Kind::Serial) {
    auto serial = std::make_unique<SerialApLink>(dispatcher);
    if (!serial->open(link, error)) return nullptr;
    return serial;
  }
  auto udp = std::make_unique<UdpApLink>(dispatcher, map);
  if (!udp->open(link, error)) return nullptr;
  return udp;
}

}  // namespace tarsel::cli
