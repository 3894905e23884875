#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace tarsel::test {

// One run of tarsel-tool as an operator's shell runs it.
struct ToolRun {
  int status;                      // exit status, -1 when it did not exit
  std::string out;                 // standard output
  std::vector<std::string> lines;  // the same, by line
};

// Runs the built tarsel-tool in folder; arguments is shell text (quoting and
// redirections are the caller's), prefix runs before it in the same shell
// ("ulimit -f 4;").
ToolRun runTool(const std::filesystem::path& folder, const std::string& arguments, const std::string& prefix = "");

}  // namespace tarsel::test
