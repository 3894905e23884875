// The station's entry point: start-up in its fixed order, then the event loop.
#include <clocale>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <QApplication>
#include <QMetaObject>

#include "app/command_line.h"
#include "app/station.h"
#include "app/ui/demo_simulator.h"
#include "app/ui/qt_dialogs.h"
#include "app/ui/signal_watcher.h"
#include "link/serial/ui/qt_serial_port.h"
#include "map/ui/html_ctrl.h"
#include "options/ui/language_manager.h"
#include "ui/main_frame.h"
#include "ui/station_icon.h"
#include "voice/ui/voice_alerts.h"

#ifdef TARSEL_EDITION_ZH
constexpr tarsel::Edition kEdition = tarsel::Edition::Chinese;
#else
constexpr tarsel::Edition kEdition = tarsel::Edition::English;
#endif

namespace {

// Answers the switches that end the program before any window; nullopt to run.
std::optional<int> handleSwitches(const tarsel::CommandLine& cl, const std::string& programName) {
  using tarsel::CommandLine;
  switch (cl.action) {
    case CommandLine::Action::Help: std::fputs(tarsel::usageText(programName).c_str(), stdout); return 0;
    case CommandLine::Action::Version: std::printf("%s %s\n", programName.c_str(), TARSEL_VERSION); return 0;
    case CommandLine::Action::Error:
      std::fprintf(stderr, "%s: %s\n%s", programName.c_str(), cl.error.c_str(),
                   tarsel::usageText(programName).c_str());
      return 2;
    case CommandLine::Action::RegServer:
    case CommandLine::Action::UnregServer:
      // There is no COM server on this platform; the switch is acknowledged so
      // that installers written for the Windows station still succeed.
      std::printf("%s: nothing to %s on this platform\n", programName.c_str(),
                  cl.action == CommandLine::Action::RegServer ? "register" : "unregister");
      return 0;
    case CommandLine::Action::Run: return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
  std::string programName = std::filesystem::path(argv[0]).filename().string();
  tarsel::CommandLine cl = tarsel::parseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  if (auto status = handleSwitches(cl, programName)) return *status;

  // Before the application object: the browser's scheme, and its sandbox as root.
  tarsel::prepareMapBrowser();
  QApplication app(argc, argv);
  // The edition's language, before the first window reads a text.
  tarsel::CLanguageManager language(kEdition);
  if (!language.install())
    std::fprintf(stderr, "%s: the Chinese catalogue is missing; texts stay in English\n", programName.c_str());
  // The toolkit takes the user's locale for the C library too; numbers shown or
  // written with printf formats ("%.7lf", "%.2lf V", "Path Length %.1f km") keep
  // their decimal point whatever the locale, as the station has always shown them.
  std::setlocale(LC_NUMERIC, "C");
  QApplication::setApplicationName(QString::fromUtf8(tarsel::kMainWindowTitle));
  QApplication::setApplicationVersion(TARSEL_VERSION);
  QApplication::setWindowIcon(tarsel::stationIcon());

  if (cl.home) {
    std::error_code ec;
    std::filesystem::create_directories(*cl.home, ec);
    if (ec) {
      std::fprintf(stderr, "%s: cannot use %s: %s\n", programName.c_str(), cl.home->c_str(), ec.message().c_str());
      return 2;
    }
  }
  // The program folder, the settings file, the pages' folder and start page.
  tarsel::ProgramPaths paths =
      tarsel::programPathsFor(QCoreApplication::applicationFilePath().toStdString(), cl.home);
  tarsel::QtDialogs dialogs;
  tarsel::Station station(paths, dialogs, kEdition, tarsel::QtSerialPort::factory());

  tarsel::CMainFrame frame(station);
  frame.startMap();
  dialogs.setParent(&frame);
  dialogs.setHintWindow([&frame](const QString& text, int ms) { frame.showHint(text, ms); });
  // Once the information window exists, so that a port in use is told there.
  station.startHttpServer();

  // The WiFi link: datagrams are collected on its own thread and parsed here.
  station.wifiLink().setDataArrived([&frame, &station] {
    QMetaObject::invokeMethod(&frame, [&station] { station.wifiLink().drainAndParse(); }, Qt::QueuedConnection);
  });
  tarsel::DemoSimulator demo;
  if (cl.demo) {
    // Loopback ports of this run only; the settings file keeps the bridge's.
    tarsel::WifiSettings loopback;
    uint16_t simPort = tarsel::DemoSimulator::freeLoopbackPort();
    loopback.peer = {0x7F000001u, simPort};
    loopback.localPort = 0;
    QString error;
    if (!station.startWifiLink(loopback) || !demo.start(simPort, station.wifiLink().localPort(), &error)) {
      std::fprintf(stderr, "%s: --demo: %s\n", programName.c_str(),
                   error.isEmpty() ? "no loopback socket" : error.toUtf8().constData());
      // The receive thread must not post to the window once it is gone.
      station.wifiLink().setDataArrived(nullptr);
      return 1;
    }
  } else {
    station.startWifiLink();
  }
  station.startRecorder();

  frame.showPlaced(tarsel::placementFrom(station.profile().getBinary("Options", "Position")));
  // The voice, once the window is placed; without an engine the station runs silent.
  tarsel::VoiceAlerts::Options voiceOptions;
  voiceOptions.speechLog = cl.speechLog.value_or("");
  std::string speechLogError;
  tarsel::VoiceAlerts voice(tarsel::readVoiceSettings(station.profile()),
                            [&station] { return station.startupSettings().fenPin; }, voiceOptions, &speechLogError);
  if (!speechLogError.empty())
    std::fprintf(stderr, "%s: --speech-log: %s\n", programName.c_str(), speechLogError.c_str());
  station.statePublisher().setAlertMonitor([&voice](const tarsel::AircraftState& s) { voice.monitor().onState(s); });
  QObject::connect(&frame, &tarsel::CMainFrame::alertTick, &voice, [&voice] { voice.monitor().onTick(); });
  station.readSettings();

  if (cl.demo || cl.connect == tarsel::CommandLine::Connect::Wifi)
    station.openWifiDataConnection();
  else if (cl.connect == tarsel::CommandLine::Connect::Com)
    station.openMainLink();
  if (cl.play) frame.playFile(QString::fromLocal8Bit(cl.play->c_str()));

  tarsel::SignalWatcher signalWatcher([&frame] { frame.close(); });
  int status = app.exec();
  station.statePublisher().setAlertMonitor(nullptr);
  frame.shutDownStation();
  // The receive thread must not post to the window once it is gone.
  station.wifiLink().setDataArrived(nullptr);
  demo.stop();
  return status;
}
