#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace tarsel::test {

// One run of tarsel-tool, as operators and scripts run it.
struct ToolRun {
  int status;                      // the exit status, -1 when it did not exit
  std::string out;                 // standard output
  std::vector<std::string> lines;  // the same by line
};

// Runs the built tarsel-tool in folder with the shell command's arguments
// (which may redirect standard error).
ToolRun runTool(const std::filesystem::path& folder, const std::string& arguments);

}  // namespace tarsel::test
