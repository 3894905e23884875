// The station's entry point: start-up in its fixed order, then the event loop.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <QApplication>

#include "app/command_line.h"
#include "app/station.h"
#include "app/ui/qt_dialogs.h"
#include "app/ui/signal_watcher.h"
#include "ui/main_frame.h"

#ifdef TARSEL_EDITION_ZH
constexpr tarsel::Edition kEdition = tarsel::Edition::Chinese;
#else
constexpr tarsel::Edition kEdition = tarsel::Edition::English;
#endif

int main(int argc, char** argv) {
  using tarsel::CommandLine;
  std::string programName = std::filesystem::path(argv[0]).filename().string();
  CommandLine cl = tarsel::parseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  switch (cl.action) {
    case CommandLine::Action::Help: std::fputs(tarsel::usageText(programName).c_str(), stdout); return 0;
    case CommandLine::Action::Version: std::printf("%s %s\n", programName.c_str(), TARSEL_VERSION); return 0;
    case CommandLine::Action::Error:
      std::fprintf(stderr, "%s: %s\n%s", programName.c_str(), cl.error.c_str(), tarsel::usageText(programName).c_str());
      return 2;
    case CommandLine::Action::RegServer:
    case CommandLine::Action::UnregServer:
      // There is no COM server on this platform; the switch is acknowledged so
      // that installers written for the Windows station still succeed.
      std::printf("%s: nothing to %s on this platform\n", programName.c_str(),
                  cl.action == CommandLine::Action::RegServer ? "register" : "unregister");
      return 0;
    case CommandLine::Action::Run: break;
  }

  QApplication app(argc, argv);
  QApplication::setApplicationName(QString::fromUtf8(tarsel::kMainWindowTitle));
  QApplication::setApplicationVersion(TARSEL_VERSION);

  if (cl.home) {
    std::error_code ec;
    std::filesystem::create_directories(*cl.home, ec);
    if (ec) {
      std::fprintf(stderr, "%s: cannot use %s: %s\n", programName.c_str(), cl.home->c_str(), ec.message().c_str());
      return 2;
    }
  }
  tarsel::ProgramPaths paths =
      tarsel::programPathsFor(QCoreApplication::applicationFilePath().toStdString(), cl.home);

  tarsel::QtDialogs dialogs;
  tarsel::Station station(paths, dialogs, kEdition);

  tarsel::CMainFrame frame(station);
  dialogs.setParent(&frame);

  frame.showPlaced(tarsel::placementFrom(station.profile().getBinary("Options", "Position")));
  station.readSettings();

  tarsel::SignalWatcher signalWatcher([&frame] { frame.close(); });
  return app.exec();
}
