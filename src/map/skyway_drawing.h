#pragma once

#include <string_view>

#include "map/map_page.h"
#include "path/skyway_path.h"

namespace tarsel {

// The map page functions that draw the current path.
inline constexpr std::string_view kDelSkywayFunction = "delskyway";
inline constexpr std::string_view kSetSkywayFunction = "setskyway";
inline constexpr std::string_view kSetPtToMapFunction = "setpttomap";

// The full redraw: "delskyway", then "setskyway" (lat, lon, altitude, page tag,
// index) for each point from index 0 up.
void redrawSkyway(MapPage& map, const SkywayPath& path);

// Brings the path's first point into view ("setpttomap" lat, lon); nothing for
// an empty path.
void showSkywayStart(MapPage& map, const SkywayPath& path);

}  // namespace tarsel
