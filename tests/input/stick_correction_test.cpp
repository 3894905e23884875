/*
 * Tests the path from raw device axes to the stick command frame, and the GameGan settings behind
 * it. scaleDeviceAxes maps the device's -32768..32767 range to axis units with a per-axis platform
 * dead zone. correctAxes applies reversal and the software dead zone. axesToPulses turns the
 * result into 1000..2000 pulses, and stickFrame packs those pulses. readSticks chains these steps.
 * The settings tests cover reading from the profile, writing back, parsing MaxValue and the group
 * check that runs before a save.
 */
#include "input/stick_correction.h"

#include <gtest/gtest.h>

#include "base/profile.h"
#include "link/frames/checksum.h"
#include "support/temp_dir.h"

namespace tarsel {
namespace {

// Plain default settings; the scaling tests below show these defaults give full scale 2000 and a 2
// % platform dead zone on each axis.
GameGanSettings defaults() {
  return GameGanSettings{};
}

// The station's steps on axis units (reverse, software dead zone, pulse).
TEST(StickCorrection, AxisUnitsToPulses) {
  // Each row gives raw axis units, the reverse, MaxValue and Zero settings, and the expected
  // corrected axes and pulses. A pulse is 1500 + value * 500 / MaxValue, truncated toward zero.
  // For example, 201 with MaxValue 2000 gives 1500 + 50.25, which becomes 1550. A value whose
  // magnitude is at most its Zero becomes 0, so -200 with Zero 200 is zeroed. A value past Zero
  // passes through unchanged and is not rescaled.
  struct Case {
    const char* what;
    StickAxes axes;
    std::array<bool, 4> reverse;
    std::array<int, 4> maxValue;
    std::array<int, 4> zero;
    StickAxes corrected;
    StickAxes pulses;
  } cases[] = {
      {"full deflection",
       {2000, -2000, 0, 0},
       {},
       {2000, 2000, 2000, 2000},
       {200, 200, 200, 200},
       {2000, -2000, 0, 0},
       {2000, 1000, 1500, 1500}},
      {"inside Zero1 and Zero2",
       {150, -200, 0, 0},
       {},
       {2000, 2000, 2000, 2000},
       {200, 200, 200, 200},
       {0, 0, 0, 0},
       {1500, 1500, 1500, 1500}},
      {"just outside Zero1",
       {201, -201, 0, 0},
       {},
       {2000, 2000, 2000, 2000},
       {200, 200, 200, 200},
       {201, -201, 0, 0},
       {1550, 1450, 1500, 1500}},
      {"reversed slider",
       {0, 0, 1000, 0},
       {false, false, true, false},
       {2000, 2000, 2000, 2000},
       {200, 200, 200, 200},
       {0, 0, -1000, 0},
       {1500, 1500, 1250, 1500}},
      {"every axis reversed",
       {100, 500, -700, 900},
       {true, true, true, true},
       {2000, 2000, 2000, 2000},
       {0, 0, 0, 0},
       {-100, -500, 700, -900},
       {1475, 1375, 1675, 1275}},
      // The slider's dead zone is Zero4; Zero3 touches nothing.
      {"slider by Zero4",
       {0, 0, 300, 0},
       {},
       {2000, 2000, 2000, 2000},
       {200, 200, 1000, 400},
       {0, 0, 0, 0},
       {1500, 1500, 1500, 1500}},
      {"slider past Zero4, Zero3 ignored",
       {0, 0, 300, 0},
       {},
       {2000, 2000, 2000, 2000},
       {200, 200, 1000, 250},
       {0, 0, 300, 0},
       {1500, 1500, 1575, 1500}},
      {"Rz has no software dead zone",
       {0, 0, 0, 100},
       {},
       {2000, 2000, 2000, 2000},
       {200, 200, 200, 2000},
       {0, 0, 0, 100},
       {1500, 1500, 1500, 1525}},
      // -271 * 500 / 1000 = -135.5, truncated toward zero to -135.
      {"negative pulses truncate toward zero",
       {-271, -3, 0, -1},
       {},
       {1000, 1000, 2000, 2000},
       {0, 0, 0, 0},
       {-271, -3, 0, -1},
       {1365, 1499, 1500, 1500}},
      {"positive pulses truncate too",
       {271, 3, 0, 3},
       {},
       {1000, 1000, 2000, 2000},
       {0, 0, 0, 0},
       {271, 3, 0, 3},
       {1635, 1501, 1500, 1500}},
      {"beyond the half-range is held to 1000..2000",
       {5000, -5000, 0, 0},
       {},
       {2000, 2000, 2000, 2000},
       {0, 0, 0, 0},
       {5000, -5000, 0, 0},
       {2000, 1000, 1500, 1500}},
      {"MaxValue 0 or negative divides by the default",
       {1000, 1000, 0, -1000},
       {},
       {0, -5, 2000, 0},
       {0, 0, 0, 0},
       {1000, 1000, 0, -1000},
       {1750, 1750, 1500, 1250}},
  };
  // Pulses are computed from the corrected axes rather than the raw ones, so a failure points at
  // one of the two steps.
  for (const Case& c : cases) {
    GameGanSettings s;
    s.reverse = c.reverse;
    s.maxValue = c.maxValue;
    s.zero = c.zero;
    const StickAxes corrected = correctAxes(c.axes, s);
    EXPECT_EQ(corrected, c.corrected) << c.what;
    EXPECT_EQ(axesToPulses(corrected, s), c.pulses) << c.what;
  }
}

// With MaxValue 2000, -271 * 500 / 2000 = -67.75. Truncation gives -67 and so 1433; rounding down
// would give 1432.
TEST(StickCorrection, NegativePulseRoundsTowardZeroNotDown) {
  GameGanSettings s;
  s.maxValue = {100, 100, 100, 100};
  s.zero = {0, 0, 0, 0};
  // An exact quotient, then remainders that show the rounding direction.
  EXPECT_EQ(axesToPulses({-67, 0, 0, 0}, s)[kStickX], 1165);  // -335 exactly
  s.maxValue = {1500, 1500, 1500, 1500};
  EXPECT_EQ(axesToPulses({-271, 0, 0, 0}, s)[kStickX], 1410);  // -90.33 -> -90
  s.maxValue = {2000, 2000, 2000, 2000};
  EXPECT_EQ(axesToPulses({-271, 0, 0, 0}, s)[kStickX], 1433);  // -67.75 -> -67, not -68
}

// The device's scaling from -32768..32767 to axis units.
TEST(StickCorrection, DeviceScalingWithPlatformDeadZone) {
  // Zero is a dead zone in hundredths of a percent, so 200 is 2 % and 10000 is the whole range.
  // Past the dead zone d, the fraction is rescaled as (f - d) / (1 - d) and then multiplied by the
  // axis MaxValue. The slider has no platform dead zone, and Rz uses Zero4.
  struct Case {
    const char* what;
    StickAxes raw;
    std::array<int, 4> zero;
    StickAxes scaled;
  } cases[] = {
      {"centre", {0, 0, 0, 0}, {200, 200, 200, 200}, {0, 0, 0, 0}},
      {"full positive", {32767, 32767, 32767, 32767}, {200, 200, 200, 200}, {2000, 2000, 2000, 2000}},
      {"full negative is clamped to -1",
       {-32768, -32768, -32768, -32768},
       {200, 200, 200, 200},
       {-2000, -2000, -2000, -2000}},
      // 2 % dead zone: 655 / 32767 = 0.01999 is inside on X, Y and Rz; the slider has none.
      {"inside the platform dead zone", {655, -655, 655, 655}, {200, 200, 200, 200}, {0, 0, 40, 0}},
      // Half travel with d = 0.02: (0.5 - 0.02) / 0.98 = 0.4898 -> 979.6 -> 980.
      {"rescaled beyond it", {16384, -16384, 16384, 16384}, {200, 200, 200, 200}, {980, -980, 1000, 980}},
      // Rz by Zero4 (10 %), Zero3 never: (0.5 - 0.1) / 0.9 * 2000 = 888.9.
      {"Rz by Zero4", {0, 0, 16384, 16384}, {0, 0, 5000, 1000}, {0, 0, 1000, 889}},
      {"a dead zone of the whole range leaves nothing", {32767, 0, 0, 0}, {10000, 0, 0, 0}, {0, 0, 0, 0}},
      {"no dead zone", {16384, 0, 0, 0}, {0, 0, 0, 0}, {1000, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    GameGanSettings s;
    s.zero = c.zero;
    EXPECT_EQ(scaleDeviceAxes(c.raw, s), c.scaled) << c.what;
  }
  // MaxValue sets each axis's full-scale value; a MaxValue of 0 falls back to 2000.
  GameGanSettings wide;
  wide.maxValue = {500, 1000, 4000, 0};
  EXPECT_EQ(scaleDeviceAxes({32767, 32767, 32767, 32767}, wide), (StickAxes{500, 1000, 4000, 2000}));
}

TEST(StickCorrection, FrameCarriesRzXYSliderTwice) {
  // The frame orders the values Rz, X, Y, slider, unlike the argument order, which is why 1500
  // comes first.
  const CommandFrame f = stickFrame({1600, 1700, 1800, 1500});  // X Y slider Rz
  EXPECT_EQ(std::string(f.begin(), f.begin() + 5), "$IWFI");
  // Each value is a big-endian pair, for example 1600 = 0x0640.
  const uint8_t values[8] = {0x05, 0xDC, 0x06, 0x40, 0x06, 0xA4, 0x07, 0x08};  // 1500 1600 1700 1800
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(f[5 + i], values[i]) << i;
    EXPECT_EQ(f[13 + i], values[i]) << i;
  }
  // Bytes 21..27 are zero padding, and byte 28 is the checksum over bytes 5..27.
  for (int i = 21; i < 28; ++i) EXPECT_EQ(f[size_t(i)], 0) << i;
  EXPECT_EQ(f[28], sumBytes(f, 5, 27));
  EXPECT_EQ(f[29], '*');
}

TEST(StickCorrection, CentredSticksSend1500AsBytes05DC) {
  const StickReading r = readSticks({0, 0, 0, 0}, defaults());
  EXPECT_EQ(r.pulses, (StickAxes{1500, 1500, 1500, 1500}));
  const CommandFrame f = stickFrame(r.pulses);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(f[5 + 2 * i], 0x05);
    EXPECT_EQ(f[6 + 2 * i], 0xDC);
    EXPECT_EQ(f[13 + 2 * i], 0x05);
    EXPECT_EQ(f[14 + 2 * i], 0xDC);
  }
  // In the neutral frame, the slider's pair in the first copy holds 1550 instead of 1500.
  const CommandFrame neutral = neutralStickFrame();
  EXPECT_EQ(neutral[11], 0x06);
  EXPECT_EQ(neutral[12], 0x0E);  // 1550
}

// An empty profile yields the defaults, including the device axis map 0, 1, 3, 2.
TEST(GameGanSettings, DefaultsStoredValuesAndUnusableMaxValues) {
  test::TempDir dir;
  const GameGanSettings d = readGameGanSettings(Profile(dir / "Tarsel.ini"));
  EXPECT_EQ(d.reverse, (std::array<bool, 4>{}));
  EXPECT_EQ(d.maxValue, (std::array<int, 4>{2000, 2000, 2000, 2000}));
  EXPECT_EQ(d.zero, (std::array<int, 4>{200, 200, 200, 200}));
  EXPECT_EQ(d.deviceAxis, (std::array<int, 4>{0, 1, 3, 2}));

  test::writeFile(dir / "Tarsel.ini",
                  "[GameGan]\r\nID1=1\r\nID2=0\r\nID3=1\r\nID4=2\r\nMaxValue1=1500\r\nMaxValue2=0\r\n"
                  "MaxValue3=-7\r\nMaxValue4=abc\r\nZero1=10\r\nZero2=20\r\nZero3=30\r\nZero4=40\r\n"
                  "AxisX=4\r\nAxisY=5\r\nAxisSlider=6\r\nAxisRz=7\r\n");
  const GameGanSettings s = readGameGanSettings(Profile(dir / "Tarsel.ini"));
  // An ID reverses its axis only when it is exactly 1, so ID4=2 leaves the axis unreversed.
  EXPECT_EQ(s.reverse, (std::array<bool, 4>{true, false, true, false}));  // reversed at exactly 1
  // MaxValue entries of 0, -7 and abc cannot be used, and each falls back to 2000.
  EXPECT_EQ(s.maxValue, (std::array<int, 4>{1500, 2000, 2000, 2000}));
  EXPECT_EQ(s.zero, (std::array<int, 4>{10, 20, 30, 40}));
  EXPECT_EQ(s.deviceAxis, (std::array<int, 4>{4, 5, 6, 7}));

  // parseMaxValue accepts only whole numbers from 1 to 1000000. Surrounding spaces are allowed,
  // but exponents, trailing text and empty input are not.
  for (const char* text : {"0", "-1", "1000001", "2e3", "", "99999999999", "12x"})
    EXPECT_FALSE(parseMaxValue(text)) << text;
  for (auto [text, value] : {std::pair{"1", 1}, {"1000000", 1000000}, {" 2000 ", 2000}})
    EXPECT_EQ(parseMaxValue(text), value) << text;
}

// The writer stores ID, MaxValue and Zero for each of the four axes, so a reversed axis reads back
// as "1". It leaves the Axis keys unwritten.
TEST(GameGanSettings, SaveWritesTheTwelveKeysAndReadsBack) {
  test::TempDir dir;
  Profile profile(dir / "Tarsel.ini");
  GameGanSettings s;
  s.reverse = {false, true, false, true};
  s.maxValue = {100, 200, 300, 400};
  s.zero = {1, 2, 3, 4};
  ASSERT_TRUE(writeGameGanSettings(profile, s));
  const GameGanSettings back = readGameGanSettings(Profile(dir / "Tarsel.ini"));
  EXPECT_EQ(back.reverse, s.reverse);
  EXPECT_EQ(back.maxValue, s.maxValue);
  EXPECT_EQ(back.zero, s.zero);
  EXPECT_EQ(profile.getString("GameGan", "Zero3", ""), "3");
  EXPECT_EQ(profile.getString("GameGan", "ID4", ""), "1");
  EXPECT_EQ(profile.getString("GameGan", "AxisX", "none"), "none");
}

// MaxValue must parse to 1..1000000. Zero must parse to a value from 0 up to that MaxValue, so
// 2001 against 2000 fails while 1000000 against 1000000 passes.
TEST(GameGanSettings, GroupCheckBeforeSave) {
  struct Case {
    const char* max;
    const char* zero;
    GameGanFieldError error;
  } cases[] = {
      {"2000", "200", GameGanFieldError::None},        {"1", "0", GameGanFieldError::None},
      {"1000000", "1000000", GameGanFieldError::None}, {"0", "0", GameGanFieldError::MaxValue},
      {"-5", "0", GameGanFieldError::MaxValue},        {"1000001", "0", GameGanFieldError::MaxValue},
      {"", "0", GameGanFieldError::MaxValue},          {"2000", "2001", GameGanFieldError::DeadZone},
      {"2000", "-1", GameGanFieldError::DeadZone},     {"2000", "x", GameGanFieldError::DeadZone},
  };
  for (const Case& c : cases) {
    // The outputs start at -1 and are checked only when the group passes.
    int max = -1, zero = -1;
    EXPECT_EQ(checkGameGanGroup(c.max, c.zero, max, zero), c.error) << c.max << " " << c.zero;
    if (c.error == GameGanFieldError::None) {
      EXPECT_EQ(max, std::stoi(c.max));
      EXPECT_EQ(zero, std::stoi(c.zero));
    }
  }
}

TEST(StickCorrection, RawToFrameEndToEnd) {
  GameGanSettings s;
  s.reverse = {false, false, true, false};
  // Full right X, Y centred, slider at full up reversed, Rz at half with 2 % dead zone.
  const StickReading r = readSticks({32767, 0, 32767, 16384}, s);
  // The reading's axes are the values after correction, so the reversed slider shows as -2000.
  EXPECT_EQ(r.axes, (StickAxes{2000, 0, -2000, 980}));
  EXPECT_EQ(r.pulses, (StickAxes{2000, 1500, 1000, 1745}));
}

}  // namespace
}  // namespace tarsel
