/*
 * Builds each uplink command as a 30-byte array. framed copies a header into a zeroed frame, and
 * each family builder then writes its code and arguments at fixed offsets, repeating them or
 * sealing sums with sumBytes as its layout requires. Values go out either little-endian through
 * putLe32 or split by apHighByte and apLowByte. The bare-tag byte runs are the only output that is
 * not a single frame. The builders share no state and can be called in any order.
 */
#include "link/frames/command_frame.h"

#include <cstring>

#include "link/frames/checksum.h"

namespace tarsel {

namespace {

// Value-initialising with {} zeroes every byte, so any position a builder leaves untouched stays
// zero. The header's size is copied as it stands, so it has to fit in the 30 bytes.
CommandFrame framed(std::string_view header) {
  CommandFrame f{};
  std::memcpy(f.data(), header.data(), header.size());
  return f;
}

void putLe32(CommandFrame& f, size_t at, uint32_t v) {
  // Byte i gets bits 8i..8i+7, lowest first: 0x01020304 becomes 04 03 02 01.
  for (int i = 0; i < 4; ++i) f[at + i] = uint8_t(v >> (8 * i));
}

}  // namespace

uint8_t apHighByte(int value) {
  // Integer division truncates, so 300 gives 1; the uint8_t cast then keeps the quotient's low 8
  // bits.
  return uint8_t(value / 256);
}
uint8_t apLowByte(int value) {
  // Masking through unsigned keeps the two's-complement pattern, so 300 gives 0x2C.
  return uint8_t(unsigned(value) & 0xFF);
}

CommandFrame plainCommand(uint8_t code) {
  CommandFrame f = framed(kCommandHeader);
  f[5] = f[6] = f[7] = code;
  return f;
}

CommandFrame byteValueCommand(int value) {
  CommandFrame f = framed(kCommandHeader);
  f[5] = f[6] = kByteValueCode;
  f[7] = f[8] = apLowByte(value);
  return f;
}

CommandFrame wordValueCommand(int value) {
  CommandFrame f = framed(kCommandHeader);
  f[5] = f[6] = kWordValueCode;
  // at takes 7, 9 and 11, so the pairs fill bytes 7..12; 1234 (0x04D2) writes D2 04 three times.
  for (size_t at = 7; at <= 11; at += 2) {
    f[at] = apLowByte(value);
    f[at + 1] = apHighByte(value);
  }
  return f;
}

CommandFrame bytePairCommand(uint8_t a, uint8_t b) {
  CommandFrame f = framed(kCommandHeader);
  f[5] = f[6] = kBytePairCode;
  for (size_t at = 7; at <= 11; at += 2) {
    f[at] = a;
    f[at + 1] = b;
  }
  return f;
}

CommandFrame blockCommand(uint8_t code, std::span<const uint8_t, kBlockDataSize> data) {
  CommandFrame f = framed(kCommandHeader);
  f[5] = f[6] = f[7] = code;
  std::memcpy(&f[8], data.data(), kBlockDataSize);
  return f;
}

CommandFrame pointPairCommand(uint8_t code, int32_t value1, int32_t value2) {
  CommandFrame f = framed(kCommandHeader);
  f[5] = code;
  // The cast keeps the bit pattern, so -1 goes out as FF FF FF FF.
  putLe32(f, 6, uint32_t(value1));
  putLe32(f, 10, uint32_t(value2));
  putLe32(f, 14, uint32_t(value1));
  putLe32(f, 18, uint32_t(value2));
  f[22] = code;
  return f;
}

CommandFrame parameterGroupCommand(std::span<const uint8_t, kParameterGroupSize> parameters) {
  CommandFrame f = framed(kCommandHeader);
  f[5] = f[6] = kParameterGroupCode;
  std::memcpy(&f[7], parameters.data(), kParameterGroupSize);
  // The three sums split the parameter bytes into runs of seven, seven and six.
  f[27] = sumBytes(f, 7, 13);
  f[28] = sumBytes(f, 14, 20);
  f[29] = sumBytes(f, 21, 26);
  return f;
}

CommandFrame pathPointCommand(const PathPointFrameFields& point) {
  CommandFrame f = framed(kCommandHeader);
  f[5] = kPathPointCode;
  f[6] = point.pointNumber;
  // The floats are copied in the host's byte order, not through putLe32, so the frame carries
  // their in-memory bytes.
  std::memcpy(&f[7], &point.latitude, 4);
  std::memcpy(&f[11], &point.longitude, 4);
  putLe32(f, 15, uint32_t(point.altitude));
  f[19] = uint8_t(point.circleTime);
  f[20] = uint8_t(point.circleTime >> 8);
  f[21] = point.speedCode;
  f[22] = point.snapshotLow;
  // The sum is taken after every field is written, from the 'S' code through snapshotLow.
  f[23] = sumBytes(f, 5, 22);
  return f;
}

CommandFrame pathCountCommand(uint8_t count) {
  CommandFrame f = framed(kCommandHeader);
  f[5] = kPathCountCode;
  f[6] = f[7] = f[8] = count;
  f[9] = kPathCountCode;
  return f;
}

CommandFrame stickCommand(std::span<const int, kStickValueCount> values, uint8_t a, uint8_t b) {
  CommandFrame f = framed(kStickHeader);
  for (size_t i = 0; i < kStickValueCount; ++i) {
    // Value i lands at 5+2i and again 8 bytes later, so the two copies fill 5..12 and 13..20.
    f[5 + 2 * i] = f[13 + 2 * i] = apHighByte(values[i]);
    f[6 + 2 * i] = f[14 + 2 * i] = apLowByte(values[i]);
  }
  f[21] = a;
  f[22] = b;
  // The sum also covers the zero bytes 23..27 after a and b.
  f[28] = sumBytes(f, 5, 27);
  f[29] = '*';
  return f;
}

CommandFrame defaultParametersCommand() {
  return framed(kDefaultParametersHeader);
}

std::vector<uint8_t> bareTagBytes(std::string_view tag) {
  std::vector<uint8_t> bytes;
  bytes.reserve(tag.size() * kBareTagRepeat);
  // The copies follow each other with nothing between them, so "$SAHRS" gives 30 bytes.
  for (int i = 0; i < kBareTagRepeat; ++i) bytes.insert(bytes.end(), tag.begin(), tag.end());
  return bytes;
}

std::vector<uint8_t> attitudeAlignmentBytes() {
  return bareTagBytes(kAttitudeAlignmentTag);
}

}  // namespace tarsel
