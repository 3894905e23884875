/*
 * Checks the reader and writer for path text files. parsePathText splits the text on any white
 * space and takes six values per point for a kind of "rw" in any letter case and seven for every
 * other kind. It replaces the path's points, or refuses with a message naming the line and point
 * that failed. pathFileText always writes seven values per point, each point on a CRLF line.
 * readPathFile and writePathFile do the same through the disk: the kind comes from the file name,
 * and errors are prefixed with the file's path.
 */
#include "path/path_file.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/temp_dir.h"

namespace tarsel {
namespace {

namespace fs = std::filesystem;

// The Part's example point: default altitude, no snapshot, speed 90, no circle.
constexpr const char* kExampleLine = "116.397128 39.916527 9999 0 90 0 0\r\n";

// Sets every field, so expected points can be compared with read ones as a whole. The reading
// cases pass the kind as the note, matching what they expect each point read to carry.
SkywayPoint point(double lon, double lat, int32_t alt, int32_t snap, uint8_t speed, uint16_t circle, int32_t tag,
                  const char* note) {
  SkywayPoint p;
  p.longitude = lon;
  p.latitude = lat;
  p.altitude = alt;
  p.snapshotMode = snap;
  p.speedCode = speed;
  p.circleTime = circle;
  p.pageTag = tag;
  p.note = note;
  return p;
}

// Every case names its kind separately from the text, because the kind alone decides whether a
// point has six or seven values.
TEST(PathFile, TextsThatRead) {
  struct Case {
    const char* what;
    const char* kind;
    std::string text;
    std::vector<SkywayPoint> points;
  };
  // Six-value cases end with a page tag of 0, which the reader fills in. Mixed letter case keeps
  // the kind exactly as given.
  const Case cases[] = {
      {"empty file, empty path", "skw", "", {}},
      {"only white space", "skw", " \r\n\t\n", {}},
      {"the example line", "skw", kExampleLine, {point(116.397128, 39.916527, 9999, 0, 90, 0, 0, "skw")}},
      {"a .rw file takes page tag 0",
       "rw",
       "116.397128 39.916527 9999 0 90 0\r\n-73.5 -40.25 120 1 255 30\r\n",
       {point(116.397128, 39.916527, 9999, 0, 90, 0, 0, "rw"), point(-73.5, -40.25, 120, 1, 255, 30, 0, "rw")}},
      {"an upper-case .SKW reads seven values",
       "SKW",
       "1.5 2.5 30 1 255 7 -8\r\n3.5 4.5 40 100 0 65535 9\r\n",
       {point(1.5, 2.5, 30, 1, 255, 7, -8, "SKW"), point(3.5, 4.5, 40, 100, 0, 65535, 9, "SKW")}},
      {"an upper-case .Rw reads six", "Rw", "1 2 3 4 5 6", {point(1, 2, 3, 4, 5, 6, 0, "Rw")}},
      {"any other kind reads seven", "txt", "1 2 3 4 5 6 7", {point(1, 2, 3, 4, 5, 6, 7, "txt")}},
      {"line breaks carry no meaning",
       "skw",
       "1 2\n3\t4 5\r\n\r\n6 7 8 9 10 11 12 13 14",
       {point(1, 2, 3, 4, 5, 6, 7, "skw"), point(8, 9, 10, 11, 12, 13, 14, "skw")}},
      {"a UTF-8 BOM is skipped",
       "skw",
       "\xEF\xBB\xBF" + std::string(kExampleLine),
       {point(116.397128, 39.916527, 9999, 0, 90, 0, 0, "skw")}},
      {"the edges of every range",
       "skw",
       "-180 -90 -2147483648 0 0 0 -2147483648\n180 90 2147483647 255 255 65535 2147483647\n",
       {point(-180, -90, INT32_MIN, 0, 0, 0, INT32_MIN, "skw"),
        point(180, 90, INT32_MAX, 255, 255, 65535, INT32_MAX, "skw")}},
      {"signs and exponents as the C reader takes them",
       "skw",
       "+1.25 -2e1 +5 0 9 1 -0",
       {point(1.25, -20, 5, 0, 9, 1, 0, "skw")}},
  };
  // A case that fails stops the loop through ASSERT_TRUE, and its name and the reader's message
  // are printed.
  for (const Case& c : cases) {
    // Each case starts with a path that already holds a point, which the reader must discard.
    SkywayPath path;
    path.append(SkywayPoint());  // replaced, not added to
    std::string error;
    ASSERT_TRUE(parsePathText(c.text, c.kind, path, error)) << c.what << ": " << error;
    EXPECT_EQ(path.kind(), c.kind) << c.what;
    EXPECT_EQ(path.points(), c.points) << c.what;
  }
}

// Refusals come as "line L, point P: reason". L is the line of the value that failed, and P is the
// point being read, counted from 1.
TEST(PathFile, TextsThatAreRefused) {
  struct Case {
    const char* kind;
    std::string text;
    const char* error;
  };
  const Case cases[] = {
      {"skw", "1 2 3 4\r\n", "line 1, point 1: the file ends after 4 of 7 values"},
      {"skw", "1 2 3 4 5 6 7\r\n1 2 3 4\r\n", "line 2, point 2: the file ends after 4 of 7 values"},
      {"rw", "1 2 3 4 5 6\r\n7\r\n\r\n", "line 2, point 2: the file ends after 1 of 6 values"},
      // A six-value file named .skw: the next point's longitude lands in the page tag.
      {"skw", "116.397128 39.916527 9999 0 90 0\r\n116.400000 39.920000 100 0 90 0\r\n",
       "line 2, point 1: page tag \"116.400000\" is not a whole number"},
      // A seven-value file named .rw: the page tag becomes the next longitude, and
      // the next longitude a latitude.
      {"rw", "116.397128 39.916527 9999 0 90 0 0\r\n116.400000 39.920000 100 0 90 0 0\r\n",
       "line 2, point 2: latitude \"116.400000\" is outside -90..90"},
      {"skw", "abc 2 3 4 5 6 7", "line 1, point 1: longitude \"abc\" is not a number"},
      {"skw", "0x1A 2 3 4 5 6 7", "line 1, point 1: longitude \"0x1A\" is not a number"},
      {"skw", "1 2 0x10 4 5 6 7", "line 1, point 1: altitude \"0x10\" is not a whole number"},
      {"skw", "1 2 3 4 5 6 7\n1 2 12.5 4 5 6 7", "line 2, point 2: altitude \"12.5\" is not a whole number"},
      {"skw", "1 2 1e3 4 5 6 7", "line 1, point 1: altitude \"1e3\" is not a whole number"},
      {"skw", "1 2 3 4 5 6 7,", "line 1, point 1: page tag \"7,\" is not a whole number"},
      {"skw", "inf 2 3 4 5 6 7", "line 1, point 1: longitude \"inf\" is not a finite number"},
      {"skw", "1 NaN 3 4 5 6 7", "line 1, point 1: latitude \"NaN\" is not a finite number"},
      {"skw", "1 -nan 3 4 5 6 7", "line 1, point 1: latitude \"-nan\" is not a finite number"},
      {"skw", "1e999 2 3 4 5 6 7", "line 1, point 1: longitude \"1e999\" is outside -180..180"},
      {"skw", "1 90.000001 3 4 5 6 7", "line 1, point 1: latitude \"90.000001\" is outside -90..90"},
      {"skw", "-180.5 2 3 4 5 6 7", "line 1, point 1: longitude \"-180.5\" is outside -180..180"},
      {"skw", "1 2 2147483648 4 5 6 7", "line 1, point 1: altitude \"2147483648\" is outside -2147483648..2147483647"},
      {"skw", "1 2 3 256 5 6 7", "line 1, point 1: snapshot mode \"256\" is outside 0..255"},
      {"skw", "1 2 3 -1 5 6 7", "line 1, point 1: snapshot mode \"-1\" is outside 0..255"},
      {"skw", "1 2 3 4 256 6 7", "line 1, point 1: speed code \"256\" is outside 0..255"},
      {"skw", "1 2 3 4 -1 6 7", "line 1, point 1: speed code \"-1\" is outside 0..255"},
      {"skw", "1 2 3 4 5 65536 7", "line 1, point 1: circle time \"65536\" is outside 0..65535"},
      {"skw", "1 2 3 4 5 6 -2147483649",
       "line 1, point 1: page tag \"-2147483649\" is outside -2147483648..2147483647"},
      {"skw", "1 2 3 4 5 6 99999999999999999999999",
       "line 1, point 1: page tag \"99999999999999999999999\" is outside -2147483648..2147483647"},
  };
  // EXPECT rather than ASSERT lets every case run, and a fresh path is used for each one.
  for (const Case& c : cases) {
    SkywayPath path;
    std::string error;
    EXPECT_FALSE(parsePathText(c.text, c.kind, path, error)) << c.text;
    EXPECT_EQ(error, c.error) << c.text;
  }
}

// Exactly kMostSkywayPoints one-line points are accepted. One more line makes the reader refuse,
// naming line and point 100001, because each point here sits on its own line.
TEST(PathFile, AtMostAHundredThousandPoints) {
  std::string text;
  for (size_t i = 0; i < kMostSkywayPoints; ++i) text += "1 2 3 4 5 6 7\r\n";
  SkywayPath path;
  std::string error;
  ASSERT_TRUE(parsePathText(text, "skw", path, error)) << error;
  EXPECT_EQ(path.size(), kMostSkywayPoints);
  text += "1 2 3 4 5 6 7\r\n";
  // The same path object is reused. Only the refusal and its message are checked, not what the
  // path holds afterwards.
  EXPECT_FALSE(parsePathText(text, "skw", path, error));
  EXPECT_EQ(error, "line 100001, point 100001: more than 100000 points");
}

// An empty path writes nothing at all, not even a line break.
TEST(PathFile, WrittenBytes) {
  SkywayPath path;
  EXPECT_EQ(pathFileText(path), "");
  path.append(point(116.397128, 39.916527, 9999, 0, 90, 0, 0, ""));
  EXPECT_EQ(pathFileText(path), kExampleLine);
  // Unsigned fields stay unsigned; six decimals, rounded as "%lf" rounds.
  path.append(point(-0.0000004, -89.9999996, -5, 100, 255, 65535, -7, ""));
  // -0.0000004 rounds to "-0.000000" and keeps its sign, while -89.9999996 rounds up in size to
  // "-90.000000".
  EXPECT_EQ(pathFileText(path), std::string(kExampleLine) + "-0.000000 -90.000000 -5 100 255 65535 -7\r\n");
}

// Writing and then reading with the same kind must give an equal path, kind and notes included.
TEST(PathFile, WhatIsWrittenReadsBackTheSame) {
  SkywayPath path;
  path.setKind("skw");
  path.append(point(116.397128, 39.916527, 9999, 0, 255, 0, 3, "skw"));
  path.append(point(-122.5, 37.25, -40, 4, 0, 600, -1, "skw"));
  SkywayPath again;
  std::string error;
  ASSERT_TRUE(parsePathText(pathFileText(path), "skw", again, error)) << error;
  EXPECT_EQ(again, path);
  // The example's altitude of 9999 is kDefaultAltitude, and it is written out as the plain number.
  EXPECT_EQ(again[0].altitude, kDefaultAltitude);
  EXPECT_EQ(again[0].speedCode, 255);
}

// The kind is the text after the last dot of the file name, in its own letter case. A dot in a
// folder name gives no kind, and an empty kind reads seven values.
TEST(PathFile, KindAndValuesPerPoint) {
  EXPECT_EQ(pathKindOf("/a/b/trip.skw"), "skw");
  EXPECT_EQ(pathKindOf("trip.SKW"), "SKW");
  EXPECT_EQ(pathKindOf("/a.b/trip"), "");
  EXPECT_EQ(pathValuesPerPoint("rw"), 6u);
  EXPECT_EQ(pathValuesPerPoint("RW"), 6u);
  EXPECT_EQ(pathValuesPerPoint("skw"), 7u);
  EXPECT_EQ(pathValuesPerPoint(""), 7u);
}

// A six-value .rw file is read, then saved again with seven values, with the page tag written as
// 0.
TEST(PathFile, FilesOnDisk) {
  test::TempDir dir;
  test::writeFile(dir / "old.rw", "1 2 3 4 5 6\r\n");
  SkywayPath path;
  std::string error;
  ASSERT_TRUE(readPathFile((dir / "old.rw").string(), path, error)) << error;
  EXPECT_EQ(path.kind(), "rw");
  EXPECT_EQ(path.points(), (std::vector<SkywayPoint>{point(1, 2, 3, 4, 5, 6, 0, "rw")}));

  // Saved again it has seven values.
  ASSERT_TRUE(writePathFile((dir / "new.rw").string(), path, &error)) << error;
  EXPECT_EQ(test::readFile(dir / "new.rw"), "1.000000 2.000000 3 4 5 6 0\r\n");

  const std::string missing = (dir / "missing.skw").string();
  EXPECT_FALSE(readPathFile(missing, path, error));
  // A missing file's message is its path followed by the system's error text.
  EXPECT_EQ(error, missing + ": No such file or directory");

  test::writeFile(dir / "cut.skw", "1 2 3");
  EXPECT_FALSE(readPathFile((dir / "cut.skw").string(), path, error));
  // Parse errors from a file carry the same "line, point" text as parsePathText, after the path
  // and ": ".
  EXPECT_EQ(error, (dir / "cut.skw").string() + ": line 1, point 1: the file ends after 3 of 7 values");

  fs::create_directory(dir / "folder.skw");
  EXPECT_FALSE(readPathFile((dir / "folder.skw").string(), path, error));
  // Opening a folder fails, and only the folder's name followed by ": " is checked in the message.
  EXPECT_NE(error.find("folder.skw: "), std::string::npos) << error;
}

}  // namespace
}  // namespace tarsel
