/*
 * Checks conversion between paths and GPX 1.1. pathGpxText writes one route named after its
 * argument, with one numbered rtept per point. It writes <ele> only when the altitude differs from
 * the default, and escapes the name. parsePathGpx takes points from the first route that has any,
 * else from the waypoints, else from every segment of the first track. It keeps position and a
 * rounded elevation and leaves the other fields at their defaults. Refusals name the XML line.
 */
#include "path/path_gpx.h"

#include <gtest/gtest.h>

#include "path/path_file.h"

namespace tarsel {
namespace {

// Failure is recorded without stopping the test, and whatever the path then holds is returned.
SkywayPath read(const std::string& gpx) {
  SkywayPath path;
  std::string error;
  EXPECT_TRUE(parsePathGpx(gpx, path, error)) << error;
  return path;
}

// std::to_string prints doubles with six decimals, so 11 appears as "11.000000".
std::string positions(const SkywayPath& path) {
  std::string text;
  for (const SkywayPoint& p : path.points())
    text += std::to_string(p.latitude) + "," + std::to_string(p.longitude) + "," + std::to_string(p.altitude) + ";";
  return text;
}

TEST(PathGpx, ARoute) {
  SkywayPath path;
  std::string error;
  ASSERT_TRUE(
      parsePathText("116.397128 39.916527 9999 1 200 5 3\r\n-73.5 -40.25 120 0 90 0 0\r\n", "skw", path, error));
  // "trip <1>" comes out as "trip &lt;1&gt;". The first point's altitude of 9999 gets no <ele>,
  // and its snapshot, speed, circle and tag are not written at all.
  const std::string gpx = pathGpxText(path, "trip <1>");
  EXPECT_EQ(gpx,
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<gpx version=\"1.1\" creator=\"tarsel-tool " TARSEL_VERSION
            "\" xmlns=\"http://www.topografix.com/GPX/1/1\">\n"
            "<rte>\n"
            "<name>trip &lt;1&gt;</name>\n"
            "<rtept lat=\"39.916527\" lon=\"116.397128\"><name>#01</name></rtept>\n"
            "<rtept lat=\"-40.250000\" lon=\"-73.500000\"><ele>120</ele><name>#02</name></rtept>\n"
            "</rte>\n"
            "</gpx>\n");
  // Back: positions and altitudes kept, the rest default.
  SkywayPath back = read(gpx);
  EXPECT_EQ(back.kind(), "gpx");
  // Read back, the first point has altitude 9999, snapshot 0, speed 90, circle 0 and tag 0, which
  // are the defaults.
  EXPECT_EQ(pathFileText(back), "116.397128 39.916527 9999 0 90 0 0\r\n-73.500000 -40.250000 120 0 90 0 0\r\n");
}

TEST(PathGpx, WhichPointsAreTaken) {
  const std::string wpts =
      "<wpt lat=\"1\" lon=\"2\"><ele>10.5</ele></wpt><wpt lat=\"3\" lon=\"4\"><ele> -2.4 </ele><name>x</name></wpt>";
  const std::string track =
      "<trk><trkseg><trkpt lat=\"5\" lon=\"6\"/></trkseg><trkseg><trkpt lat=\"7\" lon=\"8\"/></trkseg></trk>"
      "<trk><trkseg><trkpt lat=\"9\" lon=\"9\"/></trkseg></trk>";
  const std::string routes = "<rte><rtept lat=\"11\" lon=\"12\"/></rte><rte><rtept lat=\"13\" lon=\"14\"/></rte>";
  auto doc = [](const std::string& body) {
    return "<?xml version=\"1.0\"?><gpx version=\"1.1\" xmlns=\"http://www.topografix.com/GPX/1/1\">" + body + "</gpx>";
  };
  // The first route, else the waypoints, else the first track (all its segments).
  EXPECT_EQ(positions(read(doc(wpts + track + routes))), "11.000000,12.000000,9999;");
  // <ele> 10.5 becomes 11 and " -2.4 " becomes -2, so the surrounding spaces are allowed and the
  // value is rounded.
  EXPECT_EQ(positions(read(doc(track + wpts))), "1.000000,2.000000,11;3.000000,4.000000,-2;");
  EXPECT_EQ(positions(read(doc(track))), "5.000000,6.000000,9999;7.000000,8.000000,9999;");
  // An empty <rte/> does not count as the first route, so the waypoints are used.
  EXPECT_EQ(positions(read(doc("<rte/>" + wpts))), "1.000000,2.000000,11;3.000000,4.000000,-2;");
  // A GPX with no points is accepted and gives an empty path.
  EXPECT_EQ(positions(read(doc(""))), "");
  // A prefixed namespace reads the same; an <ele> of an extension is not the point's.
  EXPECT_EQ(positions(read("<g:gpx xmlns:g=\"http://www.topografix.com/GPX/1/1\"><g:wpt lat=\"1\" lon=\"2\">"
                           "<g:extensions><g:ele>7</g:ele></g:extensions></g:wpt></g:gpx>")),
            "1.000000,2.000000,9999;");
}

// Malformed XML is reported with the parser's own wording, and the line number counts from the
// start of the text.
TEST(PathGpx, Refused) {
  struct Case {
    std::string text;
    const char* error;
  };
  const Case cases[] = {
      {"", "line 1: no element found"},
      {"<gpx><wpt lat=\"1\" lon=\"2\"></gpx>", "line 1: mismatched tag"},
      {"<gpx>\n<wpt lon=\"2\"/></gpx>", "line 2: a point without lat"},
      {"<gpx><wpt lat=\"1\"/></gpx>", "line 1: a point without lon"},
      {"<gpx><wpt lat=\"91\" lon=\"2\"/></gpx>", "line 1: latitude \"91\" is outside -90..90"},
      {"<gpx><wpt lat=\"1\" lon=\"east\"/></gpx>", "line 1: longitude \"east\" is not a number"},
      {"<gpx><wpt lat=\"1\" lon=\"2\"><ele>high</ele></wpt></gpx>", "line 1: <ele> \"high\" is not a number"},
      {"<gpx><wpt lat=\"1\" lon=\"2\"><ele>1e30</ele></wpt></gpx>", "line 1: <ele> \"1e30\" is out of range"},
      {"<gpx><wpt lat=\"1\" lon=\"2\"><ele>" + std::string(100, '1') + "</ele></wpt></gpx>",
       "line 1: <ele> is too long to be a number"},
  };
  for (const Case& c : cases) {
    SkywayPath path;
    std::string error;
    EXPECT_FALSE(parsePathGpx(c.text, path, error)) << c.text;
    EXPECT_EQ(error, c.error) << c.text;
  }
}

}  // namespace
}  // namespace tarsel
