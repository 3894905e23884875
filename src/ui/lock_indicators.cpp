#include "ui/lock_indicators.h"

#include <QGuiApplication>

#include <optional>

#if defined(TARSEL_HAVE_X11) && QT_CONFIG(xcb)
#define TARSEL_READ_X11_LOCKS 1
#include <X11/XKBlib.h>
#endif

namespace tarsel {
namespace {

// The X keyboard indicator bits of the three lock keys, in a bit mask.
struct LockState {
  bool caps = false, num = false, scroll = false;
};

std::optional<LockState> readLocks() {
#if defined(TARSEL_READ_X11_LOCKS)
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  if (!x11 || !x11->display()) return std::nullopt;
  unsigned state = 0;
  if (XkbGetIndicatorState(x11->display(), XkbUseCoreKbd, &state) != Success) return std::nullopt;
  return LockState{(state & 0x01) != 0, (state & 0x02) != 0, (state & 0x04) != 0};
#else
  return std::nullopt;
#endif
}

QLabel* makePane(const QString& widest) {
  auto* pane = new QLabel;
  pane->setAlignment(Qt::AlignCenter);
  pane->setMinimumWidth(pane->fontMetrics().horizontalAdvance(widest) + 12);
  return pane;
}

}  // namespace

LockIndicators::LockIndicators(QObject* parent) : QObject(parent) {
  caps_ = makePane(tr("CAP"));
  num_ = makePane(tr("NUM"));
  scroll_ = makePane(tr("SCRL"));
  connect(&timer_, &QTimer::timeout, this, &LockIndicators::refresh);
  // Lock keys change rarely; a quarter second is quick enough to look instant.
  timer_.start(250);
  refresh();
}

void LockIndicators::refresh() {
  LockState locks = readLocks().value_or(LockState{});
  caps_->setText(locks.caps ? tr("CAP") : QString());
  num_->setText(locks.num ? tr("NUM") : QString());
  scroll_->setText(locks.scroll ? tr("SCRL") : QString());
}

}  // namespace tarsel
