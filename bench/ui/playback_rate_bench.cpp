// The records per second the station's window really shows during a playback,
// per speed position: the main window with its panels, the recorder and the
// playback bar's timer, on a 20,000-record file, the map a no-op page. Run by
// hand:
//   QT_QPA_PLATFORM=offscreen build/release/bench/playback_rate_bench [SECONDS]
#include <QApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QThread>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "app/station.h"
#include "app/ui/qt_dialogs.h"
#include "record/playback.h"
#include "record/ui/playback_bar.h"
#include "ui/main_frame.h"

namespace {

// Accepts every map call and draws nothing.
class QuietMap : public tarsel::MapPage {
 public:
  bool call(std::string_view, const std::vector<std::string>&) override { return true; }
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  // At least half a second: a value atof cannot read gives 0, which becomes 0.5.
  const double seconds = argc > 1 ? std::max(0.5, std::atof(argv[1])) : 3.0;
  // A home per process id, for the station's files and the recording; all of it is removed at the
  // end.
  const std::filesystem::path home = std::filesystem::temp_directory_path() / ("tarsel_rate_" + std::to_string(getpid()));
  std::filesystem::create_directories(home);
  const std::string file = (home / "flight.hj").string();
  {
    std::ofstream out(file, std::ios::binary);
    tarsel::AircraftState s;
    std::memcpy(s.bytes().data(), "$STP", 4);
    for (int i = 0; i < 20000; ++i) {
      s.setF32(4, 22.5f + float(i) * 1e-5f);
      s.setF32(8, 113.9f);
      s.sealChecksum();
      out.write(reinterpret_cast<const char*>(s.bytes().data()), tarsel::AircraftState::kSize);
    }
  }
  tarsel::QtDialogs dialogs;
  tarsel::Station station(tarsel::programPathsFor("/opt/tarsel/tarsel", home.string()), dialogs);
  QuietMap map;
  station.setMapPage(map);
  station.startRecorder();
  tarsel::CMainFrame frame(station);
  frame.show();
  for (int position : {16, 20, 24, 32}) {
    if (!frame.playFile(QString::fromStdString(file))) return 1;
    QSlider* speed = frame.playbackControls()->speed();
    speed->setSliderPosition(position);
    // triggerAction(SliderMove) takes the set position into the value and emits actionTriggered,
    // so code connected to either sees the change.
    speed->triggerAction(QAbstractSlider::SliderMove);
    // Read after the speed is set, so the rate counts only records shown during the timed window.
    const size_t first = station.playback().cursor();
    QElapsedTimer clock;
    clock.start();
    QDeadlineTimer deadline(qint64(seconds * 1000));
    while (!deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    // Records advanced per second of wall time: 300 in 3,000 ms gives 100 records/s. The ideal
    // printed beside it is 1000 divided by the timer period, so 100 for a 10 ms period.
    const double rate = double(station.playback().cursor() - first) * 1000.0 / double(clock.elapsed());
    std::printf("speed %2d: period %4d ms, %7.1f records/s (ideal %.0f)\n", position, station.playback().periodMs(), rate,
                1000.0 / tarsel::timerPeriodMs(station.playback().periodMs()));
  }
  frame.close();
  // shutDown is given a sleep that blocks the GUI thread for as long as it asks.
  station.shutDown([](std::chrono::milliseconds ms) { QThread::msleep(ms.count()); });
  std::filesystem::remove_all(home);
  return 0;
}
