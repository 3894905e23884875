#include "link/data_connection.h"

#include "base/dialogs.h"
#include "base/profile.h"
#include "link/flight_log.h"
#include "link/serial/comm_config.h"
#include "link/serial/port_name.h"
#include "link/serial/serial_link.h"
#include "map/map_page.h"

namespace tarsel {

// The station this was first written for waited 100 ms before releasing the
// flight log, to let its link thread settle. Here the port is driven on the
// user-interface thread and nothing else touches the log, so nothing waits.

DataConnection::DataConnection(SerialLink& serial, FlightLog& log, Profile& profile, Dialogs& dialogs, MapPage& map)
    : serial_(serial), log_(log), profile_(profile), dialogs_(dialogs), map_(&map) {}

bool DataConnection::serialOpen() const {
  return serial_.isOpen();
}

bool DataConnection::openMainLink() {
  closeAll();
  const std::string device = devicePathForPort(storedPortName(profile_));
  const SerialLineSettings settings = decodeLineSettings(CommConfig::fromProfile(profile_));
  if (!serial_.open(device, settings)) {
    dialogs_.showMessage(lookUpText("tarsel::DataConnection", kOpenPortFailedText.data()), MessageIcon::Error);
    return false;
  }
  // A refused reservation still leaves a working link: states are shown and
  // recorded, only not kept in the log.
  log_.reserve();
  if (hooks_.liveFlightOpened) hooks_.liveFlightOpened();
  serial_.armRead();
  return true;
}

void DataConnection::openWifiDataConnection() {
  closeAll();
  wifiOpen_ = true;
  log_.reserve();
  if (hooks_.liveFlightOpened) hooks_.liveFlightOpened();
}

void DataConnection::closeDataConnection() {
  if (wifiOpen_) endWifi();
  if (serial_.isOpen()) {
    if (hooks_.stopPlaybackTimer) hooks_.stopPlaybackTimer();
    serial_.close();
    log_.release();
    becameIdle();
  }
}

void DataConnection::closeAll() {
  if (wifiOpen_) endWifi();
  if (log_.isReserved() || serial_.isOpen()) {
    serial_.close();
    log_.release();
    map_->call(kClearTrackFunction, {});
  }
  log_.setCurrentIndex(0);
  if (playbackEnder_) playbackEnder_();
  if (hooks_.endPlayback) hooks_.endPlayback();
}

void DataConnection::endWifi() {
  wifiOpen_ = false;
  log_.release();
  if (hooks_.wifiClosed) hooks_.wifiClosed();
  becameIdle();
}

void DataConnection::becameIdle() {
  if (closedListener_) closedListener_();
  if (hooks_.becameIdle) hooks_.becameIdle();
}

}  // namespace tarsel
