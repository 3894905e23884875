/*
 * Tests StatePublisher over a FlightLog. Publishing updates the current state first, then calls
 * the record handler, then the alert monitor. logState appends to the log, passes the record to
 * the link reader, and then publishes it. publishState also publishes without logging, and
 * playState publishes a record marked as played back, which showingLinkRecord reports. After
 * reserve, a full log refuses appends but every state is still shown, and a nested publish from a
 * handler does not change the record that later readers of the outer call receive.
 */
#include "link/state_publisher.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tarsel {
namespace {

// Byte 75 is the byte that flightMode() reads back, and the float at offset 4 is what latitude()
// returns.
AircraftState withMode(uint8_t mode, float latitude) {
  AircraftState s;
  s.bytes()[75] = mode;
  s.setF32(4, latitude);
  return s;
}

class StatePublisherTest : public ::testing::Test {
 protected:
  // A log with capacity 20. FullLogStillPublishesEveryState uses a 2-entry log to reach the limit.
  FlightLog log{20};
  StatePublisher publisher{log};
  std::vector<std::string> calls;
};

TEST_F(StatePublisherTest, CurrentStateFirstThenRecordHandlerThenAlertMonitor) {
  publisher.setRecordHandler([&](const AircraftState& s) {
    // The current state is already the new one when the readers run.
    EXPECT_EQ(publisher.currentState().latitude(), s.latitude());
    EXPECT_EQ(publisher.currentFlightMode(), 9);
    calls.push_back("record");
  });
  publisher.setAlertMonitor([&](const AircraftState& s) { calls.push_back("alert " + std::to_string(s.latitude())); });
  publisher.publishState(withMode(9, 1.5f));
  // std::to_string prints a float with six decimals, so 1.5 appears as 1.500000.
  EXPECT_EQ(calls, (std::vector<std::string>{"record", "alert 1.500000"}));
  EXPECT_EQ(publisher.currentFlightMode(), 9);
}

TEST_F(StatePublisherTest, WithoutReadersOnlyTheCurrentStateChanges) {
  publisher.publishState(withMode(4, 2.0f));
  EXPECT_EQ(publisher.currentState().latitude(), 2.0f);
  EXPECT_EQ(log.count(), 0u);  // published, not logged
}

TEST_F(StatePublisherTest, LogStateAppendsThenPublishes) {
  ASSERT_TRUE(log.reserve());
  publisher.setRecordHandler(
      [&](const AircraftState&) { calls.push_back("record at " + std::to_string(log.count())); });
  publisher.logState(withMode(3, 1.0f));
  EXPECT_EQ(calls, (std::vector<std::string>{"record at 1"}));
  EXPECT_EQ(log.at(0).flightMode(), 3);
}

TEST_F(StatePublisherTest, TheLinkReaderSeesLinkRecordsOnlyBeforeTheyAreShown) {
  publisher.setLinkReader([&](const AircraftState& s) { calls.push_back("link " + std::to_string(s.flightMode())); });
  publisher.setRecordHandler(
      [&](const AircraftState& s) { calls.push_back("shown " + std::to_string(s.flightMode())); });
  publisher.logState(withMode(3, 22.5f));
  publisher.publishState(withMode(4, 22.6f));  // a played-back record
  // Only the logged record reaches the link reader; the published one is only shown.
  EXPECT_EQ(calls, (std::vector<std::string>{"link 3", "shown 3", "shown 4"}));
}

TEST_F(StatePublisherTest, TheRecordHandlerKnowsWhetherARecordCameFromALink) {
  ASSERT_TRUE(log.reserve());
  publisher.setRecordHandler([&](const AircraftState& s) {
    calls.push_back(std::to_string(s.flightMode()) + (publisher.showingLinkRecord() ? " link" : " played"));
  });
  publisher.logState(withMode(1, 1.0f));      // a status frame
  publisher.playState(withMode(2, 1.0f));     // a played-back record
  publisher.publishState(withMode(3, 1.0f));  // a GPS sentence's record
  // publishState counts as a link record; only playState marks a record as played back.
  EXPECT_EQ(calls, (std::vector<std::string>{"1 link", "2 played", "3 link"}));
}

TEST_F(StatePublisherTest, FullLogStillPublishesEveryState) {
  FlightLog tiny(2);
  StatePublisher p(tiny);
  ASSERT_TRUE(tiny.reserve());
  int shown = 0;
  p.setRecordHandler([&](const AircraftState&) { ++shown; });
  for (int i = 0; i < 5; ++i) p.logState(withMode(uint8_t(i), float(i)));
  EXPECT_EQ(shown, 5);
  EXPECT_EQ(tiny.count(), 2u);
  // All 5 states are shown, but the 2-entry log keeps 2 and refuses 3. The current mode is the
  // last one published, 4.
  EXPECT_EQ(tiny.refusedCount(), 3u);
  EXPECT_EQ(p.currentFlightMode(), 4);
}

// A reader that publishes again (a modal box lets the next frame in) does not
// change what the later readers of the first record see.
TEST_F(StatePublisherTest, NestedPublishKeepsEachReadersRecord) {
  bool nested = false;
  std::vector<float> alerts;
  publisher.setRecordHandler([&](const AircraftState&) {
    if (!nested) {
      nested = true;
      publisher.publishState(withMode(2, 20.0f));
    }
  });
  publisher.setAlertMonitor([&](const AircraftState& s) { alerts.push_back(s.latitude()); });
  publisher.publishState(withMode(1, 10.0f));
  // The nested publish runs the alert monitor with 20 first. The outer call still hands that
  // monitor its own record, 10, afterwards.
  EXPECT_EQ(alerts, (std::vector<float>{20.0f, 10.0f}));
}

}  // namespace
}  // namespace tarsel
