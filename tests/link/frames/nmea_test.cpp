/*
 * Checks the NMEA decoder on the fixture sentences from the capture support. decodeNmeaSentence
 * turns a GPGGA or GPRMC sentence into an AircraftState read from fixed columns, and decodeNmea
 * also reports how many bytes of a buffer it consumed. The tests pin the exact single-precision
 * position, the shifted hour, which record bytes stay zero, the shortest lengths that still
 * publish a state, and how unreadable fields and missing line feeds are treated.
 */
#include "link/frames/nmea.h"

#include <gtest/gtest.h>

#include <string>

#include "support/downlink_capture.h"

namespace tarsel {
namespace {

using test::Bytes;
using test::bytesOf;

// The sentence cut to n bytes, the last of them a line feed.
Bytes cutTo(std::string_view sentence, size_t n) {
  // Keeps the first n - 1 bytes and adds a line feed, so the result is exactly n bytes when n is
  // at least 1 and no longer than the sentence.
  return bytesOf(std::string(sentence.substr(0, n - 1)) + "\n");
}

std::optional<AircraftState> decode(DownlinkTag tag, const Bytes& sentence) {
  return decodeNmeaSentence(tag, sentence);
}

TEST(Nmea, GpggaFixedColumns) {
  const auto state = decode(DownlinkTag::Gpgga, bytesOf(test::kGpggaSentence));
  ASSERT_TRUE(state);
  // 22° 32.5' N, 113° 57.75' E; minutes are turned into degrees in single precision.
  EXPECT_EQ(state->latitude(), 22.0f + 32.5f * 0.016666668f);
  EXPECT_EQ(state->longitude(), 113.0f + 57.75f * 0.016666668f);
  EXPECT_NEAR(state->latitude(), 22.541667, 1e-5);
  EXPECT_NEAR(state->longitude(), 113.9625, 1e-4);
  EXPECT_EQ(state->hour(), 0);  // 08 stored as 0
  EXPECT_EQ(state->minute(), 30);
  EXPECT_EQ(state->second(), 15);
}

TEST(Nmea, GprmcFixedColumns) {
  const auto state = decode(DownlinkTag::Gprmc, bytesOf(test::kGprmcSentence));
  ASSERT_TRUE(state);
  EXPECT_NEAR(state->latitude(), 22.541667, 1e-5);
  EXPECT_NEAR(state->longitude(), 113.9625, 1e-4);
  EXPECT_EQ(state->hour(), 23);  // 07 stored as 23
  EXPECT_EQ(state->minute(), 15);
  EXPECT_EQ(state->second(), 2);
}

TEST(Nmea, EveryOtherByteOfThePublishedRecordIsZero) {
  const auto state = decode(DownlinkTag::Gpgga, bytesOf(test::kGpggaSentence));
  ASSERT_TRUE(state);
  for (size_t i = 0; i < AircraftState::kSize; ++i) {
    const bool filled = (i >= 4 && i < 12) || (i >= 28 && i <= 30);
    if (!filled) {
      EXPECT_EQ(state->at(i), 0) << "offset " << i;
    }
  }
  EXPECT_FALSE(state->hasTag());
}

TEST(Nmea, HourIsStoredSixteenHoursOn) {
  // Each pair is the hour text and what is stored, which is the hour plus 16 modulo 24: 07 gives
  // 23, and 08 gives 24, stored as 0.
  const std::pair<const char*, int> hours[] = {{"00", 16}, {"07", 23}, {"08", 0}, {"12", 4}, {"23", 15}};
  for (const auto& [text, stored] : hours) {
    std::string sentence(test::kGpggaSentence);
    // Columns 7 and 8 of the sentence hold the two hour digits.
    sentence.replace(7, 2, text);
    const auto state = decode(DownlinkTag::Gpgga, bytesOf(sentence));
    ASSERT_TRUE(state) << text;
    EXPECT_EQ(state->hour(), stored) << text;
  }
}

// Nothing is published unless the sentence reaches past the longitude.
TEST(Nmea, LengthThresholds) {
  struct Case {
    DownlinkTag tag;
    std::string_view sentence;
    size_t length;
    bool published;
  };
  const Case cases[] = {
      {DownlinkTag::Gpgga, test::kGpggaSentence, 17, false},
      {DownlinkTag::Gpgga, test::kGpggaSentence, 18, false},  // time only
      {DownlinkTag::Gpgga, test::kGpggaSentence, 27, false},
      {DownlinkTag::Gpgga, test::kGpggaSentence, 41, false},  // longitude read, not published
      {DownlinkTag::Gpgga, test::kGpggaSentence, 42, false},
      {DownlinkTag::Gpgga, test::kGpggaSentence, 43, true},
      {DownlinkTag::Gprmc, test::kGprmcSentence, 44, false},
      {DownlinkTag::Gprmc, test::kGprmcSentence, 45, true},
  };
  for (const Case& c : cases) {
    // cutTo makes the last of the length bytes a line feed, so a GPGGA cut to 43 bytes carries 42
    // bytes of sentence and is the shortest that publishes.
    const auto state = decode(c.tag, cutTo(c.sentence, c.length));
    EXPECT_EQ(state.has_value(), c.published) << tagText(c.tag) << " of " << c.length << " bytes";
    if (state) {
      EXPECT_NEAR(state->longitude(), 113.9625, 1e-4);
    }
  }
}

TEST(Nmea, UnreadableFieldsCountAsZero) {
  std::string sentence(test::kGpggaSentence);
  // Nine bytes from column 17 become letters, commas and dashes, which must read as zero rather
  // than fail the sentence.
  sentence.replace(17, 9, "ab,,--7xy");  // latitude degrees and minutes
  sentence.replace(7, 2, "  ");
  const auto state = decode(DownlinkTag::Gpgga, bytesOf(sentence));
  ASSERT_TRUE(state);
  EXPECT_EQ(state->latitude(), 0.0f);
  // Blank hour digits read as 0, and 0 plus 16 gives 16.
  EXPECT_EQ(state->hour(), 16);
}

TEST(Nmea, ConsumesUpToTheFirstLineFeed) {
  const Bytes two = bytesOf(test::kGpggaSentence) + bytesOf(test::kGprmcSentence);
  const NmeaDecode first = decodeNmea(DownlinkTag::Gpgga, two);
  // Only the first sentence is consumed; the GPRMC after it is left for the next call.
  EXPECT_EQ(first.consumed, test::kGpggaSentence.size());
  EXPECT_TRUE(first.state);

  // With no line feed yet nothing is consumed, so the bytes wait for more input.
  EXPECT_EQ(decodeNmea(DownlinkTag::Gpgga, bytesOf("$GPGGA,083015.00,22")).consumed, 0u);
  EXPECT_FALSE(nmeaSentenceLength(bytesOf("\n$GPGGA")));
  // A short sentence is consumed whatever its length.
  const NmeaDecode shortOne = decodeNmea(DownlinkTag::Gprmc, bytesOf("$GPRMC,0715\n$STP"));
  // "$GPRMC," is 7 bytes, "0715" is 4 and the line feed is 1, making 12; the "$STP" after it is
  // left in the buffer.
  EXPECT_EQ(shortOne.consumed, 12u);
  EXPECT_FALSE(shortOne.state);
}

}  // namespace
}  // namespace tarsel
