/*
 * Installs an event filter, parented to the combo box and so deleted with it, that turns a plain
 * Enter into a click on the window's visible default button. While the drop-down list is shown,
 * Enter is left to the list.
 */
#include "options/ui/enter_presses_default.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace tarsel {
namespace {

class EnterFilter : public QObject {
 public:
  EnterFilter(QComboBox* box) : QObject(box), box_(box) {}

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
    // The keypad's Enter carries KeypadModifier, which is masked off; Shift+Enter and other
    // combinations pass through.
    if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
    if (box_->view() && box_->view()->isVisible()) return false;
    // The first visible default button found decides. If it is disabled, Enter is still swallowed
    // without a click.
    for (QPushButton* button : box_->window()->findChildren<QPushButton*>()) {
      if (button->isDefault() && button->isVisible()) {
        if (button->isEnabled()) button->click();
        return true;
      }
    }
    return false;
  }

 private:
  QComboBox* box_;
};

}  // namespace

void enterPressesDefault(QComboBox* box) {
  auto* filter = new EnterFilter(box);
  box->installEventFilter(filter);
  // An editable box gets the filter on its line edit as well.
  if (box->lineEdit()) box->lineEdit()->installEventFilter(filter);
}

}  // namespace tarsel
