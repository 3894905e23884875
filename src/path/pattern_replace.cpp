/*
 * Works out which path rows a pattern replaces and where it goes, then splices it in with one swap
 * of the point list. replacedIndices gives the corner rows largest first, and patternInsertIndex
 * and patternedPathSize both derive from that list. replaceWithPattern erases in that order so
 * each smaller index still points at its corner. applyPatternPlan generates the pattern and
 * returns it with no points when the splice was refused.
 */
#include "path/pattern_replace.h"

#include <algorithm>
#include <functional>
#include <utility>

namespace tarsel {

std::vector<size_t> replacedIndices(const PatternCorners& corners) {
  std::vector<size_t> indices{corners.lpt1.index, corners.lpt2.index};
  for (const PatternCorner* c : {&corners.spt1, &corners.spt2})
    if (std::find(indices.begin(), indices.end(), c->index) == indices.end()) indices.push_back(c->index);
  std::sort(indices.begin(), indices.end(), std::greater<>());
  return indices;
}

size_t patternInsertIndex(const std::vector<size_t>& replaced) {
  // With replaced {7,6,5,4} the pattern goes at 7 - 4 + 1 = 4, the row where the first corner was.
  return replaced.empty() ? 0 : replaced.front() - replaced.size() + 1;
}

size_t patternedPathSize(const SkywayPath& path, const PatternCorners& corners, const Pattern& pattern) {
  return path.size() - replacedIndices(corners).size() + pattern.points.size();
}

bool replaceWithPattern(SkywayPath& path, const PatternCorners& corners, const Pattern& pattern) {
  const std::vector<size_t> replaced = replacedIndices(corners);
  // The first entry is the largest index, so this one test covers every corner; the list always
  // holds LPT1 and LPT2, so front() has an element.
  if (replaced.front() >= path.size()) return false;
  // One new list put in whole, rather than a remove or insert per point: a
  // pattern of 1,418 points then costs one copy, and the path changes once.
  std::vector<SkywayPoint> points = path.points();
  for (size_t index : replaced) points.erase(points.begin() + std::ptrdiff_t(index));
  const size_t at = patternInsertIndex(replaced);
  points.insert(points.begin() + std::ptrdiff_t(at), pattern.points.begin(), pattern.points.end());
  if (!points.empty()) points.front().circleTime = 0;
  path.replacePoints(std::move(points));
  return true;
}

Pattern applyPatternPlan(SkywayPath& path, const PatternPlan& plan, int32_t startSnapshotMode) {
  Pattern pattern = generatePattern(plan.corners, plan.settings, startSnapshotMode);
  if (!replaceWithPattern(path, plan.corners, pattern)) pattern.points.clear();
  return pattern;
}

}  // namespace tarsel
