#include "record/recording_file.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

namespace tarsel {

bool hasUsablePosition(const AircraftState& state) {
  if (!state.hasPosition()) return false;
  float lat = state.latitude();
  float lon = state.longitude();
  return std::isfinite(lat) && std::isfinite(lon) && std::isfinite(state.altitudeM()) && lat >= -90.0f &&
         lat <= 90.0f && lon >= -180.0f && lon <= 180.0f;
}

RecordingContents sortRecords(const uint8_t* data, size_t size) {
  constexpr size_t kRecord = AircraftState::kSize;
  RecordingContents contents;
  contents.records = size / kRecord;
  contents.tailBytes = size % kRecord;
  for (size_t i = 0; i < contents.records; ++i) {
    AircraftState state = AircraftState::fromBytes({data + i * kRecord, kRecord});
    if (!state.isValidFrame())
      ++contents.notStatusFrame;
    else if (!hasUsablePosition(state))
      ++contents.noPosition;
    else
      contents.valid.push_back(state);
  }
  return contents;
}

bool readRecording(const std::filesystem::path& path, RecordingContents& contents, std::string& error) {
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) {
    error = path.string() + " is a folder";
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot open " + path.string() + ": " + std::strerror(errno);
    return false;
  }
  std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) {
    error = "cannot read " + path.string();
    return false;
  }
  contents = sortRecords(bytes.data(), bytes.size());
  return true;
}

}  // namespace tarsel
