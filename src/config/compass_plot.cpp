/*
 * Maps magnetometer samples to positions in a width x height area. Each axis subtracts the fit's
 * offset, multiplies by kScale and the half width, and adds the centre. The flat view scales its
 * vertical axis by sy, and the side view scales its horizontal axis by sz. Positions outside the
 * area are dropped.
 */
#include "config/compass_plot.h"

namespace tarsel {

PlotPoint CompassPlot::xyPosition(CompassSample s, const CompassPlotValues& v) const {
  const double w = width_ / 2.0, h = height_ / 2.0;
  // With width 400 and height 300, w = 200; a = ox + 500 gives x = (500 * 0.002 + 1) * 200 = 400,
  // the right edge.
  return {((double(s.a) - v.ox) * kScale + 1) * w, w * (double(s.b) - v.oy) * v.sy * kScale + h};
}

PlotPoint CompassPlot::zyPosition(CompassSample s, const CompassPlotValues& v) const {
  const double w = width_ / 2.0, h = height_ / 2.0;
  return {((double(s.a) - v.oz) * v.sz * kScale + 1) * w, w * (double(s.b) - v.oy) * kScale + h};
}

bool CompassPlot::inside(PlotPoint p) const {
  const double half = kSquareSide / 2;
  // Written so that NaN compares false and lands outside.
  return p.x >= -half && p.x <= width_ + half && p.y >= -half && p.y <= height_ + half;
}

std::optional<PlotPoint> CompassPlot::xyPoint(CompassSample s, const CompassPlotValues& v) const {
  const PlotPoint p = xyPosition(s, v);
  if (!inside(p)) return std::nullopt;
  return p;
}

std::optional<PlotPoint> CompassPlot::zyPoint(CompassSample s, const CompassPlotValues& v) const {
  const PlotPoint p = zyPosition(s, v);
  if (!inside(p)) return std::nullopt;
  return p;
}

}  // namespace tarsel
