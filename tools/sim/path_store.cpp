/*
 * Keeps the AP's path points in an array of optionals indexed directly by their one-byte point
 * number, with slot 0 never filled. store fills a slot, setCount clears every slot above the new
 * count, and point and points read the slots back, points in number order. echoOf and framesOf are
 * static conversions: a stored point to its echo fields, and a loaded path to point frames through
 * pathPointFields.
 */
#include "sim/path_store.h"

#include "path/path_transfer.h"

namespace tarsel::sim {

bool PathStore::store(const PathPointFrameFields& point) {
  if (point.pointNumber == 0) return false;
  points_[point.pointNumber] = point;
  return true;
}

void PathStore::setCount(uint8_t count) {
  count_ = count;
  // count is promoted to int, so the loop runs to 255 without wrapping; for example, count 3
  // clears slots 4 to 255, and count 0 clears every stored point.
  for (int n = count + 1; n <= kMaxPoints; ++n) points_[n].reset();
}

const PathPointFrameFields* PathStore::point(int number) const {
  if (number < 1 || number > kMaxPoints || !points_[number]) return nullptr;
  return &*points_[number];
}

std::vector<PathPointFrameFields> PathStore::points() const {
  std::vector<PathPointFrameFields> out;
  for (const auto& p : points_)
    if (p) out.push_back(*p);
  return out;
}

PathEchoFields PathStore::echoOf(const PathPointFrameFields& point) {
  PathEchoFields e;
  e.pointNumber = point.pointNumber;
  e.latitude = point.latitude;
  e.longitude = point.longitude;
  e.altitude = point.altitude;
  e.snapshotMode = point.snapshotLow;
  e.reservedWord = kReservedWord;
  e.speedCode = point.speedCode;
  e.circleTime = point.circleTime;
  e.reserved1 = e.reserved2 = e.reserved3 = kReservedByte;
  return e;
}

bool PathStore::framesOf(const SkywayPath& path, std::vector<PathPointFrameFields>& frames) {
  frames.clear();
  // frames was cleared first, so a path of 256 or more points leaves it empty rather than partly
  // filled.
  if (path.size() > size_t(kMaxPoints)) return false;
  for (size_t i = 0; i < path.size(); ++i) frames.push_back(pathPointFields(path.points()[i], i));
  return true;
}

}  // namespace tarsel::sim
