/*
 * Checks the five map arguments that setPlaneArguments builds from an aircraft record, given the
 * value 100.
 */
#include "map/aircraft_marker.h"

#include <gtest/gtest.h>

namespace tarsel {
namespace {

TEST(AircraftMarker, SetPlaneArgumentsFromARecord) {
  AircraftState s;
  s.setF32(4, 22.5f);
  s.setF32(8, 113.25f);
  // The stored -57 becomes -5 after truncation, and 100 + (-5) gives the expected "95.000000".
  s.setU16(48, uint16_t(int16_t(-57)));  // -5.7 m truncates toward zero to -5
  s.bytes()[74] = 3;
  // One radian shows up as 57.295780 degrees in the fifth argument.
  s.setF32(20, 1.0f);  // radians
  auto args = setPlaneArguments(s, 100);
  ASSERT_EQ(args.size(), 5u);
  EXPECT_EQ(args[0], "22.500000");
  EXPECT_EQ(args[1], "113.250000");
  EXPECT_EQ(args[2], "95.000000");
  EXPECT_EQ(args[3], "3");
  EXPECT_EQ(args[4], "57.295780");
}

}  // namespace
}  // namespace tarsel
