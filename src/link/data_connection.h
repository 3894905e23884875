#pragma once

#include <functional>
#include <string_view>

#include "base/text_catalogue.h"

namespace tarsel {

class Dialogs;
class FlightLog;
class MapPage;
class Profile;
class SerialLink;

inline constexpr std::string_view kOpenPortFailedText =
    TARSEL_TEXT_NOOP("tarsel::DataConnection", "Failed to Open COM Port");
// The map page function that clears the aircraft's track line.
inline constexpr std::string_view kClearTrackFunction = "clearlineStringplane";

// What the main window and the playback do when the data connection changes.
// Each may be left empty.
struct DataConnectionHooks {
  // A serial or WiFi connection opened: the main window hides its playback bar,
  // lays out its panes for a live flight and names the data file after the
  // local time.
  std::function<void()> liveFlightOpened;
  // The WiFi connection ended: the main window hides its flight data bar.
  // becameIdle follows.
  std::function<void()> wifiClosed;
  // A live connection closed: the main window lays out its panes for the idle state.
  std::function<void()> becameIdle;
  // "Close Data Connection(&C)" with the serial link open stops the playback timer.
  std::function<void()> stopPlaybackTimer;
  // Before any source opens: the playback stops its timer and lets go of its file.
  std::function<void()> endPlayback;
};

// The station's one data connection at a time: the serial link, the WiFi link
// (the WiFi-open flag) or a playback. Opening one first closes whichever is
// open; every live connection gets a fresh flight log.
class DataConnection {
 public:
  DataConnection(SerialLink& serial, FlightLog& log, Profile& profile, Dialogs& dialogs, MapPage& map);
  DataConnection(const DataConnection&) = delete;
  DataConnection& operator=(const DataConnection&) = delete;

  void setHooks(DataConnectionHooks hooks) { hooks_ = std::move(hooks); }
  DataConnectionHooks& hooks() { return hooks_; }
  // The station's own listener for a live connection closing, kept apart from
  // the window's hooks, which the window replaces as a whole.
  void setClosedListener(std::function<void()> listener) { closedListener_ = std::move(listener); }
  // The station's playback, ended by closeAll before the window's hook runs.
  void setPlaybackEnder(std::function<void()> ender) { playbackEnder_ = std::move(ender); }
  void setMapPage(MapPage& map) { map_ = &map; }

  // "Open Com Data Connetion(&R)": opens the port named by "Settings"/"COMPORT"
  // with the line settings of "Settings"/"COMCONF". On failure "Failed to Open
  // COM Port" is shown and the link stays closed.
  bool openMainLink();
  // "Open Wifi Data Connetion(&W)": from now on the WiFi link's data is flight
  // data and commands go to it. Nothing is sent at this moment.
  void openWifiDataConnection();
  // "Close Data Connection(&C)". A playback is not ended by it.
  void closeDataConnection();
  // Ends whatever source is open: the first step of opening any of them.
  void closeAll();

  bool wifiOpen() const { return wifiOpen_; }
  bool serialOpen() const;
  // Whether "Close Data Connection(&C)" is enabled.
  bool isDataConnectionOpen() const { return wifiOpen_ || serialOpen(); }

 private:
  void endWifi();
  void becameIdle();

  SerialLink& serial_;
  FlightLog& log_;
  Profile& profile_;
  Dialogs& dialogs_;
  MapPage* map_;
  DataConnectionHooks hooks_;
  std::function<void()> closedListener_;
  std::function<void()> playbackEnder_;
  bool wifiOpen_ = false;
};

}  // namespace tarsel
