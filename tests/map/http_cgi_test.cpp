/*
 * Tests how a CGI program's output is split into a content type and a body, and how runCgi runs a
 * shell script. The run tests cover the environment the script sees, feeding it a large body while
 * its output is read, and ending the run through a stop descriptor or a time limit.
 */
#include "map/http_cgi.h"

#include <gtest/gtest.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>

#include "support/temp_dir.h"

namespace tarsel {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

TEST(CgiOutput, HeadersEndAtTheFirstEmptyLine) {
  struct Case {
    const char* output;
    const char* type;
    const char* body;
  } cases[] = {
      {"Content-Type: text/plain\n\nhello", "text/plain", "hello"},
      {"content-type:application/json\r\nX-Other: 1\r\n\r\n{}\n\nmore", "application/json", "{}\n\nmore"},
      {"\nbody only", "", "body only"},
      {"no line feed at all", "", "no line feed at all"},
      {"two\nlines without an empty one\n", "", "two\nlines without an empty one\n"},
      {"Content-Type: a\rb\n\nx", "", "x"},
      {"", "", ""},
  };
  for (const Case& c : cases) {
    CgiOutput out = splitCgiOutput(c.output);
    // Splitting never fails, whatever the text.
    EXPECT_TRUE(out.ok);
    EXPECT_EQ(out.contentType, c.type) << c.output;
    EXPECT_EQ(out.body, c.body) << c.output;
  }
}

class CgiRunTest : public ::testing::Test {
 protected:
  // Writes the text as an executable shell script in the temporary folder and returns a GET run of
  // it there.
  CgiRun script(const std::string& text) {
    fs::path program = dir / "run.cgi";
    test::writeFile(program, "#!/bin/sh\n" + text);
    fs::permissions(program, fs::perms::owner_all);
    CgiRun run;
    run.program = program.string();
    run.workingFolder = dir.path().string();
    run.method = "GET";
    return run;
  }
  test::TempDir dir;
};

TEST_F(CgiRunTest, TheRequestsVariablesReachTheProgramButNeverTheStationsEnvironment) {
  ::setenv("QUERY_STRING", "station's own", 1);
  ::unsetenv("CONTENT_LENGTH");
  CgiRun run =
      script("printf '\\n%s|%s|%s|%s' \"$REQUEST_METHOD\" \"$QUERY_STRING\" \"${CONTENT_LENGTH-unset}\" \"$HOME\"\n");
  run.query = "a=1";
  run.body = "xy";
  run.method = "POST";
  CgiOutput out = runCgi(run);
  ASSERT_TRUE(out.ok);
  EXPECT_EQ(out.body, std::string("POST|a=1|2|") + (std::getenv("HOME") ? std::getenv("HOME") : ""));
  // The station's own QUERY_STRING is neither passed to the script nor changed by the run.
  EXPECT_STREQ(std::getenv("QUERY_STRING"), "station's own");
  EXPECT_EQ(std::getenv("CONTENT_LENGTH"), nullptr);

  run.body.clear();
  // With an empty body, CONTENT_LENGTH is not set for the script at all.
  EXPECT_TRUE(runCgi(run).body.starts_with("POST|a=1|unset|"));
  ::unsetenv("QUERY_STRING");
}

TEST_F(CgiRunTest, ABodyLargerThanAPipeIsFedWhileTheOutputIsRead) {
  // cat echoes its input, so runCgi has to read output while it is still writing the 512 KiB body,
  // or both sides would block.
  CgiRun run = script("printf '\\n'\ncat\n");
  run.body = std::string(512 * 1024, 'q');
  CgiOutput out = runCgi(run);
  ASSERT_TRUE(out.ok);
  EXPECT_EQ(out.body, run.body);
}

TEST_F(CgiRunTest, AProgramThatIgnoresItsInputStillAnswers) {
  CgiRun run = script("printf '\\nignored'\n");
  run.body = std::string(512 * 1024, 'q');
  CgiOutput out = runCgi(run);
  ASSERT_TRUE(out.ok);
  EXPECT_EQ(out.body, "ignored");
}

TEST_F(CgiRunTest, StoppingTheServerEndsARunAtOnce) {
  CgiRun run = script("exec sleep 30\n");
  // The eventfd starts at 1, so the stop is already signalled when the run begins.
  int stop = ::eventfd(1, EFD_CLOEXEC);
  auto started = std::chrono::steady_clock::now();
  CgiOutput out = runCgi(run, CgiLimits{30s, 1024}, stop);
  EXPECT_FALSE(out.ok);
  EXPECT_LT(std::chrono::steady_clock::now() - started, 5s);
  ::close(stop);
}

TEST_F(CgiRunTest, AProgramThatClosesItsOutputButKeepsRunningIsKilledAtItsTime) {
  // The script closes stdout and stderr, then sleeps; end of output must not end the run early,
  // and the 300 ms limit must stop it.
  CgiRun run = script("exec >&- 2>&-\nsleep 30\n");
  auto started = std::chrono::steady_clock::now();
  CgiOutput out = runCgi(run, CgiLimits{300ms, 1024});
  EXPECT_FALSE(out.ok);
  // The run lasting at least 250 ms shows it waited for the limit rather than returning at end of
  // output.
  EXPECT_GE(std::chrono::steady_clock::now() - started, 250ms);
}

}  // namespace
}  // namespace tarsel
