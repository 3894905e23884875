#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "path/flight_pattern.h"
#include "path/pattern_checks.h"
#include "path/skyway_path.h"

namespace tarsel {

// The path's indices the pattern replaces, largest first: LPT1, LPT2, and SPT1
// and SPT2 each unless its index is in the list already.
std::vector<size_t> replacedIndices(const PatternCorners& corners);

// Where the pattern goes once the corners are out: the largest replaced index
// less the number replaced, plus one (the first corner's row when the corners
// were consecutive).
size_t patternInsertIndex(const std::vector<size_t>& replaced);

// How many points the path holds once the pattern replaced the corners.
size_t patternedPathSize(const SkywayPath& path, const PatternCorners& corners, const Pattern& pattern);

// Puts the pattern into the path in place of its corners: the corners removed,
// largest index first, the pattern's points inserted at patternInsertIndex, and
// the first point's circle time set to 0. The path changes once (one revision).
// False, and the path unchanged, when a corner's index lies outside the path.
bool replaceWithPattern(SkywayPath& path, const PatternCorners& corners, const Pattern& pattern);

// What Make leads to: the pattern generated from the plan (its start point with
// the editor's snapshot mode) replacing the plan's corners. Returns the pattern
// put in; its points are empty when a corner lay outside the path (then
// unchanged).
Pattern applyPatternPlan(SkywayPath& path, const PatternPlan& plan, int32_t startSnapshotMode);

}  // namespace tarsel
