#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "link/aircraft_state.h"

namespace tarsel {

// The current flight's status records, contiguous in one address-space
// reservation whose pages become readable and writable only as records reach
// them, so the log never moves and never re-allocates during a flight.
//
// Readers see the records through records()/at(): a base pointer and a count.
// A playback will put a read-only mapped ".hj" file behind the same view.
class FlightLog {
 public:
  static constexpr size_t kRecordSize = AircraftState::kSize;
  // 677,864 records of 99 bytes, rounded up to whole pages, is exactly the
  // 64 MiB reservation the station makes for a flight.
  static constexpr size_t kMaxRecords = 677'864;
  static constexpr size_t kReservationBytes = 64u * 1024 * 1024;
  // Committed at once when the region is reserved.
  static constexpr size_t kInitialCommitBytes = 4096;

  // maxRecords below kMaxRecords gives a smaller reservation (for tests).
  explicit FlightLog(size_t maxRecords = kMaxRecords);
  ~FlightLog();
  FlightLog(const FlightLog&) = delete;
  FlightLog& operator=(const FlightLog&) = delete;

  // Reserves the region (releasing any earlier one) and commits its first page;
  // count and current index become 0. False when the system refuses.
  bool reserve();
  // Gives the region back; count and current index become 0.
  void release();
  bool isReserved() const { return base_ != nullptr; }

  // Copies the record to the end of the log and makes it the current record.
  // A full or unreserved log refuses (false) and counts the refusal; the caller
  // still publishes the state.
  bool append(const AircraftState& state);

  size_t count() const { return count_; }
  size_t capacity() const { return maxRecords_; }
  size_t currentIndex() const { return currentIndex_; }
  void setCurrentIndex(size_t index) { currentIndex_ = index; }
  const AircraftState& at(size_t index) const { return records()[index]; }
  std::span<const AircraftState> records() const;
  uint64_t refusedCount() const { return refused_; }
  size_t reservedBytes() const { return reservedBytes_; }
  size_t committedBytes() const { return committed_; }

 private:
  bool commitThrough(size_t endByte);

  size_t maxRecords_;
  size_t reservedBytes_;
  uint8_t* base_ = nullptr;
  size_t committed_ = 0;
  size_t count_ = 0;
  size_t currentIndex_ = 0;
  uint64_t refused_ = 0;
};

}  // namespace tarsel
