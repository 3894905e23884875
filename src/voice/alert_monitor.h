#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "link/aircraft_state.h"
#include "voice/voice.h"
#include "voice/voice_settings.h"

namespace tarsel {

// Turns changes in the live telemetry into spoken alerts, and speaks the
// periodic altitude, engine speed and voltage reports. It has no clock: the
// main frame's one-second ticks are its time.
class AlertMonitor {
 public:
  // The engine-speed divisor, read where the program keeps it each time it is
  // used: the options page changes it while the station runs.
  using Divisor = std::function<int()>;

  static constexpr int kToneHz = 750;
  static constexpr int kToneMs = 200;
  // Ticks an event alert holds the periodic reports back.
  static constexpr int kEventPause = 5;
  // Seconds per step of a report interval index.
  static constexpr int kReportStepS = 5;
  // The counter starts again past this many ticks.
  static constexpr int kCounterWrap = 1000;
  // Fresh telemetry is looked for again at every multiple of this many ticks,
  // so reports stop within that many ticks after the frames stop.
  static constexpr int kFreshTicks = 3;
  // The preset-altitude band, in the altitude field's units (decimetres).
  static constexpr int kPresetBand = 15;
  // An engine faster than this that reads 0 has stopped.
  static constexpr int kEngineRunningRpm = 100;

  AlertMonitor(Voice& voice, const VoiceSettings& settings, Divisor fenPin);

  // Every live status frame. Anything else (a record made from NMEA sentences,
  // a damaged frame) is ignored: its zero fields would read as lost satellites,
  // a switched remote control and a stopped engine.
  void onState(const AircraftState& state);
  // Once a second.
  void onTick();

  const VoiceSettings& settings() const { return settings_; }
  int64_t tickCounter() const { return counter_; }
  bool fresh() const { return fresh_; }

 private:
  void alert(bool enabled, std::string_view text, int times);
  int divisor() const;

  Voice& voice_;
  VoiceSettings settings_;
  Divisor fenPin_;

  int rcEnabled_ = 0;
  int parachuteArmed_ = 0;
  int lastSatellites_ = 0;
  int engineRpm_ = 0;
  int altitudeM_ = 0;  // whole metres, as the panel shows them
  double voltage_ = 0.0;
  bool atPresetAltitude_ = false;
  bool lowerAnnounced_ = false;
  // 64 bits: event alerts may push it down faster than ticks bring it back.
  int64_t counter_ = 0;
  bool fresh_ = false;
};

// The report texts, exactly as spoken.
std::string altitudeReport(int metres);
std::string voltageReport(double volts);

}  // namespace tarsel
