#pragma once

#include <cstddef>
#include <optional>

#include "path/skyway_path.h"
#include "path/waypoint_fields.h"

namespace tarsel {

// What the table editor does to the first point as it opens, by the firmware
// known then: new firmware circles there without a time limit (circle time
// 65535); old firmware circles there (speed code 1, "Enable Circle") with no
// time limit of its own (circle time 0). With no AP status seen yet nothing is
// rewritten: code 1 on an AP that turns out to be new would be a 0.04 m/s leg.
// Nothing for an empty path.
void applyOpeningRules(SkywayPath& path, std::optional<int> apVersion);

// "Delete" on the selected row: the row left selected is the one that took its
// place, or the new last row; none once the path is empty (and nothing changes
// for a row outside the path).
std::optional<size_t> deletePoint(SkywayPath& path, size_t row);

// "Move Up" / "Move Down": the point changes places with its neighbour and the
// selection goes with it; at either end nothing moves. The row selected after.
size_t moveUp(SkywayPath& path, size_t row);
size_t moveDown(SkywayPath& path, size_t row);

// Sets one field of the point at row; with sameAltitudeToAll ("Use Same ALT to
// All" ticked), that point's altitude then goes to every point. False (and
// nothing changes) for a row outside the path.
bool applyField(SkywayPath& path, size_t row, FieldValue value, bool sameAltitudeToAll = false);

}  // namespace tarsel
