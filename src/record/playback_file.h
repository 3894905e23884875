#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "link/aircraft_state.h"

namespace tarsel {

// A ".hj" recording mapped read-only for playback. Only whole records count;
// a shorter tail is never read. Nothing here copies the file: records are
// read in place.
//
// Other programs can still write to the file (this platform cannot deny them),
// so the descriptor stays open and intact() checks the size before a record is
// touched: a page beyond the end of a shortened file would kill the program.
class PlaybackFile {
 public:
  static constexpr size_t kRecordSize = AircraftState::kSize;

  // The file, or nullptr with error naming the file and the reason. Refused:
  // anything but a regular file (opening never waits, so a FIFO cannot hold the
  // station), fewer bytes than one record, and a file without a single status
  // record (tag and checksum) anywhere.
  static std::unique_ptr<PlaybackFile> open(const std::string& path, std::string& error);
  ~PlaybackFile();
  PlaybackFile(const PlaybackFile&) = delete;
  PlaybackFile& operator=(const PlaybackFile&) = delete;

  const std::string& path() const { return path_; }
  size_t count() const { return count_; }
  // Bytes after the last whole record when the file was opened.
  size_t tailBytes() const { return tailBytes_; }
  // Record i < count(); call intact() first when the file may have changed.
  const AircraftState& record(size_t i) const { return reinterpret_cast<const AircraftState*>(base_)[i]; }
  // Whether every mapped record is still backed by the file.
  bool intact() const;

 private:
  PlaybackFile(std::string path, int fd, const uint8_t* base, size_t mappedBytes, size_t count, size_t tail);

  std::string path_;
  int fd_;
  const uint8_t* base_;
  size_t mappedBytes_;
  size_t count_;
  size_t tailBytes_;
};

}  // namespace tarsel
