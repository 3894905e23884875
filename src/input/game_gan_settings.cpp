/*
 * Reads, writes and checks the per-axis stick settings kept in one profile section: a reverse
 * flag, a maximum and a zero for each axis, plus a device axis number. Numbers are parsed from
 * text with a strict whole-number parser, and a bad maximum falls back to the default on read.
 * checkGameGanGroup validates an edited maximum and dead-zone pair before either is handed back.
 */
#include "input/game_gan_settings.h"

#include <charconv>
#include <string>
#include <vector>

#include "base/profile.h"

namespace tarsel {
namespace {

// Only spaces and tabs are stripped, from both ends.
std::string_view trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

std::optional<int> parseWhole(std::string_view text) {
  text = trimmed(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  int value = 0;
  const char* end = text.data() + text.size();
  const auto r = std::from_chars(text.data(), end, value);
  // " +12 " parses to 12; "12a", empty text and a lone "+" give nothing, the last because removing
  // the sign leaves empty text.
  if (text.empty() || r.ec != std::errc() || r.ptr != end) return std::nullopt;
  return value;
}

// Keys are numbered from 1: axis 0 with stem "ID" gives "ID1".
std::string numbered(std::string_view stem, int axis) {
  return std::string(stem) + std::to_string(axis + 1);
}

constexpr std::string_view kAxisKeys[kStickAxisCount] = {"AxisX", "AxisY", "AxisSlider", "AxisRz"};

}  // namespace

std::optional<int> parseMaxValue(std::string_view text) {
  const std::optional<int> value = parseWhole(text);
  if (!value || *value < 1 || *value > kMaxMaxValue) return std::nullopt;
  return value;
}

GameGanSettings readGameGanSettings(const Profile& profile) {
  GameGanSettings s;
  for (int axis = 0; axis < kStickAxisCount; ++axis) {
    // Only a stored 1 sets reverse; any other number reads as not reversed.
    s.reverse[size_t(axis)] = profile.getInt(kGameGanSection, numbered("ID", axis), 0) == 1;
    const std::string maxText =
        profile.getString(kGameGanSection, numbered("MaxValue", axis), std::to_string(kDefaultMaxValue));
    // A missing, malformed or out-of-range maximum falls back to the default.
    s.maxValue[size_t(axis)] = parseMaxValue(maxText).value_or(kDefaultMaxValue);
    s.zero[size_t(axis)] = profile.getInt(kGameGanSection, numbered("Zero", axis), kDefaultZero);
    // Without the key the device axis keeps the value the struct already holds.
    s.deviceAxis[size_t(axis)] = profile.getInt(kGameGanSection, kAxisKeys[axis], s.deviceAxis[size_t(axis)]);
  }
  return s;
}

bool writeGameGanSettings(Profile& profile, const GameGanSettings& settings) {
  std::vector<ProfileEntry> entries;
  const std::string section(kGameGanSection);
  for (int axis = 0; axis < kStickAxisCount; ++axis) {
    const size_t i = size_t(axis);
    entries.push_back({section, numbered("MaxValue", axis), std::to_string(settings.maxValue[i])});
    entries.push_back({section, numbered("Zero", axis), std::to_string(settings.zero[i])});
    entries.push_back({section, numbered("ID", axis), settings.reverse[i] ? "1" : "0"});
  }
  // The device axis keys are not written; all entries go out in one writeStrings call and its
  // result is returned.
  return profile.writeStrings(entries);
}

GameGanFieldError checkGameGanGroup(std::string_view maxValueText, std::string_view deadZoneText, int& maxValue,
                                    int& deadZone) {
  const std::optional<int> max = parseMaxValue(maxValueText);
  if (!max) return GameGanFieldError::MaxValue;
  const std::optional<int> zero = parseWhole(deadZoneText);
  // The maximum is checked first; the dead zone must lie in 0..maximum, and the outputs are set
  // only when both pass.
  if (!zero || *zero < 0 || *zero > *max) return GameGanFieldError::DeadZone;
  maxValue = *max;
  deadZone = *zero;
  return GameGanFieldError::None;
}

}  // namespace tarsel
