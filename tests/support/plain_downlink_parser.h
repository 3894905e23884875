#pragma once

// The serial parse pass written plainly, one rule after another and with none
// of DownlinkParser's shortcuts (no remembered tag, no remembered line-feed
// search, no bulk taking of bytes), and a driver that runs both side by side.
// The parser must do exactly what this does, call for call; the unit tests and
// a fuzz target compare them. Header only, so that the fuzz targets, which do
// not link GoogleTest, can use it.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <random>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "link/frames/checksum.h"
#include "link/frames/downlink_frames.h"
#include "link/frames/downlink_parser.h"

namespace tarsel::test {

class PlainDownlinkParser {
 public:
  explicit PlainDownlinkParser(DownlinkFrameSink& sink) : sink_(sink) {}

  void reset() {
    if (inPass_) return;
    fill_ = 0;
    skip_ = 0;
    frontOffset_ = 0;
  }

  void applySkip() {
    if (!inPass_) applySkipCount();
  }

  size_t pass(std::span<const uint8_t> received) {
    if (inPass_) return 0;
    inPass_ = true;
    const size_t taken = std::min(received.size(), buffer_.size() - fill_);
    std::copy_n(received.begin(), taken, buffer_.begin() + std::ptrdiff_t(fill_));
    fill_ += taken;

    for (;;) {
      applySkipCount();
      if (fill_ == 0) break;
      if (buffer_[0] != '$') {
        size_t garbage = 1;
        while (garbage < fill_ && buffer_[garbage] != '$') ++garbage;
        stats_.resyncDropped += garbage;
        dropFront(garbage);
        if (fill_ == 0) break;
      }
      if (fill_ < DownlinkParser::kMinimumParseBytes) break;

      const std::optional<DownlinkTag> tag = matchDownlinkTag(buffered());
      if (!tag) {
        skip_ = 1;
        stats_.resyncDropped += 1;
        continue;
      }
      const DownlinkFrameKind& kind = downlinkFrameKind(*tag);
      size_t length = kind.length;
      if (kind.isNmea()) {
        const void* lineFeed = std::memchr(buffer_.data() + 1, '\n', fill_ - 1);
        if (!lineFeed) break;
        length = size_t(static_cast<const uint8_t*>(lineFeed) - buffer_.data()) + 1;
      } else if (fill_ < length) {
        break;
      }
      if (kind.checksummed && sumBytes(buffered(), 0, length - 2) != buffer_[length - 1]) {
        skip_ = kind.skipOnChecksumFailure;
        stats_.checksumFailures += 1;
        stats_.checksumDropped += kind.skipOnChecksumFailure;
        continue;
      }
      sink_.onFrame(*tag, buffered().first(length), frontOffset_);
      if (kind.leftInPlaceSkip)
        skip_ = kind.leftInPlaceSkip;
      else
        dropFront(length);
      break;
    }

    if (fill_ == buffer_.size()) {
      stats_.overflows += 1;
      stats_.overflowDropped += fill_;
      dropFront(fill_);
      skip_ = 0;
    }
    inPass_ = false;
    return taken;
  }

  void feed(std::span<const uint8_t> bytes) {
    for (size_t i = 0; i < bytes.size(); ++i) pass(bytes.subspan(i, 1));
  }

  size_t fillCount() const { return fill_; }
  size_t skipCount() const { return skip_; }
  std::span<const uint8_t> buffered() const { return {buffer_.data(), fill_}; }
  uint64_t bytesReceived() const { return frontOffset_ + fill_; }
  const DownlinkParserStats& stats() const { return stats_; }

 private:
  void applySkipCount() {
    if (skip_ == 0 || skip_ > fill_) return;
    dropFront(skip_);
    skip_ = 0;
  }
  void dropFront(size_t n) {
    std::copy(buffer_.begin() + std::ptrdiff_t(n), buffer_.begin() + std::ptrdiff_t(fill_), buffer_.begin());
    fill_ -= n;
    frontOffset_ += n;
  }

  DownlinkFrameSink& sink_;
  std::array<uint8_t, DownlinkParser::kReceiveBufferSize> buffer_{};
  size_t fill_ = 0;
  size_t skip_ = 0;
  uint64_t frontOffset_ = 0;
  bool inPass_ = false;
  DownlinkParserStats stats_;
};

namespace plain_parser_detail {

// What can be seen of a parser from outside.
struct Snapshot {
  size_t fill = 0, skip = 0;
  uint64_t received = 0;
  uint64_t resyncDropped = 0, checksumDropped = 0, checksumFailures = 0, overflowDropped = 0, overflows = 0;
  std::vector<uint8_t> buffer;
  bool operator==(const Snapshot&) const = default;
};

template <class Parser>
Snapshot snapshot(const Parser& p) {
  const DownlinkParserStats& s = p.stats();
  return {p.fillCount(),     p.skipCount(),     p.bytesReceived(),
          s.resyncDropped,   s.checksumDropped, s.checksumFailures,
          s.overflowDropped, s.overflows,       {p.buffered().begin(), p.buffered().end()}};
}

inline std::string describe(const Snapshot& s) {
  std::ostringstream out;
  out << "fill " << s.fill << ", skip " << s.skip << ", received " << s.received << ", resync " << s.resyncDropped
      << ", checksum " << s.checksumDropped << "/" << s.checksumFailures << ", overflow " << s.overflowDropped << "/"
      << s.overflows << ", buffer";
  for (uint8_t b : s.buffer) out << ' ' << int(b);
  return out.str();
}

// One frame handed over, with the parser as the handler saw it, what a pass
// started from inside the handler took, and the parser after the handler also
// tried to feed, skip and reset it (a modal box lets the link try): all of that
// must be refused.
struct FrameEvent {
  DownlinkTag tag;
  std::vector<uint8_t> frame;
  uint64_t at = 0;
  Snapshot inside;
  size_t nestedTaken = 0;
  Snapshot after;
  bool operator==(const FrameEvent&) const = default;
};

inline std::string describe(const FrameEvent& e) {
  std::ostringstream out;
  out << tagText(e.tag) << " at " << e.at << ":";
  for (uint8_t b : e.frame) out << ' ' << int(b);
  out << " | " << describe(e.inside) << " | nested pass took " << e.nestedTaken << " | after " << describe(e.after);
  return out.str();
}

template <class Parser>
class LoggingSink : public DownlinkFrameSink {
 public:
  void onFrame(DownlinkTag tag, std::span<const uint8_t> frame, uint64_t at) override {
    FrameEvent e{tag, {frame.begin(), frame.end()}, at, snapshot(*parser), 0, {}};
    const uint8_t dollar = '$';
    e.nestedTaken = parser->pass({&dollar, 1});
    parser->feed(frame);
    parser->applySkip();
    parser->reset();
    e.after = snapshot(*parser);
    log.push_back(std::move(e));
  }
  Parser* parser = nullptr;
  std::vector<FrameEvent> log;
};

}  // namespace plain_parser_detail

// Runs DownlinkParser and PlainDownlinkParser over the same stream with the same
// calls, chosen by the seed: feeds in chunks of every size, passes of one byte,
// of many bytes and of none, skips applied between them and the odd reset; then
// empty passes until every frame is out. Returns "" when the two did exactly the
// same (frames, offsets, state inside each handler and after each call), else
// the first difference.
inline std::string compareWithPlainParser(std::span<const uint8_t> stream, uint32_t seed) {
  using plain_parser_detail::describe;
  using plain_parser_detail::snapshot;
  plain_parser_detail::LoggingSink<DownlinkParser> sink;
  plain_parser_detail::LoggingSink<PlainDownlinkParser> plainSink;
  DownlinkParser parser(sink);
  PlainDownlinkParser plain(plainSink);
  sink.parser = &parser;
  plainSink.parser = &plain;

  std::minstd_rand random(seed);
  auto below = [&](uint32_t n) { return uint32_t(random() % n); };
  size_t at = 0;
  size_t framesCompared = 0;
  size_t drainPasses = 0;
  for (size_t call = 0;; ++call) {
    if (at >= stream.size()) {
      // Each pass that is not idle hands over a frame or drops bytes.
      if (drainPasses == 0)
        drainPasses = 2 * parser.fillCount() + 2;
      else if (--drainPasses == 0)
        break;
    }
    const std::span<const uint8_t> rest = stream.subspan(at);
    std::string what;
    size_t taken = 0, plainTaken = 0;
    const uint32_t pick = rest.empty() ? 99 : below(100);
    if (pick < 55) {
      const uint32_t scale = below(4);
      const uint32_t most = scale == 0 ? 2 : scale == 1 ? 16 : scale == 2 ? 128 : 1024;
      const size_t n = std::min<size_t>(rest.size(), 1 + below(most));
      parser.feed(rest.first(n));
      plain.feed(rest.first(n));
      at += n;
      what = "feed " + std::to_string(n);
    } else if (pick < 75) {
      taken = parser.pass(rest.first(1));
      plainTaken = plain.pass(rest.first(1));
      at += 1;
      what = "pass of one byte";
    } else if (pick < 82) {
      const size_t n = std::min<size_t>(rest.size(), 2 + below(below(8) == 0 ? 5000 : 200));
      taken = parser.pass(rest.first(n));
      plainTaken = plain.pass(rest.first(n));
      at += taken;
      what = "pass of " + std::to_string(n);
    } else if (pick < 90) {
      parser.applySkip();
      plain.applySkip();
      what = "applySkip";
    } else if (pick < 92) {
      parser.reset();
      plain.reset();
      what = "reset";
    } else {
      taken = parser.pass({});
      plainTaken = plain.pass({});
      what = "empty pass";
    }

    auto where = [&] {
      return "call " + std::to_string(call) + " (" + what + ", stream at " + std::to_string(at) + "): ";
    };
    if (taken != plainTaken)
      return where() + "took " + std::to_string(taken) + ", plainly " + std::to_string(plainTaken);
    for (; framesCompared < std::min(sink.log.size(), plainSink.log.size()); ++framesCompared)
      if (sink.log[framesCompared] != plainSink.log[framesCompared])
        return where() + "frame " + std::to_string(framesCompared) + "\n  " + describe(sink.log[framesCompared]) +
               "\n  plainly " + describe(plainSink.log[framesCompared]);
    if (sink.log.size() != plainSink.log.size())
      return where() + std::to_string(sink.log.size()) + " frames, plainly " + std::to_string(plainSink.log.size());
    if (snapshot(parser) != snapshot(plain))
      return where() + "\n  " + describe(snapshot(parser)) + "\n  plainly " + describe(snapshot(plain));
  }
  return "";
}

}  // namespace tarsel::test
