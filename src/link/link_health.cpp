/*
 * Tracks status-frame arrival times to report link health. frameArrived records each arrival,
 * keeps the first and the latest, and trims the deque to the last five seconds. framesPerSecond
 * and sinceLastFrame read that shared state, and describe turns them into one of five texts. A new
 * connection needs reset, or the old arrival times and start time carry over.
 */
#include "link/link_health.h"

#include "base/text_catalogue.h"

namespace tarsel {

void LinkHealth::frameArrived(Clock::time_point now) {
  recent_.push_back(now);
  last_ = now;
  if (!since_) since_ = now;
  // Trimming on every arrival bounds the deque to one window of frames, even if nobody asks for
  // the rate.
  forgetBefore(now - kRateWindow);
}

void LinkHealth::reset() {
  recent_.clear();
  last_.reset();
  since_.reset();
}

void LinkHealth::forgetBefore(Clock::time_point cutoff) {
  while (!recent_.empty() && recent_.front() < cutoff) recent_.pop_front();
}

double LinkHealth::framesPerSecond(Clock::time_point now) {
  forgetBefore(now - kRateWindow);
  if (recent_.empty() || !since_) return 0.0;
  // A link younger than the window is averaged over its own age.
  auto span = std::min<Clock::duration>(kRateWindow, now - *since_);
  double seconds = std::chrono::duration<double>(span).count();
  // Clamped so that a link that has just started reads per whole second: one frame 0.2 s after the
  // first arrival gives 1 frame/s, not 5.
  if (seconds < 1.0) seconds = 1.0;
  return double(recent_.size()) / seconds;
}

std::optional<std::chrono::milliseconds> LinkHealth::sinceLastFrame(Clock::time_point now) const {
  if (!last_) return std::nullopt;
  return std::chrono::duration_cast<std::chrono::milliseconds>(now - *last_);
}

std::string LinkHealth::describe(bool connected, Clock::time_point now) {
  if (!connected) return translatedText("tarsel::LinkHealth", "No data connection");
  auto silence = sinceLastFrame(now);
  if (!silence) return translatedText("tarsel::LinkHealth", "Waiting for data");
  double idle = std::chrono::duration<double>(*silence).count();
  // Lost is checked first, so a silent link is reported as lost whatever rate remains in the
  // window.
  if (*silence >= kLostAfter)
    return formatText(translatedText("tarsel::LinkHealth", "Link lost: no data for %.0f s"), idle);
  double rate = framesPerSecond(now);
  // Good needs both a fast rate and a fresh frame. For example, 10 frames in the window with the
  // last 0.4 s ago is good, while 5 frames give 1 frame/s and read as slow.
  if (rate >= 2.0 && idle < 1.0)
    return formatText(translatedText("tarsel::LinkHealth", "Link good: %.0f frames/s"), rate);
  return formatText(translatedText("tarsel::LinkHealth", "Link slow: %.1f frames/s, last %.1f s ago"), rate, idle);
}

}  // namespace tarsel
