#include "link/frames/downlink_parser.h"

#include <algorithm>
#include <cstring>

#include "link/frames/checksum.h"

namespace tarsel {
namespace {

// Marks the parser busy for the length of a pass, so that a pass started from
// inside a frame handler (a modal box pumps events) leaves the buffer alone.
class PassGuard {
 public:
  explicit PassGuard(bool& flag) : flag_(flag) { flag_ = true; }
  ~PassGuard() { flag_ = false; }
  PassGuard(const PassGuard&) = delete;
  PassGuard& operator=(const PassGuard&) = delete;

 private:
  bool& flag_;
};

}  // namespace

void DownlinkParser::reset() {
  if (inPass_) return;
  fill_ = 0;
  skip_ = 0;
  frontOffset_ = 0;
  lineFeedFreeBytes_ = 0;
  frontTag_.reset();
}

void DownlinkParser::applySkipCount() {
  if (skip_ == 0 || skip_ > fill_) return;  // more than is buffered: left for later
  dropFront(skip_);
  skip_ = 0;
}

void DownlinkParser::dropFront(size_t n) {
  if (n < fill_) std::memmove(buffer_.data(), buffer_.data() + n, fill_ - n);
  fill_ -= n;
  frontOffset_ += n;
  lineFeedFreeBytes_ = 0;
  frontTag_.reset();
}

std::optional<size_t> DownlinkParser::bufferedSentenceLength() {
  // Only the bytes that arrived since the last look are searched: a sentence
  // still waiting for its line feed costs one byte per pass, not its length.
  size_t from = std::max<size_t>(lineFeedFreeBytes_, 1);
  if (from < fill_) {
    const void* lf = std::memchr(buffer_.data() + from, '\n', fill_ - from);
    if (lf) return size_t(static_cast<const uint8_t*>(lf) - buffer_.data()) + 1;
  }
  lineFeedFreeBytes_ = fill_;
  return std::nullopt;
}

// Most bytes complete nothing: they fall inside a frame whose end is still to
// come, or are noise before the next '$'. Their passes would only keep or drop
// them, so they are taken here in bulk with exactly that effect, and only a
// byte whose pass could match a tag, end a frame or fill the buffer gets a full
// pass. Returns how many bytes were taken (none inside a pass, as pass() does).
size_t DownlinkParser::takeUneventfulBytes(std::span<const uint8_t> bytes) {
  if (inPass_ || skip_ != 0 || bytes.empty()) return 0;
  size_t taken = 0;
  if (fill_ == 0) {
    // With nothing buffered, each pass drops its byte unless it is a '$'.
    const void* dollar = std::memchr(bytes.data(), '$', bytes.size());
    taken = dollar ? size_t(static_cast<const uint8_t*>(dollar) - bytes.data()) : bytes.size();
    if (taken) {
      stats_.resyncDropped += taken;
      frontOffset_ += taken;
      lineFeedFreeBytes_ = 0;
      frontTag_.reset();
    }
    if (!dollar) return taken;
    buffer_[0] = '$';
    fill_ = 1;
    ++taken;
  } else if (buffer_[0] != '$') {
    return 0;  // the next pass resynchronises
  }

  const std::span<const uint8_t> rest = bytes.subspan(taken);
  size_t quiet = 0;  // bytes whose passes would only append them
  bool sentence = false;
  if (fill_ < kMinimumParseBytes) {
    quiet = kMinimumParseBytes - 1 - fill_;
  } else if (frontTag_) {
    const DownlinkFrameKind& kind = downlinkFrameKind(*frontTag_);
    if (!kind.isNmea()) {
      quiet = fill_ + 1 < kind.length ? kind.length - 1 - fill_ : 0;
    } else if (lineFeedFreeBytes_ == fill_) {
      // Up to the line feed, and short of the byte that would fill the buffer.
      sentence = true;
      quiet = std::min(rest.size(), kReceiveBufferSize - 1 - fill_);
      if (const void* lf = std::memchr(rest.data(), '\n', quiet))
        quiet = size_t(static_cast<const uint8_t*>(lf) - rest.data());
    }
  }
  quiet = std::min(quiet, rest.size());
  if (quiet) {
    std::memcpy(buffer_.data() + fill_, rest.data(), quiet);
    fill_ += quiet;
    if (sentence) lineFeedFreeBytes_ = fill_;
  }
  return taken + quiet;
}

size_t DownlinkParser::pass(std::span<const uint8_t> received) {
  // The live link's byte, when all its pass would do is keep or drop it.
  if (received.size() == 1 && takeUneventfulBytes(received) == 1) return 1;
  return parsePass(received);
}

size_t DownlinkParser::parsePass(std::span<const uint8_t> received) {
  if (inPass_) return 0;
  PassGuard guard(inPass_);

  const size_t taken = std::min(received.size(), kReceiveBufferSize - fill_);
  if (taken == 1)
    buffer_[fill_] = received[0];  // the live link's case, without a library call
  else if (taken)
    std::memcpy(buffer_.data() + fill_, received.data(), taken);
  fill_ += taken;

  for (;;) {
    applySkipCount();
    if (fill_ == 0) break;

    if (buffer_[0] != '$') {
      const void* dollar = std::memchr(buffer_.data() + 1, '$', fill_ - 1);
      const size_t garbage = dollar ? size_t(static_cast<const uint8_t*>(dollar) - buffer_.data()) : fill_;
      stats_.resyncDropped += garbage;
      dropFront(garbage);
      if (fill_ == 0) break;
    }

    if (fill_ < kMinimumParseBytes) break;

    if (!frontTag_) frontTag_ = matchDownlinkTag(buffered());
    const std::optional<DownlinkTag> tag = frontTag_;
    if (!tag) {
      // Drops the '$' and resynchronises on the next one.
      skip_ = 1;
      stats_.resyncDropped += 1;
      continue;
    }
    const DownlinkFrameKind& kind = downlinkFrameKind(*tag);

    size_t length = kind.length;
    if (kind.isNmea()) {
      const std::optional<size_t> sentence = bufferedSentenceLength();
      if (!sentence) break;
      length = *sentence;
    } else if (fill_ < length) {
      break;  // the rest of the frame is still to come
    }

    if (kind.checksummed && sumBytes(buffered(), 0, length - 2) != buffer_[length - 1]) {
      skip_ = kind.skipOnChecksumFailure;
      stats_.checksumFailures += 1;
      stats_.checksumDropped += kind.skipOnChecksumFailure;
      continue;
    }

    sink_.onFrame(*tag, std::span<const uint8_t>(buffer_.data(), length), frontOffset_);
    if (kind.leftInPlaceSkip)
      skip_ = kind.leftInPlaceSkip;
    else
      dropFront(length);
    break;
  }

  // Only a sentence whose line feed never came can fill the buffer; no frame
  // can complete in it any more, so it is emptied and reception starts afresh.
  if (fill_ == kReceiveBufferSize) {
    stats_.overflows += 1;
    stats_.overflowDropped += fill_;
    dropFront(fill_);
    skip_ = 0;
  }
  return taken;
}

void DownlinkParser::feed(std::span<const uint8_t> bytes) {
  size_t at = 0;
  while (at < bytes.size()) {
    at += takeUneventfulBytes(bytes.subspan(at));
    if (at < bytes.size()) parsePass(bytes.subspan(at++, 1));
  }
}

}  // namespace tarsel
