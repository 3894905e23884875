/*
 * Builds the three grey pages of the flight data bar from constant tables of label, object name
 * and sample text. Label/readout pairs go into grid column pairs, and each readout is sized to its
 * widest expected text. On each record, the flight data and other data pages compute their texts
 * with the format functions and copy them into the readouts. The flight data page maps readouts to
 * texts by pointer to member, the other data page by position. The compass page shows six magnet
 * readings and keeps the operator's magnet number in the profile, reading it at construction and
 * writing it on each accepted entry.
 */
#include "ui/flight_data_pages.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <initializer_list>

#include "base/profile.h"
#include "ui/readout_field.h"

namespace tarsel {
namespace {

void paintPageGrey(QWidget* page) {
  QPalette pal = page->palette();
  pal.setColor(QPalette::Window, kDataPageGrey);
  page->setPalette(pal);
  // A child widget does not paint its Window colour unless auto-fill is on, so without this the
  // page would show its parent's background.
  page->setAutoFillBackground(true);
}

constexpr int kColumnGap = 14;  // between one label/readout pair and the next

QGridLayout* readoutGrid(QWidget* page) {
  auto* grid = new QGridLayout(page);
  grid->setHorizontalSpacing(6);
  grid->setVerticalSpacing(3);
  grid->setContentsMargins(8, 6, 8, 6);
  return grid;
}

// The widest of the texts a readout shows in words, in this edition's words.
QString widestOf(const std::vector<std::string>& wordings) {
  // Measured in the application's default font; an empty list gives an empty text, and on a tie
  // the earlier wording stays.
  QFontMetrics metrics{QFont()};
  QString widest;
  for (const std::string& w : wordings) {
    QString text = QString::fromStdString(w);
    if (metrics.horizontalAdvance(text) > metrics.horizontalAdvance(widest)) widest = text;
  }
  return widest;
}

// One label and its readout, in a grid of label/readout column pairs. The
// label is a marked text (context "tarsel::FlightDataPages"), shown translated.
ReadoutField* addReadout(QGridLayout* grid, int row, int column, const char* label, const char* name,
                         const QString& widest) {
  // The readout is sized from the sample text, so it keeps its width whatever value arrives.
  auto* field = new ReadoutField(widest);
  field->setObjectName(QString::fromUtf8(name));
  // Translated at run time; a label with no translation, such as "M1", shows as given.
  auto* caption = new QLabel(QCoreApplication::translate("tarsel::FlightDataPages", label));
  // Only pairs after the first get the gap, so the first label stays against the grid margin.
  if (column > 0) caption->setContentsMargins(kColumnGap, 0, 0, 0);
  grid->addWidget(caption, row, 2 * column);
  grid->addWidget(field, row, 2 * column + 1);
  return field;
}

// The slack goes to the right and to the bottom, so the readouts stay together
// at the top left however large the bar is made.
void finishGrid(QGridLayout* grid) {
  // columnCount and rowCount are one past the last used column and row, so the stretch goes to an
  // empty column and an empty row.
  grid->setColumnStretch(grid->columnCount(), 1);
  grid->setRowStretch(grid->rowCount(), 1);
}

struct FlightDataRow {
  const char* label;
  const char* name;
  const char* widest;
  FieldText FlightDataTexts::*member;  // nullptr: shown but not filled
};

// Four groups: GPS, velocities and vibration, the sticks against their
// centres, and the motor balance with its readings.
const std::initializer_list<std::initializer_list<FlightDataRow>> kFlightDataColumns = {
    {{QT_TRANSLATE_NOOP("tarsel::FlightDataPages", "GPS Time"), "gpsTime", "2099-12-31 31:59:59",
      &FlightDataTexts::gpsTime},
     {QT_TRANSLATE_NOOP("tarsel::FlightDataPages", "Satellites"), "satellites", "255 ", &FlightDataTexts::satellites},
     {QT_TRANSLATE_NOOP("tarsel::FlightDataPages", "Lattitude "), "latitude", "-180.0000000",
      &FlightDataTexts::latitude},
     {QT_TRANSLATE_NOOP("tarsel::FlightDataPages", "Longtitude "), "longitude", "-180.0000000",
      &FlightDataTexts::longitude},
     {QT_TRANSLATE_NOOP("tarsel::FlightDataPages", "GPS Alt"), "gpsAlt", "-00000.0", nullptr},
     {QT_TRANSLATE_NOOP("tarsel::FlightDataPages", "GPS Speed"), "gpsSpeed", "-00000.0", nullptr}},
    {{QT_TRANSLATE_NOOP("tarsel::FlightDataPages", "GPS Velx(cm)"), "gpsVelx", "-32767 ", &FlightDataTexts::gpsVelx},
     {QT_TRANSLATE_NOOP("tarsel::FlightDataPages", "GPS Vely(cm)"), "gpsVely", "-32767 ", &FlightDataTexts::gpsVely},
     {QT_TRANSLATE_NOOP("tarsel::FlightDataPages", "xekf Velx"), "xekfVelx", "-32767 ", &FlightDataTexts::xekfVelx},
     {QT_TRANSLATE_NOOP("tarsel::FlightDataPages", "xekf Vely"), "xekfVely", "-32767 ", &FlightDataTexts::xekfVely},
     {QT_TRANSLATE_NOOP("tarsel::FlightDataPages", "xekf Veld"), "xekfVeld", "-32767 ", &FlightDataTexts::xekfVeld},
     {QT_TRANSLATE_NOOP("tarsel::FlightDataPages", "Shake "), "shake", "255", &FlightDataTexts::shake}},
    {{QT_TRANSLATE_NOOP("tarsel::FlightDataPages", "Rudder"), "rudder", "R255", &FlightDataTexts::rudder},
     {QT_TRANSLATE_NOOP("tarsel::FlightDataPages", "Elevator"), "elevator", "R255", &FlightDataTexts::elevator},
     {QT_TRANSLATE_NOOP("tarsel::FlightDataPages", "Aileron"), "aileron", "D255", &FlightDataTexts::aileron},
     {QT_TRANSLATE_NOOP("tarsel::FlightDataPages", "Throttle"), "throttle", "-55", &FlightDataTexts::throttle},
     {QT_TRANSLATE_NOOP("tarsel::FlightDataPages", "Vibrate"), "vibrate", "R-L99", &FlightDataTexts::vibrate},
     {QT_TRANSLATE_NOOP("tarsel::FlightDataPages", "RC"), "rc", "Disable", &FlightDataTexts::rc}},
    {{QT_TRANSLATE_NOOP("tarsel::FlightDataPages", "Motor Balance "), "motorBalance", "Turn the motor imbalance255",
      &FlightDataTexts::motorBalance},
     {QT_TRANSLATE_NOOP("tarsel::FlightDataPages", "Elevator"), "balanceElevator", "R255",
      &FlightDataTexts::balanceElevator},
     {QT_TRANSLATE_NOOP("tarsel::FlightDataPages", "Aileron"), "balanceAileron", "D255",
      &FlightDataTexts::balanceAileron},
     {QT_TRANSLATE_NOOP("tarsel::FlightDataPages", "Real Throttle"), "realThrottle", "-55",
      &FlightDataTexts::realThrottle}},
};

struct OtherDataRow {
  const char* label;
  const char* name;
  const char* widest;
};

// Rows are flattened column by column into fields_, so this order must match the texts array in
// updateFromRecord, and the serial number lands at index 1.
const std::initializer_list<std::initializer_list<OtherDataRow>> kOtherDataColumns = {
    {{QT_TRANSLATE_NOOP("tarsel::FlightDataPages", "AP Version"), "apVersion", "165535"},
     {QT_TRANSLATE_NOOP("tarsel::FlightDataPages", "Serial Number"), "serialNumber", "65535"},
     {QT_TRANSLATE_NOOP("tarsel::FlightDataPages", "Course angle(Deg)"), "courseAngle", "-180.0"},
     {QT_TRANSLATE_NOOP("tarsel::FlightDataPages", "AI angle(Deg)"), "aiAngle", "R 180,D 180"},
     {QT_TRANSLATE_NOOP("tarsel::FlightDataPages", "Static Angle(Deg)"), "staticAngle", "R 180,D 90"}},
    {{QT_TRANSLATE_NOOP("tarsel::FlightDataPages", "Batt Current"), "battCurrent", "255 A"},
     {QT_TRANSLATE_NOOP("tarsel::FlightDataPages", "Batt mAh"), "battMah", "65535 mAH"},
     {QT_TRANSLATE_NOOP("tarsel::FlightDataPages", "AP Volt"), "apVolt", "319.99 V"},
     {QT_TRANSLATE_NOOP("tarsel::FlightDataPages", "Distance to Home"), "distanceHome", "65535 m"},
     {QT_TRANSLATE_NOOP("tarsel::FlightDataPages", "Photo Num"), "photoNum", "65535"}},
};

// Index of the serial number readout in that flattened order: first column, second row.
constexpr size_t kSerialNumberRow = 1;
constexpr int kMaxMagnetNum = 999;  // the field takes up to three digits

}  // namespace

FlightDataPage::FlightDataPage(QWidget* parent) : QWidget(parent) {
  paintPageGrey(this);
  QGridLayout* grid = readoutGrid(this);
  int column = 0;
  for (const auto& rows : kFlightDataColumns) {
    int row = 0;
    for (const FlightDataRow& r : rows) {
      // The readouts that show words fit every wording of this edition.
      QString widest = QString::fromUtf8(r.widest);
      // The two worded readouts are sized from the translated wordings instead of the table's
      // English sample, so a longer translation still fits.
      if (r.member == &FlightDataTexts::motorBalance) widest = widestOf(motorBalanceWordings());
      if (r.member == &FlightDataTexts::rc) widest = widestOf(rcWordings());
      ReadoutField* field = addReadout(grid, row++, column, r.label, r.name, widest);
      // Rows without a member, "GPS Alt" and "GPS Speed", are laid out but left out of fields_, so
      // they keep their initial text.
      if (r.member) fields_.push_back({field, r.member});
    }
    ++column;
  }
  finishGrid(grid);
}

void FlightDataPage::updateFromRecord(const AircraftState& s) {
  FlightDataTexts texts = flightDataTexts(s);
  // Each readout takes the FieldText its member points to, text and colour together.
  for (const auto& [field, member] : fields_) field->setField(texts.*member);
  // Stored after the readouts are set, so lastShown() matches what is on screen.
  last_ = std::move(texts);
}

OtherDataPage::OtherDataPage(QWidget* parent) : QWidget(parent) {
  paintPageGrey(this);
  QGridLayout* grid = readoutGrid(this);
  int column = 0;
  for (const auto& rows : kOtherDataColumns) {
    int row = 0;
    for (const OtherDataRow& r : rows)
      fields_.push_back(addReadout(grid, row++, column, r.label, r.name, QString::fromUtf8(r.widest)));
    ++column;
  }
  finishGrid(grid);
}

void OtherDataPage::updateFromRecord(const AircraftState& s) {
  OtherDataTexts t = otherDataTexts(s);
  // An empty placeholder keeps the texts array full; the serial readout skips it below when no
  // serial number came.
  std::string serial = t.serialNumber.value_or(std::string());
  // In the order of kOtherDataColumns.
  const std::string* texts[] = {&t.apVersion,   &serial,    &t.courseAngle, &t.aiAngle,      &t.staticAngle,
                                &t.battCurrent, &t.battMah, &t.apVolt,      &t.distanceHome, &t.photoNum};
  // fields_ and texts both hold ten entries; a row added to the table needs its text added here at
  // the same position.
  for (size_t i = 0; i < fields_.size(); ++i) {
    // Small values are not serial numbers; the last real one stays on screen.
    if (i == kSerialNumberRow && !t.serialNumber) continue;
    fields_[i]->setPlainText(*texts[i]);
  }
  volts_ = t.volts;
}

CompassPage::CompassPage(Profile& profile, QWidget* parent)
    : QWidget(parent),
      profile_(profile),
      magnetEdit_(new QLineEdit),
      ok_(new QPushButton(tr("OK"))),
      magnetNum_(profile.getInt(kMagnetNumSection, kMagnetNumKey, kDefaultMagnetNum)) {
  paintPageGrey(this);
  QGridLayout* grid = readoutGrid(this);
  for (int i = 0; i < 6; ++i) {
    std::string label = "M" + std::to_string(i + 1);
    // i % 3 and i / 3 put M1 to M3 in the first column pair and M4 to M6 in the second, three rows
    // each.
    magnets_[i] = addReadout(grid, i % 3, i / 3, label.c_str(), label.c_str(), "255");
  }
  // A stored value of 0 or less reads as the default, like a typed one.
  if (magnetNum_ < 1) magnetNum_ = kDefaultMagnetNum;
  magnetEdit_->setObjectName("magnetNum");
  // The validator accepts 0 to 999, and 0 becomes 1 when accepted. With a validator, Qt emits
  // returnPressed only for acceptable input, so Return on an empty field does nothing, while OK
  // still reads it as 1.
  magnetEdit_->setValidator(new QIntValidator(0, kMaxMagnetNum, magnetEdit_));
  // Wide enough for four digits plus room for the frame.
  magnetEdit_->setFixedWidth(magnetEdit_->fontMetrics().horizontalAdvance("0000") + 16);
  magnetEdit_->setText(QString::number(magnetNum_));
  auto* row = new QHBoxLayout;
  row->addWidget(magnetEdit_);
  row->addWidget(ok_);
  row->addStretch();
  auto* caption = new QLabel(tr("Magnet Num"));
  caption->setContentsMargins(kColumnGap, 0, 0, 0);
  // The magnet number sits in grid columns 4 and 5, right of the two magnet column pairs.
  grid->addWidget(caption, 0, 4);
  grid->addLayout(row, 0, 5);
  finishGrid(grid);
  // OK and Return both accept, through the same slot.
  connect(ok_, &QPushButton::clicked, this, &CompassPage::acceptMagnetNum);
  connect(magnetEdit_, &QLineEdit::returnPressed, this, &CompassPage::acceptMagnetNum);
}

void CompassPage::updateFromRecord(const AircraftState& s) {
  std::array<std::string, 6> texts = compassTexts(s);
  for (size_t i = 0; i < texts.size(); ++i) magnets_[i]->setPlainText(texts[i]);
}

void CompassPage::acceptMagnetNum() {
  // The typed text is normalized and shown back, so "0" or an empty field turns into 1 in the
  // field, and only then stored.
  magnetNum_ = magnetNumFrom(magnetEdit_->text().toStdString());
  magnetEdit_->setText(QString::number(magnetNum_));
  profile_.writeInt(kMagnetNumSection, kMagnetNumKey, magnetNum_);
}

}  // namespace tarsel
