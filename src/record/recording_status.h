#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/text_catalogue.h"

namespace tarsel {

// What the recorder's writer last managed, as the main window reads it: whether
// the disk is taking the records, and if not why and how many wait.
struct RecordingStatus {
  std::string path;       // the recording file the records go to
  bool failing = false;   // the last try to write failed; the records wait for the next
  int error = 0;          // errno of the last failure
  uint64_t waiting = 0;   // records handed over and not yet on disk
  uint64_t failures = 0;  // times writing began to fail: a change shows a failure already over
  uint64_t lost = 0;      // records given up when the recorder stopped
};

inline constexpr std::string_view kRecordingResumedText =
    TARSEL_TEXT_NOOP("tarsel::RecordingStatus", "Recording resumed: every waiting record is written");
// kRecordingResumedText in the edition's words.
std::string recordingResumedText();

// The reason in an operator's words: "disk full", "permission denied",
// "read-only file system", ...
std::string recordingFailureReason(int error);

// "Recording failed: disk full — 52 records waiting".
std::string describeRecordingFailure(const RecordingStatus& status);

// What the operator is told when the station closes with records that could not
// be written: how many, why, and the file they belonged to.
std::string describeRecordingLoss(const RecordingStatus& status);

}  // namespace tarsel
