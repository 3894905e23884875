#pragma once

#include <QProcess>
#include <QString>
#include <cstdint>

namespace tarsel {

// The simulated aircraft of "--demo": tarsel-sim from beside the station,
// speaking UDP on loopback, stopped when the station closes.
class DemoSimulator {
 public:
  // How long the simulator may take to say it is ready, and to end when asked.
  static constexpr int kStartTimeoutMs = 5000;
  static constexpr int kStopTimeoutMs = 3000;

  ~DemoSimulator();

  // A loopback UDP port nobody uses at this moment, for the simulator to listen on.
  static uint16_t freeLoopbackPort();

  // Starts the simulator listening on simPort and sending to stationPort, both
  // on 127.0.0.1, and waits for its ready line. On failure error says why.
  bool start(uint16_t simPort, uint16_t stationPort, QString* error);
  void stop();

 private:
  QProcess process_;
};

}  // namespace tarsel
