// Playback of a full-size recording (677,864 records, the most a flight log
// holds): a seek costs the same at the start, the middle and the end, and
// opening maps the file instead of reading it.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "base/dialogs.h"
#include "link/flight_log.h"
#include "link/state_publisher.h"
#include "map/map_page.h"
#include "record/playback.h"

namespace {

using namespace tarsel;

// The recording is exactly as long as a flight log can hold.
constexpr size_t kRecords = FlightLog::kMaxRecords;

// Answers every question no and shows nothing.
class NoDialogs : public Dialogs {
 public:
  void showMessage(std::string_view, MessageIcon) override {}
  bool askYesNo(std::string_view) override { return false; }
  void reportFatal(std::string_view) override {}
};

// A no-op map page that still takes the calls' arguments.
class CountingMapPage : public MapPage {
 public:
  bool call(std::string_view, const std::vector<std::string>& args) override {
    calls += args.size();
    return true;
  }
  size_t calls = 0;
};

// Written on the first call only, as a function-local static, and shared by both benchmarks; the
// process id in the name keeps two runs at once apart. Only the value at offset 4 changes from
// record to record, so the checksum is sealed again before each write.
const std::string& bigRecording() {
  static const std::string path = [] {
    std::string p = (std::filesystem::temp_directory_path() / ("tarsel_playback_bench_" + std::to_string(getpid()) + ".hj")).string();
    AircraftState s;
    std::memcpy(s.bytes().data(), "$STP", 4);
    std::ofstream out(p, std::ios::binary);
    for (size_t i = 0; i < kRecords; ++i) {
      s.setF32(4, 22.5f + float(i) * 1e-6f);
      s.setF32(8, 113.9f);
      s.sealChecksum();
      out.write(reinterpret_cast<const char*>(s.bytes().data()), AircraftState::kSize);
    }
    std::atexit([] { std::remove(bigRecording().c_str()); });
    return p;
  }();
  return path;
}

void BM_Seek(benchmark::State& state) {
  FlightLog log(1);
  StatePublisher publisher(log);
  CountingMapPage map;
  NoDialogs dialogs;
  Playback playback(publisher, map, dialogs, [] { return int64_t(0); });
  std::string error;
  playback.start(PlaybackFile::open(bigRecording(), error));
  // The three registered arguments, 0, 16384 and kTimelineMax, are the positions each run seeks to
  // over and over.
  const int position = int(state.range(0));
  for (auto _ : state) {
    playback.seek(position, 100);
    benchmark::DoNotOptimize(playback.cursor());
  }
  // Where the last seek left the cursor, so it can be checked against the position.
  state.counters["cursor"] = double(playback.cursor());
}
BENCHMARK(BM_Seek)->Arg(0)->Arg(16384)->Arg(kTimelineMax);

// Each iteration opens the file anew; reading count() keeps the open from being optimised away.
void BM_Open(benchmark::State& state) {
  const std::string& path = bigRecording();
  for (auto _ : state) {
    std::string error;
    auto file = PlaybackFile::open(path, error);
    benchmark::DoNotOptimize(file->count());
  }
}
BENCHMARK(BM_Open)->Unit(benchmark::kMicrosecond);

}  // namespace
