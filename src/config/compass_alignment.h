#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "link/frames/downlink_frames.h"

namespace tarsel {

// One magnetometer sample as the AP streams it: (x, y) for the flat turn,
// (z, y) for the turn on the side.
struct CompassSample {
  float a = 0;
  float b = 0;
  bool operator==(const CompassSample&) const = default;
};

// The AP's fit so far: the offsets of the three axes and the scales that make
// the Y axis of the flat view and the Z axis of the side view round.
struct CompassPlotValues {
  float ox = 0, oy = 0, oz = 0, sy = 0, sz = 0;
  bool operator==(const CompassPlotValues&) const = default;
};

enum class CompassButton { None, Horizontal, Vertical, Save };

// The compass alignment dialog without its window. Each button sends the
// compass command and, once the AP has had time to switch, the parameter read
// whose reply says which step runs. It reads no clock: the owner passes the
// time (milliseconds, any steady origin) and calls tick when dueAt() is reached.
class CompassAlignment {
 public:
  // The AP needs this long to enter a step before its parameters say so.
  static constexpr int64_t kReadDelayMs = 500;

  enum Step { Idle = 0, Horizontal = 1, Vertical = 2, Saving = 3 };

  using Sender = std::function<void(std::span<const uint8_t> frame)>;
  explicit CompassAlignment(Sender send);

  // False, sending nothing, while an earlier press still waits for its read.
  bool press(CompassButton button, int64_t nowMs);
  // Buttons stay disabled while this holds.
  bool waiting() const { return dueAt_.has_value(); }
  std::optional<int64_t> dueAt() const { return dueAt_; }
  // Sends the read when due, then handles the frames held meanwhile.
  void tick(int64_t nowMs);

  // "$PAR", "$MG1", "$MG2", "$MG3" as the parser hands them over, whole
  // frames from the tag on, checked or not.
  void onFrame(DownlinkTag tag, std::span<const uint8_t> frame);

  int step() const { return step_; }
  CompassButton lastButton() const { return lastButton_; }
  const std::vector<CompassSample>& xySamples() const { return xy_; }
  const std::vector<CompassSample>& zySamples() const { return zy_; }
  const CompassPlotValues& plotValues() const { return plot_; }
  bool hasPlotValues() const { return hasPlot_; }
  const std::string& status() const { return status_; }
  int damagedReplies() const { return damagedReplies_; }
  // Beside the status line: how many damaged replies were ignored, "" for none.
  std::string damageNote() const;
  // Grows whenever the plot has something new to draw.
  uint64_t plotRevision() const { return plotRevision_; }

 private:
  struct HeldFrame {
    DownlinkTag tag;
    std::vector<uint8_t> bytes;
  };
  void handle(DownlinkTag tag, std::span<const uint8_t> frame);
  void onParameterReply(std::span<const uint8_t> frame);
  void onSample(DownlinkTag tag, std::span<const uint8_t> frame);
  void onFit(std::span<const uint8_t> frame);
  void showCounts();

  Sender send_;
  int step_ = Idle;
  CompassButton lastButton_ = CompassButton::None;
  std::optional<int64_t> dueAt_;
  bool saveWhenRead_ = false;
  std::deque<HeldFrame> held_;
  std::vector<CompassSample> xy_, zy_;
  CompassPlotValues plot_;
  bool hasPlot_ = false;
  std::string status_;
  int damagedReplies_ = 0;
  uint64_t plotRevision_ = 0;
};

// The sample frames' own check: 8-bit sum of bytes 4 up to the last, in the last.
bool compassFrameChecks(std::span<const uint8_t> frame, size_t length);

}  // namespace tarsel
