#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "link/serial/serial_port.h"

namespace tarsel::test {

// A serial port in memory. Tests play the device: they deliver bytes, end
// writes in whole or in part, and fail reads and writes.
class FakeSerialPort : public SerialPort {
 public:
  explicit FakeSerialPort(SerialPortEvents& events) : events_(events) {}

  bool open(const std::string& devicePath, const SerialLineSettings& settings) override {
    openedPath = devicePath;
    openedSettings = settings;
    ++openCount;
    if (refuseOpen) return false;
    open_ = true;
    return true;
  }
  // Like a cancelled overlapped read, the pending read ends as aborted.
  void close() override {
    if (!open_) return;
    open_ = false;
    writeOutstanding = false;
    ++closeCount;
    events_.onReadFailed(IoFailure::Aborted);
  }
  bool isOpen() const override { return open_; }
  bool startWrite(std::span<const uint8_t> bytes) override {
    if (refuseWrite) return false;
    writes.emplace_back(bytes.begin(), bytes.end());
    writeOutstanding = true;
    return true;
  }

  // The device's side.
  void receive(std::span<const uint8_t> bytes) { events_.onBytesReceived(bytes); }
  void receive(std::string_view text) {
    receive(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
  }
  // Ends the outstanding write with `count` of its bytes written (all by default).
  void completeWrite(size_t count) {
    writeOutstanding = false;
    for (size_t i = 0; i < count && i < writes.back().size(); ++i) line.push_back(writes.back()[i]);
    events_.onWriteCompleted(count);
  }
  void completeWrite() { completeWrite(writes.back().size()); }
  void failRead(IoFailure failure = IoFailure::Error) { events_.onReadFailed(failure); }
  void failWrite(IoFailure failure = IoFailure::Error) { events_.onWriteFailed(failure); }

  std::string openedPath;
  SerialLineSettings openedSettings;
  int openCount = 0;
  int closeCount = 0;
  bool refuseOpen = false;
  bool refuseWrite = false;
  bool writeOutstanding = false;
  std::vector<std::vector<uint8_t>> writes;  // each startWrite, as handed over
  std::vector<uint8_t> line;                 // what went out on the line, in order

 private:
  SerialPortEvents& events_;
  bool open_ = false;
};

// Makes one FakeSerialPort for a link and keeps a pointer to it.
struct FakeSerialPortMaker {
  FakeSerialPort* port = nullptr;
  SerialPortFactory factory() {
    return [this](SerialPortEvents& events) {
      auto made = std::make_unique<FakeSerialPort>(events);
      port = made.get();
      return made;
    };
  }
};

}  // namespace tarsel::test
