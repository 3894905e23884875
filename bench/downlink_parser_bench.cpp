// The serial parse pass over a realistic downlink: "$STP" at 10 Hz, NMEA once a
// second, the odd confirmation and path echo, and 1% of the bytes corrupted.
// One pass per byte, as the live link runs it.
#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <string_view>
#include <vector>

#include "link/aircraft_state.h"
#include "link/frames/checksum.h"
#include "link/frames/downlink_parser.h"
#include "link/frames/nmea.h"

namespace {

using Bytes = std::vector<uint8_t>;

Bytes statusFrame(int tick) {
  tarsel::AircraftState s;
  std::memcpy(s.bytes().data(), "$STP", 4);
  s.setF32(4, 22.54f + tick * 1e-6f);
  s.setF32(8, 113.96f + tick * 1e-6f);
  s.setU16(48, uint16_t(1200 + tick % 50));
  s.bytes()[30] = uint8_t(tick / 10 % 60);
  s.bytes()[75] = 5;
  s.sealChecksum();
  return Bytes(s.bytes().begin(), s.bytes().end());
}

Bytes pathEcho(uint8_t point) {
  Bytes f(31, 0);
  std::memcpy(f.data(), "$SETD", 5);
  f[5] = point;
  f.back() = tarsel::sumBytes(f, 0, 29);
  return f;
}

// Ten minutes of flight. Line noise between frames makes up 1% of the bytes,
// and one frame in 200 arrives with a corrupted byte.
Bytes realisticStream() {
  std::mt19937 random(7);
  std::uniform_int_distribution<int> anyByte(0, 255);
  Bytes out;
  size_t frames = 0;
  auto add = [&](Bytes frame) {
    if (++frames % 200 == 0) frame[frame.size() / 2] ^= 0x5a;
    out.insert(out.end(), frame.begin(), frame.end());
    // About one noise byte per hundred frame bytes.
    const size_t noise =
        frame.size() / 100 + (std::uniform_int_distribution<size_t>(0, 99)(random) < frame.size() % 100);
    for (size_t i = 0; i < noise; ++i) out.push_back(uint8_t(anyByte(random)));
  };
  auto text = [](std::string_view t) { return Bytes(t.begin(), t.end()); };
  for (int tick = 0; tick < 6000; ++tick) {
    add(statusFrame(tick));
    if (tick % 10 == 0) {
      add(text("$GPGGA,083015.00,2232.5000,N,11357.7500,E,1,08,0.9,545.4,M,46.9,M,,*47\r\n"));
      add(text("$GPRMC,083015.00,A,2232.5000,N,11357.7500,E,0.0,0.0,010124,,,A*6C\r\n"));
    }
    if (tick % 50 == 25) add(pathEcho(uint8_t(tick / 50 % 200)));
    if (tick % 600 == 300) add(text("$DOCAP"));
  }
  return out;
}

class CountingSink : public tarsel::DownlinkFrameSink {
 public:
  void onFrame(tarsel::DownlinkTag tag, std::span<const uint8_t> frame, uint64_t) override {
    ++frames;
    if (tag == tarsel::DownlinkTag::Gpgga || tag == tarsel::DownlinkTag::Gprmc)
      benchmark::DoNotOptimize(tarsel::decodeNmeaSentence(tag, frame));
    else
      benchmark::DoNotOptimize(frame.data());
  }
  uint64_t frames = 0;
};

void BM_ParsePassPerByte(benchmark::State& state) {
  const Bytes stream = realisticStream();
  CountingSink sink;
  for (auto _ : state) {
    tarsel::DownlinkParser parser(sink);
    parser.feed(stream);
    benchmark::DoNotOptimize(parser.fillCount());
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(stream.size()));
  state.counters["frames_per_run"] = double(sink.frames) / double(state.iterations());
  state.counters["stream_bytes"] = double(stream.size());
}
BENCHMARK(BM_ParsePassPerByte)->Unit(benchmark::kMillisecond);

// The serial link's own calls: the skip applied before each one-byte read, then
// the pass for the byte.
void BM_ParsePassAsTheSerialLinkCallsIt(benchmark::State& state) {
  const Bytes stream = realisticStream();
  CountingSink sink;
  for (auto _ : state) {
    tarsel::DownlinkParser parser(sink);
    for (const uint8_t& byte : stream) {
      parser.applySkip();
      parser.pass({&byte, 1});
    }
    benchmark::DoNotOptimize(parser.fillCount());
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(stream.size()));
  state.counters["frames_per_run"] = double(sink.frames) / double(state.iterations());
}
BENCHMARK(BM_ParsePassAsTheSerialLinkCallsIt)->Unit(benchmark::kMillisecond);

}  // namespace
