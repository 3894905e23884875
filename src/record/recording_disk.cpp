/*
 * Forwards each disk operation to its POSIX call unchanged, so failures come back as -1 with
 * errno. writeAll adds a loop that keeps writing through short writes.
 */
#include "record/recording_disk.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

namespace tarsel {

int RecordingDisk::makeFolder(const char* path) {
  return ::mkdir(path, 0755);
}

int RecordingDisk::removeFile(const char* path) {
  return ::unlink(path);
}

int RecordingDisk::openFile(const char* path) {
  return ::open(path, O_RDWR | O_CREAT | O_CLOEXEC, 0644);
}

int RecordingDisk::openForAppend(const char* path) {
  return ::open(path, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
}

off_t RecordingDisk::seekEnd(int fd) {
  return ::lseek(fd, 0, SEEK_END);
}

ssize_t RecordingDisk::write(int fd, const void* data, size_t size) {
  return ::write(fd, data, size);
}

int RecordingDisk::truncate(int fd, off_t size) {
  return ::ftruncate(fd, size);
}

int RecordingDisk::closeFile(int fd) {
  return ::close(fd);
}

RecordingDisk& systemRecordingDisk() {
  // Built on first use and shared by every caller.
  static RecordingDisk disk;
  return disk;
}

size_t writeAll(RecordingDisk& disk, int fd, const void* data, size_t size, int& error) {
  const auto* bytes = static_cast<const uint8_t*>(data);
  size_t done = 0;
  while (done < size) {
    ssize_t n = disk.write(fd, bytes + done, size - done);
    // A signal interrupted the call before it wrote anything, so trying again loses nothing.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // A write that takes 100 of 198 bytes, followed by one that takes none, returns 100 with
      // ENOSPC.
      error = n < 0 ? errno : ENOSPC;
      break;
    }
    done += size_t(n);
  }
  return done;
}

}  // namespace tarsel
