/*
 * These free functions change a SkywayPath only through its set, remove and swapWithNext calls,
 * and most of them return the row the editor should select next. Each one leaves the path
 * unchanged for a row outside it.
 */
#include "path/waypoint_editing.h"

#include <algorithm>

#include "path/ap_firmware.h"

namespace tarsel {
namespace {

// Circling at the first point without a time limit, as new firmware counts it.
constexpr uint16_t kUnlimitedCircleTime = 65535;
constexpr uint8_t kEnableCircle = 1;

}  // namespace

void applyOpeningRules(SkywayPath& path, std::optional<int> apVersion) {
  if (path.empty() || !apVersion) return;
  // The change is made on a copy and written back with one set call.
  SkywayPoint first = path[0];
  if (isNewFirmware(apVersion)) {
    // Only the circle time changes here; new firmware keeps whatever speed code the first point
    // has.
    first.circleTime = kUnlimitedCircleTime;
  } else {
    first.circleTime = 0;
    first.speedCode = kEnableCircle;
  }
  path.set(0, first);
}

std::optional<size_t> deletePoint(SkywayPath& path, size_t row) {
  // Even when remove refuses the row, a clamped selection comes back; for example, row 7 of a
  // three-point path selects row 2.
  if (!path.remove(row)) return path.empty() ? std::nullopt : std::optional<size_t>(std::min(row, path.size() - 1));
  if (path.empty()) return std::nullopt;
  // For example, deleting row 2 of three points leaves two, and min(2, 1) selects row 1, the new
  // last row.
  return std::min(row, path.size() - 1);
}

size_t moveUp(SkywayPath& path, size_t row) {
  if (row == 0 || row >= path.size()) return row;
  // Swapping the pair that starts one row above moves the point up; for example, row 3 becomes row
  // 2.
  path.swapWithNext(row - 1);
  return row - 1;
}

size_t moveDown(SkywayPath& path, size_t row) {
  // The row comes back unchanged whenever swapWithNext returns false.
  if (!path.swapWithNext(row)) return row;
  return row + 1;
}

bool applyField(SkywayPath& path, size_t row, FieldValue value, bool sameAltitudeToAll) {
  if (row >= path.size()) return false;
  SkywayPoint point = path[row];
  switch (value.field) {
    case EditedField::Longitude:
      point.longitude = value.value;
      break;
    case EditedField::Latitude:
      point.latitude = value.value;
      break;
    case EditedField::Altitude:
      // The casts truncate toward zero, so whole-number fields rely on readBox having accepted
      // only whole numbers and ranges that fit.
      point.altitude = int32_t(value.value);
      break;
    case EditedField::SnapshotMode:
      point.snapshotMode = int32_t(value.value);
      break;
    case EditedField::SpeedCode:
      point.speedCode = uint8_t(value.value);
      break;
    case EditedField::CircleTime:
      point.circleTime = uint16_t(value.value);
      break;
  }
  path.set(row, point);
  // The altitude copied is the edited point's altitude after this change, even when the field
  // edited was not the altitude. Points that already have it are skipped, so set is called only
  // for points that differ.
  if (sameAltitudeToAll) {
    for (size_t i = 0; i < path.size(); ++i) {
      if (path[i].altitude == point.altitude) continue;
      SkywayPoint other = path[i];
      other.altitude = point.altitude;
      path.set(i, other);
    }
  }
  return true;
}

}  // namespace tarsel
