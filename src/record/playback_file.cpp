/*
 * Maps a recording read-only so playback reads its records in place. open() checks the file step
 * by step, maps only the whole records and hands the descriptor and mapping to a PlaybackFile,
 * whose destructor unmaps and closes them. intact() lets the caller recheck the size before
 * touching records.
 */
#include "record/playback_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace tarsel {

static_assert(sizeof(AircraftState) == PlaybackFile::kRecordSize && alignof(AircraftState) == 1,
              "records are read in place from the mapped file");

std::unique_ptr<PlaybackFile> PlaybackFile::open(const std::string& path, std::string& error) {
  auto refuse = [&](const std::string& reason) {
    error = path + ": " + reason;
    return nullptr;
  };
  // O_NONBLOCK keeps the open itself from waiting on a FIFO, which the regular-file test below
  // then refuses.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return refuse(std::strerror(errno));
  // Used only until the file object exists; from then on its destructor closes the descriptor.
  auto closeAndRefuse = [&](const std::string& reason) {
    ::close(fd);
    return refuse(reason);
  };
  struct stat info {};
  if (fstat(fd, &info) != 0) return closeAndRefuse(std::strerror(errno));
  if (!S_ISREG(info.st_mode)) return closeAndRefuse("not a regular file");
  const size_t size = size_t(info.st_size);
  if (size < kRecordSize) return closeAndRefuse("shorter than one flight record (99 bytes)");
  // Only whole records are mapped: a 250-byte file gives count 2, a 198-byte mapping and a 52-byte
  // tail.
  const size_t count = size / kRecordSize;
  const size_t mapped = count * kRecordSize;
  void* base = mmap(nullptr, mapped, PROT_READ, MAP_SHARED, fd, 0);
  if (base == MAP_FAILED) return closeAndRefuse(std::strerror(errno));
  std::unique_ptr<PlaybackFile> file(
      new PlaybackFile(path, fd, static_cast<const uint8_t*>(base), mapped, count, size - mapped));
  // Files are read from the start in order; a recording usually begins with a
  // status record, so this rarely looks further than the first one.
  for (size_t i = 0; i < count; ++i)
    if (file->record(i).isValidFrame()) return file;
  // The unique_ptr going out of scope here unmaps and closes.
  error = path + " holds no flight status records";
  return nullptr;
}

PlaybackFile::PlaybackFile(std::string path, int fd, const uint8_t* base, size_t mappedBytes, size_t count,
                           size_t tail)
    : path_(std::move(path)), fd_(fd), base_(base), mappedBytes_(mappedBytes), count_(count), tailBytes_(tail) {}

PlaybackFile::~PlaybackFile() {
  munmap(const_cast<uint8_t*>(base_), mappedBytes_);
  ::close(fd_);
}

bool PlaybackFile::intact() const {
  struct stat info {};
  return fstat(fd_, &info) == 0 && size_t(info.st_size) >= mappedBytes_;
}

}  // namespace tarsel
