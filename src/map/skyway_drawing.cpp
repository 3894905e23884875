/*
 * Sends the current path to the map page as a full redraw and brings its first point into view.
 */
#include "map/skyway_drawing.h"

#include <string>

#include "map/page_number.h"

namespace tarsel {

void redrawSkyway(MapPage& map, const SkywayPath& path) {
  map.call(kDelSkywayFunction, {});
  for (size_t i = 0; i < path.size(); ++i) {
    const SkywayPoint& p = path[i];
    // Latitude and longitude go through pageNumber, so they keep six decimals and a "." in any
    // locale.
    map.call(kSetSkywayFunction, {pageNumber(p.latitude), pageNumber(p.longitude), std::to_string(p.altitude),
                                  std::to_string(p.pageTag), std::to_string(i)});
  }
}

void showSkywayStart(MapPage& map, const SkywayPath& path) {
  if (path.empty()) return;
  map.call(kSetPtToMapFunction, {pageNumber(path[0].latitude), pageNumber(path[0].longitude)});
}

}  // namespace tarsel
