#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "base/dialogs.h"
#include "base/text_catalogue.h"
#include "link/capture_flags.h"
#include "link/frames/downlink_parser.h"
#include "link/reply_consumers.h"
#include "link/state_publisher.h"
#include "map/map_page.h"

namespace tarsel {

// Which link a frame came from: over WiFi the steadicam confirmations set no
// captured flag, and "$DIN" places the clicked point on the map.
enum class LinkOrigin { Serial, Wifi };

// The texts the station shows for downlink frames.
inline constexpr std::string_view kParameterSavedMessage =
    TARSEL_TEXT_NOOP("tarsel::DownlinkDispatcher", "Parameter is successfuly Saved!");
inline constexpr std::string_view kOneMinuteDataMessage =
    TARSEL_TEXT_NOOP("tarsel::DownlinkDispatcher", "Read 1 minutes data, OK!");
inline constexpr std::string_view kAttitudeAlignmentQuestion =
    "当前GPS已有效定位，可以进行姿态对准了，启动请按YES，稍后请按NO";
inline constexpr std::string_view kParameterFileName = "ParameterSet.txt";

// The information message a frame shows when it is handled ("$P2T", "$1MIN"
// and the confirmations), or none.
std::optional<std::string_view> downlinkMessage(DownlinkTag tag);

// Things the dispatcher tells parts of the station that arrive later. Each may
// be left empty.
struct DownlinkHooks {
  // "$PAED": the flight data panel shows "Photo Num %d".
  std::function<void(uint16_t photoNumber)> photoTaken;
  // "$QUZA", once its consumers had it: the flight data panel shows "Photo Data %d".
  std::function<void(uint16_t photoNumber)> photoDataReceived;
  // "$1MIN": the recorder goes on under a new time-named file.
  std::function<void()> oneMinuteDataEnded;
  // "$SATEL" answered Yes: bytes for the serial link's write, never WiFi.
  std::function<void(std::span<const uint8_t> bytes)> writeSerial;
  // "$DIN" over WiFi (checksum already checked): the clicked point goes to the map.
  std::function<void(std::span<const uint8_t> frame)> wifiClickPoint;
};

// What the station does with each downlink frame. The serial parser calls it as
// its sink; the WiFi parser calls handle() with LinkOrigin::Wifi.
class DownlinkDispatcher : public DownlinkFrameSink {
 public:
  // dataFolder ends with a separator; "ParameterSet.txt" is written there.
  DownlinkDispatcher(Dialogs& dialogs, MapPage& map, StatePublisher& publisher, ReplyConsumers& consumers,
                     std::string dataFolder, DownlinkHooks hooks = {});

  void onFrame(DownlinkTag tag, std::span<const uint8_t> frame, uint64_t /*streamOffset*/) override {
    handle(tag, frame, LinkOrigin::Serial);
  }
  // frame holds the whole frame (the tag alone for the confirmations), its
  // length and checksum already checked by the link's parser.
  void handle(DownlinkTag tag, std::span<const uint8_t> frame, LinkOrigin origin);

  void setMapPage(MapPage& map) { map_ = &map; }
  DownlinkHooks& hooks() { return hooks_; }
  CaptureFlags& captureFlags() { return flags_; }
  const CaptureFlags& captureFlags() const { return flags_; }
  // Set by the first "$P2T" of the run.
  bool parameterBlockReceived() const { return parameterBlockReceived_; }

 private:
  void saveParameters(std::span<const uint8_t> frame);
  void offerAttitudeAlignment();

  Dialogs& dialogs_;
  MapPage* map_;
  StatePublisher& publisher_;
  ReplyConsumers& consumers_;
  std::string dataFolder_;
  DownlinkHooks hooks_;
  CaptureFlags flags_;
  bool parameterBlockReceived_ = false;
};

}  // namespace tarsel
