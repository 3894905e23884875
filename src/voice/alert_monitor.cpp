#include "voice/alert_monitor.h"

#include <charconv>
#include <cstdlib>

namespace tarsel {
namespace {

// Control modes in which the AP flies from the station's sticks, not the remote control.
constexpr int kStationSticksModes[] = {1, 11};
constexpr int kMinSatellitesBefore = 5;  // a loss is a fall from more than this ...
constexpr int kLostSatellites = 5;       // ... to fewer than this
constexpr int kSecondsPerMinute = 60;

bool isMultiple(int64_t counter, int index) {
  // The report interval comes from an edited file: any int, taken in 64 bits.
  // A counter of 0 is where an event alert may have pushed it: a report there
  // would not wait the pause out.
  return index > 0 && counter > 0 && counter % (int64_t(AlertMonitor::kReportStepS) * index) == 0;
}

}  // namespace

std::string altitudeReport(int metres) {
  if (metres < 0) return ", Altitude is Minus " + std::to_string(-int64_t(metres));
  return ", Altitude is " + std::to_string(metres);
}

std::string voltageReport(double volts) {
  char digits[64];
  const auto r = std::to_chars(digits, digits + sizeof digits, volts, std::chars_format::fixed, 1);
  return "AP Volt Is " + std::string(digits, r.ptr);
}

AlertMonitor::AlertMonitor(Voice& voice, const VoiceSettings& settings, Divisor fenPin)
    : voice_(voice), settings_(settings), fenPin_(std::move(fenPin)) {}

int AlertMonitor::divisor() const {
  const int value = fenPin_ ? fenPin_() : 1;
  return value > 0 ? value : 1;  // 0 (an edited file) or a non-number never divides
}

void AlertMonitor::alert(bool enabled, std::string_view text, int times) {
  if (!enabled) return;
  voice_.tone(kToneHz, kToneMs);
  for (int i = 0; i < times; ++i) voice_.speak(text);
  counter_ -= kEventPause;
}

void AlertMonitor::onState(const AircraftState& state) {
  if (!voice_.present() || !state.isValidFrame()) return;
  fresh_ = true;

  const int mode = state.controlMode();
  const int rc = (mode != kStationSticksModes[0] && mode != kStationSticksModes[1]) ? 1 : 0;
  if (rc != rcEnabled_) {
    rcEnabled_ = rc;
    alert(settings_.rcState, rc ? ",RC Able" : ",RC Disable", 1);
  }

  const int armed = mode > 1 ? 1 : 0;
  if (armed != parachuteArmed_) {
    parachuteArmed_ = armed;
    alert(settings_.umState, armed ? ",Parachute Able" : ",Parachute Disable", 2);
  }

  const int satellites = state.satellites();
  if (lastSatellites_ > kMinSatellitesBefore && satellites < kLostSatellites)
    alert(settings_.gpsStarState, ",GPS Satellites is " + std::to_string(satellites), 1);
  lastSatellites_ = satellites;

  const int rpm = int(state.at(56)) * kSecondsPerMinute / divisor();
  if (rpm == 0 && engineRpm_ > kEngineRunningRpm) alert(settings_.zhuanSuState, ",Engine Off", 3);
  engineRpm_ = rpm;

  const int a = state.altitudeDm();
  const int p = state.u16(84);  // the preset is read unsigned
  if (atPresetAltitude_ && p - a > kPresetBand && !lowerAnnounced_) {
    alert(settings_.highState, ",Altitude Lower", 1);
    lowerAnnounced_ = true;
  }
  if (std::abs(a - p) < kPresetBand) {
    if (!atPresetAltitude_) alert(settings_.highState, ",Arrive Preset Altitude", 1);
    atPresetAltitude_ = true;
    lowerAnnounced_ = false;
  } else {
    atPresetAltitude_ = false;
  }

  altitudeM_ = state.altitudeWholeM();
  voltage_ = state.supplyVolts();
}

void AlertMonitor::onTick() {
  if (!fresh_) return;
  ++counter_;
  if (counter_ < 0) return;
  if (isMultiple(counter_, settings_.high)) voice_.speak(altitudeReport(altitudeM_));
  if (isMultiple(counter_, settings_.zhuanSu)) voice_.speak(",RPM is " + std::to_string(engineRpm_));
  if (isMultiple(counter_, settings_.feiKong) && voltage_ < settings_.voltThreshold)
    voice_.speak(voltageReport(voltage_));
  if (counter_ > kCounterWrap) counter_ = 0;
  if (counter_ % kFreshTicks == 0) fresh_ = false;
}

}  // namespace tarsel
