#include "path/great_circle.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tarsel {
namespace {

TEST(GreatCircle, KnownDistances) {
  struct Case {
    double lat1, lon1, lat2, lon2, km;
  };
  // Reference values worked out separately with the same radius and degree factor.
  const Case cases[] = {
      {30.0, 120.0, 30.0, 120.0, 0.0},
      {0.0, 0.0, 1.0, 0.0, 111.31948889436777},  // one degree of latitude at the equator
      {39.9042, 116.4074, 31.2304, 121.4737, 1068.5059087650056},
      {0.0, 0.0, 0.0, 180.0, 20037.508013555318},  // half way round stays a number
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(greatCircleKm(c.lat1, c.lon1, c.lat2, c.lon2), c.km, 1e-6) << c.lat1 << "," << c.lon1;
    EXPECT_NEAR(greatCircleKm(c.lat2, c.lon2, c.lat1, c.lon1), c.km, 1e-6) << "reversed";
  }
}

TEST(GreatCircle, InputsAreTakenToSinglePrecision) {
  // Two latitudes that differ below float resolution are the same point.
  EXPECT_EQ(greatCircleKm(39.90420000001, 116.4074, 39.9042, 116.4074), 0.0);
  EXPECT_EQ(greatCircleKm(22.5, 113.9, 22.6, 113.95),
            greatCircleKm(float(22.5), float(113.9), float(22.6), float(113.95)));
}

}  // namespace
}  // namespace tarsel
