#include "record/playback.h"

#include <algorithm>
#include <cmath>

#include "base/dialogs.h"
#include "link/data_connection.h"
#include "link/state_publisher.h"
#include "map/aircraft_marker.h"
#include "map/map_page.h"

namespace tarsel {

int playbackPeriodMs(int speedPosition) {
  const int p = std::clamp(speedPosition, 0, kSpeedMax);
  const double half = (p - kSpeedStart) / 2.0;
  return int(p <= kSpeedStart ? 10.0 * std::pow(2.0, -half) : 10.0 / std::pow(2.0, half));
}

Playback::Playback(StatePublisher& publisher, MapPage& map, Dialogs& dialogs, Clock clock)
    : publisher_(publisher), map_(&map), dialogs_(dialogs), clock_(std::move(clock)) {}

void Playback::start(std::unique_ptr<PlaybackFile> file) {
  end();
  file_ = std::move(file);
  const size_t count = file_->count();
  size_t first = 0;
  while (first < count && !file_->record(first).hasPosition()) ++first;
  // Every record up to the first with a position was copied into the current
  // state in turn; only the last copy is seen, so only it is made.
  if (count > 0) publisher_.setCurrentState(file_->record(std::min(first, count - 1)));
  cursor_ = first;
  paused_ = false;
  nextDue_ = clock_() + timerPeriodMs(periodMs_);
}

void Playback::end() {
  if (!file_) return;
  file_.reset();
  cursor_ = 0;
  map_->call(kClearTrackFunction, {});
}

std::optional<int64_t> Playback::nextDueMs() const {
  if (!file_) return std::nullopt;
  return nextDue_;
}

void Playback::tick() {
  if (!file_) return;
  const int64_t now = clock_();
  for (int n = 0; nextDue_ <= now && n < kMaxRecordsPerWakeUp; ++n) {
    if (!paused_) step(nextDue_, true, true);
    if (!file_) return;
    nextDue_ += timerPeriodMs(periodMs_);
  }
  if (nextDue_ <= now) nextDue_ = now + timerPeriodMs(periodMs_);
}

void Playback::step(int64_t atMs, bool forward, bool fromTick) {
  const size_t count = file_->count();
  const bool moves = forward ? cursor_ + 1 < count : cursor_ > 0;
  if (!moves) {
    // At the end a tick only sets the timeline again; a step does nothing.
    if (fromTick) notify({PlaybackEvent::Kind::AtEnd, atMs, cursor_, timelinePosition(), {}});
    return;
  }
  cursor_ = forward ? cursor_ + 1 : cursor_ - 1;
  if (!stillThere()) return;
  const AircraftState& record = file_->record(cursor_);
  if (record.isValidFrame()) {
    publisher_.playState(record);
    // The handler may have ended the playback (a modal box lets events in).
    if (!file_) return;
    notify({PlaybackEvent::Kind::Shown, atMs, cursor_, timelinePosition(), {}});
  } else {
    // A tick sets the timeline whatever the record; a step leaves it.
    notify({PlaybackEvent::Kind::Skipped, atMs, cursor_,
          fromTick ? std::optional<int>(timelinePosition()) : std::nullopt, {}});
  }
}

bool Playback::stillThere() {
  if (file_->intact()) return true;
  const std::string text = file_->path() + " was shortened by another program; the playback stopped.";
  end();
  dialogs_.showMessage(text, MessageIcon::Warning);
  if (ended_) ended_();
  return false;
}

void Playback::setSpeed(int position) {
  periodMs_ = playbackPeriodMs(position);
  if (file_) nextDue_ = clock_() + timerPeriodMs(periodMs_);
}

void Playback::seek(int position, double altitudeOffsetM) {
  if (!file_) return;
  const uint64_t p = uint64_t(std::clamp(position, 0, kTimelineMax));
  // 64 bits: in 32 the product overflows for files above 65,536 records.
  const size_t target = size_t(p * file_->count() / kTimelineScale);
  map_->call(kClearTrackFunction, {});
  if (target > 0) {
    if (!stillThere()) return;
    // Copying records 0 .. target - 1 in turn leaves only the last one current.
    publisher_.setCurrentState(file_->record(target - 1));
  }
  std::vector<std::string> args = seekPlaneArguments(publisher_.currentState(), altitudeOffsetM);
  map_->call(kSetPlaneFunction, args);
  cursor_ = target;
  notify({PlaybackEvent::Kind::Seek, clock_(), target, std::nullopt, std::move(args)});
}

void Playback::next() {
  if (file_) step(clock_(), true, false);
}

void Playback::previous() {
  if (file_) step(clock_(), false, false);
}

void Playback::togglePause() {
  paused_ = !paused_;
  if (!paused_ && file_) nextDue_ = clock_() + timerPeriodMs(periodMs_);
}

int Playback::timelinePosition() const {
  if (!file_ || file_->count() == 0) return 0;
  const uint64_t position = uint64_t(cursor_) * kTimelineScale / file_->count();
  return int(std::min<uint64_t>(position, kTimelineMax));
}

}  // namespace tarsel
