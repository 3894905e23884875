/*
 * Brings SIGTERM and SIGINT to the GUI thread through a socket pair. The handler writes one byte
 * to it, and a QSocketNotifier on the read end drains it and runs the callback. The descriptors
 * are file-static and shared by every instance; the destructor restores default handling and
 * closes them.
 */
#include "app/ui/signal_watcher.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QSocketNotifier>

namespace tarsel {
namespace {

// -1 means no socket pair; the destructor resets both to it after closing.
int pipeFds[2] = {-1, -1};

void onSignal(int) {
  char byte = 1;
  // Only an async-signal-safe write here; the work happens on the GUI thread.
  [[maybe_unused]] ssize_t n = ::write(pipeFds[1], &byte, 1);
}

}  // namespace

SignalWatcher::SignalWatcher(std::function<void()> callback, QObject* parent)
    : QObject(parent), onSignal_(std::move(callback)) {
  // If the socket pair fails, no notifier or handler is installed, and the signals keep their
  // default action.
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, pipeFds) != 0) return;
  notifier_ = new QSocketNotifier(pipeFds[0], QSocketNotifier::Read, this);
  connect(notifier_, &QSocketNotifier::activated, this, [this] {
    char buffer[16];
    // The read end is non-blocking, so the loop stops at EAGAIN, and several signals arriving
    // before the notifier fires give one callback.
    while (::read(pipeFds[0], buffer, sizeof buffer) > 0) {
    }
    if (onSignal_) onSignal_();
  });
  struct sigaction action {};
  action.sa_handler = onSignal;
  sigemptyset(&action.sa_mask);
  // SA_RESTART lets system calls interrupted by the handler resume rather than fail with EINTR.
  action.sa_flags = SA_RESTART;
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGINT, &action, nullptr);
}

SignalWatcher::~SignalWatcher() {
  // Default handling comes back before the descriptors close, so the handler cannot run on a
  // closed descriptor.
  signal(SIGTERM, SIG_DFL);
  signal(SIGINT, SIG_DFL);
  if (pipeFds[0] >= 0) ::close(pipeFds[0]);
  if (pipeFds[1] >= 0) ::close(pipeFds[1]);
  pipeFds[0] = pipeFds[1] = -1;
}

}  // namespace tarsel
