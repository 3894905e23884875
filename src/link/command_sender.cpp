/*
 * Sends each command frame to whichever of the serial port and WiFi datagram link is open, and
 * bare tags to serial only.
 */
#include "link/command_sender.h"

#include "link/data_connection.h"
#include "link/serial/serial_link.h"

namespace tarsel {

void CommandSender::sendCommand(std::span<const uint8_t> frame) {
  if (serial_.isOpen()) serial_.write(frame);
  if (connection_.wifiOpen() && wifi_) wifi_->send(frame);
}

void CommandSender::writeSerialOnly(std::span<const uint8_t> bytes) {
  serial_.write(bytes);
}

}  // namespace tarsel
