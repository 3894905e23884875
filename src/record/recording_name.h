#pragma once

#include <ctime>
#include <string>
#include <string_view>

namespace tarsel {

// Recordings live in this folder under the data folder.
inline constexpr std::string_view kRecordingFolderName = "Hj";
// The fixed file of a "1 Minute Data" dump; naming it makes the recorder start it afresh.
inline constexpr std::string_view kOneMinuteFileName = "T-1min.hj";

// A normal recording's name: the local time as year, month, day, hour, minute and
// second run together, the year unpadded and the others in two digits, plus ".hj".
std::string recordingNameFor(const std::tm& localTime);

// The same for the current local time; the station calls it, tests choose their names.
std::string recordingNameNow();

}  // namespace tarsel
