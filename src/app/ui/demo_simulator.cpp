/*
 * Runs the demo's simulator as a child process. A free loopback UDP port is picked for it; start
 * launches the program found beside the station's executable with a listen address and a station
 * address, and returns only after its first output line. stop asks the process to end, kills it if
 * it does not, and the destructor calls stop.
 */
#include "app/ui/demo_simulator.h"

#include <arpa/inet.h>
#include <signal.h>
#include <sys/prctl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace tarsel {

DemoSimulator::~DemoSimulator() { stop(); }

// Binding to port 0 lets the system choose a free port, and getsockname reads it back. The socket
// closes at once, so the port is free only at that moment; 0 is returned when any step fails.
uint16_t DemoSimulator::freeLoopbackPort() {
  int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return 0;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  uint16_t port = 0;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
    port = ntohs(address.sin_port);
  ::close(fd);
  return port;
}

bool DemoSimulator::start(uint16_t simPort, uint16_t stationPort, QString* error) {
  QString program = QDir(QCoreApplication::applicationDirPath()).filePath("tarsel-sim");
  if (!QFileInfo(program).isExecutable()) {
    *error = QString("%1 is missing: the demo needs the simulator beside the station").arg(program);
    return false;
  }
  QStringList args = {"--udp", "--listen", QString("127.0.0.1:%1").arg(simPort), "--station",
                      QString("127.0.0.1:%1").arg(stationPort)};
  process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  // However the station ends (a lost display, a crash), its simulator ends too.
  process_.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
  process_.start(program, args);
  if (!process_.waitForStarted(kStartTimeoutMs)) {
    *error = QString("the simulator did not start: %1").arg(process_.errorString());
    return false;
  }
  // It prints one line once its socket is up: frames sent before would be lost.
  while (!process_.canReadLine()) {
    if (!process_.waitForReadyRead(kStartTimeoutMs)) {
      *error = "the simulator did not report that it is ready";
      // A simulator that started but never reported readiness is ended rather than left running.
      stop();
      return false;
    }
  }
  // The ready line's content is discarded; only its arrival matters.
  process_.readLine();
  return true;
}

void DemoSimulator::stop() {
  // A process never started or already ended needs nothing, so the destructor's call after an
  // explicit stop does nothing.
  if (process_.state() == QProcess::NotRunning) return;
  process_.terminate();
  // terminate asks the process to end and gets up to kStopTimeoutMs; only then is it killed,
  // followed by one more wait.
  if (!process_.waitForFinished(kStopTimeoutMs)) {
    process_.kill();
    process_.waitForFinished(kStopTimeoutMs);
  }
}

}  // namespace tarsel
