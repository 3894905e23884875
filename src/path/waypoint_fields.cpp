/*
 * Converts between a point's stored fields and the texts of the waypoint editors: the list indexes
 * for snapshot, speed and circle choices, the texts of the boxes and their checked parsing into
 * FieldValue, the refusal messages, and the column titles, widths and cell texts. Parsing runs in
 * two stages. A character check comes first, then std::from_chars, which must consume the whole
 * text, and then an inclusive range check.
 */
#include "path/waypoint_fields.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <system_error>

#include "map/page_number.h"

namespace tarsel {
namespace {

// Index kSnapshotModes (5) is the "keep previous state" entry.
constexpr int kSnapshotModes = 5;  // 0..4 are modes of their own

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

// An optional minus sign, digits, at most one period, and at least one digit:
// a number as the operator types it, never an exponent, a plus, a blank or a comma.
bool isDecimalText(std::string_view text, bool fraction) {
  // A lone "-" leaves empty text, digit stays false, and the text is refused.
  if (!text.empty() && text[0] == '-') text.remove_prefix(1);
  bool digit = false;
  bool point = false;
  for (char c : text) {
    if (isDigit(c)) {
      digit = true;
    } else if (c == '.' && fraction && !point) {
      point = true;
    } else {
      return false;
    }
  }
  return digit;
}

std::optional<double> decimal(std::string_view text, double low, double high) {
  if (!isDecimalText(text, true)) return std::nullopt;
  double value = 0;
  // The fixed format rules out exponents. The range check is inclusive, so -180 and 180 themselves
  // are accepted.
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
  if (ec != std::errc() || end != text.data() + text.size() || value < low || value > high) return std::nullopt;
  return value;
}

std::optional<int64_t> whole(std::string_view text, int64_t low, int64_t high) {
  if (!isDecimalText(text, false)) return std::nullopt;
  int64_t value = 0;
  // A number too large for int64 makes from_chars report an error, so it is refused like any other
  // out-of-range value.
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, 10);
  if (ec != std::errc() || end != text.data() + text.size() || value < low || value > high) return std::nullopt;
  return value;
}

std::optional<FieldValue> valueOf(EditedField field, std::optional<double> value) {
  if (!value) return std::nullopt;
  return FieldValue{field, *value};
}

std::optional<FieldValue> valueOf(EditedField field, std::optional<int64_t> value) {
  if (!value) return std::nullopt;
  // Whole values are widened to double so that every field travels in the one FieldValue type.
  return FieldValue{field, double(*value)};
}

}  // namespace

int snapshotChoiceIndex(int32_t snapshotMode) {
  // Any mode outside 0..4, such as 100 or -1, maps to index 5.
  return snapshotMode >= 0 && snapshotMode < kSnapshotModes ? int(snapshotMode) : kSnapshotModes;
}

const char* snapshotText(int32_t snapshotMode) {
  return kSnapshotChoices[snapshotChoiceIndex(snapshotMode)];
}

std::optional<FieldValue> snapshotChoice(int index) {
  if (index < 0 || index > kSnapshotModes) return std::nullopt;
  // The last entry stores kKeepPreviousSnapshotMode (100), not its index 5.
  return FieldValue{EditedField::SnapshotMode, double(index < kSnapshotModes ? index : kKeepPreviousSnapshotMode)};
}

int speedChoiceIndex(uint8_t speedCode) {
  // The first preset with a matching code wins; a code that matches no preset selects
  // "user-define".
  for (int i = 0; i < kUserDefinedSpeedChoice; ++i)
    if (kSpeedPresets[i].code == speedCode) return i;
  return kUserDefinedSpeedChoice;
}

std::optional<FieldValue> speedChoice(int index) {
  if (index < 0 || index >= kUserDefinedSpeedChoice) return std::nullopt;
  return FieldValue{EditedField::SpeedCode, double(kSpeedPresets[index].code)};
}

int circleChoiceIndex(uint8_t speedCode) {
  // On old firmware the speed code doubles as the circle flag, so codes 0 and 1 are the list index
  // themselves.
  return speedCode <= 1 ? int(speedCode) : kNoChoice;
}

std::optional<FieldValue> circleChoice(int index) {
  if (index < 0 || index > 1) return std::nullopt;
  // The index is stored as the speed code, so choosing "Enable Circle" writes code 1.
  return FieldValue{EditedField::SpeedCode, double(index)};
}

std::string boxText(const SkywayPoint& point, WaypointBox box) {
  switch (box) {
    case WaypointBox::Longitude:
      return pageNumber(point.longitude);
    case WaypointBox::Latitude:
      return pageNumber(point.latitude);
    case WaypointBox::Altitude:
      return altitudeText(point.altitude);
    case WaypointBox::CircleTime:
      return std::to_string(unsigned(point.circleTime));
    case WaypointBox::UserSpeed:
      return speedText(point.speedCode);
  }
  // This is reached only for a box value outside the enum.
  return {};
}

std::optional<FieldValue> readBox(WaypointBox box, std::string_view text, std::string_view shownDefault) {
  switch (box) {
    case WaypointBox::Longitude:
      return valueOf(EditedField::Longitude, decimal(text, -180, 180));
    case WaypointBox::Latitude:
      return valueOf(EditedField::Latitude, decimal(text, -90, 90));
    case WaypointBox::Altitude:
      // The default words are checked before any number parsing. An empty shownDefault is skipped,
      // so that empty text cannot match it and still fails as a number.
      if (text == kDefaultAltitudeEntry || text == kDefaultAltitudeChinese ||
          (!shownDefault.empty() && text == shownDefault))
        return FieldValue{EditedField::Altitude, double(kDefaultAltitude)};
      // For example, "10001" and "-5" are refused, while "0" and "10000" are accepted.
      return valueOf(EditedField::Altitude, whole(text, 0, kHighestAltitude));
    case WaypointBox::CircleTime:
      return valueOf(EditedField::CircleTime, whole(text, 0, 65535));
    case WaypointBox::UserSpeed: {
      const std::optional<uint8_t> code = userSpeedCode(text);
      if (!code) return std::nullopt;
      return FieldValue{EditedField::SpeedCode, double(*code)};
    }
  }
  // Any box outside the enum reads as none.
  return std::nullopt;
}

std::string refusalLine(WaypointBox box) {
  switch (box) {
    case WaypointBox::Longitude:
      return translatedText("Waypoint", "Longitude must be between -180 and 180.");
    case WaypointBox::Latitude:
      return translatedText("Waypoint", "Latitude must be between -90 and 90.");
    case WaypointBox::Altitude:
      return formatText(translatedText("Waypoint", "Altitude must be Default or a whole number from 0 to %d."),
                        int(kHighestAltitude));
    case WaypointBox::CircleTime:
      return translatedText("Waypoint", "Circle time must be a whole number from 0 to 65535.");
    case WaypointBox::UserSpeed:
      return formatText(translatedText("Waypoint", "Speed must be from %s to %s m/s."), kLeastUserSpeedText,
                        kMostUserSpeedText);
  }
  return {};
}

const char* columnTitle(int column, bool newFirmware) {
  static constexpr const char* kTitles[kWaypointColumns] = {TARSEL_TEXT_NOOP("Waypoint", "NO."),
                                                            TARSEL_TEXT_NOOP("Waypoint", "Longtitude"),
                                                            TARSEL_TEXT_NOOP("Waypoint", "Lattitude"),
                                                            TARSEL_TEXT_NOOP("Waypoint", "Altitude[m]"),
                                                            TARSEL_TEXT_NOOP("Waypoint", "Start to photo"),
                                                            TARSEL_TEXT_NOOP("Waypoint", "Speed"),
                                                            TARSEL_TEXT_NOOP("Waypoint", "Circle time")};
  if (column < 0 || column >= kWaypointColumns) return "";
  // Old firmware shows the circle flag in the speed column, so that column gets its own title.
  if (column == kSpeedColumn && !newFirmware) return TARSEL_TEXT_NOOP("Waypoint", "Circle config");
  return kTitles[column];
}

std::array<int, kWaypointColumns> columnWidths(int clientWidth, int scrollBarWidth) {
  // A width that is negative after subtracting the scroll bar clamps to 0, which makes every
  // column 0. For example, 480 - 20 = 460, and 460 / 23 gives w = 20.
  const int w = std::max(0, clientWidth - scrollBarWidth) / kColumnUnits;
  std::array<int, kWaypointColumns> widths{};
  // With w = 20, column 0 is 20 * 20 / 10 = 40 px, and the speed column is 20 * 22 / 10 = 44 px
  // (2.2 w, truncated).
  for (size_t c = 0; c < widths.size(); ++c) widths[c] = w * kColumnTenthsOfUnit[c] / 10;
  return widths;
}

int leastColumnUnit(const std::array<int, kWaypointColumns>& textWidths) {
  int w = 0;
  for (size_t c = 0; c < textWidths.size(); ++c) {
    const int tenths = kColumnTenthsOfUnit[c];
    // Ceiling division finds the least w that fits. For example, a 45 px text in the speed column
    // gives (450 + 21) / 22 = 21, and 21 * 22 / 10 = 46 px holds it. Negative widths count as 0.
    w = std::max(w, (std::max(0, textWidths[c]) * 10 + tenths - 1) / tenths);
  }
  return w;
}

std::string cellText(const SkywayPoint& point, size_t index, int column, bool newFirmware) {
  switch (column) {
    case 0: {
      char text[32];
      // Numbering is from 1 with at least two digits: row 0 gives "#01", and row 99 gives "#100".
      std::snprintf(text, sizeof text, "#%02zu", index + 1);
      return text;
    }
    case 1:
      return pageNumber(point.longitude);
    case 2:
      return pageNumber(point.latitude);
    case 3:
      return altitudeText(point.altitude);
    case 4:
      return lookUpText("Waypoint", snapshotText(point.snapshotMode));
    case kSpeedColumn:
      if (newFirmware) return speedText(point.speedCode);
      // On old firmware, codes 0 and 1 show the translated circle words, and any other code shows
      // the raw number.
      if (point.speedCode <= 1) return lookUpText("Waypoint", kCircleChoices[point.speedCode]);
      return std::to_string(unsigned(point.speedCode));
    case 6:
      return std::to_string(unsigned(point.circleTime));
    // A column outside 0..6 is an empty cell.
    default:
      return {};
  }
}

}  // namespace tarsel
