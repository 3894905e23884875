#include "record/recording_disk.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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
  static RecordingDisk disk;
  return disk;
}

}  // namespace tarsel
