/*
 * Reads a recording a block at a time and sorts each 99-byte record as valid or under one skip
 * reason, counting them in RecordingContents. readRecording fills a fixed buffer and sortRecords
 * judges each record, passing the valid ones on in batches. A false return from the callback ends
 * the whole read without an error.
 */
#include "record/recording_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <vector>

#include "record/gps_time.h"

namespace tarsel {
namespace {

// Records read and sorted at a time: about 400 KB of file and of valid records.
constexpr size_t kBlockRecords = 4096;

// Covers the floats judgeRecord needs beyond the range test, so a NaN heading or position check
// also rejects the record.
bool allFinite(const AircraftState& s) {
  return std::isfinite(s.latitude()) && std::isfinite(s.longitude()) && std::isfinite(s.altitudeM()) &&
         std::isfinite(s.positionCheck()) && std::isfinite(s.headingRad());
}

// Reads until the buffer is full or the file ends; a pipe gives a little at a time.
ssize_t readFully(int fd, uint8_t* to, size_t size) {
  size_t got = 0;
  while (got < size) {
    ssize_t n = ::read(fd, to + got, size - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return -1;
    // End of file: the count so far may fall short of size.
    if (n == 0) break;
    got += size_t(n);
  }
  return ssize_t(got);
}

}  // namespace

bool hasUsablePosition(const AircraftState& state) {
  if (!state.hasPosition()) return false;
  float lat = state.latitude();
  float lon = state.longitude();
  return std::isfinite(lat) && std::isfinite(lon) && std::isfinite(state.altitudeM()) && lat >= -90.0f &&
         lat <= 90.0f && lon >= -180.0f && lon <= 180.0f;
}

RecordVerdict judgeRecord(const AircraftState& state) {
  // The order decides which reason is counted: a record failing the tag or checksum counts there
  // even if other fields are also bad, and an all-zero position counts as no position before its
  // floats are examined.
  if (!state.isValidFrame()) return RecordVerdict::NotStatusFrame;
  if (!state.hasPosition()) return RecordVerdict::NoPosition;
  if (!allFinite(state)) return RecordVerdict::NotFinite;
  // Finite but off the globe, such as latitude 91, also counts as no position.
  if (!hasUsablePosition(state)) return RecordVerdict::NoPosition;
  if (hasImpossibleGpsTime(state)) return RecordVerdict::ImpossibleDate;
  return RecordVerdict::Valid;
}

bool sortRecords(std::span<const uint8_t> bytes, RecordingContents& contents, const ValidRecords& onValid) {
  constexpr size_t kRecord = AircraftState::kSize;
  const size_t records = bytes.size() / kRecord;
  contents.records += records;
  contents.tailBytes += bytes.size() % kRecord;
  std::vector<AircraftState> valid;
  valid.reserve(std::min(records, kBlockRecords));
  for (size_t i = 0; i < records; ++i) {
    AircraftState state = AircraftState::fromBytes(bytes.subspan(i * kRecord, kRecord));
    switch (judgeRecord(state)) {
      case RecordVerdict::Valid:
        valid.push_back(state);
        break;
      case RecordVerdict::NotStatusFrame:
        ++contents.notStatusFrame;
        break;
      case RecordVerdict::NoPosition:
        ++contents.noPosition;
        break;
      case RecordVerdict::NotFinite:
        ++contents.notFinite;
        break;
      case RecordVerdict::ImpossibleDate:
        ++contents.impossibleDate;
        break;
    }
    // A batch goes out when it holds kBlockRecords valid records or the input ends, so batches are
    // not tied to read blocks. valid is counted before onValid runs, so it includes a batch whose
    // output then failed.
    if (valid.size() == kBlockRecords || (i + 1 == records && !valid.empty())) {
      contents.valid += valid.size();
      if (!onValid(valid)) return false;
      valid.clear();
    }
  }
  return true;
}

bool readRecording(const std::filesystem::path& path, RecordingContents& contents, const ValidRecords& onValid,
                   std::string& error) {
  contents = {};
  int fd = ::open(path.c_str(), O_RDONLY | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    error = "cannot open " + path.string() + ": " + std::strerror(errno);
    return false;
  }
  struct stat info {};
  if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
    ::close(fd);
    error = path.string() + " is a folder";
    return false;
  }
  ::posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
  // 4096 x 99 = 405,504 bytes, a multiple of the record size, so only a short final block can
  // leave a tail.
  std::vector<uint8_t> block(kBlockRecords * AircraftState::kSize);
  bool ok = true;
  while (true) {
    const ssize_t got = readFully(fd, block.data(), block.size());
    if (got < 0) {
      error = "cannot read " + path.string() + ": " + std::strerror(errno);
      ok = false;
      break;
    }
    // Only the last block, shorter than the others, can end in an incomplete record.
    if (got == 0 || !sortRecords({block.data(), size_t(got)}, contents, onValid) || size_t(got) < block.size()) break;
  }
  ::close(fd);
  return ok;
}

}  // namespace tarsel
