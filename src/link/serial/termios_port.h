#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace tarsel {

// A serial device opened straight through termios, for programs without an
// event loop (the command-line tool): raw 8N1 at a chosen speed, non-blocking,
// read and written by the caller when poll() says so. The station keeps its
// own port on the event loop.
class TermiosPort {
 public:
  TermiosPort() = default;
  ~TermiosPort() { close(); }
  TermiosPort(const TermiosPort&) = delete;
  TermiosPort& operator=(const TermiosPort&) = delete;

  // Whether the line can be set to this speed here.
  static bool supportedBaud(uint32_t baud);

  // Opens the device exclusively, raw 8N1 at `baud`. false with the reason in
  // error (the port stays closed): no such device, held by another program,
  // not a terminal, or a speed the line does not take.
  bool open(const std::string& device, uint32_t baud, std::string& error);
  void close();
  bool isOpen() const { return fd_ >= 0; }
  int fd() const { return fd_; }

  // Waits at most timeoutMs for bytes, then takes what has arrived (up to
  // buffer's size). Returns the count, 0 when nothing came, -1 when the device
  // has failed (unplugged; the port is then closed).
  long read(std::span<uint8_t> buffer, int timeoutMs);
  // Writes every byte, waiting for the line as needed but never longer than
  // timeoutMs in all. false when the device failed or the line took too long.
  bool write(std::span<const uint8_t> bytes, int timeoutMs);

 private:
  int fd_ = -1;
};

}  // namespace tarsel
