/*
 * Uploads a path to the AP and checks the AP's copy, keeping each point's upload state in the path
 * itself. upload() marks every point to send; each tick() ages waiting points and sends at most
 * one frame. Echo frames arriving through onEcho are compared field by field, and a match confirms
 * the point. Once all are confirmed, ticks send the count until onApPointCount reports the same
 * number, and then finish() ends the upload. stop() ends it on a limit or request. syncWithPath,
 * called first by most entry points, clears marks and restarts a running upload whenever the
 * path's revision moved.
 */
#include "path/path_transfer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "base/text_catalogue.h"
#include "link/frames/wire_bytes.h"

namespace tarsel {

namespace {

// "$SETD" layout: the point number, then the AP's copy of the fields.
constexpr size_t kEchoSize = 31;
// Byte offsets in an echo frame: the point number byte, two 32-bit floats, two 32-bit integers,
// the speed byte and a 16-bit circle time ending at byte 27.
constexpr size_t kEchoPoint = 5;
constexpr size_t kEchoLatitude = 6;
constexpr size_t kEchoLongitude = 10;
constexpr size_t kEchoAltitude = 14;
constexpr size_t kEchoSnapshot = 18;
constexpr size_t kEchoSpeed = 24;
constexpr size_t kEchoCircle = 25;

// The single-point upload repeats its frame, since nothing confirms it.
constexpr int kSinglePointRepeat = 3;

// Output past 255 characters is cut off by snprintf.
std::string format(const char* pattern, auto... values) {
  char buffer[256];
  std::snprintf(buffer, sizeof buffer, pattern, values...);
  return buffer;
}

std::string degrees(double value) {
  return format("%.6f", value);
}

CommandFrame pointFrame(const SkywayPoint& point, size_t index) {
  return pathPointCommand(pathPointFields(point, index));
}

}  // namespace

// index is 0-based and the frame number 1-based; callers keep index below kMostUploadedPoints so
// the number fits a byte.
PathPointFrameFields pathPointFields(const SkywayPoint& point, size_t index) {
  PathPointFrameFields fields;
  fields.pointNumber = uint8_t(index + 1);
  // Coordinates go out as float, so the echo carries float precision; compare allows
  // kEchoDegreeTolerance for that.
  fields.latitude = float(point.latitude);
  fields.longitude = float(point.longitude);
  fields.altitude = point.altitude;
  fields.circleTime = point.circleTime;
  fields.speedCode = point.speedCode;
  // Only the low byte of snapshotMode goes into the frame.
  fields.snapshotLow = uint8_t(point.snapshotMode & 0xFF);
  return fields;
}

std::string progressText(const PathTransferProgress& progress) {
  switch (progress.phase) {
    case UploadPhase::SendingPoints:
      return formatText(translatedText("tarsel::PathTransfer", "Uploading path: %zu of %zu points confirmed"),
                        progress.confirmed, progress.total);
    case UploadPhase::WaitingForCount:
      return formatText(translatedText("tarsel::PathTransfer", "Waiting for the AP to take %zu points"),
                        progress.total);
    case UploadPhase::Idle:
      break;
  }
  // When idle, the check result shows until something clears checkShown_.
  if (progress.checkShown)
    return formatText(translatedText("tarsel::PathTransfer", "Path check: %zu of %zu points match the AP"),
                      progress.matched, progress.total);
  return {};
}

std::string resendText(const PathTransferProgress& progress) {
  if (progress.phase == UploadPhase::Idle) return {};
  return formatText(translatedText("tarsel::PathTransfer", "%d resent"), progress.resends);
}

std::string checkResultText(const PointCheckResult& result) {
  switch (result.outcome) {
    case PointCheckResult::Outcome::Match:
      return "match";
    case PointCheckResult::Outcome::Differs:
      return "differs: " + result.field + " (path " + result.pathValue + ", AP " + result.apValue + ")";
    case PointCheckResult::Outcome::Missing:
      break;
  }
  // Missing falls through the switch, like any value outside the enum.
  return "missing";
}

// silenceLimitTicks_ rounds kSilenceLimitMs up to whole ticks, e.g. 10000 ms at 600 ms gives 17
// ticks; a tickMs of 0 or below counts as 1.
PathTransfer::PathTransfer(SkywayPath& path, MapPage& map, Dialogs& dialogs, FrameSink sendFrame, int tickMs)
    : path_(path),
      map_(&map),
      dialogs_(dialogs),
      send_(std::move(sendFrame)),
      silenceLimitTicks_((kSilenceLimitMs + std::max(tickMs, 1) - 1) / std::max(tickMs, 1)),
      knownRevision_(path.revision()) {}

void PathTransfer::setColour(size_t index, int code) {
  // Code 0 clears a point's mark on the map and 1 shows it as matching the AP.
  map_->call("setSkyWayPTcolor", {std::to_string(index), std::to_string(code)});
}

void PathTransfer::clearMarks() {
  for (size_t i = 0; i < path_.size(); ++i) {
    path_.setChecked(i, 0);
    setColour(i, 0);
  }
}

void PathTransfer::syncWithPath() {
  // The revision is the only change signal; a changed path with the same revision is not seen
  // here.
  if (path_.revision() == knownRevision_) return;
  knownRevision_ = path_.revision();
  // Numbers may have shifted: no mark may claim an AP copy the AP does not hold.
  clearMarks();
  checkShown_ = false;
  checkResults_.clear();
  if (uploading()) {
    // A running upload is not adapted to the new points but starts over from the first point, or
    // stops if the path no longer fits.
    if (path_.empty() || path_.size() > kMostUploadedPoints) {
      stop(StopReason::PathTooLong, 0);
    } else {
      startUpload();
    }
  }
  changed();
}

bool PathTransfer::upload(bool connectionOpen) {
  // Synced first, so a path change noted later cannot restart this new upload.
  syncWithPath();
  if (!connectionOpen) {
    dialogs_.showMessage(lookUpText("tarsel::PathTransfer", kOpenConnectionFirstText.data()), MessageIcon::Warning);
    return false;
  }
  if (path_.empty()) {
    dialogs_.showMessage(translatedText("tarsel::PathTransfer", "The path has no points to upload."),
                         MessageIcon::Warning);
    return false;
  }
  if (path_.size() > kMostUploadedPoints) {
    dialogs_.showMessage(formatText(translatedText("tarsel::PathTransfer",
                                                   "The path has %zu points, but the AP numbers "
                                                   "points with one byte: at most %zu can be "
                                                   "uploaded."),
                                    path_.size(), kMostUploadedPoints),
                         MessageIcon::Warning);
    return false;
  }
  // resends_ is zeroed here and not in startUpload, so a restart after a path change keeps
  // counting resends.
  ended_.reset();
  lastDifference_.reset();
  silentTicks_ = 0;
  resends_ = 0;
  checkShown_ = false;
  startUpload();
  changed();
  return true;
}

void PathTransfer::startUpload() {
  // Confirmed states from any earlier upload are overwritten, so every point goes out again.
  for (size_t i = 0; i < path_.size(); ++i) path_.setUploadState(i, kPointToSend, 0);
  pointSends_.assign(path_.size(), 0);
  countSends_ = 0;
  phase_ = UploadPhase::SendingPoints;
}

bool PathTransfer::uploadPoint(size_t index) {
  syncWithPath();
  if (index >= path_.size()) return false;
  if (index >= kMostUploadedPoints) {
    dialogs_.showMessage(
        formatText(translatedText("tarsel::PathTransfer",
                                  "Point %zu cannot be uploaded: the AP numbers points with one byte, up to %zu."),
                   index + 1, kMostUploadedPoints),
        MessageIcon::Warning);
    return false;
  }
  CommandFrame frame = pointFrame(path_[index], index);
  // Sent kSinglePointRepeat times at once, with no echo awaited and no state changed.
  for (int i = 0; i < kSinglePointRepeat; ++i) send_(frame);
  return true;
}

void PathTransfer::downloadAndCheck() {
  syncWithPath();
  // A mark from an earlier check would otherwise stay on a point whose AP copy has changed since.
  clearMarks();
  // Every point starts Missing; echoes fill in results one by one.
  checkResults_.assign(path_.size(), PointCheckResult{});
  checkShown_ = true;
  send_(plainCommand(kPathCheckCode));
  changed();
}

void PathTransfer::reset() {
  syncWithPath();
  // Stopped before the states are cleared, so its message still counts the confirmed points.
  if (uploading()) stop(StopReason::Reset, 0);
  for (size_t i = 0; i < path_.size(); ++i) {
    path_.setChecked(i, 0);
    path_.setUploadState(i, kPointNotSent, 0);
    setColour(i, 0);
  }
  checkShown_ = false;
  checkResults_.clear();
  changed();
}

void PathTransfer::cancel() {
  if (uploading()) stop(StopReason::Cancelled, 0);
}

void PathTransfer::connectionClosed() {
  if (uploading()) stop(StopReason::ConnectionClosed, 0);
}

void PathTransfer::onApPointCount(int count) {
  apCount_ = count;
  // A status record counts as hearing from the AP and resets the silence count.
  silentTicks_ = 0;
}

void PathTransfer::sendPoint(size_t index) {
  path_.setUploadState(index, kPointWaiting, 0);
  // The first send of a point is not a resend; the second and later are.
  if (pointSends_[index]++ > 0) ++resends_;
  send_(pointFrame(path_[index], index));
}

void PathTransfer::tick() {
  syncWithPath();
  if (phase_ == UploadPhase::Idle) return;
  // Silence is counted before anything is sent, so with 17 ticks the upload stops on the 17th tick
  // without an echo or status record.
  if (++silentTicks_ >= silenceLimitTicks_) {
    stop(StopReason::Silence, 0);
    return;
  }
  size_t confirmed = 0;
  for (size_t i = 0; i < path_.size(); ++i) {
    const SkywayPoint& point = path_[i];
    int32_t state = point.uploadState;
    if (state == kPointConfirmed) ++confirmed;
    if (state == kPointWaiting) {
      // A point sent on one tick waits through ticks 1 to 3 and becomes to-send on the fourth (4 >
      // kEchoWaitTicks), and it goes out again on that same tick.
      int32_t ticks = point.uploadTicks + 1;
      state = ticks > kEchoWaitTicks ? kPointToSend : kPointWaiting;
      path_.setUploadState(i, state, ticks);
    }
    if (state == kPointToSend) {
      // The point has gone out kMostPointSends times, so instead of a further send the upload
      // stops.
      if (pointSends_[i] >= kMostPointSends) {
        stop(StopReason::PointUnconfirmed, i);
        return;
      }
      sendPoint(i);
      changed();
      // At most one point frame per tick; later points wait for the next ticks.
      return;
    }
  }
  // confirmed counts every point only when the loop ran to the end without sending.
  if (confirmed != path_.size()) return;
  phase_ = UploadPhase::WaitingForCount;
  // apCount_ comes only from onApPointCount, so the count is resent once per tick until a status
  // record reports the path's size.
  if (apCount_ == int(path_.size())) {
    finish();
    return;
  }
  // After kMostCountSends sends without a match, the next tick stops.
  if (countSends_ >= kMostCountSends) {
    stop(StopReason::CountNotTaken, 0);
    return;
  }
  ++countSends_;
  send_(pathCountCommand(uint8_t(path_.size())));
  changed();
}

void PathTransfer::finish() {
  phase_ = UploadPhase::Idle;
  std::string text =
      formatText(translatedText("tarsel::PathTransfer", "Path uploaded: %zu points confirmed by the AP"), path_.size());
  ended_ = PathTransferEnd{true, text};
  dialogs_.showHint(text, kUploadedHintMs);
  changed();
}

void PathTransfer::stop(StopReason reason, size_t pointIndex) {
  // Confirmed points keep their state; every other point goes back to not sent.
  size_t total = path_.size();
  size_t confirmed = 0;
  std::optional<size_t> firstOpen;
  for (size_t i = 0; i < total; ++i) {
    if (path_[i].uploadState == kPointConfirmed) {
      ++confirmed;
    } else {
      if (!firstOpen) firstOpen = i;
      path_.setUploadState(i, kPointNotSent, 0);
    }
  }
  // Except for an unconfirmed point, the message names the first point not confirmed: with points
  // 1 and 2 confirmed and 3 open, "at point 3 of N".
  if (reason != StopReason::PointUnconfirmed) pointIndex = firstOpen.value_or(0);
  std::string at = formatText(translatedText("tarsel::PathTransfer", "at point %zu of %zu"), pointIndex + 1, total);
  std::string why;
  switch (reason) {
    case StopReason::Silence:
      why = formatText(translatedText("tarsel::PathTransfer", "nothing has come from the AP for %d s"),
                       kSilenceLimitMs / 1000);
      break;
    case StopReason::PointUnconfirmed:
      why = formatText(translatedText("tarsel::PathTransfer", "the point went out %d times without a matching echo"),
                       kMostPointSends);
      break;
    case StopReason::CountNotTaken:
      at = formatText(translatedText("tarsel::PathTransfer", "with all %zu points confirmed"), total);
      why = formatText(
          translatedText("tarsel::PathTransfer", "the AP did not take the count after %d tries (it reports %d points)"),
          kMostCountSends, apCount_.value_or(0));
      break;
    case StopReason::ConnectionClosed:
      why = translatedText("tarsel::PathTransfer", "the data connection closed");
      break;
    case StopReason::Cancelled:
      why = translatedText("tarsel::PathTransfer", "cancelled");
      break;
    case StopReason::Reset:
      why = translatedText("tarsel::PathTransfer", "the skyway point states were reset");
      break;
    case StopReason::PathTooLong:
      at = formatText(translatedText("tarsel::PathTransfer", "with %zu points"), total);
      why = formatText(translatedText("tarsel::PathTransfer", "the path no longer has 1 to %zu points"),
                       kMostUploadedPoints);
      break;
  }
  std::string text = formatText(translatedText("tarsel::PathTransfer", "Path upload stopped %s (%zu confirmed): %s."),
                                at.c_str(), confirmed, why.c_str());
  // The last mismatching echo seen during this upload, shown because it often tells why a point
  // never confirmed.
  if (lastDifference_) {
    const auto& [index, diff] = *lastDifference_;
    text += "\n";
    text += formatText(translatedText("tarsel::PathTransfer", "Point %zu came back different: %s: path %s, AP %s."),
                       index + 1, lookUpText("tarsel::PathTransfer", diff.field.c_str()).c_str(),
                       diff.pathValue.c_str(), diff.apValue.c_str());
  }
  text += "\n";
  text += lookUpText("tarsel::PathTransfer", kMixedPathWarning.data());
  phase_ = UploadPhase::Idle;
  ended_ = PathTransferEnd{false, text};
  dialogs_.showMessage(text, MessageIcon::Warning);
  changed();
}

PointCheckResult PathTransfer::compare(size_t index, std::span<const uint8_t> frame) const {
  const SkywayPoint& point = path_[index];
  PointCheckResult result;
  // Records the first field that differs and returns, so later fields are not compared.
  auto differs = [&](const char* field, std::string pathValue, std::string apValue) {
    result.outcome = PointCheckResult::Outcome::Differs;
    result.field = field;
    result.pathValue = std::move(pathValue);
    result.apValue = std::move(apValue);
    return result;
  };
  float latitude = readF32(frame, kEchoLatitude);
  float longitude = readF32(frame, kEchoLongitude);
  // NaN from the wire fails these comparisons, as it must.
  if (!(std::fabs(point.latitude - double(latitude)) < kEchoDegreeTolerance))
    return differs(TARSEL_TEXT_NOOP("tarsel::PathTransfer", "latitude"), degrees(point.latitude), degrees(latitude));
  if (!(std::fabs(point.longitude - double(longitude)) < kEchoDegreeTolerance))
    return differs(TARSEL_TEXT_NOOP("tarsel::PathTransfer", "longitude"), degrees(point.longitude), degrees(longitude));
  int32_t altitude = readI32(frame, kEchoAltitude);
  // Altitude, snapshot mode, speed and circle time must match exactly; only the coordinates have a
  // tolerance.
  if (point.altitude != altitude)
    return differs(TARSEL_TEXT_NOOP("tarsel::PathTransfer", "altitude"), std::to_string(point.altitude),
                   std::to_string(altitude));
  int32_t snapshot = readI32(frame, kEchoSnapshot);
  if (point.snapshotMode != snapshot)
    return differs(TARSEL_TEXT_NOOP("tarsel::PathTransfer", "snapshot mode"), std::to_string(point.snapshotMode),
                   std::to_string(snapshot));
  uint8_t speed = frame[kEchoSpeed];
  if (point.speedCode != speed)
    return differs(TARSEL_TEXT_NOOP("tarsel::PathTransfer", "speed code"), std::to_string(point.speedCode),
                   std::to_string(speed));
  uint16_t circle = readU16(frame, kEchoCircle);
  if (point.circleTime != circle)
    return differs(TARSEL_TEXT_NOOP("tarsel::PathTransfer", "circle time"), std::to_string(point.circleTime),
                   std::to_string(circle));
  result.outcome = PointCheckResult::Outcome::Match;
  return result;
}

void PathTransfer::onEcho(std::span<const uint8_t> frame) {
  // Frames shorter than kEchoSize are dropped before they count as hearing from the AP.
  if (frame.size() < kEchoSize) return;
  silentTicks_ = 0;
  syncWithPath();
  size_t number = frame[kEchoPoint];
  // Point numbers are 1-based; 0 and numbers past the path are ignored.
  if (number == 0 || number > path_.size()) return;
  size_t index = number - 1;
  PointCheckResult result = compare(index, frame);
  // checkResults_ is empty outside a Download and Check, so results are kept only during one.
  if (index < checkResults_.size()) checkResults_[index] = result;
  // A match confirms the point even outside an upload and keeps its tick count.
  if (result.outcome == PointCheckResult::Outcome::Match) {
    path_.setChecked(index, 1);
    path_.setUploadState(index, kPointConfirmed, path_[index].uploadTicks);
    setColour(index, 1);
  } else if (uploading()) {
    // A mismatching point stays waiting, so tick() resends it after the wait.
    lastDifference_ = {index, result};
  }
  changed();
}

PathTransferProgress PathTransfer::progress() const {
  PathTransferProgress p;
  p.phase = phase_;
  p.total = path_.size();
  p.resends = resends_;
  p.checkShown = checkShown_;
  for (size_t i = 0; i < path_.size(); ++i) {
    if (path_[i].uploadState == kPointConfirmed) ++p.confirmed;
  }
  for (const PointCheckResult& r : checkResults_) {
    if (r.outcome == PointCheckResult::Outcome::Match) ++p.matched;
  }
  return p;
}

}  // namespace tarsel
