/*
 * Tests the readout helpers: the throttle value from a raw byte, the flight-mode list index, and
 * attitude text.
 */
#include "link/state_readouts.h"

#include <gtest/gtest.h>

#include <climits>

namespace tarsel {
namespace {

TEST(StateReadouts, ThrottleIsTwoHundredLessTheByteWithEightShownAsSeven) {
  // The value is 200 minus the byte, and an 8 is shown as 7. For example, 192 and 193 both give 7,
  // and 255 gives -55.
  const std::pair<uint8_t, int> cases[] = {{192, 7}, {193, 7}, {191, 9}, {150, 50}, {200, 0}, {255, -55}, {0, 200}};
  for (auto [raw, t] : cases) EXPECT_EQ(throttleValue(raw), t) << int(raw);
}

TEST(StateReadouts, FlightModeFifteenShowsAsTheLastEntryAndOthersOutsideSelectNothing) {
  for (uint8_t mode = 0; mode < 13; ++mode) EXPECT_EQ(flightModeSelection(mode), mode);
  // Mode 15 maps to index 12, while 13, 14 and anything above 15 select no entry.
  EXPECT_EQ(flightModeSelection(15), 12);
  for (uint8_t mode : {13, 14, 16, 255}) EXPECT_EQ(flightModeSelection(mode), kNoFlightMode) << int(mode);
}

TEST(StateReadouts, AttitudeQuadrantsAndMagnitudes) {
  EXPECT_EQ(attitudeAnglesText(3, 2), "L 3,U 2");
  EXPECT_EQ(attitudeAnglesText(3, -2), "L 3,D 2");
  EXPECT_EQ(attitudeAnglesText(-3, 2), "R 3,U 2");
  EXPECT_EQ(attitudeAnglesText(-3, -2), "R 3,D 2");
  // A positive first value reads L and a negative one R; a positive second value reads U.
  // INT_MIN's magnitude prints in full, without overflowing.
  EXPECT_EQ(attitudeAnglesText(INT_MIN, 0), "R 2147483648,U 0");
}

}  // namespace
}  // namespace tarsel
