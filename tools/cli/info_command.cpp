// tarsel-tool info FILE.hj
#include <cstdio>
#include <string>
#include <vector>

#include "record/recording_file.h"
#include "record/recording_summary.h"

namespace tarsel::cli {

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
  std::string error;
  if (!readRecording(args[0], contents, error)) {
    std::fprintf(stderr, "tarsel-tool info: %s\n", error.c_str());
    return 1;
  }
  std::fputs(describeRecording(contents).c_str(), stdout);
  return 0;
}

}  // namespace tarsel::cli
