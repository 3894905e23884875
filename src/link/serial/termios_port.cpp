/*
 * Drives a serial device directly through POSIX termios. open takes an exclusive lock, sets raw
 * mode at a listed speed and flushes the line. read polls, then reads what is there; write loops
 * with poll until one shared deadline. A device failure in read or write closes the descriptor, so
 * isOpen reports it afterwards.
 */
#include "link/serial/termios_port.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

namespace tarsel {
namespace {

// Only the listed speeds have a constant; anything else maps to B0, which supportedBaud treats as
// unsupported.
speed_t speedOf(uint32_t baud) {
  switch (baud) {
    case 1200:
      return B1200;
    case 2400:
      return B2400;
    case 4800:
      return B4800;
    case 9600:
      return B9600;
    case 19200:
      return B19200;
    case 38400:
      return B38400;
    case 57600:
      return B57600;
    case 115200:
      return B115200;
    case 230400:
      return B230400;
    case 460800:
      return B460800;
    case 921600:
      return B921600;
    default:
      return B0;
  }
}

// Call right after the failing system call, before anything else can change errno.
std::string reason(const std::string& device, const char* what) {
  return device + ": " + what + ": " + std::strerror(errno);
}

}  // namespace

bool TermiosPort::supportedBaud(uint32_t baud) {
  return speedOf(baud) != B0;
}

bool TermiosPort::open(const std::string& device, uint32_t baud, std::string& error) {
  close();
  if (!supportedBaud(baud)) {
    error = device + ": " + std::to_string(baud) + " baud is not a speed the line takes";
    return false;
  }
  // O_NONBLOCK keeps open from waiting on modem lines and makes reads and writes return EAGAIN
  // instead of blocking; O_NOCTTY stops the line from becoming the controlling terminal.
  const int fd = ::open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    error = reason(device, "cannot open");
    return false;
  }
  auto fail = [&](const char* what) {
    error = reason(device, what);
    ::close(fd);
    return false;
  };
  // Another program on the same line would take half of every reply.
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) return fail("in use by another program");
  termios t{};
  if (tcgetattr(fd, &t) != 0) return fail("not a serial line");
  cfmakeraw(&t);
  // CLOCAL ignores modem status lines and CREAD enables the receiver.
  t.c_cflag |= CLOCAL | CREAD;
  // One stop bit, no parity, no hardware flow; cfmakeraw already set 8 data bits.
  t.c_cflag &= ~(CSTOPB | PARENB | CRTSCTS);
  // With the descriptor non-blocking, one byte wanted makes an empty line read
  // as EAGAIN, so a read of 0 always means the device has gone.
  t.c_cc[VMIN] = 1;
  t.c_cc[VTIME] = 0;
  if (cfsetispeed(&t, speedOf(baud)) != 0 || cfsetospeed(&t, speedOf(baud)) != 0 || tcsetattr(fd, TCSANOW, &t) != 0)
    return fail("cannot set the line");
  // Drops bytes queued in either direction before the new settings applied.
  tcflush(fd, TCIOFLUSH);
  fd_ = fd;
  return true;
}

void TermiosPort::close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

long TermiosPort::read(std::span<uint8_t> buffer, int timeoutMs) {
  if (fd_ < 0) return -1;
  pollfd p{fd_, POLLIN, 0};
  int ready;
  do ready = ::poll(&p, 1, timeoutMs);
  while (ready < 0 && errno == EINTR);
  if (ready < 0) return -1;
  if (ready == 0) return 0;
  for (;;) {
    const ssize_t n = ::read(fd_, buffer.data(), buffer.size());
    if (n > 0) return long(n);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return 0;
    // End of file or an error with POLLHUP/POLLERR: the device is gone.
    close();
    return -1;
  }
}

bool TermiosPort::write(std::span<const uint8_t> bytes, int timeoutMs) {
  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  size_t done = 0;
  while (fd_ >= 0 && done < bytes.size()) {
    const ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
    if (n > 0) {
      done += size_t(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) {
      close();
      return false;
    }
    // With timeoutMs 100 and 40 ms already spent, the next poll waits at most 60 ms.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) return false;
    pollfd p{fd_, POLLOUT, 0};
    if (::poll(&p, 1, int(left)) < 0 && errno != EINTR) return false;
  }
  return fd_ >= 0;
}

}  // namespace tarsel
