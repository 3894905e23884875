// The readers behind "tarsel-tool info" and "export" over arbitrary recordings:
// the file reader, the sorting of records and every export. Every record is
// counted once; the valid ones reach the exports with finite numbers and a date
// the calendar has, so no document shows "nan" or "inf"; the reader of the file
// and the sorting of the same bytes in memory agree.
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "record/record_export.h"
#include "record/recording_file.h"
#include "record/recording_summary.h"

namespace {

using namespace tarsel;

void check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::ostringstream csv, kml, gpx;
  auto csvExport = makeRecordExport("csv", csv, "fuzz");
  auto kmlExport = makeRecordExport("kml", kml, "fuzz");
  auto gpxExport = makeRecordExport("gpx", gpx, "fuzz");
  std::vector<AircraftState> inMemory;
  TrackSummary track;
  RecordingContents contents;
  check(sortRecords({data, size}, contents, [&](std::span<const AircraftState> valid) {
    for (const AircraftState& s : valid) check(judgeRecord(s) == RecordVerdict::Valid);
    inMemory.insert(inMemory.end(), valid.begin(), valid.end());
    track.add(valid);
    csvExport->add(valid);
    kmlExport->add(valid);
    gpxExport->add(valid);
    return true;
  }));
  csvExport->finish();
  kmlExport->finish();
  gpxExport->finish();

  check(contents.records == size / AircraftState::kSize);
  check(contents.tailBytes == size % AircraftState::kSize);
  check(contents.valid == inMemory.size());
  check(contents.valid + contents.skipped() == contents.records);
  const std::string rows = csv.str();
  check(size_t(std::count(rows.begin(), rows.end(), '\n')) == contents.valid + 1);
  for (const std::string& document : {rows, kml.str(), gpx.str()})
    check(document.find("nan") == std::string::npos && document.find("inf") == std::string::npos);
  const std::string info = describeRecording(contents, track);
  check(info.find("nan") == std::string::npos);

  // The same bytes through the file reader.
  const int fd = ::memfd_create("recording", MFD_CLOEXEC);
  if (fd < 0) return 0;
  for (size_t done = 0; done < size;) {
    const ssize_t n = ::write(fd, data + done, size - done);
    if (n <= 0) {
      ::close(fd);
      return 0;
    }
    done += size_t(n);
  }
  RecordingContents fromFile;
  std::vector<AircraftState> valid;
  std::string error;
  check(readRecording(
      "/proc/self/fd/" + std::to_string(fd), fromFile,
      [&](std::span<const AircraftState> records) {
        valid.insert(valid.end(), records.begin(), records.end());
        return true;
      },
      error));
  ::close(fd);
  check(fromFile.records == contents.records && fromFile.valid == contents.valid &&
        fromFile.tailBytes == contents.tailBytes && fromFile.notStatusFrame == contents.notStatusFrame &&
        fromFile.noPosition == contents.noPosition && fromFile.notFinite == contents.notFinite &&
        fromFile.impossibleDate == contents.impossibleDate);
  check(valid.size() == inMemory.size());
  for (size_t i = 0; i < valid.size(); ++i) check(valid[i].bytes() == inMemory[i].bytes());
  return 0;
}
