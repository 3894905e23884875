#include "voice/speech_log.h"

#include <cerrno>
#include <cstring>

namespace tarsel {
namespace {

// A JSON string: the texts are ASCII, but anything else is escaped rather than
// breaking the line.
std::string quoted(std::string_view text) {
  std::string out = "\"";
  for (unsigned char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += char(c);
    } else if (c < 0x20 || c >= 0x7F) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
      out += escaped;
    } else {
      out += char(c);
    }
  }
  return out + "\"";
}

}  // namespace

std::unique_ptr<SpeechLog> SpeechLog::open(const std::string& path, Clock clock, std::string& error) {
  std::FILE* file = std::fopen(path.c_str(), "w");
  if (!file) {
    error = path + ": " + std::strerror(errno);
    return nullptr;
  }
  return std::unique_ptr<SpeechLog>(new SpeechLog(file, std::move(clock)));
}

SpeechLog::~SpeechLog() {
  std::fclose(file_);
}

std::string SpeechLog::toneLine(int64_t ms, int hz, int duration) {
  return "{\"t\":" + std::to_string(ms) + ",\"tone\":" + std::to_string(hz) + ",\"ms\":" + std::to_string(duration) +
         "}\n";
}

std::string SpeechLog::sayLine(int64_t ms, std::string_view text) {
  return "{\"t\":" + std::to_string(ms) + ",\"say\":" + quoted(text) + "}\n";
}

void SpeechLog::tone(int hz, int ms) {
  write(toneLine(clock_().count(), hz, ms));
}

void SpeechLog::say(std::string_view text) {
  write(sayLine(clock_().count(), text));
}

void SpeechLog::write(const std::string& line) {
  // Line by line, so a reader sees each item as soon as it is handed over.
  std::fwrite(line.data(), 1, line.size(), file_);
  std::fflush(file_);
}

}  // namespace tarsel
