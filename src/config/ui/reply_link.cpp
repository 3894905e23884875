/*
 * Ties a dialog to the reply feed: it registers for one downlink tag and ticks the dialog's timer
 * only between shown() and hidden().
 */
#include "config/ui/reply_link.h"

namespace tarsel {

ReplyLink::ReplyLink(ReplyConsumers& consumers, DownlinkTag tag, OnReply onReply, std::function<void()> onTick,
                     QObject* parent)
    : QObject(parent), consumers_(consumers), tag_(tag), onReply_(std::move(onReply)) {
  clock_.start();
  timer_.setInterval(kTickMs);
  connect(&timer_, &QTimer::timeout, this, std::move(onTick));
}

void ReplyLink::shown() {
  // A repeated show would otherwise register the callback twice.
  if (open_) return;
  open_ = true;
  registration_ = consumers_.add(tag_, open_, [this](std::span<const uint8_t> frame) { onReply_(frame); });
  timer_.start();
}

void ReplyLink::hidden() {
  open_ = false;
  registration_.reset();
  timer_.stop();
}

}  // namespace tarsel
