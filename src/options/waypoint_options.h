#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/profile.h"
#include "options/integer_field.h"

namespace tarsel {

inline constexpr std::string_view kWayPointSection = "WayPoint";

// The "parameter settings" page: the waypoint defaults of section "WayPoint"
// and two station-wide values, the altitude offset of the map's aircraft and
// the alert monitor's engine-speed divisor.
class WaypointOptions {
 public:
  // The integer keys, in the order they are written.
  enum Field {
    kAltitude,     // "Default ALT", shown
    kAltitudeGps,  // "GPS ALT Deviation compensation", shown
    kSpeed,
    kZhuanWanLiang,
    kZhiShiHangXian,
    kZhiShiShiJian,
    kZhiXingDuoJi,
    kDelayTime,
    kRepeatTime,
    kFieldCount
  };
  struct Key {
    std::string_view name;
    std::optional<IntegerRange> range;  // enforced on the shown fields only
    int defaultValue;
    bool shown;
  };
  static const Key& key(Field field);

  static constexpr std::string_view kFenPinKey = "FenPin";
  static constexpr int kFenPinChoices = 8;  // the divisor list "1" … "8"

  // Every key with its default where missing; text that is no number reads 0,
  // as the profile reads it. "ZhiShiShiJian" is never read: it is always 0.
  // A "FenPin" outside 1..8 selects "1", so a divisor of 0 is never written.
  static WaypointOptions load(const Profile& profile);

  // The text of a field: what the shown fields hold and what the hidden ones
  // will be written back as.
  const std::string& text(Field field) const { return texts_[field]; }
  // Only the shown fields are edited; the hidden ones keep what was loaded.
  void setText(Field field, std::string text);
  // 0 .. kFenPinChoices - 1; "FenPin" is the index + 1.
  int fenPinIndex() const { return fenPinIndex_; }
  void setFenPinIndex(int index);

  struct Problem {
    Field field;
    std::string message;
  };
  // The first shown field whose text is refused. A hidden value outside its
  // range came from the file and goes back as it came: nobody can correct it
  // on this page, so it never blocks the sheet.
  std::optional<Problem> validate() const;
  // The ten keys, once validate() found nothing.
  std::vector<ProfileEntry> profileEntries() const;

 private:
  std::array<std::string, kFieldCount> texts_;
  int fenPinIndex_ = 0;
};

}  // namespace tarsel
