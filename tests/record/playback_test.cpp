/*
 * Tests opening a recording as a run of whole flight records and playing it through a state
 * publisher and a map page, with a clock the test controls. The fixture writes a sample file and
 * starts playback. It advances time by stepping to each due tick, and logs the playback events and
 * the records the publisher's handler receives. The tests cover which files are refused and why,
 * tick timing per speed position, pause, late wake-ups, stepping and seeking. Seeking is also
 * tried on a file big enough to overflow 32-bit products, and on a file that grows or shrinks
 * while it plays.
 */
#include "record/playback.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <fstream>

#include "link/state_publisher.h"
#include "map/aircraft_marker.h"
#include "record/sample_records.h"
#include "support/recording_map_page.h"
#include "support/scripted_dialogs.h"
#include "support/temp_dir.h"

namespace tarsel {
namespace {

using test::RecordingMapPage;
using test::ScriptedDialogs;
using test::TempDir;

// Zeroes the four floats at offsets 4, 8, 12 and 16, latitude and longitude among them, then
// reseals the checksum, so the record still passes as a status record but has no position.
AircraftState withoutPosition(int i) {
  AircraftState s = test::sampleState(i);
  for (size_t offset : {4, 8, 12, 16}) s.setF32(offset, 0.0f);
  s.sealChecksum();
  return s;
}

// Records 0-2 without a position, 3-11 status records except 6 (checksum
// broken) and 8 (no tag: a record made from an NMEA sentence, byte 98 = 0, whose
// checksum happens to hold), then a 40-byte tail.
constexpr size_t kRecords = 12;
constexpr size_t kBadChecksum = 6;
constexpr size_t kNoTag = 8;

// Twelve records of 99 bytes, then a 40-byte tail that no whole record covers, so the file is 1188
// + 40 = 1228 bytes.
std::string sampleRecording() {
  std::string bytes;
  for (size_t i = 0; i < kRecords; ++i) {
    AircraftState s = i < 3 ? withoutPosition(int(i)) : test::sampleState(int(i));
    // XOR with a nonzero byte makes the stored checksum differ from the computed one.
    if (i == kBadChecksum) s.bytes()[AircraftState::kChecksumOffset] ^= 0x5a;
    if (i == kNoTag) {
      s.bytes()[0] = 'X';
      // Clearing byte 97 first keeps its old value out of the computed sum that is then negated
      // into it.
      s.bytes()[97] = 0;
      s.bytes()[97] = uint8_t(-s.computedChecksum());  // sum of 0..97 is now 0
      s.bytes()[98] = 0;
    }
    bytes += test::bytesOf(s);
  }
  return bytes + std::string(40, '\x11');
}

// Playback's clock returns now, which the tests set by hand. The publisher's handler logs each
// shown record by sample index, and the listener logs every playback event.
struct Fixture {
  TempDir dir;
  FlightLog log{16};
  StatePublisher publisher{log};
  RecordingMapPage map;
  ScriptedDialogs dialogs;
  int64_t now = 1000;
  Playback playback{publisher, map, dialogs, [this] { return now; }};
  std::vector<PlaybackEvent> events;
  std::vector<int> shownLatitudeKeys;  // which records the per-record handler got, by sample index

  explicit Fixture(const std::string& bytes = sampleRecording()) {
    test::writeFile(dir / "f.hj", bytes);
    playback.setListener([this](const PlaybackEvent& e) { events.push_back(e); });
    publisher.setRecordHandler([this](const AircraftState& s) { shownLatitudeKeys.push_back(sampleIndex(s)); });
  }
  // Inverts the sample latitude 22.5 + 0.001 × i, with lround absorbing float error: 22.507 gives
  // 7, and a zeroed latitude gives -22500.
  static int sampleIndex(const AircraftState& s) { return int(std::lround((s.latitude() - 22.5f) / 0.001f)); }
  bool start() {
    std::string error;
    auto file = PlaybackFile::open((dir / "f.hj").string(), error);
    EXPECT_TRUE(file) << error;
    if (!file) return false;
    playback.start(std::move(file));
    return true;
  }
  // Each pass sets the clock to the next due time before ticking, so no tick runs late. The loop
  // ends when nothing is due or the next due time is past t, and the clock then rests at t.
  void runUntil(int64_t t) {
    // A perfect timer: wakes at each due time.
    while (playback.nextDueMs() && *playback.nextDueMs() <= t) {
      now = *playback.nextDueMs();
      playback.tick();
    }
    now = t;
  }
  std::vector<size_t> indices(PlaybackEvent::Kind kind) const {
    std::vector<size_t> out;
    for (const PlaybackEvent& e : events)
      if (e.kind == kind) out.push_back(e.index);
    return out;
  }
};

// Each refusal message is the path followed by the reason. The nmea file is three all-zero records
// whose checksums hold but which carry no status tag.
TEST(PlaybackFile, CountsWholeRecordsAndRefusesWhatCannotPlay) {
  Fixture f;
  std::string error;
  auto file = PlaybackFile::open((f.dir / "f.hj").string(), error);
  ASSERT_TRUE(file) << error;
  EXPECT_EQ(file->count(), kRecords);
  EXPECT_EQ(file->tailBytes(), 40u);

  // The fifo and the folder exist but are not regular files, so they fail on type, not on absence.
  mkfifo((f.dir / "fifo").c_str(), 0600);
  std::filesystem::create_directory(f.dir / "folder");
  test::writeFile(f.dir / "empty.hj", "");
  test::writeFile(f.dir / "short.hj", std::string(98, '\0'));
  test::writeFile(f.dir / "nmea.hj", std::string(99 * 3, '\0'));  // checksums hold, no tag
  struct Case {
    const char* name;
    const char* reason;
  };
  const Case cases[] = {{"missing.hj", ": No such file or directory"},
                        {"fifo", ": not a regular file"},
                        {"folder", ": not a regular file"},
                        {"empty.hj", ": shorter than one flight record (99 bytes)"},
                        {"short.hj", ": shorter than one flight record (99 bytes)"},
                        {"nmea.hj", " holds no flight status records"}};
  for (const Case& c : cases) {
    const std::string path = (f.dir / c.name).string();
    error.clear();
    EXPECT_EQ(PlaybackFile::open(path, error), nullptr) << c.name;
    EXPECT_EQ(error, path + c.reason);
  }
}

TEST(Playback, SkipsLeadingEmptyRecordsThenShowsOnePerTickRefusingBadRecords) {
  Fixture f;
  ASSERT_TRUE(f.start());
  // Record 3 is the first with a position: current, not shown.
  EXPECT_EQ(f.playback.cursor(), 3u);
  EXPECT_EQ(Fixture::sampleIndex(f.publisher.currentState()), 3);
  EXPECT_TRUE(f.shownLatitudeKeys.empty());
  EXPECT_EQ(f.playback.periodMs(), kInitialPlaybackPeriodMs);

  // 2000 ms holds 20 ticks of 100 ms, more than the eight records after record 3 need.
  f.runUntil(1000 + 100 * 20);
  // Records 6 and 8 are refused and reported as skipped, so six of the eight remaining records
  // reach the handler.
  EXPECT_EQ(f.shownLatitudeKeys, (std::vector<int>{4, 5, 7, 9, 10, 11}));
  EXPECT_EQ(f.indices(PlaybackEvent::Kind::Skipped), (std::vector<size_t>{kBadChecksum, kNoTag}));
  // One record per due tick, at 100 ms steps from the start.
  ASSERT_GE(f.events.size(), 8u);
  for (size_t k = 0; k < 8; ++k) {
    EXPECT_EQ(f.events[k].atMs, 1000 + 100 * int64_t(k + 1));
    // The timeline value is index × 32768 / 12, truncated: record 4 gives 10922 and record 11
    // gives 30037.
    EXPECT_EQ(f.events[k].slider, int((4 + k) * 32768 / kRecords));
  }
  EXPECT_EQ(f.playback.cursor(), kRecords - 1);
  // At the end ticks only set the timeline again.
  EXPECT_EQ(f.events.back().kind, PlaybackEvent::Kind::AtEnd);
  EXPECT_TRUE(f.playback.active());
}

// For example, position 0 gives 10 × 2^8 = 2560, and position 17 gives 10 / √2 ≈ 7.07, truncated
// to 7.
TEST(Playback, SpeedPositionsGiveTheirPeriodsAndRecordsPerSecond) {
  // By hand: 10 x 2^((16 - p) / 2) below the middle, 10 / 2^((p - 16) / 2) above, truncated.
  const int expected[kSpeedMax + 1] = {2560, 1810, 1280, 905, 640, 452, 320, 226, 160, 113, 80,
                                       56,   40,   28,   20,  14,  10,  7,   5,   3,   2,   1,
                                       1,    0,    0,    0,   0,   0,   0,   0,   0,   0,   0};
  for (int p = 0; p <= kSpeedMax; ++p) {
    EXPECT_EQ(playbackPeriodMs(p), expected[p]) << p;
    // The records shown in 1 s of a long enough file.
    std::string bytes;
    for (int i = 0; i < 1200; ++i) bytes += test::bytesOf(test::sampleState(i));
    Fixture f(bytes);
    f.playback.setSpeed(p);
    ASSERT_TRUE(f.start());
    f.runUntil(1000 + 1000);
    // The count is taken from the timer period derived from the playback period, because positions
    // from 23 upward give a playback period of 0 ms.
    EXPECT_EQ(f.shownLatitudeKeys.size(), size_t(1000 / timerPeriodMs(expected[p]))) << p;
  }
}

TEST(Playback, PauseHoldsTicksAndResumeRunsAtTheNewSpeedWithoutABurst) {
  Fixture f;
  ASSERT_TRUE(f.start());
  // By 1100 the first tick has shown record 4.
  f.runUntil(1100);
  ASSERT_EQ(f.shownLatitudeKeys.size(), 1u);
  f.playback.togglePause();
  f.playback.setSpeed(18);  // 5 ms
  f.runUntil(5000);
  EXPECT_EQ(f.shownLatitudeKeys.size(), 1u);
  // Steps work while paused.
  f.playback.next();
  EXPECT_EQ(f.shownLatitudeKeys, (std::vector<int>{4, 5}));
  f.playback.togglePause();
  f.events.clear();
  // Resumed at 5000 with a 5 ms period, the ticks fall at 5005 and 5010 instead of catching up on
  // the time spent paused.
  f.runUntil(5000 + 10);
  ASSERT_EQ(f.events.size(), 2u);
  EXPECT_EQ(f.events[0].atMs, 5005);
  EXPECT_EQ(f.events[1].atMs, 5010);
}

TEST(Playback, LateWakeUpsDispatchWhatFellDueUpToTheirLimit) {
  std::string bytes;
  for (int i = 0; i < 400; ++i) bytes += test::bytesOf(test::sampleState(i));
  Fixture f(bytes);
  f.playback.setSpeed(16);  // 10 ms
  ASSERT_TRUE(f.start());
  f.now = 1000 + 55;  // five ticks fell due
  f.playback.tick();
  EXPECT_EQ(f.shownLatitudeKeys.size(), 5u);
  EXPECT_EQ(*f.playback.nextDueMs(), 1060);
  // 1060 + 1500 = 2560 leaves 151 due times, from 1060 to 2560 in 10 ms steps. One tick dispatches
  // at most 100 of them and then schedules the next tick from now.
  f.now = 1060 + 10 * 150;  // 151 fell due: 100, then the timing starts again
  f.playback.tick();
  // The five from the first late tick plus the 100 from this one.
  EXPECT_EQ(f.shownLatitudeKeys.size(), 105u);
  EXPECT_EQ(*f.playback.nextDueMs(), f.now + 10);
  // Never skipping: every record in order.
  for (size_t i = 0; i < f.shownLatitudeKeys.size(); ++i) EXPECT_EQ(f.shownLatitudeKeys[i], int(i + 1));
}

TEST(Playback, StepsStopAtBothEnds) {
  Fixture f;
  ASSERT_TRUE(f.start());
  f.playback.seek(0, 100);
  EXPECT_EQ(f.playback.cursor(), 0u);
  f.playback.previous();
  EXPECT_EQ(f.playback.cursor(), 0u);
  f.playback.next();  // record 1 has no position but is a status record: shown
  EXPECT_EQ(f.shownLatitudeKeys.back(), Fixture::sampleIndex(withoutPosition(1)));
  f.events.clear();
  for (int i = 0; i < 20; ++i) f.playback.next();
  // Twenty steps are more than the records left, and the cursor stops on the last one.
  EXPECT_EQ(f.playback.cursor(), kRecords - 1);
  // The bad records moved the cursor and left the timeline alone.
  for (const PlaybackEvent& e : f.events)
    EXPECT_EQ(e.slider.has_value(), e.kind == PlaybackEvent::Kind::Shown) << e.index;
  f.playback.previous();
  EXPECT_EQ(f.playback.cursor(), kRecords - 2);
}

TEST(Playback, SeekPlacesTheAircraftAtTheRecordBeforeAndTheNextTickShowsTheOneAfter) {
  Fixture f;
  ASSERT_TRUE(f.start());
  f.map.calls.clear();
  // Position p targets p x 12 / 32768: 16384 -> record 6, the bad one.
  f.playback.seek(16384, 100);
  EXPECT_EQ(f.playback.cursor(), 6u);
  // A seek clears the drawn line and places the plane once, using record 5, the one before the
  // target.
  ASSERT_EQ(f.map.functions(), (std::vector<std::string>{"clearlineStringplane", "setplane"}));
  const AircraftState five = test::sampleState(5);
  EXPECT_EQ(f.map.calls[1].args, seekPlaneArguments(five, 100));
  EXPECT_EQ(f.map.calls[1].args[2], "225.250000");  // 125.25 m at offset 12, plus 100
  EXPECT_EQ(f.map.calls[1].args[3], std::to_string(five.currentWaypointIndex()));
  EXPECT_TRUE(f.shownLatitudeKeys.empty());  // nothing passed over is shown or recorded
  f.runUntil(f.now + 100);
  // Record 6 is refused, so the first tick after the seek shows 7.
  EXPECT_EQ(f.shownLatitudeKeys, (std::vector<int>{7}));
  // At 0 the current record stays as it was.
  f.playback.seek(0, 0);
  EXPECT_EQ(Fixture::sampleIndex(f.publisher.currentState()), 7);
}

// 32767 × 677,864 ≈ 2.2 × 10^10, beyond 2^32, so the expected values are computed with 64-bit
// products.
TEST(Playback, SeeksAcrossABigFileLandInPlace) {
  // 677,864 records: in 32 bits 32767 x count overflows.
  constexpr size_t kCount = 677'864;
  TempDir dir;
  {
    std::ofstream out(dir / "big.hj", std::ios::binary);
    const std::string record = test::bytesOf(test::sampleState(1));
    for (size_t i = 0; i < kCount; ++i) out << record;
  }
  FlightLog log{16};
  StatePublisher publisher{log};
  RecordingMapPage map;
  ScriptedDialogs dialogs;
  // The clock stays at 0 and no tick is run: only seeks move the cursor.
  Playback playback(publisher, map, dialogs, [] { return int64_t(0); });
  std::string error;
  playback.start(PlaybackFile::open((dir / "big.hj").string(), error));
  for (int p : {1, 16384, kTimelineMax}) {
    playback.seek(p, 0);
    EXPECT_EQ(playback.cursor(), size_t(uint64_t(p) * kCount / 32768)) << p;
    EXPECT_EQ(playback.timelinePosition(), int(uint64_t(playback.cursor()) * 32768 / kCount));
  }
  // The last seek lands at 677,843, which is 32767 × 677,864 / 32768 truncated.
  EXPECT_EQ(playback.cursor(), 677'843u);
}

TEST(Playback, AFileStillGrowingKeepsItsCountAndAShortenedOneStopsCleanly) {
  Fixture f;
  ASSERT_TRUE(f.start());
  {
    std::ofstream out(f.dir / "f.hj", std::ios::binary | std::ios::app);
    for (int i = 0; i < 5; ++i) out << test::bytesOf(test::sampleState(50 + i));
  }
  f.runUntil(f.now + 100 * 30);
  // Records appended after opening are not counted: the count stays at the 12 found when the file
  // was opened.
  EXPECT_EQ(f.playback.count(), kRecords);
  EXPECT_EQ(f.playback.cursor(), kRecords - 1);

  f.playback.seek(0, 0);
  bool ended = false;
  f.playback.setEndedListener([&] { ended = true; });
  // Cutting the file to two records makes the next tick end playback. The ended listener fires,
  // count and cursor drop to 0, the map gets only the clearing call, and one dialog reports the
  // shortening.
  ASSERT_EQ(truncate((f.dir / "f.hj").c_str(), 99 * 2), 0);
  f.map.calls.clear();
  f.runUntil(f.now + 100);
  EXPECT_TRUE(ended);
  EXPECT_FALSE(f.playback.active());
  EXPECT_EQ(f.playback.count(), 0u);
  EXPECT_EQ(f.playback.cursor(), 0u);
  EXPECT_EQ(f.map.functions(), (std::vector<std::string>{"clearlineStringplane"}));
  ASSERT_EQ(f.dialogs.messages.size(), 1u);
  EXPECT_NE(f.dialogs.messages[0].text.find("was shortened"), std::string::npos);
  // Nothing more happens.
  f.playback.next();
  f.playback.seek(100, 0);
  f.playback.tick();
  // The single map call is still the clearing one from the end.
  EXPECT_EQ(f.map.calls.size(), 1u);
}

}  // namespace
}  // namespace tarsel
