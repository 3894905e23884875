#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace tarsel {

class Profile;

inline constexpr std::string_view kGameGanSection = "GameGan";

// The four stick axes in the order of the settings' numbered keys: "ID1",
// "MaxValue1", "Zero1" belong to X, ... "ID4", "MaxValue4", "Zero4" to Rz.
enum StickAxis { kStickX = 0, kStickY = 1, kStickSlider = 2, kStickRz = 3 };
inline constexpr int kStickAxisCount = 4;

inline constexpr int kDefaultMaxValue = 2000;
inline constexpr int kDefaultZero = 200;
// The largest half-range the window accepts; more would only overflow the
// pulse arithmetic's headroom without giving finer steering.
inline constexpr int kMaxMaxValue = 1'000'000;

// The "GameGan" keys of the settings file.
struct GameGanSettings {
  std::array<bool, kStickAxisCount> reverse{};  // "ID1".."ID4"
  std::array<int, kStickAxisCount> maxValue{kDefaultMaxValue, kDefaultMaxValue, kDefaultMaxValue, kDefaultMaxValue};
  // "Zero1".."Zero4". "Zero3" is kept and edited, but the slider's dead zone is
  // "Zero4", the same as the twist axis's.
  std::array<int, kStickAxisCount> zero{kDefaultZero, kDefaultZero, kDefaultZero, kDefaultZero};
  // A plain joystick's axis index for each stick axis ("AxisX", "AxisY",
  // "AxisSlider", "AxisRz"); a game controller goes by its mapping instead.
  std::array<int, kStickAxisCount> deviceAxis{0, 1, 3, 2};
};

// A "MaxValue" divides every pulse, so one that is not a number in
// 1..kMaxMaxValue is never taken: loading falls back to the default.
GameGanSettings readGameGanSettings(const Profile& profile);
// The twelve keys the correction window edits; the axis keys are left alone.
bool writeGameGanSettings(Profile& profile, const GameGanSettings& settings);

// The text of a "MaxValue" as a usable divisor, or none.
std::optional<int> parseMaxValue(std::string_view text);

// What is wrong with one group's fields as the window would save them, or none:
// "Max Value" 1..kMaxMaxValue, "Dead Zone" 0..Max Value.
enum class GameGanFieldError { None, MaxValue, DeadZone };
GameGanFieldError checkGameGanGroup(std::string_view maxValueText, std::string_view deadZoneText, int& maxValue,
                                    int& deadZone);

}  // namespace tarsel
