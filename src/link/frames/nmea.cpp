#include "link/frames/nmea.h"

#include <charconv>
#include <cstring>
#include <string_view>

namespace tarsel {
namespace {

// Where a sentence keeps its fields. Columns count from the '$'; a sentence
// too short for a field stops the reading there.
struct NmeaLayout {
  size_t timeAbove;  // hour at 7-8, minute at 9-10, second at 11-12
  size_t latitudeAbove;
  size_t latitudeDegrees;  // 2 digits, then minutes mm.mmmm (7 characters)
  size_t longitudeAbove;
  size_t longitudeDegrees;  // 3 digits, then minutes (7 characters)
  size_t publishAbove;
};

constexpr NmeaLayout kGpgga = {17, 27, 17, 40, 29, 42};
constexpr NmeaLayout kGprmc = {17, 29, 19, 42, 31, 44};
constexpr size_t kMinutesWidth = 7;
constexpr float kMinutesToDegrees = 0.016666668f;

std::string_view column(std::span<const uint8_t> s, size_t first, size_t width) {
  return {reinterpret_cast<const char*>(s.data()) + first, width};
}

bool isBlank(char c) {
  return c == ' ' || (c >= '\t' && c <= '\r');
}

// Leading blanks and one sign, as the C library's number conversions accept
// them; returns the digits that follow.
std::string_view skipBlanksAndSign(std::string_view text, bool& negative) {
  size_t i = 0;
  while (i < text.size() && isBlank(text[i])) ++i;
  negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  text = text.substr(i);
  // A second sign is not a number.
  return !text.empty() && (text[0] == '+' || text[0] == '-') ? std::string_view() : text;
}

// Decimal text to an integer; what cannot be read counts as 0.
int integerField(std::string_view text) {
  bool negative;
  text = skipBlanksAndSign(text, negative);
  int value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return negative ? -value : value;
}

// Decimal text to a real number, independent of the user's locale (the GPS
// always writes a point).
float realField(std::string_view text) {
  bool negative;
  text = skipBlanksAndSign(text, negative);
  double value = 0.0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return float(negative ? -value : value);
}

float angleField(std::span<const uint8_t> s, size_t degreesAt, size_t degreeDigits) {
  const int degrees = integerField(column(s, degreesAt, degreeDigits));
  const float minutes = realField(column(s, degreesAt + degreeDigits, kMinutesWidth));
  return float(degrees) + minutes * kMinutesToDegrees;
}

}  // namespace

std::optional<size_t> nmeaSentenceLength(std::span<const uint8_t> bytes) {
  const void* lf = bytes.empty() ? nullptr : std::memchr(bytes.data(), '\n', bytes.size());
  if (!lf || lf == bytes.data()) return std::nullopt;
  return size_t(static_cast<const uint8_t*>(lf) - bytes.data()) + 1;
}

std::optional<AircraftState> decodeNmeaSentence(DownlinkTag tag, std::span<const uint8_t> sentence) {
  if (tag != DownlinkTag::Gpgga && tag != DownlinkTag::Gprmc) return std::nullopt;
  const NmeaLayout& layout = tag == DownlinkTag::Gpgga ? kGpgga : kGprmc;
  const size_t n = sentence.size();

  AircraftState state;
  if (n <= layout.timeAbove) return std::nullopt;
  // Stored 8 hours back: the displays add 8 to every stored hour.
  const int hour = integerField(column(sentence, 7, 2));
  state.bytes()[28] = uint8_t(((hour + 16) % 24 + 24) % 24);
  state.bytes()[29] = uint8_t(integerField(column(sentence, 9, 2)));
  state.bytes()[30] = uint8_t(integerField(column(sentence, 11, 2)));

  if (n <= layout.latitudeAbove) return std::nullopt;
  state.setF32(4, angleField(sentence, layout.latitudeDegrees, 2));

  if (n <= layout.longitudeAbove) return std::nullopt;
  state.setF32(8, angleField(sentence, layout.longitudeDegrees, 3));

  if (n <= layout.publishAbove) return std::nullopt;
  return state;
}

NmeaDecode decodeNmea(DownlinkTag tag, std::span<const uint8_t> bytes) {
  NmeaDecode result;
  const std::optional<size_t> length = nmeaSentenceLength(bytes);
  if (!length) return result;
  result.consumed = *length;
  result.state = decodeNmeaSentence(tag, bytes.first(*length));
  return result;
}

}  // namespace tarsel
