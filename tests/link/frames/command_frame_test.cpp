/*
 * Checks the byte layout of each uplink command frame the builders make. It covers the
 * five-character header, the command code and its repeated copies, value bytes in either byte
 * order, checksums and closing bytes. Every byte past the header outside the expected range must
 * be zero. Helpers read the header, assert the zero padding and compute an 8-bit wrapping sum over
 * an inclusive byte range.
 */
#include "link/frames/command_frame.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "link/frames/command_table.h"

namespace tarsel {
namespace {

std::string header(const CommandFrame& f) {
  return std::string(f.begin(), f.begin() + 5);
}

// Every byte outside the listed ones is 0.
void expectZeroExcept(const CommandFrame& f, std::initializer_list<std::pair<size_t, size_t>> set) {
  for (size_t i = 5; i < kCommandFrameSize; ++i) {
    bool inSet = false;
    for (auto [first, last] : set) inSet |= i >= first && i <= last;
    if (!inSet) {
      EXPECT_EQ(f[i], 0) << "byte " << i;
    }
  }
}

// Sums into an unsigned and then truncates, so the result is the sum modulo 256.
uint8_t sum(const CommandFrame& f, size_t first, size_t last) {
  unsigned s = 0;
  for (size_t i = first; i <= last; ++i) s += f[i];
  return uint8_t(s);
}

TEST(CommandFrame, PlainCodeThreeTimes) {
  const CommandFrame f = plainCommand(124);
  EXPECT_EQ(header(f), "$WIFI");
  EXPECT_EQ(f[5], 124);
  EXPECT_EQ(f[6], 124);
  EXPECT_EQ(f[7], 124);
  expectZeroExcept(f, {{5, 7}});
}

TEST(CommandFrame, ChangeAltitudeSendsDecimetresThreeTimesDividingTowardZero) {
  struct Case {
    int metres;
    uint8_t low, high;
  };
  // Altitude goes out in decimetres. 120 m is 1200 = 0x04B0, giving low 0xB0 and high 0x04. -30 m
  // is -300, whose high byte is -300 / 256 = -1 (0xFF) and low byte 0xD4. -5 m is -50, with high
  // byte -50 / 256 = 0 and low byte 0xCE.
  for (const Case c : {Case{120, 0xB0, 0x04}, Case{-5, 0xCE, 0x00}, Case{-30, 0xD4, 0xFF}, Case{0, 0, 0}}) {
    SCOPED_TRACE(c.metres);
    CommandArguments args;
    args.altitudeM = c.metres;
    const CommandFrame f = buildCommand(*findCommand("Change Altitude"), args);
    EXPECT_EQ(header(f), "$WIFI");
    EXPECT_EQ(f[5], 'j');
    EXPECT_EQ(f[6], 'j');
    // The two-byte value is repeated at 7, 9 and 11, after the code's two copies at 5 and 6.
    for (size_t at : {7, 9, 11}) {
      EXPECT_EQ(f[at], c.low) << at;
      EXPECT_EQ(f[at + 1], c.high) << at;
    }
    expectZeroExcept(f, {{5, 12}});
  }
}

TEST(CommandFrame, ChangeTargetSendsTheLowByteTwice) {
  CommandArguments args;
  args.target = -2;
  const CommandFrame f = buildCommand(*findCommand("Change Target"), args);
  EXPECT_EQ(f[5], 'g');
  EXPECT_EQ(f[6], 'g');
  // Only the low byte of -2 is sent, 0xFE.
  EXPECT_EQ(f[7], 0xFE);
  EXPECT_EQ(f[8], 0xFE);
  expectZeroExcept(f, {{5, 8}});
}

TEST(CommandFrame, PointPairs) {
  CommandArguments args;
  args.targetPoint1 = 0x11223344;
  args.targetPoint2 = -2;
  const CommandFrame fly = buildCommand(*findCommand("FlyToPP"), args);
  EXPECT_EQ(fly[5], 'Q');
  EXPECT_EQ(fly[22], 'Q');
  // Points are little-endian 32-bit values: 0x11223344 puts 0x44 first and 0x11 three bytes later.
  // Each point appears again eight bytes on, and the code closes the frame at 22.
  for (size_t at : {6, 14}) {
    EXPECT_EQ(fly[at], 0x44);
    EXPECT_EQ(fly[at + 3], 0x11);
  }
  // -2 as 32 bits is 0xFFFFFFFE: 0xFE first, then three 0xFF.
  for (size_t at : {10, 18}) {
    EXPECT_EQ(fly[at], 0xFE);
    for (size_t i = 1; i < 4; ++i) EXPECT_EQ(fly[at + i], 0xFF);
  }
  expectZeroExcept(fly, {{5, 22}});

  const CommandFrame lock = buildCommand(*findCommand("PTZLock"), args);
  EXPECT_EQ(lock[5], '\\');
  EXPECT_EQ(lock[22], '\\');
  // The lock frame differs from the fly-to frame only in its code bytes.
  EXPECT_TRUE(std::equal(lock.begin() + 6, lock.begin() + 22, fly.begin() + 6));

  // The preset lock ignores the map's point.
  const CommandFrame preset = buildCommand(*findCommand("PTZLock (Preset)"), args);
  EXPECT_EQ(preset[5], '\\');
  EXPECT_EQ(preset[22], '\\');
  for (size_t i = 6; i <= 21; ++i) EXPECT_EQ(preset[i], 0) << i;
}

TEST(CommandFrame, StickFrameValuesHighByteFirstTwiceThenSumAndStar) {
  const int values[4] = {1000, -300, 255, -5};
  const CommandFrame f = stickCommand(values, 7, 9);
  EXPECT_EQ(header(f), "$IWFI");
  // Each value is sent high byte first, the high byte being the value divided by 256 toward zero.
  // 1000 gives 0x03 0xE8, -300 gives 0xFF 0xD4, 255 gives 0x00 0xFF and -5 gives 0x00 0xFB.
  const uint8_t expected[8] = {0x03, 0xE8, 0xFF, 0xD4, 0x00, 0xFF, 0x00, 0xFB};
  for (size_t i = 0; i < 8; ++i) {
    EXPECT_EQ(f[5 + i], expected[i]) << i;
    EXPECT_EQ(f[13 + i], expected[i]) << i;
  }
  // The two extra arguments follow the second copy directly.
  EXPECT_EQ(f[21], 7);
  EXPECT_EQ(f[22], 9);
  for (size_t i = 23; i <= 27; ++i) EXPECT_EQ(f[i], 0);
  // The checksum covers everything from the first value byte through the zero run, and '*' ends
  // the frame.
  EXPECT_EQ(f[28], sum(f, 5, 27));
  EXPECT_EQ(f[29], '*');
}

TEST(CommandFrame, PathPointFieldsAndChecksum) {
  PathPointFrameFields p;
  p.pointNumber = 3;
  p.latitude = 22.5f;
  p.longitude = 113.75f;
  p.altitude = -100;
  p.circleTime = 0x1234;
  p.speedCode = 5;
  p.snapshotLow = 0xC8;
  const CommandFrame f = pathPointCommand(p);
  EXPECT_EQ(header(f), "$WIFI");
  EXPECT_EQ(f[5], 'S');
  EXPECT_EQ(f[6], 3);
  float lat, lon;
  // The coordinates are copied out byte for byte, so they must be stored as raw floats in host
  // byte order.
  std::memcpy(&lat, &f[7], 4);
  std::memcpy(&lon, &f[11], 4);
  EXPECT_EQ(lat, 22.5f);
  EXPECT_EQ(lon, 113.75f);
  // Altitude -100 is the 32-bit little-endian 0xFFFFFF9C across bytes 15 to 18; circle time 0x1234
  // follows little-endian at 19 and 20.
  EXPECT_EQ(f[15], 0x9C);
  EXPECT_EQ(f[18], 0xFF);
  EXPECT_EQ(f[19], 0x34);
  EXPECT_EQ(f[20], 0x12);
  EXPECT_EQ(f[21], 5);
  EXPECT_EQ(f[22], 0xC8);
  EXPECT_EQ(f[23], sum(f, 5, 22));
  // The sum must also be nonzero, so a checksum byte that was never written and left at zero could
  // not match.
  EXPECT_NE(f[23], 0);
  expectZeroExcept(f, {{5, 23}});
}

TEST(CommandFrame, ParameterGroupSumsItsThreeParts) {
  std::array<uint8_t, kParameterGroupSize> params;
  // 40 + i * 11 wraps past 255 for later entries, so the sums wrap too.
  for (size_t i = 0; i < params.size(); ++i) params[i] = uint8_t(40 + i * 11);
  const CommandFrame f = parameterGroupCommand(params);
  EXPECT_EQ(f[5], 's');
  EXPECT_EQ(f[6], 's');
  EXPECT_TRUE(std::equal(params.begin(), params.end(), f.begin() + 7));
  // The parameters fill bytes 7 to 26, and each trailing sum covers its own part: 7 to 13, 14 to
  // 20 and 21 to 26.
  EXPECT_EQ(f[27], sum(f, 7, 13));
  EXPECT_EQ(f[28], sum(f, 14, 20));
  EXPECT_EQ(f[29], sum(f, 21, 26));
}

TEST(CommandFrame, OtherFamilies) {
  const CommandFrame pair = bytePairCommand(9, 87);
  // A byte pair is its code twice, then the pair three times.
  const uint8_t pairBytes[] = {'i', 'i', 9, 87, 9, 87, 9, 87};
  EXPECT_TRUE(std::equal(std::begin(pairBytes), std::end(pairBytes), pair.begin() + 5));
  expectZeroExcept(pair, {{5, 12}});

  std::array<uint8_t, kBlockDataSize> data;
  for (size_t i = 0; i < data.size(); ++i) data[i] = uint8_t(i + 1);
  const CommandFrame block = blockCommand(138, data);
  // The block code appears at bytes 5 and 7, with the data from byte 8 onward.
  EXPECT_EQ(block[5], 138);
  EXPECT_EQ(block[7], 138);
  EXPECT_TRUE(std::equal(data.begin(), data.end(), block.begin() + 8));
  expectZeroExcept(block, {{5, 23}});

  const CommandFrame count = pathCountCommand(12);
  const uint8_t countBytes[] = {'T', 12, 12, 12, 'T'};
  EXPECT_TRUE(std::equal(std::begin(countBytes), std::end(countBytes), count.begin() + 5));
  expectZeroExcept(count, {{5, 9}});

  const CommandFrame defaults = defaultParametersCommand();
  EXPECT_EQ(header(defaults), "$HFMR");
  // The default-parameters frame carries nothing but its header.
  expectZeroExcept(defaults, {});
}

TEST(CommandFrame, AttitudeAlignmentIsTheBareTagFiveTimes) {
  const auto bytes = attitudeAlignmentBytes();
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "$SAHRS$SAHRS$SAHRS$SAHRS$SAHRS");
}

}  // namespace
}  // namespace tarsel
