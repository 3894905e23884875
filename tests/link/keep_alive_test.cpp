/*
 * Checks the keep-alive command frame byte by byte: under control mode 1 without a joystick it
 * carries neutral stick values twice, two zero extra channels, a byte sum and a closing '*'. Every
 * other combination tested yields a value-initialised frame.
 */
#include "link/keep_alive.h"

#include <gtest/gtest.h>

#include "link/frames/checksum.h"

namespace tarsel {
namespace {

TEST(KeepAlive, NeutralSticksOnlyUnderStationControlWithoutJoystick) {
  CommandFrame stick = keepAliveFrame(1, false);
  EXPECT_EQ(std::string(stick.begin(), stick.begin() + 5), "$IWFI");
  // 1500, 1500, 1500, 1550 high byte first, twice; extra channels 0, 0.
  const uint8_t values[8] = {0x05, 0xDC, 0x05, 0xDC, 0x05, 0xDC, 0x06, 0x0E};
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(stick[5 + i], values[i]) << i;
    EXPECT_EQ(stick[13 + i], values[i]) << i;
  }
  EXPECT_EQ(stick[21], 0);
  EXPECT_EQ(stick[22], 0);
  // The checksum at offset 28 is the byte sum over offsets 5 to 27.
  EXPECT_EQ(stick[28], sumBytes(stick, 5, 27));
  EXPECT_EQ(stick[29], '*');

  const CommandFrame zeros{};
  for (auto [mode, joystick] : {std::pair{1, true}, {0, false}, {2, false}, {11, false}, {0, true}})
    EXPECT_EQ(keepAliveFrame(uint8_t(mode), joystick), zeros) << mode << " " << joystick;
}

}  // namespace
}  // namespace tarsel
