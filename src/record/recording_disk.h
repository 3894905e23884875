#pragma once

#include <sys/types.h>

#include <cstddef>

namespace tarsel {

// The file operations the recorder's writer makes, one for each POSIX call it
// stands for and with that call's result: -1 with errno set on failure. The
// station writes through the real calls; tests put a disk in between that fills
// up or refuses, as a full or read-only one does.
class RecordingDisk {
 public:
  virtual ~RecordingDisk() = default;

  virtual int makeFolder(const char* path);  // mkdir, 0755
  virtual int removeFile(const char* path);  // unlink
  // Opened for reading and writing, created when missing, never truncated.
  virtual int openFile(const char* path);
  // Opened for appending only (O_APPEND: every write lands at the end, whoever
  // else appends), created when missing.
  virtual int openForAppend(const char* path);
  virtual off_t seekEnd(int fd);
  virtual ssize_t write(int fd, const void* data, size_t size);
  virtual int truncate(int fd, off_t size);  // ftruncate
  virtual int closeFile(int fd);
};

// The real file system.
RecordingDisk& systemRecordingDisk();

// Writes as much of the bytes as the file takes, going on after short writes;
// returns the bytes written and, when it stopped short, the reason (errno; a
// write that took nothing without one counts as a full disk).
size_t writeAll(RecordingDisk& disk, int fd, const void* data, size_t size, int& error);

}  // namespace tarsel
