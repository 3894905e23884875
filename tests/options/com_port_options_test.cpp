/*
 * Checks how makePortList orders the enumerated serial ports and picks the stored name among them,
 * and how ComPortOptions loads that list from a Profile and a port source. A loaded port is shown
 * selected but counts as chosen, and yields a COMPORT entry, only after choose() or type(). Each
 * table case loads afresh, so edits never carry from one case to the next.
 */
#include "options/com_port_options.h"

#include <gtest/gtest.h>

#include "support/fake_port_source.h"
#include "support/temp_dir.h"

namespace tarsel {
namespace {

using Ports = std::vector<std::string>;

// Each case gives the enumerated names, the stored COMPORT text, the expected entries and the
// selected index. Entries are the enumeration reversed, so {ttyS0, ttyUSB0, ttyACM0} lists ttyACM0
// first and a stored ttyUSB0 selects index 1. When nothing matches, the first enumerated port is
// selected; it sits last, which gives index 2 for "ttys1". An empty enumeration selects nothing.
TEST(PortList, ReverseEnumerationOrderAndSelection) {
  struct Case {
    Ports enumerated;
    const char* stored;
    Ports entries;
    std::optional<size_t> selected;
  } cases[] = {
      // Each port goes in at the top.
      {{"ttyS0", "ttyUSB0", "ttyACM0"}, "ttyUSB0", {"ttyACM0", "ttyUSB0", "ttyS0"}, 1},
      // Exact and case-sensitive.
      {{"ttyS0", "ttyS1"}, "ttyS1", {"ttyS1", "ttyS0"}, 0},
      // "COM1" opens ttyS0, "com2" ttyS1.
      {{"ttyUSB0", "ttyS0", "ttyS1"}, "COM1", {"ttyS1", "ttyS0", "ttyUSB0"}, 1},
      {{"ttyUSB0", "ttyS0", "ttyS1"}, "com2", {"ttyS1", "ttyS0", "ttyUSB0"}, 0},
      // A full path opens the listed device.
      {{"ttyS0", "ttyUSB3"}, "/dev/ttyUSB3", {"ttyUSB3", "ttyS0"}, 0},
      // "ttys1" is another device: the first enumerated port.
      {{"ttyS0", "ttyS1", "ttyUSB0"}, "ttys1", {"ttyUSB0", "ttyS1", "ttyS0"}, 2},
      {{"ttyS0", "ttyUSB0"}, "/tmp/ap", {"ttyUSB0", "ttyS0"}, 1},
      {{"ttyUSB0"}, "", {"ttyUSB0"}, 0},
      {{}, "COM1", {}, std::nullopt},
  };
  for (const Case& c : cases) {
    const PortList list = makePortList(c.enumerated, c.stored);
    EXPECT_EQ(list.entries, c.entries) << c.stored;
    EXPECT_EQ(list.selected, c.selected) << c.stored;
  }
}

TEST(ComPortOptions, LoadsTheStoredNameOrCom1) {
  test::TempDir dir;
  Profile profile(dir / "Tarsel.ini");
  const test::FakePortSource ports({"ttyUSB0", "ttyS0"});
  ComPortOptions options = ComPortOptions::load(profile, ports);  // no COMPORT: "COM1", which is ttyS0
  EXPECT_EQ(options.text(), "ttyS0");
  EXPECT_EQ(options.selected(), std::optional<size_t>(0));
  EXPECT_TRUE(options.canConfigure());

  profile.writeString("Settings", "COMPORT", "ttyUSB0");
  options = ComPortOptions::load(profile, ports);
  EXPECT_EQ(options.text(), "ttyUSB0");

  // With no ports there is nothing to select, the text is empty and configuring is refused.
  const ComPortOptions none = ComPortOptions::load(profile, test::FakePortSource());
  EXPECT_TRUE(none.entries().empty());
  EXPECT_FALSE(none.selected());
  EXPECT_EQ(none.text(), "");
  EXPECT_FALSE(none.canConfigure());
}

// "COMPORT" is written only when the operator chose or typed a port, even
// when the stored one is not listed and another entry shows selected.
TEST(ComPortOptions, WrittenOnlyWhenChosenOrTyped) {
  test::TempDir dir;
  Profile profile(dir / "Tarsel.ini");
  profile.writeString("Settings", "COMPORT", "ttyUSB1");  // unplugged
  const test::FakePortSource ports({"ttyS0", "ttyUSB0"});

  // The stored ttyUSB1 is not listed, so ttyS0, the first enumerated port, shows. Yet nothing
  // counts as chosen and no entry is written, so the stored name is left in the profile.
  ComPortOptions untouched = ComPortOptions::load(profile, ports);
  EXPECT_EQ(untouched.text(), "ttyS0");
  EXPECT_FALSE(untouched.chosen());
  EXPECT_FALSE(untouched.validate());
  EXPECT_TRUE(untouched.profileEntries().empty());

  // Entries here are {ttyUSB0, ttyS0}, so choose(0) writes ttyUSB0; typed names are trimmed, and
  // blank typing fails validation.
  struct Case {
    std::function<void(ComPortOptions&)> edit;
    std::optional<std::string> written;
    std::optional<std::string> problem;
  } cases[] = {
      {[](ComPortOptions& o) { o.choose(0); }, "ttyUSB0", {}},
      {[](ComPortOptions& o) { o.choose(1); }, "ttyS0", {}},
      {[](ComPortOptions& o) { o.choose(2); }, {}, {}},  // no such entry: nothing chosen
      {[](ComPortOptions& o) { o.type("/dev/ttyACM0"); }, "/dev/ttyACM0", {}},
      {[](ComPortOptions& o) { o.type("  /tmp/ap "); }, "/tmp/ap", {}},
      {[](ComPortOptions& o) { o.type("  "); }, {}, "Please choose a port or type its name."},
  };
  for (const Case& c : cases) {
    ComPortOptions options = ComPortOptions::load(profile, ports);
    c.edit(options);
    auto problem = options.validate();
    EXPECT_EQ(problem, c.problem);
    if (problem) continue;
    std::vector<ProfileEntry> entries = options.profileEntries();
    if (!c.written) {
      EXPECT_TRUE(entries.empty());
      continue;
    }
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].section, "Settings");
    EXPECT_EQ(entries[0].key, "COMPORT");
    EXPECT_EQ(entries[0].value, *c.written);
  }
}

}  // namespace
}  // namespace tarsel
