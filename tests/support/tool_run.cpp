/*
 * Runs tarsel-tool through the shell with popen, gathers its whole standard output, then splits
 * that output into lines.
 */
#include "support/tool_run.h"

#include <sys/wait.h>

#include <cstdio>
#include <sstream>

namespace tarsel::test {

ToolRun runTool(const std::filesystem::path& folder, const std::string& arguments) {
  // Folder and program path sit in single quotes, while the arguments go in unquoted so a caller
  // can add redirections.
  const std::string command = "cd '" + folder.string() + "' && '" +
                              (std::filesystem::path(TARSEL_BIN_DIR) / "tarsel-tool").string() + "' " + arguments;
  // Status stays -1 when popen fails.
  ToolRun run{-1, {}, {}};
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, pipe)) > 0) run.out.append(buf, n);
  const int status = pclose(pipe);
  // A child that did not exit normally gives -1.
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::istringstream lines(run.out);
  for (std::string line; std::getline(lines, line);) run.lines.push_back(line);
  return run;
}

}  // namespace tarsel::test
