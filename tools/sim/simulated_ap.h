#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <span>
#include <string>
#include <vector>

#include "link/aircraft_state.h"
#include "link/frames/command_decoder.h"
#include "link/frames/downlink_builders.h"
#include "sim/autopilot.h"
#include "sim/compass_calibration.h"
#include "sim/flight_model.h"
#include "sim/parameter_store.h"
#include "sim/path_store.h"
#include "sim/sim_config.h"
#include "sim/sim_random.h"

namespace tarsel::sim {

// A frame the AP puts on the line.
struct OutgoingFrame {
  DownlinkTag tag;
  DownlinkBytes bytes;  // as sent: with the bytes the corruption fault struck
  size_t corruptedBytes = 0;
  // Lost by the echo fault: reported for the log, never sent.
  bool lost = false;
  // "$SETD": the point it echoes, and whether the wrong-echo fault changed it.
  int point = 0;
  bool wrong = false;
};

// A command the AP took from the uplink, and what it did about it in a few
// words (empty: accepted silently, as keep-alives are).
struct HandledCommand {
  DecodedCommand command;
  std::string effect;
};

// The simulated AP without any I/O: uplink bytes in, downlink frames out, time
// advanced by the caller. Every random choice comes from the configured seed.
class SimulatedAp {
 public:
  // Control modes (status byte 53): the transmitter flies it, or the station's
  // sticks do.
  static constexpr uint8_t kRemoteControlMode = 0;
  static constexpr uint8_t kStationSticksMode = 1;
  // The station's sticks count as let go after this long without a stick frame.
  static constexpr double kStickTimeoutS = 1.5;
  // "1 Minute Data" replays this much of the flight.
  static constexpr double kReplaySeconds = 60.0;
  // The bare alignment request comes several times in a row; the AP answers once.
  static constexpr double kRepeatedRequestS = 1.0;
  static constexpr double kZeroGyroS = 3.0;
  static constexpr double kTransmitterSweepS = 8.0;
  // Satellites in use from which the position is reported, and from which the
  // fix counts as good (alignment offer, home).
  static constexpr int kPositionSatellites = 4;
  static constexpr int kGoodFixSatellites = 6;
  // Physics steps at most this long, so that a long tick flies as many short ones.
  static constexpr double kMaxStepS = 0.02;
  static constexpr double kPresetAltitudeM = 30.0;
  static constexpr size_t kMaxPhotos = 65535;
  // Stick byte of a centred stick, and the throttle byte of a stick at the bottom.
  static constexpr uint8_t kStickCentreByte = 150;
  static constexpr uint8_t kThrottleLowByte = 192;

  explicit SimulatedAp(const SimConfig& config);

  // Uplink bytes from a stream link, in arrival order: every command they complete.
  std::vector<HandledCommand> receive(std::span<const uint8_t> bytes);
  // One datagram: a frame never continues into the next one.
  std::vector<HandledCommand> receiveDatagram(std::span<const uint8_t> bytes);
  HandledCommand handle(const DecodedCommand& command);

  // Advances the simulation by dt seconds: flight, status frames at the rate,
  // compass samples, GPS sentences.
  void tick(double dt);
  // Frames due since the last call, in order, after the faults.
  std::vector<OutgoingFrame> takeOutput();

  // The status record as the AP would send it now.
  AircraftState currentState() const;

  double elapsed() const { return elapsed_; }
  const SimConfig& config() const { return config_; }
  const FlightModel& model() const { return model_; }
  const Autopilot& autopilot() const { return autopilot_; }
  const PathStore& path() const { return path_; }
  const ParameterStore& parameters() const { return parameters_; }
  const CompassCalibration& compass() const { return compass_; }
  uint8_t controlMode() const { return controlMode_; }
  int satellites() const { return satellites_; }
  size_t photoCount() const { return photos_.size(); }
  int zoom() const { return zoom_; }
  bool recordingVideo() const { return video_; }
  bool steadicamAligned() const { return steadicamAligned_; }
  uint64_t droppedEchoes() const { return droppedEchoes_; }
  uint64_t wrongEchoes() const { return wrongEchoes_; }
  uint64_t junkBytes() const { return decoder_.junkBytes(); }

 private:
  using Handler = std::string (SimulatedAp::*)(const DecodedCommand&);

  void queue(DownlinkTag tag, DownlinkBytes bytes);
  void queueEcho(const PathPointFrameFields& point);
  void queueStatus();
  void queueGpsSentences();
  void stepFlight(double dt);
  void updateSatellites(double dt);
  void updateSticks();
  void takePhoto();
  // The lose-writes fault strikes this write.
  bool writeLost();

  std::string plain(const DecodedCommand& c);
  std::string disableEngine(const DecodedCommand&);
  std::string initSetup(const DecodedCommand&);
  std::string quitInitSetup(const DecodedCommand&);
  std::string disableRc(const DecodedCommand&);
  std::string enableRc(const DecodedCommand&);
  std::string autoLanding(const DecodedCommand&);
  std::string autoTakeOff(const DecodedCommand&);
  std::string enableSkyway(const DecodedCommand&);
  std::string disableSkyway(const DecodedCommand&);
  std::string unlockMotors(const DecodedCommand&);
  std::string setHome(const DecodedCommand&);
  std::string quitTargets(const DecodedCommand&);
  std::string lockCourse(const DecodedCommand&);
  std::string unlockCourse(const DecodedCommand&);
  std::string zoomIn(const DecodedCommand&);
  std::string zoomOut(const DecodedCommand&);
  std::string photo(const DecodedCommand&);
  std::string photoData(const DecodedCommand&);
  std::string video(const DecodedCommand&);
  std::string zeroGyro(const DecodedCommand&);
  std::string captureCentre(const DecodedCommand&);
  std::string adjustTransmitter(const DecodedCommand&);
  std::string oneMinuteData(const DecodedCommand&);
  std::string steadicamAlignment(const DecodedCommand&);
  std::string captureRoll(const DecodedCommand&);
  std::string capturePitch(const DecodedCommand&);
  std::string readParameters(const DecodedCommand&);
  std::string checkPath(const DecodedCommand&);
  std::string readMixing(const DecodedCommand&);
  std::string endCompass(const DecodedCommand&);
  std::string mixingColumn(const DecodedCommand& c);
  std::string changeAltitude(const DecodedCommand& c);
  std::string changeTarget(const DecodedCommand& c);
  std::string pointPair(const DecodedCommand& c);
  std::string parameterGroup(const DecodedCommand& c);
  std::string pathPoint(const DecodedCommand& c);
  std::string pathCount(const DecodedCommand& c);
  std::string compassStep(const DecodedCommand& c);
  std::string sticks(const DecodedCommand& c);
  std::string defaultParameters(const DecodedCommand& c);
  std::string attitudeAlignment(const DecodedCommand& c);

  SimConfig config_;
  SimRandom random_;
  SimRandom faults_;
  FlightModel model_;
  Autopilot autopilot_;
  PathStore path_;
  ParameterStore parameters_;
  CompassCalibration compass_;
  UplinkDecoder decoder_;
  std::array<Handler, 256> plainHandlers_{};

  std::vector<OutgoingFrame> outbox_;
  std::deque<std::pair<double, DownlinkBytes>> history_;
  std::vector<PhotoDataFields> photos_;

  double elapsed_ = 0;
  double statusDue_ = 0;
  double gpsDue_ = 0;
  double satelliteWalkDue_ = 0;
  double photoDue_ = 0;
  int satellites_ = 0;
  int satelliteTarget_ = 12;
  bool alignmentOffered_ = false;
  double lastAlignmentRequest_ = -1e9;
  uint8_t controlMode_ = kRemoteControlMode;
  StickInput stationSticks_;
  double lastStickFrame_ = -1e9;
  std::array<uint8_t, 3> centres_ = {kStickCentreByte, kStickCentreByte, kStickCentreByte};
  std::array<uint8_t, 4> stickBytes_ = {kStickCentreByte, kStickCentreByte, kStickCentreByte, kThrottleLowByte};
  double sweepLeft_ = 0;
  double batteryMah_ = 0;
  uint16_t serialNumber_;
  int zoom_ = 1;
  bool video_ = false;
  bool steadicamAligned_ = false;
  uint64_t droppedEchoes_ = 0;
  uint64_t wrongEchoes_ = 0;
  bool parameterTableSent_ = false;
};

}  // namespace tarsel::sim
