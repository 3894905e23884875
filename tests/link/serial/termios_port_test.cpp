/*
 * Tests TermiosPort against a pseudo-terminal. Pty opens the master side and publishes the slave
 * path as `device`, which the port under test opens. readMaster then drains whatever the port
 * wrote. The tests check four things: raw bytes pass unchanged both ways, unopenable devices fail
 * with a reason in the error text, one port at a time can hold a line, and a vanished master makes
 * reads fail and closes the port.
 */
#include "link/serial/termios_port.h"

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace tarsel {
namespace {

// The far end of a pseudo-terminal stands in for the device's other side.
struct Pty {
  int master = -1;
  std::string device;
  // The calls run in a fixed order: posix_openpt, then grantpt and unlockpt. Only after these can
  // the slave path be opened. ptsname_r then writes that path into `name`.
  Pty() {
    master = posix_openpt(O_RDWR | O_NOCTTY);
    EXPECT_GE(master, 0);
    EXPECT_EQ(grantpt(master), 0);
    EXPECT_EQ(unlockpt(master), 0);
    char name[128] = {};
    EXPECT_EQ(ptsname_r(master, name, sizeof name), 0);
    device = name;
  }
  ~Pty() {
    if (master >= 0) ::close(master);
  }
  // Keeps reading until `want` bytes have arrived or a 2-second poll sees nothing. A short result
  // therefore means the port wrote fewer bytes than expected, not that they came in pieces.
  std::string readMaster(size_t want) {
    std::string got;
    while (got.size() < want) {
      pollfd p{master, POLLIN, 0};
      if (::poll(&p, 1, 2000) <= 0) break;
      char buffer[256];
      const ssize_t n = ::read(master, buffer, sizeof buffer);
      if (n <= 0) break;
      got.append(buffer, size_t(n));
    }
    return got;
  }
};

TEST(TermiosPort, CarriesBytesBothWaysUnchanged) {
  Pty pty;
  TermiosPort port;
  std::string error;
  ASSERT_TRUE(port.open(pty.device, 115200, error)) << error;
  // Raw: no line discipline turns CR into LF or swallows control bytes.
  const std::vector<uint8_t> out = {'$', 'S', 0x0D, 0x0A, 0x00, 0xFF, 0x03, 0x11};
  ASSERT_TRUE(port.write(out, 1000));
  EXPECT_EQ(pty.readMaster(out.size()), std::string(out.begin(), out.end()));

  const std::string in = "$SETD\r\n\x00\x13\xFE";
  ASSERT_EQ(::write(pty.master, in.data(), in.size()), ssize_t(in.size()));
  std::string got;
  uint8_t buffer[64];
  // Bytes may arrive split across reads, so up to 20 reads of 100 each are made. The loop stops as
  // soon as everything sent has come back.
  for (int i = 0; i < 20 && got.size() < in.size(); ++i) {
    const long n = port.read(buffer, 100);
    ASSERT_GE(n, 0);
    got.append(reinterpret_cast<char*>(buffer), size_t(n));
  }
  EXPECT_EQ(got, in);
  // Nothing more: a read waits its time and returns empty.
  EXPECT_EQ(port.read(buffer, 20), 0);
}

// Three cases: a path that does not exist, a regular file, and a real pty asked for the
// unsupported 12345 baud. Each must fail, leave the port closed, and put its reason somewhere in
// the error text.
TEST(TermiosPort, RefusesWhatItCannotOpen) {
  test::TempDir dir;
  const std::string plain = (dir / "plain.txt").string();
  ::close(::open(plain.c_str(), O_CREAT | O_WRONLY, 0600));
  Pty pty;
  struct Case {
    std::string device;
    uint32_t baud;
    std::string reason;
  } cases[] = {
      {(dir / "missing").string(), 115200, "cannot open"},
      {plain, 115200, "not a serial line"},
      {pty.device, 12345, "12345 baud is not a speed the line takes"},
  };
  for (const Case& c : cases) {
    TermiosPort port;
    std::string error;
    EXPECT_FALSE(port.open(c.device, c.baud, error)) << c.device;
    EXPECT_FALSE(port.isOpen());
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
}

// While `first` holds the line, a second open fails with "in use". Once `first` closes, the same
// open succeeds.
TEST(TermiosPort, HeldByOneProgramAtATime) {
  Pty pty;
  TermiosPort first, second;
  std::string error;
  ASSERT_TRUE(first.open(pty.device, 57600, error)) << error;
  EXPECT_FALSE(second.open(pty.device, 57600, error));
  EXPECT_NE(error.find("in use"), std::string::npos) << error;
  first.close();
  EXPECT_TRUE(second.open(pty.device, 57600, error)) << error;
}

TEST(TermiosPort, AVanishedDeviceFailsAndCloses) {
  auto pty = std::make_unique<Pty>();
  TermiosPort port;
  std::string error;
  ASSERT_TRUE(port.open(pty->device, 115200, error)) << error;
  // Destroying the Pty closes the master. The port's next read must return -1 and close the port,
  // and a later write must return false.
  pty.reset();
  uint8_t buffer[16];
  EXPECT_EQ(port.read(buffer, 500), -1);
  EXPECT_FALSE(port.isOpen());
  const uint8_t byte = 1;
  EXPECT_FALSE(port.write({&byte, 1}, 100));
}

}  // namespace
}  // namespace tarsel
