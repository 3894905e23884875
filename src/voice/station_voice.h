#pragma once

#include "voice/speech_log.h"
#include "voice/speech_queue.h"
#include "voice/voice.h"

namespace tarsel {

// The station's voice: every item goes to the speech log when there is one,
// then to the queue, whose output drops what it cannot play. With a log it
// counts as present even without an engine, so a run without speech can still
// be checked.
class StationVoice : public Voice {
 public:
  StationVoice(SpeechQueue* queue, bool enginePresent, SpeechLog* log)
      : queue_(queue), enginePresent_(enginePresent), log_(log) {}

  bool present() const override { return (queue_ && enginePresent_) || log_ != nullptr; }
  void tone(int hz, int ms) override {
    if (log_) log_->tone(hz, ms);
    if (queue_) queue_->tone(hz, ms);
  }
  void speak(std::string_view text) override {
    if (text.empty()) return;
    if (log_) log_->say(text);
    if (queue_) queue_->speak(std::string(text));
  }

 private:
  SpeechQueue* queue_;
  bool enginePresent_;
  SpeechLog* log_;
};

}  // namespace tarsel
