#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "path/flight_pattern.h"
#include "path/waypoint_fields.h"

namespace tarsel {

// What the pattern's boxes hold, as typed, and the corners picked so far.
struct PatternForm {
  std::optional<PatternCorner> lpt1, lpt2, spt1, spt2;
  std::string delay = "20";
  std::string interval = "100";
  // The speed list's index: a preset, or kUserDefinedSpeedChoice.
  int speedChoice = 0;
  std::string userSpeed = "3.6";
  std::string altitude = "100";
};

// The bounds of the number boxes, whole metres.
inline constexpr int kLeastPatternDelay = 1;
inline constexpr int kMostPatternDelay = 10000;
inline constexpr int kLeastPatternInterval = 1;
inline constexpr int kMostPatternInterval = 10000;
inline constexpr int kLeastPatternAltitude = 0;
inline constexpr int kMostPatternAltitude = 10000;

// Why a form cannot make a pattern, in the order the checks run.
enum class PatternRefusal {
  Delay,
  Interval,
  NoLpt1,
  NoLpt2,
  NoSpt1,
  NoSpt2,
  SameLongSidePoint,     // LPT1 and LPT2 are one path point
  SameLongSidePosition,  // two path points at one position
  Spt1AtLpt2,
  Spt1OnLongSide,
  UserSpeed,
  Altitude,
};

// SPT1 closer than this to the line through LPT1 and LPT2 (as seen from LPT2)
// would put every leg on that line and cover nothing.
inline constexpr double kLeastSweepAngleDegrees = 1;

// The operator's text for the refusal, as the dialog shows it (the checks the
// dialog always had in their Chinese words, the others in the edition's).
std::string patternRefusalText(PatternRefusal refusal);
// The same in English, for the command-line tool.
std::string_view patternRefusalEnglish(PatternRefusal refusal);

// A form that passed every check: all it takes to make the pattern.
struct PatternPlan {
  PatternCorners corners;
  PatternSettings settings;
};

struct PatternCheck {
  std::optional<PatternPlan> plan;        // set when every check passed
  std::optional<PatternRefusal> refusal;  // the first check that failed otherwise
};

// Runs the checks in order: delay, interval, LPT1, LPT2, SPT1, SPT2, LPT1 and
// LPT2 as one point, at one position, SPT1 at LPT2's position, SPT1 on the line
// of the long side, the user-define speed, the altitude.
PatternCheck checkPatternForm(const PatternForm& form);

// What the operator is asked to confirm before the pattern goes in: the new path
// would hold more points than the AP takes, or the pair limit ends the sweep
// short of SPT1. Each is a sentence in the edition's words; none means nothing
// to confirm.
std::vector<std::string> patternWarnings(size_t newPathSize, const Pattern& pattern);
// The question for the warnings: the sentences, then "Generate it?".
std::string patternQuestion(const std::vector<std::string>& warnings);

// "1,420": counts as the operator reads them.
std::string groupedCount(size_t count);

}  // namespace tarsel
