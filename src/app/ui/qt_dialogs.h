#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>

#include "base/dialogs.h"

namespace tarsel {

// Core's dialogs as modal message boxes over the main window.
class QtDialogs : public Dialogs {
 public:
  using HintWindow = std::function<void(const QString& text, int milliseconds)>;

  void setParent(QWidget* parent) { parent_ = parent; }
  // The main window's information window; hints are message boxes without it.
  void setHintWindow(HintWindow window) { hintWindow_ = std::move(window); }

  void showMessage(std::string_view text, MessageIcon icon) override;
  bool askYesNo(std::string_view question) override;
  bool askYesNoDefaultNo(std::string_view question, std::string_view caption) override;
  void showHint(std::string_view text, int milliseconds) override;
  void reportFatal(std::string_view text) override;

 private:
  QPointer<QWidget> parent_;
  HintWindow hintWindow_;
};

}  // namespace tarsel
