/*
 * Runs SimulatedAp, a simulated autopilot, in 50 ms ticks. Every frame it emits passes through the
 * station's own DownlinkParser into a RecordingSink, which keeps each decoded frame with its tag
 * in arrival order. Commands go in through receive(), either built from the station's command
 * tables by label or from frame builders. Output is taken with takeOutput() right after each tick
 * or command. Tests read the aircraft back from the newest Stp status frame and also query the
 * simulator's model, path, compass and parameter stores. That lets them compare what was sent,
 * what the station parsed and what the AP stored.
 */
#include "sim/simulated_ap.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "link/frames/command_table.h"
#include "link/frames/downlink_parser.h"
#include "link/frames/nmea.h"
#include "link/frames/wire_bytes.h"
#include "sim/sim_log.h"
#include "support/recording_sink.h"

namespace tarsel::sim {
namespace {

using T = DownlinkTag;

// The simulated AP with the station's own serial parser on its line: what the
// tests see is what the station would see.
class SimulatedApTest : public ::testing::Test {
 protected:
  // At 20 ticks per simulated second, the default 10 Hz status rate gives about 10 Stp frames per
  // second. That figure is behind the counts of 10, 20, 50 and 600 expected below.
  static constexpr double kTick = 0.05;

  // The fixed seed and start time make every run of a test fly the same flight. Tests that change
  // one setting copy this config and call start().
  static SimConfig config() {
    SimConfig c;
    c.seed = 5;
    c.startUtcSeconds = 1718442000;  // 2024-06-15 09:00:00 UTC
    return c;
  }

  void SetUp() override { start(config()); }

  // Clears the sink and parser so frames from an earlier configuration cannot leak into counts.
  // sent is not cleared, so checks on sent.back() rely on the newest frame being last.
  void start(const SimConfig& c) {
    ap = std::make_unique<SimulatedAp>(c);
    sink.seen.clear();
    parser.reset();
  }

  // Frames marked lost are kept in sent but never fed to the parser. The sink therefore holds only
  // what would reach the station, while fault tests can still count the lost ones.
  void drain() {
    for (OutgoingFrame& f : ap->takeOutput()) {
      if (!f.lost) parser.feed(f.bytes);
      sent.push_back(std::move(f));
    }
  }

  // The 1e-9 margin stops floating-point drift from adding a tick. Adding 0.05 twenty times can
  // leave t just under 1.0, and without the margin run(1.0) would tick 21 times instead of 20.
  void run(double seconds) {
    for (double t = 0; t < seconds - 1e-9; t += kTick) {
      ap->tick(kTick);
      drain();
    }
  }

  // Until the condition holds on the last status frame, at most `limit` seconds.
  bool runUntil(const std::function<bool(const AircraftState&)>& done, double limit) {
    // Checks after every tick and stops at the first success. state() only changes when a new Stp
    // frame arrives, so the condition may be tested several times on the same frame.
    for (double t = 0; t < limit; t += kTick) {
      ap->tick(kTick);
      drain();
      if (done(state())) return true;
    }
    return false;
  }

  // Each command must yield exactly one HandledCommand. On any other count a default one is
  // returned, so the caller's effect checks fail instead of indexing out of range. Draining at
  // once puts echoes and replies in the sink before the test looks.
  HandledCommand send(const CommandFrame& frame) {
    auto handled = ap->receive(frame);
    drain();
    EXPECT_EQ(handled.size(), 1u);
    return handled.empty() ? HandledCommand{} : handled[0];
  }
  // Labels are looked up exactly as the station's tables spell them, with their spacing and "(&X)"
  // marks.
  HandledCommand send(std::string_view label, const CommandArguments& args = {}) {
    return send(buildCommand(*findCommand(label), args));
  }

  std::vector<DownlinkBytes> framesOf(T tag) const {
    std::vector<DownlinkBytes> out;
    for (const test::SeenFrame& s : sink.seen)
      if (s.tag == tag) out.push_back(s.frame);
    return out;
  }
  size_t count(T tag) const { return framesOf(tag).size(); }
  void forget() { sink.seen.clear(); }

  // Searches from the newest frame backwards. Returns a default AircraftState when no status frame
  // has been seen, for example right after forget().
  AircraftState state() const {
    for (auto it = sink.seen.rbegin(); it != sink.seen.rend(); ++it)
      if (it->tag == T::Stp) return AircraftState::fromBytes(it->frame);
    return {};
  }

  // Ready to fly: the GPS has its fix.
  void waitForFix() {
    ASSERT_TRUE(runUntil([](const AircraftState& s) { return s.satellites() >= 8; }, 10));
  }

  std::unique_ptr<SimulatedAp> ap;
  test::RecordingSink sink;
  // Declared after sink because it takes the sink at construction: members are built in
  // declaration order.
  DownlinkParser parser{sink};
  std::vector<OutgoingFrame> sent;
};

// One second at 10 Hz gives 10 ± 1 status frames with no checksum failures, since no fault is
// configured. Position fields count only once the fix arrives, and the engine is off.
TEST_F(SimulatedApTest, StatusFramesAtTheRateDecodeWithThePositionOnceTheGpsHasAFix) {
  run(1.0);
  EXPECT_NEAR(double(count(T::Stp)), 10, 1);
  EXPECT_EQ(parser.stats().checksumFailures, 0u);
  const AircraftState early = state();
  EXPECT_TRUE(early.isValidFrame());
  EXPECT_FALSE(early.hasPosition());  // no satellites yet: players see "no position"

  waitForFix();
  const AircraftState s = state();
  EXPECT_NEAR(s.latitude(), config().homeLatitude, 1e-5);
  EXPECT_NEAR(s.longitude(), config().homeLongitude, 1e-5);
  EXPECT_EQ(s.apVersion(), config().apVersion);
  EXPECT_GT(s.serialNumber(), 10000);
  EXPECT_EQ(s.year(), 2024);
  EXPECT_EQ(s.month(), 6);
  EXPECT_EQ(s.day(), 15);
  EXPECT_EQ(s.hour(), 9);
  EXPECT_EQ(s.flightMode(), kManualMode);
  EXPECT_EQ(s.throttle(), SimulatedAp::kThrottleLowByte);
  EXPECT_EQ(s.rudder(), s.rudderCentre());
  EXPECT_NEAR(s.supplyVolts(), 5.05, 0.01);
  EXPECT_EQ(s.vibration(), 0);  // the engine is off
}

// Take-off is refused until the GPS has a fix. After the fix the aircraft climbs to the 30 m
// preset (300 dm), then to 45 m when asked. It then flies north, and finally lands at home with
// the engine stopped.
TEST_F(SimulatedApTest, TakeOffClimbsToThePresetAndLandingComesHomeAndStops) {
  EXPECT_EQ(send("  Auto   Take Off").effect, "refused: no GPS position");
  waitForFix();
  EXPECT_EQ(send("  Auto   Take Off").effect, "taking off");
  run(1.0);
  EXPECT_EQ(state().flightMode(), kAutoHoveringMode);
  EXPECT_GT(state().vibration(), 0);
  ASSERT_TRUE(runUntil([](const AircraftState& s) { return s.altitudeWholeM() == 30; }, 40));
  EXPECT_EQ(state().presetAltitudeDm(), 300);

  CommandArguments args;
  args.altitudeM = 45;
  send("Change Altitude", args);
  ASSERT_TRUE(runUntil([](const AircraftState& s) { return s.altitudeWholeM() == 45; }, 40));

  // Away from home, then back landing.
  args.targetPoint1 = int32_t(std::lround((config().homeLatitude + 0.0005) * 1e7));
  args.targetPoint2 = int32_t(std::lround(config().homeLongitude * 1e7));
  EXPECT_EQ(send("FlyToPP", args).effect, "flying to the target point");
  run(1);
  EXPECT_EQ(state().flightMode(), kRealtimeWaypointMode);
  ASSERT_TRUE(runUntil([](const AircraftState& s) { return s.distanceHomeM() >= 50; }, 60));
  EXPECT_EQ(send("Auto Landing").effect, "returning home to land");
  run(1);
  EXPECT_EQ(state().flightMode(), kBackLandingMode);
  // Landing is complete only when the altitude is zero and vibration shows the engine has stopped.
  // The aircraft must then be within 3 m of home.
  ASSERT_TRUE(runUntil([](const AircraftState& s) { return s.altitudeDm() == 0 && s.vibration() == 0; }, 200));
  EXPECT_LE(state().distanceHomeM(), 3u);
  EXPECT_EQ(state().flightMode(), kManualMode);
  EXPECT_FALSE(ap->model().engineOn());
}

TEST_F(SimulatedApTest, DisablingTheEngineInTheAirDropsItToTheGround) {
  waitForFix();
  send("  Auto   Take Off");
  ASSERT_TRUE(runUntil([](const AircraftState& s) { return s.altitudeWholeM() >= 20; }, 40));
  send("Disable Engine");
  // Half a second after the engine is cut, the aircraft must be falling faster than 1 m/s with no
  // vibration. It then stays on the ground in manual mode.
  run(0.5);
  EXPECT_EQ(state().vibration(), 0);
  EXPECT_GT(state().xekfVeld(), 100) << "falling: down is positive, in cm/s";
  ASSERT_TRUE(runUntil([](const AircraftState& s) { return s.altitudeDm() == 0; }, 20));
  run(1);
  EXPECT_EQ(state().altitudeDm(), 0);
  EXPECT_EQ(state().flightMode(), kManualMode);
}

// Converts metres to degrees using 111320 m per degree of latitude, and that figure scaled by the
// cosine of the latitude for longitude. For example, 40 m north adds 40 / 111320 ≈ 0.000359°. The
// fields are floats, so echoes are compared exactly against these same float values.
PathPointFrameFields pathPoint(uint8_t number, double north, double east, int32_t altitude) {
  // Points a few tens of metres from the default home.
  PathPointFrameFields p;
  p.pointNumber = number;
  p.latitude = float(22.5416667 + north / 111320.0);
  p.longitude = float(113.9625 + east / (111320.0 * std::cos(22.5416667 * 3.14159265 / 180)));
  p.altitude = altitude;
  p.speedCode = 150;  // 6 m/s
  p.snapshotLow = 0;
  return p;
}

TEST_F(SimulatedApTest, PathPointsAreStoredEchoedCountedAndCheckedBack) {
  const PathPointFrameFields points[] = {pathPoint(1, 40, 0, 20), pathPoint(2, 40, 40, 9999), pathPoint(3, 0, 40, 25)};
  for (const auto& p : points) send(pathPointCommand(p));
  const auto echoes = framesOf(T::Setd);
  ASSERT_EQ(echoes.size(), 3u);
  // Echo layout as read here: the point number at byte 5, float latitude at 6 and longitude at 10,
  // int32 altitude at 14 and snapshot at 18, speed code at 24, and circle time little-endian at
  // 25–26. memcpy reads the int32 fields without assuming alignment.
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const DownlinkBytes& e = echoes[i];
    EXPECT_EQ(e[5], points[i].pointNumber);
    EXPECT_EQ(readF32(e, 6), points[i].latitude);
    EXPECT_EQ(readF32(e, 10), points[i].longitude);
    int32_t altitude, snapshot;
    std::memcpy(&altitude, &e[14], 4);
    std::memcpy(&snapshot, &e[18], 4);
    EXPECT_EQ(altitude, points[i].altitude);
    EXPECT_EQ(snapshot, points[i].snapshotLow);
    EXPECT_EQ(e[24], points[i].speedCode);
    EXPECT_EQ(e[25] | e[26] << 8, points[i].circleTime);
  }
  run(0.2);
  // Storing points does not change the count in the status frame; only the path-count command
  // does.
  EXPECT_EQ(state().storedWaypointCount(), 0) << "the count is the 'T' frame's";
  send(pathCountCommand(3));
  run(0.2);
  EXPECT_EQ(state().storedWaypointCount(), 3);

  forget();
  EXPECT_EQ(send(plainCommand(kPathCheckCode)).effect, "3 path points echoed");
  EXPECT_EQ(count(T::Setd), 3u);

  // A shorter path ends the stored one there.
  send(pathCountCommand(2));
  // Clearing the sink first leaves only this check's echoes, so the count shows exactly two.
  forget();
  send(plainCommand(kPathCheckCode));
  EXPECT_EQ(count(T::Setd), 2u);
}

TEST_F(SimulatedApTest, BadPathPointsAreNotEchoed) {
  CommandFrame bad = pathPointCommand(pathPoint(1, 10, 10, 20));
  // Flipping one bit of command byte 23 breaks the point's checksum. Neither this point nor point
  // number 0 may be echoed or stored.
  bad[23] ^= 1;
  EXPECT_EQ(send(bad).effect, "ignored: point checksum fails");
  EXPECT_EQ(send(pathPointCommand(pathPoint(0, 10, 10, 20))).effect, "ignored: point number 0");
  EXPECT_EQ(count(T::Setd), 0u);
  EXPECT_TRUE(ap->path().points().empty());
}

TEST_F(SimulatedApTest, EnableSkywayFliesThePathPointByPointAndDisableHovers) {
  waitForFix();
  // Enabling the path is refused until points and a count are stored.
  EXPECT_EQ(send("Enable Skyway").effect, "refused: no path stored");
  PathPointFrameFields first = pathPoint(1, 30, 0, 20);
  first.snapshotLow = 1;  // a photo there
  send(pathPointCommand(first));
  send(pathPointCommand(pathPoint(2, 30, 30, 9999)));
  send(pathPointCommand(pathPoint(3, 0, 30, 25)));
  send(pathCountCommand(3));
  EXPECT_EQ(send("Enable Skyway").effect, "flying the path from point 1");
  run(0.5);
  EXPECT_EQ(state().flightMode(), kAutoNavigationMode);

  std::vector<int> visited;
  // Records each distinct waypoint index from the status frames until the autopilot reports
  // hovering or 120 s pass. The indices are zero-based, so points 1 to 3 show as 0, 1 and 2. The
  // aircraft must then hold point 3's 25 m within 1.6 m, and only point 1's snapshot flag produces
  // a photo frame.
  for (double t = 0; t < 120 && ap->autopilot().activity() != Autopilot::Activity::Hovering; t += kTick) {
    ap->tick(kTick);
    drain();
    const int index = state().currentWaypointIndex();
    if (visited.empty() || visited.back() != index) visited.push_back(index);
  }
  EXPECT_EQ(visited, (std::vector<int>{0, 1, 2}));
  EXPECT_LT(ap->model().distanceTo(pathPoint(3, 0, 30, 25).latitude, pathPoint(3, 0, 30, 25).longitude), 3);
  EXPECT_NEAR(ap->model().altitudeM(), 25, 1.6);
  ASSERT_EQ(count(T::Paed), 1u);  // point 1's snapshot

  // Flying the path again, then stopping halfway: it holds where it is.
  send("Change Target", CommandArguments{0, 1});
  send("Enable Skyway");
  run(4);
  // Stopping mid-path must hold position. After 3 s to settle, the aircraft may drift less than 2
  // m over the next 5 s, and it reports auto hovering.
  EXPECT_EQ(send("Disable Skyway").effect, "hovering");
  run(3);
  const double lat = ap->model().latitude(), lon = ap->model().longitude();
  run(5);
  EXPECT_EQ(state().flightMode(), kAutoHoveringMode);
  EXPECT_LT(ap->model().distanceTo(lat, lon), 2.0);
}

// The read reply carries the whole parameter set from byte 4, so reply byte 8 holds set entry 4. A
// written block byte k lands at reply byte kReplyByteOfBlockByte[k], not simply at k + 4. Reply
// bytes that no block byte maps to keep their defaults.
TEST_F(SimulatedApTest, ParametersReadBackAsWrittenThroughTheBlockToReplyMapping) {
  send(plainCommand(kParameterReadCode));
  auto replies = framesOf(T::Par);
  ASSERT_EQ(replies.size(), 1u);
  const ParameterSet defaults = ParameterStore::defaultSet();
  EXPECT_TRUE(std::equal(defaults.begin(), defaults.end(), replies[0].begin() + 4));

  std::array<uint8_t, kParameterGroupSize> block;
  for (size_t k = 0; k < block.size(); ++k) block[k] = uint8_t(100 + k);
  EXPECT_EQ(send(parameterGroupCommand(block)).effect, "parameters stored");
  forget();
  send(plainCommand(kParameterReadCode));
  replies = framesOf(T::Par);
  ASSERT_EQ(replies.size(), 1u);
  for (size_t k = 0; k < block.size(); ++k) EXPECT_EQ(replies[0][kReplyByteOfBlockByte[k]], 100 + k) << "block " << k;
  EXPECT_EQ(replies[0][8], defaults[8 - 4]) << "bytes no block byte carries keep their value";

  // A group whose sums fail is not stored.
  CommandFrame bad = parameterGroupCommand(block);
  // Flipping a bit of command byte 10 makes the group's sums fail, so the group is not stored.
  bad[10] ^= 0x40;
  EXPECT_EQ(send(bad).effect, "ignored: parameter checksums fail");

  EXPECT_EQ(send(defaultParametersCommand()).effect, "factory parameters restored");
  forget();
  send(plainCommand(kParameterReadCode));
  EXPECT_TRUE(std::equal(defaults.begin(), defaults.end(), framesOf(T::Par)[0].begin() + 4));
}

// The mixing reply carries column c, mixer m at byte 4 + c × 8 + m, and by default byte 12 reads
// 100.
TEST_F(SimulatedApTest, MixingColumnsAreStoredAndReadBack) {
  send(plainCommand(kMixingReadCode));
  ASSERT_EQ(count(T::Pur), 1u);
  EXPECT_EQ(int8_t(framesOf(T::Pur)[0][4 + 8]), 100) << "COURSE of M1 by default";

  for (size_t column = 0; column < kMixingColumnCodes.size(); ++column) {
    std::array<uint8_t, kBlockDataSize> data{};
    // Each column block carries its eight values twice, at m and m + 8, and the AP compares the
    // two copies. Values are column × 10 + m − 20 as signed bytes: column 0 gives −20 to −13 and
    // column 3 gives 10 to 17.
    for (size_t m = 0; m < 8; ++m) data[m] = data[m + 8] = uint8_t(int8_t(int(column * 10 + m) - 20));
    EXPECT_EQ(send(blockCommand(kMixingColumnCodes[column], data)).effect,
              "mixing column " + std::to_string(column + 1) + " stored");
  }
  std::array<uint8_t, kBlockDataSize> mismatched{};
  mismatched[3] = 1;
  EXPECT_EQ(send(blockCommand(kMixingColumnCodes[0], mismatched)).effect, "ignored: column copies differ");

  forget();
  send(plainCommand(kMixingReadCode));
  const DownlinkBytes pur = framesOf(T::Pur).at(0);
  for (size_t column = 0; column < 4; ++column)
    for (size_t m = 0; m < 8; ++m) EXPECT_EQ(int8_t(pur[4 + column * 8 + m]), int(column * 10 + m) - 20);
}

// The horizontal step answers with a Par frame carrying 'W' at kCompassStepReplyByte. It then
// streams about 10 Mg2 samples and 1 Mg1 fit per second, so 3 s gives about 30 and 3. Each sample
// stores sumBytes(f, 4, 11) at byte 12, and each fit stores sumBytes(fit, 4, 23) at byte 24.
TEST_F(SimulatedApTest, CompassAlignmentStreamsSamplesAndReportsItsStep) {
  EXPECT_EQ(send(bytePairCommand(kCompassCommandA, kCompassHorizontalStep)).effect, "compass horizontal alignment");
  ASSERT_EQ(count(T::Par), 1u);
  EXPECT_EQ(framesOf(T::Par)[0][kCompassStepReplyByte], 'W');
  run(3);
  EXPECT_NEAR(double(count(T::Mg2)), 30, 2);
  EXPECT_EQ(count(T::Mg3), 0u);
  EXPECT_NEAR(double(count(T::Mg1)), 3, 1);
  for (const auto& f : framesOf(T::Mg2)) EXPECT_EQ(f[12], sumBytes(f, 4, 11));
  const DownlinkBytes fit = framesOf(T::Mg1).back();
  EXPECT_EQ(fit[24], sumBytes(fit, 4, 23));

  forget();
  // The vertical step reports 'X' and streams Mg3 samples instead of Mg2.
  send(bytePairCommand(kCompassCommandA, kCompassVerticalStep));
  send(plainCommand(kParameterReadCode));
  EXPECT_EQ(framesOf(T::Par).back()[kCompassStepReplyByte], 'X');
  run(1);
  EXPECT_GT(count(T::Mg3), 5u);
  EXPECT_EQ(count(T::Mg2), 0u);

  forget();
  // Saving clears the step byte to 0, marks the compass saved and stops all three streams. An
  // unknown step byte is ignored.
  EXPECT_EQ(send(bytePairCommand(kCompassCommandA, kCompassSaveStep)).effect, "compass alignment saved");
  EXPECT_EQ(framesOf(T::Par).back()[kCompassStepReplyByte], 0);
  EXPECT_TRUE(ap->compass().saved());
  run(1);
  EXPECT_EQ(count(T::Mg2) + count(T::Mg3) + count(T::Mg1), 0u);
  EXPECT_EQ(send(plainCommand(kCompassEndCode)).effect, "compass alignment ended");
  EXPECT_EQ(send(bytePairCommand(3, 'W')).effect, "ignored: unknown compass step");

  // Each frame goes out, and into the simulator's log, under the tag its bytes
  // begin with: the samples of both steps and the fits alike.
  std::set<T> compassTags;
  // Checks two things for each frame: that the tag stored on it matches the one matchDownlinkTag
  // finds in its bytes, and that SimLog::sentLine writes that tag in its "tag" field. All three
  // compass tags must appear among them.
  for (const OutgoingFrame& f : sent) {
    const std::optional<T> tag = matchDownlinkTag(f.bytes);
    ASSERT_TRUE(tag);
    EXPECT_EQ(tagText(f.tag), tagText(*tag));
    const std::string logged = "\"tag\":\"" + std::string(tagText(*tag)) + "\"";
    EXPECT_NE(SimLog::sentLine(0, f).find(logged), std::string::npos) << SimLog::sentLine(0, f);
    if (*tag == T::Mg1 || *tag == T::Mg2 || *tag == T::Mg3) compassTags.insert(*tag);
  }
  EXPECT_EQ(compassTags.size(), 3u);
}

TEST_F(SimulatedApTest, CompassFitFindsTheCentreOfTheSamples) {
  send(bytePairCommand(kCompassCommandA, kCompassHorizontalStep));
  // The fit's x centre (the float at byte 4) must lie within 3 of the midpoint of the smallest and
  // largest sample x. The sample x values must span more than 600.
  run(12);  // more than a full turn
  const DownlinkBytes fit = framesOf(T::Mg1).back();
  float minX = 1e9f, maxX = -1e9f;
  for (const auto& s : framesOf(T::Mg2)) minX = std::min(minX, readF32(s, 4)), maxX = std::max(maxX, readF32(s, 4));
  EXPECT_NEAR(readF32(fit, 4), (minX + maxX) / 2, 3.0);
  EXPECT_GT(maxX - minX, 600) << "a full turn spans the field twice";
}

// Each capture must be confirmed by exactly one frame of its reply tag. The parser must also drop
// no bytes while resynchronising.
TEST_F(SimulatedApTest, CapturesAreConfirmed) {
  struct Case {
    std::string_view label;
    T reply;
  };
  for (const Case c : {Case{"Capture Transmitter Centre point(&N)", T::Docap}, Case{"Capture Roll", T::Doyma},
                       Case{"Capture Pitch", T::Doymm}}) {
    SCOPED_TRACE(std::string(c.label));
    forget();
    send(c.label);
    run(0.2);  // the station handles a confirmation once a byte follows it
    EXPECT_EQ(count(c.reply), 1u);
  }
  EXPECT_EQ(parser.stats().resyncDropped, 0u);
}

// Every button and menu item of the station does something the AP can tell.
TEST_F(SimulatedApTest, EveryCommandOfTheTablesHasAnEffectOrAnAnswer) {
  // Sets the aircraft airborne with one stored point and with altitude, target and target-point
  // arguments ready. That way no command is ignored for lack of a precondition. The "ignored:"
  // prefix is 8 characters long, which substr(0, 8) checks.
  waitForFix();
  send("  Auto   Take Off");
  run(3);
  CommandArguments args;
  args.altitudeM = 40;
  args.target = 1;
  // These use the same 1e7 scale as FlyToPP's target above.
  args.targetPoint1 = 225420000;
  args.targetPoint2 = 1139630000;
  send(pathPointCommand(pathPoint(1, 20, 0, 20)));
  send(pathCountCommand(1));
  for (auto table : {flightPanelCommands(), settingsMenuCommands()}) {
    for (const CommandEntry& e : table) {
      SCOPED_TRACE(std::string(e.label));
      const HandledCommand h = send(buildCommand(e, args));
      EXPECT_FALSE(h.effect.empty());
      EXPECT_NE(h.effect.substr(0, 8), "ignored:") << h.effect;
      run(0.1);
    }
  }
}

// The second photo's event carries number 2 at byte 5 and longitude at byte 7. "Get Photo Data"
// then lists one Quza record per photo, numbered from 1, with latitude at byte 11.
TEST_F(SimulatedApTest, PhotosAreReportedAndTheirDataListed) {
  waitForFix();
  send("Take Photo");
  send("Take Photo");
  ASSERT_EQ(count(T::Paed), 2u);
  EXPECT_EQ(framesOf(T::Paed)[1][5], 2);
  EXPECT_NEAR(readF32(framesOf(T::Paed)[1], 7), config().homeLongitude, 1e-4);
  run(0.2);
  EXPECT_EQ(state().photoNumber(), 2);
  EXPECT_EQ(send("Get Photo Data").effect, "2 photo records");
  const auto records = framesOf(T::Quza);
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0][5], 1);
  EXPECT_EQ(records[1][5], 2);
  EXPECT_NEAR(readF32(records[0], 11), config().homeLatitude, 1e-4);
}

// --photo-every: each photo's event, then at once its data, every period;
// "Get Photo Data" still lists them all.
TEST_F(SimulatedApTest, PhotosEveryPeriodAreReportedTwiceEach) {
  SimConfig c = config();
  c.photoEveryS = 1.0;
  start(c);
  // 0.95 s is 19 ticks, just short of the first 1 s period. Another 2.1 s brings the total to 3.05
  // s and three photos.
  run(0.95);
  EXPECT_EQ(ap->photoCount(), 0u) << "the first photo comes after one period";
  run(2.1);
  ASSERT_EQ(ap->photoCount(), 3u);
  std::vector<std::pair<T, int>> reports;
  for (const test::SeenFrame& s : sink.seen)
    if (s.tag == T::Paed || s.tag == T::Quza) reports.emplace_back(s.tag, readU16(s.frame, 5));
  EXPECT_EQ(reports, (std::vector<std::pair<T, int>>{
                         {T::Paed, 1}, {T::Quza, 1}, {T::Paed, 2}, {T::Quza, 2}, {T::Paed, 3}, {T::Quza, 3}}));
  const auto events = framesOf(T::Paed), records = framesOf(T::Quza);
  for (size_t i = 0; i < events.size(); ++i) {
    EXPECT_EQ(readF32(records[i], 7), readF32(events[i], 7));
    EXPECT_EQ(readF32(records[i], 11), readF32(events[i], 11));
  }
  forget();
  EXPECT_EQ(send("Get Photo Data").effect, "3 photo records");
  EXPECT_EQ(count(T::Quza), 3u);
}

TEST_F(SimulatedApTest, OneMinuteDataReplaysTheLastMinuteThenEnds) {
  run(5);
  forget();
  send("1 Minute Data(&D)");
  run(0.1);
  // Five seconds at 10 Hz gives about 50 status frames to replay. The OneMin end marker follows
  // them, so its index equals the replayed count.
  const size_t replayed = count(T::Stp) - 1;  // one live frame came after
  EXPECT_NEAR(double(replayed), 50, 1);
  EXPECT_EQ(count(T::OneMin), 1u);
  EXPECT_EQ(sink.seen[replayed].tag, T::OneMin);

  run(70);
  forget();
  // After 75 s the replay is capped to the last minute: 60 s × 10 Hz ≈ 600. stod reads the leading
  // number of the effect text.
  const std::string effect = send("1 Minute Data(&D)").effect;
  EXPECT_NEAR(std::stod(effect), 600, 1) << effect;
}

TEST_F(SimulatedApTest, InitSetupAndZeroGyroShowTheirFlightModes) {
  // The same quit code both enters and leaves the settings state.
  send("Init setup");
  run(0.2);
  EXPECT_EQ(state().flightMode(), kSettingsStateMode);
  send("  Quit   Init setup");
  run(0.2);
  EXPECT_EQ(state().flightMode(), kManualMode);
  // The installation wizard sends the same code to enter and to leave.
  send("  Quit   Init setup");
  run(0.2);
  EXPECT_EQ(state().flightMode(), kSettingsStateMode);
  send("  Quit   Init setup");

  // The zero-gyro mode is showing after 1 s and has returned to manual by 3.5 s.
  send("Zero Gyro(&G)");
  run(1);
  EXPECT_EQ(state().flightMode(), kZeroGyroMode);
  run(2.5);
  EXPECT_EQ(state().flightMode(), kManualMode);
}

TEST_F(SimulatedApTest, SticksSteerOnlyWhenTheRemoteControlIsDisabled) {
  waitForFix();
  send("  Auto   Take Off");
  ASSERT_TRUE(runUntil([](const AircraftState& s) { return s.altitudeWholeM() >= 30; }, 40));
  run(2);
  const std::array<int, 4> forward = {1500, 1500, 1100, 1500};  // elevator pushed
  // While the transmitter has control, stick frames get an empty effect and do not move the
  // aircraft.
  EXPECT_EQ(send(stickCommand(forward, 0, 0)).effect, "");
  run(1);
  EXPECT_LT(ap->model().groundSpeed(), 1.0) << "the transmitter has control";

  send("Disable   RC ");
  run(0.2);
  EXPECT_EQ(state().controlMode(), SimulatedAp::kStationSticksMode);
  const double heading = ap->model().headingRad();
  // Sends 60 stick frames, 0.05 s apart, each answered "steering". The aircraft must reach more
  // than 3 m/s in semi-automatic mode. Its track must stay within about 18° of the heading, since
  // a cosine of at least 0.95 means an angle of at most 18.2°.
  for (int i = 0; i < 60; ++i) {
    EXPECT_EQ(send(stickCommand(forward, 0, 0)).effect, "steering");
    run(0.05);
  }
  EXPECT_EQ(state().flightMode(), kSemiAutomaticMode);
  EXPECT_GT(ap->model().groundSpeed(), 3.0);
  const double track = std::atan2(ap->model().velocityEast(), ap->model().velocityNorth());
  EXPECT_NEAR(std::cos(track - heading), 1.0, 0.05) << "forward is along the heading";
  EXPECT_LT(state().elevator(), state().elevatorCentre());

  // The station's neutral keep-alive lets go of the sticks: it holds there.
  const std::array<int, 4> neutral = {1500, 1500, 1500, 1550};
  EXPECT_EQ(send(stickCommand(neutral, 0, 0)).effect, "");
  run(5);
  EXPECT_EQ(state().flightMode(), kAutoHoveringMode);
  EXPECT_LT(ap->model().groundSpeed(), 1.0);
}

// An all-default CommandFrame is taken as a keep-alive. It gives one handled command with no
// effect and adds no output.
TEST_F(SimulatedApTest, KeepAlivesAreAcceptedSilently) {
  run(0.5);
  const size_t before = sent.size();
  const auto handled = ap->receive(CommandFrame{});
  ASSERT_EQ(handled.size(), 1u);
  EXPECT_EQ(handled[0].command.family, CommandFamily::KeepAlive);
  EXPECT_EQ(handled[0].effect, "");
  drain();
  EXPECT_EQ(sent.size(), before);
}

TEST_F(SimulatedApTest, AttitudeAlignmentAnswersOncePerRequest) {
  // One request yields kBareTagRepeat handled commands but only a single Stsat answer. A second
  // request 2 s later gets one more answer.
  const auto handled = ap->receive(attitudeAlignmentBytes());
  EXPECT_EQ(handled.size(), size_t(kBareTagRepeat));
  drain();
  run(0.2);
  EXPECT_EQ(count(T::Stsat), 1u);
  run(2);
  ap->receive(attitudeAlignmentBytes());
  drain();
  run(0.2);
  EXPECT_EQ(count(T::Stsat), 2u);
}

// By default the remote control has the sticks and stick frames are ignored. With stationSticks
// set, the AP starts under the station's sticks and steers.
TEST_F(SimulatedApTest, StationSticksStartsUnderTheStationsSticks) {
  const std::array<int, 4> right = {1500, 2000, 1500, 1500};  // aileron full right
  run(1);
  EXPECT_EQ(state().controlMode(), SimulatedAp::kRemoteControlMode);
  EXPECT_EQ(send(stickCommand(right, 0, 0)).effect, "");

  SimConfig c = config();
  c.stationSticks = true;
  start(c);
  run(1);
  EXPECT_EQ(state().controlMode(), SimulatedAp::kStationSticksMode);
  EXPECT_EQ(send(stickCommand(right, 0, 0)).effect, "steering");
}

// With offerAlignment set, exactly one Satel frame is sent within the first 10 s.
TEST_F(SimulatedApTest, OffersAlignmentOnceTheFixIsGood) {
  SimConfig c = config();
  c.offerAlignment = true;
  start(c);
  run(10);
  EXPECT_EQ(count(T::Satel), 1u);
}

// GGA and RMC sentences come in equal numbers. Each decodes to the home position and to the hour
// of the latest status frame.
TEST_F(SimulatedApTest, NmeaSentencesGiveTheSamePositionAndTime) {
  SimConfig c = config();
  c.nmea = true;
  start(c);
  run(6);
  const auto gga = framesOf(T::Gpgga), rmc = framesOf(T::Gprmc);
  ASSERT_GE(gga.size(), 2u);
  ASSERT_EQ(gga.size(), rmc.size());
  for (const auto& [tag, sentence] : {std::pair{T::Gpgga, gga.back()}, std::pair{T::Gprmc, rmc.back()}}) {
    const auto decoded = decodeNmeaSentence(tag, sentence);
    ASSERT_TRUE(decoded);
    EXPECT_NEAR(decoded->latitude(), c.homeLatitude, 1e-4);
    EXPECT_NEAR(decoded->longitude(), c.homeLongitude, 1e-4);
    EXPECT_EQ(decoded->hour(), state().hour());
  }
}

// Corruption must actually occur and cause checksum failures. Even so, more than 200 of the
// roughly 300 status frames in 30 s must arrive, and every one that parses must be a valid frame.
TEST_F(SimulatedApTest, CorruptBytesAreSurvivedByTheStationsParser) {
  SimConfig c = config();
  c.corruptProbability = 0.002;
  start(c);
  run(30);
  size_t corrupted = 0;
  for (const auto& f : sent) corrupted += f.corruptedBytes;
  EXPECT_GT(corrupted, 0u);
  EXPECT_GT(parser.stats().checksumFailures, 0u);
  EXPECT_GT(count(T::Stp), 200u) << "most status frames still arrive";
  for (const auto& f : framesOf(T::Stp)) EXPECT_TRUE(AircraftState::fromBytes(f).isValidFrame());
}

// A dropped echo appears only as a lost entry in sent and in the droppedEchoes counter. The point
// itself is still stored.
TEST_F(SimulatedApTest, LostEchoesAreReportedButNotSent) {
  SimConfig c = config();
  c.dropEchoProbability = 1.0;
  start(c);
  send(pathPointCommand(pathPoint(1, 10, 10, 20)));
  EXPECT_EQ(count(T::Setd), 0u);
  EXPECT_EQ(ap->droppedEchoes(), 1u);
  ASSERT_FALSE(sent.empty());
  EXPECT_TRUE(sent.back().lost);
  EXPECT_EQ(ap->path().points().size(), 1u) << "the point is stored all the same";
}

// With the fault on, the echoed altitude is 121 for the 120 that was sent, and only the altitude
// differs. The echo's checksum is recomputed, so the parser accepts it. sent marks the frame wrong
// and names point 7, while the store keeps 120.
TEST_F(SimulatedApTest, WrongEchoesCarryAnotherAltitudeWithAGoodChecksum) {
  SimConfig c = config();
  c.wrongEchoProbability = 1.0;
  start(c);
  send(pathPointCommand(pathPoint(7, 10, 10, 120)));
  const auto echoes = framesOf(T::Setd);
  ASSERT_EQ(echoes.size(), 1u) << "the station's parser took it: its checksum holds";
  int32_t altitude;
  std::memcpy(&altitude, &echoes[0][14], 4);
  EXPECT_EQ(altitude, 121);
  EXPECT_EQ(echoes[0][5], 7);
  EXPECT_EQ(readF32(echoes[0], 6), pathPoint(7, 10, 10, 120).latitude) << "only the altitude differs";
  ASSERT_FALSE(sent.empty());
  EXPECT_TRUE(sent.back().wrong);
  EXPECT_EQ(sent.back().point, 7);
  EXPECT_EQ(ap->wrongEchoes(), 1u);
  ASSERT_NE(ap->path().point(7), nullptr);
  EXPECT_EQ(ap->path().point(7)->altitude, 120) << "the AP stored what it got";

  // Without the fault every echo names its point and is right.
  start(config());
  send(pathPointCommand(pathPoint(2, 10, 10, 120)));
  ASSERT_FALSE(sent.empty());
  EXPECT_FALSE(sent.back().wrong);
  EXPECT_EQ(sent.back().point, 2);
}

// PathStore::framesOf writes the path into the config as stored frames. The AP starts with count 3
// and reports it in the status frame. The check echoes carry each field back, with snapshotMode at
// byte 18. A 256-point path is refused and leaves storedPath empty.
TEST_F(SimulatedApTest, APreloadedPathIsHeldCountedAndCheckedBack) {
  SkywayPath path;
  for (int i = 0; i < 3; ++i) {
    SkywayPoint p;
    p.latitude = 22.5 + i * 0.001;
    p.longitude = 113.9;
    p.altitude = 100 + i;
    p.speedCode = uint8_t(200 + i);
    p.circleTime = uint16_t(300 + i);
    p.snapshotMode = i;
    path.append(p);
  }
  SimConfig c = config();
  ASSERT_TRUE(PathStore::framesOf(path, c.storedPath));
  start(c);
  EXPECT_EQ(ap->path().count(), 3);
  run(0.2);
  EXPECT_EQ(state().storedWaypointCount(), 3);
  forget();
  EXPECT_EQ(send(plainCommand(kPathCheckCode)).effect, "3 path points echoed");
  const auto echoes = framesOf(T::Setd);
  ASSERT_EQ(echoes.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(echoes[i][5], i + 1);
    EXPECT_EQ(readF32(echoes[i], 6), float(22.5 + i * 0.001));
    int32_t altitude;
    std::memcpy(&altitude, &echoes[i][14], 4);
    EXPECT_EQ(altitude, 100 + i);
    EXPECT_EQ(echoes[i][24], 200 + i);
    EXPECT_EQ(echoes[i][25] | echoes[i][26] << 8, 300 + i);
    EXPECT_EQ(echoes[i][18], i);
  }

  SkywayPath tooLong;
  for (int i = 0; i < 256; ++i) tooLong.append(SkywayPoint{});
  EXPECT_FALSE(PathStore::framesOf(tooLong, c.storedPath));
  EXPECT_TRUE(c.storedPath.empty());
}

// After silenceAfterS of 2 s, status frames stop at about 20, but commands are still handled.
TEST_F(SimulatedApTest, SilentAfterItsTimeButStillListening) {
  SimConfig c = config();
  c.silenceAfterS = 2.0;
  start(c);
  run(3);
  const size_t frames = count(T::Stp);
  EXPECT_NEAR(double(frames), 20, 1);
  run(2);
  EXPECT_EQ(count(T::Stp), frames);
  EXPECT_EQ(send("Init setup").effect, "settings state");
}

// On the ground the status reports the configured mounting angles. Hovering level in the air, roll
// and pitch stay within 1° of zero.
TEST_F(SimulatedApTest, AnAskewMountingShowsOnTheGroundAndNotInTheAir) {
  run(0.5);
  EXPECT_EQ(state().rollDeg(), 0);
  EXPECT_EQ(state().pitchDeg(), 0);

  SimConfig c = config();
  c.mountRollDeg = -3;
  c.mountPitchDeg = 5;
  start(c);
  run(0.5);
  EXPECT_EQ(state().rollDeg(), -3);
  EXPECT_EQ(state().pitchDeg(), 5);
  waitForFix();
  send("  Auto   Take Off");
  ASSERT_TRUE(runUntil([](const AircraftState& s) { return s.altitudeWholeM() >= 30; }, 40));
  run(3);
  EXPECT_LE(std::abs(state().rollDeg()), 1) << "hovering level, the mounting is not added";
  EXPECT_LE(std::abs(state().pitchDeg()), 1);
}

// The first case uses the 10 s and 5.05 V defaults. The waits reach 0.2 s before the loss, 0.2 s
// into it and 0.2 s before its end. The satellites must be above 5, then 3 with no position, then
// above 5 again 5 s after the loss ends.
TEST_F(SimulatedApTest, AGpsLossDropsTheSatellitesToThreeForItsTimeAndTheSupplyIsAsAsked) {
  struct Case {
    double at, forS, volts;
  };
  for (const Case& c : {Case{5, 10, 5.05}, Case{6, 2, 4.4}}) {
    SCOPED_TRACE(c.at);
    SimConfig config = this->config();
    config.gpsLossAtS = c.at;
    config.gpsLossForS = c.forS;
    config.supplyVolts = c.volts;
    start(config);
    run(c.at - 0.2);
    EXPECT_GT(state().satellites(), 5);
    EXPECT_NEAR(state().supplyVolts(), c.volts, 0.005);
    run(0.4);
    EXPECT_EQ(state().satellites(), 3);
    EXPECT_FALSE(state().hasPosition());
    run(c.forS - 0.4);
    EXPECT_EQ(state().satellites(), 3);
    run(5);
    EXPECT_GT(state().satellites(), 5);
  }
}

// A local SimulatedAp with 1% corruption takes off at tick 60, that is after 3 s. The same seed
// must give identical bytes, including where corruption falls, and another seed different ones.
TEST_F(SimulatedApTest, TheSameSeedRepeatsTheSameFlight) {
  auto flight = [](uint64_t seed) {
    SimConfig c = config();
    c.seed = seed;
    c.corruptProbability = 0.01;
    SimulatedAp ap(c);
    DownlinkBytes all;
    for (int i = 0; i < 200; ++i) {
      if (i == 60) ap.receive(buildCommand(*findCommand("  Auto   Take Off")));
      ap.tick(0.05);
      for (const auto& f : ap.takeOutput()) all.insert(all.end(), f.bytes.begin(), f.bytes.end());
    }
    return all;
  };
  EXPECT_EQ(flight(3), flight(3));
  EXPECT_NE(flight(3), flight(4));
}

// Setting apVersion to exactly kNewFirmwareAbove selects old firmware. Only new firmware reads the
// speed code so that the point is circled, reaching the waypoint-circling mode within 60 s.
TEST_F(SimulatedApTest, OldFirmwareCirclesOnlyWhenTheCircleFlagIsSet) {
  for (const bool oldFirmware : {false, true}) {
    SCOPED_TRACE(oldFirmware ? "old" : "new");
    SimConfig c = config();
    if (oldFirmware) c.apVersion = SimConfig::kNewFirmwareAbove;
    start(c);
    waitForFix();
    PathPointFrameFields p = pathPoint(1, 15, 0, 10);
    p.circleTime = 5;
    p.speedCode = 90;  // new firmware: 3.6 m/s; old firmware: no circle flag
    send(pathPointCommand(p));
    send(pathCountCommand(1));
    send("Enable Skyway");
    const bool circled = runUntil([](const AircraftState& s) { return s.flightMode() == kWaypointCirclingMode; }, 60);
    EXPECT_EQ(circled, !oldFirmware);
    EXPECT_EQ(state().apVersion(), c.apVersion);
  }
}

// Table bytes are 255 − i. No P2t frame goes out before the station's first command. Two reads
// then yield exactly one, carrying the table from byte 4.
TEST_F(SimulatedApTest, ParameterTableGoesOutOnceAfterTheFirstFrame) {
  SimConfig c = config();
  ParameterTable table;
  for (size_t i = 0; i < table.size(); ++i) table[i] = uint8_t(255 - i);
  c.parameterTable = table;
  start(c);
  run(0.5);
  EXPECT_EQ(count(T::P2t), 0u) << "nothing before the station speaks";
  send(plainCommand(kParameterReadCode));
  send(plainCommand(kParameterReadCode));
  const auto tables = framesOf(T::P2t);
  ASSERT_EQ(tables.size(), 1u);
  EXPECT_TRUE(std::equal(table.begin(), table.end(), tables[0].begin() + 4));
}

// With both faults certain, the read replies appear only as lost Par and Pur entries in sent. Each
// write reports "lost: …" and changes nothing: the compass does not start, and the parameters and
// mixing keep their defaults.
TEST_F(SimulatedApTest, DroppedRepliesAndLostWritesAreLoggedNotActedOn) {
  SimConfig c = config();
  c.dropReplyProbability = 1.0;
  c.loseWritesProbability = 1.0;
  start(c);
  send(plainCommand(kParameterReadCode));
  send(plainCommand(kMixingReadCode));
  EXPECT_EQ(count(T::Par) + count(T::Pur), 0u);
  size_t lost = 0;
  for (const OutgoingFrame& f : sent) lost += f.lost && (f.tag == T::Par || f.tag == T::Pur);
  EXPECT_EQ(lost, 2u);

  std::array<uint8_t, kParameterGroupSize> block;
  block.fill(7);
  std::array<uint8_t, kBlockDataSize> column;
  column.fill(9);
  EXPECT_EQ(send(parameterGroupCommand(block)).effect, "lost: parameter write");
  EXPECT_EQ(send(defaultParametersCommand()).effect, "lost: default parameters");
  EXPECT_EQ(send(blockCommand(kMixingColumnCodes[0], column)).effect, "lost: mixing column");
  EXPECT_EQ(send(bytePairCommand(kCompassCommandA, kCompassHorizontalStep)).effect, "lost: compass step");
  EXPECT_FALSE(ap->compass().running());
  EXPECT_EQ(ap->parameters().set(), ParameterStore::defaultSet());
  EXPECT_EQ(ap->parameters().mixing(), ParameterStore::defaultMixing());
}

}  // namespace
}  // namespace tarsel::sim
