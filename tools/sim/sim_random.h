#pragma once

#include <cstdint>
#include <random>

namespace tarsel::sim {

// Every random choice of the simulated AP comes from one of these, seeded, so
// that a run with the same seed and the same inputs repeats exactly. The
// distributions are written out here because the standard library's may differ
// between implementations.
class SimRandom {
 public:
  explicit SimRandom(uint64_t seed) : engine_(seed) {}

  // Uniform in [0, 1).
  double uniform() { return double(engine_() >> 11) * 0x1.0p-53; }
  double between(double low, double high) { return low + (high - low) * uniform(); }
  // true with probability p (p <= 0 never, p >= 1 always).
  bool chance(double p) { return p > 0 && (p >= 1 || uniform() < p); }
  uint8_t byte() { return uint8_t(engine_() >> 56); }

 private:
  std::mt19937_64 engine_;
};

}  // namespace tarsel::sim
