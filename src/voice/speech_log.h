#pragma once

#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace tarsel {

// --speech-log FILE: one JSON line per item handed to the voice, played or
// not, so that a run without a sound card can still be checked:
// {"t":MS,"tone":750,"ms":200} or {"t":MS,"say":TEXT}, MS since start.
class SpeechLog {
 public:
  using Clock = std::function<std::chrono::milliseconds()>;

  // Empty, with the reason in error, when the file cannot be created.
  static std::unique_ptr<SpeechLog> open(const std::string& path, Clock clock, std::string& error);
  ~SpeechLog();
  SpeechLog(const SpeechLog&) = delete;
  SpeechLog& operator=(const SpeechLog&) = delete;

  void tone(int hz, int ms);
  void say(std::string_view text);

  static std::string toneLine(int64_t ms, int hz, int duration);
  static std::string sayLine(int64_t ms, std::string_view text);

 private:
  SpeechLog(std::FILE* file, Clock clock) : file_(file), clock_(std::move(clock)) {}
  void write(const std::string& line);

  std::FILE* file_;
  Clock clock_;
};

}  // namespace tarsel
