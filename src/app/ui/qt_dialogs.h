#pragma once

#include <QPointer>
#include <QWidget>

#include "app/dialogs.h"

namespace tarsel {

// Core's dialogs as modal message boxes over the main window.
class QtDialogs : public Dialogs {
 public:
  void setParent(QWidget* parent) { parent_ = parent; }

  void showMessage(std::string_view text, MessageIcon icon) override;
  bool askYesNo(std::string_view question) override;
  void reportFatal(std::string_view text) override;

 private:
  QPointer<QWidget> parent_;
};

}  // namespace tarsel
