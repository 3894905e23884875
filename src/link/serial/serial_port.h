#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>

#include "link/serial/comm_config.h"
#include "link/serial/transmit_queue.h"

namespace tarsel {

// How an outstanding read or write ended without data.
enum class IoFailure {
  Aborted,  // the link closed the port under it: not a failure of the line
  Error,    // the device failed (unplugged, driver error)
};

// What a serial port reports to its link. Every call comes on the thread that
// runs the link (the user-interface thread).
class SerialPortEvents {
 public:
  virtual ~SerialPortEvents() = default;
  // Bytes that arrived, in order; any number at a time.
  virtual void onBytesReceived(std::span<const uint8_t> bytes) = 0;
  // The outstanding write ended; `written` of its bytes went out.
  virtual void onWriteCompleted(size_t written) = 0;
  virtual void onReadFailed(IoFailure failure) = 0;
  virtual void onWriteFailed(IoFailure failure) = 0;
};

// The device under the main link: the station's QSerialPort adapter, or a fake
// port in tests. At most one write is outstanding at a time (the transmit queue
// sees to it); startWrite copies the bytes it is given.
class SerialPort : public WriteTarget {
 public:
  // Opens the device for reading and writing, exclusively, with the line
  // settings applied. false: it could not be opened and stays closed.
  virtual bool open(const std::string& devicePath, const SerialLineSettings& settings) = 0;
  // Cancels what is outstanding and closes. A read or write cut short reports
  // IoFailure::Aborted, if anything.
  virtual void close() = 0;
  virtual bool isOpen() const = 0;
};

// Makes the port for a link; the port reports to `events` for its whole life.
using SerialPortFactory = std::function<std::unique_ptr<SerialPort>(SerialPortEvents& events)>;

// A station without serial ports: every open fails.
class NoSerialPort : public SerialPort {
 public:
  bool open(const std::string&, const SerialLineSettings&) override { return false; }
  void close() override {}
  bool isOpen() const override { return false; }
  bool startWrite(std::span<const uint8_t>) override { return false; }
};

}  // namespace tarsel
