#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/dialogs.h"
#include "base/text_catalogue.h"
#include "link/frames/command_decoder.h"
#include "link/frames/command_frame.h"
#include "map/map_page.h"
#include "path/skyway_path.h"

namespace tarsel {

// A point's upload state, as SkywayPoint::uploadState holds it.
inline constexpr int32_t kPointNotSent = 0;
inline constexpr int32_t kPointToSend = 1;
inline constexpr int32_t kPointConfirmed = 2;
inline constexpr int32_t kPointWaiting = 3;

// An unconfirmed point goes out again once it has waited more than this many ticks.
inline constexpr int32_t kEchoWaitTicks = 3;
// The station's transfer tick (timer 5).
inline constexpr int kStationTickMs = 600;
// An upload gives up rather than retry for ever: after this long with nothing
// at all from the AP, after a point has gone out this often without a matching
// echo, or after the count has gone out this often without the AP taking it.
inline constexpr int kSilenceLimitMs = 10000;
inline constexpr int kMostPointSends = 20;
inline constexpr int kMostCountSends = 10;
// The end hint stays this long.
inline constexpr int kUploadedHintMs = 5000;
// An echo's latitude and longitude confirm the point when nearer than this, in degrees.
inline constexpr double kEchoDegreeTolerance = 0.0002;

// Keys: shown through lookUpText("tarsel::PathTransfer", key).
inline constexpr std::string_view kOpenConnectionFirstText =
    TARSEL_TEXT_NOOP("tarsel::PathTransfer", "Open a data connection to the AP first.");
inline constexpr std::string_view kMixedPathWarning =
    TARSEL_TEXT_NOOP("tarsel::PathTransfer",
                     "The AP may now hold a mix of the new path and its earlier one: do not enable the skyway "
                     "before a complete upload.");

enum class UploadPhase { Idle = 0, SendingPoints = 1, WaitingForCount = 2 };

// What the status-bar pane shows.
struct PathTransferProgress {
  UploadPhase phase = UploadPhase::Idle;
  size_t confirmed = 0;  // points in the confirmed state
  size_t total = 0;      // points in the path
  int resends = 0;       // point frames sent again during this upload
  // After Download and Check (until the next upload, reset or change of the path).
  bool checkShown = false;
  size_t matched = 0;
};

// The 'S' frame's fields for the point at index (the AP numbers points from 1).
PathPointFrameFields pathPointFields(const SkywayPoint& point, size_t index);

// "Uploading path: k of N points confirmed", "Waiting for the AP to take N
// points", "Path check: k of N points match the AP", or empty when idle; in the
// edition's words, like every text the operator reads here.
std::string progressText(const PathTransferProgress& progress);
// "N resent" while an upload runs, else empty.
std::string resendText(const PathTransferProgress& progress);

// How an upload ended; none while one runs or before the first.
struct PathTransferEnd {
  bool success = false;
  std::string message;
};

// The AP's copy of one point as Download and Check found it.
struct PointCheckResult {
  enum class Outcome { Missing, Match, Differs };
  Outcome outcome = Outcome::Missing;
  // For Differs: the first field that differed (its English name, a key for
  // lookUpText("tarsel::PathTransfer", field)) and both values as text.
  std::string field;
  std::string pathValue;
  std::string apValue;
  bool operator==(const PointCheckResult&) const = default;
};
// "match", "differs: altitude (path 120, AP 121)", "missing": the tool's words,
// English in every edition.
std::string checkResultText(const PointCheckResult& result);

// Moves the path to the AP and checks the AP's copy against it. Ticked by its
// owner (timer 5 in the station, the tool's own loop); it reads no clock, so
// every wait is counted in ticks. The owner hands it every "$SETD" frame, with
// or without an upload, and the AP's point count from every status record.
//
// Unlike the AP's own protocol, an upload can fail: see the limits above.
// Whatever stops it leaves the points that were not confirmed unsent, keeps the
// confirmed ones marked, and tells the operator that the AP's path may be mixed.
class PathTransfer {
 public:
  using FrameSink = std::function<void(std::span<const uint8_t>)>;

  PathTransfer(SkywayPath& path, MapPage& map, Dialogs& dialogs, FrameSink sendFrame, int tickMs = kStationTickMs);
  PathTransfer(const PathTransfer&) = delete;
  PathTransfer& operator=(const PathTransfer&) = delete;

  void setMapPage(MapPage& map) { map_ = &map; }

  // "Upload Path to AP(&U)". Refused (false, the operator told why) without an
  // open data connection, for an empty path and above kMostUploadedPoints.
  bool upload(bool connectionOpen);
  // The waypoint menu's "Upload": that point's frame three times in a row, no
  // state change. Refused (false, told why) outside the path or beyond the
  // numbers one byte holds.
  bool uploadPoint(size_t index);
  // "Download and Check Path(&R)": clears every mark, then asks for the AP's copy.
  void downloadAndCheck();
  // "Reset Skyway Point State"; ends a running upload.
  void reset();
  // The pane's Cancel.
  void cancel();
  // Nothing more can reach the AP: a running upload stops at once.
  void connectionClosed();
  void tick();

  // A whole "$SETD" frame; anything shorter is ignored.
  void onEcho(std::span<const uint8_t> setdFrame);
  // The byte at offset 31 of a status record: the AP is there and holds this many points.
  void onApPointCount(int count);

  bool uploading() const { return phase_ != UploadPhase::Idle; }
  UploadPhase phase() const { return phase_; }
  PathTransferProgress progress() const;
  const std::optional<PathTransferEnd>& ended() const { return ended_; }
  // One per point of the last Download and Check, Missing until its echo came.
  const std::vector<PointCheckResult>& checkResults() const { return checkResults_; }
  std::optional<int> apPointCount() const { return apCount_; }
  // Any change since the last call is noted; called by every entry point and
  // by the owner after it changed the path outside a tick.
  void syncWithPath();

  // Called whenever the progress or the end changes (the station's pane).
  std::function<void()> onProgress;

 private:
  enum class StopReason { Silence, PointUnconfirmed, CountNotTaken, ConnectionClosed, Cancelled, Reset, PathTooLong };

  void startUpload();
  void sendPoint(size_t index);
  void stop(StopReason reason, size_t pointIndex);
  void finish();
  void setColour(size_t index, int code);
  void clearMarks();
  PointCheckResult compare(size_t index, std::span<const uint8_t> frame) const;
  void changed() {
    if (onProgress) onProgress();
  }

  SkywayPath& path_;
  MapPage* map_;
  Dialogs& dialogs_;
  FrameSink send_;
  int silenceLimitTicks_;
  uint64_t knownRevision_;

  UploadPhase phase_ = UploadPhase::Idle;
  std::vector<int> pointSends_;
  int countSends_ = 0;
  int silentTicks_ = 0;
  int resends_ = 0;
  // The last difference an echo showed during the upload, for the stop message.
  std::optional<std::pair<size_t, PointCheckResult>> lastDifference_;
  std::optional<int> apCount_;
  std::optional<PathTransferEnd> ended_;
  bool checkShown_ = false;
  std::vector<PointCheckResult> checkResults_;
};

}  // namespace tarsel
