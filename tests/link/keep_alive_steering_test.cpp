#include <gtest/gtest.h>

#include "link/keep_alive.h"

namespace tarsel {
namespace {

// Control mode (status byte 53) x "Enable Joystick " x a device to read.
TEST(KeepAlive, NeutralSticksWheneverTheAPTakesStationSticksThatNobodySteers) {
  const CommandFrame neutral = keepAliveFrame(1, false);
  const CommandFrame zeros{};
  ASSERT_NE(neutral, zeros);
  struct Case {
    int mode;
    bool box;
    bool device;
    bool neutralSent;
  } cases[] = {
      {1, false, false, true},  {1, false, true, true},   {1, true, false, true},  // ticked, nothing to read
      {1, true, true, false},                                                      // the joystick steers
      {0, false, false, false}, {0, true, false, false},  {0, true, true, false},
      {2, true, false, false},  {11, false, true, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(keepAliveFrame(uint8_t(c.mode), stationSteers(c.box, c.device)), c.neutralSent ? neutral : zeros)
        << c.mode << " box " << c.box << " device " << c.device;
}

}  // namespace
}  // namespace tarsel
