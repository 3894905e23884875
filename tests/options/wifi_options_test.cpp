/*
 * Checks WifiOptions, which shows the peer address and local port read from the Settings section,
 * falling back on defaults. It validates edits to either field and writes only the fields whose
 * values differ from those in force. After written(), the edited values count as in force, so
 * nothing is pending.
 */
#include "options/wifi_options.h"

#include <gtest/gtest.h>

#include "support/temp_dir.h"

namespace tarsel {
namespace {

using F = WifiOptions;

// A missing file gives the defaults. A peer with no port takes the default port 55555. A peer
// given by host name, a port of 70000 or a non-numeric port is shown as its default.
TEST(WifiOptions, ShowsTheValuesInForce) {
  struct Case {
    const char* file;
    const char* peer;
    const char* localPort;
  } cases[] = {
      {"", "192.168.1.254:55555", "9000"},
      {"[Settings]\nWifiPeer=127.0.0.1:14550\nWifiLocalPort=9100\n", "127.0.0.1:14550", "9100"},
      {"[Settings]\nWifiPeer=127.0.0.2\n", "127.0.0.2:55555", "9000"},
      {"[Settings]\nWifiPeer=bridge.local:1\nWifiLocalPort=70000\n", "192.168.1.254:55555", "9000"},
      {"[Settings]\nWifiLocalPort=abc\n", "192.168.1.254:55555", "9000"},
  };
  for (const Case& c : cases) {
    test::TempDir dir;
    test::writeFile(dir / "Tarsel.ini", c.file);
    const F options = F::load(Profile(dir / "Tarsel.ini"));
    EXPECT_EQ(options.text(F::kPeer), c.peer) << c.file;
    EXPECT_EQ(options.text(F::kLocalPort), c.localPort) << c.file;
    // Shown as in force, nothing to write, even over a malformed value.
    EXPECT_FALSE(options.validate()) << c.file;
    EXPECT_TRUE(options.profileEntries().empty()) << c.file;
  }
}

TEST(WifiOptions, ChecksAndWritesOnlyWhatChanged) {
  struct Case {
    const char* peer;
    const char* localPort;
    // The field the problem must name; when empty, the edit must pass and produce the listed
    // entries.
    std::optional<F::Field> refused;
    std::vector<std::pair<std::string, std::string>> written;
  } cases[] = {
      {"127.0.0.1:55555", "9000", {}, {{"WifiPeer", "127.0.0.1:55555"}}},
      {" 192.168.1.254 ", "9000", {}, {}},  // the same bridge, written otherwise
      {"192.168.1.254:55555", "1", {}, {{"WifiLocalPort", "1"}}},
      {"127.0.0.1:1", "65535", {}, {{"WifiPeer", "127.0.0.1:1"}, {"WifiLocalPort", "65535"}}},
      {"192.168.1.254:55555", "+9000", {}, {}},
      {"127.0.0.1:0", "9000", F::kPeer, {}},
      {"127.0.0.1:65536", "9000", F::kPeer, {}},
      {"0.0.0.0:5", "9000", F::kPeer, {}},
      {"255.255.255.255:5", "9000", F::kPeer, {}},
      {"localhost:5", "9000", F::kPeer, {}},
      {"", "9000", F::kPeer, {}},
      {"192.168.1.254:55555", "0", F::kLocalPort, {}},
      {"192.168.1.254:55555", "65536", F::kLocalPort, {}},
      {"192.168.1.254:55555", "port", F::kLocalPort, {}},  // no integer at all
  };
  for (const Case& c : cases) {
    test::TempDir dir;
    F options = F::load(Profile(dir / "Tarsel.ini"));
    options.setText(F::kPeer, c.peer);
    options.setText(F::kLocalPort, c.localPort);
    auto problem = options.validate();
    // Fatal on a mismatch, because the branches below read problem and refused as if they agree.
    ASSERT_EQ(problem.has_value(), c.refused.has_value()) << c.peer << " " << c.localPort;
    if (problem) {
      EXPECT_EQ(problem->field, *c.refused);
      // The port range message is the default. Peer refusals use kWifiPeerText, and a port with no
      // integer uses the plain integer message.
      std::string expected = "Please enter an integer between 1 and 65535.";
      if (*c.refused == F::kPeer) expected = kWifiPeerText;
      if (std::string(c.localPort) == "port") expected = "Please enter an integer.";
      EXPECT_EQ(problem->message, expected);
      continue;
    }
    // Kept as an ordered vector, so WifiPeer must come before WifiLocalPort when both change.
    std::vector<std::pair<std::string, std::string>> written;
    for (const ProfileEntry& e : options.profileEntries()) {
      EXPECT_EQ(e.section, "Settings");
      written.emplace_back(e.key, e.value);
    }
    EXPECT_EQ(written, c.written) << c.peer << " " << c.localPort;
  }
}

TEST(WifiOptions, WhatWasWrittenIsInForce) {
  test::TempDir dir;
  F options = F::load(Profile(dir / "Tarsel.ini"));
  options.setText(F::kLocalPort, "9001");
  // The port differs from the default 9000, so one entry is pending.
  EXPECT_EQ(options.profileEntries().size(), 1u);
  options.written();
  // After written(), 9001 is the value in force and nothing is pending.
  EXPECT_TRUE(options.profileEntries().empty());
}

}  // namespace
}  // namespace tarsel
