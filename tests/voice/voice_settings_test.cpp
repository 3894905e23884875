/*
 * Checks how voice settings are read from a profile, with their defaults when the file is empty.
 * Also checks the helpers that turn settings into usable values: the volt threshold parser, the
 * format index table, and the rate, volume and engine choices handed to the speech engine.
 */
#include "voice/voice_settings.h"

#include <gtest/gtest.h>

#include "base/profile.h"
#include "support/temp_dir.h"

namespace tarsel {
namespace {

TEST(VoiceSettings, DefaultsAndStoredValues) {
  test::TempDir dir;
  Profile profile(dir / "Tarsel.ini");
  const VoiceSettings defaults = readVoiceSettings(profile);
  EXPECT_EQ(defaults.speech, 0);
  EXPECT_EQ(defaults.format, 0);
  EXPECT_EQ(defaults.rate, 0);
  EXPECT_EQ(defaults.volume, 50);
  EXPECT_EQ(defaults.high + defaults.zhuanSu + defaults.feiKong, 0);
  EXPECT_FALSE(defaults.rcState || defaults.umState || defaults.zhuanSuState || defaults.gpsStarState ||
               defaults.highState);
  EXPECT_EQ(defaults.voltThreshold, 0.0);

  test::writeFile(dir / "Tarsel.ini",
                  "[voice]\r\nSpeech=2\r\nFormat=35\r\nRate=-3\r\nVolume=80\r\nHigh=1\r\nZhuanSu=2\r\nFeiKong=3\r\n"
                  "RCState=1\r\nUmState=1\r\nZhuanSuState=1\r\nGpsStarState=1\r\nHighState=1\r\nVoltThreshold=4.6\r\n");
  const VoiceSettings s = readVoiceSettings(Profile(dir / "Tarsel.ini"));
  EXPECT_EQ(s.speech, 2);
  EXPECT_EQ(s.format, 35);
  EXPECT_EQ(s.rate, -3);
  EXPECT_EQ(s.volume, 80);
  EXPECT_EQ(s.high, 1);
  EXPECT_EQ(s.zhuanSu, 2);
  EXPECT_EQ(s.feiKong, 3);
  EXPECT_TRUE(s.rcState && s.umState && s.zhuanSuState && s.gpsStarState && s.highState);
  EXPECT_DOUBLE_EQ(s.voltThreshold, 4.6);

  // An enable is on only at exactly 1.
  test::writeFile(dir / "Tarsel.ini", "[Voice]\r\nRCState=2\r\nUmState=-1\r\nHighState=yes\r\n");
  const VoiceSettings odd = readVoiceSettings(Profile(dir / "Tarsel.ini"));
  EXPECT_FALSE(odd.rcState || odd.umState || odd.highState);
}

TEST(VoiceSettings, VoltThresholdIsDecimalTextOrZero) {
  // Only plain decimal text gives a value, and surrounding spaces are allowed; a negative number,
  // a comma decimal, a unit suffix, nan, inf or an exponent form each read as 0.
  const std::pair<const char*, double> cases[] = {
      {"4.6", 4.6}, {"5", 5.0},   {" 3.25 ", 3.25}, {"0", 0.0},   {"", 0.0},    {"-1", 0.0},
      {"4,6", 0.0}, {"abc", 0.0}, {"4.6V", 0.0},    {"nan", 0.0}, {"inf", 0.0}, {"1e3", 0.0},
  };
  for (const auto& [text, volts] : cases) EXPECT_DOUBLE_EQ(parseVoltThreshold(text), volts) << text;
}

TEST(VoiceSettings, FormatListIndexesStreamFormats) {
  // In every case shown the stream format number is four above the list index, so index 35 gives
  // 39.
  const std::tuple<int, const char*, int> cases[] = {
      {0, "8kHz 8 Bit Mono", 4},
      {4, "11kHz 8 Bit Mono", 8},
      {28, "44kHz 8 Bit Mono", 32},
      {35, "48kHz 16 Bit Stereo", 39},
  };
  for (const auto& [index, name, number] : cases) {
    AudioFormat f;
    ASSERT_TRUE(audioFormatAt(index, f)) << index;
    EXPECT_EQ(f.name, name);
    EXPECT_EQ(f.streamFormat, number);
  }
  AudioFormat f;
  EXPECT_FALSE(audioFormatAt(-1, f));
  // The valid indexes run from 0 to 35, so 36 is the first one past the end.
  EXPECT_FALSE(audioFormatAt(36, f));
}

TEST(VoiceSettings, RateVolumeAndEngineForTheSpeechEngine) {
  // Rates from -10 to 10 map linearly onto -1 to 1, so -3 gives -0.3; a rate outside that range
  // gives no value rather than a clamped one.
  const std::tuple<int, std::optional<double>> rates[] = {{-10, -1.0}, {-3, -0.3},         {0, 0.0},
                                                          {10, 1.0},   {11, std::nullopt}, {-11, std::nullopt}};
  for (const auto& [rate, expected] : rates) EXPECT_EQ(speechRate(rate), expected) << rate;
  // Volumes from 0 to 100 map onto 0 to 1, with 50 giving 0.5; anything outside that range gives
  // no value.
  const std::tuple<int, std::optional<double>> volumes[] = {
      {0, 0.0}, {50, 0.5}, {100, 1.0}, {101, std::nullopt}, {-1, std::nullopt}};
  for (const auto& [volume, expected] : volumes) EXPECT_EQ(speechVolume(volume), expected) << volume;

  using Engines = std::vector<std::string>;
  // flite wins over speechd even when listed after it, and a list holding only mock, or no engine
  // at all, gives an empty name.
  EXPECT_EQ(preferredSpeechEngine({"speechd", "flite", "mock"}), "flite");
  EXPECT_EQ(preferredSpeechEngine({"mock", "speechd"}), "speechd");
  EXPECT_EQ(preferredSpeechEngine({"mock"}), "");
  EXPECT_EQ(preferredSpeechEngine(Engines{}), "");
}

}  // namespace
}  // namespace tarsel
