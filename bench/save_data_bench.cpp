// The recorder's speeds: how many records per second the writer thread puts on
// disk (the link brings about 116 a second), how soon a record shown on an idle
// station is on disk, and what one enqueue costs the thread that shows the
// records (it must never wait for the disk).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <thread>
#include <vector>

#include "record/save_data.h"

namespace {

namespace fs = std::filesystem;
using tarsel::AircraftState;
using tarsel::CSaveData;

class BenchFolder {
 public:
  BenchFolder() {
    std::string pattern = (fs::temp_directory_path() / "tarsel-bench-XXXXXX").string();
    if (mkdtemp(pattern.data())) path_ = pattern;
  }
  ~BenchFolder() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  std::string base() const { return path_.string() + "/"; }
  void clear() const {
    std::error_code ignored;
    fs::remove_all(path_ / "Hj", ignored);
  }

 private:
  fs::path path_;
};

AircraftState sample(int i) {
  AircraftState s;
  std::memcpy(s.bytes().data(), "$STP", 4);
  s.setF32(4, 22.5f + i * 1e-6f);
  s.setF32(8, 113.9f);
  s.sealChecksum();
  return s;
}

void waitWritten(const CSaveData& recorder, uint64_t count) {
  while (recorder.recordsWritten() < count) std::this_thread::sleep_for(std::chrono::microseconds(50));
}

// Records handed over as fast as one thread can, counted until the last is on disk.
void BM_WriterThroughput(benchmark::State& state) {
  const int count = int(state.range(0));
  BenchFolder folder;
  CSaveData recorder("bench.hj");
  recorder.setBaseFolder(folder.base());
  recorder.start();
  const AircraftState record = sample(1);
  uint64_t total = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::vector<CSaveData::Record> batch;
    batch.reserve(count);
    for (int i = 0; i < count; ++i) batch.push_back(std::make_unique<AircraftState>(record));
    state.ResumeTiming();
    for (auto& r : batch) recorder.enqueue(std::move(r));
    total += count;
    waitWritten(recorder, total);
  }
  state.SetItemsProcessed(int64_t(total));
  state.SetBytesProcessed(int64_t(total * AircraftState::kSize));
  recorder.stop();
  while (!recorder.finished()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}
BENCHMARK(BM_WriterThroughput)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();

// How long one record shown on an idle station takes to reach the disk: the
// writer's wake-up plus one pass (open, append, close). Each record is handed over
// only once the one before it is written, so the writer is idle every time.
void BM_IdleRecordToDisk(benchmark::State& state) {
  BenchFolder folder;
  CSaveData recorder("bench.hj");
  recorder.setBaseFolder(folder.base());
  recorder.start();
  const AircraftState record = sample(4);
  uint64_t total = 0;
  for (auto _ : state) {
    recorder.enqueue(std::make_unique<AircraftState>(record));
    ++total;
    while (recorder.recordsWritten() < total) {
    }
  }
  state.SetItemsProcessed(int64_t(total));
  recorder.stop();
  while (!recorder.finished()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}
BENCHMARK(BM_IdleRecordToDisk)->Unit(benchmark::kMicrosecond)->UseRealTime();

// What the per-record handler pays: the heap copy and the enqueue, with the writer
// running beside it. Every few thousand records the writer is let catch up, outside
// the timing, so the queue stays the size it has in flight.
void BM_EnqueueCopy(benchmark::State& state) {
  BenchFolder folder;
  CSaveData recorder("bench.hj");
  recorder.setBaseFolder(folder.base());
  recorder.start();
  const AircraftState record = sample(2);
  uint64_t queued = 0;
  for (auto _ : state) {
    recorder.enqueue(std::make_unique<AircraftState>(record));
    if (++queued % 4096 == 0) {
      state.PauseTiming();
      waitWritten(recorder, queued);
      folder.clear();
      state.ResumeTiming();
    }
  }
  state.SetItemsProcessed(int64_t(queued));
  recorder.stop();
  while (!recorder.finished()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}
BENCHMARK(BM_EnqueueCopy);

// The enqueue alone, on a recorder whose writer is not running, so only the lock
// and the pointer append are timed.
void BM_EnqueueOnly(benchmark::State& state) {
  const AircraftState record = sample(3);
  std::vector<CSaveData::Record> batch;
  auto recorder = std::make_unique<CSaveData>("unused.hj");
  for (auto _ : state) {
    if (batch.empty()) {
      state.PauseTiming();
      recorder = std::make_unique<CSaveData>("unused.hj");  // never started: nothing is written
      for (int i = 0; i < 65536; ++i) batch.push_back(std::make_unique<AircraftState>(record));
      state.ResumeTiming();
    }
    recorder->enqueue(std::move(batch.back()));
    batch.pop_back();
  }
}
BENCHMARK(BM_EnqueueOnly);

}  // namespace
