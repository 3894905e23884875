/*
 * Tests the uplink command decoder in two layers. decodeCommand classifies one complete frame into
 * a family, header, code and numeric arguments, and uses problem to say why a frame is not intact.
 * UplinkDecoder scans a byte stream fed in arbitrary chunks, holds incomplete prefixes between
 * feed calls, counts bytes that fit no frame as junk, and returns each decoded command. Frames
 * come from the station's own builders, so the tests check that building and decoding agree.
 */
#include "link/frames/command_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "link/frames/command_frame.h"
#include "link/frames/command_table.h"

namespace tarsel {
namespace {

using F = CommandFamily;

// Views a built frame as a byte span so that it can be appended with operator+.
std::span<const uint8_t> bytes(const CommandFrame& f) {
  return f;
}

// Takes the left vector by value, extends that copy and returns it, so concatenations can be
// chained.
std::vector<uint8_t> operator+(std::vector<uint8_t> a, std::span<const uint8_t> b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST(CommandDecoder, EveryBuilderDecodesToItsFamilyCodeAndArguments) {
  const std::array<int, 4> stick = {1500, 2000, 1000, 1550};
  std::array<uint8_t, kBlockDataSize> block{};
  // The byte values wrap modulo 256 once i * 7 passes 255.
  for (size_t i = 0; i < block.size(); ++i) block[i] = uint8_t(i * 7);
  std::array<uint8_t, kParameterGroupSize> group{};
  // 200 + i wraps past 255, so the group holds both high and low byte values.
  for (size_t i = 0; i < group.size(); ++i) group[i] = uint8_t(200 + i);
  PathPointFrameFields point{3, 22.5f, 113.25f, 120, 300, 90, 1};

  struct Case {
    const char* name;
    CommandFrame frame;
    F family;
    uint8_t code;
    std::vector<double> arguments;
    // Most families start with the ordinary command header; the stick, default-parameters and
    // keep-alive cases override this default.
    std::string_view header = kCommandHeader;
  };
  // Arguments are compared as doubles, so signed inputs such as -3 and the negative longitude must
  // come back with their sign. An all-zero frame decodes as the keep-alive, with an empty header
  // and code 0.
  const Case cases[] = {
      {"plain", plainCommand(124), F::Plain, 124, {}},
      {"byte value", byteValueCommand(-3), F::ByteValue, 'g', {-3}},
      {"word value", wordValueCommand(1200), F::WordValue, 'j', {1200}},
      {"byte pair", bytePairCommand(9, 'W'), F::BytePair, 'i', {9, 'W'}},
      {"block", blockCommand(139, block), F::Block, 139, std::vector<double>(block.begin(), block.end())},
      {"fly to", pointPairCommand(kFlyToCode, 225416667, -1139625000), F::PointPair, 'Q', {225416667, -1139625000}},
      {"camera lock", pointPairCommand(kPtzLockCode, 0, 0), F::PointPair, '\\', {0, 0}},
      {"parameter group", parameterGroupCommand(group), F::ParameterGroup, 's',
       std::vector<double>(group.begin(), group.end())},
      {"path point", pathPointCommand(point), F::PathPoint, 'S', {3, 22.5, 113.25, 120, 300, 90, 1}},
      {"path count", pathCountCommand(3), F::PathCount, 'T', {3}},
      {"stick", stickCommand(stick, 4, 5), F::Stick, 0, {1500, 2000, 1000, 1550, 4, 5}, kStickHeader},
      {"default parameters", defaultParametersCommand(), F::DefaultParameters, 0, {}, kDefaultParametersHeader},
      {"keep-alive", CommandFrame{}, F::KeepAlive, 0, {}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const DecodedCommand d = decodeCommand(c.frame);
    EXPECT_EQ(d.family, c.family);
    EXPECT_EQ(d.header, c.header);
    EXPECT_EQ(d.code, c.code);
    EXPECT_EQ(d.arguments, c.arguments);
    // The problem text is printed only on failure, to show which check the decoder rejected.
    EXPECT_TRUE(d.intact()) << d.problem;
  }
}

// Builds every flight-panel and settings-menu entry with one shared set of arguments. Each must
// decode intact into a known family, and for plain entries the decoded code must equal the table's
// code.
TEST(CommandDecoder, EveryButtonAndMenuCommandIsIntact) {
  CommandArguments args;
  args.altitudeM = 50;
  args.target = 2;
  args.targetPoint1 = 225000000;
  args.targetPoint2 = 1139000000;
  for (auto table : {flightPanelCommands(), settingsMenuCommands()}) {
    for (const CommandEntry& e : table) {
      SCOPED_TRACE(std::string(e.label));
      const DecodedCommand d = decodeCommand(buildCommand(e, args));
      EXPECT_TRUE(d.intact()) << d.problem;
      EXPECT_NE(d.family, F::Unknown);
      if (e.kind == CommandKind::Plain) {
        EXPECT_EQ(d.family, F::Plain);
        EXPECT_EQ(d.code, e.code);
      }
    }
  }
}

// The station splits a negative altitude toward zero (-50 dm: 0x00 0xCE); the
// AP reads the two bytes as one little-endian value.
TEST(CommandDecoder, WordValueReadsAsTheApReadsIt) {
  EXPECT_EQ(decodeCommand(wordValueCommand(-50)).arguments, std::vector<double>{206});
  // The high byte is -300 / 256 truncated to -1, so the word 0xFFD4 reads back as -44 in two's
  // complement, not -300.
  EXPECT_EQ(decodeCommand(wordValueCommand(-300)).arguments, std::vector<double>{-44});  // 0xFF 0xD4
}

// Each case overwrites one byte of an otherwise valid frame and expects the decoder to reject it
// with a reason. The byte hit is a duplicate copy, a closing byte, a checksum or a byte that must
// stay zero.
TEST(CommandDecoder, FramesThatDoNotHoldTogetherSayWhy) {
  std::array<uint8_t, kParameterGroupSize> group{};
  group[3] = 9;
  struct Case {
    const char* name;
    CommandFrame frame;
    size_t at;
    uint8_t value;
  };
  const std::array<int, 4> stick = {1500, 1500, 1500, 1550};
  // The offsets follow each family's layout. Plain codes fill bytes 5 to 7, so byte 20 is a stray.
  // The parameter sums sit at 27 to 29. A path count runs 'T', n, n, n, 'T' from 5 to 9. A stick
  // frame's second copy starts at 13, with its sum at 28 and its end marker at 29.
  const Case cases[] = {
      {"plain with a stray byte", plainCommand(88), 20, 1},
      {"parameter sum", parameterGroupCommand(group), 28, 0x55},
      {"parameter byte", parameterGroupCommand(group), 12, 0x55},
      {"path point checksum", pathPointCommand({1, 1.0f, 2.0f, 3, 0, 90, 0}), 23, 0},
      {"path count copies", pathCountCommand(3), 7, 4},
      {"path count closing", pathCountCommand(3), 9, 0},
      {"point pair copies", pointPairCommand(kFlyToCode, 5, 6), 14, 9},
      {"point pair closing", pointPairCommand(kFlyToCode, 5, 6), 22, 0},
      {"stick copies", stickCommand(stick, 0, 0), 13, 9},
      {"stick sum", stickCommand(stick, 0, 0), 28, 0},
      {"stick end", stickCommand(stick, 0, 0), 29, '#'},
      {"word copies", wordValueCommand(100), 9, 7},
      {"byte pair copies", bytePairCommand(9, 'X'), 12, 'W'},
      {"default parameters", defaultParametersCommand(), 10, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CommandFrame f = c.frame;
    // Checks that the unaltered frame is intact, so any failure afterwards comes from the single
    // changed byte.
    ASSERT_TRUE(decodeCommand(f).intact());
    f[c.at] = c.value;
    const DecodedCommand d = decodeCommand(f);
    EXPECT_FALSE(d.intact());
    EXPECT_FALSE(d.problem.empty());
  }
}

TEST(CommandDecoder, UnknownHeadersAndShapes) {
  CommandFrame f = plainCommand(88);
  // Byte 4 is the last header character, so changing it leaves no known header.
  f[4] = 'X';
  EXPECT_EQ(decodeCommand(f).family, F::Unknown);
  EXPECT_EQ(decodeCommand(f).problem, "unknown header");
  f = plainCommand(88);
  f[6] = 89;  // the code's copies differ and no other family fits
  EXPECT_EQ(decodeCommand(f).family, F::Unknown);
  EXPECT_FALSE(decodeCommand(f).intact());
}

// One stream holds four junk bytes, a plain frame, an all-zero keep-alive frame, a path count
// frame and the repeated attitude alignment tags. It is fed in chunks of 1, 7, 29 and all at once,
// and every split must give the same commands, the same junk count and nothing left held.
TEST(UplinkDecoder, FindsFramesInAStreamWhateverTheChunks) {
  const CommandFrame take = plainCommand(88), count = pathCountCommand(2);
  const std::vector<uint8_t> keepAlive(kCommandFrameSize, 0);
  // The '$' here could start a header, but the 'Z' after it rules that out, so all four bytes must
  // end up counted as junk.
  const std::string junk = "xy$Z";
  std::vector<uint8_t> stream = std::vector<uint8_t>(junk.begin(), junk.end()) + bytes(take);
  stream = stream + keepAlive + bytes(count);
  stream = stream + attitudeAlignmentBytes();
  for (size_t chunk : {size_t(1), size_t(7), size_t(29), stream.size()}) {
    SCOPED_TRACE(chunk);
    UplinkDecoder decoder;
    std::vector<DecodedCommand> got;
    for (size_t at = 0; at < stream.size(); at += chunk) {
      // The last chunk is shortened so that the subspan never runs past the end of the stream.
      auto some = decoder.feed(std::span(stream).subspan(at, std::min(chunk, stream.size() - at)));
      got.insert(got.end(), some.begin(), some.end());
    }
    // Each bare tag in the alignment bytes decodes as its own command, hence three frames plus
    // kBareTagRepeat.
    ASSERT_EQ(got.size(), 3u + kBareTagRepeat);
    EXPECT_EQ(got[0].family, F::Plain);
    EXPECT_EQ(got[0].code, 88);
    EXPECT_EQ(got[1].family, F::KeepAlive);
    EXPECT_EQ(got[2].family, F::PathCount);
    for (int i = 0; i < kBareTagRepeat; ++i) EXPECT_EQ(got[3 + i].family, F::AttitudeAlignment);
    EXPECT_EQ(decoder.junkBytes(), junk.size());
    EXPECT_EQ(decoder.heldBytes(), 0u);
  }
}

TEST(UplinkDecoder, WaitsForPartsAndDropsShortZeroRuns) {
  UplinkDecoder decoder;
  const CommandFrame f = plainCommand(100);
  EXPECT_TRUE(decoder.feed(std::span(f).first(3)).empty());  // "$WI" could still be a header
  // The three bytes stay held until the rest of the frame arrives, and the next feed completes it.
  EXPECT_EQ(decoder.heldBytes(), 3u);
  EXPECT_EQ(decoder.feed(std::span(f).subspan(3)).size(), 1u);

  // A few zero bytes, then a frame: the zeros are no keep-alive.
  std::vector<uint8_t> zeros(5, 0);
  EXPECT_TRUE(decoder.feed(zeros).empty());
  // The zeros are held while they could still grow into a full keep-alive frame; once frame bytes
  // arrive, they become the five junk bytes.
  EXPECT_EQ(decoder.heldBytes(), 5u);
  const auto got = decoder.feed(f);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].family, F::Plain);
  EXPECT_EQ(decoder.junkBytes(), 5u);

  // A datagram link drops what a datagram left unfinished.
  decoder.feed(std::span(f).first(10));
  // reset throws away the ten held bytes of the unfinished frame.
  decoder.reset();
  EXPECT_EQ(decoder.heldBytes(), 0u);
}

}  // namespace
}  // namespace tarsel
