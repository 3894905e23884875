/*
 * Keeps tones and texts in one bounded deque and plays them through a SpeechOutput one at a time,
 * with pump the only place items start. Adding an item, the output's end reports and poll all call
 * pump, and poll also ends tones that have run their time and stops texts past their limit. Each
 * fault kind is warned about once.
 */
#include "voice/speech_queue.h"

#include <algorithm>

namespace tarsel {

std::string_view speechFaultText(SpeechFault fault) {
  switch (fault) {
    case SpeechFault::NoEngine:
      return "no speech engine: alerts are not spoken";
    case SpeechFault::NoAudioDevice:
      return "no audio device: the alert tone is not played";
    case SpeechFault::EngineError:
      return "the speech engine failed: alerts are dropped until it is built again";
    case SpeechFault::DeviceError:
      return "the audio device failed: the alert tone is dropped";
  }
  return "speech failed";
}

SpeechQueue::SpeechQueue(SpeechOutput& output, Clock clock, Warn warn)
    : output_(output), clock_(std::move(clock)), warn_(std::move(warn)) {}

// Example: 60 ASCII characters give 12000 ms, above the 10000 ms floor, while 20 characters give
// 4000 ms, so the floor applies.
std::chrono::milliseconds SpeechQueue::textTimeLimit(const std::string& text) {
  // Characters, not bytes: a UTF-8 continuation byte adds no time.
  const auto characters = std::count_if(text.begin(), text.end(), [](char c) { return (uint8_t(c) & 0xC0) != 0x80; });
  return std::max(kMinTextTime, kTimePerCharacter * characters);
}

void SpeechQueue::tone(int hz, int ms) {
  add(Tone{hz, std::max(ms, 0)});
}

void SpeechQueue::speak(std::string text) {
  if (!text.empty()) add(std::move(text));
}

void SpeechQueue::add(Item item) {
  items_.push_back(std::move(item));
  // Overflow drops from the front, so the newest alerts survive: a 17th waiting item pushes out
  // the oldest and counts one dropped.
  while (items_.size() > kMaxWaiting) {
    items_.pop_front();
    ++dropped_;
  }
  pump();
}

void SpeechQueue::fault(SpeechFault kind) {
  if (kind == SpeechFault::EngineError) {
    engineBroken_ = true;
    brokenAt_ = clock_();
  }
  if (warned_.insert(kind).second && warn_) warn_(std::string(speechFaultText(kind)));
}

void SpeechQueue::textEnded() {
  if (playing_ == Playing::Text) playing_ = Playing::Nothing;
  pump();
}

void SpeechQueue::textFailed(SpeechFault kind) {
  fault(kind);
  textEnded();
}

void SpeechQueue::poll() {
  const auto now = clock_();
  if (playing_ == Playing::Tone && now >= until_) playing_ = Playing::Nothing;
  if (playing_ == Playing::Text && now >= until_) {
    playing_ = Playing::Nothing;
    output_.stopText();
  }
  pump();
}

void SpeechQueue::pump() {
  // An output may report an ending from inside a start call.
  if (pumping_) return;
  pumping_ = true;
  while (playing_ == Playing::Nothing && !items_.empty()) {
    if (auto* t = std::get_if<Tone>(&items_.front())) {
      const Tone tone = *t;
      items_.pop_front();
      if (auto failed = output_.startTone(tone.hz, tone.ms)) {
        fault(*failed);
        continue;
      }
      playing_ = Playing::Tone;
      until_ = clock_() + std::chrono::milliseconds(tone.ms);
      continue;
    }
    // A text waits until the engine has let go of the one before it.
    if (!output_.textIdle()) break;
    std::string text = std::move(std::get<std::string>(items_.front()));
    items_.pop_front();
    if (engineBroken_) {
      // While broken, texts taken off the queue within kEngineRetry of the last failure are
      // discarded, not kept, and a failed rebuild restarts that wait.
      if (clock_() - brokenAt_ < kEngineRetry) continue;
      if (output_.recreateEngine()) {
        engineBroken_ = false;
      } else {
        brokenAt_ = clock_();
        continue;
      }
    }
    // playing_ is set before startText so that an ending reported from inside the call is seen by
    // textEnded; on failure it goes back to Nothing and the loop moves on.
    playing_ = Playing::Text;
    until_ = clock_() + textTimeLimit(text);
    if (auto failed = output_.startText(text)) {
      playing_ = Playing::Nothing;
      fault(*failed);
    }
  }
  pumping_ = false;
}

}  // namespace tarsel
