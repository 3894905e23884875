/*
 * Checks PathTransfer, which uploads a path to the AP and compares the AP's echoes with it.
 * upload(true) marks every point 1. Each tick() sends one 'S' frame for the next point, marking it
 * 3, and resends a point that stays unconfirmed. A matching onEcho confirms a point, setting
 * uploadState 2, checked 1 and map colour 1. Once all points are confirmed, the count goes out as
 * 'T' on each tick until onApPointCount reports it. Silence, twenty sends, ten count tries, a
 * closed connection or cancel() end the upload with a warning, and downloadAndCheck() sends 'R'
 * and records per-point results.
 */
#include "path/path_transfer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "link/frames/downlink_builders.h"
#include "support/path_echo.h"
#include "support/recording_map_page.h"
#include "support/scripted_dialogs.h"

namespace tarsel {
namespace {

using Outcome = PointCheckResult::Outcome;
using test::echoOf;

SkywayPoint point(double lat, double lon, int32_t altitude) {
  SkywayPoint p;
  p.latitude = lat;
  p.longitude = lon;
  p.altitude = altitude;
  p.snapshotMode = 2;
  p.speedCode = 150;
  p.circleTime = 300;
  return p;
}

// Every test starts with a three-point path at altitudes 100, 110 and 120. Frames are captured
// through the send callback.
class PathTransferTest : public ::testing::Test {
 public:
  void SetUp() override {
    for (int i = 0; i < 3; ++i) path.append(point(22.5 + i * 0.01, 113.9 + i * 0.01, 100 + i * 10));
  }

  // What went out, by code: 'S' with its point number, 'T' with its count, 'R'.
  struct Sent {
    char code;
    int value;
    bool operator==(const Sent&) const = default;
  };
  std::vector<Sent> sentSince(size_t from = 0) const {
    std::vector<Sent> out;
    // Byte 5 of a sent frame is its code and byte 6 its value. For 'S' that is the point number
    // counted from 1, and for 'T' the count.
    for (size_t i = from; i < frames.size(); ++i) out.push_back({char(frames[i][5]), frames[i][6]});
    return out;
  }
  // The echo's number counts from 1, so echo(1) answers path[0].
  void echo(size_t number) { echoFields(echoOf(path[number - 1], number)); }
  void echoFields(const PathEchoFields& e) {
    DownlinkBytes frame = pathEchoFrame(e);
    transfer.onEcho(frame);
  }
  // Returns the colour given to point index in the last setSkyWayPTcolor call, or -1 if the point
  // was never coloured.
  int colour(size_t index) const {
    int last = -1;
    for (const auto& c : map.calls) {
      if (c.function == "setSkyWayPTcolor" && c.args[0] == std::to_string(index)) last = std::stoi(c.args[1]);
    }
    return last;
  }
  std::vector<int32_t> states() const {
    std::vector<int32_t> out;
    for (const SkywayPoint& p : path.points()) out.push_back(p.uploadState);
    return out;
  }
  // Runs the upload to the end with every echo at once and the AP taking the count.
  void confirmAll() {
    for (size_t i = 1; i <= path.size(); ++i) {
      transfer.tick();
      echo(i);
    }
  }

  SkywayPath path;
  test::RecordingMapPage map;
  test::ScriptedDialogs dialogs;
  std::vector<std::vector<uint8_t>> frames;
  PathTransfer transfer{path, map, dialogs,
                        [this](std::span<const uint8_t> f) { frames.emplace_back(f.begin(), f.end()); }};
};

// Traces a full upload: three 'S' frames, then 'T' with count 3 until the AP reports 3.
TEST_F(PathTransferTest, ThreePointsOnePerTickThenTheCount) {
  uint64_t revision = path.revision();
  ASSERT_TRUE(transfer.upload(true));
  EXPECT_EQ(states(), (std::vector<int32_t>{1, 1, 1}));
  transfer.tick();
  transfer.tick();
  // The next point goes out before the last echo is back.
  EXPECT_EQ(sentSince(), (std::vector<Sent>{{'S', 1}, {'S', 2}}));
  echo(1);
  echo(2);
  transfer.tick();
  echo(3);
  // Colour and checked follow each confirmation; path[1] has checked set after echo 2.
  EXPECT_EQ(states(), (std::vector<int32_t>{2, 2, 2}));
  EXPECT_EQ(colour(0), 1);
  EXPECT_EQ(colour(2), 1);
  EXPECT_EQ(path[1].checked, 1);
  // The phase changes only on the tick after the last echo, and that tick sends the count.
  EXPECT_EQ(transfer.phase(), UploadPhase::SendingPoints);
  transfer.tick();
  EXPECT_EQ(transfer.phase(), UploadPhase::WaitingForCount);
  EXPECT_EQ(sentSince(3), (std::vector<Sent>{{'T', 3}}));
  EXPECT_EQ(progressText(transfer.progress()), "Waiting for the AP to take 3 points");
  // Phase 2 repeats the count every tick until the AP reports it.
  transfer.tick();
  // A reported count of 2 is not the 3 sent, so the next tick repeats 'T'.
  transfer.onApPointCount(2);
  transfer.tick();
  EXPECT_EQ(sentSince(3), (std::vector<Sent>{{'T', 3}, {'T', 3}, {'T', 3}}));
  transfer.onApPointCount(3);
  transfer.tick();
  EXPECT_FALSE(transfer.uploading());
  // Six frames went out: three points and three counts. The tick after the AP reports 3 sends
  // nothing and ends the upload.
  EXPECT_EQ(frames.size(), 6u);
  ASSERT_TRUE(transfer.ended());
  EXPECT_TRUE(transfer.ended()->success);
  EXPECT_EQ(transfer.ended()->message, "Path uploaded: 3 points confirmed by the AP");
  ASSERT_EQ(dialogs.hints.size(), 1u);
  // The success message is also shown as a hint, with 5000 as its second value.
  EXPECT_EQ(dialogs.hints[0], (std::pair<std::string, int>{"Path uploaded: 3 points confirmed by the AP", 5000}));
  // The transfer's own states and marks leave the path unchanged.
  EXPECT_EQ(path.revision(), revision);
}

// When the AP already reports 3 before the upload, no 'T' frame is sent at all.
TEST_F(PathTransferTest, FinishesWithoutTheCountWhenTheApAlreadyHoldsIt) {
  transfer.onApPointCount(3);
  ASSERT_TRUE(transfer.upload(true));
  confirmAll();
  transfer.tick();
  EXPECT_FALSE(transfer.uploading());
  EXPECT_EQ(sentSince(), (std::vector<Sent>{{'S', 1}, {'S', 2}, {'S', 3}}));
  EXPECT_TRUE(transfer.ended()->success);
}

// Layout after the code and number bytes: latitude float at 7, longitude float at 11, altitude
// starting at 15, circle time as a little-endian 16-bit value at 19 and 20, speed at 21, and
// snapshot at 22.
TEST_F(PathTransferTest, PointFrameCarriesThePointsFields) {
  ASSERT_TRUE(transfer.upload(true));
  transfer.tick();
  ASSERT_EQ(frames.size(), 1u);
  const auto& f = frames[0];
  float lat, lon;
  std::memcpy(&lat, &f[7], 4);
  std::memcpy(&lon, &f[11], 4);
  EXPECT_EQ(lat, float(path[0].latitude));
  EXPECT_EQ(lon, float(path[0].longitude));
  EXPECT_EQ(f[15], 100);
  // Circle time 300 needs both bytes: 0x2C low and 0x01 high.
  EXPECT_EQ(f[19] | f[20] << 8, 300);
  EXPECT_EQ(f[21], 150);
  EXPECT_EQ(f[22], 2);
}

TEST_F(PathTransferTest, LostEchoIsResentOnTheFourthTick) {
  // A one-point path keeps the ticks plain.
  while (path.size() > 1) path.remove(1);
  ASSERT_TRUE(transfer.upload(true));
  transfer.tick();  // sent
  // The point count counts as hearing from the AP, so this test does not reach the silence stop.
  transfer.onApPointCount(0);
  for (int i = 0; i < 3; ++i) transfer.tick();
  EXPECT_EQ(frames.size(), 1u);
  // Three quiet ticks pass after the send, and the fourth tick resends point 1 and counts one
  // resend.
  transfer.tick();
  EXPECT_EQ(sentSince(), (std::vector<Sent>{{'S', 1}, {'S', 1}}));
  EXPECT_EQ(transfer.progress().resends, 1);
  EXPECT_EQ(resendText(transfer.progress()), "1 resent");
  EXPECT_EQ(progressText(transfer.progress()), "Uploading path: 0 of 1 points confirmed");
}

// Each case runs a check of point 1 against an echo with one field changed.
TEST_F(PathTransferTest, EchoComparison) {
  struct Case {
    const char* name;
    std::function<void(PathEchoFields&)> change;
    bool confirms;
    std::string field;
  };
  // 22.5 is exact in float; the offsets land on their own side of the limit.
  std::vector<Case> cases = {
      {"same", [](PathEchoFields&) {}, true, ""},
      {"latitude 0.0001 off", [](PathEchoFields& e) { e.latitude = float(22.5 + 0.0001); }, true, ""},
      {"latitude 0.0002 off", [](PathEchoFields& e) { e.latitude = float(22.5 + 0.0002); }, false, "latitude"},
      {"longitude 0.0003 off", [](PathEchoFields& e) { e.longitude = float(113.9 - 0.0003); }, false, "longitude"},
      {"altitude", [](PathEchoFields& e) { e.altitude += 1; }, false, "altitude"},
      {"snapshot", [](PathEchoFields& e) { e.snapshotMode = 258; }, false, "snapshot mode"},
      {"speed top bit", [](PathEchoFields& e) { e.speedCode ^= 0x80; }, false, "speed code"},
      {"circle high byte", [](PathEchoFields& e) { e.circleTime += 256; }, false, "circle time"},
      {"reserved not compared",
       [](PathEchoFields& e) {
         e.reservedWord = 7;
         e.reserved1 = 9;
       },
       true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // reset() clears the previous case's marks and results.
    transfer.reset();
    PathEchoFields e = echoOf(path[0], 1);
    c.change(e);
    transfer.downloadAndCheck();
    echoFields(e);
    // A mismatch leaves the point unconfirmed with uploadState 0 and colour 0, and names the field
    // in the result.
    EXPECT_EQ(path[0].checked, c.confirms ? 1 : 0);
    EXPECT_EQ(path[0].uploadState, c.confirms ? 2 : 0);
    EXPECT_EQ(colour(0), c.confirms ? 1 : 0);
    EXPECT_EQ(transfer.checkResults()[0].outcome, c.confirms ? Outcome::Match : Outcome::Differs);
    EXPECT_EQ(transfer.checkResults()[0].field, c.field);
  }
}

// Echoes numbered 0 and 4 fall outside 1..3, and a frame one byte short is ignored as well.
TEST_F(PathTransferTest, EchoesOutsideThePathAndShortFramesAreIgnored) {
  ASSERT_TRUE(transfer.upload(true));
  transfer.tick();
  size_t calls = map.calls.size();
  PathEchoFields zero = echoOf(path[0], 0);
  echoFields(zero);
  echoFields(echoOf(path[0], 4));
  DownlinkBytes shortFrame = pathEchoFrame(echoOf(path[0], 1));
  shortFrame.pop_back();
  transfer.onEcho(shortFrame);
  EXPECT_EQ(map.calls.size(), calls);
  // Point 1 stays at state 3, sent and waiting for its echo, and the other two stay at 1.
  EXPECT_EQ(states(), (std::vector<int32_t>{3, 1, 1}));
}

// A refused upload shows one message, sends nothing and leaves every point's state at 0.
TEST_F(PathTransferTest, RefusedUploadsSendNothingAndSayWhy) {
  EXPECT_FALSE(transfer.upload(false));
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(dialogs.messages[0].text, "Open a data connection to the AP first.");

  SkywayPath empty;
  PathTransfer none(empty, map, dialogs,
                    [this](std::span<const uint8_t> f) { frames.emplace_back(f.begin(), f.end()); });
  EXPECT_FALSE(none.upload(true));

  // This brings the path to 256 points, one over the most an upload takes.
  for (int i = 3; i < 256; ++i) path.append(point(22, 113, i));
  dialogs.messages.clear();
  EXPECT_FALSE(transfer.upload(true));
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_NE(dialogs.messages[0].text.find("256 points"), std::string::npos);
  // uploadPoint refuses as well while the path is too long, adding a second message.
  EXPECT_FALSE(transfer.uploadPoint(255));
  EXPECT_EQ(dialogs.messages.size(), 2u);
  transfer.tick();
  EXPECT_TRUE(frames.empty());
  EXPECT_FALSE(transfer.uploading());
  EXPECT_EQ(states()[0], 0);

  // 255 points are the most that can go.
  path.remove(255);
  EXPECT_TRUE(transfer.upload(true));
  EXPECT_TRUE(transfer.uploadPoint(254));
}

// Index 1 goes out as point number 2, three times at once, and no state changes. Index 3 is past
// the end and is refused.
TEST_F(PathTransferTest, SinglePointGoesOutThreeTimesWithoutStateChange) {
  EXPECT_TRUE(transfer.uploadPoint(1));
  EXPECT_EQ(sentSince(), (std::vector<Sent>{{'S', 2}, {'S', 2}, {'S', 2}}));
  EXPECT_EQ(states(), (std::vector<int32_t>{0, 0, 0}));
  EXPECT_FALSE(transfer.uploadPoint(3));
  EXPECT_EQ(frames.size(), 3u);
}

// Every stop: the point named, the reason, the mixed-path warning, and the
// unconfirmed points back to not sent with the confirmed ones still marked.
TEST_F(PathTransferTest, StopConditions) {
  struct Case {
    const char* name;
    std::function<void(PathTransfer&, PathTransferTest&)> run;
    std::string expected;
  };
  std::vector<Case> cases = {
      {"silence",
       [](PathTransfer& t, PathTransferTest& f) {
         // With only point 1 echoed, the upload stops after 10 s of ticks with nothing from the
         // AP.
         for (int i = 0; i < 40 && t.uploading(); ++i) {
           t.tick();
           if (i == 0) f.echo(1);
         }
       },
       "Path upload stopped at point 2 of 3 (1 confirmed): nothing has come from the AP for 10 s."},
      {"wrong echoes",
       [](PathTransfer& t, PathTransferTest& f) {
         PathEchoFields wrong = echoOf(f.path[1], 2);
         wrong.altitude = 121;
         for (int i = 0; i < 200 && t.uploading(); ++i) {
           t.tick();
           if (i == 0) f.echo(1);
           // Point 2's echo keeps coming back with altitude 121 instead of 110. The stop after
           // twenty sends also reports the last difference.
           f.echoFields(wrong);
         }
       },
       "Path upload stopped at point 2 of 3 (1 confirmed): the point went out 20 times without a matching "
       "echo.\nPoint 2 came back different: altitude: path 110, AP 121."},
      {"count not taken",
       [](PathTransfer& t, PathTransferTest& f) {
         f.confirmAll();
         for (int i = 0; i < 30 && t.uploading(); ++i) {
           t.tick();
           // The AP keeps reporting 1 instead of 3, so the count is tried ten times before the
           // stop.
           t.onApPointCount(1);
         }
       },
       "Path upload stopped with all 3 points confirmed (3 confirmed): the AP did not take the count after 10 "
       "tries (it reports 1 points)."},
      {"connection closed",
       [](PathTransfer& t, PathTransferTest& f) {
         t.tick();
         f.echo(1);
         t.connectionClosed();
       },
       "Path upload stopped at point 2 of 3 (1 confirmed): the data connection closed."},
      {"cancel",
       [](PathTransfer& t, PathTransferTest& f) {
         t.tick();
         f.echo(1);
         t.tick();
         t.cancel();
       },
       "Path upload stopped at point 2 of 3 (1 confirmed): cancelled."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    transfer.reset();
    dialogs.messages.clear();
    frames.clear();
    ASSERT_TRUE(transfer.upload(true));
    c.run(transfer, *this);
    EXPECT_FALSE(transfer.uploading());
    ASSERT_TRUE(transfer.ended());
    EXPECT_FALSE(transfer.ended()->success);
    std::string expected = c.expected + "\n" + std::string(kMixedPathWarning);
    EXPECT_EQ(transfer.ended()->message, expected);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, expected);
    EXPECT_EQ(path[0].uploadState, 2);
    EXPECT_EQ(colour(0), 1);
    // In that case all three points were confirmed before the stop, so the {2, 0, 0} states are
    // not checked.
    if (std::string(c.name) != "count not taken") {
      EXPECT_EQ(states(), (std::vector<int32_t>{2, 0, 0}));
    }
    // Nothing more goes out once stopped.
    size_t sent = frames.size();
    transfer.tick();
    EXPECT_EQ(frames.size(), sent);
  }
}

TEST_F(PathTransferTest, TwentySendsAndNotATwentyFirst) {
  ASSERT_TRUE(transfer.upload(true));
  for (int i = 0; i < 200 && transfer.uploading(); ++i) {
    transfer.tick();
    // Regular counts from the AP avoid the silence stop, so the twenty-send limit ends the upload
    // at point 1.
    transfer.onApPointCount(0);  // the AP is there, just never echoing
  }
  EXPECT_FALSE(transfer.uploading());
  EXPECT_EQ(std::count(frames.begin(), frames.end(), frames[0]), 20);
  // No frame, the count frames included, goes out more than twenty times.
  for (const auto& f : frames) EXPECT_LE(std::count(frames.begin(), frames.end(), f), 20);
  EXPECT_NE(transfer.ended()->message.find("at point 1 of 3"), std::string::npos);
}

TEST_F(PathTransferTest, ResetDuringAnUploadEndsIt) {
  ASSERT_TRUE(transfer.upload(true));
  transfer.tick();
  echo(1);
  // reset() stops the upload and also clears the confirmed point's state, checked flag and colour.
  transfer.reset();
  EXPECT_FALSE(transfer.uploading());
  EXPECT_EQ(states(), (std::vector<int32_t>{0, 0, 0}));
  EXPECT_EQ(path[0].checked, 0);
  EXPECT_EQ(colour(0), 0);
  EXPECT_EQ(colour(2), 0);
  size_t sent = frames.size();
  for (int i = 0; i < 5; ++i) transfer.tick();
  EXPECT_EQ(frames.size(), sent);
}

TEST_F(PathTransferTest, ChangeDuringAnUploadRestartsIt) {
  ASSERT_TRUE(transfer.upload(true));
  transfer.tick();
  echo(1);
  transfer.tick();
  echo(2);
  SkywayPoint moved = path[2];
  moved.altitude = 500;
  // Inserting a point changes the path, and the next tick notices it.
  path.insert(0, moved);
  transfer.tick();
  // Marks cleared, every point back to be sent, starting with the first.
  EXPECT_EQ(colour(0), 0);
  EXPECT_EQ(colour(1), 0);
  EXPECT_EQ(path[1].checked, 0);
  EXPECT_EQ(states(), (std::vector<int32_t>{3, 1, 1, 1}));
  // Frames 0 and 1 were points 1 and 2. The restart's tick sends point 1 again, which is the new
  // inserted point.
  EXPECT_EQ(sentSince(2), (std::vector<Sent>{{'S', 1}}));
  EXPECT_TRUE(transfer.uploading());
}

TEST_F(PathTransferTest, ChangeWhileIdleClearsMarks) {
  transfer.downloadAndCheck();
  echo(1);
  echo(2);
  EXPECT_EQ(progressText(transfer.progress()), "Path check: 2 of 3 points match the AP");
  SkywayPoint p = path[2];
  p.altitude = 1;
  // Changing a point while idle drops the check's marks and empties the progress text on the next
  // tick.
  path.set(2, p);
  transfer.tick();
  EXPECT_EQ(path[0].checked, 0);
  EXPECT_EQ(colour(0), 0);
  EXPECT_EQ(progressText(transfer.progress()), "");
}

TEST_F(PathTransferTest, CheckClearsOldMarksThenMarksMatches) {
  transfer.downloadAndCheck();
  echo(1);
  echo(3);
  EXPECT_EQ(colour(2), 1);
  map.calls.clear();
  frames.clear();
  transfer.downloadAndCheck();
  // The check frame carries 'R' as both code and value.
  EXPECT_EQ(sentSince(), (std::vector<Sent>{{'R', 'R'}}));
  // Every mark cleared before the answers.
  EXPECT_EQ(colour(0), 0);
  EXPECT_EQ(colour(2), 0);
  EXPECT_EQ(path[2].checked, 0);
  PathEchoFields wrong = echoOf(path[1], 2);
  wrong.altitude = 121;
  echoFields(wrong);
  echo(1);
  EXPECT_EQ(colour(0), 1);
  EXPECT_EQ(colour(2), 0);
  std::vector<std::string> texts;
  for (const auto& r : transfer.checkResults()) texts.push_back(checkResultText(r));
  // Results follow point order: point 1 matched, point 2 differed and point 3 sent no echo, so it
  // is missing.
  EXPECT_EQ(texts, (std::vector<std::string>{"match", "differs: altitude (path 110, AP 121)", "missing"}));
  EXPECT_EQ(progressText(transfer.progress()), "Path check: 1 of 3 points match the AP");
}

TEST_F(PathTransferTest, SilenceLimitFollowsTheTick) {
  // With 1 s ticks the ten seconds come before any point's twentieth send.
  PathTransfer slow(
      path, map, dialogs, [](std::span<const uint8_t>) {}, 1000);
  ASSERT_TRUE(slow.upload(true));
  int ticks = 0;
  while (slow.uploading() && ticks < 1000) {
    slow.tick();
    ++ticks;
  }
  EXPECT_EQ(ticks, 10);
  EXPECT_NE(slow.ended()->message.find("nothing has come from the AP for 10 s"), std::string::npos);
  ASSERT_TRUE(transfer.upload(true));
  ticks = 0;
  while (transfer.uploading() && ticks < 1000) {
    transfer.tick();
    ++ticks;
  }
  // The default tick is 600 ms, so the silence limit is reached on the 17th tick.
  EXPECT_EQ(ticks, 17);  // 10.2 s of 600 ms ticks
}

}  // namespace
}  // namespace tarsel
