#pragma once

#include <QDialog>
#include <array>
#include <functional>

#include "options/line_settings_form.h"

class QComboBox;
class QDialogButtonBox;

namespace tarsel {

// "Config" on the port page: the serial line settings of the chosen port. OK
// takes the edits only when the baud rate is acceptable; the caller stores
// result() as "Settings"/"COMCONF".
class LineSettingsDialog : public QDialog {
  Q_OBJECT
 public:
  using ShowMessage = std::function<void(const QString&)>;
  LineSettingsDialog(const QString& portName, const CommConfig& stored, const SerialLineCapabilities& capabilities,
                     ShowMessage showMessage, QWidget* parent = nullptr);

  CommConfig result() const { return form_.result(); }
  QComboBox* baudBox() const { return baud_; }
  QComboBox* box(LineSettingsForm::Field field) const { return boxes_[field]; }
  QDialogButtonBox* buttons() const { return buttons_; }

  void accept() override;

 private:
  void showForm();

  LineSettingsForm form_;
  ShowMessage showMessage_;
  QComboBox* baud_ = nullptr;
  std::array<QComboBox*, LineSettingsForm::kFieldCount> boxes_{};
  QDialogButtonBox* buttons_ = nullptr;
};

}  // namespace tarsel
