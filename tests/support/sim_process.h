#pragma once

// tarsel-sim as a child process for the tests that drive the station's core
// against the real simulator, and a serial port on the pseudo-terminal it opens.
#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "link/serial/serial_port.h"

extern char** environ;

namespace tarsel::test {

// tarsel-sim as a child process: started with its arguments, ready once it has
// printed its line, stopped with SIGTERM as an operator's Ctrl+C would.
class SimProcess {
 public:
  ~SimProcess() { stop(); }

  // The ready line, or empty when it did not start.
  std::string start(const std::vector<std::string>& args) {
    const std::string program = std::string(TARSEL_BIN_DIR) + "/tarsel-sim";
    if (!std::filesystem::exists(program)) {
      ADD_FAILURE() << program << " is not built";
      return {};
    }
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    std::vector<std::string> all = {program};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    const int spawned = posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[1]);
    out_ = pipeFds[0];
    if (spawned != 0) {
      pid_ = -1;
      return {};
    }
    std::string line;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline && line.find('\n') == std::string::npos) {
      pollfd p{out_, POLLIN, 0};
      if (poll(&p, 1, 100) <= 0) continue;
      char c;
      if (read(out_, &c, 1) != 1) break;
      line += c;
    }
    return line.find('\n') == std::string::npos ? std::string() : line.substr(0, line.size() - 1);
  }

  // The exit status, -1 when it had to be killed.
  int stop() {
    if (pid_ < 0) return status_;
    kill(pid_, SIGTERM);
    int status = 0;
    for (auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
         std::chrono::steady_clock::now() < deadline;) {
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        pid_ = -1;
        ::close(out_);
        return status_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    kill(pid_, SIGKILL);
    waitpid(pid_, &status, 0);
    pid_ = -1;
    ::close(out_);
    return status_ = -1;
  }

 private:
  pid_t pid_ = -1;
  int out_ = -1;
  int status_ = -1;
};

// The station's serial port on a terminal device, pumped by the test as the
// station's event loop pumps its QSerialPort.
class TtySerialPort : public SerialPort {
 public:
  explicit TtySerialPort(SerialPortEvents& events) : events_(events) {}
  ~TtySerialPort() override {
    if (fd_ >= 0) ::close(fd_);
  }

  bool open(const std::string& path, const SerialLineSettings&) override {
    fd_ = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (fd_ < 0) return false;
    termios t{};
    tcgetattr(fd_, &t);
    cfmakeraw(&t);
    tcsetattr(fd_, TCSANOW, &t);
    return true;
  }
  void close() override {
    if (fd_ < 0) return;
    ::close(fd_);
    fd_ = -1;
    events_.onReadFailed(IoFailure::Aborted);
  }
  bool isOpen() const override { return fd_ >= 0; }
  bool startWrite(std::span<const uint8_t> bytes) override {
    pending_.assign(bytes.begin(), bytes.end());
    return true;
  }

  void pump() {
    if (fd_ < 0) return;
    if (!pending_.empty()) {
      const std::vector<uint8_t> out = std::move(pending_);
      pending_.clear();
      size_t done = 0;
      while (done < out.size()) {
        const ssize_t n = ::write(fd_, out.data() + done, out.size() - done);
        if (n > 0)
          done += size_t(n);
        else if (errno == EAGAIN)
          std::this_thread::sleep_for(std::chrono::milliseconds(1));
        else
          break;
      }
      events_.onWriteCompleted(done);
    }
    uint8_t buffer[4096];
    ssize_t n;
    while (fd_ >= 0 && (n = ::read(fd_, buffer, sizeof buffer)) > 0) events_.onBytesReceived({buffer, size_t(n)});
  }

 private:
  SerialPortEvents& events_;
  int fd_ = -1;
  std::vector<uint8_t> pending_;
};

inline uint16_t freeUdpPort() {
  const int s = socket(AF_INET, SOCK_DGRAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
  socklen_t size = sizeof a;
  getsockname(s, reinterpret_cast<sockaddr*>(&a), &size);
  ::close(s);
  return ntohs(a.sin_port);
}

}  // namespace tarsel::test
