#pragma once

#include <cstdint>
#include <vector>

namespace tarsel {

// Short fades at both ends keep the tone from clicking.
inline constexpr int kToneFadeMs = 5;

// A sine of hz for ms milliseconds, mono signed 16-bit samples.
std::vector<int16_t> sineTone(int hz, int ms, int sampleRate, double amplitude = 0.5);

}  // namespace tarsel
