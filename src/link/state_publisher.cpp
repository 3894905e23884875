#include "link/state_publisher.h"

namespace tarsel {

void StatePublisher::publishState(const AircraftState& state) {
  // The readers get a copy of their own: a reader may publish again (a modal box
  // lets the next frame in), and the argument may be the current state itself.
  const AircraftState record = state;
  current_ = record;
  flightMode_ = record.flightMode();
  if (recordHandler_) recordHandler_(record);
  if (alertMonitor_) alertMonitor_(record);
}

void StatePublisher::logState(const AircraftState& state) {
  log_.append(state);  // a full log still shows and records every state
  if (linkReader_) linkReader_(state);
  publishState(state);
}

}  // namespace tarsel
