// tarsel-tool path, run as planners and scripts run it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/temp_dir.h"
#include "support/tool_run.h"

namespace tarsel {
namespace {

namespace fs = std::filesystem;
using test::readFile;
using test::runTool;
using test::writeFile;
using Lines = std::vector<std::string>;

// Three points of seven values each, with CRLF endings. Altitude 9999 on two of them is what info
// counts as the default altitude. 65535 and -2 check that the last columns pass through unchanged.
constexpr const char* kTrip =
    "116.397128 39.916527 9999 0 90 0 0\r\n"
    "116.407128 39.916527 120 1 255 30 7\r\n"
    "116.407128 39.926527 9999 100 150 65535 -2\r\n";

// The length: 0.01 degree east at 39.9 N (0.854 km), then 0.01 degree north (1.113 km).
TEST(PathCommand, Info) {
  test::TempDir dir;
  writeFile(dir / "trip.skw", kTrip);
  auto run = runTool(dir.path(), "path info trip.skw");
  EXPECT_EQ(run.status, 0);
  // 1.967 km is the 0.854 km leg plus the 1.113 km leg.
  EXPECT_EQ(run.lines, (Lines{"points: 3", "values per point: 7", "length: 1.967 km", "default altitude: 2 of 3 points",
                              "upload: yes"}));

  std::string big;
  // 256 identical six-value points give zero length and one point more than the 255 an upload
  // allows. Info still reports the file but marks it as not uploadable.
  for (int i = 0; i < 256; ++i) big += "1 2 3 4 5 6\r\n";
  writeFile(dir / "big.RW", big);
  run = runTool(dir.path(), "path info big.RW");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.lines, (Lines{"points: 256", "values per point: 6", "length: 0.000 km",
                              "default altitude: 0 of 256 points", "upload: no (more than 255 points)"}));

  // The second line stops after 4 values while the first line set 7 per point, so it is reported
  // as a cut file.
  writeFile(dir / "cut.skw", "1 2 3 4 5 6 7\r\n1 2 3 4\r\n");
  run = runTool(dir.path(), "path info cut.skw 2>err.txt");
  EXPECT_EQ(run.status, 1);
  // On error nothing reaches standard output. The message on standard error names the file, the
  // line and the point.
  EXPECT_TRUE(run.lines.empty());
  EXPECT_EQ(readFile(dir / "err.txt"),
            "tarsel-tool path: cut.skw: line 2, point 2: the file ends after 4 of 7 values\n");

  // .txt is not a path format and frobnicate is not a subcommand. Both are usage errors, status 2.
  EXPECT_EQ(runTool(dir.path(), "path info trip.txt 2>/dev/null").status, 2);
  EXPECT_EQ(runTool(dir.path(), "path frobnicate 2>/dev/null").status, 2);
}

TEST(PathCommand, ThroughCsvByteForByte) {
  test::TempDir dir;
  writeFile(dir / "trip.skw", kTrip);
  // CSV adds a point number and named columns. Coordinates keep six decimals.
  ASSERT_EQ(runTool(dir.path(), "path convert trip.skw --to csv -o trip.csv").status, 0);
  EXPECT_EQ(readFile(dir / "trip.csv"),
            "point,longitude,latitude,altitude,snapshot_mode,speed_code,circle_time,page_tag\n"
            "1,116.397128,39.916527,9999,0,90,0,0\n"
            "2,116.407128,39.916527,120,1,255,30,7\n"
            "3,116.407128,39.926527,9999,100,150,65535,-2\n");
  ASSERT_EQ(runTool(dir.path(), "path convert trip.csv --to skw -o back.skw").status, 0);
  // Converting back must give the original bytes, CRLF endings included.
  EXPECT_EQ(readFile(dir / "back.skw"), kTrip);
  // To standard output without -o.
  EXPECT_EQ(runTool(dir.path(), "path convert trip.csv --to skw").out, kTrip);
}

TEST(PathCommand, ThroughGpxKeepsPositionsAndAltitudes) {
  test::TempDir dir;
  writeFile(dir / "trip.skw", kTrip);
  ASSERT_EQ(runTool(dir.path(), "path convert trip.skw --to gpx -o trip.gpx").status, 0);
  ASSERT_EQ(runTool(dir.path(), "path convert trip.gpx --to skw -o back.skw").status, 0);
  // Through GPX only position and altitude survive. The other four columns come back as 0 90 0 0,
  // whatever they were.
  EXPECT_EQ(readFile(dir / "back.skw"),
            "116.397128 39.916527 9999 0 90 0 0\r\n"
            "116.407128 39.916527 120 0 90 0 0\r\n"
            "116.407128 39.926527 9999 0 90 0 0\r\n");
}

TEST(PathCommand, AGpxOfWaypointsFromAnotherTool) {
  test::TempDir dir;
  writeFile(dir / "other.gpx",
            "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\n"
            "<gpx xmlns=\"http://www.topografix.com/GPX/1/1\" creator=\"Another Planner\" version=\"1.1\">\n"
            "  <metadata><name>Survey</name></metadata>\n"
            "  <wpt lat=\"22.543096\" lon=\"114.057865\">\n    <ele>87.6</ele>\n    <name>WP1</name>\n  </wpt>\n"
            "  <wpt lat=\"22.544\" lon=\"114.058\"><name>WP2</name><sym>Flag</sym></wpt>\n"
            "</gpx>\n");
  // An ele of 87.6 becomes 88, and a waypoint without ele gets 9999. Names, symbols and metadata
  // are left out. Six decimals are written even for 114.058.
  auto run = runTool(dir.path(), "path convert other.gpx --to skw");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "114.057865 22.543096 88 0 90 0 0\r\n114.058000 22.544000 9999 0 90 0 0\r\n");
  run = runTool(dir.path(), "path info other.gpx");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.lines.at(0), "points: 2");
}

TEST(PathCommand, AnErrorLeavesNoOutputCutOrReplaced) {
  test::TempDir dir;
  // Latitude 95 on the second line is out of range, so the conversion fails after a good first
  // point.
  writeFile(dir / "bad.skw", "1 2 3 4 5 6 7\r\n1 95 3 4 5 6 7\r\n");
  writeFile(dir / "out.csv", "earlier");
  auto run = runTool(dir.path(), "path convert bad.skw --to csv -o out.csv 2>err.txt");
  EXPECT_EQ(run.status, 1);
  // The earlier out.csv must keep its content through the failed conversion.
  EXPECT_EQ(readFile(dir / "out.csv"), "earlier");
  EXPECT_EQ(readFile(dir / "err.txt"),
            "tarsel-tool path: bad.skw: line 2, point 2: latitude \"95\" is outside -90..90\n");

  writeFile(dir / "good.skw", kTrip);
  run = runTool(dir.path(), "path convert good.skw --to csv -o missing/out.csv 2>err.txt");
  EXPECT_EQ(run.status, 1);
  // The message names a file beside the target, which cannot be created while the folder is
  // missing.
  EXPECT_NE(readFile(dir / "err.txt").find("cannot create a file beside missing/out.csv: No such file or directory"), std::string::npos);
  // kml is not a path format, so this is a usage error, status 2.
  EXPECT_EQ(runTool(dir.path(), "path convert good.skw --to kml 2>/dev/null").status, 2);
  size_t files = 0;
  for ([[maybe_unused]] auto& e : fs::directory_iterator(dir.path())) ++files;
  // Four entries means no failure left a temporary or partial file.
  EXPECT_EQ(files, 4u) << "bad.skw, out.csv, err.txt, good.skw and nothing else";
}

}  // namespace
}  // namespace tarsel
