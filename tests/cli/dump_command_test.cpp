// tarsel-tool dump, run as operators and end-to-end tests run it.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "support/downlink_capture.h"
#include "support/temp_dir.h"
#include "support/tool_run.h"

namespace tarsel {
namespace {

namespace fs = std::filesystem;
using test::Bytes;
using test::bytesOf;
using test::makeFrame;
using test::runTool;
using test::ToolRun;
using T = DownlinkTag;

// The JSON lines are checked piece by piece, so fields that are not checked may appear anywhere in
// them.
bool has(const std::string& line, const std::string& part) {
  return line.find(part) != std::string::npos;
}

// Writes one capture that mixes noise, frames and sentences of nine tags, and one status frame
// with a broken checksum. The same file then shows printing, resync and checksum counting at once.
class DumpCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The expected first line shows the layout: bytes 4 and 8 become lat and lon, 48 the signed
    // alt_dm, 28 to 30 hour, minute and second, and 75 the mode.
    const Bytes status = test::makeStatusFrame([](AircraftState& s) {
      s.setF32(4, 22.5f);
      s.setF32(8, 113.25f);
      // uint16_t(-1234) wraps to 64302, and the dump must read it back as signed to print -1234.
      s.setU16(48, uint16_t(-1234));
      s.bytes()[28] = 9;
      s.bytes()[29] = 41;
      s.bytes()[30] = 7;
      s.bytes()[75] = 12;
    });
    Bytes badStatus = status;
    // Flipping the last byte breaks only the checksum. The dump then drops 4 bytes, counts the
    // rest as resync bytes, and never shows the frame.
    badStatus.back() ^= 1;
    // The offsets follow from the sizes. "noise" is 5 bytes, so the status frame starts at 5. That
    // frame is 99 bytes, so the GPGGA sentence starts at 104. "$DOCKA" follows the sentence, and
    // the Setd frame starts 6 bytes after that.
    capture = bytesOf("noise") + status + bytesOf(test::kGpggaSentence) + bytesOf("$DOCKA") +
              makeFrame(T::Setd,
                        [](Bytes& f) {
                          f[5] = 4;
                          test::putF32(f, 6, 22.75f);
                          test::putF32(f, 10, 113.5f);
                          test::putI32(f, 14, 120);
                          test::putI32(f, 18, 2);
                          f[24] = 3;
                          test::putU16(f, 25, 30);
                        }) +
              makeFrame(T::P2t,
                        [](Bytes& f) {
                          // Bytes 4 to 81 each hold their own index, so the printed P2T values run
                          // 4, 5, 6 and on to 80, 81.
                          for (size_t i = 4; i < 82; ++i) f[i] = uint8_t(i);
                        }) +
              makeFrame(T::Paed,
                        [](Bytes& f) {
                          test::putU16(f, 5, 17);
                          test::putF32(f, 7, 1.5f);
                          test::putF32(f, 11, 2.5f);
                        }) +
              makeFrame(T::Quza, [](Bytes& f) { test::putU16(f, 5, 18); }) + bytesOf("$SATEL") + badStatus +
              bytesOf("$STSAT$");
    test::writeFile(dir / "capture.bin", std::string(capture.begin(), capture.end()));
  }

  test::TempDir dir;
  Bytes capture;
};

TEST_F(DumpCommandTest, OneJsonObjectPerHandledFrame) {
  const ToolRun run = runTool(dir.path(), "dump capture.bin");
  ASSERT_EQ(run.status, 0);
  // Nine lines for nine handled items. The noise and the damaged status frame print nothing.
  ASSERT_EQ(run.lines.size(), 9u);
  for (const auto& line : run.lines) EXPECT_TRUE(line.front() == '{' && line.back() == '}') << line;

  const auto& stp = run.lines[0];
  EXPECT_TRUE(has(stp, R"({"tag":"$STP","at":5,"lat":22.5,"lon":113.25,)")) << stp;
  for (const char* field : {R"("alt_dm":-1234)", R"("hour":9)", R"("minute":41)", R"("second":7)", R"("mode":12)"})
    EXPECT_TRUE(has(stp, field)) << field;

  const auto& gga = run.lines[1];
  EXPECT_TRUE(has(gga, R"({"tag":"$GPGGA","at":104,"published":true,"lat":22.541)")) << gga;
  EXPECT_TRUE(has(gga, R"("hour":0,"minute":30,"second":15)")) << gga;

  // The DOCKA line is compared whole; the message text is fixed, spacing included.
  EXPECT_EQ(run.lines[2],
            R"({"tag":"$DOCKA","at":)" + std::to_string(104 + test::kGpggaSentence.size()) +
                R"(,"captured":"parachute_open","message":"Parachute open  position captured successfully"})");
  EXPECT_TRUE(
      has(run.lines[3],
          R"("tag":"$SETD","at":)" + std::to_string(110 + test::kGpggaSentence.size()) +
              R"(,"point":4,"lat":22.75,"lon":113.5,"alt":120,"snapshot":2,"reserved_word":0,"speed":3,"circle":30})"))
      << run.lines[3];
  EXPECT_TRUE(has(run.lines[4], R"("tag":"$P2T")"));
  EXPECT_TRUE(has(run.lines[4], R"("values":[4,5,6,)"));
  EXPECT_TRUE(has(run.lines[4], R"(,80,81],"message":"Parameter is successfuly Saved!"})"));
  EXPECT_TRUE(has(run.lines[5], R"("tag":"$PAED")") && has(run.lines[5], R"("photo":17,"x":1.5,"y":2.5)"))
      << run.lines[5];
  EXPECT_TRUE(has(run.lines[6], R"("tag":"$QUZA")") && has(run.lines[6], R"("photo":18,)")) << run.lines[6];
  // The offer is printed, never answered.
  EXPECT_TRUE(has(run.lines[7], R"("tag":"$SATEL","at":)" + std::to_string(capture.size() - 99 - 13) +
                                    R"(,"question":"当前GPS已有效定位，可以进行姿态对准了，启动请按YES，稍后请按NO"})"))
      << run.lines[7];
  // The bad status frame loses its first 4 bytes only, and is not shown.
  EXPECT_TRUE(has(run.lines[8], R"({"tag":"$STSAT","at":)" + std::to_string(capture.size() - 7)));
  EXPECT_TRUE(has(run.lines[8], "姿态对准已经启动"));

  // Nothing written beside the capture.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}

TEST_F(DumpCommandTest, StatsCountFramesPerTagAndDroppedBytes) {
  // "-" reads the capture from standard input. --stats prints a single summary line instead of one
  // line per frame.
  const ToolRun run = runTool(dir.path(), "dump --stats - < capture.bin");
  ASSERT_EQ(run.status, 0);
  ASSERT_EQ(run.lines.size(), 1u);
  const std::string& s = run.lines[0];
  EXPECT_TRUE(has(s, R"("bytes":)" + std::to_string(capture.size()))) << s;
  EXPECT_TRUE(has(s, R"("frames":{"$GPGGA":1,"$PAED":1,"$STP":1,"$P2T":1,"$SETD":1,"$DOCKA":1,)")) << s;
  EXPECT_TRUE(has(s, R"("$SATEL":1,"$STSAT":1,"$QUZA":1})")) << s;
  // "noise" and the 95 bytes of the bad status frame after its first 4.
  EXPECT_TRUE(has(s, R"("resync_dropped":100,"checksum_failures":1,"checksum_dropped":4,)")) << s;
}

// Status 1 means a file that cannot be read. Status 2 means a usage error: an unknown option, or a
// second file.
TEST_F(DumpCommandTest, MissingFileAndBadArgumentsFail) {
  EXPECT_EQ(runTool(dir.path(), "dump no-such-file 2>/dev/null").status, 1);
  EXPECT_EQ(runTool(dir.path(), "dump --frobnicate 2>/dev/null").status, 2);
  EXPECT_EQ(runTool(dir.path(), "dump a b 2>/dev/null").status, 2);
}

}  // namespace
}  // namespace tarsel
