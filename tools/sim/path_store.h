#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "link/frames/command_frame.h"
#include "link/frames/downlink_builders.h"
#include "path/skyway_path.h"

namespace tarsel::sim {

// The path the AP keeps: points stored by number from 'S' frames, and the count
// that 'T' sets and the status reports at offset 31.
class PathStore {
 public:
  // Point numbers are one byte; 0 is no point.
  static constexpr int kMaxPoints = 255;
  // What the AP keeps for the fields the point frame does not carry; they are
  // the station's defaults for them too.
  static constexpr uint16_t kReservedWord = 100;
  static constexpr uint8_t kReservedByte = 100;

  // false for point number 0.
  bool store(const PathPointFrameFields& point);
  // Points above the count are dropped: the path now ends there.
  void setCount(uint8_t count);
  uint8_t count() const { return count_; }

  const PathPointFrameFields* point(int number) const;
  // Every stored point, in number order.
  std::vector<PathPointFrameFields> points() const;

  static PathEchoFields echoOf(const PathPointFrameFields& point);
  // The path as the station would have sent it, numbered from 1; false (and
  // nothing made) beyond kMaxPoints points, which no one-byte number can hold.
  static bool framesOf(const SkywayPath& path, std::vector<PathPointFrameFields>& frames);

 private:
  std::array<std::optional<PathPointFrameFields>, kMaxPoints + 1> points_{};
  uint8_t count_ = 0;
};

}  // namespace tarsel::sim
