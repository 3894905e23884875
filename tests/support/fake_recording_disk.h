#pragma once

#include <algorithm>
#include <atomic>
#include <cerrno>

#include "record/recording_disk.h"

namespace tarsel::test {

// The real file system with a switch for each way a disk refuses: full (it takes
// a given number of bytes more, then ENOSPC, so a record can be cut), an open
// refused with a given errno, and a failing cut-back. Switched from the test while
// the writer thread runs.
class FakeRecordingDisk : public RecordingDisk {
 public:
  static constexpr long long kUnlimited = -1;

  std::atomic<long long> room{kUnlimited};  // bytes the disk still takes
  std::atomic<int> openError{0};            // errno for every open; 0 opens
  std::atomic<bool> truncateFails{false};
  std::atomic<int> writeCalls{0};

  int openFile(const char* path) override {
    if (int error = openError.load()) {
      errno = error;
      return -1;
    }
    return RecordingDisk::openFile(path);
  }

  int openForAppend(const char* path) override {
    if (int error = openError.load()) {
      errno = error;
      return -1;
    }
    return RecordingDisk::openForAppend(path);
  }

  ssize_t write(int fd, const void* data, size_t size) override {
    ++writeCalls;
    long long left = room.load();
    if (left == kUnlimited) return RecordingDisk::write(fd, data, size);
    size_t take = std::min<size_t>(size, size_t(left));
    if (take == 0) {
      errno = ENOSPC;
      return -1;
    }
    ssize_t n = RecordingDisk::write(fd, data, take);
    if (n > 0) room -= n;
    return n;
  }

  int truncate(int fd, off_t size) override {
    if (truncateFails.load()) {
      errno = EIO;
      return -1;
    }
    return RecordingDisk::truncate(fd, size);
  }

  // A full disk that takes nothing more, and the same disk with space again.
  void fill() { room = 0; }
  void free() { room = kUnlimited; }
};

}  // namespace tarsel::test
