#include "link/serial/transmit_queue.h"

#include <cstring>

namespace tarsel {

TransmitQueue::WriteResult TransmitQueue::write(std::span<const uint8_t> bytes) {
  if (head_ == tail_) head_ = tail_ = 0;
  if (bytes.size() > kCapacity - tail_) {
    ++refusedWrites_;
    refusedBytes_ += bytes.size();
    return WriteResult::Refused;
  }
  const size_t start = tail_;
  std::memcpy(buffer_.data() + start, bytes.data(), bytes.size());
  tail_ += bytes.size();
  // A write in progress leaves the tail above 0; the new bytes then go out from
  // its completion.
  if (start == 0 && tail_ != head_) {
    if (!target_.startWrite(pending())) {
      head_ = tail_ = 0;
      return WriteResult::Failed;
    }
  }
  return WriteResult::Queued;
}

bool TransmitQueue::onWriteCompleted(size_t written) {
  // A port never reports more than it was given; keep the queue sound if one does.
  head_ += written < tail_ - head_ ? written : tail_ - head_;
  if (head_ == tail_) return true;
  const size_t rest = tail_ - head_;
  std::memmove(buffer_.data(), buffer_.data() + head_, rest);
  head_ = 0;
  tail_ = rest;
  if (!target_.startWrite(pending())) {
    head_ = tail_ = 0;
    return false;
  }
  return true;
}

void TransmitQueue::reset() {
  head_ = tail_ = 0;
}

}  // namespace tarsel
