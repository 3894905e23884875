#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "path/skyway_point.h"

namespace tarsel {

// The most points a path file may hold, and the furthest an insert may grow the
// path: far above the 255 the AP can take, so only a wrong file or a wrong page
// message reaches it, and neither can fill memory.
inline constexpr size_t kMostSkywayPoints = 100000;

// The uplink numbers points with one byte: a longer path cannot go to the AP.
inline constexpr size_t kMostUploadedPoints = 255;

// An ordered skyway: points indexed from 0 (numbered from 1 for the operator and
// on the link) and the kind text, the extension of the file it was read from.
// Points change only through the operations below; each raises the revision, so
// that whatever keeps an eye on the path (the saved flag, the map's undo, the
// transfer's marks) can tell that it changed.
class SkywayPath {
 public:
  const std::vector<SkywayPoint>& points() const { return points_; }
  size_t size() const { return points_.size(); }
  bool empty() const { return points_.empty(); }
  const SkywayPoint& operator[](size_t index) const { return points_[index]; }
  const std::string& kind() const { return kind_; }
  void setKind(std::string kind) { kind_ = std::move(kind); }
  uint64_t revision() const { return revision_; }

  void append(const SkywayPoint& point);
  // Points from index on move up by one. Beyond the end the path first grows
  // with default points, so that the new point lands at index; false (and
  // nothing changes) when index is kMostSkywayPoints or more.
  bool insert(size_t index, const SkywayPoint& point);
  // False (and nothing changes) for an index outside the path.
  bool set(size_t index, const SkywayPoint& point);
  bool remove(size_t index);
  // Swaps the point at index with the one after it.
  bool swapWithNext(size_t index);
  void clear();
  // Points and kind of another path; the revision still rises.
  void replaceAll(const SkywayPath& other);
  // A whole new list of points, taken over as it is; the kind stays and the
  // revision rises once.
  void replacePoints(std::vector<SkywayPoint> points);

  // The transfer's own bookkeeping on a point (its upload state and ticks, and
  // the mark of a confirmed AP copy): not a change of the path, so the revision
  // stays and neither the saved flag nor the transfer itself takes it for one.
  // False for an index outside the path.
  bool setUploadState(size_t index, int32_t state, int32_t ticks);
  bool setChecked(size_t index, int32_t checked);

  // Only the points and kind count: two paths with the same points are equal
  // whatever their histories.
  bool operator==(const SkywayPath& other) const { return points_ == other.points_ && kind_ == other.kind_; }

 private:
  std::vector<SkywayPoint> points_;
  std::string kind_;
  uint64_t revision_ = 0;
};

// The sum of the great-circle distances between consecutive points, in km.
double pathLengthKm(const SkywayPath& path);

}  // namespace tarsel
