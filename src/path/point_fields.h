#pragma once

#include <string>
#include <string_view>

#include "path/skyway_point.h"

namespace tarsel {

// The fields of a point that path files carry, each with the text form the
// path file writer gives it and the checks a value read back must pass.
enum class PointField { Longitude, Latitude, Altitude, SnapshotMode, SpeedCode, CircleTime, PageTag };

// The order of the values of one point in a path file (a .rw file stops before
// the page tag).
inline constexpr PointField kPathFileFields[] = {
    PointField::Longitude, PointField::Latitude,   PointField::Altitude, PointField::SnapshotMode,
    PointField::SpeedCode, PointField::CircleTime, PointField::PageTag};

// "longitude", "snapshot mode", ...: a key, read through lookUpText("PathFile", name).
const char* pointFieldName(PointField field);

// The value as the path file writer writes it: coordinates "%lf" (six decimals),
// the rest as whole numbers, the unsigned fields unsigned; a decimal point
// whatever the locale.
std::string pointFieldText(const SkywayPoint& point, PointField field);

// Reads one value into its field. Coordinates take decimal numbers, the other
// fields whole decimal numbers; hex, infinite and NaN values are refused, and so
// is a value outside the field's range (for the snapshot mode 0..255: only its
// low byte reaches the AP, so a larger value could never be confirmed). On a
// refusal error says why, in the edition's words, and the point is unchanged.
bool readPointField(std::string_view token, PointField field, SkywayPoint& point, std::string& error);

}  // namespace tarsel
