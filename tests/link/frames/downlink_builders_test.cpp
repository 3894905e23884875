/*
 * Tests the builders for frames the aircraft sends down to the station by running their output
 * through the station's DownlinkParser and readers. A stream of back-to-back frames must come back
 * frame for frame with matching tags. Payload fields must sit at the offsets the station reads.
 * Builders must return empty output for tags they do not build. GPGGA and GPRMC sentences must
 * carry valid checksums and decode back to the same position and time.
 */
#include "link/frames/downlink_builders.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "link/frames/checksum.h"
#include "link/frames/downlink_parser.h"
#include "link/frames/nmea.h"
#include "link/frames/wire_bytes.h"
#include "support/recording_sink.h"

namespace tarsel {
namespace {

// Latitude and longitude go in the floats at 4 and 8, and 21018 goes in the 16-bit slot that
// apVersion reports as 121018.
AircraftState someState() {
  AircraftState s;
  s.setF32(4, 22.5f);
  s.setF32(8, 113.9f);
  s.setU16(96, 21018);
  return s;
}

// What the AP sends must come out of the station's own parser as it went in:
// every builder's frame, back to back, in one stream.
TEST(DownlinkBuilders, EveryFrameSurvivesTheStationsParser) {
  ParameterSet set{};
  for (size_t i = 0; i < set.size(); ++i) set[i] = uint8_t(i * 5);
  MixingTable mixing{};
  mixing[3][7] = -100;
  PathEchoFields echo;
  echo.pointNumber = 2;
  echo.latitude = 22.25f;
  echo.altitude = 9999;
  echo.circleTime = 600;
  PhotoDataFields photo;
  photo.photoNumber = 7;
  photo.angleRad = 3.14159265f;

  // Each pair is the tag the parser should report and the exact bytes it should hand the sink.
  const std::vector<std::pair<DownlinkTag, DownlinkBytes>> frames = {
      {DownlinkTag::Stp, statusFrame(someState())},
      {DownlinkTag::Paed, photoEventFrame(7, 113.9f, 22.5f)},
      {DownlinkTag::Quza, photoDataFrame(photo)},
      {DownlinkTag::Par, parameterReplyFrame(set)},
      {DownlinkTag::Pur, mixingReplyFrame(mixing)},
      {DownlinkTag::Setd, pathEchoFrame(echo)},
      {DownlinkTag::Mg1, compassFitFrame({1, 2, 3, 1.1f, 0.9f})},
      {DownlinkTag::Mg2, compassSampleFrame(DownlinkTag::Mg2, 100, -200)},
      {DownlinkTag::Mg3, compassSampleFrame(DownlinkTag::Mg3, 50, 60)},
      {DownlinkTag::Docap, confirmationFrame(DownlinkTag::Docap)},
      {DownlinkTag::OneMin, confirmationFrame(DownlinkTag::OneMin)},
      {DownlinkTag::Satel, confirmationFrame(DownlinkTag::Satel)},
      // A confirmation is handled once a byte follows it: a status frame does.
      {DownlinkTag::Stp, statusFrame(someState())},
  };
  DownlinkBytes stream;
  // The frames are packed with no separator, so the parser must find each boundary from the bytes
  // alone.
  for (const auto& [tag, f] : frames) stream.insert(stream.end(), f.begin(), f.end());
  test::RecordingSink sink;
  DownlinkParser parser(sink);
  parser.feed(stream);

  ASSERT_EQ(sink.seen.size(), frames.size());
  for (size_t i = 0; i < frames.size(); ++i) {
    SCOPED_TRACE(tagText(frames[i].first));
    EXPECT_EQ(sink.seen[i].tag, frames[i].first);
    EXPECT_EQ(sink.seen[i].frame, frames[i].second);
  }
  // A clean stream must cause no checksum failures and drop no bytes while resynchronising.
  EXPECT_EQ(parser.stats().checksumFailures, 0u);
  EXPECT_EQ(parser.stats().resyncDropped, 0u);
}

TEST(DownlinkBuilders, PayloadsSitWhereTheStationReadsThem) {
  const AircraftState s = AircraftState::fromBytes(statusFrame(someState()));
  EXPECT_TRUE(s.isValidFrame());
  EXPECT_EQ(s.apVersion(), 121018);

  const DownlinkBytes paed = photoEventFrame(513, 1.5f, -2.5f);
  // The photo number is a little-endian 16-bit value at bytes 5 and 6: 513 is 0x0201.
  EXPECT_EQ(paed[5] | paed[6] << 8, 513);
  EXPECT_EQ(readF32(paed, 7), 1.5f);
  EXPECT_EQ(readF32(paed, 11), -2.5f);

  ParameterSet set{};
  // Set entries are indexed from kParameterReplyFirstByte, so entry k lands at frame byte
  // kParameterReplyFirstByte + k.
  set[kCompassStepReplyByte - kParameterReplyFirstByte] = 'W';
  EXPECT_EQ(parameterReplyFrame(set)[kCompassStepReplyByte], 'W');

  MixingTable mixing{};
  mixing[1][0] = -100;  // COURSE of M1
  mixing[3][7] = 55;    // ROLL of M8
  const DownlinkBytes pur = mixingReplyFrame(mixing);
  // Mixing entries are signed bytes, so -100 reads back correctly only through int8_t.
  EXPECT_EQ(int8_t(pur[12]), -100);
  EXPECT_EQ(pur[35], 55);

  PathEchoFields e;
  e.pointNumber = 9;
  e.longitude = 113.5f;
  e.snapshotMode = 100;
  e.speedCode = 0x80 | 90;
  e.circleTime = 0x1234;
  e.reserved3 = 7;
  const DownlinkBytes setd = pathEchoFrame(e);
  // Echo fields sit at fixed offsets: point number at 5, the longitude float at 10, snapshot mode
  // at 18, speed code at 24, circle time little-endian at 25 and 26, and reserved3 at 29.
  EXPECT_EQ(setd[5], 9);
  EXPECT_EQ(readF32(setd, 10), 113.5f);
  EXPECT_EQ(setd[18], 100);
  EXPECT_EQ(setd[24], 0x80 | 90);
  EXPECT_EQ(setd[25], 0x34);
  EXPECT_EQ(setd[26], 0x12);
  EXPECT_EQ(setd[29], 7);

  // The compass view's own sums.
  const DownlinkBytes mg1 = compassFitFrame({10, 20, 30, 1, 1});
  // Compass frames end with a byte sum of everything from byte 4 up to just before the sum: 4 to
  // 23 for the fit, 4 to 11 for a sample.
  EXPECT_EQ(mg1[24], sumBytes(mg1, 4, 23));
  const DownlinkBytes mg2 = compassSampleFrame(DownlinkTag::Mg2, 3, 4);
  EXPECT_EQ(mg2[12], sumBytes(mg2, 4, 11));
  // The second sample value goes out as a float at byte 8.
  EXPECT_EQ(readF32(mg2, 8), 4.0f);

  PhotoDataFields p;
  p.value15 = -12;
  p.angleRad = 1.25f;
  const DownlinkBytes quza = photoDataFrame(p);
  // The photo data frame is 35 bytes, with value15 a signed byte at 15 and the angle a float at
  // 27.
  EXPECT_EQ(quza.size(), 35u);
  EXPECT_EQ(int8_t(quza[15]), -12);
  EXPECT_EQ(readF32(quza, 27), 1.25f);
}

TEST(DownlinkBuilders, OnlyConfirmationsAreBareTagsAndOnlyCompassSamplesAreSamples) {
  // A confirmation is the bare tag text with no payload; a builder asked for a tag it does not
  // handle returns an empty frame.
  EXPECT_EQ(confirmationFrame(DownlinkTag::Stsat), DownlinkBytes({'$', 'S', 'T', 'S', 'A', 'T'}));
  EXPECT_TRUE(confirmationFrame(DownlinkTag::Stp).empty());
  EXPECT_TRUE(compassSampleFrame(DownlinkTag::Mg1, 1, 2).empty());
  EXPECT_TRUE(buildDownlinkFrame(DownlinkTag::Gpgga).empty());
}

// The NMEA checksum is the XOR of every character after '$' and before '*'.
uint8_t nmeaChecksum(const std::string& sentence) {
  uint8_t x = 0;
  for (size_t i = 1; i < sentence.find('*'); ++i) x ^= uint8_t(sentence[i]);
  return x;
}

TEST(DownlinkBuilders, NmeaSentencesReadBackThroughTheStationsColumns) {
  NmeaFix fix;
  fix.latitude = 22.5416667;
  fix.longitude = 113.9625;
  fix.hour = 8;
  fix.minute = 30;
  fix.second = 15;
  fix.satellites = 9;
  for (const auto& [tag, sentence] :
       {std::pair{DownlinkTag::Gpgga, gpggaSentence(fix)}, std::pair{DownlinkTag::Gprmc, gprmcSentence(fix)}}) {
    SCOPED_TRACE(sentence);
    ASSERT_GE(sentence.size(), 45u);
    // Sentences end in CR LF, and the two hex digits after '*' must equal the computed XOR.
    EXPECT_EQ(sentence.substr(sentence.size() - 2), "\r\n");
    EXPECT_EQ(std::stoi(sentence.substr(sentence.find('*') + 1, 2), nullptr, 16), nmeaChecksum(sentence));
    const auto state =
        decodeNmeaSentence(tag, std::span(reinterpret_cast<const uint8_t*>(sentence.data()), sentence.size()));
    ASSERT_TRUE(state);
    // 22.5416667 degrees is 22 degrees 32.5 minutes, written 2232.5000, and 113.9625 is 113
    // degrees 57.75 minutes, written 11357.7500. The 2e-5 tolerance allows for the four-decimal
    // minutes.
    EXPECT_NEAR(state->latitude(), 22.5416667, 2e-5);
    EXPECT_NEAR(state->longitude(), 113.9625, 2e-5);
    EXPECT_EQ(state->hour(), 0);  // the station takes the sentence's hour as UTC + 8
    EXPECT_EQ(state->minute(), 30);
    EXPECT_EQ(state->second(), 15);
  }
  // Time is written hhmmss.ss, the fix quality is 1, and the 9 satellites are zero-padded to two
  // digits.
  EXPECT_EQ(gpggaSentence(fix).substr(0, 46), "$GPGGA,083015.00,2232.5000,N,11357.7500,E,1,09");
}

TEST(DownlinkBuilders, NmeaMinutesCarryIntoTheDegrees) {
  NmeaFix fix;
  fix.latitude = 22.9999999;  // 59.999994 minutes, which rounds to 60
  fix.longitude = -8.5;
  const std::string gga = gpggaSentence(fix);
  // After the carry, latitude reads 2300.0000. -8.5 degrees is 008 degrees 30 minutes, with W for
  // the negative sign and the longitude degrees padded to three digits.
  EXPECT_NE(gga.find(",2300.0000,N,"), std::string::npos) << gga;
  EXPECT_NE(gga.find(",00830.0000,W,"), std::string::npos) << gga;
}

}  // namespace
}  // namespace tarsel
