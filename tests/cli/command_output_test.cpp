// An output that went nowhere is a failure, with the reason, for every command.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "record/sample_records.h"
#include "support/temp_dir.h"
#include "support/tool_run.h"

namespace tarsel {
namespace {

using test::bytesOf;
using test::readFile;
using test::runTool;
using test::sampleState;
using test::TempDir;
using test::writeFile;

// Each case sends the command's main output to /dev/full, where every write fails with "No space
// left on device". The tool must exit 1, give that reason on standard error and leave the
// recording as it was.
TEST(CommandOutput, AFullDeviceFailsEveryCommandWithTheReason) {
  TempDir dir;
  std::string recording;
  // Fifty sample states give every command something to write.
  for (int i = 0; i < 50; ++i) recording += bytesOf(sampleState(i));
  writeFile(dir / "flight.hj", recording);

  struct Case {
    const char* arguments;
  };
  const Case cases[] = {
      {"info flight.hj > /dev/full"},
      {"dump flight.hj > /dev/full"},
      {"dump --stats flight.hj > /dev/full"},
      {"export flight.hj --format csv > /dev/full"},
      {"export flight.hj --format gpx -o - > /dev/full"},
      {"export flight.hj --format kml -o /dev/full"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments);
    // Standard error goes to err.txt in the temp folder so the reason can be read back. The case's
    // own redirection of standard output comes first.
    const auto run = runTool(dir.path(), std::string(c.arguments) + " 2>err.txt");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(readFile(dir / "err.txt").find("No space left on device"), std::string::npos)
        << readFile(dir / "err.txt");
    // The recording is compared byte for byte after every case, so any write to it would show
    // here.
    EXPECT_EQ(readFile(dir / "flight.hj"), recording);
  }

  // The same commands into /dev/null succeed: the failure is the output's.
  for (const char* arguments : {"info flight.hj", "dump flight.hj", "export flight.hj --format kml"})
    EXPECT_EQ(runTool(dir.path(), std::string(arguments) + " > /dev/null").status, 0) << arguments;
}

}  // namespace
}  // namespace tarsel
