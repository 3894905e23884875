// tarsel-tool info FILE.hj
#include <cerrno>
#include <cstdio>
#include <string>
#include <vector>

#include "commands.h"
#include "record/recording_file.h"
#include "record/recording_summary.h"

namespace tarsel::cli {

// Reads the recording named by the single argument, passing each span of valid aircraft states to
// the track summary as it is read, then prints the description built from the contents and that
// summary. Exit status: 0 printed, 1 unreadable recording or lost output, 2 wrong arguments.
int runInfo(const std::vector<std::string>& args) {
  if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
    std::puts("Usage: tarsel-tool info FILE.hj");
    return 0;
  }
  if (args.size() != 1) {
    std::fputs("Usage: tarsel-tool info FILE.hj\n", stderr);
    return 2;
  }
  RecordingContents contents;
  TrackSummary track;
  std::string error;
  const auto onValid = [&](std::span<const AircraftState> valid) {
    track.add(valid);
    return true;
  };
  if (!readRecording(args[0], contents, onValid, error)) {
    std::fprintf(stderr, "tarsel-tool info: %s\n", error.c_str());
    return 1;
  }
  const std::string text = describeRecording(contents, track);
  // A short write or a failed flush both count as lost output and exit through outputLost with
  // errno.
  if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() || std::fflush(stdout) != 0)
    return outputLost("info", "the standard output", errno);
  return 0;
}

}  // namespace tarsel::cli
