#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/text_catalogue.h"

namespace tarsel {

// The altitude that asks the AP to use its own default altitude; shown as "Default".
inline constexpr int32_t kDefaultAltitude = 9999;

// One waypoint of a skyway, with the defaults a new point takes.
struct SkywayPoint {
  double longitude = 0;    // degrees, east positive
  double latitude = 0;     // degrees, north positive
  int32_t altitude = 100;  // metres, or kDefaultAltitude
  // Handed to the map page with the point and back; kept in the file, never sent to the AP.
  int32_t pageTag = 0;
  // 0..4 as the snapshot choices list them; any other value keeps the previous state (stored as 100).
  int32_t snapshotMode = 0;
  int32_t checked = 0;  // 1 once the AP's copy was found equal
  uint16_t reservedWord = 100;
  // Above firmware 120909 the leg speed in 0.04 m/s; at or below it the circle flag.
  uint8_t speedCode = 90;
  uint16_t circleTime = 0;  // seconds
  uint8_t reserved1 = 100;
  uint8_t reserved2 = 100;
  uint8_t reserved3 = 100;
  int32_t uploadState = 0;
  int32_t uploadTicks = 0;
  // The extension of the file the point was read from.
  std::string note;

  bool operator==(const SkywayPoint&) const = default;
};

// The speed presets of new firmware, in the order the choice lists show them.
struct SpeedPreset {
  uint8_t code;
  const char* text;
};
inline constexpr SpeedPreset kSpeedPresets[] = {
    {90, "3.6m/s"}, {120, "4.8m/s"}, {150, "6.0m/s"}, {200, "8.0m/s"}, {255, "10.2m/s"}};
// The choice's key; the lists show it in the edition's words.
inline constexpr const char* kUserDefinedSpeedText = TARSEL_TEXT_NOOP("Waypoint", "user-define");

// The preset's text, or "user-define" for any other code (the key: lists show
// it through lookUpText).
const char* speedChoiceText(uint8_t speedCode);
// A speed code in m/s as the table and the user-define box show it ("%.1f" of
// code x 0.04), with a period in every locale.
std::string speedText(uint8_t speedCode);

// The speeds the user-define box accepts, in m/s: from one step of 0.04 to the
// fastest code, 255.
inline constexpr const char* kLeastUserSpeedText = "0.04";
inline constexpr const char* kMostUserSpeedText = "10.2";
// The user-define box: a decimal number with a period (digits, at most one
// period, no sign or exponent) from 0.04 to 10.2 m/s. The code is the integer
// part of the typed value x 25, worked out on the digits typed: in binary 4.6 x 25
// is 114.99.., and 4.6 m/s must give 115. None for anything else.
std::optional<uint8_t> userSpeedCode(std::string_view typed);

// "Default" for kDefaultAltitude (in the edition's words), else the number.
std::string altitudeText(int32_t altitude);

}  // namespace tarsel
