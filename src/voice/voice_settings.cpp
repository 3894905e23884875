/*
 * Reads the "Voice" keys of the settings file into VoiceSettings and turns stored numbers into
 * what the speech engine and format list take. Out-of-range values give nullopt or false instead
 * of being clamped. A voltage text that does not parse becomes 0, which leaves that report off.
 */
#include "voice/voice_settings.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "base/profile.h"

namespace tarsel {

double parseVoltThreshold(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  double volts = 0;
  const char* end = text.data() + text.size();
  // Only spaces and tabs around the number are dropped. Fixed format takes no exponent and no
  // leading '+', so "1e3" stops at 'e' and "+4.6" fails; both give 0, as do "4.6V", "-1" and empty
  // text.
  const auto r = std::from_chars(text.data(), end, volts, std::chars_format::fixed);
  if (r.ec != std::errc() || r.ptr != end || !std::isfinite(volts) || volts < 0) return 0.0;
  return volts;
}

VoiceSettings readVoiceSettings(const Profile& profile) {
  VoiceSettings s;
  auto get = [&profile](std::string_view key, int fallback) { return profile.getInt("Voice", key, fallback); };
  s.speech = get("Speech", 0);
  s.format = get("Format", 0);
  s.rate = get("Rate", 0);
  s.volume = get("Volume", 50);
  s.high = get("High", 0);
  s.zhuanSu = get("ZhuanSu", 0);
  s.feiKong = get("FeiKong", 0);
  // Only a stored 1 turns an alert on; 2 or -1 leave it off.
  s.rcState = get("RCState", 0) == 1;
  s.umState = get("UmState", 0) == 1;
  s.zhuanSuState = get("ZhuanSuState", 0) == 1;
  s.gpsStarState = get("GpsStarState", 0) == 1;
  s.highState = get("HighState", 0) == 1;
  s.voltThreshold = parseVoltThreshold(profile.getString("Voice", "VoltThreshold", "0"));
  return s;
}

bool audioFormatAt(int index, AudioFormat& out) {
  if (index < 0 || index >= int(kAudioFormats.size())) return false;
  // Index 0 is "8kHz 8 Bit Mono", stream format 4; the last index, 35, is stream format 39.
  out = {kAudioFormats[size_t(index)], index + kFirstStreamFormat};
  return true;
}

std::optional<double> speechRate(int rate) {
  if (rate < -10 || rate > 10) return std::nullopt;
  // -10..10 maps to -1..1 in steps of 0.1: 5 gives 0.5, and 11 gives none.
  return rate / 10.0;
}

std::optional<double> speechVolume(int volume) {
  if (volume < 0 || volume > 100) return std::nullopt;
  return volume / 100.0;
}

std::string preferredSpeechEngine(const std::vector<std::string>& installed) {
  // "flite" wins when both are installed; with neither, the empty name selects the platform
  // default.
  for (const char* engine : {"flite", "speechd"})
    if (std::find(installed.begin(), installed.end(), engine) != installed.end()) return engine;
  return {};
}

}  // namespace tarsel
