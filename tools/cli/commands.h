#pragma once

#include <string>
#include <vector>

namespace tarsel::cli {

// One subcommand of tarsel-tool. args excludes the tool and command names.
// Returns the process exit status.
struct Command {
  const char* name;
  const char* synopsis;
  int (*run)(const std::vector<std::string>& args);
};

// Each command lives in a file of its own and adds itself to this table.
const std::vector<Command>& commands();

// Says on standard error that an output was lost, with the system's reason, and
// returns the exit status for it: a tool whose output went nowhere has failed.
int outputLost(const char* command, const std::string& output, int err);

}  // namespace tarsel::cli
