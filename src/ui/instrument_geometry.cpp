/*
 * Computes the points and angles the instruments paint with: the dial size from the widget size,
 * and points on and rotations about the dial centre in screen coordinates with y pointing down.
 * From pitch and roll it also derives the sky sector, the horizon line and the horizon strip of
 * the attitude indicator.
 */
#include "ui/instrument_geometry.h"

#include <algorithm>
#include <cmath>

namespace tarsel {
namespace {

constexpr double kDialInset = 11;               // bezel width inside the half side
constexpr double kDegreesPerRadian = 57.29578;  // as the instrument has always turned the roll
constexpr double kRadiansPerDegree = std::numbers::pi / 180;

}  // namespace

DialGeometry dialGeometry(double width, double height) {
  DialGeometry g;
  g.centre = {width / 2, height / 2};
  // Example: 200 by 150 gives centre (100, 75), r0 75 and dial radius 64.
  g.r0 = std::min(g.centre.x, g.centre.y);
  g.dialRadius = g.r0 - kDialInset;
  return g;
}

InstrumentPoint pointAt(InstrumentPoint centre, double angleRad, double length) {
  // Angle 0 points straight up, and angles grow clockwise on screen because y grows downward.
  return {centre.x + length * std::sin(angleRad), centre.y - length * std::cos(angleRad)};
}

InstrumentPoint rotateAbout(InstrumentPoint p, InstrumentPoint centre, double theta) {
  double c = std::cos(theta), s = std::sin(theta);
  double dx = p.x - centre.x, dy = p.y - centre.y;
  return {dx * c - dy * s + centre.x, dx * s + dy * c + centre.y};
}

Attitude attitudeFrom(double first, double second) {
  return {-first, second * -kRadiansPerDegree};
}

ArcAngles skyPieClockwise(const Attitude& a) {
  // Level flight gives start 180 and sweep 180, half the dial; each degree of pitch moves the
  // start by one and narrows the sweep by two.
  return {a.rollRad * kDegreesPerRadian + a.pitchDeg + 180, 180 - 2 * a.pitchDeg};
}

ArcAngles toQtAngles(ArcAngles clockwise) {
  // QPainter counts angles counter-clockwise, so both are negated.
  return {-clockwise.start, -clockwise.sweep};
}

HorizonChord horizonChord(InstrumentPoint centre, const Attitude& a, double radius) {
  double p = a.pitchDeg * kRadiansPerDegree;
  // Example: pitch 30 and radius 100 put the chord 50 above centre and 86.6 either side, both ends
  // on the circle.
  double halfWidth = radius * std::cos(p);
  double y = centre.y - radius * std::sin(p);
  return {rotateAbout({centre.x - halfWidth, y}, centre, a.rollRad),
          rotateAbout({centre.x + halfWidth, y}, centre, a.rollRad)};
}

std::array<InstrumentPoint, 4> horizonStrip(InstrumentPoint centre, const Attitude& a, double radius) {
  double p = a.pitchDeg * kRadiansPerDegree;
  double halfWidth = radius * std::cos(p);
  double y = centre.y - radius * std::sin(p);
  return {rotateAbout({centre.x - halfWidth, centre.y}, centre, a.rollRad),
          rotateAbout({centre.x + halfWidth, centre.y}, centre, a.rollRad),
          rotateAbout({centre.x + halfWidth, y}, centre, a.rollRad),
          rotateAbout({centre.x - halfWidth, y}, centre, a.rollRad)};
}

}  // namespace tarsel
