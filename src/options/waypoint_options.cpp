/*
 * Keeps the parameter page's values as text, one per key of a fixed table that gives each key's
 * profile name, range, default and whether the page shows it. load fills every text from the
 * profile. setText and setFenPinIndex accept edits only where allowed. validate checks the shown
 * fields in table order, and profileEntries turns all the texts plus the FenPin choice back into
 * profile entries.
 */
#include "options/waypoint_options.h"

namespace tarsel {
namespace {

constexpr int kUnsigned16Max = 65535;

// Looked up as kKeys[field], so the rows must stay in the order of the Field enum.
const std::array<WaypointOptions::Key, WaypointOptions::kFieldCount> kKeys = {{
    {"Altitude", IntegerRange{5, 10000}, 100, true},
    {"AltitudeGPS", std::nullopt, 100, true},
    {"Speed", IntegerRange{5, 1000}, 100, false},
    {"ZhuanWanLiang", IntegerRange{0, kUnsigned16Max}, 100, false},
    {"ZhiShiHangXian", IntegerRange{0, 255}, 90, false},
    {"ZhiShiShiJian", IntegerRange{0, kUnsigned16Max}, 0, false},
    {"ZhiXingDuoJi", IntegerRange{0, kUnsigned16Max}, 100, false},
    {"DelayTime", IntegerRange{0, 255}, 100, false},
    {"RepeatTime", std::nullopt, 100, false},
}};

}  // namespace

const WaypointOptions::Key& WaypointOptions::key(Field field) {
  return kKeys[field];
}

WaypointOptions WaypointOptions::load(const Profile& profile) {
  WaypointOptions options;
  for (int f = 0; f < kFieldCount; ++f) {
    const Key& k = kKeys[f];
    // The guide time is written by this page and read by nobody: it starts at 0.
    const int value = f == kZhiShiShiJian ? 0 : profile.getInt(kWayPointSection, k.name, k.defaultValue);
    options.texts_[f] = std::to_string(value);
  }
  const int fenPin = profile.getInt(kWayPointSection, kFenPinKey, 1);
  // The stored 1..8 becomes index 0..7: a stored 3 gives index 2, while 0 or 9 falls back to index
  // 0.
  options.fenPinIndex_ = fenPin >= 1 && fenPin <= kFenPinChoices ? fenPin - 1 : 0;
  return options;
}

void WaypointOptions::setText(Field field, std::string text) {
  if (kKeys[field].shown) texts_[field] = std::move(text);
}

void WaypointOptions::setFenPinIndex(int index) {
  if (index >= 0 && index < kFenPinChoices) fenPinIndex_ = index;
}

std::optional<WaypointOptions::Problem> WaypointOptions::validate() const {
  for (int f = 0; f < kFieldCount; ++f) {
    if (!kKeys[f].shown) continue;
    // Returns at the first refused shown field, so at most one problem is reported.
    if (auto message = integerFieldProblem(texts_[f], kKeys[f].range)) return Problem{Field(f), *message};
  }
  return std::nullopt;
}

std::vector<ProfileEntry> WaypointOptions::profileEntries() const {
  std::vector<ProfileEntry> out;
  for (int f = 0; f < kFieldCount; ++f) {
    // A shown field is written as the number it holds ("+7 " is 7).
    std::optional<int> value = parseIntegerText(texts_[f]);
    out.push_back(
        {std::string(kWayPointSection), std::string(kKeys[f].name), value ? std::to_string(*value) : texts_[f]});
  }
  // The index goes back to the stored 1-based value, so index 2 writes "3".
  out.push_back({std::string(kWayPointSection), std::string(kFenPinKey), std::to_string(fenPinIndex_ + 1)});
  return out;
}

}  // namespace tarsel
