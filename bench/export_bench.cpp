// Records per second through each export format, written to a stream that
// discards what it gets, so the figure is the formatting alone.
#include <benchmark/benchmark.h>

#include <cstring>
#include <ostream>
#include <streambuf>
#include <vector>

#include "link/aircraft_state.h"
#include "record/export_csv.h"
#include "record/export_gpx.h"
#include "record/export_kml.h"

namespace {

using tarsel::AircraftState;

// A flight over Shenzhen with every field moving, as a real recording has.
std::vector<AircraftState> flight(size_t count) {
  // Builds count records that all differ. Bytes 24 up to the checksum are first filled with k * 7
  // + i, and the fields below then overwrite some of them. The checksum is sealed last so that it
  // covers the final bytes. For i = 3661, the bytes at 28, 29 and 30 come out as 1, 1 and 1 (3661
  // / 3600 = 1, 3661 / 60 % 60 = 1, 3661 % 60 = 1).
  std::vector<AircraftState> records(count);
  for (size_t i = 0; i < count; ++i) {
    AircraftState& s = records[i];
    std::memcpy(s.bytes().data(), "$STP", 4);
    for (size_t k = 24; k < AircraftState::kChecksumOffset; ++k) s.bytes()[k] = uint8_t(k * 7 + i);
    s.setF32(4, 22.5f + 0.0000137f * float(i));
    s.setF32(8, 113.9f + 0.0000211f * float(i));
    s.setF32(12, 80.0f + float(i % 977) * 0.37f);
    s.setF32(16, 1.0f + float(i % 13));
    s.setF32(20, float(i % 628) * 0.01f);
    s.bytes()[25] = 26;
    s.bytes()[26] = uint8_t(1 + i % 12);
    s.bytes()[27] = uint8_t(1 + i % 28);
    s.bytes()[28] = uint8_t(i / 3600 % 24);
    s.bytes()[29] = uint8_t(i / 60 % 60);
    s.bytes()[30] = uint8_t(i % 60);
    s.sealChecksum();
  }
  return records;
}

// Accepts every character and discards it: xsputn reports all n as written and overflow never
// returns eof, so the ostream never goes bad and keeps formatting.
class NullBuffer : public std::streambuf {
 protected:
  std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
  int_type overflow(int_type c) override { return traits_type::not_eof(c); }
};

template <typename Write>
void exportFormat(benchmark::State& state, Write write) {
  // Built once, outside the timed loop; each iteration writes all 10,000 records, which is what
  // SetItemsProcessed counts.
  const std::vector<AircraftState> records = flight(10000);
  NullBuffer sink;
  std::ostream out(&sink);
  for (auto _ : state) write(out, records);
  state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(records.size()));
}

void BM_ExportCsv(benchmark::State& state) {
  exportFormat(state, [](std::ostream& out, const auto& r) { tarsel::writeCsv(out, r); });
}
void BM_ExportGpx(benchmark::State& state) {
  exportFormat(state, [](std::ostream& out, const auto& r) { tarsel::writeGpx(out, r, "flight"); });
}
void BM_ExportKml(benchmark::State& state) {
  exportFormat(state, [](std::ostream& out, const auto& r) { tarsel::writeKml(out, r, "flight"); });
}

BENCHMARK(BM_ExportCsv)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportGpx)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportKml)->Unit(benchmark::kMillisecond);

}  // namespace
