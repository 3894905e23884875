// tarsel-tool sticks, run as an operator checks a joystick's settings.
#include <gtest/gtest.h>

#include <string>

#include "support/temp_dir.h"
#include "support/tool_run.h"

namespace tarsel {
namespace {

using test::runTool;
using test::ToolRun;

TEST(SticksCommand, DefaultSettingsLineByLine) {
  test::TempDir dir;
  test::writeFile(dir / "raw.txt", "0 0 0 0\n32767 -32768 0 0\n  655\t0 0 0 \r\n");
  const ToolRun run = runTool(dir.path(), "sticks < raw.txt");
  ASSERT_EQ(run.status, 0) << run.out;
  ASSERT_EQ(run.lines.size(), 3u) << run.out;
  // Centred: 1500 four times, twice; the sum of bytes 5..27 is 8 x (0x05 + 0xDC) = 0x708.
  EXPECT_EQ(run.lines[0],
            "{\"axes\":[0,0,0,0],\"pulses\":[1500,1500,1500,1500],"
            "\"frame\":\"2449574649" +
                std::string("05DC05DC05DC05DC05DC05DC05DC05DC") + "00000000000000" + "08" + "2A\"}");
  EXPECT_EQ(run.lines[1].rfind("{\"axes\":[2000,-2000,0,0],\"pulses\":[1500,2000,1000,1500],\"frame", 0), 0u);
  // Inside the 2 % platform dead zone of "Zero1".
  EXPECT_EQ(run.lines[2].rfind("{\"axes\":[0,0,0,0],\"pulses\":[1500,1500,1500,1500]", 0), 0u);
}

TEST(SticksCommand, SettingsFromTheIniFile) {
  test::TempDir dir;
  test::writeFile(dir / "Tarsel.ini", "[GameGan]\r\nID3=1\r\nMaxValue1=1000\r\nZero1=0\r\n");
  test::writeFile(dir / "raw.txt", "32767 0 32767 16384\n-8867 0 0 0\n");
  const ToolRun run = runTool(dir.path(), "sticks --ini Tarsel.ini < raw.txt");
  ASSERT_EQ(run.status, 0) << run.out;
  ASSERT_EQ(run.lines.size(), 2u) << run.out;
  // Rz 1745, X 2000, Y 1500, slider reversed 1000: 06D1 07D0 05DC 03E8 in both copies.
  EXPECT_NE(run.lines[0].find("{\"axes\":[1000,0,-2000,980],\"pulses\":[1745,2000,1500,1000],\"frame\":\"2449574649"
                              "06D107D005DC03E806D107D005DC03E800"),
            std::string::npos)
      << run.lines[0];
  // -8867 / 32767 x 1000 = -270.6 -> -271 units -> -135.5 -> pulse 1365 (toward zero).
  EXPECT_NE(run.lines[1].find("\"axes\":[-271,0,0,0],\"pulses\":[1500,1365,1500,1500]"), std::string::npos)
      << run.lines[1];
}

TEST(SticksCommand, RefusedInput) {
  test::TempDir dir;
  test::writeFile(dir / "raw.txt", "1 2 3\n0 0 0 0\n1 2 3 4 5\nx 0 0 0\n");
  const ToolRun bad = runTool(dir.path(), "sticks < raw.txt 2>err.txt");
  EXPECT_EQ(bad.status, 1);
  ASSERT_EQ(bad.lines.size(), 1u) << bad.out;  // the good line still answered
  EXPECT_NE(bad.lines[0].find("[1500,1500,1500,1500]"), std::string::npos);
  EXPECT_EQ(runTool(dir.path(), "sticks --ini missing.ini < raw.txt 2>/dev/null").status, 1);
  EXPECT_EQ(runTool(dir.path(), "sticks --bogus < raw.txt 2>/dev/null").status, 2);
}

}  // namespace
}  // namespace tarsel
