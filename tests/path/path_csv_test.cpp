/*
 * Checks the CSV form of a path: a fixed header, then one row per point with its number from 1 and
 * seven values. It round-trips through the path file format and tolerates spreadsheet output.
 * Errors give the line and point.
 */
#include "path/path_csv.h"

#include <gtest/gtest.h>

#include "path/path_file.h"

namespace tarsel {
namespace {

constexpr const char* kHeader = "point,longitude,latitude,altitude,snapshot_mode,speed_code,circle_time,page_tag\n";

TEST(PathCsv, AsTheFileWritesItAndBackWithoutLoss) {
  // The second line uses the outer ends of the value ranges checked below, such as 255 and 65535.
  const std::string skw = "116.397128 39.916527 9999 0 90 0 0\r\n-73.500000 -40.250000 120 100 255 65535 -3\r\n";
  SkywayPath path;
  std::string error;
  ASSERT_TRUE(parsePathText(skw, "skw", path, error)) << error;
  const std::string csv = pathCsvText(path);
  // Coordinates keep the six decimals of the path file.
  EXPECT_EQ(csv, std::string(kHeader) +
                     "1,116.397128,39.916527,9999,0,90,0,0\n"
                     "2,-73.500000,-40.250000,120,100,255,65535,-3\n");
  SkywayPath back;
  ASSERT_TRUE(parsePathCsv(csv, back, error)) << error;
  EXPECT_EQ(back.kind(), "csv");
  // The point read back produces exactly the path file text it came from.
  EXPECT_EQ(pathFileText(back), skw);
  // An empty path gives the header alone.
  EXPECT_EQ(pathCsvText(SkywayPath()), kHeader);
}

TEST(PathCsv, TablesFromSpreadsheets) {
  // CR LF, a BOM, blank lines and spaces around values are all fine.
  const std::string text = "\xEF\xBB\xBF" + std::string(kHeader).substr(0, std::string(kHeader).size() - 1) +
                           "\r\n\r\n1, 1.5 ,2.5,30,1,9,0,0\r\n\r\n";
  SkywayPath path;
  std::string error;
  ASSERT_TRUE(parsePathCsv(text, path, error)) << error;
  ASSERT_EQ(path.size(), 1u);
  EXPECT_EQ(path[0].longitude, 1.5);
  EXPECT_EQ(path[0].speedCode, 9);
}

TEST(PathCsv, Refused) {
  struct Case {
    std::string text;
    const char* error;
  };
  const Case cases[] = {
      {"",
       "line 1: the header is not \"point,longitude,latitude,altitude,snapshot_mode,speed_code,circle_time,page_tag\""},
      {"point,lon\n1,2",
       "line 1: the header is not \"point,longitude,latitude,altitude,snapshot_mode,speed_code,circle_time,page_tag\""},
      {std::string(kHeader) + "1,2,3,4,5,6,7\n", "line 2, point 1: a row needs 8 values"},
      {std::string(kHeader) + "1,2,3,4,5,6,7,8,9\n", "line 2, point 1: a row needs 8 values"},
      {std::string(kHeader) + "1,2,3,4,5,6,7,8\n3,2,3,4,5,6,7,8\n", "line 3, point 2: the row is numbered \"3\""},
      {std::string(kHeader) + "1,2,95,4,5,6,7,8\n", "line 2, point 1: latitude \"95\" is outside -90..90"},
      {std::string(kHeader) + "1,2,3,4,5,300,7,8\n", "line 2, point 1: speed code \"300\" is outside 0..255"},
      {std::string(kHeader) + "1,2,3,,5,6,7,8\n", "line 2, point 1: altitude \"\" is not a whole number"},
  };
  for (const Case& c : cases) {
    SkywayPath path;
    std::string error;
    EXPECT_FALSE(parsePathCsv(c.text, path, error)) << c.text;
    EXPECT_EQ(error, c.error) << c.text;
  }
}

}  // namespace
}  // namespace tarsel
