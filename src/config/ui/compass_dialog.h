#pragma once

#include <QDialog>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>
#include <array>

#include "config/compass_alignment.h"
#include "config/ui/parameter_links.h"
#include "link/reply_consumers.h"

class QLabel;
class QPushButton;

namespace tarsel {

// The square where the samples are drawn against the AP's fit.
class CompassPlotView : public QWidget {
  Q_OBJECT
 public:
  // Big enough for the rings of a normal field at the view's scale.
  static constexpr int kMinimumSide = 400;
  explicit CompassPlotView(const CompassAlignment& alignment, QWidget* parent = nullptr);
  QSize sizeHint() const override { return {kMinimumSide, kMinimumSide}; }
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override { return width; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  const CompassAlignment& alignment_;
};

// "Magnetic Compass Alignment": the three steps, the status line and the plot.
// Its open flag is set while it runs; the replies reach it only then.
class CompassDialog : public QDialog {
  Q_OBJECT
 public:
  explicit CompassDialog(ParameterLinks links, QWidget* parent = nullptr);
  ~CompassDialog() override;

  void press(CompassButton button);
  const CompassAlignment& alignment() const { return alignment_; }
  QString statusText() const;
  QString noteText() const;
  QPushButton* button(CompassButton button) const;
  CompassPlotView* plotView() const { return plot_; }
  bool isOpen() const { return open_; }

  void reject() override;

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void onFrame(DownlinkTag tag, std::span<const uint8_t> frame);
  void onReadDue();
  void refresh();

  ParameterLinks links_;
  CompassAlignment alignment_;
  QElapsedTimer clock_;
  QTimer readTimer_;
  QPushButton* horizontal_;
  QPushButton* vertical_;
  QPushButton* save_;
  QLabel* status_;
  QLabel* note_;
  CompassPlotView* plot_;
  uint64_t drawnRevision_ = 0;
  bool open_ = false;
  std::array<ReplyConsumers::Registration, 4> registrations_;
};

}  // namespace tarsel
