#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/text_catalogue.h"
#include "path/skyway_point.h"

namespace tarsel {

// The fields of a point the waypoint editors change.
enum class EditedField { Longitude, Latitude, Altitude, SnapshotMode, SpeedCode, CircleTime };

// One checked value for one field, as a control of an editor gives it.
struct FieldValue {
  EditedField field;
  double value;  // every field's range fits a double exactly
  bool operator==(const FieldValue&) const = default;
};

// A list that selects nothing.
inline constexpr int kNoChoice = -1;

// The texts of the lists and titles below are keys: the editors show them
// through lookUpText("Waypoint", key), and choose an entry by its index.

// "Snapshot Config": the modes 0..4 in order, then the choice that keeps the
// previous state (stored as 100, and shown for any mode outside 0..4).
inline constexpr const char* kSnapshotChoices[] = {
    TARSEL_TEXT_NOOP("Waypoint", "Disable Snapshot"),     TARSEL_TEXT_NOOP("Waypoint", "Enable Snapshot"),
    TARSEL_TEXT_NOOP("Waypoint", "Interval Snapshot 1"),  TARSEL_TEXT_NOOP("Waypoint", "Interval Snapshot 2"),
    TARSEL_TEXT_NOOP("Waypoint", "Take Snapshots / sec"), TARSEL_TEXT_NOOP("Waypoint", "keep previous state")};
inline constexpr int32_t kKeepPreviousSnapshotMode = 100;
int snapshotChoiceIndex(int32_t snapshotMode);
// The choice's key.
const char* snapshotText(int32_t snapshotMode);
// None for an index outside the list.
std::optional<FieldValue> snapshotChoice(int index);

// The speed list of new firmware: kSpeedPresets in order, then "user-define".
inline constexpr int kUserDefinedSpeedChoice = int(std::size(kSpeedPresets));
int speedChoiceIndex(uint8_t speedCode);
// A preset's code; none for "user-define" (its box gives the code) or outside the list.
std::optional<FieldValue> speedChoice(int index);

// The circle flag of old firmware, in the table editor and in "Edit Waypoint".
inline constexpr const char* kCircleChoices[] = {TARSEL_TEXT_NOOP("Waypoint", "Disable Circle"),
                                                 TARSEL_TEXT_NOOP("Waypoint", "Enable Circle")};
inline constexpr const char* kCyclingChoices[] = {TARSEL_TEXT_NOOP("Waypoint", "Disable cycling"),
                                                  TARSEL_TEXT_NOOP("Waypoint", "Enable cycling")};
// 0 or 1; kNoChoice for any other code (the old default 90 among them): the
// list shows nothing until the operator chooses.
int circleChoiceIndex(uint8_t speedCode);
std::optional<FieldValue> circleChoice(int index);

// The boxes the operator types into.
enum class WaypointBox { Longitude, Latitude, Altitude, CircleTime, UserSpeed };

// The one entry of the altitude box's list; choosing it puts "9999" in the box.
inline constexpr const char* kDefaultAltitudeEntry = TARSEL_TEXT_NOOP("Waypoint", "Default");
// The Chinese edition's word for it. The box takes the word in either edition's
// form, whichever the edition shows: an operator types what the manual says.
inline constexpr std::string_view kDefaultAltitudeChinese = "默认";
inline constexpr int32_t kHighestAltitude = 10000;

// What a box shows for a point: coordinates "%lf", altitude "Default" (in the
// edition's words) or the number, circle time the number, the user-define
// speed "%.1f" m/s. A period in every locale.
std::string boxText(const SkywayPoint& point, WaypointBox box);

// The value a box's text sets, or none. Numbers are read with a period as the
// decimal separator in every locale and edition: coordinates as decimals with
// an optional minus sign (longitude -180..180, latitude -90..90); the altitude
// as "Default", "默认" (or shownDefault, the word as this edition shows it) for
// 9999, or a whole number 0..10000; the circle time a whole number 0..65535; the
// user-define speed as userSpeedCode reads it. Empty, partial or out-of-range
// text is none.
std::optional<FieldValue> readBox(WaypointBox box, std::string_view text, std::string_view shownDefault = {});

// The line that says what a box accepts, shown when it refused a text:
// "Longitude must be between -180 and 180.", in the edition's words.
std::string refusalLine(WaypointBox box);

// The table editor's columns.
inline constexpr int kWaypointColumns = 7;
inline constexpr int kSpeedColumn = 5;
// The column's title (a key).
const char* columnTitle(int column, bool newFirmware);
// Column widths in pixels: units of w = (client width - scroll bar width) / 23;
// the speed and circle time columns take 2.2 w, truncated.
inline constexpr int kColumnUnits = 23;
inline constexpr int kColumnTenthsOfUnit[kWaypointColumns] = {20, 30, 30, 20, 30, 22, 22};
std::array<int, kWaypointColumns> columnWidths(int clientWidth, int scrollBarWidth);
// The least w at which every column holds its widest text (in pixels, by column).
int leastColumnUnit(const std::array<int, kWaypointColumns>& textWidths);
// "#%02d" numbered from 1, "%lf", "%lf", the altitude text, the snapshot text,
// the speed ("%.1f" m/s) or circle flag ("Disable Circle", "Enable Circle",
// else the number), "%d"; words in the edition's language.
std::string cellText(const SkywayPoint& point, size_t index, int column, bool newFirmware);

}  // namespace tarsel
