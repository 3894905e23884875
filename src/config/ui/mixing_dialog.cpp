/*
 * Edits the motor mixing table as a grid of line edits, one per motor and column, and exchanges it
 * with the AP through a ReplySession. Get asks the session to read. Send turns the grid into
 * bytes, hands the session one frame per column with a pause after each, and has it compare the
 * read-back payload with those bytes. Replies reach the dialog through its ReplyLink only while it
 * is shown, and both replies and the link's timer end in tick, which advances the session, passes
 * any finished result to finished and sets the buttons from the session's busy state.
 */
#include "config/ui/mixing_dialog.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

#include "link/frames/command_decoder.h"
#include "link/ui/pumping_wait.h"

namespace tarsel {

MixingDialog::MixingDialog(ParameterLinks links, QWidget* parent)
    : QDialog(parent),
      links_(std::move(links)),
      session_(plainCommand(kMixingReadCode), links_.send),
      wait_([](int ms) { pumpingWait(ms); }) {
  setWindowTitle(tr("Extend Parameters"));
  setObjectName("mixingDialog");
  auto* top = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  // Row 0 holds the column headers, shifted one grid column right to leave column 0 for the motor
  // labels.
  for (size_t c = 0; c < kMixingColumns; ++c)
    grid->addWidget(
        new QLabel(QCoreApplication::translate("tarsel::MixingColumn", std::string(kMixingColumnLabels[c]).c_str()),
                   this),
        0, int(c) + 1, Qt::AlignCenter);
  for (size_t m = 0; m < kMixingMotors; ++m) {
    grid->addWidget(new QLabel(QString("M%1").arg(m + 1), this), int(m) + 1, 0);
    for (size_t c = 0; c < kMixingColumns; ++c) {
      auto* edit = new QLineEdit(this);
      // Each cell is named after its cell index, so a cell can be found by name as well as through
      // cell().
      edit->setObjectName(QString::fromStdString(mixingCellName(mixingCell(c, m))));
      edit->setMaximumWidth(70);
      // cells_ is indexed by mixingCell(c, m), the same order form() and fill() walk; for example
      // motor M1, column 0 sits at grid row 1, column 1.
      cells_[mixingCell(c, m)] = edit;
      grid->addWidget(edit, int(m) + 1, int(c) + 1);
    }
  }
  top->addLayout(grid);
  auto* buttons = new QHBoxLayout;
  getButton_ = new QPushButton(tr("Get"), this);
  sendButton_ = new QPushButton(tr("Send"), this);
  for (QPushButton* b : {getButton_, sendButton_}) {
    b->setAutoDefault(false);
    buttons->addWidget(b);
  }
  top->addLayout(buttons);
  status_ = new QLabel(this);
  status_->setObjectName("status");
  status_->setWordWrap(true);
  top->addWidget(status_);
  connect(getButton_, &QPushButton::clicked, this, &MixingDialog::get);
  connect(sendButton_, &QPushButton::clicked, this, &MixingDialog::send);
  // The link registers for Pur replies and starts its timer only in shown(), so neither callback
  // runs before the dialog is on screen.
  link_ = new ReplyLink(
      links_.consumers, DownlinkTag::Pur, [this](std::span<const uint8_t> f) { onReply(f); }, [this] { tick(); }, this);
}

MixingDialog::~MixingDialog() = default;

void MixingDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  link_->shown();
}

void MixingDialog::hideEvent(QHideEvent* event) {
  QDialog::hideEvent(event);
  link_->hidden();
}

QString MixingDialog::statusText() const {
  return status_->text();
}

MixingForm MixingDialog::form() const {
  MixingForm form;
  for (size_t i = 0; i < cells_.size(); ++i) form[i] = cells_[i]->text().toStdString();
  return form;
}

void MixingDialog::fill(const MixingForm& form) {
  for (size_t i = 0; i < cells_.size(); ++i) cells_[i]->setText(QString::fromStdString(form[i]));
}

void MixingDialog::updateButtons() {
  getButton_->setEnabled(!session_.busy());
  sendButton_->setEnabled(!session_.busy());
}

void MixingDialog::get() {
  if (session_.busy()) return;
  // The status changes only when read returns true; tick runs either way so that a result the
  // session already holds is handled at once.
  if (session_.read(link_->nowMs())) status_->setText(tr("Reading the mixing table from the AP..."));
  tick();
}

void MixingDialog::send() {
  if (session_.busy()) return;
  const auto result = mixingBytesFromForm(form());
  if (!result.bytes) {
    // Text the codec refuses never reaches the link; its message becomes the status and the grid
    // stays as typed.
    status_->setText(QString::fromStdString(result.refusal->message()));
    return;
  }
  // Kept so that a Mismatch can list what the AP holds against what was sent.
  sent_ = result.bytes;
  // A copy is captured by the predicate, so the check does not depend on sent_ later.
  const MixingBytes sent = *sent_;
  const auto frames = mixingColumnCommands(sent);
  // The buttons go grey before the write starts, because the wait passed below pumps events while
  // the exchange runs.
  getButton_->setEnabled(false);
  sendButton_->setEnabled(false);
  status_->setText(tr("Writing the mixing table and reading it back..."));
  session_.writeAndVerify(
      frames,
      [sent](std::span<const uint8_t> payload) {
        // The read-back must match the sent bytes exactly, in length and in every byte.
        return payload.size() == sent.size() && std::equal(payload.begin(), payload.end(), sent.begin());
      },
      link_->nowMs(),
      [this](int ms) {
        // After pumping events for the pause, the fresh clock value is returned so the session
        // sees the time that passed.
        wait_(ms);
        return link_->nowMs();
      },
      kColumnPauseMs);
  tick();
}

void MixingDialog::onReply(std::span<const uint8_t> frame) {
  // A damaged frame is not passed to the session; only the status reports it.
  const auto bytes = checkedMixingReply(frame);
  if (!bytes) {
    status_->setText(tr("A damaged mixing reply was ignored."));
    return;
  }
  session_.onReply(*bytes, link_->nowMs());
  tick();
}

void MixingDialog::tick() {
  session_.tick(link_->nowMs());
  if (auto result = session_.takeResult()) finished(*result);
  updateButtons();
}

void MixingDialog::finished(const ExchangeResult& result) {
  MixingBytes reply{};
  // At most MixingBytes' size is copied: a shorter reply leaves the remaining bytes zero, a longer
  // one is cut.
  std::copy_n(result.reply.begin(), std::min(result.reply.size(), reply.size()), reply.begin());
  switch (result.outcome) {
    case ExchangeOutcome::NotSent:
      status_->setText(tr("No data connection is open: nothing was sent."));
      break;
    case ExchangeOutcome::Filled:
      // Filled and Verified both refill the grid from the AP's bytes, so the grid shows what the
      // AP holds.
      fill(mixingFormFromBytes(reply));
      status_->setText(tr("Mixing table read from the AP."));
      break;
    case ExchangeOutcome::NoAnswer:
      status_->setText(tr("Get: no answer from the AP within 1 s."));
      break;
    case ExchangeOutcome::Verified:
      fill(mixingFormFromBytes(reply));
      status_->setText(tr("Mixing table written and verified."));
      break;
    case ExchangeOutcome::Mismatch:
      status_->setText(tr("Mixing table not confirmed: the AP holds other values: %1")
                           .arg(QString::fromStdString(differencesText(mixingDifferences(*sent_, reply)))));
      break;
    case ExchangeOutcome::NotConfirmed:
      status_->setText(tr("Mixing table written, not confirmed: no valid answer from the AP."));
      break;
  }
}

}  // namespace tarsel
