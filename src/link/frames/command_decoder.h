#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "link/frames/command_frame.h"

namespace tarsel {

// The AP's side of the uplink: what a command frame says. The simulated AP acts
// on it, and tests read back what the station sent.

// Codes sent by the parameter, mixing table, compass and path windows (the
// buttons and menu items have theirs in the command table).
inline constexpr uint8_t kParameterReadCode = 'h';  // answered with "$PAR"
inline constexpr uint8_t kPathCheckCode = 'R';      // answered with one "$SETD" per stored point
inline constexpr uint8_t kMixingReadCode = 142;     // answered with "$PUR"
// The mixing table's columns THR, COURSE, PITCH, ROLL, one block frame each;
// they are the only block frames.
inline constexpr std::array<uint8_t, 4> kMixingColumnCodes = {138, 139, 140, 141};
inline constexpr uint8_t kCompassEndCode = 200;
// The compass alignment: 'i' with a = 9 and b = the step letter.
inline constexpr uint8_t kCompassCommandA = 9;
inline constexpr uint8_t kCompassHorizontalStep = 'W';
inline constexpr uint8_t kCompassVerticalStep = 'X';
inline constexpr uint8_t kCompassSaveStep = 'Y';

enum class CommandFamily {
  Plain,              // code three times
  ByteValue,          // 'g': value
  WordValue,          // 'j': value
  BytePair,           // 'i': a, b
  Block,              // code three times: 16 data bytes
  PointPair,          // 'Q' or '\\': value 1, value 2
  ParameterGroup,     // 's': 20 parameter bytes
  PathPoint,          // 'S': point number, latitude, longitude, altitude, circle time, speed code, snapshot low byte
  PathCount,          // 'T': count
  Stick,              // "$IWFI": four values, byte a, byte b
  DefaultParameters,  // "$HFMR"
  KeepAlive,          // 30 zero bytes
  AttitudeAlignment,  // the bare tag "$SAHRS"
  Unknown,            // a known header whose bytes fit no family
};

std::string_view familyName(CommandFamily family);

struct DecodedCommand {
  std::string_view header;  // "$WIFI", "$IWFI", "$HFMR", "$SAHRS"; empty for a keep-alive
  CommandFamily family = CommandFamily::Unknown;
  // The code: the command's own for plain and block frames, the family letter
  // for the letter families, 0 otherwise.
  uint8_t code = 0;
  // In frame order as listed with the family. Doubles hold every 32-bit value
  // and every float exactly.
  std::vector<double> arguments;
  // Why the frame does not hold together (repeated copies that differ, a sum
  // that fails, bytes that should be zero): empty when it is intact.
  std::string problem;

  bool intact() const { return problem.empty(); }
};

// One 30-byte frame. A frame with an unknown header decodes as Unknown.
DecodedCommand decodeCommand(std::span<const uint8_t, kCommandFrameSize> frame);

// The uplink as a byte stream (the serial link, where frames follow each other
// without separators): finds frames by their headers, the bare tag by itself
// and keep-alives as runs of 30 zero bytes. Bytes that start nothing are junk
// and are skipped one at a time. It never holds more than one frame's bytes.
class UplinkDecoder {
 public:
  // Appends the bytes and returns the commands they complete, in order.
  std::vector<DecodedCommand> feed(std::span<const uint8_t> bytes);
  // Drops a partial frame (a datagram link ends each frame with its datagram).
  void reset() { held_.clear(); }

  size_t heldBytes() const { return held_.size(); }
  uint64_t junkBytes() const { return junk_; }

 private:
  std::vector<uint8_t> held_;
  uint64_t junk_ = 0;
};

}  // namespace tarsel
