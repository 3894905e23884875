#pragma once

#include <QWidget>

#include <array>
#include <optional>
#include <utility>
#include <vector>

#include "link/aircraft_state.h"
#include "ui/flight_data_format.h"

class QLineEdit;
class QPushButton;

namespace tarsel {

class Profile;
class ReadoutField;

// The pages of the flight data bar share the bar's light grey; readouts with
// no colour of their own are transparent over it.
inline const QColor kDataPageGrey(227, 228, 230);

// "FlightData": GPS, velocities, sticks, throttle, motor balance and RC, with
// the coloured readouts. Each readout's object name is the field it shows
// (e.g. "vibrate", "balanceElevator").
class FlightDataPage : public QWidget {
  Q_OBJECT
 public:
  explicit FlightDataPage(QWidget* parent = nullptr);
  void updateFromRecord(const AircraftState& s);

  // The values the page keeps for its colours, from the last record shown.
  const std::optional<FlightDataTexts>& lastShown() const { return last_; }

 private:
  std::vector<std::pair<ReadoutField*, FieldText FlightDataTexts::*>> fields_;
  std::optional<FlightDataTexts> last_;
};

// "OtherData": AP version and serial number, angles, battery, distance, photos.
class OtherDataPage : public QWidget {
  Q_OBJECT
 public:
  explicit OtherDataPage(QWidget* parent = nullptr);
  void updateFromRecord(const AircraftState& s);

  // The AP supply voltage of the last record shown.
  double apVolts() const { return volts_; }

 private:
  std::vector<ReadoutField*> fields_;
  double volts_ = 0;
};

// The compass page: the six magnet readings "M1".."M6" and the operator's
// "Magnet Num", kept in the profile ("MagnetNum"/"Num").
class CompassPage : public QWidget {
  Q_OBJECT
 public:
  explicit CompassPage(Profile& profile, QWidget* parent = nullptr);
  void updateFromRecord(const AircraftState& s);

  int magnetNum() const { return magnetNum_; }
  QLineEdit* magnetNumEdit() const { return magnetEdit_; }
  QPushButton* okButton() const { return ok_; }

 private:
  void acceptMagnetNum();

  Profile& profile_;
  std::array<ReadoutField*, 6> magnets_{};
  QLineEdit* magnetEdit_;
  QPushButton* ok_;
  int magnetNum_;
};

inline constexpr const char* kMagnetNumSection = "MagnetNum";
inline constexpr const char* kMagnetNumKey = "Num";

}  // namespace tarsel
