#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <span>

#include "link/frames/downlink_frames.h"
#include "link/reply_consumers.h"

namespace tarsel {

// What a dialog that talks to the AP through a reply session needs around it:
// its open flag, registered for the reply's tag only while the dialog is on
// screen, a timer that ticks the session while it is, and the session's clock.
class ReplyLink : public QObject {
 public:
  static constexpr int kTickMs = 20;
  using OnReply = std::function<void(std::span<const uint8_t> frame)>;

  ReplyLink(ReplyConsumers& consumers, DownlinkTag tag, OnReply onReply, std::function<void()> onTick,
            QObject* parent);

  // From the dialog's show and hide events.
  void shown();
  void hidden();
  // Milliseconds since the dialog was made: the session's time.
  int64_t nowMs() const { return clock_.elapsed(); }

 private:
  ReplyConsumers& consumers_;
  DownlinkTag tag_;
  OnReply onReply_;
  QElapsedTimer clock_;
  QTimer timer_;
  bool open_ = false;
  ReplyConsumers::Registration registration_;
};

}  // namespace tarsel
