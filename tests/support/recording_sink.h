#pragma once

#include <cstdint>
#include <functional>
#include <ostream>
#include <span>
#include <vector>

#include "link/frames/downlink_frames.h"
#include "link/frames/downlink_parser.h"

namespace tarsel::test {

// One frame the parser handed over: its tag, a copy of its bytes, and where in
// the stream its first byte stood.
struct SeenFrame {
  DownlinkTag tag;
  std::vector<uint8_t> frame;
  uint64_t at = 0;
  bool operator==(const SeenFrame&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const SeenFrame& s) {
  return os << tagText(s.tag) << " (" << s.frame.size() << " bytes) at " << s.at;
}

// Keeps every frame the parser hands over, in order.
class RecordingSink : public DownlinkFrameSink {
 public:
  void onFrame(DownlinkTag tag, std::span<const uint8_t> frame, uint64_t at) override {
    seen.push_back({tag, std::vector<uint8_t>(frame.begin(), frame.end()), at});
    if (onEach) onEach();
  }
  std::vector<SeenFrame> seen;
  std::function<void()> onEach;  // called after each frame, while it is still in the parser's buffer
};

}  // namespace tarsel::test
