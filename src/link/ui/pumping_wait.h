#pragma once

namespace tarsel {

// Waits `ms` milliseconds while the program keeps handling its events, except
// keyboard and mouse input, which is dropped, so the operator cannot start
// anything in the middle of a multi-frame send. Used between frames that must
// not follow each other too closely. A quit ends the wait early and still
// quits the program. Returns false when a quit ended it.
bool pumpingWait(int ms);

}  // namespace tarsel
