/*
 * Holds three data pages in a tab control and passes each aircraft record only to the page on
 * screen. The record is kept, and a tab change replays it to the newly shown page, so a page
 * brought forward never waits for the next record.
 */
#include "ui/flight_data_bar.h"

#include <QTabWidget>
#include <QVBoxLayout>

#include "ui/flight_data_pages.h"

namespace tarsel {

FlightDataBar::FlightDataBar(Profile& profile, QWidget* parent)
    : QWidget(parent),
      tabs_(new QTabWidget),
      flightData_(new FlightDataPage),
      otherData_(new OtherDataPage),
      compass_(new CompassPage(profile)) {
  tabs_->addTab(flightData_, tr("FlightData"));
  tabs_->addTab(otherData_, tr("OtherData"));
  tabs_->addTab(compass_, tr("Compass"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(tabs_);
  connect(tabs_, &QTabWidget::currentChanged, this, [this] { refreshCurrentPage(); });
}

void FlightDataBar::updateFromRecord(const AircraftState& s) {
  last_ = s;
  refreshCurrentPage();
}

void FlightDataBar::refreshCurrentPage() {
  if (!last_) return;
  switch (tabs_->currentIndex()) {
    case kFlightData:
      flightData_->updateFromRecord(*last_);
      break;
    case kOtherData:
      otherData_->updateFromRecord(*last_);
      break;
    // Covers the compass tab, the only index left.
    default:
      compass_->updateFromRecord(*last_);
      break;
  }
}

}  // namespace tarsel
