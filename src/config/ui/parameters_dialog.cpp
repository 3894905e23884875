/*
 * Shows the AP's parameter set as a form of edits and lists built from parameterFields(), and
 * exchanges it with the AP through a ReplySession. Get reads, Default sends the factory-default
 * command and reads afterwards, and Send builds a set from the form on top of the last reply,
 * writes it as one frame and verifies the read-back. running_ records which of the three started
 * the exchange so that finished can word its status, and lastReply_ carries the AP's latest set
 * into the next Send. Replies and timer ticks arrive through a ReplyLink only while the dialog is
 * shown.
 */
#include "config/ui/parameters_dialog.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

#include "base/dialogs.h"
#include "link/frames/command_decoder.h"

namespace tarsel {
namespace {

QString qs(std::string_view text) {
  // The view is converted with its explicit length, so it need not end in a null character.
  return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// Labels and list entries are the codec's keys, marked there.
QString shown(std::string_view key) {
  // Keys are translated in the codec's field context, the same one the codec marks them in.
  return QCoreApplication::translate(kParameterFieldContext, std::string(key).c_str());
}

// Visible fields on the left, up to this many rows; the rest on the right.
constexpr int kRowsPerColumn = 9;

}  // namespace

ParametersDialog::ParametersDialog(ParameterLinks links, QWidget* parent)
    : QDialog(parent), links_(std::move(links)), session_(plainCommand(kParameterReadCode), links_.send) {
  setWindowTitle(tr("Parameters"));
  setObjectName("parametersDialog");
  auto* top = new QVBoxLayout(this);
  auto* visible = new QGridLayout;
  auto* hidden = new QGridLayout;
  top->addLayout(visible);

  const auto fields = parameterFields();
  // widgets_ is sized up front so that widgets_[i] always belongs to parameterFields()[i], which
  // form(), fill() and fieldWidget rely on.
  widgets_.resize(fields.size());
  int visibleCount = 0, hiddenCount = 0;
  for (size_t i = 0; i < fields.size(); ++i) {
    const ParameterField& f = fields[i];
    auto* label = new QLabel(shown(f.label), this);
    QWidget* widget;
    if (f.kind == ParameterKind::List || f.kind == ParameterKind::FlightSpeed) {
      auto* box = new QComboBox(this);
      for (std::string_view e : f.entries) box->addItem(shown(e));
      if (f.kind == ParameterKind::FlightSpeed)
        connect(box, &QComboBox::currentIndexChanged, this, [this] { showUserSpeed(); });
      widget = box;
    } else {
      widget = new QLineEdit(this);
    }
    widget->setObjectName(qs(f.label));
    label->setBuddy(widget);
    widgets_[i] = widget;
    if (f.hidden) {
      // Hidden fields go two to a row, each taking a label and a widget column; for example the
      // fourth hidden field (count 3) lands at row 1, columns 2 and 3.
      const int row = hiddenCount / 2, column = (hiddenCount % 2) * 2;
      hidden->addWidget(label, row, column);
      hidden->addWidget(widget, row, column + 1);
      hiddenWidgets_.push_back(label);
      hiddenWidgets_.push_back(widget);
      ++hiddenCount;
    } else {
      // Visible fields fill a column block of nine rows before moving right, each block three grid
      // columns wide (label, widget, user speed); for example the eleventh field (count 10) lands
      // at row 1, column 3.
      const int row = visibleCount % kRowsPerColumn, column = (visibleCount / kRowsPerColumn) * 3;
      visible->addWidget(label, row, column);
      visible->addWidget(widget, row, column + 1);
      if (f.kind == ParameterKind::FlightSpeed) {
        userSpeed_ = new QLineEdit(this);
        userSpeed_->setObjectName("userDefinedSpeed");
        userSpeed_->setMaximumWidth(60);
        visible->addWidget(userSpeed_, row, column + 2);
      }
      ++visibleCount;
    }
  }
  auto* note = new QLabel(tr("Note: Enable settings,change below parameters"), this);
  note->setObjectName("note");
  top->addWidget(note);
  top->addLayout(hidden);

  auto* buttons = new QHBoxLayout;
  getButton_ = new QPushButton(tr("Get"), this);
  sendButton_ = new QPushButton(tr("Send"), this);
  defaultButton_ = new QPushButton(tr("Default"), this);
  for (QPushButton* b : {getButton_, sendButton_, defaultButton_}) {
    b->setAutoDefault(false);
    buttons->addWidget(b);
  }
  top->addLayout(buttons);
  status_ = new QLabel(this);
  status_->setObjectName("status");
  status_->setWordWrap(true);
  top->addWidget(status_);
  connect(getButton_, &QPushButton::clicked, this, &ParametersDialog::get);
  connect(sendButton_, &QPushButton::clicked, this, &ParametersDialog::send);
  connect(defaultButton_, &QPushButton::clicked, this, &ParametersDialog::defaults);

  // Hidden fields stay out of sight until Get sees the hidden mode key in Cell Num.
  for (QWidget* w : hiddenWidgets_) w->setVisible(false);
  // The form starts from the codec's initial values; lastReply_ stays empty, so a Send before any
  // read asks first.
  fill(initialParameterForm());
  link_ = new ReplyLink(
      links_.consumers, DownlinkTag::Par, [this](std::span<const uint8_t> f) { onReply(f); }, [this] { tick(); }, this);
}

ParametersDialog::~ParametersDialog() = default;

void ParametersDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  link_->shown();
}

void ParametersDialog::hideEvent(QHideEvent* event) {
  QDialog::hideEvent(event);
  link_->hidden();
}

QWidget* ParametersDialog::fieldWidget(std::string_view label) const {
  const auto i = findParameterField(label);
  // A label that names no field gives nullptr.
  return i ? widgets_[*i] : nullptr;
}

QString ParametersDialog::statusText() const {
  return status_->text();
}

ParameterForm ParametersDialog::form() const {
  ParameterForm form(widgets_.size());
  for (size_t i = 0; i < widgets_.size(); ++i) {
    if (auto* box = qobject_cast<QComboBox*>(widgets_[i])) {
      // A list stores its index; its text stays empty except for the flight speed set to the
      // user-defined entry, whose text comes from the extra edit.
      form[i].index = box->currentIndex();
      if (parameterFields()[i].kind == ParameterKind::FlightSpeed && form[i].index == kUserDefinedSpeedIndex)
        form[i].text = userSpeed_->text().toStdString();
    } else {
      form[i].text = static_cast<QLineEdit*>(widgets_[i])->text().toStdString();
    }
  }
  return form;
}

void ParametersDialog::fill(const ParameterForm& form) {
  // Stops at the shorter of the form and the widgets, so a short form leaves the remaining fields
  // as they were.
  for (size_t i = 0; i < widgets_.size() && i < form.size(); ++i) {
    if (auto* box = qobject_cast<QComboBox*>(widgets_[i])) {
      // The user-defined speed goes in first, so that showing it finds it there.
      if (parameterFields()[i].kind == ParameterKind::FlightSpeed)
        userSpeed_->setText(QString::fromStdString(form[i].text));
      box->setCurrentIndex(form[i].index);
    } else {
      static_cast<QLineEdit*>(widgets_[i])->setText(QString::fromStdString(form[i].text));
    }
  }
  // Called again at the end, because setting a list to the index it already has emits no change
  // signal.
  showUserSpeed();
}

void ParametersDialog::showUserSpeed() {
  const auto i = findParameterField("Max Flight Speed");
  auto* box = static_cast<QComboBox*>(widgets_[*i]);
  // The extra edit is visible only while the user-defined entry is chosen.
  userSpeed_->setVisible(box->currentIndex() == kUserDefinedSpeedIndex);
}

void ParametersDialog::setStatus(const QString& text) {
  status_->setText(text);
}

void ParametersDialog::updateButtons() {
  const bool idle = !session_.busy();
  for (QPushButton* b : {getButton_, sendButton_, defaultButton_}) b->setEnabled(idle);
}

void ParametersDialog::get() {
  if (session_.busy()) return;
  const auto cell = findParameterField("Cell Num");
  // Typing the hidden mode key into Cell Num and pressing Get reveals the hidden fields;
  // hiddenMode_ is not cleared again anywhere here.
  if (static_cast<QLineEdit*>(widgets_[*cell])->text().toStdString() == kHiddenModeKey) {
    hiddenMode_ = true;
    for (QWidget* w : hiddenWidgets_) w->setVisible(true);
  }
  running_ = Running::Get;
  if (session_.read(link_->nowMs())) setStatus(tr("Reading the parameters from the AP..."));
  tick();
}

void ParametersDialog::defaults() {
  if (session_.busy()) return;
  // Nothing happens when the operator answers No.
  if (!links_.dialogs.askYesNo(tr("Default Parameters?").toStdString())) return;
  running_ = Running::Default;
  if (session_.readAfter(defaultParametersCommand(), link_->nowMs()))
    setStatus(tr("Restoring the AP's factory parameters..."));
  tick();
}

void ParametersDialog::send() {
  if (session_.busy()) return;
  // The form is applied over lastReply_, so values the form does not show come from the AP's last
  // set when there is one.
  const auto result = parameterSetFromForm(form(), lastReply_);
  if (!result.set) {
    setStatus(QString::fromStdString(result.refusal->message()));
    return;
  }
  // Without a read in this dialog there is no AP set to build on, so the operator must confirm.
  if (!lastReply_ &&
      !links_.dialogs.askYesNo(
          tr("No parameters have been read from the AP in this dialog. Send writes the starting values over "
             "the AP's hidden tuning. Send anyway?")
              .toStdString())) {
    setStatus(tr("Nothing was sent."));
    return;
  }
  sent_ = result.set;
  running_ = Running::Send;
  // The whole set goes out as a single group frame built from its parameter block.
  const CommandFrame write = parameterGroupCommand(parameterBlock(*sent_));
  const ParameterSet sent = *sent_;
  if (session_.writeAndVerify(
          std::span(&write, 1),
          [sent](std::span<const uint8_t> payload) {
            ParameterSet held{};
            // The payload is copied into a zeroed set, cut or padded to its size, and only the
            // parameter blocks of the two sets are compared.
            std::copy_n(payload.begin(), std::min(payload.size(), held.size()), held.begin());
            return parameterBlock(held) == parameterBlock(sent);
          },
          link_->nowMs()))
    setStatus(tr("Writing the parameters and reading them back..."));
  tick();
}

void ParametersDialog::onReply(std::span<const uint8_t> frame) {
  const auto set = checkedParameterReply(frame);
  if (!set) {
    setStatus(tr("A damaged parameter reply was ignored."));
    return;
  }
  session_.onReply(*set, link_->nowMs());
  tick();
}

void ParametersDialog::tick() {
  session_.tick(link_->nowMs());
  if (auto result = session_.takeResult()) finished(*result);
  updateButtons();
}

void ParametersDialog::finished(const ExchangeResult& result) {
  ParameterSet reply{};
  std::copy_n(result.reply.begin(), std::min(result.reply.size(), reply.size()), reply.begin());
  // running_ returns to None here, while was keeps the operation that just ended for the status
  // wording.
  const Running was = std::exchange(running_, Running::None);
  switch (result.outcome) {
    case ExchangeOutcome::NotSent:
      setStatus(tr("No data connection is open: nothing was sent."));
      break;
    case ExchangeOutcome::Filled:
      // Filled and Verified both store the AP's set as the base for the next Send and refill the
      // form from it.
      lastReply_ = reply;
      fill(parameterFormFromSet(reply));
      setStatus(was == Running::Default ? tr("The AP's factory parameters are shown.")
                                        : tr("Parameters read from the AP."));
      break;
    case ExchangeOutcome::NoAnswer:
      setStatus(was == Running::Default ? tr("Default: no answer from the AP within 1 s.")
                                        : tr("Get: no answer from the AP within 1 s."));
      break;
    case ExchangeOutcome::Verified:
      lastReply_ = reply;
      fill(parameterFormFromSet(reply));
      setStatus(tr("Parameters written and verified."));
      break;
    case ExchangeOutcome::Mismatch:
      // The operator's values stay; the AP's set is what the next Send starts from.
      lastReply_ = reply;
      setStatus(tr("Parameters not confirmed: the AP holds other values: %1")
                    .arg(QString::fromStdString(differencesText(parameterDifferences(*sent_, reply)))));
      break;
    case ExchangeOutcome::NotConfirmed:
      setStatus(tr("Parameters written, not confirmed: no valid answer from the AP."));
      break;
  }
}

}  // namespace tarsel
