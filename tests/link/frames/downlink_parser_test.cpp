#include "link/frames/downlink_parser.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "support/downlink_capture.h"
#include "support/plain_downlink_parser.h"
#include "support/recording_sink.h"

namespace tarsel {
namespace {

using test::Bytes;
using test::bytesOf;
using test::makeFrame;
using test::makeStatusFrame;

class DownlinkParserTest : public ::testing::Test {
 protected:
  test::RecordingSink sink;
  DownlinkParser parser{sink};
};

const Bytes kDocap = bytesOf("$DOCAP");

Bytes badChecksum(Bytes frame) {
  frame.back() ^= 0x5a;
  return frame;
}

// A stream fed one pass per byte, and what the parser must make of it.
struct StreamCase {
  std::string name;
  Bytes input;
  std::vector<std::pair<DownlinkTag, uint64_t>> frames;  // tag and offset, in order
  DownlinkParserStats stats;

  // The test's name stands for it: CTest lists tests by name, and a printed
  // byte dump would differ between listing and running.
  friend void PrintTo(const StreamCase& c, std::ostream* os) { *os << c.name; }
};

std::vector<StreamCase> streamCases() {
  using T = DownlinkTag;
  const Bytes stp = makeStatusFrame([](AircraftState& s) { s.setF32(4, 22.5f); });
  Bytes stpWithDocapInside = makeStatusFrame();
  std::memcpy(&stpWithDocapInside[10], "$DOCAP", 6);
  stpWithDocapInside.back() ^= 1;
  Bytes setdWithDocapInside = makeFrame(T::Setd);
  std::memcpy(&setdWithDocapInside[5], "$DOCAP", 6);
  setdWithDocapInside.back() ^= 1;
  const Bytes djsj = makeFrame(T::Djsj, [](Bytes& f) { f[5] = 7; });
  const Bytes paed = makeFrame(T::Paed, [](Bytes& f) { test::putU16(f, 5, 3); });

  return {
      {"GarbageBeforeAFrame", bytesOf("noise\x01\xff") + stp, {{T::Stp, 7}}, {.resyncDropped = 7}},
      {"BufferWithoutDollarIsEmptied", bytesOf("no frame here at all"), {}, {.resyncDropped = 20}},
      {"UnknownTagDropsOnlyTheDollar",
       bytesOf("$XYZW$1") + kDocap + bytesOf("$"),
       {{T::Docap, 7}},
       // "$XYZW" (the '$' skipped, then "XYZW"), then "$1" which no tag begins.
       {.resyncDropped = 7}},
      {"BadStatusChecksumLosesOnlyFourBytes",
       stpWithDocapInside + bytesOf("$"),
       // The bad frame's first 4 bytes go; the parser resynchronises on the '$'
       // at offset 10 and finds the confirmation there.
       {{T::Docap, 10}},
       // 6 zero bytes before the '$', and the 83 after the confirmation.
       {.resyncDropped = 89, .checksumDropped = 4, .checksumFailures = 1}},
      {"BadPathEchoLosesFiveBytes",
       setdWithDocapInside + bytesOf("$"),
       {{T::Docap, 5}},
       {.resyncDropped = 20, .checksumDropped = 5, .checksumFailures = 1}},
      {"BadParameterBlockThenGoodStatus",
       badChecksum(makeFrame(T::P2t)) + stp,
       {{T::Stp, 83}},
       {.resyncDropped = 79, .checksumDropped = 4, .checksumFailures = 1}},
      {"BackToBackFramesEachInTheirPass",
       stp + djsj + paed + stp,
       {{T::Stp, 0}, {T::Djsj, 99}, {T::Paed, 123}, {T::Stp, 139}},
       {}},
      {"ConfirmationsOneAfterAnother",
       kDocap + bytesOf("$DOCS3$T2POK$"),
       {{T::Docap, 0}, {T::Docs3, 6}, {T::T2pok, 12}},
       {}},
      {"OneMinuteMarkerSkipsFive", bytesOf("$1MIN$DOCKA$"), {{T::OneMin, 0}, {T::Docka, 5}}, {}},
      {"NmeaRunsToTheFirstLineFeed",
       bytesOf(test::kGpggaSentence) + bytesOf(test::kGprmcSentence) + kDocap + bytesOf("$"),
       {{T::Gpgga, 0},
        {T::Gprmc, test::kGpggaSentence.size()},
        {T::Docap, test::kGpggaSentence.size() + test::kGprmcSentence.size()}},
       {}},
      {"StatusTagIsNotTakenForSatelliteAlignment", bytesOf("$STSAT$SATEL$"), {{T::Stsat, 0}, {T::Satel, 6}}, {}},
  };
}

class DownlinkParserStreams : public ::testing::TestWithParam<StreamCase> {};

TEST_P(DownlinkParserStreams, HandlesEachFrameOnceAtItsOffset) {
  const StreamCase& c = GetParam();
  test::RecordingSink sink;
  DownlinkParser parser(sink);
  parser.feed(c.input);

  std::vector<std::pair<DownlinkTag, uint64_t>> frames;
  for (const test::SeenFrame& s : sink.seen) {
    frames.emplace_back(s.tag, s.at);
    // The frame handed over is the bytes of the stream at its offset.
    ASSERT_LE(s.at + s.frame.size(), c.input.size());
    EXPECT_TRUE(std::equal(s.frame.begin(), s.frame.end(), c.input.begin() + s.at)) << s;
  }
  EXPECT_EQ(frames, c.frames);
  EXPECT_EQ(parser.stats().resyncDropped, c.stats.resyncDropped);
  EXPECT_EQ(parser.stats().checksumDropped, c.stats.checksumDropped);
  EXPECT_EQ(parser.stats().checksumFailures, c.stats.checksumFailures);
  EXPECT_EQ(parser.bytesReceived(), c.input.size());
}

INSTANTIATE_TEST_SUITE_P(Rules, DownlinkParserStreams, ::testing::ValuesIn(streamCases()),
                         [](const auto& info) { return info.param.name; });

// Every frame of the table is recognised with its own length, and is then
// either removed at once or left in place with its skip count.
TEST_F(DownlinkParserTest, RecognisesEveryFrameOfTheTable) {
  for (const DownlinkFrameKind& kind : downlinkFrameKinds()) {
    SCOPED_TRACE(std::string(kind.text));
    test::RecordingSink sink;
    DownlinkParser parser(sink);
    Bytes frame;
    if (kind.isNmea())
      frame = bytesOf(kind.tag == DownlinkTag::Gpgga ? test::kGpggaSentence : test::kGprmcSentence);
    else
      frame = makeFrame(kind.tag);
    parser.feed(frame);
    // Short frames need bytes behind them before the parser looks at all.
    const Bytes tail = bytesOf("$DOC");
    size_t tailFed = 0;
    while (sink.seen.empty() && tailFed < tail.size()) parser.pass(std::span(tail).subspan(tailFed++, 1));
    ASSERT_EQ(sink.seen.size(), 1u);
    EXPECT_EQ(sink.seen[0].tag, kind.tag);
    EXPECT_EQ(sink.seen[0].frame, frame);
    EXPECT_EQ(tailFed, frame.size() < DownlinkParser::kMinimumParseBytes
                           ? DownlinkParser::kMinimumParseBytes - frame.size()
                           : 0u);
    EXPECT_EQ(parser.skipCount(), kind.leftInPlaceSkip);
    EXPECT_EQ(parser.fillCount(), (kind.leftInPlaceSkip ? frame.size() : 0u) + tailFed);
  }
}

TEST_F(DownlinkParserTest, ConfirmationWaitsForASeventhByteAndIsDroppedAtTheNextPass) {
  parser.feed(kDocap);
  EXPECT_TRUE(sink.seen.empty());
  EXPECT_EQ(parser.fillCount(), 6u);

  parser.pass(bytesOf("$"));
  ASSERT_EQ(sink.seen.size(), 1u);
  EXPECT_EQ(sink.seen[0].frame, kDocap);
  // Still in the buffer, with its skip count.
  EXPECT_EQ(parser.fillCount(), 7u);
  EXPECT_EQ(parser.skipCount(), 6u);

  // The link applies the skip before its next read; the pass applies it too.
  parser.applySkip();
  EXPECT_EQ(parser.fillCount(), 1u);
  EXPECT_EQ(parser.skipCount(), 0u);
  parser.pass(bytesOf("D"));
  EXPECT_EQ(parser.fillCount(), 2u);
  EXPECT_EQ(sink.seen.size(), 1u);
}

TEST_F(DownlinkParserTest, ShortFrameWaitsAndFewerThanSevenBytesAreNotParsed) {
  const Bytes stp = makeStatusFrame();
  parser.feed(std::span(stp).first(98));
  EXPECT_TRUE(sink.seen.empty());
  EXPECT_EQ(parser.fillCount(), 98u);
  parser.pass(std::span(stp).last(1));
  ASSERT_EQ(sink.seen.size(), 1u);
  EXPECT_EQ(parser.fillCount(), 0u);

  // "$1MIN" is 5 bytes, but nothing is parsed below 7.
  parser.feed(bytesOf("$1MIN!"));
  EXPECT_EQ(sink.seen.size(), 1u);
  EXPECT_EQ(parser.fillCount(), 6u);
}

TEST_F(DownlinkParserTest, AtMostOneFramePerPass) {
  const Bytes three = makeStatusFrame() + makeStatusFrame() + makeStatusFrame();
  EXPECT_EQ(parser.pass(three), three.size());
  EXPECT_EQ(sink.seen.size(), 1u);
  parser.pass({});
  EXPECT_EQ(sink.seen.size(), 2u);
  parser.pass({});
  parser.pass({});
  EXPECT_EQ(sink.seen.size(), 3u);
  EXPECT_EQ(sink.seen[2].at, 198u);
  EXPECT_EQ(parser.fillCount(), 0u);
}

TEST_F(DownlinkParserTest, NmeaWithoutLineFeedWaits) {
  parser.feed(bytesOf("$GPGGA,083015.00,2232.5000,N"));
  EXPECT_TRUE(sink.seen.empty());
  parser.feed(bytesOf(",11357.7500,E,1\r\n"));
  ASSERT_EQ(sink.seen.size(), 1u);
  EXPECT_EQ(sink.seen[0].frame.size(), 45u);
  EXPECT_EQ(parser.fillCount(), 0u);
}

// A sentence whose line feed never comes would fill the buffer: it is emptied
// and the frames after it are parsed as usual, at their true offsets.
TEST_F(DownlinkParserTest, FullBufferIsEmptied) {
  Bytes endless = bytesOf("$GPGGA,");
  endless.resize(DownlinkParser::kReceiveBufferSize + 10, '7');
  const Bytes stream = endless + makeStatusFrame();
  parser.feed(stream);

  EXPECT_EQ(parser.stats().overflows, 1u);
  EXPECT_EQ(parser.stats().overflowDropped, DownlinkParser::kReceiveBufferSize);
  // The 10 digits after the emptied buffer are dropped while looking for '$'.
  EXPECT_EQ(parser.stats().resyncDropped, 10u);
  ASSERT_EQ(sink.seen.size(), 1u);
  EXPECT_EQ(sink.seen[0].tag, DownlinkTag::Stp);
  EXPECT_EQ(sink.seen[0].at, endless.size());
  EXPECT_LT(parser.fillCount(), DownlinkParser::kReceiveBufferSize);
}

TEST_F(DownlinkParserTest, BytesThatDoNotFitAreLeftToTheCaller) {
  Bytes big(DownlinkParser::kReceiveBufferSize + 100, 'x');
  big[0] = '$';
  big[1] = 'G';
  EXPECT_EQ(parser.pass(big), DownlinkParser::kReceiveBufferSize);
  EXPECT_EQ(parser.fillCount(), 0u);  // "$Gxxxxx" is no frame: resynchronised away
}

// A modal box inside a handler lets the event loop run; the link must not
// parse into the buffer the handler is still reading.
TEST_F(DownlinkParserTest, PassFromInsideAHandlerTakesNothing) {
  size_t takenInside = 99;
  sink.onEach = [&] {
    takenInside = parser.pass(bytesOf("$"));
    parser.applySkip();
    parser.reset();
  };
  parser.feed(kDocap + bytesOf("$"));
  EXPECT_EQ(takenInside, 0u);
  ASSERT_EQ(sink.seen.size(), 1u);
  EXPECT_EQ(parser.fillCount(), 7u);
  EXPECT_EQ(parser.skipCount(), 6u);
  EXPECT_EQ(parser.bytesReceived(), 7u);
}

TEST_F(DownlinkParserTest, ResetStartsAfresh) {
  parser.feed(bytesOf("$DOCAP$"));
  parser.reset();
  EXPECT_EQ(parser.fillCount(), 0u);
  EXPECT_EQ(parser.skipCount(), 0u);
  EXPECT_EQ(parser.bytesReceived(), 0u);
  parser.feed(makeStatusFrame());
  ASSERT_EQ(sink.seen.size(), 2u);
  EXPECT_EQ(sink.seen[1].at, 0u);
}

// A downlink as a bad line delivers it: frames of every kind, whole, cut short
// or with a byte struck, noise rich in '$' and line feeds, bare tags, sentences
// of every length and now and then one whose line feed never comes.
Bytes randomDownlink(uint32_t seed) {
  std::mt19937 random(seed);
  auto below = [&](uint32_t n) { return uint32_t(random() % n); };
  const auto kinds = downlinkFrameKinds();
  Bytes out;
  for (int piece = 0; piece < 400; ++piece) {
    const DownlinkFrameKind& kind = kinds[below(uint32_t(kinds.size()))];
    Bytes frame;
    if (kind.isNmea()) {
      frame = bytesOf(kind.text);
      const size_t body = below(16) == 0 ? 3000 + below(2000) : below(90);
      for (size_t i = 0; i < body; ++i) frame.push_back(uint8_t(below(3) ? '0' + below(10) : ','));
      if (body < 3000) frame.push_back('\n');
    } else {
      frame = makeFrame(kind.tag, [&](Bytes& f) {
        for (size_t i = kind.text.size(); i < f.size(); ++i) f[i] = uint8_t(below(4) ? random() : '$');
      });
    }
    switch (below(6)) {
      case 0:
        frame[below(uint32_t(frame.size()))] ^= uint8_t(1 + below(255));
        break;
      case 1:
        frame.resize(below(uint32_t(frame.size())));
        break;
      case 2: {
        const size_t noise = below(40);
        for (size_t i = 0; i < noise; ++i) frame.push_back(below(3) ? uint8_t(random()) : uint8_t("$\n$"[below(3)]));
        break;
      }
      default:
        break;  // whole and sound
    }
    out = out + frame;
  }
  return out;
}

// The parser takes most bytes without a full pass. Whatever the stream and the
// mix of calls, it must do exactly what the plain pass does, call for call.
TEST(DownlinkParserAgainstPlainPass, SameFramesAndStateOnRandomStreams) {
  for (uint32_t seed = 1; seed <= 16; ++seed) {
    const Bytes stream = randomDownlink(seed);
    EXPECT_EQ(test::compareWithPlainParser(stream, seed), "") << "seed " << seed;
  }
}

}  // namespace
}  // namespace tarsel
