/*
 * Plays alert tones by queueing generated sine samples to an SDL audio device and returning at
 * once. play() opens the device on demand, after first taking an SDL audio lease that is kept in
 * audio_. It closes the device when SDL reports it stopped or refuses the queued samples, so the
 * next tone opens it again. close() closes the device before it drops the lease.
 */
#include "voice/ui/sdl_tone_player.h"

#include <SDL.h>

#include "input/ui/sdl_runtime.h"
#include "voice/tone.h"

namespace tarsel {

SdlTonePlayer::SdlTonePlayer() = default;

SdlTonePlayer::~SdlTonePlayer() {
  close();
}

void SdlTonePlayer::close() {
  if (device_ != 0) SDL_CloseAudioDevice(device_);
  device_ = 0;
  audio_.reset();
}

std::optional<SpeechFault> SdlTonePlayer::open() {
  if (!audio_) {
    audio_ = std::make_unique<SdlLease>(SDL_INIT_AUDIO);
    if (!audio_->ok()) return SpeechFault::NoAudioDevice;
  }
  if (!audio_->ok()) return SpeechFault::NoAudioDevice;
  SDL_AudioSpec want{};
  want.freq = kSampleRate;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = 1024;
  SDL_AudioSpec have{};
  // No changes allowed: SDL converts, and the samples stay as generated.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device_ == 0) return SpeechFault::NoAudioDevice;
  // SDL opens devices paused; unpausing lets queued samples start as soon as they arrive.
  SDL_PauseAudioDevice(device_, 0);
  return std::nullopt;
}

std::optional<SpeechFault> SdlTonePlayer::play(int hz, int ms) {
  // SDL_AUDIO_STOPPED on an open device means the device was lost; closing it here sends this
  // play() through open() again.
  if (device_ != 0 && SDL_GetAudioDeviceStatus(device_) == SDL_AUDIO_STOPPED) {
    // The device went away (unplugged, a sound server that ended).
    SDL_CloseAudioDevice(device_);
    device_ = 0;
  }
  if (device_ == 0) {
    if (auto fault = open()) return fault;
  }
  const auto samples = sineTone(hz, ms, kSampleRate);
  // A tone that yields no samples queues nothing and is not reported as a fault.
  if (samples.empty()) return std::nullopt;
  // A refused queue closes the device so that the following play() reopens it, and this tone is
  // reported as lost.
  if (SDL_QueueAudio(device_, samples.data(), Uint32(samples.size() * sizeof samples[0])) != 0) {
    SDL_CloseAudioDevice(device_);
    device_ = 0;
    return SpeechFault::DeviceError;
  }
  return std::nullopt;
}

}  // namespace tarsel
