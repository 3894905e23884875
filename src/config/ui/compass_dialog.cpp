/*
 * Qt front end of the compass alignment. The dialog owns a `CompassAlignment` and passes it button
 * presses, timer ticks and the Par, Mg1, Mg2 and Mg3 frames, timing each with a `QElapsedTimer`
 * started in the constructor. After each of these, `refresh` copies the status, the note and the
 * button state out of it and repaints the plot only when its revision has changed.
 * `CompassPlotView` holds the same alignment by reference and draws its samples on each paint.
 * Frames are taken only between show and hide: the consumers are registered on show and dropped,
 * with the read timer, on hide.
 */
#include "config/ui/compass_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "base/dialogs.h"
#include "config/compass_plot.h"

namespace tarsel {

CompassPlotView::CompassPlotView(const CompassAlignment& alignment, QWidget* parent)
    : QWidget(parent), alignment_(alignment) {
  setMinimumSize(kMinimumSide, kMinimumSide);
  QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  // Height-for-width with `heightForWidth` returning the width keeps the view square where the
  // layout allows.
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
}

void CompassPlotView::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.fillRect(rect(), Qt::white);
  // The plot keeps a square, centred in whatever room the layout gives.
  const int side = std::min(width(), height());
  // Shifting the origin centres the square, and the clip keeps squares near the edge from spilling
  // into the margins.
  p.translate((width() - side) / 2, (height() - side) / 2);
  p.setClipRect(0, 0, side, side);
  // The plot is rebuilt for each paint from the current side, so points scale with the widget.
  const CompassPlot plot(side, side);
  const PlotPoint c = plot.centre();
  p.setPen(QPen(QColor(0, 125, 0), 2));
  p.drawLine(QPointF(0, c.y), QPointF(side, c.y));
  p.drawLine(QPointF(c.x, 0), QPointF(c.x, side));

  const double square = CompassPlot::kSquareSide;
  const CompassPlotValues& v = alignment_.plotValues();
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::red);
  for (const CompassSample& s : alignment_.xySamples())
    if (auto pt = plot.xyPoint(s, v)) p.drawRect(QRectF(pt->x - square / 2, pt->y - square / 2, square, square));
  p.setBrush(Qt::blue);
  for (const CompassSample& s : alignment_.zySamples())
    if (auto pt = plot.zyPoint(s, v)) p.drawRect(QRectF(pt->x - square / 2, pt->y - square / 2, square, square));
}

CompassDialog::CompassDialog(ParameterLinks links, QWidget* parent)
    : QDialog(parent),
      links_(std::move(links)),
      alignment_([this](std::span<const uint8_t> frame) { links_.send(frame); }),
      horizontal_(new QPushButton(tr("Horizontal Alignment"))),
      vertical_(new QPushButton(tr("Vertical Alignment"))),
      save_(new QPushButton(tr("  Save   Alignment"))),
      status_(new QLabel),
      note_(new QLabel),
      plot_(new CompassPlotView(alignment_)) {
  setWindowTitle(tr("Magnetic Compass Alignment"));
  auto* top = new QVBoxLayout(this);
  auto* buttons = new QHBoxLayout;
  for (QPushButton* b : {horizontal_, vertical_, save_}) {
    // With auto-default off, Enter does not press whichever of the three buttons has focus.
    b->setAutoDefault(false);
    buttons->addWidget(b);
  }
  top->addLayout(buttons);
  auto* line = new QHBoxLayout;
  line->addWidget(status_, 1);
  line->addWidget(note_);
  top->addLayout(line);
  top->addWidget(plot_, 1);

  connect(horizontal_, &QPushButton::clicked, this, [this] { press(CompassButton::Horizontal); });
  connect(vertical_, &QPushButton::clicked, this, [this] { press(CompassButton::Vertical); });
  connect(save_, &QPushButton::clicked, this, [this] { press(CompassButton::Save); });
  readTimer_.setSingleShot(true);
  readTimer_.setTimerType(Qt::PreciseTimer);
  connect(&readTimer_, &QTimer::timeout, this, &CompassDialog::onReadDue);
  clock_.start();
}

CompassDialog::~CompassDialog() = default;

QPushButton* CompassDialog::button(CompassButton b) const {
  switch (b) {
    case CompassButton::Horizontal:
      return horizontal_;
    case CompassButton::Vertical:
      return vertical_;
    case CompassButton::Save:
      return save_;
    case CompassButton::None:
      break;
  }
  return nullptr;
}

QString CompassDialog::statusText() const {
  return status_->text();
}
QString CompassDialog::noteText() const {
  return note_->text();
}

void CompassDialog::press(CompassButton b) {
  // A press the alignment refuses changes nothing; an accepted one schedules the first read.
  if (!alignment_.press(b, clock_.elapsed())) return;
  readTimer_.start(int(CompassAlignment::kReadDelayMs));
  refresh();
}

void CompassDialog::onReadDue() {
  alignment_.tick(clock_.elapsed());
  // The next read is scheduled only while the alignment reports one due; the floor of 1 ms keeps
  // an overdue time from giving a negative interval.
  if (auto due = alignment_.dueAt()) readTimer_.start(int(std::max<int64_t>(1, *due - clock_.elapsed())));
  refresh();
}

void CompassDialog::onFrame(DownlinkTag tag, std::span<const uint8_t> frame) {
  alignment_.onFrame(tag, frame);
  refresh();
}

void CompassDialog::refresh() {
  status_->setText(QString::fromStdString(alignment_.status()));
  note_->setText(QString::fromStdString(alignment_.damageNote()));
  // All three buttons stay disabled while the alignment waits for an answer.
  for (QPushButton* b : {horizontal_, vertical_, save_}) b->setEnabled(!alignment_.waiting());
  // update() only marks the view: a burst of samples makes one repaint.
  if (alignment_.plotRevision() != drawnRevision_) {
    drawnRevision_ = alignment_.plotRevision();
    plot_->update();
  }
}

void CompassDialog::reject() {
  const int step = alignment_.step();
  // Confirmation is asked only in the middle of the Horizontal or Vertical step; other steps close
  // at once.
  if ((step == CompassAlignment::Horizontal || step == CompassAlignment::Vertical) &&
      !links_.dialogs.askYesNo(tr("The compass alignment is not saved. Close anyway?").toStdString()))
    return;
  QDialog::reject();
}

void CompassDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // A further show event while already open registers nothing again.
  if (open_) return;
  open_ = true;
  size_t i = 0;
  for (DownlinkTag tag : {DownlinkTag::Par, DownlinkTag::Mg1, DownlinkTag::Mg2, DownlinkTag::Mg3})
    registrations_[i++] =
        links_.consumers.add(tag, open_, [this, tag](std::span<const uint8_t> f) { onFrame(tag, f); });
  horizontal_->setFocus();
}

void CompassDialog::hideEvent(QHideEvent* event) {
  QDialog::hideEvent(event);
  open_ = false;
  for (auto& r : registrations_) r.reset();
  // Stopping the timer keeps a pending read from ticking the alignment after the dialog is hidden.
  readTimer_.stop();
}

}  // namespace tarsel
