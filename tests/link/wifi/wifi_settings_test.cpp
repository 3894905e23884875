/*
 * Tests how the WiFi bridge address is read from text and written back, and how WiFi settings are
 * read from a profile file with a fallback to defaults for each bad value.
 */
#include "link/wifi/wifi_settings.h"

#include <gtest/gtest.h>

#include "base/profile.h"
#include "support/temp_dir.h"

namespace tarsel {
namespace {

// Packs four octets with the first in the high byte, so ip(192, 168, 1, 254) is 0xC0A801FE.
constexpr uint32_t ip(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
  return a << 24 | b << 16 | c << 8 | d;
}

TEST(WifiPeer, ParsesAnIpv4AddressWithAnOptionalPort) {
  struct Case {
    const char* text;
    std::optional<WifiPeer> peer;
  };
  // Traced from the cases: the port is optional and defaults to 55555; port 0, ports above 65535
  // and trailing junk are rejected; surrounding spaces are allowed; only a four-part numeric
  // address passes; and the all-zero and all-ones addresses are refused.
  const Case cases[] = {
      {"192.168.1.254:55555", WifiPeer{ip(192, 168, 1, 254), 55555}},
      {"  10.0.0.7:9001 ", WifiPeer{ip(10, 0, 0, 7), 9001}},
      {"127.0.0.1", WifiPeer{ip(127, 0, 0, 1), 55555}},
      {"127.0.0.1:65535", WifiPeer{ip(127, 0, 0, 1), 65535}},
      {"", std::nullopt},
      {"192.168.1.254:", std::nullopt},
      {"192.168.1.254:0", std::nullopt},
      {"192.168.1.254:65536", std::nullopt},
      {"192.168.1.254:-1", std::nullopt},
      {"192.168.1.254:55555x", std::nullopt},
      {"192.168.1.254:555555555555", std::nullopt},
      {"192.168.1:55555", std::nullopt},
      {"192.168.1.256:55555", std::nullopt},
      {"bridge.local:55555", std::nullopt},  // no name lookups
      {"0.0.0.0:55555", std::nullopt},
      {"255.255.255.255:55555", std::nullopt},
      {":55555", std::nullopt},
      {"192.168.1.254:55555:1", std::nullopt},
      {"1.2.3.4.5.6.7.8.9.10.11", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(parseWifiPeer(c.text), c.peer) << c.text;
}

TEST(WifiPeer, FormatsAsItIsWritten) {
  // The default text is exactly the factory peer as formatted.
  EXPECT_EQ(formatWifiPeer({ip(192, 168, 1, 254), 55555}), kDefaultWifiPeerText);
  EXPECT_EQ(parseWifiPeer(formatWifiPeer({ip(10, 1, 2, 3), 7})), (WifiPeer{ip(10, 1, 2, 3), 7}));
}

TEST(WifiSettings, DefaultsAreTheBridgesFactoryValues) {
  test::TempDir dir;
  Profile profile(dir.path() / "Tarsel.ini");
  WifiSettings settings = readWifiSettings(profile);
  EXPECT_EQ(settings.peer, (WifiPeer{ip(192, 168, 1, 254), 55555}));
  EXPECT_EQ(settings.localPort, 9000);
}

TEST(WifiSettings, StoredValuesAreReadAndBadOnesFallBackToTheDefaults) {
  struct Case {
    const char* peer;
    const char* localPort;
    WifiPeer expectedPeer;
    uint16_t expectedPort;
  };
  const WifiPeer factory{ip(192, 168, 1, 254), 55555};
  // Each field falls back on its own: in the fourth case the peer is kept with the default port
  // 55555, while the local port 70000 falls back to 9000.
  const Case cases[] = {
      {"10.0.0.2:4000", "9100", {ip(10, 0, 0, 2), 4000}, 9100},
      {"garbage", "abc", factory, 9000},
      {"10.0.0.2:99999", "0", factory, 9000},
      {"10.0.0.2", "70000", {ip(10, 0, 0, 2), 55555}, 9000},
      {"", "-5", factory, 9000},
  };
  for (const Case& c : cases) {
    // A fresh directory and profile for each case, so no value carries over.
    test::TempDir dir;
    Profile profile(dir.path() / "Tarsel.ini");
    ASSERT_TRUE(profile.writeString("Settings", "WifiPeer", c.peer));
    ASSERT_TRUE(profile.writeString("Settings", "WifiLocalPort", c.localPort));
    WifiSettings settings = readWifiSettings(profile);
    EXPECT_EQ(settings.peer, c.expectedPeer) << c.peer;
    EXPECT_EQ(settings.localPort, c.expectedPort) << c.localPort;
  }
}

}  // namespace
}  // namespace tarsel
