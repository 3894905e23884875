/*
 * Checks how CompassPlot maps a compass sample onto a widget of a given size in two views, and
 * which samples it keeps inside the widget. The five values are three offsets and two scales. The
 * XY view takes the sample's fields against the first two offsets. The ZY view takes the sample's
 * first field against the third offset and its second against the second offset. The expected
 * numbers tie the mapping to the widget's half-width, so a change to scaling or centring fails
 * here.
 */
#include "config/compass_plot.h"

#include <gtest/gtest.h>

#include <limits>

namespace tarsel {
namespace {

TEST(CompassPlot, SampleAtTheOffsetsLandsOnTheCentre) {
  const CompassPlotValues v{12, -30, 45, 1.5f, 0.5f};
  // The 401 by 399 size checks that the centre is the exact half, 200.5 by 199.5, and not a
  // rounded pixel.
  for (auto [w, h] : {std::pair{400, 400}, std::pair{600, 420}, std::pair{401, 399}}) {
    const CompassPlot plot(w, h);
    for (PlotPoint p : {plot.xyPosition({12, -30}, v), plot.zyPosition({45, -30}, v)}) {
      EXPECT_DOUBLE_EQ(p.x, w / 2.0);
      EXPECT_DOUBLE_EQ(p.y, h / 2.0);
    }
  }
}

TEST(CompassPlot, MappingScalesBothAxesByTheHalfWidth) {
  const CompassPlot plot(400, 300);  // w = 200, h = 150
  const CompassPlotValues v{10, 20, 30, 2, 3};
  struct Case {
    const char* name;
    bool zy;
    CompassSample s;
    double x, y;
  };
  // With 200 as the half-width, 500 units past an offset reach an edge: {510, 20} gives 200 + 500
  // * 0.002 * 200 = 400. The fourth value multiplies only the XY view's y and the fifth only the
  // ZY view's x. For example, {130, 20} in the ZY view gives (100 * 3 * 0.002 + 1) * 200 = 320.
  // Vertical distances are also scaled by the half-width, not the half-height.
  const Case cases[] = {
      {"right edge", false, {510, 20}, 400, 150},
      {"left edge", false, {-490, 20}, 0, 150},
      {"sy on the XY view's y", false, {10, 120}, 200, 150 + 200 * 100 * 2 * 0.002},
      {"no scale on the XY view's x", false, {110, 20}, 200 + 200 * 100 * 0.002, 150},
      {"sz on the ZY view's x", true, {130, 20}, (100 * 3 * 0.002 + 1) * 200, 150},
      {"no scale on the ZY view's y", true, {30, 120}, 200, 150 + 200 * 100 * 0.002},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const PlotPoint p = c.zy ? plot.zyPosition(c.s, v) : plot.xyPosition(c.s, v);
    EXPECT_NEAR(p.x, c.x, 1e-9);
    EXPECT_NEAR(p.y, c.y, 1e-9);
  }
}

TEST(CompassPlot, OnlyPointsInsideAreGiven) {
  const CompassPlot plot(400, 400);
  const CompassPlotValues v{0, 0, 0, 1, 1};
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    const char* name;
    CompassSample s;
    bool inside;
  };
  // On a 400 square, 500 units from the centre lands exactly on the edge (x 400) and still counts
  // as inside, while 510 gives 404 and 520 in y gives 408 or -8. Huge, NaN and infinite samples
  // must give no point at all.
  const Case cases[] = {
      {"centre", {0, 0}, true},           {"right edge", {500, 0}, true}, {"just past the edge", {510, 0}, false},
      {"below", {0, 520}, false},         {"above", {0, -520}, false},    {"1e30", {1e30f, 0}, false},
      {"-1e30 in y", {0, -1e30f}, false}, {"NaN", {nan, 0}, false},       {"infinite", {0, inf}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // With all offsets zero and both scales one, the two views must agree on every case.
    EXPECT_EQ(plot.xyPoint(c.s, v).has_value(), c.inside);
    EXPECT_EQ(plot.zyPoint(c.s, v).has_value(), c.inside);
  }
  // A scale of 1e30 throws even a near sample out.
  EXPECT_FALSE(plot.xyPoint({0, 10}, {0, 0, 0, 1e30f, 1}).has_value());
  EXPECT_FALSE(plot.zyPoint({10, 0}, {0, 0, 0, 1, 1e30f}).has_value());
}

}  // namespace
}  // namespace tarsel
