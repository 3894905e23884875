#include "sim/parameter_store.h"

#include <algorithm>

namespace tarsel::sim {
namespace {

// Below these the aircraft would not move at all; a set that small is taken as
// the slowest sensible speed instead.
constexpr double kSlowestVerticalSpeed = 0.5;
constexpr double kSlowestFlightSpeed = 1.0;

}  // namespace

ParameterSet ParameterStore::defaultSet() {
  ParameterSet s{};
  auto put = [&s](size_t offset, uint8_t value) { s[offset - kParameterReplyFirstByte] = value; };
  put(4, 64);     // Rotate P
  put(5, 4);      // four cells; Protection and Motor Arming enabled
  put(6, 64);     // Rotate D
  put(7, 80);     // Roll I
  put(9, 100);    // Vertical Max Speed 2 m/s
  put(12, 40);    // Throttle Sensitivity
  put(22, 150);   // Verticl stable
  put(24, 60);    // Pitch Sensitivity
  put(25, 50);    // Attitude Sensitivity
  put(26, 80);    // Pitch I
  put(27, 226);   // Magnetic Declin -3.0
  put(28, 50);    // THR I
  put(32, 150);   // Max Flight Speed 6.0 m/s
  put(33, 20);    // Sway Compensation
  put(34, 1);     // Quad-Rotor X
  put(38, 60);    // Roll Sensitivity
  put(42, 0x11);  // Ctrl Type 1, Acceleration Control "Common"
  return s;
}

MixingTable ParameterStore::defaultMixing() {
  // A quad in X: every motor lifts, opposite pairs turn the other way round,
  // front and rear pitch, left and right roll. M5 to M8 are not fitted.
  return {{
      {100, 100, 100, 100, 0, 0, 0, 0},    // THR
      {100, 100, -100, -100, 0, 0, 0, 0},  // COURSE
      {100, -100, 100, -100, 0, 0, 0, 0},  // PITCH
      {-100, 100, 100, -100, 0, 0, 0, 0},  // ROLL
  }};
}

void ParameterStore::applyBlock(std::span<const uint8_t, kParameterGroupSize> block) {
  for (size_t k = 0; k < block.size(); ++k) setReplyByte(kReplyByteOfBlockByte[k], block[k]);
}

void ParameterStore::restoreDefaults() {
  const uint8_t compassStep = replyByte(kCompassStepReplyByte);
  set_ = defaultSet();
  setReplyByte(kCompassStepReplyByte, compassStep);
}

double ParameterStore::verticalSpeedMs() const {
  return std::max(replyByte(9) * 0.02, kSlowestVerticalSpeed);
}

double ParameterStore::maxFlightSpeedMs() const {
  return std::max(replyByte(32) * 0.04, kSlowestFlightSpeed);
}

void ParameterStore::setMixingColumn(size_t column, std::span<const uint8_t, kMixingValuesPerBlock> values) {
  if (column >= kMixingColumns) return;
  for (size_t m = 0; m < kMixingMotors; ++m) mixing_[column][m] = int8_t(values[m]);
}

}  // namespace tarsel::sim
