// tarsel-tool replay FILE.hj [--altitude-offset M] [--do "STEP; ..."]
//
// The station's playback on a virtual clock that a perfect timer drives, run at
// once: what the station would show, when, and where its seeks land.
#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/dialogs.h"
#include "commands.h"
#include "common/json_text.h"
#include "link/flight_log.h"
#include "link/state_publisher.h"
#include "map/map_page.h"
#include "record/playback.h"

namespace tarsel::cli {
namespace {

// The usage text for --help and for malformed command lines. The step ranges the parser enforces
// come from kSpeedMax and kTimelineMax.
constexpr const char* kUsage =
    "Usage: tarsel-tool replay FILE.hj [--altitude-offset M] [--do \"STEP; ...\"]\n"
    "Steps: run MS | speed P (0-32) | seek P (0-32767) | pause | next | previous.\n"
    "Without --do the file plays to its end at the station's first speed.\n";
// One run step covers at most a day of virtual time.
constexpr int64_t kLongestRunMs = 86'400'000;

// A parsed --do step. The verb is kept as typed, and value stays 0 for verbs that take no number.
struct Step {
  std::string verb;
  int64_t value = 0;
};

// Messages go to standard error and questions are answered No: the replay tool
// has no operator.
class StderrDialogs : public Dialogs {
 public:
  // The icon is ignored; every message becomes one prefixed line.
  void showMessage(std::string_view text, MessageIcon) override {
    std::fprintf(stderr, "tarsel-tool replay: %.*s\n", int(text.size()), text.data());
  }
  // Every question gets No, so playback never proceeds on an operator's confirmation.
  bool askYesNo(std::string_view) override { return false; }
  void reportFatal(std::string_view text) override { showMessage(text, MessageIcon::Error); }
};

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

std::optional<int64_t> wholeNumber(std::string_view text, int64_t low, int64_t high) {
  // The range is inclusive and the whole text must be the number. "1500" fits 0 to 86400000, but
  // "", "+5", "5 " and "-1" fail.
  int64_t value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || value < low || value > high) return std::nullopt;
  return value;
}

std::optional<std::vector<Step>> parseSteps(std::string_view script, std::string& error) {
  // Splits on ';', trims each item and skips empty ones, so "run 100;; pause;" gives two steps.
  // The verb runs to the first space. An empty script yields an empty list, not an error.
  std::vector<Step> steps;
  while (!script.empty()) {
    const size_t semicolon = script.find(';');
    const std::string_view item = trimmed(script.substr(0, semicolon));
    script = semicolon == std::string_view::npos ? std::string_view() : script.substr(semicolon + 1);
    if (item.empty()) continue;
    const size_t space = item.find(' ');
    Step step{std::string(item.substr(0, space))};
    const std::string_view argument = space == std::string_view::npos ? "" : trimmed(item.substr(space + 1));
    // A high of -1 marks verbs that take no value; the others get an inclusive upper bound from 0.
    int64_t high = -1;
    if (step.verb == "run") high = kLongestRunMs;
    else if (step.verb == "speed") high = kSpeedMax;
    else if (step.verb == "seek") high = kTimelineMax;
    else if (step.verb != "pause" && step.verb != "next" && step.verb != "previous") {
      error = "unknown step '" + std::string(item) + "'";
      return std::nullopt;
    }
    if (high < 0 && !argument.empty()) {
      error = "'" + step.verb + "' takes no value";
      return std::nullopt;
    }
    if (high >= 0) {
      const std::optional<int64_t> value = wholeNumber(argument, 0, high);
      if (!value) {
        error = "'" + std::string(item) + "': " + step.verb + " takes a whole number from 0 to " + std::to_string(high);
        return std::nullopt;
      }
      step.value = *value;
    }
    steps.push_back(step);
  }
  return steps;
}

// Writes one JSON line per event, stamped with virtual milliseconds. AtEnd prints nothing, and the
// slider position is added only when the event carries one.
void printEvent(const PlaybackEvent& e) {
  std::string line = "{\"t\":" + std::to_string(e.atMs);
  switch (e.kind) {
    case PlaybackEvent::Kind::AtEnd: return;
    case PlaybackEvent::Kind::Shown: line += ",\"shown\":" + std::to_string(e.index); break;
    case PlaybackEvent::Kind::Skipped: line += ",\"skipped\":" + std::to_string(e.index); break;
    case PlaybackEvent::Kind::Seek: {
      line += ",\"seek\":" + std::to_string(e.index) + ",\"setplane\":[";
      for (size_t i = 0; i < e.setPlane.size(); ++i) {
        if (i) line += ',';
        appendJsonString(line, e.setPlane[i]);
      }
      line += ']';
      break;
    }
  }
  if (e.slider) line += ",\"slider\":" + std::to_string(*e.slider);
  line += "}\n";
  std::fputs(line.c_str(), stdout);
}

}  // namespace

// Parses the arguments, opens the file, then drives Playback on a clock that only the run lambda
// advances. It prints a header line, each event, and a closing state line.
int runReplay(const std::vector<std::string>& args) {
  std::optional<std::string> file;
  double altitudeOffset = 0;
  std::string script;
  bool scripted = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--help" || a == "-h") {
      std::fputs(kUsage, stdout);
      return 0;
    }
    // An option given as the last argument, with no value, falls through to the usage error below.
    if ((a == "--altitude-offset" || a == "--do") && i + 1 < args.size()) {
      const std::string& value = args[++i];
      if (a == "--do") {
        script = value;
        scripted = true;
        continue;
      }
      // The offset is limited to whole metres within ±100000 and kept as a double for seek.
      const std::optional<int64_t> offset = wholeNumber(value, -100000, 100000);
      if (!offset) {
        std::fprintf(stderr, "tarsel-tool replay: --altitude-offset takes whole metres, not '%s'\n", value.c_str());
        return 2;
      }
      altitudeOffset = double(*offset);
    } else if (!file && (a.empty() || a[0] != '-')) {
      file = a;
    } else {
      std::fputs(kUsage, stderr);
      return 2;
    }
  }
  if (!file) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  std::string error;
  // Steps are parsed before the file is opened, so a bad script is refused with status 2 without
  // reading the file.
  std::optional<std::vector<Step>> steps = parseSteps(script, error);
  if (!steps) {
    std::fprintf(stderr, "tarsel-tool replay: %s\n", error.c_str());
    return 2;
  }
  std::unique_ptr<PlaybackFile> opened = PlaybackFile::open(*file, error);
  if (!opened) {
    std::fprintf(stderr, "tarsel-tool replay: %s\n", error.c_str());
    return 1;
  }

  FlightLog log(1);
  StatePublisher publisher(log);
  NoMapPage map;
  StderrDialogs dialogs;
  // The virtual clock. The lambda captures it by reference, so Playback always reads the value
  // that run last set.
  int64_t now = 0;
  Playback playback(publisher, map, dialogs, [&now] { return now; });
  playback.setListener(printEvent);
  bool stopped = false;  // the file was shortened under the replay
  playback.setEndedListener([&stopped] { stopped = true; });
  // Read before start, because start takes ownership of the opened file.
  const size_t tail = opened->tailBytes();
  playback.start(std::move(opened));
  std::printf("{\"records\":%zu,\"tail\":%zu,\"cursor\":%zu}\n", playback.count(), tail, playback.cursor());

  // Jumps the clock to each due time no later than until and ticks there. nextDueMs is asked again
  // after every tick, and afterwards the clock rests at until even if nothing was due.
  auto run = [&](int64_t ms) {
    const int64_t until = now + ms;
    while (playback.nextDueMs() && *playback.nextDueMs() <= until) {
      now = *playback.nextDueMs();
      playback.tick();
    }
    now = until;
  };
  // Without a script the run lasts the records left after the cursor times the timer period. With
  // count 10 and cursor 0 that is 9 periods. The min keeps the subtraction from going below zero.
  if (!scripted) {
    const size_t left = playback.count() - std::min(playback.count(), playback.cursor() + 1);
    run(int64_t(left) * timerPeriodMs(playback.periodMs()));
  }
  // Steps run in the order given; only run advances the clock, and the others act at the current
  // virtual time.
  for (const Step& step : *steps) {
    if (step.verb == "run") run(step.value);
    else if (step.verb == "speed") playback.setSpeed(int(step.value));
    else if (step.verb == "seek") playback.seek(int(step.value), altitudeOffset);
    else if (step.verb == "pause") playback.togglePause();
    else if (step.verb == "next") playback.next();
    else if (step.verb == "previous") playback.previous();
  }
  std::printf("{\"cursor\":%zu,\"period\":%d,\"paused\":%s}\n", playback.cursor(), playback.periodMs(),
              playback.paused() ? "true" : "false");
  // Either a failed flush or an earlier write error on standard output counts as lost output.
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) return outputLost("replay", "the standard output", errno);
  // Status 1 when the ended listener fired, even though every event was printed.
  return stopped ? 1 : 0;
}

}  // namespace tarsel::cli
