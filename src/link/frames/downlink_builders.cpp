/*
 * Builds the AP's downlink frames and GPS sentences as byte vectors. Fixed-length kinds go through
 * buildDownlinkFrame, which sizes and tags a zeroed frame from the downlink frame table, lets a
 * payload callback write into it, then seals the last byte with a sum. The named frame builders
 * are payload callbacks on that path, writing floats in host byte order and integers
 * little-endian. The status frame comes from the AircraftState record instead, and confirmations
 * are their tag text alone. The NMEA sentences are formatted text sealed with an XOR checksum.
 */
#include "link/frames/downlink_builders.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "link/frames/checksum.h"

namespace tarsel {
namespace {

// The float is copied in the host's byte order.
void putF32(std::span<uint8_t> f, size_t at, float v) {
  std::memcpy(&f[at], &v, 4);
}
// The low byte comes first at at, then the high byte.
void putU16(std::span<uint8_t> f, size_t at, uint16_t v) {
  f[at] = uint8_t(v);
  f[at + 1] = uint8_t(v >> 8);
}
// The value goes out little-endian through its unsigned pattern, so -1 writes FF FF FF FF.
void putI32(std::span<uint8_t> f, size_t at, int32_t v) {
  for (int i = 0; i < 4; ++i) f[at + i] = uint8_t(uint32_t(v) >> (8 * i));
}

// Degrees as the GPS writes them: whole degrees with a fixed number of digits,
// then minutes mm.mmmm. Rounding happens on the ten-thousandths of a minute so
// that 59.99999 minutes carries into the degrees instead of reading "60.0000".
std::string nmeaAngle(double degrees, int degreeDigits) {
  // Trace: 22.5 degrees gives 13500000 units, so whole is 22 and minuteUnits is 300000, printing
  // "2230.0000". fabs drops the sign, which the callers turn into a hemisphere letter.
  const long long units = std::llround(std::fabs(degrees) * 60.0 * 10000.0);
  const long long whole = units / (60 * 10000);
  const long long minuteUnits = units % (60 * 10000);
  char text[32];
  std::snprintf(text, sizeof text, "%0*lld%02lld.%04lld", degreeDigits, whole, minuteUnits / 10000,
                minuteUnits % 10000);
  return text;
}

std::string hhmmss(const NmeaFix& fix) {
  char text[16];
  // % 100 keeps each field to two digits so the text fits; 7:05:09 gives "070509.00".
  std::snprintf(text, sizeof text, "%02d%02d%02d.00", fix.hour % 100, fix.minute % 100, fix.second % 100);
  return text;
}

// "$", the body, "*", the XOR of the body's characters in two hex digits, CR LF.
std::string sealSentence(const std::string& body) {
  // The XOR runs over the body only, not the "$" or the "*", and %02X prints it in upper-case hex.
  uint8_t x = 0;
  for (char c : body) x ^= uint8_t(c);
  char tail[8];
  std::snprintf(tail, sizeof tail, "*%02X\r\n", x);
  return "$" + body + tail;
}

}  // namespace

DownlinkBytes buildDownlinkFrame(DownlinkTag tag, const std::function<void(std::span<uint8_t>)>& fill) {
  const DownlinkFrameKind& kind = downlinkFrameKind(tag);
  // NMEA kinds give an empty vector instead of a frame.
  if (kind.isNmea()) return {};
  DownlinkBytes f(kind.length, 0);
  std::memcpy(f.data(), kind.text.data(), kind.text.size());
  // fill runs before sealing so the sum sees the payload. An empty function leaves the payload
  // zero.
  if (fill) fill(f);
  // The sum of bytes 0..size-2 goes into the last byte, overwriting anything fill put there.
  if (kind.checksummed) f.back() = sumBytes(f, 0, f.size() - 2);
  return f;
}

DownlinkBytes statusFrame(const AircraftState& state) {
  AircraftState sealed = state;
  // The tag is rewritten on a copy, so the frame is correct even when the caller's record holds
  // other bytes there; the caller's state stays unchanged.
  std::memcpy(sealed.bytes().data(), AircraftState::kTag.data(), AircraftState::kTag.size());
  sealed.sealChecksum();
  return DownlinkBytes(sealed.bytes().begin(), sealed.bytes().end());
}

DownlinkBytes confirmationFrame(DownlinkTag tag) {
  const DownlinkFrameKind& kind = downlinkFrameKind(tag);
  // A zero leftInPlaceSkip marks a kind that does not qualify.
  if (kind.leftInPlaceSkip == 0) return {};
  return DownlinkBytes(kind.text.begin(), kind.text.end());
}

DownlinkBytes photoEventFrame(uint16_t photoNumber, float first, float second) {
  return buildDownlinkFrame(DownlinkTag::Paed, [&](std::span<uint8_t> f) {
    putU16(f, 5, photoNumber);
    putF32(f, 7, first);
    putF32(f, 11, second);
  });
}

DownlinkBytes photoDataFrame(const PhotoDataFields& p) {
  return buildDownlinkFrame(DownlinkTag::Quza, [&](std::span<uint8_t> f) {
    putU16(f, 5, p.photoNumber);
    putF32(f, 7, p.first);
    putF32(f, 11, p.second);
    putI32(f, 15, p.value15);
    putF32(f, 19, p.value19);
    putF32(f, 23, p.value23);
    putF32(f, 27, p.angleRad);
    putF32(f, 31, p.value31);
  });
}

DownlinkBytes parameterReplyFrame(const ParameterSet& set) {
  return buildDownlinkFrame(DownlinkTag::Par, [&](std::span<uint8_t> f) {
    // The 40 set bytes fill reply bytes 4..43.
    std::memcpy(&f[kParameterReplyFirstByte], set.data(), set.size());
  });
}

DownlinkBytes mixingReplyFrame(const MixingTable& table) {
  return buildDownlinkFrame(DownlinkTag::Pur, [&](std::span<uint8_t> f) {
    // Column c, motor m lands at 4 + 8c + m, so the columns fill 4..35 and column 1, motor 0 sits
    // at 12. The uint8_t cast keeps the two's complement, so -100 goes out as 0x9C.
    for (size_t c = 0; c < kMixingColumns; ++c)
      for (size_t m = 0; m < kMixingMotors; ++m) f[4 + c * kMixingMotors + m] = uint8_t(table[c][m]);
    // The closing byte is not tested by the station; the AP's usual sum is there.
    f[36] = sumBytes(f, 0, 35);
  });
}

DownlinkBytes pathEchoFrame(const PathEchoFields& p) {
  return buildDownlinkFrame(DownlinkTag::Setd, [&](std::span<uint8_t> f) {
    f[5] = p.pointNumber;
    putF32(f, 6, p.latitude);
    putF32(f, 10, p.longitude);
    putI32(f, 14, p.altitude);
    putI32(f, 18, p.snapshotMode);
    putU16(f, 22, p.reservedWord);
    f[24] = p.speedCode;
    putU16(f, 25, p.circleTime);
    f[27] = p.reserved1;
    f[28] = p.reserved2;
    f[29] = p.reserved3;
  });
}

DownlinkBytes compassFitFrame(const CompassFit& fit) {
  return buildDownlinkFrame(DownlinkTag::Mg1, [&](std::span<uint8_t> f) {
    // The five floats fill bytes 4..23, exactly the span the sum at 24 covers.
    for (size_t i = 0; i < fit.size(); ++i) putF32(f, 4 + 4 * i, fit[i]);
    f[24] = sumBytes(f, 4, 23);
  });
}

DownlinkBytes compassSampleFrame(DownlinkTag tag, float first, float second) {
  // This guard keeps any other tag from getting a payload laid out for a compass sample.
  if (tag != DownlinkTag::Mg2 && tag != DownlinkTag::Mg3) return {};
  return buildDownlinkFrame(tag, [&](std::span<uint8_t> f) {
    putF32(f, 4, first);
    putF32(f, 8, second);
    f[12] = sumBytes(f, 4, 11);
  });
}

std::string gpggaSentence(const NmeaFix& fix) {
  char tail[64];
  // The satellites field wraps at 100 to stay two digits. The altitude is printed with one
  // decimal.
  std::snprintf(tail, sizeof tail, ",1,%02d,0.9,%.1f,M,0.0,M,,", fix.satellites % 100, fix.altitudeM);
  // The hemisphere letter comes from the sign, because nmeaAngle prints the magnitude; -33.5 gives
  // "3330.0000,S".
  return sealSentence("GPGGA," + hhmmss(fix) + "," + nmeaAngle(fix.latitude, 2) + (fix.latitude < 0 ? ",S," : ",N,") +
                      nmeaAngle(fix.longitude, 3) + (fix.longitude < 0 ? ",W" : ",E") + tail);
}

std::string gprmcSentence(const NmeaFix& fix) {
  char tail[64];
  // The date is written day, month, year, two digits each, and the year wraps at 100, so 2000
  // gives "00".
  std::snprintf(tail, sizeof tail, ",%.1f,%.1f,%02d%02d%02d,,,A", fix.speedKnots, fix.courseDeg, fix.day % 100,
                fix.month % 100, fix.year % 100);
  // The status field after the time is always "A".
  return sealSentence("GPRMC," + hhmmss(fix) + ",A," + nmeaAngle(fix.latitude, 2) + (fix.latitude < 0 ? ",S," : ",N,") +
                      nmeaAngle(fix.longitude, 3) + (fix.longitude < 0 ? ",W" : ",E") + tail);
}

}  // namespace tarsel
