#include "link/state_publisher.h"

namespace tarsel {

void StatePublisher::publishState(const AircraftState& state) {
  // The readers get a copy of their own: a reader may publish again (a modal box
  // lets the next frame in), and the argument may be the current state itself.
  const AircraftState record = state;
  current_ = record;
  flightMode_ = record.flightMode();
  fromLink_ = true;
  if (recordHandler_) recordHandler_(record);
  if (alertMonitor_) alertMonitor_(record);
}

void StatePublisher::playState(const AircraftState& state) {
  const AircraftState record = state;
  setCurrentState(record);
  fromLink_ = false;
  if (recordHandler_) recordHandler_(record);
}

void StatePublisher::setCurrentState(const AircraftState& state) {
  current_ = state;
  flightMode_ = state.flightMode();
}

void StatePublisher::logState(const AircraftState& state) {
  log_.append(state);  // a full log still shows and records every state
  if (linkReader_) linkReader_(state);
  publishState(state);
}

}  // namespace tarsel
