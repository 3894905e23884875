// tarsel-tool export FILE.hj --format csv|kml|gpx [-o OUT]
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "base/atomic_file.h"
#include "base/fd_output_buffer.h"
#include "commands.h"
#include "record/record_export.h"
#include "record/recording_file.h"
#include "record/recording_summary.h"

namespace tarsel::cli {
namespace {

constexpr const char* kUsage = "Usage: tarsel-tool export FILE.hj --format csv|kml|gpx [-o OUT]\n";

// Usage errors give the reason first, then the usage text, and exit with status 2.
int usageError(const std::string& why) {
  std::fprintf(stderr, "tarsel-tool export: %s\n%s", why.c_str(), kUsage);
  return 2;
}

// Two names are the same file when device and inode match, which holds through hard links,
// symbolic links and a redirected standard output.
bool sameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Reads the recording into the export; false with the reason on stderr when the
// recording cannot be read. Stops early when the output has failed.
bool exportRecording(const std::string& input, const std::string& format, std::ostream& out) {
  // The input's name without its directory or extension titles the export, so flights/day1.hj
  // gives day1.
  const std::string name = std::filesystem::path(input).stem().string();
  std::unique_ptr<RecordExport> document = makeRecordExport(format, out, name);
  RecordingContents contents;
  std::string error;
  // Each run of valid states goes straight to the document, and returning out.good() is how
  // readRecording learns that a write has failed.
  const auto onValid = [&](std::span<const AircraftState> valid) {
    document->add(valid);
    return out.good();
  };
  if (!readRecording(input, contents, onValid, error)) {
    std::fprintf(stderr, "tarsel-tool export: %s\n", error.c_str());
    return false;
  }
  // finish is reached only when reading succeeded.
  document->finish();
  // Skipped and incomplete records are reported on stderr, but they do not fail the export.
  if (contents.skipped())
    std::fprintf(stderr, "tarsel-tool export: skipped %zu of %zu records (%s)\n", contents.skipped(), contents.records,
                 skippedReasons(contents).c_str());
  if (contents.tailBytes)
    std::fprintf(stderr, "tarsel-tool export: ignored an incomplete record of %zu bytes at the end\n",
                 contents.tailBytes);
  return true;
}

}  // namespace

int runExport(const std::vector<std::string>& args) {
  std::string input, format, output;
  // Options and the input may come in any order; --format, -o and --output take the next argument,
  // and --format=csv is accepted too.
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--help" || a == "-h") {
      std::fputs(kUsage, stdout);
      return 0;
    } else if (a == "--format" || a == "-o" || a == "--output") {
      if (i + 1 >= args.size()) return usageError(a + " needs a value");
      (a == "--format" ? format : output) = args[++i];
    } else if (a.rfind("--format=", 0) == 0) {
      // 9 is the length of "--format=".
      format = a.substr(9);
    } else if (!a.empty() && a[0] == '-' && a != "-") {
      return usageError("unknown option '" + a + "'");
    } else if (input.empty()) {
      input = a;
    } else {
      return usageError("more than one input file");
    }
  }
  if (input.empty()) return usageError("no recording given");
  if (format != "csv" && format != "kml" && format != "gpx") return usageError("--format must be csv, kml or gpx");

  // Writing over the recording would destroy what is being read, whatever name
  // (a link, "> FILE") the output goes by.
  const bool toStdout = output.empty() || output == "-";
  struct stat in {
  }, out{};
  // When either stat fails the check is skipped, and the later open or read reports any problem.
  if (::stat(input.c_str(), &in) == 0 &&
      (toStdout ? ::fstat(STDOUT_FILENO, &out) == 0 : ::stat(output.c_str(), &out) == 0) && sameFile(in, out))
    return usageError("the output " + (toStdout ? std::string("(standard output)") : output) +
                      " is the recording itself; it is left untouched");

  if (toStdout) {
    // The flush result is checked before the read result, so lost output decides the exit status
    // over a read error.
    FdOutputBuffer buffer(STDOUT_FILENO);
    std::ostream stream(&buffer);
    const bool read = exportRecording(input, format, stream);
    if (!buffer.flush()) return outputLost("export", "the standard output", buffer.error());
    return read ? 0 : 1;
  }
  // A cut document never takes the place of the target: the file is whole or not there.
  AtomicFile file(output);
  if (!file.open()) {
    std::fprintf(stderr, "tarsel-tool export: %s\n", file.error().c_str());
    return 1;
  }
  // A failed read returns without commit, so the target name is not replaced.
  if (!exportRecording(input, format, file.stream())) return 1;
  if (!file.commit()) {
    std::fprintf(stderr, "tarsel-tool export: %s\n", file.error().c_str());
    return 1;
  }
  return 0;
}

}  // namespace tarsel::cli
