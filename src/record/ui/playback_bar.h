#pragma once

#include <QPushButton>
#include <QSlider>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace tarsel {

class Playback;

// The timeline slider, its channel drawn a little narrower than the style's
// and sunk, white while enabled and button-grey while not.
class TimelineSlider : public QSlider {
 public:
  explicit TimelineSlider(QWidget* parent = nullptr) : QSlider(Qt::Horizontal, parent) {}

 protected:
  void paintEvent(QPaintEvent* event) override;
};

// The playback bar's controls and the playback's timer. Only the operator's
// actions on the sliders (drag, click, keys, wheel) seek or change the speed:
// the playback moves the timeline after every record, and a seek clears the
// track.
class PlaybackBar : public QWidget {
  Q_OBJECT
 public:
  // altitudeOffset: the operator's altitude offset in metres, read at each seek.
  PlaybackBar(Playback& playback, std::function<double()> altitudeOffset, QWidget* parent = nullptr);
  ~PlaybackBar() override;

  // A file started: controls enabled, the button reads "Pause", the timer runs.
  void started();
  // The playback ended: the timer stops and the controls are disabled, so
  // nothing reaches a file that is gone.
  void ended();

  QSlider* timeline() const { return timeline_; }
  QSlider* speed() const { return speed_; }
  QPushButton* pauseButton() const { return pause_; }
  QPushButton* nextButton() const { return next_; }
  QPushButton* previousButton() const { return previous_; }

 private:
  void setControlsEnabled(bool enabled);
  void onTimer();
  void schedule();

  Playback& playback_;
  std::function<double()> altitudeOffset_;
  TimelineSlider* timeline_;
  QSlider* speed_;
  QPushButton* pause_;
  QPushButton* next_;
  QPushButton* previous_;
  QTimer timer_;
};

}  // namespace tarsel
