/*
 * Each poll reads CGameGan once and shows the reading in the correction window while it is
 * visible. While enabled and read, it sends one stick frame. tell keeps the status bar in step and
 * passes on only changes.
 */
#include "input/ui/station_joystick.h"

#include "input/ui/joystick_correction_window.h"

namespace tarsel {

StationJoystick::StationJoystick(Profile& profile, Dialogs& dialogs, Hooks hooks, QWidget* windowParent)
    : gameGan_(), hooks_(std::move(hooks)) {
  gameGan_.loadSettings(profile);
  gameGan_.initDevice();
  window_ = new JoystickCorrectionWindow(gameGan_, profile, dialogs, windowParent);
  window_->hide();
}

StationJoystick::~StationJoystick() {
  delete window_;
}

void StationJoystick::poll() {
  const CGameGan::Poll p = gameGan_.poll();
  if (p.reading && window_->isVisible()) window_->showReading(*p.reading);
  const bool enabled = hooks_.enabled && hooks_.enabled();
  // A loss matters only if the last poll was steering; otherwise no deflection is being held.
  if (p.lost && steering_) {
    // The AP would otherwise hold the last deflection until its own timeout.
    hooks_.send(neutralStickFrame());
    tell(Notice::Lost);
  }
  steering_ = enabled && p.reading.has_value();
  if (steering_) {
    hooks_.send(stickFrame(p.reading->pulses));
    tell(Notice::None);
  } else if (enabled && notice_ == Notice::None) {
    tell(Notice::NotFound);
  } else if (!enabled) {
    tell(Notice::None);
  }
}

void StationJoystick::openWindow() {
  window_->show();
  window_->raise();
  window_->activateWindow();
}

void StationJoystick::tell(Notice notice) {
  if (notice == notice_) return;
  const Notice was = notice_;
  notice_ = notice;
  if (!hooks_.status) return;
  switch (notice) {
    case Notice::NotFound:
      hooks_.status(tr(kNoJoystickText));
      break;
    case Notice::Lost:
      hooks_.status(tr(kJoystickLostText));
      break;
    case Notice::None:
      if (was != Notice::None) hooks_.status(QString());
      break;
  }
}

}  // namespace tarsel
