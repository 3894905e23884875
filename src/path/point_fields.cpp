/*
 * Reads and writes single point values for path files. Reading goes through readPointField, which
 * hands the two coordinates to readCoordinate and the other fields to readInteger. Both readers
 * strip one leading '+', parse the whole token with from_chars and check the field's range; on any
 * refusal they fill error through refuse and leave the target untouched. Writing goes through
 * pointFieldText, and pointFieldName supplies the catalogue key that the error messages look up.
 */
#include "path/point_fields.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <system_error>

#include "base/text_catalogue.h"
#include "map/page_number.h"

namespace tarsel {
namespace {

struct IntegerRange {
  int64_t low;
  int64_t high;
};

// Snapshot mode and speed code are bytes and circle time is 16 bits; altitude and page tag take
// the whole int32 range, so the casts in readPointField cannot wrap.
IntegerRange integerRange(PointField field) {
  switch (field) {
    case PointField::SnapshotMode:
    case PointField::SpeedCode:
      return {0, 255};
    case PointField::CircleTime:
      return {0, 65535};
    default:
      return {std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()};
  }
}

std::string quoted(std::string_view token) {
  // A wrong file may hold anything; a message need not show all of it.
  constexpr size_t kShown = 40;
  // A longer token shows its first 40 characters followed by three dots inside the quotes.
  if (token.size() > kShown) return "\"" + std::string(token.substr(0, kShown)) + "...\"";
  return "\"" + std::string(token) + "\"";
}

// A '+' is taken as the C library's reader takes it; from_chars would not.
std::string_view withoutPlus(std::string_view token) {
  // "+12.5" becomes "12.5", while a lone "+", "+-5" and "++5" keep their sign and then fail
  // parsing, so at most one plus is dropped.
  if (token.size() > 1 && token[0] == '+' && token[1] != '-' && token[1] != '+') token.remove_prefix(1);
  return token;
}

// format: "%s %s ..." with the field's name and the token, as translated.
bool refuse(std::string& error, PointField field, std::string_view token, const std::string& format,
            const std::string& range = {}) {
  // The catalogue's format receives the translated field name, the quoted token and the range
  // text; returning false lets each reader return this call directly.
  error =
      formatText(format, lookUpText("PathFile", pointFieldName(field)).c_str(), quoted(token).c_str(), range.c_str());
  return false;
}

bool readCoordinate(std::string_view token, PointField field, double& out, std::string& error) {
  const double limit = field == PointField::Longitude ? 180 : 90;
  const std::string range = field == PointField::Longitude ? "-180..180" : "-90..90";
  std::string_view digits = withoutPlus(token);
  double value = 0;
  // The parse must use the whole token: stopping early, as "12,5" does at the comma or "0x1" after
  // its 0, counts as not a number.
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value, std::chars_format::general);
  if (end != digits.data() + digits.size() || (ec != std::errc() && ec != std::errc::result_out_of_range))
    return refuse(error, field, token, translatedText("PathFile", "%s %s is not a number"));
  // Beyond a double's reach either way (1e999, 1e-999) is no coordinate either.
  if (ec == std::errc::result_out_of_range)
    return refuse(error, field, token, translatedText("PathFile", "%s %s is outside %s"), range);
  // from_chars accepts "inf" and "nan", and this is where they are refused.
  if (!std::isfinite(value))
    return refuse(error, field, token, translatedText("PathFile", "%s %s is not a finite number"));
  // Latitude "95" fails against -90..90, while the end values themselves pass.
  if (value < -limit || value > limit)
    return refuse(error, field, token, translatedText("PathFile", "%s %s is outside %s"), range);
  out = value;
  return true;
}

bool readInteger(std::string_view token, PointField field, int64_t& out, std::string& error) {
  const IntegerRange range = integerRange(field);
  std::string_view digits = withoutPlus(token);
  int64_t value = 0;
  // "12.0" stops at the dot and is no whole number; a 20-digit value reports result_out_of_range
  // and is refused as outside the range, just as "300" is for a speed code against 0..255.
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value, 10);
  if (end != digits.data() + digits.size() || (ec != std::errc() && ec != std::errc::result_out_of_range))
    return refuse(error, field, token, translatedText("PathFile", "%s %s is not a whole number"));
  if (ec == std::errc::result_out_of_range || value < range.low || value > range.high)
    return refuse(error, field, token, translatedText("PathFile", "%s %s is outside %s"),
                  std::to_string(range.low) + ".." + std::to_string(range.high));
  out = value;
  return true;
}

}  // namespace

const char* pointFieldName(PointField field) {
  switch (field) {
    case PointField::Longitude:
      return TARSEL_TEXT_NOOP("PathFile", "longitude");
    case PointField::Latitude:
      return TARSEL_TEXT_NOOP("PathFile", "latitude");
    case PointField::Altitude:
      return TARSEL_TEXT_NOOP("PathFile", "altitude");
    case PointField::SnapshotMode:
      return TARSEL_TEXT_NOOP("PathFile", "snapshot mode");
    case PointField::SpeedCode:
      return TARSEL_TEXT_NOOP("PathFile", "speed code");
    case PointField::CircleTime:
      return TARSEL_TEXT_NOOP("PathFile", "circle time");
    case PointField::PageTag:
      return TARSEL_TEXT_NOOP("PathFile", "page tag");
  }
  return "";
}

std::string pointFieldText(const SkywayPoint& p, PointField field) {
  switch (field) {
    case PointField::Longitude:
      return pageNumber(p.longitude);
    case PointField::Latitude:
      return pageNumber(p.latitude);
    case PointField::Altitude:
      return std::to_string(p.altitude);
    case PointField::SnapshotMode:
      return std::to_string(p.snapshotMode);
    case PointField::SpeedCode:
      // The byte and 16-bit fields go through unsigned, so a uint8_t prints as a number, not as a
      // character.
      return std::to_string(unsigned(p.speedCode));
    case PointField::CircleTime:
      return std::to_string(unsigned(p.circleTime));
    case PointField::PageTag:
      return std::to_string(p.pageTag);
  }
  // Reached only for a value outside the enumerators, which gets an empty string.
  return "";
}

bool readPointField(std::string_view token, PointField field, SkywayPoint& point, std::string& error) {
  // A coordinate is written straight into the point, and only when it was read without a refusal.
  if (field == PointField::Longitude) return readCoordinate(token, field, point.longitude, error);
  if (field == PointField::Latitude) return readCoordinate(token, field, point.latitude, error);
  int64_t value = 0;
  if (!readInteger(token, field, value, error)) return false;
  // Each cast fits its field's type, because readInteger already held the value to that field's
  // range.
  switch (field) {
    case PointField::Altitude:
      point.altitude = int32_t(value);
      break;
    case PointField::SnapshotMode:
      point.snapshotMode = int32_t(value);
      break;
    case PointField::SpeedCode:
      point.speedCode = uint8_t(value);
      break;
    case PointField::CircleTime:
      point.circleTime = uint16_t(value);
      break;
    case PointField::PageTag:
      point.pageTag = int32_t(value);
      break;
    default:
      break;
  }
  return true;
}

}  // namespace tarsel
