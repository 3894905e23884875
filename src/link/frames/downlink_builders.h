#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "link/aircraft_state.h"
#include "link/frames/downlink_frames.h"

namespace tarsel {

// Downlink frames as the AP sends them: what the simulated AP puts on the line
// and what tests feed the station's parsers. Tag, length and checksum come from
// the downlink frame table; only the payload layouts live here.
using DownlinkBytes = std::vector<uint8_t>;

// A fixed-length frame of the kind: the tag, a zero payload that `fill` may
// write (it gets the whole frame), and the checksum sealed last when the kind
// has one. The NMEA kinds have no fixed length: use the sentence builders.
DownlinkBytes buildDownlinkFrame(DownlinkTag tag, const std::function<void(std::span<uint8_t>)>& fill = {});

// "$STP": the record with its tag and a checksum that holds.
DownlinkBytes statusFrame(const AircraftState& state);

// A confirmation ("$DOCAP", "$1MIN", "$SATEL", ...) is its tag alone. The
// station handles one only once another byte has arrived behind it, so the AP
// never ends a burst with one. Only kinds the parser leaves in place qualify;
// any other tag gives an empty frame.
DownlinkBytes confirmationFrame(DownlinkTag tag);

// "$PAED": a photo was taken. The two coordinates are the photo data record's
// first two (longitude, then latitude).
DownlinkBytes photoEventFrame(uint16_t photoNumber, float first, float second);

// "$QUZA": one photo data record.
struct PhotoDataFields {
  uint16_t photoNumber = 0;  // 5
  float first = 0;           // 7: longitude
  float second = 0;          // 11: latitude
  int32_t value15 = 0;       // 15: altitude, whole metres
  float value19 = 0;         // 19
  float value23 = 0;         // 23
  float angleRad = 0;        // 27: heading, radians
  float value31 = 0;         // 31
};
DownlinkBytes photoDataFrame(const PhotoDataFields& fields);

// "$PAR": the AP's parameter set, reply bytes 4..43.
inline constexpr size_t kParameterSetSize = 40;
inline constexpr size_t kParameterReplyFirstByte = 4;
using ParameterSet = std::array<uint8_t, kParameterSetSize>;
DownlinkBytes parameterReplyFrame(const ParameterSet& set);
// The reply byte (4..43) that carries parameter block byte k of an 's' frame:
// the block's order differs from the reply's and both belong to the protocol.
inline constexpr std::array<uint8_t, 20> kReplyByteOfBlockByte = {7,  33, 38, 12, 4,  6,  5,  42, 27, 34,
                                                                  26, 24, 17, 23, 22, 32, 25, 28, 43, 9};
// Reply byte 13 reports the compass alignment step: 'W', 'X', or 0 once saved.
inline constexpr size_t kCompassStepReplyByte = 13;

// "$PUR": the mixing table, eight motors by four columns (THR, COURSE, PITCH,
// ROLL), column after column, in percent.
inline constexpr size_t kMixingMotors = 8;
inline constexpr size_t kMixingColumns = 4;
using MixingTable = std::array<std::array<int8_t, kMixingMotors>, kMixingColumns>;
DownlinkBytes mixingReplyFrame(const MixingTable& table);

// "$SETD": the AP's copy of one path point.
struct PathEchoFields {
  uint8_t pointNumber = 0;                              // 5, 1-based
  float latitude = 0;                                   // 6
  float longitude = 0;                                  // 10
  int32_t altitude = 0;                                 // 14
  int32_t snapshotMode = 0;                             // 18
  uint16_t reservedWord = 0;                            // 22, not compared by the station
  uint8_t speedCode = 0;                                // 24
  uint16_t circleTime = 0;                              // 25
  uint8_t reserved1 = 0, reserved2 = 0, reserved3 = 0;  // 27, 28, 29
};
DownlinkBytes pathEchoFrame(const PathEchoFields& fields);

// "$MG1": the compass fit (X, Y, Z offsets, Y scale of the XY view, Z scale of
// the ZY view), with the compass view's own sum of bytes 4..23 at 24.
using CompassFit = std::array<float, 5>;
DownlinkBytes compassFitFrame(const CompassFit& fit);
// "$MG2" (an x, y sample) or "$MG3" (a z, y sample), with the sum of bytes 4..11
// at 12. Any other tag gives an empty frame.
DownlinkBytes compassSampleFrame(DownlinkTag tag, float first, float second);

// The GPS receiver's sentences, laid out in the fixed columns the station reads
// them from: degrees with two (latitude) or three (longitude) digits, minutes as
// mm.mmmm, hemisphere letters, and the NMEA checksum. The time is written as
// given: the station takes the sentence's hour as UTC + 8.
struct NmeaFix {
  double latitude = 0;   // degrees, north positive
  double longitude = 0;  // degrees, east positive
  int hour = 0, minute = 0, second = 0;
  int day = 1, month = 1, year = 2000;
  int satellites = 0;
  double altitudeM = 0;
  double speedKnots = 0;
  double courseDeg = 0;
};
std::string gpggaSentence(const NmeaFix& fix);
std::string gprmcSentence(const NmeaFix& fix);

}  // namespace tarsel
