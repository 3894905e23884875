/*
 * Runs tarsel-tool serve as a real background process, reads its first output line to learn the
 * port it bound, fetches pages over HTTP and stops it with SIGTERM. ServeProcess owns the child.
 * Its constructor spawns it with standard output on a pipe and blocks until one line or end of
 * file arrives. stop, also run by the destructor, signals and reaps it once. A second test runs
 * the tool in the foreground to check option errors and their exit statuses.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "map/http_response.h"
#include "support/http_client.h"
#include "support/temp_dir.h"
#include "support/tool_run.h"

extern char** environ;

namespace tarsel {
namespace {

namespace fs = std::filesystem;

// TARSEL_BIN_DIR is given at compile time and names the folder holding the built tool.
const std::string kTool = (fs::path(TARSEL_BIN_DIR) / "tarsel-tool").string();

// tarsel-tool serve running in the background; its first line names the port.
// Run as root, it runs as "nobody", so that file permissions hold for it.
class ServeProcess {
 public:
  explicit ServeProcess(const fs::path& root) {
    std::vector<std::string> args;
    // As root, permission bits would not stop the server, so setpriv runs it as uid and gid 65534
    // with no supplementary groups.
    if (::geteuid() == 0) args = {"/usr/bin/setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"};
    // Listening on port 0 lets the kernel pick a free port, which the server names in its first
    // line.
    for (std::string a : {kTool, std::string("serve"), std::string("--root"), root.string(), std::string("--listen"),
                          std::string("127.0.0.1:0")})
      args.push_back(a);
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    int fds[2];
    // O_CLOEXEC keeps both pipe ends out of the child. The dup2 copy on standard output is not
    // close-on-exec, so only that copy reaches it. If pipe2 fails, the constructor returns with
    // port 0 and no child.
    if (::pipe2(fds, O_CLOEXEC) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    std::string line;
    char c;
    while (line.find('\n') == std::string::npos && ::read(fds[0], &c, 1) == 1) line += c;
    ::close(fds[0]);
    // The port is the number after the last colon; a line ending ":41234\n" gives 41234, and stoi
    // stops at the newline. Any other first line leaves port 0.
    size_t colon = line.rfind(':');
    if (line.starts_with("Serving ") && colon != std::string::npos)
      port_ = static_cast<uint16_t>(std::stoi(line.substr(colon + 1)));
    line_ = line;
  }
  ~ServeProcess() { stop(); }

  uint16_t port() const { return port_; }
  const std::string& line() const { return line_; }
  // SIGTERM; the exit status.
  int stop() {
    if (pid_ <= 0) return -1;
    ::kill(pid_, SIGTERM);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

 private:
  pid_t pid_ = -1;
  uint16_t port_ = 0;
  std::string line_;
};

TEST(ServeCommand, ServesAFolderUntilTerminatedAndAnUnreadableFileIs500) {
  test::TempDir dir;
  fs::path root = dir / "pages";
  fs::create_directories(root);
  test::writeFile(root / "maps.htm", "<p>maps</p>");
  test::writeFile(root / "locked.htm", "locked text");
  // The temp folder and the pages folder get read and execute for others, so the server running as
  // 65534 can reach them. locked.htm gets no permissions, so opening it fails.
  fs::permissions(dir.path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                  fs::perms::others_read | fs::perms::others_exec);
  fs::permissions(root, fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
  fs::permissions(root / "maps.htm", fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read);
  fs::permissions(root / "locked.htm", fs::perms::none);

  ServeProcess serve(root);
  ASSERT_NE(serve.port(), 0) << serve.line();
  EXPECT_EQ(serve.line(), "Serving " + root.string() + " on 127.0.0.1:" + std::to_string(serve.port()) + "\n");
  // Asking for /Maps.htm returns maps.htm, so names are matched without regard to case.
  EXPECT_EQ(test::get(serve.port(), "/Maps.htm").body, "<p>maps</p>");
  test::HttpAnswer locked = test::get(serve.port(), "/locked.htm");
  // A file that exists but cannot be read answers 500, with the body errorPageBody gives for that
  // status.
  EXPECT_EQ(locked.statusLine, "HTTP/1.1 500 内部错误");
  EXPECT_EQ(locked.body, errorPageBody(500));
  // SIGTERM ends the server with exit status 0.
  EXPECT_EQ(serve.stop(), 0);
}

TEST(ServeCommand, RefusedOptionsAndAFolderThatCannotBeServed) {
  test::TempDir dir;
  struct Case {
    const char* args;
    int status;
  } cases[] = {
      {"serve --listen nowhere 2>&1", 2},
      {"serve --listen 127.0.0.1:70000 2>&1", 2},
      {"serve --bogus 2>&1", 2},
      {"serve --root 2>&1", 2},
      {"serve --root missing-folder --listen 127.0.0.1:0 2>&1", 1},
      {"serve --help", 0},
  };
  // Each case must print something, an error or help, on the merged output. A root folder that
  // does not exist is a runtime failure (1); bad options are usage errors (2).
  for (const Case& c : cases) {
    test::ToolRun run = test::runTool(dir.path(), c.args);
    EXPECT_EQ(run.status, c.status) << c.args << "\n" << run.out;
    EXPECT_FALSE(run.out.empty()) << c.args;
  }
}

}  // namespace
}  // namespace tarsel
