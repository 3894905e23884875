/*
 * Checks how a port name becomes a device path and where the stored name comes from: COM in any
 * letter case followed by a number from 1 maps to /dev/ttyS numbered one lower, a name starting
 * with '/' is kept, and any other name is put under /dev/.
 */
#include "link/serial/port_name.h"

#include <gtest/gtest.h>

#include "base/profile.h"
#include "support/temp_dir.h"

namespace tarsel {
namespace {

TEST(PortName, DevicePaths) {
  struct Case {
    const char* name;
    const char* path;
  };
  const Case cases[] = {
      {"COM1", "/dev/ttyS0"},
      {"com3", "/dev/ttyS2"},
      {"Com12", "/dev/ttyS11"},
      {"ttyUSB0", "/dev/ttyUSB0"},
      {"COM0", "/dev/COM0"},  // no such COM port: a plain device name
      {"COM", "/dev/COM"},
      {"COM1x", "/dev/COM1x"},
      {"COM+1", "/dev/COM+1"},
      {"/dev/pts/7", "/dev/pts/7"},
      {"/tmp/my port", "/tmp/my port"},
  };
  for (const Case& c : cases) EXPECT_EQ(devicePathForPort(c.name), c.path) << c.name;
}

TEST(PortName, StoredNameDefaultsToCom1) {
  test::TempDir dir;
  Profile profile(dir / "Tarsel.ini");
  // With no COMPORT entry in the profile the name is COM1.
  EXPECT_EQ(storedPortName(profile), "COM1");
  profile.writeString("Settings", "COMPORT", "ttyACM0");
  EXPECT_EQ(storedPortName(profile), "ttyACM0");
}

}  // namespace
}  // namespace tarsel
