#pragma once

#include <QDialog>
#include <array>
#include <functional>
#include <optional>

#include "config/mixing_codec.h"
#include "config/reply_session.h"
#include "config/ui/parameter_links.h"
#include "config/ui/reply_link.h"
#include "link/reply_consumers.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace tarsel {

// "Extend Parameters" (menu "Mixing Define"): the motor mixing table, read with
// Get, written column by column with Send and read back to verify. Its open
// flag is set while it is on screen.
class MixingDialog : public QDialog {
  Q_OBJECT
 public:
  // The pumping wait after each column frame.
  static constexpr int kColumnPauseMs = 100;
  // Waits ms while events go on; the station's pumping wait unless a test sets another.
  using Wait = std::function<void(int ms)>;

  MixingDialog(ParameterLinks links, QWidget* parent = nullptr);
  ~MixingDialog() override;

  void setWait(Wait wait) { wait_ = std::move(wait); }
  void get();
  void send();

  bool busy() const { return session_.busy(); }
  QString statusText() const;
  QLineEdit* cell(size_t motor, size_t column) const { return cells_[mixingCell(column, motor)]; }
  MixingForm form() const;
  void fill(const MixingForm& form);

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void onReply(std::span<const uint8_t> frame);
  void tick();
  void finished(const ExchangeResult& result);
  void updateButtons();

  ParameterLinks links_;
  ReplySession session_;
  Wait wait_;
  ReplyLink* link_ = nullptr;
  std::optional<MixingBytes> sent_;
  std::array<QLineEdit*, kMixingCells> cells_{};
  QLabel* status_ = nullptr;
  QPushButton* getButton_ = nullptr;
  QPushButton* sendButton_ = nullptr;
};

}  // namespace tarsel
