/*
 * Tests parsing and formatting of the HTTP server's listen address, and reading it from the
 * profile with a fallback to every address on port 8001.
 */
#include "map/http_listen_address.h"

#include <gtest/gtest.h>

#include "base/profile.h"
#include "support/temp_dir.h"

namespace tarsel {
namespace {

TEST(HttpListenAddress, ParsesAddressAndPort) {
  struct Case {
    const char* text;
    std::optional<HttpListenAddress> address;
  } cases[] = {
      {"0.0.0.0:8001", HttpListenAddress{0, 8001}},
      {" 127.0.0.1:0 ", HttpListenAddress{0x7F000001u, 0}},
      {"192.168.1.2:65535", HttpListenAddress{0xC0A80102u, 65535}},
      {"127.0.0.1", std::nullopt},
      {"127.0.0.1:", std::nullopt},
      {"127.0.0.1:65536", std::nullopt},
      {"127.0.0.1:80x", std::nullopt},
      {"localhost:8001", std::nullopt},
      {"1.2.3:8001", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(parseHttpListenAddress(c.text), c.address) << c.text;
  EXPECT_EQ(formatHttpListenAddress({0x7F000001u, 8001}), "127.0.0.1:8001");
}

TEST(HttpListenAddress, TheSettingFallsBackToEveryAddressOnPort8001) {
  test::TempDir dir;
  Profile profile(dir / "Tarsel.ini");
  EXPECT_EQ(readHttpListenAddress(profile), (HttpListenAddress{0, 8001}));
  // Each bad value falls back to the default rather than keeping the previous one.
  for (const char* bad : {"nonsense", "127.0.0.1:99999", ":8001"}) {
    profile.writeString("Settings", "HttpServer", bad);
    EXPECT_EQ(readHttpListenAddress(profile), (HttpListenAddress{0, 8001})) << bad;
  }
  // Written in lower case, the section and key are still found, so their names are matched
  // regardless of case.
  profile.writeString("settings", "httpserver", "127.0.0.1:0");
  EXPECT_EQ(readHttpListenAddress(profile), (HttpListenAddress{0x7F000001u, 0}));
}

}  // namespace
}  // namespace tarsel
