#include "map/http_cgi.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <vector>

extern char** environ;

namespace tarsel {
namespace {

using Clock = std::chrono::steady_clock;

struct Pipe {
  int read = -1, write = -1;
  bool open() {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return false;
    read = fds[0];
    write = fds[1];
    return true;
  }
  ~Pipe() {
    closeRead();
    closeWrite();
  }
  void closeRead() {
    if (read >= 0) ::close(read);
    read = -1;
  }
  void closeWrite() {
    if (write >= 0) ::close(write);
    write = -1;
  }
};

bool startsWithNoCase(std::string_view line, std::string_view prefix) {
  if (line.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(line[i])) != std::tolower(static_cast<unsigned char>(prefix[i])))
      return false;
  return true;
}

// The station's environment as it is now, with the request's own variables in
// place of any it already had. Built for each run: the station's environment
// itself is never changed, since other threads may read it.
std::vector<std::string> environmentFor(const CgiRun& run) {
  std::vector<std::string> env;
  for (char** e = environ; e && *e; ++e) {
    std::string_view entry(*e);
    if (entry.starts_with("CONTENT_LENGTH=") || entry.starts_with("REQUEST_METHOD=") ||
        entry.starts_with("QUERY_STRING="))
      continue;
    env.emplace_back(entry);
  }
  if (!run.body.empty()) env.push_back("CONTENT_LENGTH=" + std::to_string(run.body.size()));
  env.push_back("REQUEST_METHOD=" + run.method);
  env.push_back("QUERY_STRING=" + run.query);
  return env;
}

// A program that exits before taking its input makes the write fail; the
// signal that comes with it must not end the station. Blocked on this thread
// for the run, and any left pending is taken before the old mask returns.
class PipeSignalBlocked {
 public:
  PipeSignalBlocked() {
    sigemptyset(&pipe_);
    sigaddset(&pipe_, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipe_, &old_);
  }
  ~PipeSignalBlocked() {
    timespec none{};
    while (sigtimedwait(&pipe_, nullptr, &none) > 0) {
    }
    pthread_sigmask(SIG_SETMASK, &old_, nullptr);
  }

 private:
  sigset_t pipe_, old_;
};

void killAndReap(pid_t pid) {
  ::kill(-pid, SIGKILL);
  while (::waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
  }
}

}  // namespace

CgiOutput splitCgiOutput(std::string output) {
  CgiOutput out;
  out.ok = true;
  size_t end = std::string::npos, bodyAt = 0;
  for (size_t pos = 0; pos < output.size();) {
    size_t lf = output.find('\n', pos);
    if (lf == std::string::npos) break;
    std::string_view line(output.data() + pos, lf - pos);
    if (line.empty() || line == "\r") {
      end = pos;
      bodyAt = lf + 1;
      break;
    }
    pos = lf + 1;
  }
  if (end == std::string::npos) {
    out.body = std::move(output);
    return out;
  }
  std::string_view headers(output.data(), end);
  while (!headers.empty()) {
    size_t lf = headers.find('\n');
    std::string_view line = headers.substr(0, lf);
    headers.remove_prefix(lf == std::string_view::npos ? headers.size() : lf + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (startsWithNoCase(line, "content-type:")) {
      std::string_view value = line.substr(13);
      while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
      bool clean = true;
      for (unsigned char c : value) clean = clean && c >= 0x20 && c != 0x7F;
      if (clean) out.contentType = std::string(value);
    }
  }
  out.body = output.substr(bodyAt);
  return out;
}

CgiOutput runCgi(const CgiRun& run, const CgiLimits& limits, int stopFd) {
  PipeSignalBlocked pipeSignal;
  CgiOutput failed;
  Pipe in, out;
  if (!in.open() || !out.open()) return failed;

  posix_spawn_file_actions_t actions;
  posix_spawnattr_t attr;
  posix_spawn_file_actions_init(&actions);
  posix_spawnattr_init(&attr);
  posix_spawn_file_actions_adddup2(&actions, in.read, STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, out.write, STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, out.write, STDERR_FILENO);
  // Whatever the station holds open without close-on-exec stays with it.
  posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
  posix_spawn_file_actions_addchdir_np(&actions, run.workingFolder.c_str());
  // Its own process group, so that a killed program takes its children along.
  posix_spawnattr_setpgroup(&attr, 0);
  sigset_t defaults;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGPIPE);
  posix_spawnattr_setsigdefault(&attr, &defaults);
  sigset_t none;
  sigemptyset(&none);
  posix_spawnattr_setsigmask(&attr, &none);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);

  std::vector<std::string> env = environmentFor(run);
  std::vector<char*> envp;
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::string program = run.program;
  char* argv[] = {program.data(), nullptr};

  pid_t pid = -1;
  int spawned = posix_spawn(&pid, run.program.c_str(), &actions, &attr, argv, envp.data());
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attr);
  if (spawned != 0) return failed;
  in.closeRead();
  out.closeWrite();
  ::fcntl(in.write, F_SETFL, O_NONBLOCK);
  if (run.body.empty()) in.closeWrite();

  const Clock::time_point deadline = Clock::now() + limits.timeout;
  std::string output;
  size_t fed = 0;
  bool killed = false;
  while (out.read >= 0) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) {
      killed = true;
      break;
    }
    pollfd fds[3];
    nfds_t n = 0;
    fds[n++] = {out.read, POLLIN, 0};
    if (in.write >= 0) fds[n++] = {in.write, POLLOUT, 0};
    if (stopFd >= 0) fds[n++] = {stopFd, POLLIN, 0};
    int ready = ::poll(fds, n, static_cast<int>(left));
    if (ready < 0 && errno != EINTR) {
      killed = true;
      break;
    }
    if (stopFd >= 0 && (fds[n - 1].revents & POLLIN)) {
      killed = true;
      break;
    }
    if (in.write >= 0 && fds[1].revents) {
      ssize_t w = ::write(in.write, run.body.data() + fed, run.body.size() - fed);
      if (w > 0) fed += static_cast<size_t>(w);
      // A program that stops reading its input (or never starts) still answers.
      if ((w < 0 && errno != EAGAIN && errno != EINTR) || fed == run.body.size()) in.closeWrite();
    }
    if (fds[0].revents) {
      char buffer[16384];
      ssize_t r = ::read(out.read, buffer, sizeof buffer);
      if (r > 0) {
        output.append(buffer, static_cast<size_t>(r));
        if (output.size() > limits.maxOutput) {
          killed = true;
          break;
        }
      } else if (r == 0 || (errno != EAGAIN && errno != EINTR)) {
        out.closeRead();
      }
    }
  }
  in.closeWrite();
  if (killed) {
    killAndReap(pid);
    return failed;
  }
  // Its output is closed; the program itself gets what is left of its time.
  int pidFd = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
  bool reaped = false;
  while (!reaped) {
    pid_t done = ::waitpid(pid, nullptr, WNOHANG);
    if (done == pid || (done < 0 && errno != EINTR)) {
      reaped = true;
      break;
    }
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) break;
    pollfd fds[2] = {{pidFd, POLLIN, 0}, {stopFd, POLLIN, 0}};
    // Without a process descriptor the wait is polled.
    int wait = pidFd >= 0 ? static_cast<int>(left) : std::min<int>(static_cast<int>(left), 5);
    if (::poll(fds, 2, wait) > 0 && (fds[1].revents & POLLIN)) break;
  }
  if (pidFd >= 0) ::close(pidFd);
  if (!reaped) {
    killAndReap(pid);
    return failed;
  }
  // Anything it left running in its group goes with it.
  ::kill(-pid, SIGKILL);
  return splitCgiOutput(std::move(output));
}

}  // namespace tarsel
