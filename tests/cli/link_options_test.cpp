/*
 * Tests parseLinkOptions. It picks the link options out of a command line and builds one serial or
 * UDP ToolLink, filling defaults for what is left out. The remaining words are returned in rest,
 * in their order. On bad input link stays empty and error holds the exact message. The first test
 * covers values, defaults and options in any order; the second maps each refused input to its
 * message.
 */
#include "common/link_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tarsel {
namespace {

using Args = std::vector<std::string>;

TEST(LinkOptions, LinksTheirValuesAndDefaults) {
  // Only link options are taken out, so "upload" and "a.skw" stay in rest. The peer and local port
  // 9000 come from defaults.
  auto udp = parseLinkOptions({"upload", "--udp", "a.skw"});
  ASSERT_TRUE(udp.link) << udp.error;
  EXPECT_EQ(udp.link->kind, ToolLink::Kind::Udp);
  EXPECT_EQ(formatWifiPeer(udp.link->wifi.peer), "192.168.1.254:55555");
  EXPECT_EQ(udp.link->wifi.localPort, 9000);
  EXPECT_EQ(udp.rest, (Args{"upload", "a.skw"}));

  // --tick is not a link option, so it and its value pass through to rest. Local port 0 is
  // accepted.
  udp = parseLinkOptions({"--peer", "127.0.0.1:4000", "--udp", "--local-port", "0", "--tick", "50"});
  ASSERT_TRUE(udp.link) << udp.error;
  EXPECT_EQ(formatWifiPeer(udp.link->wifi.peer), "127.0.0.1:4000");
  EXPECT_EQ(udp.link->wifi.localPort, 0);
  EXPECT_EQ(udp.rest, (Args{"--tick", "50"}));
  EXPECT_EQ(udp.link->describe(), "UDP to 127.0.0.1:4000 from local port 0");

  // Without --baud the line speed defaults to 115200.
  auto serial = parseLinkOptions({"--serial", "/dev/ttyUSB0"});
  ASSERT_TRUE(serial.link) << serial.error;
  EXPECT_EQ(serial.link->kind, ToolLink::Kind::Serial);
  EXPECT_EQ(serial.link->device, "/dev/ttyUSB0");
  EXPECT_EQ(serial.link->baud, 115200u);
  serial = parseLinkOptions({"--baud", "57600", "--serial", "/tmp/ap"});
  ASSERT_TRUE(serial.link) << serial.error;
  EXPECT_EQ(serial.link->baud, 57600u);
  EXPECT_EQ(serial.link->describe(), "serial /tmp/ap at 57600 baud");
  EXPECT_TRUE(serial.rest.empty());
}

TEST(LinkOptions, RefusedInput) {
  // 12345 lies inside 1200 to 921600 yet is refused, so --baud takes only certain speeds, not
  // every number in the range. A peer with port 0 or the all-ones address is refused as well.
  const struct {
    Args args;
    const char* error;
  } cases[] = {
      {{"a.skw"}, "give exactly one of --serial and --udp"},
      {{"--udp", "--serial", "/dev/ttyS0"}, "give exactly one of --serial and --udp"},
      {{"--udp", "--udp"}, "give exactly one of --serial and --udp"},
      {{"--serial"}, "--serial needs a device"},
      {{"--serial", "--udp"}, "--serial needs a device"},
      {{"--serial", "/dev/ttyS0", "--baud", "12345"}, "--baud needs a line speed (1200 to 921600, e.g. 115200)"},
      {{"--serial", "/dev/ttyS0", "--baud", "fast"}, "--baud needs a line speed (1200 to 921600, e.g. 115200)"},
      {{"--serial", "/dev/ttyS0", "--baud"}, "--baud needs a line speed (1200 to 921600, e.g. 115200)"},
      {{"--udp", "--baud", "9600"}, "--baud goes with --serial"},
      {{"--udp", "--peer", "bridge.local:55555"}, "--peer needs ADDR:PORT (numeric IPv4)"},
      {{"--udp", "--peer", "127.0.0.1:0"}, "--peer needs ADDR:PORT (numeric IPv4)"},
      {{"--udp", "--peer", "255.255.255.255:1"}, "--peer needs ADDR:PORT (numeric IPv4)"},
      {{"--udp", "--local-port", "65536"}, "--local-port needs a port number (0 to 65535)"},
      {{"--udp", "--local-port", "-1"}, "--local-port needs a port number (0 to 65535)"},
      {{"--serial", "/dev/ttyS0", "--local-port", "9000"}, "--peer and --local-port go with --udp"},
      {{"--serial", "/dev/ttyS0", "--peer", "127.0.0.1:1"}, "--peer and --local-port go with --udp"},
  };
  // No link may be built on any refusal, besides the message matching exactly.
  for (const auto& c : cases) {
    const auto r = parseLinkOptions(c.args);
    EXPECT_FALSE(r.link) << c.error;
    EXPECT_EQ(r.error, c.error);
  }
}

}  // namespace
}  // namespace tarsel
