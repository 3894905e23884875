/*
 * Shows a LineSettingsForm as an editable baud box plus one combo box per choice field. Widget
 * signals push edits into the form, and showForm pulls the form's state back into the widgets
 * after defaults are restored. accept closes the dialog only when the form's baud text validates;
 * the caller then reads result() from the form.
 */
#include "options/ui/line_settings_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "options/ui/enter_presses_default.h"

namespace tarsel {

LineSettingsDialog::LineSettingsDialog(const QString& portName, const CommConfig& stored,
                                       const SerialLineCapabilities& capabilities, ShowMessage showMessage,
                                       QWidget* parent)
    : QDialog(parent), form_(stored, capabilities), showMessage_(std::move(showMessage)) {
  setWindowTitle(tr("%1 Properties").arg(portName));
  auto* fields = new QFormLayout;
  baud_ = new QComboBox(this);
  baud_->setObjectName("baudBox");
  baud_->setEditable(true);
  // Typed rates are not added to the list; the text goes to the form.
  baud_->setInsertPolicy(QComboBox::NoInsert);
  enterPressesDefault(baud_);
  for (uint32_t rate : LineSettingsForm::standardBaudRates()) baud_->addItem(QString::number(rate));
  // currentTextChanged fires both for typing and for picks from the list, so the form's baud text
  // follows either.
  connect(baud_, &QComboBox::currentTextChanged, this,
          [this](const QString& text) { form_.setBaudText(text.toStdString()); });
  fields->addRow(tr("&Bits per second:"), baud_);

  // Names and labels are in Field order, kDataBits through kFlowControl.
  const char* names[] = {"dataBitsBox", "parityBox", "stopBitsBox", "flowControlBox"};
  const QString labels[] = {tr("&Data bits:"), tr("&Parity:"), tr("&Stop bits:"), tr("&Flow control:")};
  for (int f = 0; f < LineSettingsForm::kFieldCount; ++f) {
    auto field = LineSettingsForm::Field(f);
    QComboBox* box = boxes_[f] = new QComboBox(this);
    box->setObjectName(names[f]);
    for (const LineSettingsForm::Choice& choice : form_.choices(field))
      box->addItem(QString::fromStdString(choice.label));
    // activated fires only for user picks, not for setCurrentIndex in showForm, so redisplaying
    // the form does not feed back into it.
    connect(box, &QComboBox::activated, this, [this, field](int index) { form_.setIndex(field, index); });
    fields->addRow(labels[f], box);
  }

  auto* restore = new QPushButton(tr("&Restore Defaults"), this);
  restore->setObjectName("restoreDefaults");
  // Not auto-default, so Enter in a field does not restore defaults.
  restore->setAutoDefault(false);
  connect(restore, &QPushButton::clicked, this, [this] {
    form_.restoreDefaults();
    showForm();
  });

  buttons_ = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  // OK is the default, so Enter in the baud box, routed by enterPressesDefault, runs accept and
  // its validation.
  buttons_->button(QDialogButtonBox::Ok)->setDefault(true);
  connect(buttons_, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(fields);
  layout->addWidget(restore, 0, Qt::AlignRight);
  layout->addWidget(buttons_);
  showForm();
  baud_->setFocus();
}

void LineSettingsDialog::showForm() {
  // A box's index equals the form's choice index, because items were added in choice order.
  baud_->setEditText(QString::fromStdString(form_.baudText()));
  for (int f = 0; f < LineSettingsForm::kFieldCount; ++f)
    boxes_[f]->setCurrentIndex(form_.index(LineSettingsForm::Field(f)));
}

void LineSettingsDialog::accept() {
  if (auto problem = form_.validate()) {
    showMessage_(QString::fromStdString(*problem));
    baud_->setFocus();
    // Selecting the refused text lets the next keystrokes replace it.
    baud_->lineEdit()->selectAll();
    return;
  }
  QDialog::accept();
}

}  // namespace tarsel
