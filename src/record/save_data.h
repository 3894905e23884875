#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "link/aircraft_state.h"
#include "record/recording_disk.h"
#include "record/recording_status.h"

namespace tarsel {

// The flight data recorder. Every status record the station shows is handed over
// as a heap copy and appended by a writer thread of its own to a ".hj" file in the
// folder "Hj": plain 99-byte records, no header, in arrival order.
//
// The main thread calls enqueue and setFileName; the writer thread does all file
// work. The lock guards only the incoming queue, the file name, the base folder,
// the delete-first flag and the status, and is held only to move pointers and copy
// strings, so enqueue never waits for the disk.
//
// The writer sleeps until a record is queued. When the disk refuses (full, read-only,
// folder gone) the records wait, oldest first, and the writer tries again on a
// period; status() tells the main window what is happening.
class CSaveData {
 public:
  using Record = std::unique_ptr<AircraftState>;

  // While the disk refuses, the writer tries again this often, so a freed disk
  // takes the waiting records within half a second, and a refusing one is not
  // tried again for every newly shown record.
  static constexpr std::chrono::milliseconds kRetryPause{500};
  // Records gathered into one write call; the file is still opened and closed on
  // every pass.
  static constexpr size_t kRecordsPerWrite = 4096;

  // How long stop keeps trying to write what is still queued when the disk refuses,
  // so that closing the main window can never hang on a broken folder.
  struct DrainLimit {
    int failedPasses = 200;
    std::chrono::milliseconds pause{5};
  };

  // fileName is the first recording's name, normally recordingNameNow() at start-up.
  explicit CSaveData(std::string fileName);
  // Stops the writer (draining the queue) and waits for it.
  ~CSaveData();
  CSaveData(const CSaveData&) = delete;
  CSaveData& operator=(const CSaveData&) = delete;

  // The folder that holds "Hj", with its trailing separator (the data folder).
  void setBaseFolder(std::string folder);
  void setDrainLimit(DrainLimit limit) { drainLimit_ = limit; }
  // The file layer the writer uses; the real file system unless a test says
  // otherwise. Set before start.
  void setDisk(RecordingDisk& disk) { disk_ = &disk; }

  // Starts the writer thread; once only.
  void start();

  // Takes ownership of one record and wakes the writer; a null pointer is ignored.
  // Never touches the disk.
  void enqueue(Record record);

  // From the next flush on, records (those already queued too) go to this file.
  // Naming "T-1min.hj" (exactly) makes the next flush delete that file first, so a
  // new dump never appends to an older one.
  void setFileName(std::string name);
  std::string fileName() const;

  // Asks the writer to end. It first writes everything queued (within the drain
  // limit), then reports finished. Does not wait; poll finished().
  void stop();
  // True when no writer thread runs: not started yet, or ended after stop.
  bool finished() const { return finished_.load(std::memory_order_acquire); }

  // One pass of the writer: takes the queue, opens the file, appends, closes it.
  // Returns the records written in this pass. A failed open or write keeps the
  // records, oldest first, for the next pass. Called by the writer thread; tests
  // may call it directly on a recorder that was never started.
  size_t flush();

  uint64_t recordsWritten() const { return written_.load(std::memory_order_relaxed); }
  // Records given up when stop found the disk still refusing after the drain limit.
  uint64_t recordsAbandoned() const { return abandoned_.load(std::memory_order_relaxed); }

  // A snapshot for the main window; safe from any thread.
  RecordingStatus status() const;

 private:
  void run();
  bool hasPending();
  int writeOut(const std::string& folder, const std::string& path, size_t& written);
  int appendWriteList(int fd, size_t& written);
  void noteOutcome(int error);

  mutable std::mutex mutex_;
  std::vector<Record> incoming_;  // guarded by mutex_
  std::string fileName_;          // guarded by mutex_
  std::string baseFolder_;        // guarded by mutex_
  bool deleteFirst_ = false;      // set under mutex_, taken by the writer under mutex_
  bool stopRequested_ = false;    // guarded by mutex_, so a stop never misses the sleeping writer
  std::condition_variable wake_;  // a record queued, or stop
  bool writerIdle_ = false;       // guarded by mutex_: the writer sleeps until a record comes

  // The writer's last outcome, written by it under mutex_ for status().
  bool failing_ = false;
  int error_ = 0;
  uint64_t failures_ = 0;
  uint64_t waitingOnDisk_ = 0;

  // The writer's own: records taken from the queue and not yet on disk, an empty
  // vector swapped with the queue so the swap never allocates under the lock, the
  // buffer one write call sends, and a "1 Minute Data" file still to be deleted
  // because the pass that took the flag could not reach its folder.
  std::vector<Record> writeList_;
  std::vector<Record> spare_;
  std::vector<uint8_t> buffer_;
  std::string deletePending_;
  RecordingDisk* disk_ = &systemRecordingDisk();

  DrainLimit drainLimit_;
  std::atomic<bool> finished_{true};
  std::atomic<uint64_t> written_{0};
  std::atomic<uint64_t> abandoned_{0};
  std::thread thread_;
};

}  // namespace tarsel
