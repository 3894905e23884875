/*
 * Simulates the compass alignment with a magnetometer whose random offsets and gains are fixed at
 * construction. command starts or saves a step, and tick turns elapsed time into sample frames.
 * Each sample widens per-axis minima and maxima, which fit turns into centres and scales. The
 * extents carry over between steps, so one fit combines the flat and the side step.
 */
#include "sim/compass_calibration.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "link/frames/command_decoder.h"
#include "sim/sim_random.h"

namespace tarsel::sim {

CompassCalibration::CompassCalibration(SimRandom& random)
    : offset_{random.between(-60, 60), random.between(-60, 60), random.between(-60, 60)},
      gainY_(random.between(0.85, 1.15)),
      gainZ_(random.between(0.85, 1.15)) {
  // Infinite bounds let the first sample set both min and max, and mark an axis fit has not yet
  // seen.
  std::fill(std::begin(min_), std::end(min_), std::numeric_limits<double>::infinity());
  std::fill(std::begin(max_), std::end(max_), -std::numeric_limits<double>::infinity());
}

bool CompassCalibration::command(uint8_t step) {
  if (step == kCompassHorizontalStep || step == kCompassVerticalStep) {
    step_ = step;
    due_ = 0;
    return true;
  }
  if (step == kCompassSaveStep) {
    step_ = 0;
    // Saving with no samples stops the step but leaves saved() false.
    saved_ = samples_ > 0;
    return true;
  }
  return false;
}

void CompassCalibration::end() {
  step_ = 0;
}

uint8_t CompassCalibration::replyByte() const {
  return step_;
}

CompassFit CompassCalibration::fit() const {
  // An axis without samples yet has no extent and its centre at 0.
  auto centre = [this](int axis) { return std::isfinite(min_[axis]) ? (min_[axis] + max_[axis]) / 2 : 0.0; };
  auto range = [this](int axis) { return std::isfinite(min_[axis]) ? max_[axis] - min_[axis] : 0.0; };
  // Scales that make each view round: Y to X in the XY view, Z to Y in the ZY view.
  const double sy = range(1) > 0 && range(0) > 0 ? range(0) / range(1) : 1.0;
  const double sz = range(2) > 0 && range(1) > 0 ? range(1) / range(2) : 1.0;
  return {float(centre(0)), float(centre(1)), float(centre(2)), float(sy), float(sz)};
}

DownlinkBytes CompassCalibration::sample(SimRandom& random) {
  angle_ += kTurnRateRad / kSampleRateHz;
  const double noise = 4.0;
  const double across = kFieldStrength * std::cos(angle_) + random.between(-noise, noise);
  const double y = offset_[1] + kFieldStrength * gainY_ * std::sin(angle_) + random.between(-noise, noise);
  const bool flat = step_ == kCompassHorizontalStep;
  const int axis = flat ? 0 : 2;
  // The side step puts the same cosine reading on Z, scaled by gainZ_; both steps widen Y.
  const double value = offset_[axis] + across * (flat ? 1.0 : gainZ_);
  min_[axis] = std::min(min_[axis], value);
  max_[axis] = std::max(max_[axis], value);
  min_[1] = std::min(min_[1], y);
  max_[1] = std::max(max_[1], y);
  ++samples_;
  return compassSampleFrame(flat ? DownlinkTag::Mg2 : DownlinkTag::Mg3, float(value), float(y));
}

std::vector<DownlinkBytes> CompassCalibration::tick(double dt, SimRandom& random) {
  std::vector<DownlinkBytes> out;
  if (!running()) return out;
  due_ += dt;
  while (due_ >= 1.0 / kSampleRateHz) {
    due_ -= 1.0 / kSampleRateHz;
    out.push_back(sample(random));
    // samples_ counts across both steps, so at 10 Hz a fit frame follows every tenth sample, about
    // once a second.
    if (samples_ % kSamplesPerFit == 0) out.push_back(compassFitFrame(fit()));
  }
  return out;
}

}  // namespace tarsel::sim
