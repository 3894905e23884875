#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

#include "app/edition.h"
#include "app/program_paths.h"
#include "app/startup_settings.h"
#include "base/dialogs.h"
#include "base/profile.h"
#include "base/text_catalogue.h"
#include "link/command_sender.h"
#include "link/data_connection.h"
#include "link/downlink_dispatcher.h"
#include "link/flight_log.h"
#include "link/frames/command_table.h"
#include "link/frames/downlink_parser.h"
#include "link/reply_consumers.h"
#include "link/serial/serial_link.h"
#include "link/serial/serial_port.h"
#include "link/state_publisher.h"
#include "link/wifi/wifi_link.h"
#include "link/wifi/wifi_settings.h"
#include "map/http_server.h"
#include "map/map_events.h"
#include "map/map_host_state.h"
#include "map/map_page.h"
#include "path/current_path.h"
#include "path/path_transfer.h"
#include "record/one_minute_data.h"
#include "record/photo_data.h"
#include "record/playback.h"
#include "record/save_data.h"

namespace tarsel {

// How long the hint about a recording's incomplete tail stays.
inline constexpr int kPlaybackTailHintMs = 5000;
// How long the hint about an HTTP server that could not start stays.
inline constexpr int kHttpServerHintMs = 8000;
inline constexpr std::string_view kNoTargetPointText =
    TARSEL_TEXT_NOOP("tarsel::Station", "No target point has been chosen on the map yet.");

// The application object: lives for the whole run, before and after the main
// window, and owns what the station keeps besides its windows. It only wires
// its parts together; what they do lives in them.
class Station {
 public:
  // makePort makes the serial port under the main link (the QSerialPort
  // adapter in the station, a fake in tests); without one no port opens.
  Station(ProgramPaths paths, Dialogs& dialogs, Edition edition = Edition::English, SerialPortFactory makePort = {});
  Station(const Station&) = delete;
  Station& operator=(const Station&) = delete;

  const ProgramPaths& paths() const { return paths_; }
  Profile& profile() { return profile_; }
  const Profile& profile() const { return profile_; }
  Dialogs& dialogs() { return dialogs_; }
  Edition edition() const { return edition_; }

  // Waypoint settings and the address list, read once the main window is placed.
  const StartupSettings& startupSettings() const { return startup_; }
  void readSettings();
  // The options sheet wrote its values: "FenPin" and "AltitudeGPS" are read
  // again, so the next record's map altitude uses the new offset.
  void reloadWaypointValues() { readWaypointValues(profile_, startup_); }

  // The map page every part of the station calls: the map host, which passes
  // calls to the browser's page once that page is ready. setMapPage puts another
  // page in its place (tests); that page must outlive the station or be replaced
  // before it goes.
  MapPage& mapPage() { return *map_; }
  void setMapPage(MapPage& map);
  // The map host's state: the window gives it the browser's page and hooks and
  // hands it the page's messages.
  MapHostState& mapHost() { return mapHost_; }
  // What the page's events do: path edits with undo and redo (Ctrl+Z and
  // Ctrl+Y call its undo() and redo()), placemarks, addresses, measures, the
  // menus and the NAV POS bar. The window gives it its MapEventsUi.
  MapEvents& mapEvents() { return mapEvents_; }

  // The telemetry link.
  FlightLog& flightLog() { return flightLog_; }
  StatePublisher& statePublisher() { return publisher_; }
  ReplyConsumers& replyConsumers() { return consumers_; }
  DownlinkDispatcher& downlinkDispatcher() { return dispatcher_; }
  CaptureFlags& captureFlags() { return dispatcher_.captureFlags(); }
  DownlinkParser& downlinkParser() { return parser_; }
  SerialLink& serialLink() { return serial_; }
  DataConnection& dataConnection() { return connection_; }
  CommandSender& commandSender() { return sender_; }
  CMyUDP& wifiLink() { return wifi_; }

  // Start-up: binds the WiFi link to "Settings"/"WifiLocalPort", names the
  // bridge from "Settings"/"WifiPeer" and starts its receive thread. Not done
  // by the constructor, so that a station built for a test opens no socket.
  // False when the socket could not be bound; the WiFi link then stays silent,
  // and opening the WiFi data connection says why.
  bool startWifiLink() { return wifi_.start(readWifiSettings(profile_)); }
  bool startWifiLink(const WifiSettings& settings) { return wifi_.start(settings); }

  // "Open Com Data Connetion(&R)", "Open Wifi Data Connetion(&W)",
  // "Close Data Connection(&C)", and the first step of every open.
  bool openMainLink() { return connection_.openMainLink(); }
  // A WiFi link whose port could not be bound at start-up is tried again; if
  // it still cannot be, the operator is told which port and setting, and
  // nothing opens or closes.
  bool openWifiDataConnection();
  void closeDataConnection() { connection_.closeDataConnection(); }
  void closeAll() { connection_.closeAll(); }
  // Whether "Close Data Connection(&C)" is enabled.
  bool isDataConnectionOpen() const { return connection_.isDataConnectionOpen(); }
  bool wifiOpen() const { return connection_.wifiOpen(); }

  // `send command`: every open link gets the frame.
  void sendCommand(std::span<const uint8_t> frame) { sender_.sendCommand(frame); }
  void sendCommand(const CommandFrame& frame) { sender_.sendCommand(frame); }
  // A panel button or Settings menu command: its question, then its frame.
  // "FlyToPP" and "PTZLock" carry the target point last chosen on the map; with
  // none chosen yet they send nothing, rather than steering the aircraft to 0, 0.
  bool runCommand(const CommandEntry& entry, const CommandArguments& args = {});

  // The target point the map page last stored (two 32-bit values, in the
  // page's order); none until the operator picks one.
  struct TargetPoint {
    int32_t first = 0;
    int32_t second = 0;
  };
  void setMapTargetPoint(TargetPoint point) { targetPoint_ = point; }
  const std::optional<TargetPoint>& mapTargetPoint() const { return targetPoint_; }

  // The AP's firmware version from the last status record; none before the
  // first. The path features (new points, both waypoint editors) take it from here.
  std::optional<int> apVersion() const;

  // The current path, its saved flag and the commands on it as a whole.
  CurrentPath& currentPath() { return currentPath_; }
  SkywayPath& path() { return currentPath_.path(); }

  // Moving the path to the AP and checking the AP's copy: every "$SETD" and the
  // point count of every status record from a link reach it, and a closing
  // connection stops its upload.
  PathTransfer& pathTransfer() { return pathTransfer_; }
  // "Upload Path to AP(&U)": refused without an open data connection.
  bool uploadPath() { return pathTransfer_.upload(isDataConnectionOpen()); }
  // The waypoint menu's "Upload": refused in the same way.
  bool uploadPathPoint(size_t index);
  // Timer 5's first half. A connection that went without a close notice (a
  // playback taking over) still stops the upload before another frame.
  void pathTick();

  // "Flight playback(&T)" once the file was chosen: every source and the data
  // connection close, then the file plays. A refused file is named in an error
  // box with the reason, nothing starts, and the closed sources stay closed. A
  // tail shorter than a record is left out, and a hint says so.
  bool openPlayback(const std::string& file);
  // The playback's bar and timer drive it; closing all sources ends it.
  Playback& playback() { return playback_; }

  // The flight data recorder: every shown record goes to it. Started by
  // start-up once the main window exists; stopped by shutDown.
  CSaveData& recorder() { return recorder_; }
  void startRecorder();

  // Start-up: the HTTP server on "Settings"/"HttpServer" serving the pages'
  // folder. A port that cannot be bound leaves the station running without it,
  // and the information window says so once. Stopped by shutDown.
  bool startHttpServer();
  HttpServer* httpServer() { return http_.get(); }

  // "1 Minute Data(&D)" and the end of its dump.
  OneMinuteData& oneMinuteData() { return oneMinute_; }
  // "PhotoData.txt" in the data folder: every "$QUZA" of the run, from either link.
  PhotoDataFile& photoData() { return photoData_; }

  // While closing, the WiFi receiver and the recorder are asked to stop and
  // polled this often until each reports that it has ended.
  static constexpr std::chrono::milliseconds kStopPoll{100};
  using Pause = std::function<void(std::chrono::milliseconds)>;
  // The station's part of closing the main window, in order: ask the map page
  // for its view (so that it is stored), close the data connection, stop the
  // WiFi receiver, then the recorder, which first writes every record still
  // queued; records a refusing disk never took are reported in a message.
  // pause is how the caller waits between polls.
  void shutDown(const Pause& pause);

 private:
  ProgramPaths paths_;
  Profile profile_;
  Dialogs& dialogs_;
  Edition edition_;
  StartupSettings startup_;
  std::optional<TargetPoint> targetPoint_;

  NoMapPage noMap_;
  MapPage* map_ = &noMap_;

  FlightLog flightLog_;
  StatePublisher publisher_;
  ReplyConsumers consumers_;
  DownlinkDispatcher dispatcher_;
  DownlinkParser parser_;
  SerialLink serial_;
  DataConnection connection_;
  CommandSender sender_;
  CSaveData recorder_;
  OneMinuteData oneMinute_;
  CurrentPath currentPath_;
  MapHostState mapHost_;
  MapEvents mapEvents_;
  PathTransfer pathTransfer_;
  Playback playback_;
  // The echo check runs with or without an upload: its flag is always set.
  const bool echoAlwaysTaken_ = true;
  ReplyConsumers::Registration echoConsumer_;
  PhotoDataFile photoData_;
  // Photo data is written whatever window is open.
  const bool photoDataAlwaysTaken_ = true;
  ReplyConsumers::Registration photoDataConsumer_;
  std::unique_ptr<HttpServer> http_;
  // Last: its receive thread ends before anything it hands frames to goes.
  CMyUDP wifi_;
};

}  // namespace tarsel
