#include "base/atomic_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <filesystem>

#include "support/temp_dir.h"

namespace tarsel {
namespace {

namespace fs = std::filesystem;

auto writing(const std::string& text) {
  return [text](std::FILE* f) { return std::fwrite(text.data(), 1, text.size(), f) == text.size(); };
}

size_t entries(const fs::path& folder) {
  return size_t(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

TEST(AtomicFile, ReplacesOnlyAfterAWholeWrite) {
  test::TempDir dir;
  const fs::path target = dir / "path.skw";
  std::string error;
  ASSERT_TRUE(writeFileAtomically(target.string(), writing("first"), &error)) << error;
  EXPECT_EQ(test::readFile(target), "first");
  EXPECT_EQ(fs::status(target).permissions(), fs::perms(0644));

  fs::permissions(target, fs::perms(0600));
  ASSERT_TRUE(writeFileAtomically(target.string(), writing("second"), &error)) << error;
  EXPECT_EQ(test::readFile(target), "second");
  EXPECT_EQ(fs::status(target).permissions(), fs::perms(0600)) << "an existing file keeps its permissions";

  // The writer gives up half way: the old file stays whole, no temporary is left.
  EXPECT_FALSE(writeFileAtomically(
      target.string(), [](std::FILE* f) { return std::fputs("cut", f) >= 0 && false; }, &error));
  EXPECT_EQ(test::readFile(target), "second");
  EXPECT_EQ(entries(dir.path()), 1u);
  EXPECT_NE(error.find("cannot write"), std::string::npos) << error;
}

TEST(AtomicFile, FailuresNameTheFile) {
  test::TempDir dir;
  std::string error;
  const fs::path nowhere = dir / "missing" / "path.skw";
  EXPECT_FALSE(writeFileAtomically(nowhere.string(), writing("x"), &error));
  EXPECT_EQ(error, "cannot create " + nowhere.string() + ": No such file or directory");

  // A folder in the way: written fully, then the rename fails; nothing is left behind.
  fs::create_directories(dir / "taken" / "inside");
  EXPECT_FALSE(writeFileAtomically((dir / "taken").string(), writing("x"), &error));
  EXPECT_NE(error.find("cannot replace"), std::string::npos) << error;
  EXPECT_TRUE(fs::is_directory(dir / "taken" / "inside"));
  EXPECT_EQ(entries(dir.path()), 1u);
}

}  // namespace
}  // namespace tarsel
