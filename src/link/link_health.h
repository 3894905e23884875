#pragma once

#include <chrono>
#include <deque>
#include <optional>
#include <string>

namespace tarsel {

// How well status frames are arriving, told in words an operator reads at a
// glance: the frame rate over the last few seconds and the time since the last
// frame. The caller gives the time, so tests choose it.
class LinkHealth {
 public:
  using Clock = std::chrono::steady_clock;

  // The rate is averaged over this window: long enough to be steady at 1 Hz,
  // short enough to show a dying link within a few seconds.
  static constexpr std::chrono::seconds kRateWindow{5};
  // Beyond this silence the link is reported as lost rather than slow.
  static constexpr std::chrono::seconds kLostAfter{3};

  void frameArrived(Clock::time_point now);
  // A new connection: forget what the last one did.
  void reset();

  double framesPerSecond(Clock::time_point now);
  std::optional<std::chrono::milliseconds> sinceLastFrame(Clock::time_point now) const;

  // "No data connection", "Waiting for data", "Link good: 10 frames/s",
  // "Link slow: 0.5 frames/s, last 1.2 s ago", "Link lost: no data for 7 s".
  std::string describe(bool connected, Clock::time_point now);

 private:
  void forgetBefore(Clock::time_point cutoff);

  std::deque<Clock::time_point> recent_;
  std::optional<Clock::time_point> last_;
  std::optional<Clock::time_point> since_;
};

}  // namespace tarsel
