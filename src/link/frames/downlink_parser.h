#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "link/frames/downlink_frames.h"

namespace tarsel {

// Receives each frame the parser recognises, with a valid checksum where the
// frame has one. The bytes point into the receive buffer and stay valid only
// during the call. streamOffset is the position of the frame's first byte in
// everything the parser has received since it was created or reset.
class DownlinkFrameSink {
 public:
  virtual ~DownlinkFrameSink() = default;
  virtual void onFrame(DownlinkTag tag, std::span<const uint8_t> frame, uint64_t streamOffset) = 0;
};

// Bytes the parser threw away, for diagnostics.
struct DownlinkParserStats {
  uint64_t resyncDropped = 0;    // searching for '$', and a '$' with no known tag behind it
  uint64_t checksumDropped = 0;  // the 4 (or 5) bytes dropped on each checksum failure
  uint64_t checksumFailures = 0;
  uint64_t overflowDropped = 0;  // a full buffer in which no frame can complete
  uint64_t overflows = 0;
};

// The serial link's downlink parser. The link reads one byte at a time and runs
// one pass per byte, so at most one frame completes per pass; frames are handed
// to the sink and never cause I/O here.
class DownlinkParser {
 public:
  // The receive buffer. A fixed frame is at most 99 bytes; only an NMEA
  // sentence whose line feed never comes can fill it, and then it is emptied.
  static constexpr size_t kReceiveBufferSize = 4096;
  // The shortest buffer worth parsing: a 6-byte confirmation is handled only
  // once a byte has arrived behind it.
  static constexpr size_t kMinimumParseBytes = 7;

  explicit DownlinkParser(DownlinkFrameSink& sink) : sink_(sink) {}
  DownlinkParser(const DownlinkParser&) = delete;
  DownlinkParser& operator=(const DownlinkParser&) = delete;

  // Fill count, skip count and stream position back to 0, as when the main link
  // opens. Statistics are kept. Like applySkip(), it does nothing while a pass
  // is running.
  void reset();

  // Drops the skip count's bytes from the front of the buffer when they are all
  // there. The link applies it before each read as well as at the start of each
  // pass.
  void applySkip() {
    // Inline: the link calls it before every one-byte read, and mostly there is nothing to skip.
    if (skip_ != 0 && !inPass_) applySkipCount();
  }

  // One parse pass: appends the received bytes (0 or 1 from the live link) and
  // handles at most one frame. Returns how many received bytes were taken: all
  // of them when they fit in the buffer (at least one always fits), none when
  // called from inside a frame handler (a modal box runs a nested event loop and
  // reception pauses until it closes); the caller keeps what was not taken.
  size_t pass(std::span<const uint8_t> received);

  // One pass per byte, as the live link runs them: for captures, tools and tests.
  // The bytes whose passes would only keep or drop them are taken in bulk.
  void feed(std::span<const uint8_t> bytes);

  size_t fillCount() const { return fill_; }
  size_t skipCount() const { return skip_; }
  std::span<const uint8_t> buffered() const { return {buffer_.data(), fill_}; }
  uint64_t bytesReceived() const { return frontOffset_ + fill_; }
  const DownlinkParserStats& stats() const { return stats_; }
  bool inPass() const { return inPass_; }

 private:
  size_t parsePass(std::span<const uint8_t> received);
  size_t takeUneventfulBytes(std::span<const uint8_t> bytes);
  void applySkipCount();
  void dropFront(size_t n);
  std::optional<size_t> bufferedSentenceLength();

  DownlinkFrameSink& sink_;
  std::array<uint8_t, kReceiveBufferSize> buffer_{};
  size_t fill_ = 0;
  size_t skip_ = 0;
  uint64_t frontOffset_ = 0;      // stream position of buffer_[0]
  size_t lineFeedFreeBytes_ = 0;  // front bytes known to hold no line feed
  // The tag of the frame at the front, once matched: a frame arrives one byte
  // per pass and its tag does not change while it waits for the rest.
  std::optional<DownlinkTag> frontTag_;
  bool inPass_ = false;
  DownlinkParserStats stats_;
};

}  // namespace tarsel
