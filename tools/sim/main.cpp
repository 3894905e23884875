// tarsel-sim: a simulated AP on a pseudo-terminal, a serial device or UDP. The
// AP itself lives in core (src/sim); this only reads the command line, opens
// the link and runs the loop until it is told to stop.
#include <chrono>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include "common/stop_signals.h"
#include "path/path_file.h"
#include "sim/path_store.h"
#include "sim/sim_log.h"
#include "sim/sim_options.h"
#include "sim/sim_runner.h"
#include "sim/sim_transport.h"
#include "sim/simulated_ap.h"

int main(int argc, char** argv) {
  using namespace tarsel::sim;
  const auto parsed = parseSimOptions(std::vector<std::string>(argv + 1, argv + argc));
  if (!parsed.options) {
    std::fprintf(stderr, "tarsel-sim: %s\n%.*s", parsed.error.c_str(), int(simUsage().size()), simUsage().data());
    return 2;
  }
  SimOptions options = *parsed.options;
  if (options.help) {
    std::fwrite(simUsage().data(), 1, simUsage().size(), stdout);
    return 0;
  }
  options.config.startUtcSeconds = std::time(nullptr);
  if (!options.pathFile.empty()) {
    tarsel::SkywayPath path;
    std::string error;
    if (!tarsel::readPathFile(options.pathFile, path, error)) {
      std::fprintf(stderr, "tarsel-sim: %s\n", error.c_str());
      return 1;
    }
    if (!PathStore::framesOf(path, options.config.storedPath)) {
      std::fprintf(stderr, "tarsel-sim: %s: %zu points, the AP holds at most %d\n", options.pathFile.c_str(),
                   path.size(), PathStore::kMaxPoints);
      return 1;
    }
  }

  if (!options.parameterTableFile.empty()) {
    const auto table = tarsel::readParameterFile(options.parameterTableFile);
    if (!table.table) {
      std::fprintf(stderr, "tarsel-sim: %s\n", table.error.c_str());
      return 2;
    }
    options.config.parameterTable = table.table;
  }

  std::string error;
  std::unique_ptr<SimLog> log;
  if (!options.logPath.empty() && !(log = SimLog::open(options.logPath, error))) {
    std::fprintf(stderr, "tarsel-sim: cannot write %s: %s\n", options.logPath.c_str(), error.c_str());
    return 1;
  }
  tarsel::catchStopSignals();
  std::unique_ptr<SimTransport> transport;
  switch (options.transport) {
    case TransportKind::Pty:
      transport = openPtyTransport(options.ptyPath, error);
      break;
    case TransportKind::Serial:
      transport = openSerialTransport(options.serialDevice, options.baud, error);
      break;
    case TransportKind::Udp:
      transport = openUdpTransport(options.listen, options.station, error);
      break;
  }
  if (!transport) {
    std::fprintf(stderr, "tarsel-sim: %s\n", error.c_str());
    return 1;
  }

  SimulatedAp ap(options.config);
  std::printf("tarsel-sim ready: %s\n", transport->describe().c_str());
  std::fflush(stdout);
  if (log) log->event(0, "ready", transport->describe());
  const int status = runSimulator(ap, *transport, log.get(), options.durationS, tarsel::stopRequested());
  if (log) log->event(ap.elapsed(), "stopped", status == 0 ? "" : "link failed");
  if (status != 0) std::fprintf(stderr, "tarsel-sim: the link failed\n");
  return status;
}
