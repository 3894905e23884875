#include "record/save_data.h"

#include <cerrno>
#include <cstring>

#include "record/recording_name.h"

namespace tarsel {
namespace {

constexpr size_t kRecordSize = AircraftState::kSize;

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
  {
    std::lock_guard lock(mutex_);
    stopRequested_ = false;
  }
  thread_ = std::thread([this] { run(); });
}

void CSaveData::enqueue(Record record) {
  if (!record) return;
  bool wake = false;
  {
    std::lock_guard lock(mutex_);
    incoming_.push_back(std::move(record));
    // Only a writer asleep for want of records needs waking, and only once; one
    // that is writing, or waiting out a refusing disk, takes the record anyway.
    std::swap(wake, writerIdle_);
  }
  if (wake) wake_.notify_one();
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
  {
    std::lock_guard lock(mutex_);
    stopRequested_ = true;
  }
  wake_.notify_one();
}

RecordingStatus CSaveData::status() const {
  std::lock_guard lock(mutex_);
  RecordingStatus status;
  status.path = baseFolder_ + std::string(kRecordingFolderName) + "/" + fileName_;
  status.failing = failing_;
  status.error = error_;
  status.waiting = waitingOnDisk_ + incoming_.size();
  status.failures = failures_;
  status.lost = abandoned_.load(std::memory_order_relaxed);
  return status;
}

void CSaveData::run() {
  for (;;) {
    {
      std::unique_lock lock(mutex_);
      // Asleep until a record comes. While records wait for a refusing disk, new
      // ones only join them: the next try is on the retry period, not on every record.
      if (waitingOnDisk_ == 0) {
        writerIdle_ = true;
        wake_.wait(lock, [this] { return stopRequested_ || !incoming_.empty(); });
        writerIdle_ = false;
      } else {
        wake_.wait_for(lock, kRetryPause, [this] { return stopRequested_; });
      }
      if (stopRequested_) break;
    }
    flush();
  }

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
    waitingOnDisk_ = 0;
    abandoned_.fetch_add(lost, std::memory_order_relaxed);
  }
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
  {
    std::lock_guard lock(mutex_);
    if (incoming_.empty() && writeList_.empty()) return 0;
    incoming_.swap(spare_);
    name = fileName_;
    base = baseFolder_;
    // The flag is taken only by a pass that writes, so it cannot be spent on an
    // empty pass before the dump's first record arrives.
    if (deleteFirst_) deletePending_ = base + std::string(kRecordingFolderName) + "/" + name;
    deleteFirst_ = false;
  }
  if (writeList_.empty()) {
    writeList_.swap(spare_);
  } else {
    for (auto& record : spare_) writeList_.push_back(std::move(record));
    spare_.clear();
  }

  std::string folder = base + std::string(kRecordingFolderName);
  size_t written = 0;
  int error = writeOut(folder, folder + "/" + name, written);
  noteOutcome(error);
  return written;
}

// Returns 0 when the whole write list is on disk, else the errno that stopped it.
int CSaveData::writeOut(const std::string& folder, const std::string& path, size_t& written) {
  if (disk_->makeFolder(folder.c_str()) != 0 && errno != EEXIST) return errno;
  if (!deletePending_.empty()) {
    disk_->removeFile(deletePending_.c_str());  // a failed delete only means the dump appends
    deletePending_.clear();
  }
  // Opened anew on every pass so another program may read the file between passes;
  // never truncated, so an existing recording is only ever appended to.
  int fd = disk_->openFile(path.c_str());
  if (fd < 0) return errno;
  int error = appendWriteList(fd, written);
  disk_->closeFile(fd);
  return error;
}

// Appends the write list at the end of the file. A write that stops part-way is
// cut back to the last whole record, so the file stays a sequence of 99-byte
// records, and the records not written stay in the list for the next pass.
int CSaveData::appendWriteList(int fd, size_t& written) {
  off_t end = disk_->seekEnd(fd);
  if (end < 0) return errno;
  if (end % off_t(kRecordSize) != 0) {
    // A record cut by a pass whose cut-back failed, or by a crash: drop the piece,
    // or every record after it would be read askew. Its whole copy, if it was
    // ours, is still in the write list.
    if (disk_->truncate(fd, end - end % off_t(kRecordSize)) != 0) return errno;
    end = disk_->seekEnd(fd);
    if (end < 0) return errno;
  }
  buffer_.resize(kRecordsPerWrite * kRecordSize);
  size_t done = 0;
  int error = 0;
  while (done < writeList_.size()) {
    size_t count = std::min(kRecordsPerWrite, writeList_.size() - done);
    for (size_t i = 0; i < count; ++i)
      std::memcpy(&buffer_[i * kRecordSize], writeList_[done + i]->bytes().data(), kRecordSize);
    size_t bytes = writeAll(*disk_, fd, buffer_.data(), count * kRecordSize, error);
    done += bytes / kRecordSize;
    if (bytes < count * kRecordSize) {
      // Should the cut-back fail too, the next pass drops the piece before writing.
      if (bytes % kRecordSize != 0) disk_->truncate(fd, end + off_t(done * kRecordSize));
      break;
    }
  }
  if (done == writeList_.size())
    writeList_.clear();
  else
    writeList_.erase(writeList_.begin(), writeList_.begin() + ptrdiff_t(done));
  written_.fetch_add(done, std::memory_order_relaxed);
  written = done;
  return error;
}

void CSaveData::noteOutcome(int error) {
  std::lock_guard lock(mutex_);
  waitingOnDisk_ = writeList_.size();
  if (error != 0) {
    if (!failing_) ++failures_;
    failing_ = true;
    error_ = error;
  } else {
    failing_ = false;
  }
}

}  // namespace tarsel
