#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "record/playback_file.h"

namespace tarsel {

class Dialogs;
class MapPage;
class StatePublisher;

// The timeline slider runs 0..kTimelineMax; positions are cursor x 32768 / count.
inline constexpr int kTimelineMax = 32767;
inline constexpr uint64_t kTimelineScale = 32768;
// The speed slider runs 0..kSpeedMax and starts in the middle (10 ms).
inline constexpr int kSpeedMax = 32;
inline constexpr int kSpeedStart = 16;
// The period before the operator first moves the speed slider.
inline constexpr int kInitialPlaybackPeriodMs = 100;
// A late wake-up dispatches at most this many due records; beyond it the
// timing starts again from now, so a stalled station plays slower for a moment
// instead of freezing while it catches up.
inline constexpr int kMaxRecordsPerWakeUp = 100;

// The speed slider's period in milliseconds: 10 x 2^((16 - p) / 2) up to the
// middle, 10 / 2^((p - 16) / 2) above it, truncated (so 0 above 22).
int playbackPeriodMs(int speedPosition);
// The period a timer really runs at: 0 means the shortest, 1 ms (0 would spin).
inline int timerPeriodMs(int periodMs) { return periodMs < 1 ? 1 : periodMs; }

// What the playback did, for the bar and for the replay tool.
struct PlaybackEvent {
  // AtEnd: a tick at the last record, which only sets the timeline again.
  enum class Kind { Shown, Skipped, Seek, AtEnd };
  Kind kind;
  int64_t atMs;                     // when the tick fell due, or when the operator acted
  size_t index;                     // the record shown or skipped, or the seek's target
  std::optional<int> slider;        // the timeline position set, if any
  std::vector<std::string> setPlane;  // a seek's "setplane" arguments
};

// Replays a mapped recording through the station's per-record handler, one
// record per tick of a clock the caller supplies, with the playback bar's
// speed, seek, step and pause.
//
// Ticks fall due at anchor + k x period. tick() dispatches every tick due by
// now (late wake-ups catch up, up to kMaxRecordsPerWakeUp); starting, a speed
// change and Resume set the anchor to now, so they never cause a burst.
//
// A record is shown only when it carries the status tag and its checksum holds;
// others (records made from NMEA sentences, damage) advance the cursor silently.
class Playback {
 public:
  using Clock = std::function<int64_t()>;  // milliseconds, never going back

  Playback(StatePublisher& publisher, MapPage& map, Dialogs& dialogs, Clock clock);
  Playback(const Playback&) = delete;
  Playback& operator=(const Playback&) = delete;

  void setMapPage(MapPage& map) { map_ = &map; }
  void setListener(std::function<void(const PlaybackEvent&)> listener) { listener_ = std::move(listener); }
  // Playback ended by itself (the file was shortened under it).
  void setEndedListener(std::function<void()> listener) { ended_ = std::move(listener); }

  // Takes the file: skips the leading records without a position (the last of
  // them becomes the current state, unshown), unpauses and starts the clock.
  void start(std::unique_ptr<PlaybackFile> file);
  // Lets go of the file and clears the track; cursor and count become 0.
  void end();
  bool active() const { return file_ != nullptr; }

  void tick();
  int64_t nowMs() const { return clock_(); }
  // When the next tick falls due; none without a file.
  std::optional<int64_t> nextDueMs() const;

  // The speed slider moved to this position.
  void setSpeed(int position);
  // The timeline slider moved to this position (0..kTimelineMax): the track is
  // cleared, the aircraft placed at the record before the target, and the next
  // tick shows the one after it. altitudeOffsetM is the operator's offset.
  void seek(int position, double altitudeOffsetM);
  // "Next" and "previous": one record, shown if it is a status record; they
  // work while paused.
  void next();
  void previous();
  // "Pause"/"Resume".
  void togglePause();

  bool paused() const { return paused_; }
  size_t cursor() const { return cursor_; }
  size_t count() const { return file_ ? file_->count() : 0; }
  int periodMs() const { return periodMs_; }
  // cursor x 32768 / count, or 0 without a file.
  int timelinePosition() const;
  const PlaybackFile* file() const { return file_.get(); }

 private:
  void step(int64_t atMs, bool forward, bool fromTick);
  bool stillThere();
  void notify(const PlaybackEvent& event) {
    if (listener_) listener_(event);
  }

  StatePublisher& publisher_;
  MapPage* map_;
  Dialogs& dialogs_;
  Clock clock_;
  std::function<void(const PlaybackEvent&)> listener_;
  std::function<void()> ended_;
  std::unique_ptr<PlaybackFile> file_;
  size_t cursor_ = 0;
  bool paused_ = false;
  int periodMs_ = kInitialPlaybackPeriodMs;
  int64_t nextDue_ = 0;
};

}  // namespace tarsel
