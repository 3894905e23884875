#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "link/serial/serial_port.h"
#include "link/serial/transmit_queue.h"

namespace tarsel {

class Dialogs;
class DownlinkParser;

inline constexpr std::string_view kSerialReadFailedText = "串口读操作失败！请重新运行程序！";
inline constexpr std::string_view kSerialWriteFailedText = "串口写操作失败！请重新运行程序！";

// The main link to the AP over a serial port: the transmit queue on the way
// out, and on the way in one parse pass per received byte, exactly as if the
// port were read one byte at a time. Opening, closing and the flight log around
// them belong to DataConnection.
//
// A frame handler may show a modal box, whose nested event loop can deliver
// more bytes while the pass is still running. The read is not re-armed until
// the pass ends, so such bytes wait in the link's inbox and are parsed, one
// pass each, once it has ended.
class SerialLink : private SerialPortEvents {
 public:
  // Bytes held unparsed, as while a pass is running (a box is open); at 10
  // status frames a second this is over a quarter of an hour of flight. Beyond
  // it, arriving bytes are dropped and counted, as a full driver queue would
  // drop them.
  static constexpr size_t kHeldInputLimit = 1u << 20;

  SerialLink(const SerialPortFactory& makePort, DownlinkParser& parser, Dialogs& dialogs);
  SerialLink(const SerialLink&) = delete;
  SerialLink& operator=(const SerialLink&) = delete;

  // Opens the port and resets the receive state and the transmit queue. The
  // read is armed by armRead once the station is ready for bytes.
  bool open(const std::string& devicePath, const SerialLineSettings& settings);
  // Cancels what is outstanding and closes the port. Bytes not yet parsed are
  // dropped.
  void close();
  bool isOpen() const { return port_->isOpen(); }

  // Ready for the next byte: applies the parser's skip count first, as it must
  // be applied before a byte is appended. Does nothing when already armed.
  void armRead();
  bool readArmed() const { return readArmed_; }

  // Queues bytes for the AP; nothing when the port is closed, as it is from
  // the first read or write failure on. A write that
  // would overflow the queue is refused (see queue().refusedWrites()).
  void write(std::span<const uint8_t> bytes);

  const TransmitQueue& queue() const { return queue_; }
  size_t heldInput() const { return inbox_.size() - inboxStart_; }
  uint64_t droppedInput() const { return droppedInput_; }
  // The port, for the adapter that pumps its device (and for tests).
  SerialPort& port() { return *port_; }

 private:
  void onBytesReceived(std::span<const uint8_t> bytes) override;
  void onWriteCompleted(size_t written) override;
  void onReadFailed(IoFailure failure) override;
  void onWriteFailed(IoFailure failure) override;

  void drainInbox();
  void failWrite();
  // The first failure closes the port and is shown; the program quits after it.
  void fail(std::string_view text);

  DownlinkParser& parser_;
  Dialogs& dialogs_;
  std::unique_ptr<SerialPort> port_;
  TransmitQueue queue_;
  std::vector<uint8_t> inbox_;
  size_t inboxStart_ = 0;
  bool readArmed_ = false;
  bool draining_ = false;
  // Later failures (a read and a write failing together) add nothing.
  bool failed_ = false;
  uint64_t droppedInput_ = 0;
};

}  // namespace tarsel
