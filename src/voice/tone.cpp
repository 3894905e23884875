/*
 * Builds one mono 16-bit sine burst with linear fades at both ends; any non-positive argument
 * yields an empty buffer.
 */
#include "voice/tone.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tarsel {

std::vector<int16_t> sineTone(int hz, int ms, int sampleRate, double amplitude) {
  if (hz <= 0 || ms <= 0 || sampleRate <= 0) return {};
  const size_t count = size_t(int64_t(sampleRate) * ms / 1000);
  // At 8000 Hz the 5 ms fade is 40 samples; tones shorter than two fades cap it at half the count,
  // so the ramps meet.
  const size_t fade = std::min(count / 2, size_t(int64_t(sampleRate) * kToneFadeMs / 1000));
  amplitude = std::clamp(amplitude, 0.0, 1.0);
  std::vector<int16_t> samples(count);
  for (size_t i = 0; i < count; ++i) {
    double gain = amplitude;
    if (fade > 0) gain *= std::min({1.0, double(i) / double(fade), double(count - 1 - i) / double(fade)});
    const double phase = 2.0 * std::numbers::pi * double(hz) * double(i) / double(sampleRate);
    samples[i] = int16_t(std::lround(32767.0 * gain * std::sin(phase)));
  }
  return samples;
}

}  // namespace tarsel
