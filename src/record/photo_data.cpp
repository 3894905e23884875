#include "record/photo_data.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

#include "base/text_catalogue.h"
#include "link/frames/wire_bytes.h"

namespace tarsel {
namespace {

// A double in fixed notation: 309 digits, a sign, a point and the decimals.
constexpr size_t kLongestNumber = 340;

void putPadded(std::string& line, const char* text, const char* end, size_t width) {
  const size_t length = size_t(end - text);
  if (length < width) line.append(width - length, ' ');
  line.append(text, length);
}

// printf's "%<width>.<decimals>f", with a point whatever the locale says.
void putFixed(std::string& line, double value, int decimals, size_t width) {
  char text[kLongestNumber];
  const char* end = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals).ptr;
  putPadded(line, text, end, width);
}

// printf's "%<width>d".
void putInteger(std::string& line, long long value, size_t width) {
  char text[24];
  const char* end = std::to_chars(text, text + sizeof text, value).ptr;
  putPadded(line, text, end, width);
}

// The angle in degrees as the AP's float holds it once stored back in the
// frame: a damaged frame's angle can lie beyond the float's range.
float degreesOf(float radians) {
  const double degrees = double(radians) * kPhotoAngleDegreesPerRadian;
  if (std::isfinite(degrees) && std::abs(degrees) > double(std::numeric_limits<float>::max()))
    return degrees > 0 ? std::numeric_limits<float>::infinity() : -std::numeric_limits<float>::infinity();
  return float(degrees);
}

}  // namespace

std::string photoDataLine(std::span<const uint8_t> frame) {
  std::string line;
  line.reserve(64);
  putInteger(line, readU16(frame, 5), 3);
  line += ' ';
  putFixed(line, readF32(frame, 7), 6, 11);
  line += ' ';
  putFixed(line, readF32(frame, 11), 6, 10);
  line += ' ';
  putInteger(line, readI32(frame, 15), 3);
  line += ' ';
  putFixed(line, readF32(frame, 19), 1, 0);
  line += ' ';
  putFixed(line, readF32(frame, 23), 1, 0);
  line += ' ';
  putFixed(line, degreesOf(readF32(frame, 27)), 1, 4);
  line += ' ';
  putFixed(line, readF32(frame, 31), 1, 5);
  line += "\r\n";
  return line;
}

std::string photoDataFailureText(std::string_view path, std::string_view reason) {
  return formatText(
      translatedText("tarsel::PhotoDataFile",
                     "Photo data could not be written to %s: %s. Use \"Get Photo Data\" again once it can."),
      std::string(path).c_str(), std::string(reason).c_str());
}

PhotoDataFile::PhotoDataFile(std::string path, Dialogs& dialogs) : path_(std::move(path)), dialogs_(dialogs) {}

PhotoDataFile::~PhotoDataFile() {
  close();
}

bool PhotoDataFile::append(std::span<const uint8_t> frame) {
  if (frame.size() < kPhotoDataFrameSize) return false;
  const std::string line = photoDataLine(frame);
  int error = 0;
  if (!open(error) || !cutBack(error)) return fail(error);
  const size_t written = writeAll(*disk_, fd_, line.data(), line.size(), error);
  if (written == line.size()) {
    failing_ = false;
    return true;
  }
  if (written > 0) {
    // Appending leaves the descriptor at the end of what it wrote.
    const off_t end = disk_->seekEnd(fd_);
    if (end >= off_t(written)) {
      cutTo_ = end - off_t(written);
      int cutError = 0;
      cutBack(cutError);  // else before the next line
    }
  }
  return fail(error);
}

bool PhotoDataFile::open(int& error) {
  if (fd_ >= 0) return true;
  fd_ = disk_->openForAppend(path_.c_str());
  if (fd_ >= 0) return true;
  error = errno;
  return false;
}

bool PhotoDataFile::cutBack(int& error) {
  if (!cutTo_) return true;
  if (disk_->truncate(fd_, *cutTo_) != 0) {
    error = errno;
    return false;
  }
  cutTo_.reset();
  return true;
}

void PhotoDataFile::close() {
  if (fd_ >= 0) disk_->closeFile(fd_);
  fd_ = -1;
}

bool PhotoDataFile::fail(int error) {
  // The next frame opens the file anew: the folder may have come back, or the
  // file been moved away.
  close();
  if (!failing_) dialogs_.showHint(photoDataFailureText(path_, std::strerror(error)), kPhotoDataHintMs);
  failing_ = true;
  return false;
}

}  // namespace tarsel
