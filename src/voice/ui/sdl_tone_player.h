#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "voice/speech_queue.h"

namespace tarsel {

class SdlLease;

// The alert tone: generated samples queued to an SDL audio device, never
// waited for. The device is opened at the first tone and kept; one that
// stopped is opened again at the next tone.
class SdlTonePlayer {
 public:
  static constexpr int kSampleRate = 48000;

  SdlTonePlayer();
  ~SdlTonePlayer();
  SdlTonePlayer(const SdlTonePlayer&) = delete;
  SdlTonePlayer& operator=(const SdlTonePlayer&) = delete;

  // Returns at once; a fault when nothing will be heard.
  std::optional<SpeechFault> play(int hz, int ms);
  void close();

 private:
  std::optional<SpeechFault> open();

  std::unique_ptr<SdlLease> audio_;
  uint32_t device_ = 0;
};

}  // namespace tarsel
