// tarsel-tool sticks [--ini FILE]
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "base/profile.h"
#include "commands.h"
#include "input/stick_correction.h"

namespace tarsel::cli {
namespace {

// The input is one line per reading on standard input, and the output is one JSON line per valid
// reading.
constexpr const char* kSticksUsage = "Usage: tarsel-tool sticks [--ini FILE] < \"X Y SLIDER RZ\" lines\n";

// Four whole numbers and nothing else; a device never reports beyond 16 bits,
// but wider input is only clamped by the scaling, never refused for it.
bool parseRaw(const std::string& line, StickAxes& raw) {
  // Fills raw's entries in order, skipping spaces, tabs and carriage returns, so CRLF lines parse.
  // from_chars accepts a leading '-' but not '+'. An empty line, or text after the fourth number,
  // fails.
  const char* p = line.data();
  const char* end = p + line.size();
  auto skip = [&] {
    while (p < end && (*p == ' ' || *p == '\t' || *p == '\r')) ++p;
  };
  for (int& v : raw) {
    skip();
    const auto r = std::from_chars(p, end, v);
    if (r.ec != std::errc()) return false;
    p = r.ptr;
  }
  skip();
  return p == end;
}

std::string describe(const StickReading& r, const CommandFrame& frame) {
  // Axes print in X, Y, SLIDER, RZ order, but pulses print as RZ, X, Y, SLIDER. The frame becomes
  // two uppercase hex digits per byte, so a byte 0x3A gives "3A".
  static const char* hex = "0123456789ABCDEF";
  std::ostringstream out;
  const StickAxes& a = r.axes;
  const StickAxes& p = r.pulses;
  out << "{\"axes\":[" << a[kStickX] << ',' << a[kStickY] << ',' << a[kStickSlider] << ',' << a[kStickRz]
      << "],\"pulses\":[" << p[kStickRz] << ',' << p[kStickX] << ',' << p[kStickY] << ',' << p[kStickSlider]
      << "],\"frame\":\"";
  for (uint8_t b : frame) out << hex[b >> 4] << hex[b & 15];
  out << "\"}\n";
  return out.str();
}

}  // namespace

int runSticks(const std::vector<std::string>& args) {
  // Only a lone --help or -h prints usage. The only other form accepted is exactly "--ini FILE",
  // and no arguments means default settings.
  if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
    std::fputs(kSticksUsage, stdout);
    return 0;
  }
  GameGanSettings settings;
  if (args.size() == 2 && args[0] == "--ini") {
    std::error_code ec;
    // The path must be a regular file, so a missing or wrong path ends with status 1 before
    // Profile reads it.
    if (!std::filesystem::is_regular_file(args[1], ec)) {
      std::fprintf(stderr, "tarsel-tool sticks: no such settings file: %s\n", args[1].c_str());
      return 1;
    }
    settings = readGameGanSettings(Profile(args[1]));
  } else if (!args.empty()) {
    std::fputs(kSticksUsage, stderr);
    return 2;
  }
  int status = 0;
  std::string line;
  for (long number = 1; std::getline(std::cin, line); ++number) {
    StickAxes raw{};
    // A bad line is reported with its 1-based number and skipped. Later lines are still processed,
    // but the final status becomes 1.
    if (!parseRaw(line, raw)) {
      std::fprintf(stderr, "tarsel-tool sticks: line %ld: expected \"X Y SLIDER RZ\"\n", number);
      status = 1;
      continue;
    }
    const StickReading r = readSticks(raw, settings);
    const std::string text = describe(r, stickFrame(r.pulses));
    // A failed write stops at once, unlike a bad input line.
    if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size())
      return outputLost("sticks", "the standard output", errno);
  }
  if (std::fflush(stdout) != 0) return outputLost("sticks", "the standard output", errno);
  return status;
}

}  // namespace tarsel::cli
