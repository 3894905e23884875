#pragma once

// The "$SETD" echo a faithful AP sends back for a point, for tests of the path transfer.
#include <cstddef>
#include <cstdint>

#include "link/frames/downlink_builders.h"
#include "path/skyway_point.h"

namespace tarsel::test {

inline PathEchoFields echoOf(const SkywayPoint& p, size_t number) {
  PathEchoFields e;
  e.pointNumber = uint8_t(number);
  e.latitude = float(p.latitude);
  e.longitude = float(p.longitude);
  e.altitude = p.altitude;
  e.snapshotMode = p.snapshotMode;
  e.speedCode = p.speedCode;
  e.circleTime = p.circleTime;
  return e;
}

}  // namespace tarsel::test
