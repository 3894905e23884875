#pragma once

#include <QWidget>

#include <optional>

#include "link/aircraft_state.h"

class QTabWidget;

namespace tarsel {

class CompassPage;
class FlightDataPage;
class OtherDataPage;
class Profile;

// The content of the flight data bar: the pages "FlightData", "OtherData" and
// the compass page in a tab control. Only the page on screen follows the
// records; a page brought forward shows the last record at once instead of
// waiting for the next one.
class FlightDataBar : public QWidget {
  Q_OBJECT
 public:
  enum Page { kFlightData = 0, kOtherData = 1, kCompass = 2 };

  explicit FlightDataBar(Profile& profile, QWidget* parent = nullptr);

  void updateFromRecord(const AircraftState& s);

  QTabWidget* tabs() const { return tabs_; }
  FlightDataPage* flightDataPage() const { return flightData_; }
  OtherDataPage* otherDataPage() const { return otherData_; }
  CompassPage* compassPage() const { return compass_; }

 private:
  void refreshCurrentPage();

  QTabWidget* tabs_;
  FlightDataPage* flightData_;
  OtherDataPage* otherData_;
  CompassPage* compass_;
  std::optional<AircraftState> last_;
};

}  // namespace tarsel
