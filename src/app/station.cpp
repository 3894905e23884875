#include "app/station.h"

namespace tarsel {

Station::Station(ProgramPaths paths, Dialogs& dialogs, Edition edition, SerialPortFactory makePort)
    : paths_(std::move(paths)),
      profile_(paths_.configFile),
      dialogs_(dialogs),
      edition_(edition),
      publisher_(flightLog_),
      dispatcher_(dialogs_, *map_, publisher_, consumers_, paths_.dataFolder),
      parser_(dispatcher_),
      serial_(makePort, parser_, dialogs_),
      connection_(serial_, flightLog_, profile_, dialogs_, *map_),
      sender_(serial_, connection_),
      wifi_(dispatcher_, *map_, [this] { return connection_.wifiOpen(); }) {
  // The attitude alignment request goes to the serial link only.
  dispatcher_.hooks().writeSerial = [this](std::span<const uint8_t> bytes) { sender_.writeSerialOnly(bytes); };
  sender_.setDatagramLink(&wifi_);
}

void Station::setMapPage(MapPage& map) {
  map_ = &map;
  dispatcher_.setMapPage(map);
  connection_.setMapPage(map);
  wifi_.setMapPage(map);
}

}  // namespace tarsel
