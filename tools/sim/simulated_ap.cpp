/*
 * Plays the aircraft's side of the link. Uplink bytes are decoded into commands, and each command
 * is routed by family to a handler. Plain codes go through a table built from the station's
 * command labels. A handler changes autopilot, model, parameter, path or camera state and returns
 * a text effect for the log. Replies and periodic frames enter outbox_ through queue(), which may
 * flag them dropped; takeOutput hands them over, corrupting bytes or going silent as configured.
 * tick() advances time in bounded steps, flying the model and scheduling status, GPS, photo and
 * compass frames.
 */
#include "sim/simulated_ap.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <numbers>

#include "link/frames/command_table.h"

namespace tarsel::sim {
namespace {

using F = CommandFamily;
using T = DownlinkTag;

// The buttons and menu items the AP acts on, by the station's own labels: the
// codes come from the station's command table, so the two cannot drift apart.
struct LabelHandler {
  std::string_view label;
  // A member-function pointer that takes the decoded command and returns the effect text; it is
  // stored in plainHandlers_ under the table's code.
  std::string (SimulatedAp::*handler)(const DecodedCommand&);
};

// The point pair carries a map point as two 32-bit values in ten-millionths of
// a degree.
constexpr double kPointPairUnit = 1e-7;

}  // namespace

// random_ drives the model, compass and satellites, while faults_ gets a seed altered from the
// same config seed, so fault draws do not shift the flight's sequence; one seed still repeats
// both. The serial number falls in 20001..60000, e.g. seed 5 gives 20006. photoDue_ starts one
// photo interval in, or at 0 when none is set.
SimulatedAp::SimulatedAp(const SimConfig& config)
    : config_(config),
      random_(config.seed),
      faults_(config.seed ^ 0x9E3779B97F4A7C15ull),
      model_(config.homeLatitude, config.homeLongitude),
      autopilot_(config.homeLatitude, config.homeLongitude, kPresetAltitudeM),
      compass_(random_),
      photoDue_(config.photoEveryS.value_or(0)),
      serialNumber_(uint16_t(20001 + config.seed % 40000)) {
  // Starting with station sticks is the same state disableRc sets.
  if (config.stationSticks) controlMode_ = kStationSticksMode;
  // Labels must match the command table exactly, spaces included; a label that is not found, or
  // whose entry is not a Plain command, is skipped without error, and its code is then answered as
  // unknown.
  const LabelHandler labelled[] = {
      {"Disable Engine", &SimulatedAp::disableEngine},
      {"Init setup", &SimulatedAp::initSetup},
      {"  Quit   Init setup", &SimulatedAp::quitInitSetup},
      {"Disable   RC ", &SimulatedAp::disableRc},
      {"Enable   RC ", &SimulatedAp::enableRc},
      {"Auto Landing", &SimulatedAp::autoLanding},
      {"  Auto   Take Off", &SimulatedAp::autoTakeOff},
      {"Enable Skyway", &SimulatedAp::enableSkyway},
      {"Disable Skyway", &SimulatedAp::disableSkyway},
      {"Unlock Motors", &SimulatedAp::unlockMotors},
      {"Set Home Location", &SimulatedAp::setHome},
      {"Quit PTZ/PP", &SimulatedAp::quitTargets},
      {"Enable Course Locked", &SimulatedAp::lockCourse},
      {"Disable Course Locked", &SimulatedAp::unlockCourse},
      {"Zoom In", &SimulatedAp::zoomIn},
      {"Zoom Out", &SimulatedAp::zoomOut},
      {"Take Photo", &SimulatedAp::photo},
      {"Get Photo Data", &SimulatedAp::photoData},
      {"Video Record/Stop", &SimulatedAp::video},
      {"Zero Gyro(&G)", &SimulatedAp::zeroGyro},
      {"Capture Transmitter Centre point(&N)", &SimulatedAp::captureCentre},
      {"Adjust Transmitter(&C)", &SimulatedAp::adjustTransmitter},
      {"1 Minute Data(&D)", &SimulatedAp::oneMinuteData},
      {"Alignment", &SimulatedAp::steadicamAlignment},
      {"Capture Roll", &SimulatedAp::captureRoll},
      {"Capture Pitch", &SimulatedAp::capturePitch},
  };
  for (const LabelHandler& h : labelled)
    if (const CommandEntry* entry = findCommand(h.label); entry && entry->kind == CommandKind::Plain)
      plainHandlers_[entry->code] = h.handler;
  // These codes are bound directly rather than through labels, and since they are assigned last
  // they override a labelled handler with the same code.
  plainHandlers_[kParameterReadCode] = &SimulatedAp::readParameters;
  plainHandlers_[kPathCheckCode] = &SimulatedAp::checkPath;
  plainHandlers_[kMixingReadCode] = &SimulatedAp::readMixing;
  plainHandlers_[kCompassEndCode] = &SimulatedAp::endCompass;
  // Each point goes through store, which rejects point number 0; the count is then the list length
  // capped at PathStore::kMaxPoints.
  for (const PathPointFrameFields& p : config.storedPath) path_.store(p);
  if (!config.storedPath.empty())
    path_.setCount(uint8_t(std::min<size_t>(config.storedPath.size(), PathStore::kMaxPoints)));
}

// ---- uplink -----------------------------------------------------------------

std::vector<HandledCommand> SimulatedAp::receive(std::span<const uint8_t> bytes) {
  // The decoder keeps a partial frame across calls, so a frame split over two reads is decoded
  // once its tail arrives; commands are handled in arrival order.
  std::vector<HandledCommand> out;
  for (const DecodedCommand& c : decoder_.feed(bytes)) out.push_back(handle(c));
  return out;
}

std::vector<HandledCommand> SimulatedAp::receiveDatagram(std::span<const uint8_t> bytes) {
  // A datagram holds whole frames: the reset drops any incomplete tail so it cannot join the start
  // of the next datagram.
  std::vector<HandledCommand> out = receive(bytes);
  decoder_.reset();
  return out;
}

HandledCommand SimulatedAp::handle(const DecodedCommand& c) {
  HandledCommand h{c, {}};
  // The parameter table goes out once, on the first command of any family, keep-alive included;
  // its bytes are copied in after the frame's first four bytes.
  if (config_.parameterTable && !parameterTableSent_) {
    parameterTableSent_ = true;
    queue(T::P2t, buildDownlinkFrame(T::P2t, [this](std::span<uint8_t> f) {
            std::copy(config_.parameterTable->begin(), config_.parameterTable->end(), f.begin() + 4);
          }));
  }
  // KeepAlive leaves the effect empty; every other family has one handler, and most of them check
  // intactness themselves.
  switch (c.family) {
    case F::KeepAlive:
      break;
    case F::Plain:
      h.effect = plain(c);
      break;
    case F::Block:
      h.effect = mixingColumn(c);
      break;
    case F::WordValue:
      h.effect = changeAltitude(c);
      break;
    case F::ByteValue:
      h.effect = changeTarget(c);
      break;
    case F::PointPair:
      h.effect = pointPair(c);
      break;
    case F::ParameterGroup:
      h.effect = parameterGroup(c);
      break;
    case F::PathPoint:
      h.effect = pathPoint(c);
      break;
    case F::PathCount:
      h.effect = pathCount(c);
      break;
    case F::BytePair:
      h.effect = compassStep(c);
      break;
    case F::Stick:
      h.effect = sticks(c);
      break;
    case F::DefaultParameters:
      h.effect = defaultParameters(c);
      break;
    case F::AttitudeAlignment:
      h.effect = attitudeAlignment(c);
      break;
    case F::Unknown:
      h.effect = "ignored: " + c.problem;
      break;
  }
  return h;
}

std::string SimulatedAp::plain(const DecodedCommand& c) {
  // A damaged frame is never dispatched. A code with no bound handler, whether from the labels or
  // the four direct codes, is reported with its number.
  if (!c.intact()) return "ignored: " + c.problem;
  const Handler handler = plainHandlers_[c.code];
  return handler ? (this->*handler)(c) : "ignored: unknown code " + std::to_string(c.code);
}

// ---- flight commands ----------------------------------------------------------

std::string SimulatedAp::disableEngine(const DecodedCommand&) {
  // The model's engine stops first; then the autopilot is told, and its text becomes the effect.
  model_.setEngine(false);
  return autopilot_.engineStopped();
}

std::string SimulatedAp::initSetup(const DecodedCommand&) {
  return autopilot_.enterSetup(model_);
}

// The installation wizard sends this one code both to enter the settings state
// for the ESC calibration and to leave it, so it switches.
std::string SimulatedAp::quitInitSetup(const DecodedCommand&) {
  return autopilot_.inSetup() ? autopilot_.leaveSetup() : autopilot_.enterSetup(model_);
}

std::string SimulatedAp::disableRc(const DecodedCommand&) {
  // Station stick frames are acted on only in this mode; see sticks().
  controlMode_ = kStationSticksMode;
  return "remote control disabled: the station's sticks steer";
}

std::string SimulatedAp::enableRc(const DecodedCommand&) {
  controlMode_ = kRemoteControlMode;
  // Centred sticks are pushed to the autopilot so the last station demand does not keep steering
  // under remote control.
  stationSticks_ = {};
  autopilot_.setSticks(stationSticks_, model_);
  return "remote control enabled";
}

std::string SimulatedAp::autoLanding(const DecodedCommand&) {
  return autopilot_.land(model_);
}

std::string SimulatedAp::autoTakeOff(const DecodedCommand&) {
  // Take-off and Skyway need kPositionSatellites; setting home asks for kGoodFixSatellites
  // instead.
  if (satellites_ < kPositionSatellites) return "refused: no GPS position";
  return autopilot_.takeOff(model_);
}

std::string SimulatedAp::enableSkyway(const DecodedCommand&) {
  if (satellites_ < kPositionSatellites) return "refused: no GPS position";
  return autopilot_.startSkyway(model_, path_);
}

std::string SimulatedAp::disableSkyway(const DecodedCommand&) {
  return autopilot_.hover(model_);
}

std::string SimulatedAp::unlockMotors(const DecodedCommand&) {
  // A running engine is reported before the setup check, so the reply goes: already running, then
  // refused in setup, then unlocked.
  if (model_.engineOn()) return "motors already running";
  if (autopilot_.inSetup()) return "refused: in settings state";
  model_.setEngine(true);
  return "motors unlocked, idling";
}

std::string SimulatedAp::setHome(const DecodedCommand&) {
  if (satellites_ < kGoodFixSatellites) return "refused: GPS fix not good";
  return autopilot_.setHome(model_);
}

std::string SimulatedAp::quitTargets(const DecodedCommand&) {
  return autopilot_.quitTargets(model_);
}

std::string SimulatedAp::lockCourse(const DecodedCommand&) {
  return autopilot_.setCourseLocked(model_, true);
}

std::string SimulatedAp::unlockCourse(const DecodedCommand&) {
  return autopilot_.setCourseLocked(model_, false);
}

std::string SimulatedAp::zoomIn(const DecodedCommand&) {
  // Zoom stays within 1..10: zooming in at 10 leaves 10, and zooming out at 1 leaves 1.
  zoom_ = std::min(zoom_ + 1, 10);
  return "camera zoom " + std::to_string(zoom_);
}

std::string SimulatedAp::zoomOut(const DecodedCommand&) {
  zoom_ = std::max(zoom_ - 1, 1);
  return "camera zoom " + std::to_string(zoom_);
}

std::string SimulatedAp::photo(const DecodedCommand&) {
  // The photo number is the count after the push, so the first photo is 1.
  if (photos_.size() >= kMaxPhotos) return "refused: photo memory full";
  takePhoto();
  return "photo " + std::to_string(photos_.size());
}

std::string SimulatedAp::photoData(const DecodedCommand&) {
  // Each stored photo's record is queued, oldest first; an empty memory queues nothing and reports
  // 0.
  for (const PhotoDataFields& p : photos_) queue(T::Quza, photoDataFrame(p));
  return std::to_string(photos_.size()) + " photo records";
}

std::string SimulatedAp::video(const DecodedCommand&) {
  video_ = !video_;
  return video_ ? "video recording" : "video stopped";
}

std::string SimulatedAp::zeroGyro(const DecodedCommand&) {
  return autopilot_.zeroGyro(model_, kZeroGyroS);
}

std::string SimulatedAp::captureCentre(const DecodedCommand&) {
  // The first three current stick bytes (rudder, elevator, aileron, in updateSticks' order) become
  // the resting centres; the throttle is not captured.
  centres_ = {stickBytes_[0], stickBytes_[1], stickBytes_[2]};
  queue(T::Docap, confirmationFrame(T::Docap));
  return "stick centres captured";
}

std::string SimulatedAp::adjustTransmitter(const DecodedCommand&) {
  // updateSticks sweeps the stick bytes while stepFlight runs this time down.
  sweepLeft_ = kTransmitterSweepS;
  return "collecting the stick travel";
}

std::string SimulatedAp::oneMinuteData(const DecodedCommand&) {
  // The kept status frames are replayed in order, then the OneMin confirmation marks the end.
  for (const auto& [when, frame] : history_) queue(T::Stp, frame);
  queue(T::OneMin, confirmationFrame(T::OneMin));
  return std::to_string(history_.size()) + " status frames replayed";
}

std::string SimulatedAp::steadicamAlignment(const DecodedCommand&) {
  steadicamAligned_ = true;
  return "steadicam aligned";
}

std::string SimulatedAp::captureRoll(const DecodedCommand&) {
  queue(T::Doyma, confirmationFrame(T::Doyma));
  return "steadicam roll captured";
}

std::string SimulatedAp::capturePitch(const DecodedCommand&) {
  queue(T::Doymm, confirmationFrame(T::Doymm));
  return "steadicam pitch captured";
}

std::string SimulatedAp::changeAltitude(const DecodedCommand& c) {
  if (!c.intact()) return "ignored: " + c.problem;
  // The word is divided by ten: 1234 becomes 123.4.
  return autopilot_.setPresetAltitude(c.arguments[0] / 10.0);
}

std::string SimulatedAp::changeTarget(const DecodedCommand& c) {
  if (!c.intact()) return "ignored: " + c.problem;
  return autopilot_.selectWaypoint(int(c.arguments[0]), path_);
}

std::string SimulatedAp::pointPair(const DecodedCommand& c) {
  if (!c.intact()) return "ignored: " + c.problem;
  // Each value is scaled by 1e-7: 225000000 and 1139000000 give 22.5 and 113.9.
  double latitude = c.arguments[0] * kPointPairUnit, longitude = c.arguments[1] * kPointPairUnit;
  // A PTZ lock with both values zero selects the preset instead of a map point, and this is
  // checked before any range test.
  if (c.code == kPtzLockCode && c.arguments[0] == 0 && c.arguments[1] == 0) return autopilot_.lockCameraPreset();
  // A map page may keep longitude first; a first value beyond ±90° can only be one.
  if (std::abs(latitude) > 90) std::swap(latitude, longitude);
  // After the swap both values must be in range: 113.9 then 22.5 swaps to latitude 22.5, longitude
  // 113.9, while 100 then 200 still fails.
  if (std::abs(latitude) > 90 || std::abs(longitude) > 180) return "refused: not a map point";
  // Any code other than kFlyToCode that reaches here locks the camera on the point.
  return c.code == kFlyToCode ? autopilot_.flyTo(model_, latitude, longitude)
                              : autopilot_.lockCamera(latitude, longitude);
}

void SimulatedAp::takePhoto() {
  // The record snapshots the model at this instant; first holds the longitude and second the
  // latitude, and the same pair goes into the Paed event frame.
  PhotoDataFields p;
  p.photoNumber = uint16_t(photos_.size() + 1);
  p.first = float(model_.longitude());
  p.second = float(model_.latitude());
  p.value15 = int32_t(std::lround(model_.altitudeM()));
  p.value19 = float(model_.pitchDeg());
  p.value23 = float(model_.rollDeg());
  p.angleRad = float(model_.headingRad());
  p.value31 = float(model_.groundSpeed());
  photos_.push_back(p);
  queue(T::Paed, photoEventFrame(p.photoNumber, p.first, p.second));
}

// ---- configuration and path ---------------------------------------------------

std::string SimulatedAp::readParameters(const DecodedCommand&) {
  // The compass reply byte is refreshed so that the parameter set sent reflects the compass's
  // current step.
  parameters_.setReplyByte(kCompassStepReplyByte, compass_.replyByte());
  queue(T::Par, parameterReplyFrame(parameters_.set()));
  return "parameters sent";
}

std::string SimulatedAp::parameterGroup(const DecodedCommand& c) {
  if (!c.intact()) return "ignored: " + c.problem;
  // Intactness is checked before the loss draw, so only good frames use a fault draw; a lost write
  // leaves the store unchanged and queues nothing.
  if (writeLost()) return "lost: parameter write";
  std::array<uint8_t, kParameterGroupSize> block;
  for (size_t k = 0; k < block.size(); ++k) block[k] = uint8_t(c.arguments[k]);
  parameters_.applyBlock(block);
  return "parameters stored";
}

std::string SimulatedAp::defaultParameters(const DecodedCommand& c) {
  if (!c.intact()) return "ignored: " + c.problem;
  if (writeLost()) return "lost: default parameters";
  parameters_.restoreDefaults();
  return "factory parameters restored";
}

std::string SimulatedAp::readMixing(const DecodedCommand&) {
  queue(T::Pur, mixingReplyFrame(parameters_.mixing()));
  return "mixing table sent";
}

std::string SimulatedAp::mixingColumn(const DecodedCommand& c) {
  if (!c.intact()) return "ignored: " + c.problem;
  if (writeLost()) return "lost: mixing column";
  // The column's eight values come twice; two copies that differ are a bad frame.
  std::array<uint8_t, kBlockDataSize> data;
  // Arguments are narrowed to bytes. Values 1..8 followed by 1..8 pass, while one differing byte
  // rejects the frame before anything is stored.
  for (size_t i = 0; i < data.size(); ++i) data[i] = uint8_t(c.arguments[i]);
  const size_t half = ParameterStore::kMixingValuesPerBlock;
  if (!std::equal(data.begin(), data.begin() + half, data.begin() + half)) return "ignored: column copies differ";
  // The column index is the code's position in kMixingColumnCodes, and the effect counts it from
  // 1.
  const size_t column =
      size_t(std::find(kMixingColumnCodes.begin(), kMixingColumnCodes.end(), c.code) - kMixingColumnCodes.begin());
  parameters_.setMixingColumn(column,
                              std::span<const uint8_t, ParameterStore::kMixingValuesPerBlock>(data.data(), half));
  return "mixing column " + std::to_string(column + 1) + " stored";
}

std::string SimulatedAp::compassStep(const DecodedCommand& c) {
  if (!c.intact()) return "ignored: " + c.problem;
  // Only command A with one of the three known steps passes, so neither the loss draw nor the
  // compass sees any other input.
  const uint8_t step = uint8_t(c.arguments[1]);
  if (c.arguments[0] != kCompassCommandA ||
      (step != kCompassHorizontalStep && step != kCompassVerticalStep && step != kCompassSaveStep))
    return "ignored: unknown compass step";
  // A lost step never reaches the compass: the AP stays where it was.
  if (writeLost()) return "lost: compass step";
  compass_.command(step);
  // After the compass moves, the full parameter set with its new reply byte is queued as the
  // step's answer.
  parameters_.setReplyByte(kCompassStepReplyByte, compass_.replyByte());
  queue(T::Par, parameterReplyFrame(parameters_.set()));
  // The default branch can only be the save step, since the check above lets only three steps
  // through.
  switch (uint8_t(c.arguments[1])) {
    case kCompassHorizontalStep:
      return "compass horizontal alignment";
    case kCompassVerticalStep:
      return "compass vertical alignment";
    default:
      return "compass alignment saved";
  }
}

std::string SimulatedAp::endCompass(const DecodedCommand&) {
  compass_.end();
  return "compass alignment ended";
}

std::string SimulatedAp::pathPoint(const DecodedCommand& c) {
  if (!c.intact()) return "ignored: " + c.problem;
  PathPointFrameFields p;
  // The seven arguments fill the point fields in order, each narrowed to its field's type.
  p.pointNumber = uint8_t(c.arguments[0]);
  p.latitude = float(c.arguments[1]);
  p.longitude = float(c.arguments[2]);
  p.altitude = int32_t(c.arguments[3]);
  p.circleTime = uint16_t(c.arguments[4]);
  p.speedCode = uint8_t(c.arguments[5]);
  p.snapshotLow = uint8_t(c.arguments[6]);
  // The echo is queued only for a stored point.
  if (!path_.store(p)) return "ignored: point number 0";
  queueEcho(p);
  return "path point " + std::to_string(p.pointNumber) + " stored";
}

std::string SimulatedAp::pathCount(const DecodedCommand& c) {
  if (!c.intact()) return "ignored: " + c.problem;
  // The effect reports the count the store holds after setCount, not the raw argument.
  path_.setCount(uint8_t(c.arguments[0]));
  return "path of " + std::to_string(path_.count()) + " points";
}

std::string SimulatedAp::checkPath(const DecodedCommand&) {
  // Every stored point is echoed, each with its own chance of being wrong or lost.
  const auto points = path_.points();
  for (const PathPointFrameFields& p : points) queueEcho(p);
  return std::to_string(points.size()) + " path points echoed";
}

void SimulatedAp::queueEcho(const PathPointFrameFields& point) {
  PathEchoFields echo = PathStore::echoOf(point);
  // These are two separate draws, so an echo can be both wrong and dropped; a wrong echo carries
  // an altitude one higher than the stored point's.
  const bool wrong = faults_.chance(config_.wrongEchoProbability);
  if (wrong) {
    ++echo.altitude;
    ++wrongEchoes_;
  }
  queue(T::Setd, pathEchoFrame(echo));
  // back() is the Setd frame just queued; Setd is not Par or Pur, so queue() drew nothing for it.
  outbox_.back().point = point.pointNumber;
  outbox_.back().wrong = wrong;
  if (faults_.chance(config_.dropEchoProbability)) {
    // A lost echo stays in the outbox, so it is logged, but runSimulator does not send it.
    outbox_.back().lost = true;
    ++droppedEchoes_;
  }
}

// ---- sticks and requests ------------------------------------------------------

std::string SimulatedAp::sticks(const DecodedCommand& c) {
  if (!c.intact()) return "ignored: " + c.problem;
  // Under remote control, stick frames are ignored with an empty effect.
  if (controlMode_ != kStationSticksMode) return "";
  stationSticks_ = {int(c.arguments[0]), int(c.arguments[1]), int(c.arguments[2]), int(c.arguments[3])};
  // This time starts the kStickTimeoutS watch in stepFlight and updateSticks.
  lastStickFrame_ = elapsed_;
  autopilot_.setSticks(stationSticks_, model_);
  // Centred sticks give an empty effect; only off-centre sticks report steering.
  return stationSticks_.centred() ? "" : "steering";
}

std::string SimulatedAp::attitudeAlignment(const DecodedCommand&) {
  // The timestamp moves on every request, repeats included, so a stream of requests each closer
  // than kRepeatedRequestS to the last never gets another confirmation.
  const bool repeat = elapsed_ - lastAlignmentRequest_ < kRepeatedRequestS;
  lastAlignmentRequest_ = elapsed_;
  if (repeat) return "";
  queue(T::Stsat, confirmationFrame(T::Stsat));
  return "attitude alignment started";
}

// ---- downlink -----------------------------------------------------------------

void SimulatedAp::queue(DownlinkTag tag, DownlinkBytes bytes) {
  // Only Par and Pur replies can be flagged dropped, and because of the short-circuit no other tag
  // uses a fault draw.
  const bool reply = tag == T::Par || tag == T::Pur;
  outbox_.push_back({tag, std::move(bytes), 0, reply && faults_.chance(config_.dropReplyProbability)});
}

bool SimulatedAp::writeLost() {
  return faults_.chance(config_.loseWritesProbability);
}

std::vector<OutgoingFrame> SimulatedAp::takeOutput() {
  std::vector<OutgoingFrame> out;
  // The outbox is emptied before the silence check, so frames made while silent are discarded
  // rather than kept.
  out.swap(outbox_);
  // Silent: the port stays open but nothing more leaves it.
  if (config_.silenceAfterS && elapsed_ >= *config_.silenceAfterS) return {};
  if (config_.corruptProbability > 0)
    for (OutgoingFrame& f : out)
      for (uint8_t& b : f.bytes)
        // A lost frame is not sent, so nothing can strike it.
        if (!f.lost && faults_.chance(config_.corruptProbability)) {
          // The mask is 1 plus 0..254, so it is never zero and each struck byte always changes.
          b ^= uint8_t(1 + faults_.byte() % 255);
          ++f.corruptedBytes;
        }
  return out;
}

void SimulatedAp::queueStatus() {
  DownlinkBytes frame = statusFrame(currentState());
  history_.emplace_back(elapsed_, frame);
  while (!history_.empty() && history_.front().first <= elapsed_ - kReplaySeconds) history_.pop_front();
  queue(T::Stp, std::move(frame));
}

void SimulatedAp::queueGpsSentences() {
  // The clock advances by whole simulated seconds from startUtcSeconds; any fraction is cut off.
  const std::time_t now = std::time_t(config_.startUtcSeconds + int64_t(elapsed_));
  std::tm utc{};
  gmtime_r(&now, &utc);
  NmeaFix fix;
  fix.latitude = model_.latitude();
  fix.longitude = model_.longitude();
  // The station reads the receiver's hour as UTC + 8 and takes 8 off again.
  fix.hour = (utc.tm_hour + 8) % 24;
  fix.minute = utc.tm_min;
  fix.second = utc.tm_sec;
  fix.day = utc.tm_mday;
  fix.month = utc.tm_mon + 1;
  fix.year = utc.tm_year + 1900;
  fix.satellites = satellites_;
  fix.altitudeM = model_.altitudeM();
  fix.speedKnots = model_.groundSpeed() * 1.9438445;
  // The heading in radians becomes degrees: π/2 gives 90.
  fix.courseDeg = model_.headingRad() * 180.0 / std::numbers::pi;
  const std::string gga = gpggaSentence(fix), rmc = gprmcSentence(fix);
  queue(T::Gpgga, DownlinkBytes(gga.begin(), gga.end()));
  queue(T::Gprmc, DownlinkBytes(rmc.begin(), rmc.end()));
}

// ---- time ---------------------------------------------------------------------

void SimulatedAp::tick(double dt) {
  // A negative dt advances nothing. Time moves in steps of at most kMaxStepS, and each step flies
  // the model and checks every schedule, so a late tick catches up step by step.
  const double end = elapsed_ + std::max(dt, 0.0);
  while (elapsed_ < end) {
    const double step = std::min(kMaxStepS, end - elapsed_);
    elapsed_ += step;
    stepFlight(step);
    for (DownlinkBytes& f : compass_.tick(step, random_)) {
      // Read before the move: the order in which arguments are evaluated is unspecified.
      const DownlinkTag tag = matchDownlinkTag(f).value_or(T::Mg1);
      queue(tag, std::move(f));
    }
    // The 1e-9 margin lets a due time reached by summing periods count as reached despite
    // rounding.
    if (elapsed_ + 1e-9 >= statusDue_) {
      // The due time advances by one period so the rate holds without drift, e.g. 1.0 becomes 1.1
      // at 10 Hz. If the new time is still past after a stall, the schedule restarts one period
      // from now rather than sending a burst.
      statusDue_ += 1.0 / config_.rateHz;
      if (statusDue_ < elapsed_) statusDue_ = elapsed_ + 1.0 / config_.rateHz;
      queueStatus();
    }
    // GPS output is due once a second while enough satellites are seen; the timer moves even when
    // NMEA output is off.
    if (satellites_ >= kPositionSatellites && elapsed_ >= gpsDue_) {
      gpsDue_ = elapsed_ + 1.0;
      if (config_.nmea) queueGpsSentences();
    }
    if (config_.photoEveryS && elapsed_ + 1e-9 >= photoDue_) {
      // The photo timer advances even when memory is full. Timed photos also queue their Quza
      // record, which the Take Photo button does not.
      photoDue_ += *config_.photoEveryS;
      if (photos_.size() < kMaxPhotos) {
        takePhoto();
        queue(T::Quza, photoDataFrame(photos_.back()));
      }
    }
    // The alignment is offered once per run, the first time the fix is good.
    if (config_.offerAlignment && !alignmentOffered_ && satellites_ >= kGoodFixSatellites) {
      alignmentOffered_ = true;
      queue(T::Satel, confirmationFrame(T::Satel));
    }
  }
}

void SimulatedAp::stepFlight(double dt) {
  updateSatellites(dt);
  // Stale station sticks that are off centre are recentred once; the centred test keeps this from
  // repeating on every step.
  if (controlMode_ == kStationSticksMode && elapsed_ - lastStickFrame_ > kStickTimeoutS && !stationSticks_.centred()) {
    stationSticks_ = {};
    autopilot_.setSticks(stationSticks_, model_);
  }
  sweepLeft_ = std::max(0.0, sweepLeft_ - dt);
  AutopilotEvents events;
  // The autopilot turns the state into a demand and the model flies it; a photo the autopilot asks
  // for is taken only while memory has room.
  const Demand demand = autopilot_.step(dt, model_, path_, parameters_, config_.newFirmware(), events);
  model_.step(dt, demand, random_);
  if (events.photoDue && photos_.size() < kMaxPhotos) takePhoto();
  updateSticks();
  // Battery: a trickle for the electronics, most of it for the motors.
  double amps = 0.4;
  if (model_.engineOn())
    amps += model_.airborne() ? 14.0 + 3.0 * std::abs(model_.velocityUp()) + 0.4 * model_.groundSpeed() : 2.0;
  // Amps times seconds divided by 3.6 gives milliamp-hours: a hover drawing 14.4 A for one second
  // adds 4 mAh, and idling on the ground draws 2.4 A.
  batteryMah_ += amps * dt / 3.6;
}

void SimulatedAp::updateSatellites(double dt) {
  // The receiver finds satellites within its first seconds, then the count
  // wanders by one now and then.
  if (elapsed_ < 1.0) return;
  if (config_.gpsLossAtS && elapsed_ >= *config_.gpsLossAtS && elapsed_ < *config_.gpsLossAtS + config_.gpsLossForS) {
    // During the loss window the count is capped at kGpsLossSatellites and the walk timer is
    // zeroed, so climbing resumes at once when the window ends.
    satellites_ = std::min(satellites_, SimConfig::kGpsLossSatellites);
    satelliteWalkDue_ = 0;
    return;
  }
  satelliteWalkDue_ -= dt;
  // Below target, the count rises by one every 0.3 s.
  if (satellites_ < satelliteTarget_ && satelliteWalkDue_ <= 0) {
    ++satellites_;
    satelliteWalkDue_ = 0.3;
  } else if (satellites_ >= satelliteTarget_ && satelliteWalkDue_ <= 0) {
    // At target, a new target within 9..14 is drawn every 5 s, and the count steps down by one if
    // it is then above.
    satelliteTarget_ = std::clamp(satelliteTarget_ + int(random_.between(-1.0, 2.0)), 9, 14);
    if (satellites_ > satelliteTarget_) --satellites_;
    satelliteWalkDue_ = 5.0;
  }
}

void SimulatedAp::updateSticks() {
  // A stick byte is the pulse in tens of microseconds; the throttle byte is
  // 200 less the throttle in percent, as the station shows it.
  auto stickByte = [](int pulse) { return uint8_t(std::clamp(pulse / 10, 100, 200)); };
  if (sweepLeft_ > 0) {
    // The operator moves both sticks round their full travel, once every two seconds.
    const double phase = (kTransmitterSweepS - sweepLeft_) * std::numbers::pi;
    stickBytes_ = {uint8_t(kStickCentreByte + 50 * std::sin(phase)), uint8_t(kStickCentreByte + 50 * std::cos(phase)),
                   uint8_t(kStickCentreByte + 50 * std::sin(phase)), uint8_t(150 + 50 * std::cos(phase))};
  } else if (controlMode_ == kStationSticksMode && elapsed_ - lastStickFrame_ <= kStickTimeoutS) {
    // A throttle of 1500 gives 50% and byte 150; 1000 or lower gives byte 200.
    const int throttle = std::clamp((stationSticks_.throttle - 1000) / 10, 0, 100);
    stickBytes_ = {stickByte(stationSticks_.rudder), stickByte(stationSticks_.elevator),
                   stickByte(stationSticks_.aileron), uint8_t(200 - throttle)};
  } else {
    // The transmitter's sticks rest in the middle, the throttle at the bottom
    // on the ground and in the middle (hold) in the air.
    stickBytes_ = {centres_[0], centres_[1], centres_[2], model_.airborne() ? uint8_t(150) : kThrottleLowByte};
  }
}

}  // namespace tarsel::sim
