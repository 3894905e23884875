#include "record/save_data.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "record/recording_name.h"

namespace tarsel {
namespace {

constexpr size_t kRecordSize = AircraftState::kSize;

// Writes as much of the block as the file takes; returns the bytes written.
size_t writeAll(int fd, const uint8_t* data, size_t size) {
  size_t done = 0;
  while (done < size) {
    ssize_t n = ::write(fd, data + done, size - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += size_t(n);
  }
  return done;
}

}  // namespace

CSaveData::CSaveData(std::string fileName) : fileName_(std::move(fileName)) {}

CSaveData::~CSaveData() {
  stop();
  if (thread_.joinable()) thread_.join();
}

void CSaveData::setBaseFolder(std::string folder) {
  std::lock_guard lock(mutex_);
  baseFolder_ = std::move(folder);
}

void CSaveData::start() {
  if (thread_.joinable()) return;
  // Both flags are set here, not by the thread, so a stop that comes before the
  // thread first runs is not lost.
  finished_.store(false, std::memory_order_release);
  running_.store(true, std::memory_order_release);
  thread_ = std::thread([this] { run(); });
}

void CSaveData::enqueue(Record record) {
  if (!record) return;
  std::lock_guard lock(mutex_);
  incoming_.push_back(std::move(record));
}

void CSaveData::setFileName(std::string name) {
  std::lock_guard lock(mutex_);
  if (name == kOneMinuteFileName) deleteFirst_ = true;
  fileName_ = std::move(name);
}

std::string CSaveData::fileName() const {
  std::lock_guard lock(mutex_);
  return fileName_;
}

void CSaveData::stop() {
  running_.store(false, std::memory_order_release);
}

void CSaveData::run() {
  while (running_.load(std::memory_order_acquire))
    if (flush() == 0) std::this_thread::sleep_for(kIdlePause);

  // The last frames before a normal close are part of the flight: write everything
  // still queued before reporting the end. A disk that keeps refusing gets a
  // bounded number of further tries.
  int failedPasses = 0;
  while (hasPending()) {
    if (flush() > 0) {
      failedPasses = 0;
      continue;
    }
    if (++failedPasses >= drainLimit_.failedPasses) break;
    std::this_thread::sleep_for(drainLimit_.pause);
  }
  size_t lost = writeList_.size();
  writeList_.clear();
  {
    std::lock_guard lock(mutex_);
    lost += incoming_.size();
    incoming_.clear();
  }
  abandoned_.fetch_add(lost, std::memory_order_relaxed);
  finished_.store(true, std::memory_order_release);
}

bool CSaveData::hasPending() {
  if (!writeList_.empty()) return true;
  std::lock_guard lock(mutex_);
  return !incoming_.empty();
}

size_t CSaveData::flush() {
  std::string name;
  std::string base;
  bool deleteFirst = false;
  {
    std::lock_guard lock(mutex_);
    if (incoming_.empty() && writeList_.empty()) return 0;
    incoming_.swap(spare_);
    // The flag is taken only by a pass that writes, so it cannot be spent on an
    // empty pass before the dump's first record arrives.
    deleteFirst = deleteFirst_;
    deleteFirst_ = false;
    name = fileName_;
    base = baseFolder_;
  }
  if (writeList_.empty()) {
    writeList_.swap(spare_);
  } else {
    for (auto& record : spare_) writeList_.push_back(std::move(record));
    spare_.clear();
  }

  std::string folder = base + std::string(kRecordingFolderName);
  std::string path = folder + "/" + name;
  ::mkdir(folder.c_str(), 0755);            // an existing folder is fine; other failures show at open
  if (deleteFirst) ::unlink(path.c_str());  // a failed delete only means the dump appends
  // Opened anew on every pass so another program may read the file between passes;
  // never truncated, so an existing recording is only ever appended to.
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return 0;
  size_t written = appendWriteList(fd);
  ::close(fd);
  return written;
}

// Appends the write list at the end of the file. A write that stops part-way is
// cut back to the last whole record, so the file stays a sequence of 99-byte
// records, and the records not written stay in the list for the next pass.
size_t CSaveData::appendWriteList(int fd) {
  off_t end = ::lseek(fd, 0, SEEK_END);
  if (end < 0) return 0;
  buffer_.resize(kRecordsPerWrite * kRecordSize);
  size_t done = 0;
  while (done < writeList_.size()) {
    size_t count = std::min(kRecordsPerWrite, writeList_.size() - done);
    for (size_t i = 0; i < count; ++i)
      std::memcpy(&buffer_[i * kRecordSize], writeList_[done + i]->bytes().data(), kRecordSize);
    size_t bytes = writeAll(fd, buffer_.data(), count * kRecordSize);
    done += bytes / kRecordSize;
    if (bytes < count * kRecordSize) {
      if (bytes % kRecordSize != 0) (void)!::ftruncate(fd, end + off_t(done * kRecordSize));
      break;
    }
  }
  if (done == writeList_.size())
    writeList_.clear();
  else
    writeList_.erase(writeList_.begin(), writeList_.begin() + ptrdiff_t(done));
  written_.fetch_add(done, std::memory_order_relaxed);
  return done;
}

}  // namespace tarsel
