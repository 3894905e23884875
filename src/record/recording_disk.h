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
  virtual off_t seekEnd(int fd);
  virtual ssize_t write(int fd, const void* data, size_t size);
  virtual int truncate(int fd, off_t size);  // ftruncate
  virtual int closeFile(int fd);
};

// The real file system.
RecordingDisk& systemRecordingDisk();

}  // namespace tarsel
