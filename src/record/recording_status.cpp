#include "record/recording_status.h"

#include <cctype>
#include <cerrno>
#include <system_error>

namespace tarsel {
namespace {

std::string records(uint64_t count) {
  return std::to_string(count) + (count == 1 ? " record" : " records");
}

}  // namespace

std::string recordingFailureReason(int error) {
  switch (error) {
    case ENOSPC:
      return "disk full";
    case EDQUOT:
      return "disk quota exceeded";
    case 0:
      return "unknown error";
  }
  // The system's own words, lower-cased to sit inside a sentence.
  std::string text = std::generic_category().message(error);
  if (!text.empty()) text[0] = char(std::tolower(static_cast<unsigned char>(text[0])));
  return text;
}

std::string describeRecordingFailure(const RecordingStatus& status) {
  return "Recording failed: " + recordingFailureReason(status.error) + " \u2014 " + records(status.waiting) +
         " waiting";
}

std::string describeRecordingLoss(const RecordingStatus& status) {
  return "Recording failed: " + recordingFailureReason(status.error) + ". " + records(status.lost) +
         " could not be written to " + status.path + (status.lost == 1 ? " and is lost." : " and are lost.");
}

}  // namespace tarsel
