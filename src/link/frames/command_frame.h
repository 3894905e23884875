#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace tarsel {

// Every uplink command is one 30-byte frame: a five-letter header, then the
// command code and its arguments, repeated inside the frame where the family
// says so, every other byte zero. Builders only build; `sendCommand` sends.
inline constexpr size_t kCommandFrameSize = 30;
using CommandFrame = std::array<uint8_t, kCommandFrameSize>;

inline constexpr std::string_view kCommandHeader = "$WIFI";
inline constexpr std::string_view kStickHeader = "$IWFI";
inline constexpr std::string_view kDefaultParametersHeader = "$HFMR";

// Family codes that are fixed by the frame layout.
inline constexpr uint8_t kByteValueCode = 'g';
inline constexpr uint8_t kWordValueCode = 'j';
inline constexpr uint8_t kBytePairCode = 'i';
inline constexpr uint8_t kFlyToCode = 'Q';
inline constexpr uint8_t kPtzLockCode = '\\';
inline constexpr uint8_t kParameterGroupCode = 's';
inline constexpr uint8_t kPathPointCode = 'S';
inline constexpr uint8_t kPathCountCode = 'T';

inline constexpr size_t kBlockDataSize = 16;
inline constexpr size_t kParameterGroupSize = 20;
inline constexpr size_t kStickValueCount = 4;

// The AP's split of a value into a high and a low byte, used by the 'j' family
// and the stick frame: high = value / 256 truncated toward zero, low = the
// value's lowest 8 bits. So -50 goes out as 0x00 0xCE, not as 0xFF 0xCE.
uint8_t apHighByte(int value);
uint8_t apLowByte(int value);

// Code c three times at 5, 6, 7.
CommandFrame plainCommand(uint8_t code);
// 'g' 'g', then the low byte of the value twice ("Change Target").
CommandFrame byteValueCommand(int value);
// 'j' 'j', then the value low byte first three times ("Change Altitude").
CommandFrame wordValueCommand(int value);
// 'i' 'i', then a b a b a b (compass alignment).
CommandFrame bytePairCommand(uint8_t a, uint8_t b);
// Code c three times, then 16 data bytes (mixing table columns).
CommandFrame blockCommand(uint8_t code, std::span<const uint8_t, kBlockDataSize> data);
// Code, value 1, value 2, value 1, value 2 (32-bit little-endian each), code.
CommandFrame pointPairCommand(uint8_t code, int32_t value1, int32_t value2);
// 's' 's', 20 parameter bytes at 7..26 and three sums at 27, 28, 29.
CommandFrame parameterGroupCommand(std::span<const uint8_t, kParameterGroupSize> parameters);

// The fields of one path point as the AP stores it.
struct PathPointFrameFields {
  uint8_t pointNumber = 0;  // 1-based
  float latitude = 0;
  float longitude = 0;
  int32_t altitude = 0;
  uint16_t circleTime = 0;  // bytes 19 (low) and 20 (high)
  uint8_t speedCode = 0;    // byte 21
  uint8_t snapshotLow = 0;  // byte 22: low byte of the snapshot mode
};
// 'S', point number, the fields, and at 23 the sum of bytes 5..22.
CommandFrame pathPointCommand(const PathPointFrameFields& point);
// 'T', the count three times, 'T'.
CommandFrame pathCountCommand(uint8_t count);

// "$IWFI": four values high byte first, the same four again, bytes a and b,
// at 28 the sum of bytes 5..27 and at 29 '*'.
CommandFrame stickCommand(std::span<const int, kStickValueCount> values, uint8_t a, uint8_t b);
// "$HFMR" and zeros: the AP's default-parameters request.
CommandFrame defaultParametersCommand();

// Bare tags go on the serial link only, never over WiFi, as the tag written
// several times in a row without checksum or line end.
inline constexpr std::string_view kAttitudeAlignmentTag = "$SAHRS";
inline constexpr int kBareTagRepeat = 5;
std::vector<uint8_t> bareTagBytes(std::string_view tag);
// "$SAHRS" five times: starts the attitude alignment.
std::vector<uint8_t> attitudeAlignmentBytes();

}  // namespace tarsel
