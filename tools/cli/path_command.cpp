// tarsel-tool path info FILE
// tarsel-tool path convert IN --to skw|csv|gpx [-o OUT]
// tarsel-tool path upload|check FILE LINK (in path_transfer_command.cpp)
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "base/atomic_file.h"
#include "path/path_csv.h"
#include "path/path_file.h"
#include "path/path_gpx.h"

namespace tarsel::cli {

// Also used by the upload and check operations in path_transfer_command.cpp, so every form is read
// in one way.
bool readAnyPath(const std::string& file, SkywayPath& path, std::string& error);
int runPathTransfer(const std::string& operation, const std::vector<std::string>& args);

namespace {

constexpr const char* kUsage =
    "Usage: tarsel-tool path info FILE\n"
    "       tarsel-tool path convert IN --to skw|csv|gpx [-o OUT]\n"
    "       tarsel-tool path upload FILE LINK [--tick MS]\n"
    "       tarsel-tool path check FILE LINK\n"
    "FILE and IN are read by their extension: .skw, .rw, .csv or .gpx.\n"
    "upload sends the path to the AP point by point until each echo confirms it\n"
    "and the AP reports the count (a tick every 600 ms unless --tick says\n"
    "otherwise); check asks for the AP's copy and compares it point by point.\n"
    "Exit status: 0 done (every point matches), 1 failed, 2 refused input.\n";

// usageError prints the usage and returns 2 for refused input. failure prints only the reason and
// returns 1.
int usageError(const std::string& why) {
  std::fprintf(stderr, "tarsel-tool path: %s\n%s", why.c_str(), kUsage);
  return 2;
}

int failure(const std::string& why) {
  std::fprintf(stderr, "tarsel-tool path: %s\n", why.c_str());
  return 1;
}

// The kind is lowercased so that upper-case extensions compare equal to the lowercase names below.
std::string lowerExtension(const std::string& file) {
  std::string kind = pathKindOf(file);
  std::transform(kind.begin(), kind.end(), kind.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return kind;
}

bool knownInput(const std::string& kind) {
  return kind == "skw" || kind == "rw" || kind == "csv" || kind == "gpx";
}

}  // namespace

// The path in any of its forms, read as the station reads a path file.
bool readAnyPath(const std::string& file, SkywayPath& path, std::string& error) {
  // skw and rw go through the station's own path reader. Every other kind is read as bytes and
  // parsed as CSV or otherwise GPX, so callers test knownInput first. Only CSV and GPX errors get
  // the file name prefixed.
  const std::string kind = lowerExtension(file);
  if (kind == "skw" || kind == "rw") return readPathFile(file, path, error);
  std::string text;
  if (!readPathFileBytes(file, text, error)) return false;
  bool ok = kind == "csv" ? parsePathCsv(text, path, error) : parsePathGpx(text, path, error);
  if (!ok) error = file + ": " + error;
  return ok;
}

namespace {

int info(const std::string& file) {
  if (!knownInput(lowerExtension(file))) return usageError("cannot tell the form of " + file + " by its extension");
  SkywayPath path;
  std::string error;
  if (!readAnyPath(file, path, error)) return failure(error);
  // Counts points whose altitude equals kDefaultAltitude exactly.
  const size_t defaults = size_t(std::count_if(path.points().begin(), path.points().end(),
                                               [](const SkywayPoint& p) { return p.altitude == kDefaultAltitude; }));
  std::printf("points: %zu\n", path.size());
  const std::string kind = lowerExtension(file);
  // The count of values per point is printed only for the station's own file kinds.
  if (kind == "skw" || kind == "rw") std::printf("values per point: %zu\n", pathValuesPerPoint(kind));
  std::printf("length: %.3f km\n", pathLengthKm(path));
  std::printf("default altitude: %zu of %zu points\n", defaults, path.size());
  // A path of exactly kMostUploadedPoints points is still uploadable.
  if (path.size() <= kMostUploadedPoints)
    std::printf("upload: yes\n");
  else
    std::printf("upload: no (more than %zu points)\n", kMostUploadedPoints);
  return 0;
}

int convert(const std::vector<std::string>& args) {
  std::string input, to, output;
  // --to, -o and --output take the next argument, and --to=VALUE is also accepted. Any other word
  // starting with '-' is refused, including a bare "-" as input. The first plain word is the
  // input, and a second one is refused.
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--to" || a == "-o" || a == "--output") {
      if (i + 1 >= args.size()) return usageError(a + " needs a value");
      (a == "--to" ? to : output) = args[++i];
    } else if (a.rfind("--to=", 0) == 0) {
      to = a.substr(5);
    } else if (!a.empty() && a[0] == '-') {
      return usageError("unknown option '" + a + "'");
    } else if (input.empty()) {
      input = a;
    } else {
      return usageError("more than one input file");
    }
  }
  if (input.empty()) return usageError("no path file given");
  if (!knownInput(lowerExtension(input))) return usageError("cannot tell the form of " + input + " by its extension");
  // Output kinds must be given exactly in lowercase; rw is not accepted as an output kind.
  if (to != "skw" && to != "csv" && to != "gpx") return usageError("--to must be skw, csv or gpx");

  SkywayPath path;
  std::string error;
  if (!readAnyPath(input, path, error)) return failure(error);
  std::string text;
  if (to == "skw")
    text = pathFileText(path);
  else if (to == "csv")
    text = pathCsvText(path);
  else
    text = pathGpxText(path, std::filesystem::path(input).stem().string());

  // No -o, or "-", writes to standard output.
  if (output.empty() || output == "-") {
    if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() || std::fflush(stdout) != 0)
      return failure(std::string("cannot write the output: ") + std::strerror(errno));
    return 0;
  }
  // The text is handed to writeFileAtomically through a writer that reports whether the stream
  // write succeeded; its error message becomes the failure.
  if (!writeFileAtomically(
          output, [&](std::ostream& out) { return bool(out.write(text.data(), std::streamsize(text.size()))); }, error))
    return failure(error);
  return 0;
}

}  // namespace

// Dispatches on the first word. upload and check receive the remaining words; anything unknown
// exits 2 with the usage.
int runPath(const std::vector<std::string>& args) {
  if (args.empty()) return usageError("no subcommand");
  if (args[0] == "--help" || args[0] == "-h") {
    std::fputs(kUsage, stdout);
    return 0;
  }
  if (args[0] == "info") {
    // info needs exactly one argument, and it must not start with '-'.
    if (args.size() != 2 || args[1].empty() || args[1][0] == '-') return usageError("info takes one file");
    return info(args[1]);
  }
  if (args[0] == "convert") return convert(std::vector<std::string>(args.begin() + 1, args.end()));
  if (args[0] == "upload" || args[0] == "check")
    return runPathTransfer(args[0], std::vector<std::string>(args.begin() + 1, args.end()));
  return usageError("unknown subcommand '" + args[0] + "'");
}

}  // namespace tarsel::cli
