// tarsel-tool export never destroys the recording it reads and never leaves a
// cut document in place of its output.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "record/sample_records.h"
#include "support/temp_dir.h"
#include "support/tool_run.h"

namespace tarsel {
namespace {

namespace fs = std::filesystem;
using test::bytesOf;
using test::namesIn;
using test::readFile;
using test::runTool;
using test::sampleState;
using test::TempDir;
using test::writeFile;

class ExportCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int i = 0; i < 300; ++i) recording += bytesOf(sampleState(i));
    writeFile(dir / "flight.hj", recording);
    fs::create_directory(dir / "sub");
    fs::create_symlink("../flight.hj", dir / "sub" / "link.hj");
    fs::create_hard_link(dir / "flight.hj", dir / "hard.hj");
  }

  TempDir dir;
  std::string recording;
};

TEST_F(ExportCommandTest, WritingOverTheRecordingIsRefused) {
  struct Case {
    const char* arguments;
  };
  const Case cases[] = {
      {"export flight.hj --format csv -o flight.hj"},    {"export flight.hj --format kml --output ./flight.hj"},
      {"export flight.hj --format gpx -o sub/link.hj"},  {"export sub/link.hj --format csv -o flight.hj"},
      {"export flight.hj --format csv -o hard.hj"},      {"export flight.hj --format csv >> flight.hj"},
      {"export flight.hj --format csv -o - >> hard.hj"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments);
    const auto run = runTool(dir.path(), std::string(c.arguments) + " 2>err.txt");
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(readFile(dir / "err.txt").find("is the recording itself"), std::string::npos)
        << readFile(dir / "err.txt");
    EXPECT_EQ(readFile(dir / "flight.hj"), recording);
    EXPECT_TRUE(fs::is_symlink(dir / "sub" / "link.hj"));
    EXPECT_EQ(namesIn(dir.path()), (std::vector<std::string>{"err.txt", "flight.hj", "hard.hj", "sub"}));
  }
}

// The output is the whole document or what was there before: a file that cannot
// grow past a few kilobytes (ulimit -f, as a full disk) loses nothing and gains no
// temporary file beside it.
TEST_F(ExportCommandTest, AFailedOutputLeavesNoCutFileAndNoTemporaryFile) {
  const std::string limit = "trap '' XFSZ; ulimit -f 8;";
  for (bool existed : {false, true}) {
    SCOPED_TRACE(existed ? "over an older export" : "a new export");
    fs::remove(dir / "out.csv");
    if (existed) writeFile(dir / "out.csv", "older export\n");
    const auto run = runTool(dir.path(), "export flight.hj --format csv -o out.csv 2>err.txt", limit);
    EXPECT_EQ(run.status, 1);
    const std::string err = readFile(dir / "err.txt");
    EXPECT_NE(err.find("out.csv: File too large"), std::string::npos) << err;
    if (existed)
      EXPECT_EQ(readFile(dir / "out.csv"), "older export\n");
    else
      EXPECT_FALSE(fs::exists(dir / "out.csv"));
    using Names = std::vector<std::string>;
    const Names expected = existed ? Names{"err.txt", "flight.hj", "hard.hj", "out.csv", "sub"}
                                   : Names{"err.txt", "flight.hj", "hard.hj", "sub"};
    EXPECT_EQ(namesIn(dir.path()), expected);
  }

  // Without the limit the same export goes through.
  const auto run = runTool(dir.path(), "export flight.hj --format csv -o out.csv 2>err.txt");
  EXPECT_EQ(run.status, 0) << readFile(dir / "err.txt");
  const std::string csv = readFile(dir / "out.csv");
  EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 301);
}

}  // namespace
}  // namespace tarsel
