#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarsel {

class Profile;

// The "Voice" keys of the settings file, read once at start-up; no dialog edits them.
struct VoiceSettings {
  int speech = 0;   // index among the engine's voices
  int format = 0;   // index in kAudioFormats
  int rate = 0;     // -10 .. 10
  int volume = 50;  // 0 .. 100
  // Report intervals: n means every 5 x n seconds, 0 (or less) never.
  int high = 0;
  int zhuanSu = 0;
  int feiKong = 0;
  // Event alerts, each spoken only when its key is exactly 1.
  bool rcState = false;
  bool umState = false;
  bool zhuanSuState = false;
  bool gpsStarState = false;
  bool highState = false;
  // Volts below which the voltage report speaks; 0 keeps that report off.
  double voltThreshold = 0.0;
};

VoiceSettings readVoiceSettings(const Profile& profile);

// "Voice"/"VoltThreshold" is decimal text in volts ("4.6"), read without the
// locale. Anything that is not a finite number of 0 or more counts as 0.
double parseVoltThreshold(std::string_view text);

// The audio formats "Format" indexes; index i is stream format number i + 4.
inline constexpr std::array<std::string_view, 36> kAudioFormats = {
    "8kHz 8 Bit Mono",     "8kHz 8 Bit Stereo",   "8kHz 16 Bit Mono",    "8kHz 16 Bit Stereo",  "11kHz 8 Bit Mono",
    "11kHz 8 Bit Stereo",  "11kHz 16 Bit Mono",   "11kHz 16 Bit Stereo", "12kHz 8 Bit Mono",    "12kHz 8 Bit Stereo",
    "12kHz 16 Bit Mono",   "12kHz 16 Bit Stereo", "16kHz 8 Bit Mono",    "16kHz 8 Bit Stereo",  "16kHz 16 Bit Mono",
    "16kHz 16 Bit Stereo", "22kHz 8 Bit Mono",    "22kHz 8 Bit Stereo",  "22kHz 16 Bit Mono",   "22kHz 16 Bit Stereo",
    "24kHz 8 Bit Mono",    "24kHz 8 Bit Stereo",  "24kHz 16 Bit Mono",   "24kHz 16 Bit Stereo", "32kHz 8 Bit Mono",
    "32kHz 8 Bit Stereo",  "32kHz 16 Bit Mono",   "32kHz 16 Bit Stereo", "44kHz 8 Bit Mono",    "44kHz 8 Bit Stereo",
    "44kHz 16 Bit Mono",   "44kHz 16 Bit Stereo", "48kHz 8 Bit Mono",    "48kHz 8 Bit Stereo",  "48kHz 16 Bit Mono",
    "48kHz 16 Bit Stereo",
};
inline constexpr int kFirstStreamFormat = 4;

// The format's name and stream format number; none for an index off the list.
struct AudioFormat {
  std::string_view name;
  int streamFormat = 0;
};
bool audioFormatAt(int index, AudioFormat& out);

// "Rate" -10..10 and "Volume" 0..100 as the speech engine takes them (-1..1,
// 0..1); none for a value out of range, which is then not applied.
std::optional<double> speechRate(int rate);
std::optional<double> speechVolume(int volume);

// The engine to speak with, among those installed: "flite" (offline, no
// daemon), then "speechd", then the platform's default (empty).
std::string preferredSpeechEngine(const std::vector<std::string>& installed);

}  // namespace tarsel
