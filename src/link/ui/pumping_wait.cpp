#include "link/ui/pumping_wait.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QEventLoop>
#include <QTimer>

namespace tarsel {

namespace {

// Eats the operator's input for every object of the application.
class InputDropper : public QObject {
 public:
  bool eventFilter(QObject*, QEvent* event) override {
    switch (event->type()) {
      case QEvent::KeyPress:
      case QEvent::KeyRelease:
      case QEvent::ShortcutOverride:
      case QEvent::Shortcut:
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
      case QEvent::MouseMove:
      case QEvent::Wheel:
      case QEvent::ContextMenu:
      case QEvent::TouchBegin:
      case QEvent::TouchUpdate:
      case QEvent::TouchEnd:
      case QEvent::TouchCancel:
      case QEvent::TabletPress:
      case QEvent::TabletMove:
      case QEvent::TabletRelease:
      case QEvent::NonClientAreaMouseButtonPress:
      case QEvent::NonClientAreaMouseButtonRelease:
      case QEvent::NonClientAreaMouseButtonDblClick:
      case QEvent::NonClientAreaMouseMove:
        return true;
      default:
        return false;
    }
  }
};

}  // namespace

bool pumpingWait(int ms) {
  QCoreApplication* app = QCoreApplication::instance();
  if (!app) return true;
  InputDropper dropper;
  app->installEventFilter(&dropper);
  QEventLoop loop;
  bool timeUp = false;
  // The wait never ends before its time: a coarse timer may fire up to 5 %
  // early, so the deadline decides and the timer is restarted for what is left.
  const QDeadlineTimer deadline(ms < 0 ? 0 : ms, Qt::PreciseTimer);
  QTimer timer;
  timer.setSingleShot(true);
  timer.setTimerType(Qt::PreciseTimer);
  QObject::connect(&timer, &QTimer::timeout, &loop, [&] {
    if (const qint64 leftNs = deadline.remainingTimeNSecs(); leftNs > 0) {
      timer.start(int((leftNs + 999'999) / 1'000'000));
      return;
    }
    timeUp = true;
    loop.quit();
  });
  timer.start(ms < 0 ? 0 : ms);
  // A quit of the application ends every running event loop, this one
  // included, and the main loop then ends as well once control is back there.
  loop.exec();
  app->removeEventFilter(&dropper);
  return timeUp;
}

}  // namespace tarsel
