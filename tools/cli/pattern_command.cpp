// tarsel-tool pattern LON,LAT LON,LAT LON,LAT LON,LAT [options]
// tarsel-tool pattern --path FILE --points A,B,C,D [options]
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "base/atomic_file.h"
#include "commands.h"
#include "common/json_text.h"
#include "path/path_file.h"
#include "path/path_gpx.h"
#include "path/pattern_checks.h"
#include "path/pattern_replace.h"
#include "path/point_fields.h"

namespace tarsel::cli {
namespace {

// The text printed for --help and after each usage error. The exit statuses it lists are the ones
// usageError and refused (2) and failure (1) return.
constexpr const char* kUsage =
    "Usage: tarsel-tool pattern LON,LAT LON,LAT LON,LAT LON,LAT [options]\n"
    "       tarsel-tool pattern --path FILE --points A,B,C,D [options]\n"
    "A survey pattern of parallel legs: the corners are LPT1 LPT2 SPT1 SPT2 (legs\n"
    "run parallel to LPT1-LPT2 and advance towards SPT1; SPT2 ends the pattern).\n"
    "Given corners print the pattern alone; --path takes them by number (from 1)\n"
    "from a .skw or .rw file and prints the whole path with the pattern in their place.\n"
    "Options:\n"
    "  --delay M       metres each leg runs on beyond its ends, 1..10000 (20)\n"
    "  --interval M    metres between legs, 1..10000 (100)\n"
    "  --speed M/S     speed of every point, 0.04..10.2 (3.6)\n"
    "  --altitude M    altitude of every point, 0..10000 (100)\n"
    "  --snapshot N    snapshot mode of the start point (0)\n"
    "  --format F      skw (the path file), gpx or json (one object per line) (skw)\n"
    "  -o OUT          the output file (standard output)\n"
    "Exit status: 0 written (warnings on standard error), 1 failed, 2 refused input.\n";

// For a command line that cannot be understood: prints the reason, then the whole usage, and
// returns status 2.
int usageError(const std::string& why) {
  std::fprintf(stderr, "tarsel-tool pattern: %s\n%s", why.c_str(), kUsage);
  return 2;
}

// Same status 2 as usageError, but without the usage. It is used for input that parses but names
// no point of the file or that the pattern checks reject.
int refused(const std::string& why) {
  std::fprintf(stderr, "tarsel-tool pattern: %s\n", why.c_str());
  return 2;
}

// Status 1, used when a path file cannot be read or the output file cannot be written.
int failure(const std::string& why) {
  std::fprintf(stderr, "tarsel-tool pattern: %s\n", why.c_str());
  return 1;
}

// A negative number such as "-0.1275,51.5072" is a corner, not an option.
bool isOption(const std::string& a) {
  // A lone "-" has size 1, so it is taken as a corner, not an option. "-.5,51" starts with a dot
  // after the dash, so it is a corner too.
  return a.size() > 1 && a[0] == '-' && !(std::isdigit((unsigned char)a[1]) || a[1] == '.');
}

std::vector<std::string> splitCommas(const std::string& text) {
  // Always yields at least one part: "" gives one empty part, and "1,,2" gives three with an empty
  // middle. Callers count the parts to reject such text.
  std::vector<std::string> parts;
  size_t from = 0;
  for (size_t at; (at = text.find(',', from)) != std::string::npos; from = at + 1)
    parts.push_back(text.substr(from, at - from));
  parts.push_back(text.substr(from));
  return parts;
}

// "LON,LAT" as a path file would hold them.
std::optional<PatternCorner> parseCorner(const std::string& text, size_t index, std::string& error) {
  // Both fields go through the same field reader that path files use, so a corner gets the same
  // range rules as a stored point. The index is the corner's slot, 0 to 3, in the path that is
  // built for the positional form.
  const std::vector<std::string> parts = splitCommas(text);
  if (parts.size() != 2) {
    error = "a corner is LON,LAT, not '" + text + "'";
    return std::nullopt;
  }
  SkywayPoint point;
  if (!readPointField(parts[0], PointField::Longitude, point, error) ||
      !readPointField(parts[1], PointField::Latitude, point, error)) {
    // The reader's own message is kept and prefixed with the corner text, so the user sees which
    // of the four corners failed.
    error = "corner '" + text + "': " + error;
    return std::nullopt;
  }
  return PatternCorner{index, point.longitude, point.latitude};
}

// A point's number, 1..count, in decimal digits.
std::optional<size_t> pointNumber(const std::string& text, size_t count) {
  // Returns the 1-based number as written. A sign, spaces, trailing characters, 0 and any value
  // above count are all refused. With count 10, "3" gives 3, while "3x" and "11" give nothing. An
  // empty path refuses every number.
  size_t number = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size() || number < 1 || number > count)
    return std::nullopt;
  return number;
}

std::string jsonLines(const SkywayPath& path) {
  // One object per point, numbered from 1. Longitude and latitude use the shortest round-trip
  // number text, and the integer fields use std::to_string.
  std::string out;
  for (size_t i = 0; i < path.size(); ++i) {
    const SkywayPoint& p = path[i];
    out += "{\"point\":" + std::to_string(i + 1) + ",\"longitude\":";
    appendJsonNumber(out, p.longitude);
    out += ",\"latitude\":";
    appendJsonNumber(out, p.latitude);
    out += ",\"altitude\":" + std::to_string(p.altitude) + ",\"snapshot_mode\":" + std::to_string(p.snapshotMode) +
           ",\"speed_code\":" + std::to_string(p.speedCode) + ",\"circle_time\":" + std::to_string(p.circleTime) +
           ",\"page_tag\":" + std::to_string(p.pageTag) + "}\n";
  }
  return out;
}

}  // namespace

// Parses the arguments and checks format and snapshot. It then fills the four corners either from
// a path file or from the positional corners. checkPatternForm turns the form into a plan,
// applyPatternPlan lays it over path, and path is rendered and written.
int runPattern(const std::vector<std::string>& args) {
  PatternForm form;
  form.speedChoice = kUserDefinedSpeedChoice;  // --speed is in m/s; a preset's value gives the preset's code
  // Option values stay as text. The form's fields are judged later by checkPatternForm, while
  // snapshot and format are checked in this method.
  std::string snapshot = "0", format = "skw", output, pathFile, points;
  std::vector<std::string> corners;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    struct Valued {
      const char* name;
      std::string* value;
    };
    // Options match by exact name only. A repeated option keeps its last value, and -o and
    // --output share one target.
    const Valued valued[] = {{"--delay", &form.delay},
                             {"--interval", &form.interval},
                             {"--speed", &form.userSpeed},
                             {"--altitude", &form.altitude},
                             {"--snapshot", &snapshot},
                             {"--format", &format},
                             {"-o", &output},
                             {"--output", &output},
                             {"--path", &pathFile},
                             {"--points", &points}};
    // Help returns 0 only if no earlier argument has already ended the run with an error.
    if (a == "--help" || a == "-h") {
      std::fputs(kUsage, stdout);
      return 0;
    }
    const Valued* option = nullptr;
    for (const Valued& v : valued)
      if (a == v.name) option = &v;
    if (option) {
      // The next argument is taken verbatim even when it starts with a dash, so "--altitude -5"
      // passes "-5" on for checking.
      if (i + 1 >= args.size()) return usageError(a + " needs a value");
      *option->value = args[++i];
    } else if (isOption(a)) {
      return usageError("unknown option '" + a + "'");
    } else {
      // Every non-option argument is collected here. Their count is checked only once the mode is
      // known.
      corners.push_back(a);
    }
  }
  if (format != "skw" && format != "gpx" && format != "json") return usageError("--format must be skw, gpx or json");
  SkywayPoint snapshotPoint;
  std::string error;
  // Only the snapshot mode of this scratch point is used later, passed to applyPatternPlan.
  if (!readPointField(snapshot, PointField::SnapshotMode, snapshotPoint, error))
    return usageError("--snapshot: " + error);

  // The corners, and the path they come from (the pattern alone when given by position).
  SkywayPath path;
  // Path mode: corners are point numbers in an existing .skw or .rw file, and that whole path is
  // printed.
  if (!pathFile.empty()) {
    if (!corners.empty()) return usageError("corners come either by position or from --path, not both");
    if (points.empty()) return usageError("--path needs --points A,B,C,D");
    std::string kind = pathKindOf(pathFile);
    // The extension is compared case-insensitively, so "survey.SKW" is accepted.
    for (char& c : kind) c = char(std::tolower((unsigned char)c));
    if (kind != "skw" && kind != "rw") return usageError("--path takes a .skw or .rw file");
    // A file that cannot be read is a failure (status 1), not a refusal.
    if (!readPathFile(pathFile, path, error)) return failure(error);
    const std::vector<std::string> numbers = splitCommas(points);
    if (numbers.size() != 4) return usageError("--points takes four point numbers, A,B,C,D");
    // The four numbers fill LPT1, LPT2, SPT1 and SPT2 in order, each storing a 0-based point
    // index. For example, --points 3,4,7,8 gives LPT1 index 2 at point 3's coordinates.
    std::optional<PatternCorner>* slots[] = {&form.lpt1, &form.lpt2, &form.spt1, &form.spt2};
    for (size_t c = 0; c < 4; ++c) {
      const std::optional<size_t> number = pointNumber(numbers[c], path.size());
      if (!number)
        return refused("--points: '" + numbers[c] + "' is no point of " + pathFile + " (1.." +
                       std::to_string(path.size()) + ")");
      const SkywayPoint& p = path[*number - 1];
      *slots[c] = PatternCorner{*number - 1, p.longitude, p.latitude};
    }
  } else {
    if (!points.empty()) return usageError("--points goes with --path");
    if (corners.size() != 4) return usageError("four corners are needed: LPT1 LPT2 SPT1 SPT2");
    // Positional mode: corner c gets index c, and path gets four default points so indexes 0 to 3
    // exist when the plan is applied.
    std::optional<PatternCorner>* slots[] = {&form.lpt1, &form.lpt2, &form.spt1, &form.spt2};
    for (size_t c = 0; c < 4; ++c) {
      *slots[c] = parseCorner(corners[c], c, error);
      if (!*slots[c]) return usageError(error);
      path.append(SkywayPoint{});  // a place for each corner
    }
  }

  // The check yields either a plan or a refusal, and the refusal's English text is what the user
  // sees.
  const PatternCheck check = checkPatternForm(form);
  if (!check.plan) return refused(std::string(patternRefusalEnglish(*check.refusal)));
  const Pattern pattern = applyPatternPlan(path, *check.plan, snapshotPoint.snapshotMode);
  // Warnings go to standard error and leave the exit status at 0. They are given the path's size
  // as it stands after the plan was applied.
  for (const std::string& warning : patternWarnings(path.size(), pattern))
    std::fprintf(stderr, "tarsel-tool pattern: warning: %s\n", warning.c_str());

  std::string text;
  if (format == "skw")
    text = pathFileText(path);
  else if (format == "gpx")
    text = pathGpxText(path, pathFile.empty() ? "pattern" : std::filesystem::path(pathFile).stem().string());
  else
    text = jsonLines(path);

  // No -o, or "-", means standard output. A short write or a failed flush is reported through
  // outputLost with errno.
  if (output.empty() || output == "-") {
    if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() || std::fflush(stdout) != 0)
      return outputLost("pattern", "the standard output", errno);
    return 0;
  }
  // The lambda writes the whole text and reports the stream's state. If writeFileAtomically fails,
  // the status is 1.
  if (!writeFileAtomically(
          output, [&](std::ostream& out) { return bool(out.write(text.data(), std::streamsize(text.size()))); }, error))
    return failure(error);
  return 0;
}

}  // namespace tarsel::cli
