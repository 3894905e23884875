// The serial downlink parser on arbitrary bytes, one pass per byte as on the
// live link, with the NMEA decoder on every sentence it hands over.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>

#include "link/frames/checksum.h"
#include "link/frames/downlink_parser.h"
#include "link/frames/nmea.h"

namespace {

using tarsel::DownlinkFrameKind;
using tarsel::DownlinkParser;
using tarsel::DownlinkTag;

class CheckingSink : public tarsel::DownlinkFrameSink {
 public:
  void onFrame(DownlinkTag tag, std::span<const uint8_t> frame, uint64_t at) override {
    const DownlinkFrameKind& kind = tarsel::downlinkFrameKind(tag);
    // Every frame starts with its tag, has its length and, where it has one, a
    // checksum that holds.
    if (frame.size() < kind.text.size() || std::memcmp(frame.data(), kind.text.data(), kind.text.size()) != 0)
      std::abort();
    if (kind.isNmea() ? frame.back() != '\n' : frame.size() != kind.length) std::abort();
    if (kind.checksummed && tarsel::sumBytes(frame, 0, frame.size() - 2) != frame.back()) std::abort();
    if (at < lastAt_) std::abort();
    lastAt_ = at;
    for (uint8_t b : frame) touched_ += b;  // every byte must be readable
    if (kind.isNmea()) {
      const auto state = tarsel::decodeNmeaSentence(tag, frame);
      if (state) touched_ += state->hour() + state->bytes()[4];
    }
  }
  uint64_t touched_ = 0;

 private:
  uint64_t lastAt_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CheckingSink sink;
  DownlinkParser parser(sink);
  parser.feed({data, size});
  if (parser.fillCount() >= DownlinkParser::kReceiveBufferSize || parser.bytesReceived() != size) std::abort();

  // The decoder alone, on the raw input as if it were at the front of the buffer.
  for (DownlinkTag tag : {DownlinkTag::Gpgga, DownlinkTag::Gprmc}) {
    const tarsel::NmeaDecode d = tarsel::decodeNmea(tag, {data, size});
    if (d.consumed > size) std::abort();
  }
  return 0;
}
