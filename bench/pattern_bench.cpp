// The longest survey pattern (1,418 points: the 176-pair limit at legs 1 m
// apart) generated, and put into a path of 1,418 points in place of four of
// its corners. Goal: well under 1 ms each, so Make never keeps the operator
// waiting.
#include <benchmark/benchmark.h>

#include "path/flight_pattern.h"
#include "path/pattern_replace.h"

namespace {

using namespace tarsel;

// A block at Shenzhen swept east; SPT1 lies far beyond what 176 pairs reach.
PatternPlan longestPlan() {
  PatternPlan plan;
  plan.corners = {{700, 113.90, 22.55}, {701, 113.90, 22.50}, {702, 113.95, 22.50}, {703, 113.95, 22.55}};
  plan.settings.interval = 1;
  return plan;
}

SkywayPath longPath(size_t count) {
  SkywayPath path;
  for (size_t i = 0; i < count; ++i) {
    SkywayPoint p;
    p.longitude = 113.9 + 0.0001 * double(i);
    p.latitude = 22.5;
    path.append(p);
  }
  return path;
}

void generateLongest(benchmark::State& state) {
  const PatternPlan plan = longestPlan();
  for (auto _ : state) {
    Pattern pattern = generatePattern(plan.corners, plan.settings, 0);
    benchmark::DoNotOptimize(pattern.points.data());
  }
  state.counters["points"] = double(generatePattern(plan.corners, plan.settings, 0).points.size());
}
BENCHMARK(generateLongest)->Unit(benchmark::kMicrosecond);

void replaceIntoLongPath(benchmark::State& state) {
  const PatternPlan plan = longestPlan();
  const Pattern pattern = generatePattern(plan.corners, plan.settings, 0);
  const SkywayPath original = longPath(1418);
  SkywayPath path;
  for (auto _ : state) {
    state.PauseTiming();
    path.replaceAll(original);
    state.ResumeTiming();
    replaceWithPattern(path, plan.corners, pattern);
    benchmark::DoNotOptimize(path.points().data());
  }
  state.counters["points after"] = double(path.size());
}
BENCHMARK(replaceIntoLongPath)->Unit(benchmark::kMicrosecond);

}  // namespace
