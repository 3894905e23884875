#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>

#include "sim/sim_options.h"

namespace tarsel::sim {

struct OutgoingFrame;

// The simulated AP's end of a link: a pseudo-terminal, a serial device or a UDP
// socket. One file descriptor to poll; frames queue and go out as the link
// takes them, never blocking the simulation.
class SimTransport {
 public:
  // Received bytes: a piece of the byte stream, or one whole datagram.
  using Sink = std::function<void(std::span<const uint8_t> bytes, bool datagram)>;

  virtual ~SimTransport() = default;

  virtual int fd() const = 0;
  // Takes what has arrived, without waiting.
  virtual void readAvailable(const Sink& sink) = 0;
  virtual void send(const OutgoingFrame& frame) = 0;
  // Writes what the link takes now; the rest waits for the next call.
  virtual void flush() = 0;
  virtual bool wantsWrite() const = 0;
  // The line printed when the link is ready.
  virtual std::string describe() const = 0;
  // Set when the link has failed for good (a device unplugged); the simulator ends.
  virtual bool failed() const { return false; }
  // Bytes thrown away because the link would not take them.
  virtual uint64_t droppedBytes() const { return 0; }
};

// A pseudo-terminal in raw mode, with `path` a symbolic link to its device
// (replacing an earlier link there, never any other file); the link is removed
// when the transport goes.
std::unique_ptr<SimTransport> openPtyTransport(const std::string& path, std::string& error);
std::unique_ptr<SimTransport> openSerialTransport(const std::string& device, uint32_t baud, std::string& error);
// Listens on `listen` and sends to `station`. A listen port of 0 takes one the
// system chooses; describe() names it.
std::unique_ptr<SimTransport> openUdpTransport(const Endpoint& listen, const Endpoint& station, std::string& error);

}  // namespace tarsel::sim
