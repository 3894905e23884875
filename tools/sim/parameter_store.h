#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "link/frames/command_frame.h"
#include "link/frames/downlink_builders.h"

namespace tarsel::sim {

// The AP's parameter set (what "$PAR" carries in its bytes 4..43) and its motor
// mixing table, with the factory defaults "$HFMR" restores.
class ParameterStore {
 public:
  static constexpr size_t kMixingValuesPerBlock = kMixingMotors;

  static ParameterSet defaultSet();
  static MixingTable defaultMixing();

  ParameterStore() : set_(defaultSet()), mixing_(defaultMixing()) {}

  const ParameterSet& set() const { return set_; }
  // By reply byte offset, 4..43.
  uint8_t replyByte(size_t offset) const { return set_[offset - kParameterReplyFirstByte]; }
  void setReplyByte(size_t offset, uint8_t value) { set_[offset - kParameterReplyFirstByte] = value; }

  // An 's' frame's block: each block byte goes to the reply byte that carries it.
  void applyBlock(std::span<const uint8_t, kParameterGroupSize> block);
  // The factory set; the compass step byte is the compass's, not a parameter,
  // and stays.
  void restoreDefaults();

  // What the flight takes from the set.
  double verticalSpeedMs() const;   // byte 9, unit 0.02 m/s
  double maxFlightSpeedMs() const;  // byte 32, unit 0.04 m/s
  int cellCount() const { return replyByte(5) & 0x0F; }

  const MixingTable& mixing() const { return mixing_; }
  // A column (THR, COURSE, PITCH, ROLL) from its block: the eight motor values.
  void setMixingColumn(size_t column, std::span<const uint8_t, kMixingValuesPerBlock> values);

 private:
  ParameterSet set_;
  MixingTable mixing_;
};

}  // namespace tarsel::sim
