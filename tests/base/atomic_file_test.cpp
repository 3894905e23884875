/*
 * Checks writeFileAtomically and AtomicFile, which build a file's new contents through a caller's
 * writer callback and put them in place of the target only when every step succeeds. The tests
 * cover a large replacement that keeps the old mode, failures from the writer or from a full disk,
 * errors before any writing starts, a target reached through a symlink, and devices that are
 * written in place. FileSizeLimit stands in for a full disk by lowering RLIMIT_FSIZE for as long
 * as it is in scope. Every test runs inside its own TempDir, so counting the names left in it
 * shows whether a temporary file was left behind.
 */
#include "base/atomic_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace tarsel {
namespace {

namespace fs = std::filesystem;
using test::namesIn;
using test::readFile;
using test::TempDir;
using test::writeFile;

// Files may not grow past a few kilobytes while it lives: a disk that fills in the
// middle of a write, without a disk to fill. The process ignores SIGXFSZ, so the
// write fails with EFBIG instead.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    // The original limit is saved first so the destructor can put back both the soft and hard
    // values exactly as they were.
    getrlimit(RLIMIT_FSIZE, &saved_);
    // Without ignoring SIGXFSZ, going past RLIMIT_FSIZE would kill the test process instead of
    // making write fail with EFBIG.
    previous_ = std::signal(SIGXFSZ, SIG_IGN);
    // Only the soft limit changes, so the process is allowed to raise it back in the destructor.
    rlimit limit = saved_;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  // Restored in the reverse order of setup, so no later test in the same process inherits the
  // small limit or the ignored signal.
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, previous_);
  }

 private:
  rlimit saved_{};
  void (*previous_)(int);
};

TEST(AtomicFile, ReplacesTheTargetWholeAndKeepsItsMode) {
  TempDir dir;
  writeFile(dir / "out.txt", "old contents");
  ::chmod((dir / "out.txt").c_str(), 0640);
  std::string error;
  ASSERT_TRUE(writeFileAtomically(
      dir / "out.txt",
      [](std::ostream& out) {
        // 200000 bytes is far more than any single buffer, so the target must receive several
        // writes and still turn out whole.
        out << std::string(200000, 'x') << "end";
        return true;
      },
      error))
      << error;
  EXPECT_EQ(readFile(dir / "out.txt"), std::string(200000, 'x') + "end");
  EXPECT_EQ(fs::status(dir / "out.txt").permissions(), fs::perms(0640));
  // Only out.txt remains, which means the temporary file was renamed over the target rather than
  // left next to it.
  EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"out.txt"});

  // A target that does not exist yet is simply created.
  ASSERT_TRUE(writeFileAtomically(
      dir / "new.txt", [](std::ostream& out) { return bool(out << "new"); }, error));
  EXPECT_EQ(readFile(dir / "new.txt"), "new");
}

// Whatever fails, the target keeps its old bytes (or stays absent) and no
// temporary file is left beside it.
TEST(AtomicFile, AFailureLeavesTheTargetAndNoTemporaryFile) {
  struct Case {
    const char* what;
    bool targetExists;
    bool writerGivesUp;
    // The number of bytes the writer emits while the limit below is 4096 bytes.
    size_t bytes;
    const char* reason;
  };
  const Case cases[] = {
      {"writer gives up", true, true, 10, "not written"},
      {"writer gives up, new target", false, true, 10, "not written"},
      {"file full in the middle", true, false, 1 << 20, "File too large"},
      {"file full at the end", false, false, 6000, "File too large"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    if (c.targetExists) writeFile(dir / "out.txt", "old contents");
    std::string error;
    bool ok;
    {
      // The inner block ends the limit before any checks run, so that readFile and namesIn are not
      // held back by it.
      FileSizeLimit limit(4096);
      ok = writeFileAtomically(
          dir / "out.txt",
          [&](std::ostream& out) {
            out << std::string(c.bytes, 'x');
            return !c.writerGivesUp;
          },
          error);
    }
    EXPECT_FALSE(ok);
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    if (c.targetExists) {
      EXPECT_EQ(readFile(dir / "out.txt"), "old contents");
      EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"out.txt"});
    } else {
      // With no old file, even a partly written new one must be gone.
      EXPECT_TRUE(namesIn(dir.path()).empty());
    }
  }
}

TEST(AtomicFile, TellsWhyItCannotStart) {
  TempDir dir;
  fs::create_directory(dir / "folder");
  struct Case {
    fs::path target;
    const char* reason;
  };
  const Case cases[] = {
      {dir / "folder", "Is a directory"},
      {dir / "absent" / "out.txt", "No such file or directory"},
  };
  for (const Case& c : cases) {
    AtomicFile file(c.target);
    EXPECT_FALSE(file.open());
    // The message names the path as well as the system's reason, so a user can tell which file
    // failed.
    EXPECT_NE(file.error().find(c.target.string()), std::string::npos) << file.error();
    EXPECT_NE(file.error().find(c.reason), std::string::npos) << file.error();
    // Once open has failed, commit also fails and does not create the target.
    EXPECT_FALSE(file.commit());
  }
}

TEST(AtomicFile, ALinkStaysALinkToTheNewContents) {
  TempDir dir;
  fs::create_directory(dir / "real");
  writeFile(dir / "real" / "out.txt", "old");
  // A relative link, resolved against the link's own directory.
  fs::create_symlink("real/out.txt", dir / "link.txt");
  std::string error;
  ASSERT_TRUE(writeFileAtomically(
      dir / "link.txt", [](std::ostream& out) { return bool(out << "new"); }, error))
      << error;
  // The link is not replaced by a regular file; the data goes to the file it points to.
  EXPECT_TRUE(fs::is_symlink(dir / "link.txt"));
  EXPECT_EQ(readFile(dir / "real" / "out.txt"), "new");
  // Nothing else is left in the real directory, so any temporary file was made and renamed beside
  // the resolved target.
  EXPECT_EQ(namesIn(dir / "real"), std::vector<std::string>{"out.txt"});
}

// A device cannot be replaced: it is written in place, and its failure reported.
TEST(AtomicFile, ADeviceIsWrittenInPlace) {
  std::string error;
  EXPECT_TRUE(writeFileAtomically(
      "/dev/null", [](std::ostream& out) { return bool(out << "gone"); }, error))
      << error;
  EXPECT_FALSE(writeFileAtomically(
      "/dev/full", [](std::ostream& out) { return bool(out << "lost"); }, error));
  // The error begins with the path and then gives ENOSPC's message.
  EXPECT_NE(error.find("/dev/full: No space left on device"), std::string::npos) << error;
}

}  // namespace
}  // namespace tarsel
