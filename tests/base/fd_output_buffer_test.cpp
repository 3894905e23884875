/*
 * Checks FdOutputBuffer, a stream buffer that collects bytes in a buffer of a given capacity and
 * writes them to a file descriptor. The first test feeds it pieces shorter than, equal to and
 * longer than its 16-byte capacity and compares what reaches the file. The second shows that the
 * first write error is kept as an errno value, fails the stream, and makes later flushes fail.
 */
#include "base/fd_output_buffer.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <ostream>
#include <string>

#include "support/temp_dir.h"

namespace tarsel {
namespace {

using test::readFile;
using test::TempDir;

TEST(FdOutputBuffer, EveryPieceArrivesInOrder) {
  TempDir dir;
  const auto path = dir / "out.bin";
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  ASSERT_GE(fd, 0);
  std::string expected;
  {
    // The caller still owns fd: the buffer is flushed and destroyed inside this block, and only
    // then is fd closed.
    FdOutputBuffer buffer(fd, 16);
    std::ostream out(&buffer);
    // Smaller than the buffer, exactly its size, and larger than it.
    for (size_t size : {3, 16, 5, 40, 1, 100}) {
      // Each size gets its own letter, for example 40 % 26 = 14 gives 'o', so a misplaced piece
      // would show up in the comparison.
      const std::string piece(size, char('a' + size % 26));
      out << piece << '|';
      expected += piece + '|';
    }
    EXPECT_TRUE(buffer.flush());
    EXPECT_EQ(buffer.error(), 0);
  }
  ::close(fd);
  EXPECT_EQ(readFile(path), expected);
}

TEST(FdOutputBuffer, KeepsTheReasonOfTheFirstFailureAndStops) {
  int fd = ::open("/dev/full", O_WRONLY);
  ASSERT_GE(fd, 0);
  FdOutputBuffer buffer(fd, 16);
  std::ostream out(&buffer);
  // 10 bytes fit within the 16-byte capacity, so nothing has reached /dev/full yet.
  out << std::string(10, 'x');
  EXPECT_TRUE(out.good());  // still in the buffer
  // Another 10 bytes overflow the buffer, which forces a write to /dev/full and makes it fail.
  out << std::string(10, 'y');
  EXPECT_FALSE(out.good());
  EXPECT_EQ(buffer.error(), ENOSPC);
  // Flush keeps failing once an error has been recorded.
  EXPECT_FALSE(buffer.flush());
  ::close(fd);
}

}  // namespace
}  // namespace tarsel
