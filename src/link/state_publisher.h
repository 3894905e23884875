#pragma once

#include <cstdint>
#include <functional>

#include "link/aircraft_state.h"
#include "link/flight_log.h"

namespace tarsel {

// Makes a record the current state and hands it to its readers, always in the
// same order: the current state first, then the main window's per-record
// handler (wizard, recorder, panels, AP version, map marker), then the alert
// monitor, which compares it with the previous state.
class StatePublisher {
 public:
  using Reader = std::function<void(const AircraftState&)>;

  explicit StatePublisher(FlightLog& log) : log_(log) {}

  // NMEA positions and played-back records: shown, not logged.
  void publishState(const AircraftState& state);
  // A status frame from a link: appended to the flight log while it has room,
  // then published whether or not it was appended.
  void logState(const AircraftState& state);
  // A played-back record: the current state, through the per-record handler
  // (panels, recorder, map) but not the alert monitor, which watches live
  // flights only.
  void playState(const AircraftState& state);
  // Only the current state: the records a playback passes over unshown.
  void setCurrentState(const AircraftState& state);

  // Absent until the main window exists.
  void setRecordHandler(Reader reader) { recordHandler_ = std::move(reader); }
  // Absent until the alert monitor exists.
  void setAlertMonitor(Reader reader) { alertMonitor_ = std::move(reader); }
  // Reads only what the AP itself sent, before it is shown: the path transfer
  // takes the AP's point count from it, never from a played-back record.
  void setLinkReader(Reader reader) { linkReader_ = std::move(reader); }

  // Whether the record being handed out came from a link (a status frame or a
  // GPS sentence) rather than from a played-back file: the installation wizard
  // takes only what the AP on the other end says now.
  bool showingLinkRecord() const { return fromLink_; }

  const AircraftState& currentState() const { return current_; }
  uint8_t currentFlightMode() const { return flightMode_; }
  FlightLog& flightLog() { return log_; }

 private:
  FlightLog& log_;
  AircraftState current_;
  uint8_t flightMode_ = 0;
  bool fromLink_ = false;
  Reader recordHandler_;
  Reader alertMonitor_;
  Reader linkReader_;
};

}  // namespace tarsel
