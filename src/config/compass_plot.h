#pragma once

#include <optional>

#include "config/compass_alignment.h"

namespace tarsel {

struct PlotPoint {
  double x = 0;
  double y = 0;
};

// Where the compass view draws: samples against the AP's fit in a W x H area,
// both axes scaled by the half width so that a round field stays round. A
// point is given only when its square falls at least partly inside the area,
// so far or absurd values never reach the painter.
class CompassPlot {
 public:
  // Drawn samples are squares of this side, centred on their point.
  static constexpr double kSquareSide = 2.0;
  // One unit of the magnetometer is this fraction of the half width.
  static constexpr double kScale = 0.002;

  CompassPlot(int width, int height) : width_(width), height_(height) {}

  PlotPoint centre() const { return {width_ / 2.0, height_ / 2.0}; }
  // Unclipped, for the tests of the mapping itself.
  PlotPoint xyPosition(CompassSample s, const CompassPlotValues& v) const;
  PlotPoint zyPosition(CompassSample s, const CompassPlotValues& v) const;
  bool inside(PlotPoint p) const;
  std::optional<PlotPoint> xyPoint(CompassSample s, const CompassPlotValues& v) const;
  std::optional<PlotPoint> zyPoint(CompassSample s, const CompassPlotValues& v) const;

 private:
  int width_;
  int height_;
};

}  // namespace tarsel
