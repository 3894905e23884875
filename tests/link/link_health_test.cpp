/*
 * Checks the text LinkHealth gives for the link: with no connection, before any frame, while
 * frames come often, when they slow down, after a long gap, and after reset. All timing comes from
 * the time points passed to frameArrived and describe.
 */
#include "link/link_health.h"

#include <gtest/gtest.h>

#include "support/test_catalogues.h"

namespace tarsel {
namespace {

using namespace std::chrono_literals;

TEST(LinkHealth, DescribesTheLinkInWords) {
  LinkHealth health;
  const auto t0 = LinkHealth::Clock::time_point{} + 100s;
  EXPECT_EQ(health.describe(false, t0), "No data connection");
  EXPECT_EQ(health.describe(true, t0), "Waiting for data");

  // 50 frames 100 ms apart span t0 to t0 + 4.9 s, so at t0 + 5 s the rate reads 10 per second.
  for (int i = 0; i < 50; ++i) health.frameArrived(t0 + i * 100ms);  // 10 Hz for 5 s
  const auto now = t0 + 5s;
  EXPECT_NEAR(health.framesPerSecond(now), 10.0, 0.5);
  EXPECT_EQ(health.describe(true, now), "Link good: 10 frames/s");

  // Only the prefix is checked, because the rate shown falls as the gap grows.
  EXPECT_EQ(health.describe(true, now + 1500ms).rfind("Link slow:", 0), 0u);
  // The last frame came at t0 + 4.9 s, so at t0 + 12 s the gap is 7.1 s, shown as 7 s.
  EXPECT_EQ(health.describe(true, now + 7s), "Link lost: no data for 7 s");

  health.reset();
  EXPECT_EQ(health.describe(true, now), "Waiting for data");
}

TEST(LinkHealth, AYoungLinkIsAveragedOverItsOwnAge) {
  LinkHealth health;
  const auto t0 = LinkHealth::Clock::time_point{} + 10s;
  for (int i = 0; i < 20; ++i) health.frameArrived(t0 + i * 100ms);
  // Twenty frames over two seconds still read as 10 per second, so the count is divided by the
  // link's own age.
  EXPECT_NEAR(health.framesPerSecond(t0 + 2s), 10.0, 0.5);
}

// The Chinese edition says the same in its own words: each text, formats too,
// is looked up before the numbers go in.
TEST(LinkHealth, WordsComeFromTheEditionsCatalogue) {
  test::TaggingCatalogue catalogue;
  test::CatalogueScope scope(catalogue);
  LinkHealth health;
  const auto t0 = LinkHealth::Clock::time_point{} + 100s;
  EXPECT_EQ(health.describe(false, t0), "{tarsel::LinkHealth}No data connection");
  EXPECT_EQ(health.describe(true, t0), "{tarsel::LinkHealth}Waiting for data");
  for (int i = 0; i < 50; ++i) health.frameArrived(t0 + i * 100ms);
  const auto now = t0 + 5s;
  EXPECT_EQ(health.describe(true, now), "{tarsel::LinkHealth}Link good: 10 frames/s");
  const auto later = now + 1500ms;
  EXPECT_EQ(health.describe(true, later),
            formatText("{tarsel::LinkHealth}Link slow: %.1f frames/s, last 1.6 s ago", health.framesPerSecond(later)));
  EXPECT_EQ(health.describe(true, now + 7s), "{tarsel::LinkHealth}Link lost: no data for 7 s");
}

}  // namespace
}  // namespace tarsel
