/*
 * Watches every key press in the application through a filter on the application object, keeps
 * only those aimed at a widget of the window passed in, and turns a few keys into signals; every
 * matched key except Alt is swallowed.
 */
#include "ui/key_shortcuts.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace tarsel {

KeyShortcuts::KeyShortcuts(QWidget* window) : QObject(window), window_(window) { qApp->installEventFilter(this); }

bool KeyShortcuts::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return false;
  auto* target = qobject_cast<QWidget*>(watched);
  if (!target || target->window() != window_) return false;

  auto* key = static_cast<QKeyEvent*>(event);
  const Qt::KeyboardModifiers mods = key->modifiers();
  const bool ctrl = mods & Qt::ControlModifier;
  const bool alt = mods & Qt::AltModifier;
  const bool meta = mods & Qt::MetaModifier;

  // Any Ctrl combination other than Z or Y passes on, so Ctrl+C, for one, never reaches the C
  // shortcut below.
  if (ctrl) {
    if (key->key() == Qt::Key_Z) return emit undo(), true;
    if (key->key() == Qt::Key_Y) return emit redo(), true;
    return false;
  }
  if (alt || key->key() == Qt::Key_Alt) {
    emit altPressed();
    return false;  // menus still open with Alt
  }
  if (meta) return false;
  // Shift does not matter: Shift+Tab, which arrives as Backtab, toggles too.
  if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) return emit toggleFlightData(), true;
  if (key->key() == Qt::Key_C) return emit focusAircraft(), true;
  return false;
}

}  // namespace tarsel
