#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace tarsel {

// Where the transmit queue's bytes go: the open serial port. startWrite hands
// over bytes for one write; the span is valid only during the call, so the port
// copies what it keeps. The port reports the write's end later through
// TransmitQueue::onWriteCompleted. false: the write could not be started.
class WriteTarget {
 public:
  virtual ~WriteTarget() = default;
  virtual bool startWrite(std::span<const uint8_t> bytes) = 0;
};

// The serial link's transmit queue. At most one write is outstanding: bytes
// queued while it runs wait behind it and go out from its completion.
//   head: bytes of the queue already written by the write in progress;
//   tail: bytes queued in total.
// The queue is idle when head equals tail; the next write then starts at 0.
class TransmitQueue {
 public:
  // Callers queue a few command frames at a time (30 bytes each, a path point
  // every 600 ms); this is ample for the line's 11,520 bytes per second.
  static constexpr size_t kCapacity = 4096;

  enum class WriteResult { Queued, Refused, Failed };

  explicit TransmitQueue(WriteTarget& target) : target_(target) {}
  TransmitQueue(const TransmitQueue&) = delete;
  TransmitQueue& operator=(const TransmitQueue&) = delete;

  // Appends the bytes and starts writing them when no write is in progress.
  // Bytes that would not fit are refused whole and counted, never written past
  // the end. Failed: the port refused to start the write.
  WriteResult write(std::span<const uint8_t> bytes);

  // The outstanding write has written `written` bytes. Unwritten bytes move to
  // the front and go out in a new write. false: that new write could not start.
  bool onWriteCompleted(size_t written);

  // Back to empty, as when the main link opens.
  void reset();

  size_t head() const { return head_; }
  size_t tail() const { return tail_; }
  bool writing() const { return head_ != tail_; }
  std::span<const uint8_t> pending() const { return {buffer_.data() + head_, tail_ - head_}; }
  uint64_t refusedWrites() const { return refusedWrites_; }
  uint64_t refusedBytes() const { return refusedBytes_; }

 private:
  WriteTarget& target_;
  std::array<uint8_t, kCapacity> buffer_{};
  size_t head_ = 0;
  size_t tail_ = 0;
  uint64_t refusedWrites_ = 0;
  uint64_t refusedBytes_ = 0;
};

}  // namespace tarsel
