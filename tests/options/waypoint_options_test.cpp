/*
 * Checks WaypointOptions, which loads the WayPoint section of a profile into text fields, checks
 * the shown fields against their ranges and writes every key back as profile entries. Each test
 * builds the options from a profile in a fresh temporary directory. It then edits them through
 * setText or setFenPinIndex and reads the outcome from validate() and profileEntries(). validate()
 * is empty when nothing is refused; otherwise it names the field and gives a message.
 */
#include "options/waypoint_options.h"

#include <gtest/gtest.h>

#include <map>

#include "support/temp_dir.h"

namespace tarsel {
namespace {

using W = WaypointOptions;

// Turns the entries into a key-to-value map so a whole write can be compared at once. It flags any
// entry outside WayPoint, and any key that appears twice, since emplace keeps the first value and
// returns false for the repeat.
std::map<std::string, std::string> written(const W& options) {
  std::map<std::string, std::string> out;
  for (const ProfileEntry& e : options.profileEntries()) {
    EXPECT_EQ(e.section, "WayPoint");
    EXPECT_TRUE(out.emplace(e.key, e.value).second) << "written twice: " << e.key;
  }
  return out;
}

TEST(WaypointOptions, MissingKeysGiveTheDefaults) {
  // No file is written here, so the profile has no keys and every field takes its default.
  test::TempDir dir;
  const W options = W::load(Profile(dir / "Tarsel.ini"));
  EXPECT_EQ(written(options), (std::map<std::string, std::string>{{"Altitude", "100"},
                                                                  {"AltitudeGPS", "100"},
                                                                  {"Speed", "100"},
                                                                  {"ZhuanWanLiang", "100"},
                                                                  {"ZhiShiHangXian", "90"},
                                                                  {"ZhiShiShiJian", "0"},
                                                                  {"ZhiXingDuoJi", "100"},
                                                                  {"DelayTime", "100"},
                                                                  {"RepeatTime", "100"},
                                                                  {"FenPin", "1"}}));
  // The stored FenPin of 1 is index 0, so the index is the stored value less one.
  EXPECT_EQ(options.fenPinIndex(), 0);
  // All defaults pass, including Altitude 100 inside 5..10000.
  EXPECT_FALSE(options.validate());
}

// Stored values come back as the profile reads them ("abc" is 0, "12abc" is
// 12); the guide time is never read; a hidden value outside its range goes
// back as it came and blocks nothing.
TEST(WaypointOptions, StoredValuesAreLoadedAndWrittenBack) {
  test::TempDir dir;
  test::writeFile(dir / "Tarsel.ini",
                  "[WayPoint]\nAltitude=abc\nAltitudeGPS=-30\nSpeed=2000\nZhuanWanLiang=12abc\n"
                  "ZhiShiHangXian=256\nZhiShiShiJian=77\nZhiXingDuoJi=-1\nDelayTime=0\nRepeatTime=-5\nFenPin=8\n");
  W options = W::load(Profile(dir / "Tarsel.ini"));
  EXPECT_EQ(options.text(W::kAltitude), "0");
  EXPECT_EQ(options.text(W::kZhiShiShiJian), "0");
  // FenPin 8 is the last entry in the list, index 7.
  EXPECT_EQ(options.fenPinIndex(), 7);
  // The shown altitude of 0 is refused; the hidden values out of range are not.
  ASSERT_TRUE(options.validate());
  // Only Altitude is reported, though AltitudeGPS, Speed and others are also odd here.
  EXPECT_EQ(options.validate()->field, W::kAltitude);
  options.setText(W::kAltitude, "120");
  EXPECT_FALSE(options.validate());
  // Each value is written as the integer that was read, not the stored text, so "12abc" goes back
  // as "12".
  EXPECT_EQ(written(options), (std::map<std::string, std::string>{{"Altitude", "120"},
                                                                  {"AltitudeGPS", "-30"},
                                                                  {"Speed", "2000"},
                                                                  {"ZhuanWanLiang", "12"},
                                                                  {"ZhiShiHangXian", "256"},
                                                                  {"ZhiShiShiJian", "0"},
                                                                  {"ZhiXingDuoJi", "-1"},
                                                                  {"DelayTime", "0"},
                                                                  {"RepeatTime", "-5"},
                                                                  {"FenPin", "8"}}));
}

// FenPin values 1 to 8 select index value-1. Anything else, including 0, 9, a negative or
// non-numeric text, selects index 0 and is written as "1".
TEST(WaypointOptions, FenPinOutsideTheListSelectsOne) {
  struct Case {
    const char* stored;
    int index;
    const char* written;
  } cases[] = {{"0", 0, "1"}, {"1", 0, "1"},  {"3", 2, "3"}, {"8", 7, "8"},
               {"9", 0, "1"}, {"-1", 0, "1"}, {"x", 0, "1"}};
  for (const Case& c : cases) {
    test::TempDir dir;
    Profile profile(dir / "Tarsel.ini");
    // writeString stores raw text, so a non-numeric value such as "x" can reach the loader.
    profile.writeString("WayPoint", "FenPin", c.stored);
    W options = W::load(profile);
    EXPECT_EQ(options.fenPinIndex(), c.index) << c.stored;
    EXPECT_EQ(written(options)["FenPin"], c.written) << c.stored;
  }
}

// The shown fields at both edges of their ranges and one beyond; the field
// without a range takes any integer but no other text. Hidden fields cannot be
// edited on this page.
TEST(WaypointOptions, ShownFieldsAreCheckedAgainstTheirRanges) {
  // An empty problem means the text is accepted; otherwise the exact message is expected.
  struct Case {
    W::Field field;
    const char* text;
    std::optional<std::string> problem;
  } cases[] = {
      {W::kAltitude, "4", "Please enter an integer between 5 and 10000."},
      {W::kAltitude, "5", {}},
      {W::kAltitude, "10000", {}},
      {W::kAltitude, "10001", "Please enter an integer between 5 and 10000."},
      {W::kAltitude, "ten", "Please enter an integer."},
      {W::kAltitudeGps, "-2147483648", {}},
      {W::kAltitudeGps, "2147483647", {}},
      {W::kAltitudeGps, "2147483648", "Please enter an integer."},
      {W::kAltitudeGps, "", "Please enter an integer."},
  };
  // One directory with no file serves every case, so each load below starts from the defaults and
  // no edit carries over.
  test::TempDir dir;
  for (const Case& c : cases) {
    W options = W::load(Profile(dir / "Tarsel.ini"));
    options.setText(c.field, c.text);
    auto problem = options.validate();
    // Both sides are optional messages, so an unexpected acceptance or refusal shows as a
    // mismatch.
    EXPECT_EQ(problem ? std::optional(problem->message) : std::nullopt, c.problem) << c.text;
    // A refusal must also name the field that was edited.
    if (problem) EXPECT_EQ(problem->field, c.field);
  }

  // setText on a hidden field and an index past the last of the eight FenPin entries are both
  // ignored, so the loaded values remain.
  W options = W::load(Profile(dir / "Tarsel.ini"));
  options.setText(W::kSpeed, "1");
  options.setText(W::kZhiShiShiJian, "5");
  options.setFenPinIndex(8);
  EXPECT_EQ(options.text(W::kSpeed), "100");
  EXPECT_EQ(options.text(W::kZhiShiShiJian), "0");
  EXPECT_EQ(options.fenPinIndex(), 0);
  options.setFenPinIndex(4);
  // Spaces and a leading plus are accepted, and the value is written in plain form.
  options.setText(W::kAltitude, " +250 ");
  EXPECT_EQ(written(options)["Altitude"], "250");
  // Index 4 is written back as FenPin 5.
  EXPECT_EQ(written(options)["FenPin"], "5");
}

// The ranges of the hidden keys are those of the values they stand for; a
// value inside them, at either edge, is kept exactly.
TEST(WaypointOptions, HiddenKeysKeepTheirValuesAtTheEdges) {
  struct Case {
    W::Field field;
    int minimum, maximum;
  } cases[] = {{W::kSpeed, 5, 1000},
               {W::kZhuanWanLiang, 0, 65535},
               {W::kZhiShiHangXian, 0, 255},
               {W::kZhiXingDuoJi, 0, 65535},
               {W::kDelayTime, 0, 255}};
  // Each hidden key is checked for its range and its hidden flag, then loaded at one below, both
  // edges and one above.
  for (const Case& c : cases) {
    const W::Key& key = W::key(c.field);
    ASSERT_TRUE(key.range) << key.name;
    EXPECT_EQ(key.range->minimum, c.minimum) << key.name;
    EXPECT_EQ(key.range->maximum, c.maximum) << key.name;
    EXPECT_FALSE(key.shown) << key.name;
    for (int value : {c.minimum - 1, c.minimum, c.maximum, c.maximum + 1}) {
      test::TempDir dir;
      Profile profile(dir / "Tarsel.ini");
      // writeInt puts the value straight into the profile, bypassing setText, which ignores hidden
      // fields.
      profile.writeInt("WayPoint", key.name, value);
      W options = W::load(profile);
      // No value of a hidden key blocks validation, even outside its range.
      EXPECT_FALSE(options.validate()) << key.name << " " << value;
      EXPECT_EQ(written(options)[std::string(key.name)], std::to_string(value));
    }
  }
  // RepeatTime carries no range, and both altitude fields are shown.
  EXPECT_FALSE(W::key(W::kRepeatTime).range);
  EXPECT_TRUE(W::key(W::kAltitude).shown && W::key(W::kAltitudeGps).shown);
}

}  // namespace
}  // namespace tarsel
