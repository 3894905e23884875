#pragma once

#include <cstdint>
#include <span>

#include "link/frames/command_frame.h"

namespace tarsel {

class DataConnection;
class SerialLink;

// Where uplink commands go. The station's CommandSender sends them to every
// open link; tests record them.
class CommandSink {
 public:
  virtual ~CommandSink() = default;
  virtual void sendCommand(std::span<const uint8_t> frame) = 0;
  void sendCommand(const CommandFrame& frame) { sendCommand(std::span<const uint8_t>(frame)); }
};

// A link that carries each command as one datagram: the WiFi link.
class DatagramLink {
 public:
  virtual ~DatagramLink() = default;
  virtual void send(std::span<const uint8_t> bytes) = 0;
};

// `send command`: the only way command frames leave the station. A frame goes
// to the serial link when its port is open and, as well, as one datagram to
// the WiFi link while the WiFi-open flag is set. With neither open it is
// dropped without a word: no command waits for an answer.
class CommandSender : public CommandSink {
 public:
  CommandSender(SerialLink& serial, const DataConnection& connection) : serial_(serial), connection_(connection) {}

  // The WiFi link, once it exists; null: commands do not go over WiFi.
  void setDatagramLink(DatagramLink* wifi) { wifi_ = wifi; }

  using CommandSink::sendCommand;
  void sendCommand(std::span<const uint8_t> frame) override;
  // Bare tags ("$SAHRS" five times) go to the serial link only, never over WiFi.
  void writeSerialOnly(std::span<const uint8_t> bytes);

 private:
  SerialLink& serial_;
  const DataConnection& connection_;
  DatagramLink* wifi_ = nullptr;
};

}  // namespace tarsel
