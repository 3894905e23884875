/*
 * Wires the station's parts together and carries the few operations that span several of them. The
 * constructor builds the members in declaration order, then installs the callbacks between them:
 * the serial-only alignment write, the end of the one-minute dump, the map event links, the
 * "$SETD" echo and "$QUZA" consumers, the status record reader, and the connection's close and
 * playback-end listeners. Until its last line every part holds the placeholder map page;
 * setMapPage then gives all of them the map host. shutDown stops the sources in a fixed order,
 * polling each receiver until it ends.
 */
#include "app/station.h"

#include <cerrno>

#include "base/text_catalogue.h"
#include "map/aircraft_marker.h"
#include "map/http_listen_address.h"
#include "record/recording_name.h"

namespace tarsel {
namespace {

// Steady time cannot jump with wall-clock changes, which keeps the playback's timing even.
int64_t steadyMilliseconds() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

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
      recorder_(recordingNameNow()),
      oneMinute_(
          recorder_, dialogs_, [this](const CommandFrame& frame) { sendCommand(frame); }, recordingNameNow),
      currentPath_(dialogs_, *map_),
      mapHost_(profile_, currentPath_.path()),
      mapEvents_(profile_, currentPath_.path(), mapHost_, dialogs_, edition_ == Edition::Chinese),
      pathTransfer_(currentPath_.path(), *map_, dialogs_,
                    [this](std::span<const uint8_t> frame) { sendCommand(frame); }),
      playback_(publisher_, *map_, dialogs_, steadyMilliseconds),
      photoData_(paths_.dataFolder + std::string(kPhotoDataFileName), dialogs_),
      wifi_(dispatcher_, *map_, [this] { return connection_.wifiOpen(); }) {
  // The attitude alignment request goes to the serial link only.
  dispatcher_.hooks().writeSerial = [this](std::span<const uint8_t> bytes) { sender_.writeSerialOnly(bytes); };
  sender_.setDatagramLink(&wifi_);
  dispatcher_.hooks().oneMinuteDataEnded = [this] { oneMinute_.dumpEnded(); };
  mapHost_.setEvents(&mapEvents_);
  MapEventLinks& links = mapEvents_.links();
  links.apVersion = [this] { return apVersion(); };
  links.setClickedPointHeight = [this](double height) { wifi_.setClickedPointHeight(height); };
  links.setTargetPoint = [this](int32_t first, int32_t second) { setMapTargetPoint({first, second}); };
  echoConsumer_ = consumers_.add(DownlinkTag::Setd, echoAlwaysTaken_,
                                 [this](std::span<const uint8_t> frame) { pathTransfer_.onEcho(frame); });
  photoDataConsumer_ = consumers_.add(DownlinkTag::Quza, photoDataAlwaysTaken_,
                                      [this](std::span<const uint8_t> frame) { photoData_.append(frame); });
  publisher_.setLinkReader(
      [this](const AircraftState& state) { pathTransfer_.onApPointCount(state.storedWaypointCount()); });
  connection_.setClosedListener([this] { pathTransfer_.connectionClosed(); });
  connection_.setPlaybackEnder([this] { playback_.end(); });
  // Last, because the parts above were built with *map_ while it still pointed at the placeholder
  // page, which map_ is declared before them to hold.
  setMapPage(mapHost_);
}

std::optional<int> Station::apVersion() const {
  // A version is known once the AP sent a status record.
  if (flightLog_.count() == 0) return std::nullopt;
  return publisher_.currentState().apVersion();
}

bool Station::uploadPathPoint(size_t index) {
  // Checked here rather than in the transfer, so the operator gets a warning and the index is
  // never looked at.
  if (!isDataConnectionOpen()) {
    dialogs_.showMessage(kOpenConnectionFirstText, MessageIcon::Warning);
    return false;
  }
  return pathTransfer_.uploadPoint(index);
}

void Station::pathTick() {
  // Checked before tick, so no further frame goes out on a connection that a playback closed
  // without notice.
  if (pathTransfer_.uploading() && !isDataConnectionOpen()) pathTransfer_.connectionClosed();
  pathTransfer_.tick();
}

void Station::readSettings() {
  startup_ = readStartupSettings(profile_);
  mapEvents_.readAddresses();
}

bool Station::runCommand(const CommandEntry& entry, const CommandArguments& args) {
  // A copy, so the target point is filled in without touching the caller's arguments. With a
  // stored point of (1200, 3400), FlyTo sends targetPoint1 1200 and targetPoint2 3400.
  CommandArguments filled = args;
  if (entry.kind == CommandKind::FlyTo || entry.kind == CommandKind::PtzLock) {
    if (!targetPoint_) {
      dialogs_.showMessage(lookUpText("tarsel::Station", kNoTargetPointText.data()), MessageIcon::Warning);
      return false;
    }
    filled.targetPoint1 = targetPoint_->first;
    filled.targetPoint2 = targetPoint_->second;
  }
  return tarsel::runCommand(entry, dialogs_, sender_, filled);
}

void Station::startRecorder() {
  // Set before start, so recordings go to the data folder, which --home may move away from the
  // executable.
  recorder_.setBaseFolder(paths_.dataFolder);
  recorder_.start();
}

bool Station::startHttpServer() {
  HttpListenAddress listen = readHttpListenAddress(profile_);
  HttpServerConfig config;
  config.root = paths_.htmlFolder;
  config.address = listen.address;
  config.port = listen.port;
  // Kept only once it has started; after a failure http_ stays empty, httpServer() gives null and
  // shutDown has nothing to stop.
  auto server = std::make_unique<HttpServer>(config);
  if (!server->start()) {
    dialogs_.showHint(
        server->errorCode() == EADDRINUSE
            ? formatText(translatedText("tarsel::Station", "HTTP server not started: port %d is in use"),
                         int(listen.port))
            : formatText(translatedText("tarsel::Station", "HTTP server not started: %s"), server->error().c_str()),
        kHttpServerHintMs);
    return false;
  }
  http_ = std::move(server);
  return true;
}

bool Station::openWifiDataConnection() {
  // A retry happens only when an earlier start left an error; a link that is already running is
  // not restarted.
  if (!wifi_.startError().empty() && !wifi_.start(wifi_.settings())) {
    dialogs_.showMessage(wifiPortUnavailableText(wifi_.settings().localPort, wifi_.startError()), MessageIcon::Error);
    return false;
  }
  connection_.openWifiDataConnection();
  return true;
}

bool Station::openPlayback(const std::string& file) {
  // Sources and connection close before the file is even opened, so a refused file leaves them
  // closed.
  closeAll();
  closeDataConnection();
  std::string error;
  std::unique_ptr<PlaybackFile> opened = PlaybackFile::open(file, error);
  if (!opened) {
    dialogs_.showMessage(error, MessageIcon::Error);
    return false;
  }
  if (opened->tailBytes() > 0)
    dialogs_.showHint(formatText(translatedText("tarsel::Station",
                                                "%s ends in %lld bytes that are not a whole "
                                                "record; the whole records before them are played."),
                                 file.c_str(), static_cast<long long>(opened->tailBytes())),
                      kPlaybackTailHintMs);
  playback_.start(std::move(opened));
  return true;
}

void Station::shutDown(const Pause& pause) {
  // First, while the page is still there to answer.
  map_->call(kGetLookAtFunction, {});
  closeDataConnection();
  if (http_) http_->stop();
  // Stop is asked again on each poll, and there is no limit on the number of polls.
  while (!wifi_.threadEnded()) {
    wifi_.stop();
    pause(kStopPoll);
  }
  while (!recorder_.finished()) {
    recorder_.stop();
    pause(kStopPoll);
  }
  // Records the disk never took go with the station: the operator hears how many
  // and which file they belonged to while the window is still there.
  RecordingStatus recording = recorder_.status();
  if (recording.lost > 0) dialogs_.showMessage(describeRecordingLoss(recording), MessageIcon::Warning);
}

void Station::setMapPage(MapPage& map) {
  // Set first, so that mapPage() already gives the new page while each part is being told of it.
  map_ = &map;
  dispatcher_.setMapPage(map);
  connection_.setMapPage(map);
  wifi_.setMapPage(map);
  currentPath_.setMapPage(map);
  mapEvents_.setMapPage(map);
  pathTransfer_.setMapPage(map);
  playback_.setMapPage(map);
}

}  // namespace tarsel
