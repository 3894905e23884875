#pragma once

// Where the dashboard instruments put their needles, sky and horizon. Pure
// functions, so the parts that can go wrong (angle units, directions, the two
// platforms' arc conventions) are checked without painting.
//
// Instrument angles run clockwise from 12 o'clock. The sky pie is first worked
// out in the convention the instrument was designed in (degrees clockwise from
// 3 o'clock) and then turned into Qt's (degrees counter-clockwise from
// 3 o'clock) for drawing.

#include <array>
#include <numbers>

namespace tarsel {

struct InstrumentPoint {
  double x = 0, y = 0;
};

// Start and sweep of an arc or pie, in degrees.
struct ArcAngles {
  double start = 0, sweep = 0;
};

// The centre of the control, and the dial radius: 11 px inside the smaller half
// side, which leaves room for the bezel.
struct DialGeometry {
  InstrumentPoint centre;
  double r0 = 0;
  double dialRadius = 0;
};
DialGeometry dialGeometry(double width, double height);

// One turn of either altimeter needle is 500 m.
inline constexpr double kAltimeterRadPerMetre = std::numbers::pi / 250;
inline constexpr double kAltimeterMetresPerTurn = 500;

// The point at angle (radians, clockwise from 12 o'clock) and distance from the centre.
InstrumentPoint pointAt(InstrumentPoint centre, double angleRad, double length);

// Rotation about the centre by theta radians; with the screen's y axis pointing
// down this turns clockwise on screen.
InstrumentPoint rotateAbout(InstrumentPoint p, InstrumentPoint centre, double theta);

// The attitude indicator's values: pitch P in degrees (the value passed first,
// sign turned) and roll R in radians (the value passed second, sign turned).
struct Attitude {
  double pitchDeg = 0;
  double rollRad = 0;
};
Attitude attitudeFrom(double first, double second);

// The sky sector of the ball, centred on the roll-turned upward direction and
// narrowing as the pitch grows: 180 at level flight, 0 at P = 90, 360 at P = -90.
// Degrees clockwise from 3 o'clock.
ArcAngles skyPieClockwise(const Attitude& a);

// Clockwise-from-3-o'clock degrees to Qt's counter-clockwise-from-3-o'clock degrees.
ArcAngles toQtAngles(ArcAngles clockwise);

inline constexpr double kBallRadius = 45;  // the 90 px ground disc

// The horizon chord, turned by the roll: its ends lie on the ball at
// cy - radius·sin P, so the boundary between sky and ground is straight.
struct HorizonChord {
  InstrumentPoint left, right;
};
HorizonChord horizonChord(InstrumentPoint centre, const Attitude& a, double radius = kBallRadius);

// The strip between the centre line and the chord, turned by the roll. The
// sector drawn for the sky reaches the centre, so this strip is painted over it
// (ground when P > 0, sky otherwise) to make the boundary the chord itself.
std::array<InstrumentPoint, 4> horizonStrip(InstrumentPoint centre, const Attitude& a, double radius = kBallRadius);

}  // namespace tarsel
