#pragma once

#include <QDialog>
#include <optional>
#include <vector>

#include "config/parameter_codec.h"
#include "config/reply_session.h"
#include "config/ui/parameter_links.h"
#include "config/ui/reply_link.h"
#include "link/reply_consumers.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace tarsel {

// "Parameters": the AP's parameter set, read with Get, written with Send and
// read back to verify, restored with Default. The core decides every value;
// this only shows the form. Its open flag is set while it is on screen.
class ParametersDialog : public QDialog {
  Q_OBJECT
 public:
  // How often the dialog ticks its exchange.

  ParametersDialog(ParameterLinks links, QWidget* parent = nullptr);
  ~ParametersDialog() override;

  void get();
  void send();
  void defaults();

  bool hiddenMode() const { return hiddenMode_; }
  bool busy() const { return session_.busy(); }
  QString statusText() const;
  // The field's edit or list, by its label; the extra edit of "Max Flight Speed".
  QWidget* fieldWidget(std::string_view label) const;
  QLineEdit* userSpeedEdit() const { return userSpeed_; }

  ParameterForm form() const;
  void fill(const ParameterForm& form);

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void onReply(std::span<const uint8_t> frame);
  void tick();
  void finished(const ExchangeResult& result);
  void setStatus(const QString& text);
  void updateButtons();
  void showUserSpeed();

  enum class Running { None, Get, Default, Send };

  ParameterLinks links_;
  ReplySession session_;
  ReplyLink* link_ = nullptr;
  std::optional<ParameterSet> lastReply_;
  std::optional<ParameterSet> sent_;
  Running running_ = Running::None;
  bool hiddenMode_ = false;

  std::vector<QWidget*> widgets_;        // one per parameterFields() entry
  std::vector<QWidget*> hiddenWidgets_;  // hidden fields and their labels
  QLineEdit* userSpeed_ = nullptr;
  QLabel* status_ = nullptr;
  QPushButton* getButton_ = nullptr;
  QPushButton* sendButton_ = nullptr;
  QPushButton* defaultButton_ = nullptr;
};

}  // namespace tarsel
