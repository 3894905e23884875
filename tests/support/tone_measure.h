#pragma once

#include <cstdint>
#include <cstdlib>
#include <span>

namespace tarsel::test {

// What a stretch of mono 16-bit samples holds: where the sound starts and ends
// (first and last sample above the silence level) and its frequency from the
// rising zero crossings between them.
struct ToneMeasure {
  size_t first = 0;
  size_t last = 0;  // one past the end
  double hz = 0;
  int peak = 0;
};

inline ToneMeasure measureTone(std::span<const int16_t> samples, int sampleRate, int silence = 64) {
  ToneMeasure m;
  bool any = false;
  for (size_t i = 0; i < samples.size(); ++i) {
    const int v = std::abs(int(samples[i]));
    if (v > m.peak) m.peak = v;
    if (v > silence) {
      if (!any) m.first = i;
      any = true;
      m.last = i + 1;
    }
  }
  if (!any) return m;
  size_t crossings = 0, firstCrossing = 0, lastCrossing = 0;
  for (size_t i = m.first + 1; i < m.last; ++i) {
    if (samples[i - 1] < 0 && samples[i] >= 0) {
      if (crossings == 0) firstCrossing = i;
      lastCrossing = i;
      ++crossings;
    }
  }
  if (crossings > 1) m.hz = double(crossings - 1) * sampleRate / double(lastCrossing - firstCrossing);
  return m;
}

}  // namespace tarsel::test
