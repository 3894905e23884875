#pragma once

#include <string>
#include <string_view>

#include "path/skyway_path.h"

namespace tarsel {

// A path as a GPX 1.1 route, for other planning tools: one <rte> of <rtept>
// with six decimals, named "#01", "#02", ..., with <ele> unless the altitude is
// the AP's default.
std::string pathGpxText(const SkywayPath& path, std::string_view routeName);

// Reads a GPX document from another tool: the first route's points, else the
// waypoints, else the first track's points. <ele> is rounded to whole metres;
// a point without one gets the AP's default altitude; every other field its
// default. False with error naming the line on malformed XML, a point without
// a usable lat or lon, a bad <ele>, or more than kMostSkywayPoints points.
bool parsePathGpx(std::string_view text, SkywayPath& path, std::string& error);

}  // namespace tarsel
