/*
 * Keeps the flight's records in one anonymous mapping reserved with no access. Pages are then
 * opened with mprotect as append reaches them, so records keep fixed addresses. reserve maps and
 * opens the first page, and release unmaps and zeroes the counts; the destructor releases.
 */
#include "link/flight_log.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <new>

namespace tarsel {
namespace {

size_t pageSize() {
  static const size_t size = [] {
    const long s = sysconf(_SC_PAGESIZE);
    // A failing sysconf falls back to 4096; the size is computed once.
    return s > 0 ? size_t(s) : size_t(4096);
  }();
  return size;
}

size_t roundUpToPage(size_t bytes) {
  const size_t page = pageSize();
  // With 4096-byte pages, 100 gives 4096 and 4097 gives 8192.
  return (bytes + page - 1) / page * page;
}

}  // namespace

FlightLog::FlightLog(size_t maxRecords)
    : maxRecords_(std::min(maxRecords, kMaxRecords)),
      reservedBytes_(std::max(roundUpToPage(maxRecords_ * kRecordSize), pageSize())) {}

FlightLog::~FlightLog() {
  release();
}

bool FlightLog::reserve() {
  release();
  refused_ = 0;
  // Address space only: no page can be touched until it is committed.
  void* region = mmap(nullptr, reservedBytes_, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  if (region == MAP_FAILED) return false;
  base_ = static_cast<uint8_t*>(region);
  // A failed first commit unmaps again.
  if (!commitThrough(std::min(kInitialCommitBytes, reservedBytes_))) {
    release();
    return false;
  }
  return true;
}

void FlightLog::release() {
  if (base_) munmap(base_, reservedBytes_);
  base_ = nullptr;
  committed_ = 0;
  count_ = 0;
  currentIndex_ = 0;
}

bool FlightLog::commitThrough(size_t endByte) {
  if (endByte <= committed_) return true;
  const size_t target = std::min(roundUpToPage(endByte), reservedBytes_);
  // Past the reservation's end the commit fails.
  if (target < endByte) return false;
  if (mprotect(base_ + committed_, target - committed_, PROT_READ | PROT_WRITE) != 0) return false;
  committed_ = target;
  return true;
}

bool FlightLog::append(const AircraftState& state) {
  // Record 42 ends at 42*99 = 4158 bytes, so with 4096-byte pages it commits the second page
  // (committed 8192).
  if (!base_ || count_ >= maxRecords_ || !commitThrough((count_ + 1) * kRecordSize)) {
    ++refused_;
    return false;
  }
  new (base_ + count_ * kRecordSize) AircraftState(state);
  currentIndex_ = count_;
  ++count_;
  return true;
}

std::span<const AircraftState> FlightLog::records() const {
  if (!base_) return {};
  return {reinterpret_cast<const AircraftState*>(base_), count_};
}

}  // namespace tarsel
