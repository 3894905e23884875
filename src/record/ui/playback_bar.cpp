/*
 * Draws the playback timeline with a sunk channel, and builds the bar that turns the operator's
 * slider moves and button clicks into Playback calls. A single-shot precise timer drives the
 * playback: schedule asks Playback when the next record is due and arms the timer for the gap, and
 * onTimer ticks and then re-arms it. Each seek, speed change or pause also re-schedules, because
 * the due time can move with it. The Playback listener moves the timeline to each reported
 * position, and the destructor clears that listener so Playback keeps no callback into a destroyed
 * bar.
 */
#include "record/ui/playback_bar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QStyleOptionSlider>
#include <qdrawutil.h>

#include "record/playback.h"

namespace tarsel {
namespace {

// The channel is a band of this height centred on the handle, as the classic
// track bar draws it, then moved in by the insets at top and bottom.
constexpr int kChannelBand = 12;
constexpr int kChannelTopInset = 2;
constexpr int kChannelBottomInset = 3;

}  // namespace

void TimelineSlider::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  QStyleOptionSlider option;
  initStyleOption(&option);
  const QRect groove = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove, this);
  const QRect handle = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
  // The band is centred on the handle's centre and spans the groove's width. With a handle centre
  // at y=10 it covers 4..15; the insets below move this to 6..12, seven pixels high.
  QRect channel(groove.left(), handle.center().y() - kChannelBand / 2, groove.width(), kChannelBand);
  channel.adjust(0, kChannelTopInset, 0, -kChannelBottomInset);
  // Base while enabled and Button while disabled.
  const QBrush fill = palette().brush(isEnabled() ? QPalette::Base : QPalette::Button);
  // The panel is sunken, with a one-pixel line.
  qDrawShadePanel(&painter, channel, palette(), true, 1, &fill);
  // Only the handle and tick marks are left for the style to draw, so its own groove does not
  // paint over the channel.
  option.subControls = QStyle::SC_SliderHandle | QStyle::SC_SliderTickmarks;
  style()->drawComplexControl(QStyle::CC_Slider, &option, &painter, this);
}

PlaybackBar::PlaybackBar(Playback& playback, std::function<double()> altitudeOffset, QWidget* parent)
    : QWidget(parent), playback_(playback), altitudeOffset_(std::move(altitudeOffset)) {
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(4, 0, 4, 0);
  layout->addWidget(new QLabel(tr(" Playback Timeline"), this));
  timeline_ = new TimelineSlider(this);
  timeline_->setObjectName("playbackTimeline");
  timeline_->setRange(0, kTimelineMax);
  // A page step is one thirty-second of the range.
  timeline_->setPageStep(kTimelineMax / 32);
  timeline_->setMinimumWidth(360);
  layout->addWidget(timeline_, 1);
  layout->addWidget(new QLabel(tr("Playback Speed  Slow"), this));
  speed_ = new QSlider(Qt::Horizontal, this);
  speed_->setObjectName("playbackSpeed");
  speed_->setRange(0, kSpeedMax);
  speed_->setValue(kSpeedStart);
  speed_->setPageStep(2);
  speed_->setFixedWidth(120);
  layout->addWidget(speed_);
  layout->addWidget(new QLabel(tr("Fast"), this));
  pause_ = new QPushButton(tr("Pause"), this);
  next_ = new QPushButton(tr("Next"), this);
  previous_ = new QPushButton(tr("previous"), this);
  for (QPushButton* b : {pause_, next_, previous_}) layout->addWidget(b);

  // actionTriggered comes from the operator only (setValue never emits it); the
  // position is already the new one, the value not yet.
  connect(timeline_, &QAbstractSlider::actionTriggered, this, [this] {
    playback_.seek(timeline_->sliderPosition(), altitudeOffset_());
    schedule();
  });
  connect(speed_, &QAbstractSlider::actionTriggered, this, [this] {
    playback_.setSpeed(speed_->sliderPosition());
    schedule();
  });
  connect(pause_, &QPushButton::clicked, this, [this] {
    playback_.togglePause();
    pause_->setText(playback_.paused() ? tr("Resume") : tr("Pause"));
    schedule();
  });
  connect(next_, &QPushButton::clicked, this, [this] { playback_.next(); });
  connect(previous_, &QPushButton::clicked, this, [this] { playback_.previous(); });

  playback_.setListener([this](const PlaybackEvent& event) {
    // While the operator holds the handle, playback positions are not applied, so the handle is
    // not pulled away from the drag.
    if (event.slider && !timeline_->isSliderDown()) timeline_->setValue(*event.slider);
  });
  timer_.setTimerType(Qt::PreciseTimer);
  timer_.setSingleShot(true);
  connect(&timer_, &QTimer::timeout, this, &PlaybackBar::onTimer);
  setControlsEnabled(false);
}

PlaybackBar::~PlaybackBar() { playback_.setListener({}); }

void PlaybackBar::started() {
  setControlsEnabled(true);
  pause_->setText(tr("Pause"));
  // setValue emits no actionTriggered, so syncing to the playback's position here causes no seek.
  timeline_->setValue(playback_.timelinePosition());
  schedule();
}

void PlaybackBar::ended() {
  // The timer stops first, so no tick reaches the ended playback.
  timer_.stop();
  setControlsEnabled(false);
}

void PlaybackBar::setControlsEnabled(bool enabled) {
  for (QWidget* w : std::initializer_list<QWidget*>{timeline_, speed_, pause_, next_, previous_})
    w->setEnabled(enabled);
}

void PlaybackBar::onTimer() {
  playback_.tick();
  schedule();
}

void PlaybackBar::schedule() {
  const std::optional<int64_t> due = playback_.nextDueMs();
  // When nothing is due, the timer stays stopped until an action or started calls schedule again.
  if (!due) {
    timer_.stop();
    return;
  }
  const int64_t wait = *due - playback_.nowMs();
  // A negative wait becomes 0 and fires at once, and the upper bound of one minute keeps the int
  // cast in range. For example, due 1250 with now 1000 gives 250 ms, and due 900 gives 0.
  timer_.start(int(std::clamp<int64_t>(wait, 0, 60'000)));
}

}  // namespace tarsel
