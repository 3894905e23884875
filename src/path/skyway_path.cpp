/*
 * Keeps a path's point list together with a revision counter that each change to the points raises
 * by one. Every editing method checks its index first and, when the index is out of range, returns
 * false without touching the list or the counter. The upload-state and checked setters change a
 * point but leave the revision as it is. pathLengthKm sums the great-circle legs over the points
 * in order.
 */
#include "path/skyway_path.h"

#include <utility>

#include "path/great_circle.h"

namespace tarsel {

void SkywayPath::append(const SkywayPoint& point) {
  points_.push_back(point);
  ++revision_;
}

bool SkywayPath::insert(size_t index, const SkywayPoint& point) {
  // On a three-point path, an insert at 5 adds default points at 3 and 4 and then the new one at
  // 5; kMostSkywayPoints bounds how far this can grow the path.
  if (index >= kMostSkywayPoints) return false;
  if (index < points_.size()) {
    points_.insert(points_.begin() + std::ptrdiff_t(index), point);
  } else {
    points_.resize(index);
    points_.push_back(point);
  }
  ++revision_;
  return true;
}

bool SkywayPath::setUploadState(size_t index, int32_t state, int32_t ticks) {
  if (index >= points_.size()) return false;
  points_[index].uploadState = state;
  points_[index].uploadTicks = ticks;
  return true;
}

bool SkywayPath::setChecked(size_t index, int32_t checked) {
  if (index >= points_.size()) return false;
  points_[index].checked = checked;
  return true;
}

bool SkywayPath::set(size_t index, const SkywayPoint& point) {
  if (index >= points_.size()) return false;
  points_[index] = point;
  ++revision_;
  return true;
}

bool SkywayPath::remove(size_t index) {
  if (index >= points_.size()) return false;
  points_.erase(points_.begin() + std::ptrdiff_t(index));
  ++revision_;
  return true;
}

bool SkywayPath::swapWithNext(size_t index) {
  // index + 1 == 0 catches the largest size_t, where index + 1 wraps to zero and would otherwise
  // pass the first test.
  if (index + 1 >= points_.size() || index + 1 == 0) return false;
  std::swap(points_[index], points_[index + 1]);
  ++revision_;
  return true;
}

void SkywayPath::clear() {
  points_.clear();
  ++revision_;
}

void SkywayPath::replaceAll(const SkywayPath& other) {
  // Copying a path onto itself is skipped, but the revision still rises.
  if (&other != this) {
    points_ = other.points_;
    kind_ = other.kind_;
  }
  ++revision_;
}

void SkywayPath::replacePoints(std::vector<SkywayPoint> points) {
  points_ = std::move(points);
  ++revision_;
}

double pathLengthKm(const SkywayPath& path) {
  double km = 0;
  // A path with fewer than two points has no legs and gives 0; greatCircleKm takes latitude before
  // longitude.
  for (size_t i = 1; i < path.size(); ++i)
    km += greatCircleKm(path[i - 1].latitude, path[i - 1].longitude, path[i].latitude, path[i].longitude);
  return km;
}

}  // namespace tarsel
