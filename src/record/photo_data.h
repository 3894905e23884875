#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "base/dialogs.h"
#include "record/recording_disk.h"

namespace tarsel {

inline constexpr std::string_view kPhotoDataFileName = "PhotoData.txt";
// "$QUZA": the tag, the photo number (5), two coordinates (7, 11), a whole value
// (15) and four reals (19, 23, 27, 31), the one at 27 an angle in radians.
inline constexpr size_t kPhotoDataFrameSize = 35;
// The file holds the angle in degrees; the factor is the AP's own.
inline constexpr double kPhotoAngleDegreesPerRadian = 57.295780490442965;
// How long the operator is told that photo data was lost. A hint, not a box: a
// box in flight would hold the link back while the photos keep coming.
inline constexpr int kPhotoDataHintMs = 5000;

// The line "PhotoData.txt" holds for a photo data frame (at least
// kPhotoDataFrameSize bytes, at any address): "%3d %11.6f %10.6f %3d %.1f %.1f
// %4.1f %5.1f" exactly as C's printf writes it in the "C" locale, whatever the
// locale of the program, ended by CR LF as the file's older lines are.
std::string photoDataLine(std::span<const uint8_t> frame);

// What the operator reads when a line could not be written.
std::string photoDataFailureText(std::string_view path, std::string_view reason);

// "PhotoData.txt": a line appended for each photo data frame, with one write on
// a descriptor opened for appending on the first frame and kept for the run,
// so each line is in the file once its frame has been handled, and a second
// station on the same folder appends between them rather than over them.
//
// A line the file cannot take is skipped, as the AP keeps the photo data and
// sends it again on "Get Photo Data". The operator hears of it by a hint, once
// for each run of failures; the next frame tries again, opening the file anew.
// A line cut short by a full disk is taken back out, so the file only ever
// holds whole lines.
class PhotoDataFile {
 public:
  PhotoDataFile(std::string path, Dialogs& dialogs);
  ~PhotoDataFile();
  PhotoDataFile(const PhotoDataFile&) = delete;
  PhotoDataFile& operator=(const PhotoDataFile&) = delete;

  // True when the frame's line reached the file whole.
  bool append(std::span<const uint8_t> frame);

  const std::string& path() const { return path_; }
  // Whether the last line was lost.
  bool failing() const { return failing_; }
  // Tests put a disk in between that fills up or refuses.
  void setDisk(RecordingDisk& disk) { disk_ = &disk; }

 private:
  bool open(int& error);
  bool cutBack(int& error);
  void close();
  bool fail(int error);

  std::string path_;
  Dialogs& dialogs_;
  RecordingDisk* disk_ = &systemRecordingDisk();
  int fd_ = -1;
  // The file's length before a line that could be written only in part and not
  // yet taken back out: nothing more is appended until it has been.
  std::optional<off_t> cutTo_;
  bool failing_ = false;
};

}  // namespace tarsel
