/*
 * Checks sineTone at several sample rates: the sample count, the frequency within half a percent,
 * a peak near 16384 and soft ends. Also checks for an empty result when the frequency is zero, the
 * length is negative or the rate is zero.
 */
#include "voice/tone.h"

#include <gtest/gtest.h>

#include "support/tone_measure.h"

namespace tarsel {
namespace {

TEST(Tone, SineOfTheAskedFrequencyAndLengthWithSoftEnds) {
  const std::tuple<int, int, int> cases[] = {
      {750, 200, 48000}, {750, 200, 44100}, {1000, 50, 22050}, {440, 1000, 8000}};
  for (const auto& [hz, ms, rate] : cases) {
    SCOPED_TRACE(std::to_string(hz) + " Hz at " + std::to_string(rate));
    const auto samples = sineTone(hz, ms, rate);
    // The count is rate times length over 1000, so 200 ms at 44100 gives 8820 samples.
    ASSERT_EQ(samples.size(), size_t(rate) * ms / 1000);
    const auto m = test::measureTone(samples, rate, 0);
    EXPECT_NEAR(m.hz, hz, hz * 0.005);
    EXPECT_NEAR(m.peak, 16384, 200);
    // Silent at both ends, never a click.
    EXPECT_LE(std::abs(samples.front()), 1);
    EXPECT_LE(std::abs(samples.back()), 1);
    EXPECT_LT(std::abs(samples[size_t(rate) / 1000]), 16384 / 4);
  }
  EXPECT_TRUE(sineTone(0, 200, 48000).empty());
  EXPECT_TRUE(sineTone(750, -1, 48000).empty());
  EXPECT_TRUE(sineTone(750, 200, 0).empty());
}

}  // namespace
}  // namespace tarsel
