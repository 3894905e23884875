// tarsel-tool: the station's core without a screen, for operators and tests.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "commands.h"

namespace tarsel::cli {

int runExport(const std::vector<std::string>& args);
int runInfo(const std::vector<std::string>& args);
int runMixing(const std::vector<std::string>& args);
int runParams(const std::vector<std::string>& args);
int runPath(const std::vector<std::string>& args);
int runPattern(const std::vector<std::string>& args);
int runReplay(const std::vector<std::string>& args);
int runServe(const std::vector<std::string>& args);
int runSticks(const std::vector<std::string>& args);

int runDump(const std::vector<std::string>& args);

// Subcommands, one line each; their code is in <name>_command.cpp.
const std::vector<Command>& commands() {
  // The function-local static is built once, on the first call. Its order is the order of the
  // usage listing, and main runs the first entry whose name matches.
  static const std::vector<Command> table = {
      {"dump", "[--stats] [FILE|-]: decode a raw downlink capture, one JSON object per frame", runDump},
      {"export", "FILE.hj --format csv|kml|gpx [-o OUT]: a recording for other tools", runExport},
      {"info", "FILE.hj: records, GPS times and track length of a recording", runInfo},
      {"mixing", "get|set LINK [\"COLUMN(%)=v1,...,v8\"...]: the AP's mixing table, written and verified", runMixing},
      {"params", "get|set LINK [\"Label=value\"...]: the AP's parameter set, written and verified", runParams},
      {"path",
       "info FILE | convert IN --to skw|csv|gpx [-o OUT] | upload|check FILE LINK: path files and the AP's path",
       runPath},
      {"pattern", "LON,LAT x4 | --path FILE --points A,B,C,D [options]: a survey pattern, alone or in a path",
       runPattern},
      {"replay", "FILE.hj [--altitude-offset M] [--do \"STEP; ...\"]: the station's playback on a virtual clock",
       runReplay},
      {"serve", "[--root DIR] [--listen ADDR:PORT]: the station's HTTP server on a folder (default html, 0.0.0.0:8001)",
       runServe},
      {"sticks", "[--ini FILE]: raw stick values \"X Y SLIDER RZ\" per line to corrected axes, pulses and frame",
       runSticks},
  };
  return table;
}

// Shared by the subcommands for a failed write to their output: it names the command, what could
// not be written and the system's text for err, and returns exit status 1.
int outputLost(const char* command, const std::string& output, int err) {
  std::fprintf(stderr, "tarsel-tool %s: cannot write %s: %s\n", command, output.c_str(), std::strerror(err));
  return 1;
}

}  // namespace tarsel::cli

// No arguments prints the usage to standard error with status 2, while --help or -h prints it to
// standard output with status 0. Otherwise argv[1] selects a command, which receives argv[2]
// onward and whose exit status is returned; an unknown name prints the usage and exits 2.
int main(int argc, char** argv) {
  using tarsel::cli::commands;
  auto usage = [](FILE* out) {
    std::fprintf(out, "Usage: tarsel-tool COMMAND [ARGS]\n\nCommands:\n");
    // %-8s pads each name to eight columns so the synopses line up; "info" gets four spaces after
    // it.
    for (const auto& c : commands()) std::fprintf(out, "  %-8s %s\n", c.name, c.synopsis);
  };
  // argc is tested before argv[1] is compared, so argv[1] is never read when it is absent.
  if (argc < 2 || !std::strcmp(argv[1], "--help") || !std::strcmp(argv[1], "-h")) {
    usage(argc < 2 ? stderr : stdout);
    return argc < 2 ? 2 : 0;
  }
  if (!std::strcmp(argv[1], "--version")) {
    std::printf("tarsel-tool %s\n", TARSEL_VERSION);
    return 0;
  }
  // Names must match exactly; a prefix such as "par" runs nothing.
  for (const auto& c : commands())
    if (!std::strcmp(argv[1], c.name)) return c.run(std::vector<std::string>(argv + 2, argv + argc));
  std::fprintf(stderr, "tarsel-tool: unknown command '%s'\n", argv[1]);
  usage(stderr);
  return 2;
}
