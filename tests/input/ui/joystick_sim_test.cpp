// The station with a joystick (SDL's virtual one) against the real simulator over loopback UDP.
#include <SDL.h>
#include <unistd.h>

#include <QCheckBox>
#include <QTest>
#include <fstream>
#include <regex>

#include "app/station.h"
#include "input/ui/sdl_runtime.h"
#include "input/ui/station_joystick.h"
#include "link/flight_log.h"
#include "link/frames/command_table.h"
#include "link/wifi/wifi_link.h"
#include "support/scripted_dialogs.h"
#include "support/sim_process.h"
#include "support/temp_dir.h"
#include "ui/flight_control_panel.h"
#include "ui/main_frame.h"

namespace tarsel {
namespace {

class JoystickSimTest : public QObject {
  Q_OBJECT
 private slots:
  void fullRightRollFliesEastAtTwentyFramesASecond() {
    // The joystick and game-controller subsystems are brought up before the virtual stick is
    // attached, so the station's joystick, built later with the frame, can find the stick.
    SdlLease sdl(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER);
    // SDL adds a flight stick with 4 axes, 4 buttons and no hats. The call returns its device
    // index, or a negative number on failure.
    const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_FLIGHT_STICK, 4, 4, 0);
    QVERIFY(index >= 0);
    SDL_Joystick* stick = SDL_JoystickOpen(index);
    QVERIFY(stick);

    test::TempDir dir;
    // Each process gets an even base from 42000 to 51998. The simulator listens on the base and
    // the station on base + 1, so parallel runs on one machine seldom collide. For example, pid
    // 12345 gives 12345 % 5000 = 2345, so the base is 42000 + 4690 = 46690 and the station port is
    // 46691.
    const int base = 42000 + int(::getpid() % 5000) * 2;
    const std::string simPort = std::to_string(base), stationPort = std::to_string(base + 1);
    test::SimProcess sim;
    const std::string ready =
        sim.start({"--udp", "--listen", "127.0.0.1:" + simPort, "--station", "127.0.0.1:" + stationPort,
                   "--station-sticks", "--log", (dir / "sim.log").string(), "--seed", "7"});
    QVERIFY2(!ready.empty(), "the simulator started");

    test::ScriptedDialogs dialogs;
    Station station(programPathsFor("/opt/tarsel/tarsel", dir.path().string()), dialogs, Edition::English);
    // The peer and local port are written before the frame exists and before the link is started,
    // which pairs the station with the simulator's two addresses.
    station.profile().writeString("Settings", "WifiPeer", "127.0.0.1:" + simPort);
    station.profile().writeString("Settings", "WifiLocalPort", stationPort);
    CMainFrame frame(station);
    // The virtual stick was attached before the frame was built, so the frame's joystick must
    // already see it.
    QVERIFY(frame.joystick().present());
    // Datagrams arrive on the link's own thread and are parsed on this one, as in the station.
    station.wifiLink().setDataArrived([&frame, &station] {
      QMetaObject::invokeMethod(
          &frame, [&station] { station.wifiLink().drainAndParse(); }, Qt::QueuedConnection);
    });
    // Unhook is declared after station and frame, so it is destroyed first. It clears the callback
    // before the objects that the callback captures are destroyed.
    struct Unhook {
      Station& s;
      ~Unhook() { s.wifiLink().setDataArrived(nullptr); }
    } unhook{station};
    QVERIFY(station.startWifiLink());
    QVERIFY(station.openWifiDataConnection());

    // This returns the newest record, or a default-constructed state while the log is still empty.
    auto last = [&station]() -> AircraftState {
      const FlightLog& log = station.flightLog();
      return log.count() ? log.at(log.count() - 1) : AircraftState{};
    };
    // A nonzero longitude marks the first positioned record. On timeout, the failure text gives
    // the record count and the first 600 characters of the simulator's log.
    const bool positioned = QTest::qWaitFor([&] { return last().longitude() != 0.0f; }, 20000);
    QVERIFY2(positioned, qPrintable(QString("%1 records; simulator log:\n%2")
                                        .arg(station.flightLog().count())
                                        .arg(QString::fromStdString(test::readFile(dir / "sim.log")).left(600))));
    QCOMPARE(int(last().controlMode()), 1);

    // Four yes answers are queued for the questions the take-off command may ask.
    for (int i = 0; i < 4; ++i) dialogs.answer(true);
    QVERIFY(station.runCommand(*findCommand("  Auto   Take Off")));
    QVERIFY(QTest::qWaitFor([&] { return last().altitudeWholeM() >= 5; }, 30000));

    const float startLongitude = last().longitude();
    const float startLatitude = last().latitude();
    // The axis is set before the box is ticked, so the first frame already carries full roll.
    SDL_JoystickSetVirtualAxis(stick, 0, 32767);  // full right roll
    frame.controlPanel()->joystickBox()->setChecked(true);
    QTest::qWait(3000);
    frame.controlPanel()->joystickBox()->setChecked(false);
    // The wait lets the last frames and telemetry arrive before the distance is measured.
    QTest::qWait(300);
    // The degrees of longitude are turned into metres: 111320 m per degree, scaled by the cosine
    // of the latitude. At latitude 60°, 0.0001° gives 111320 × 0.0001 × 0.5 ≈ 5.6 m.
    const double eastM = (last().longitude() - startLongitude) * 111320.0 * std::cos(startLatitude * M_PI / 180);
    QVERIFY2(eastM > 5.0, qPrintable(QString("%1 m east").arg(eastM)));

    // The simulator heard X at 2000 (the frame's second value) about 20 times a second.
    sim.stop();
    // The simulator is stopped first, so no more lines are written while its log is read.
    std::ifstream log(dir / "sim.log");
    // The capture group takes the timestamp of each received $IWFI frame whose arguments begin
    // 1500,2000,1500,1500.
    const std::regex stickLine(R"re("t":([0-9.]+),"dir":"rx","header":"\$IWFI".*"args":\[1500,2000,1500,1500)re");
    std::vector<double> times;
    for (std::string line; std::getline(log, line);) {
      std::smatch m;
      if (std::regex_search(line, m, stickLine)) times.push_back(std::stod(m[1]));
    }
    // About 60 frames are due in 3 s at 20 a second, so fewer than 40 means the frames are not
    // going out.
    QVERIFY2(times.size() >= 40, qPrintable(QString("%1 stick frames").arg(times.size())));
    // The rate counts intervals, not frames, over the span. For example, 60 frames spread over
    // 2.95 s give 59 / 2.95 = 20.0 a second.
    const double rate = double(times.size() - 1) / (times.back() - times.front());
    QVERIFY2(rate >= 18.0 && rate <= 22.0, qPrintable(QString("%1 frames a second").arg(rate)));
    qInfo("%.1f m east in 3 s; %zu stick frames heard, %.2f a second", eastM, times.size(), rate);

    // The virtual device is detached by its index before the handle opened on it is closed.
    SDL_JoystickDetachVirtual(index);
    SDL_JoystickClose(stick);
  }
};

}  // namespace
}  // namespace tarsel

QTEST_MAIN(tarsel::JoystickSimTest)
#include "joystick_sim_test.moc"
