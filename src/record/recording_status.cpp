/*
 * Turns the writer's RecordingStatus into translated operator messages. It gives a reason from the
 * errno, then a sentence that picks the singular or plural wording by count.
 */
#include "record/recording_status.h"

#include <cctype>
#include <cerrno>
#include <system_error>

namespace tarsel {

std::string recordingResumedText() {
  // The catalogue lookup happens on each call, so the text follows the edition's words.
  return lookUpText("tarsel::RecordingStatus", std::string(kRecordingResumedText).c_str());
}

std::string recordingFailureReason(int error) {
  switch (error) {
    case ENOSPC:
      return translatedText("tarsel::RecordingStatus", "disk full");
    case EDQUOT:
      return translatedText("tarsel::RecordingStatus", "disk quota exceeded");
    // With no errno recorded, a fixed text is used instead of the system's message for 0.
    case 0:
      return translatedText("tarsel::RecordingStatus", "unknown error");
  }
  // The system's own words, lower-cased to sit inside a sentence.
  std::string text = std::generic_category().message(error);
  // The value is cast to unsigned char first, since tolower is undefined for negative char values.
  if (!text.empty()) text[0] = char(std::tolower(static_cast<unsigned char>(text[0])));
  return text;
}

std::string describeRecordingFailure(const RecordingStatus& status) {
  // Chinese counts without a plural; English needs both forms.
  const std::string format =
      status.waiting == 1 ? translatedText("tarsel::RecordingStatus", "Recording failed: %s — %llu record waiting")
                          : translatedText("tarsel::RecordingStatus", "Recording failed: %s — %llu records waiting");
  // The count is cast because %llu expects unsigned long long on every platform.
  return formatText(format, recordingFailureReason(status.error).c_str(),
                    static_cast<unsigned long long>(status.waiting));
}

std::string describeRecordingLoss(const RecordingStatus& status) {
  const std::string format =
      status.lost == 1 ? translatedText("tarsel::RecordingStatus",
                                        "Recording failed: %s. %llu record could not be written to %s and is lost.")
                       : translatedText("tarsel::RecordingStatus",
                                        "Recording failed: %s. %llu records could not be written to %s and are lost.");
  return formatText(format, recordingFailureReason(status.error).c_str(), static_cast<unsigned long long>(status.lost),
                    status.path.c_str());
}

}  // namespace tarsel
