#pragma once

#include <QObject>
#include <functional>

class QSocketNotifier;

namespace tarsel {

// Turns SIGTERM and SIGINT into a call on the GUI thread, so that a signal runs
// the same close sequence as "Quit(&X)" instead of killing the process with
// records still queued.
class SignalWatcher : public QObject {
  Q_OBJECT
 public:
  explicit SignalWatcher(std::function<void()> onSignal, QObject* parent = nullptr);
  ~SignalWatcher() override;

 private:
  std::function<void()> onSignal_;
  QSocketNotifier* notifier_ = nullptr;
};

}  // namespace tarsel
