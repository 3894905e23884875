/*
 * Installs one handler for SIGINT and SIGTERM that only stores true in an atomic flag, which
 * stopRequested returns for loops to poll.
 */
#include "common/stop_signals.h"

#include <signal.h>

namespace tarsel {
namespace {

std::atomic<bool> requested{false};

void requestStop(int) {
  requested.store(true);
}

}  // namespace

void catchStopSignals() {
  struct sigaction action {};
  action.sa_handler = requestStop;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
  signal(SIGPIPE, SIG_IGN);
}

std::atomic<bool>& stopRequested() {
  return requested;
}

}  // namespace tarsel
