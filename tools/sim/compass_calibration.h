#pragma once

#include <cstdint>
#include <vector>

#include "link/frames/downlink_builders.h"

namespace tarsel::sim {

class SimRandom;

// The AP's magnetic compass alignment: after 'W' the operator turns the
// aircraft flat and the AP streams "$MG2" samples (x, y); after 'X' on its side
// and it streams "$MG3" samples (z, y); each second it sends "$MG1" with the fit
// so far. 'Y' saves the fit and stops; code 200 ends the alignment.
class CompassCalibration {
 public:
  // Samples per second while a step runs, and one fit for this many samples.
  static constexpr double kSampleRateHz = 10.0;
  static constexpr int kSamplesPerFit = 10;
  // The operator turns the aircraft by about this much per second.
  static constexpr double kTurnRateRad = 0.6;
  // Raw field strength in the magnetometer's units.
  static constexpr double kFieldStrength = 350.0;

  explicit CompassCalibration(SimRandom& random);

  // 'W', 'X' or 'Y'; false for anything else.
  bool command(uint8_t step);
  void end();

  // What "$PAR" reports at byte 13: 'W', 'X', or 0 when no step runs.
  uint8_t replyByte() const;
  bool running() const { return step_ != 0; }
  bool saved() const { return saved_; }
  int samples() const { return samples_; }

  // Frames due in the next dt seconds.
  std::vector<DownlinkBytes> tick(double dt, SimRandom& random);

  CompassFit fit() const;

 private:
  DownlinkBytes sample(SimRandom& random);

  // The aircraft's own magnetism (offsets) and the axes' unequal gains, which
  // the fit finds again.
  double offset_[3];
  double gainY_, gainZ_;
  uint8_t step_ = 0;
  bool saved_ = false;
  double angle_ = 0;
  double due_ = 0;
  int samples_ = 0;
  double min_[3], max_[3];
};

}  // namespace tarsel::sim
