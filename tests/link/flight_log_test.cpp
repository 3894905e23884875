/*
 * Tests FlightLog, a fixed-size record store that reserves a large address range up front and
 * commits memory in 4096-byte pages as records are appended. append() succeeds only after
 * reserve(). release() or a second reserve() empties the log. Appends the log turns away are
 * counted rather than stored.
 */
#include "link/flight_log.h"

#include <gtest/gtest.h>

namespace tarsel {
namespace {

// Gives each record two fields it can be recognised by: n in the 16-bit slot read back as
// apVersionRaw, and n / 8 in the float read back as latitude. n / 8 is exact in a float, so the
// equality checks hold.
AircraftState numbered(uint16_t n) {
  AircraftState s;
  s.setU16(96, n);
  s.setF32(4, float(n) / 8);
  return s;
}

TEST(FlightLog, DefaultReservationIsSixtyFourMebibytes) {
  FlightLog log;
  EXPECT_EQ(log.capacity(), 677'864u);
  EXPECT_EQ(log.reservedBytes(), 64u * 1024 * 1024);
  ASSERT_TRUE(log.reserve());
  // Right after reserve, only the first page is committed.
  EXPECT_EQ(log.committedBytes(), 4096u);
  EXPECT_EQ(log.count(), 0u);
}

TEST(FlightLog, GrowsAcrossPageBoundaries) {
  FlightLog log;
  ASSERT_TRUE(log.reserve());
  // 42 records end past the first 4096 bytes; 100 reach the third page.
  for (uint16_t i = 0; i < 100; ++i) {
    ASSERT_TRUE(log.append(numbered(i)));
    EXPECT_EQ(log.currentIndex(), i);
    // After each append, committed memory must still cover every record appended so far.
    EXPECT_GE(log.committedBytes(), log.count() * FlightLog::kRecordSize);
  }
  EXPECT_EQ(log.count(), 100u);
  EXPECT_LT(log.committedBytes(), 64u * 1024 * 1024);
  for (uint16_t i = 0; i < 100; ++i) {
    EXPECT_EQ(log.at(i).apVersionRaw(), i);
    EXPECT_EQ(log.at(i).latitude(), float(i) / 8);
  }
  // One contiguous run of 99-byte records.
  const auto records = log.records();
  ASSERT_EQ(records.size(), 100u);
  // The gap is 41 * 99 = 4059 bytes, so there is no padding between records, even for record 41,
  // which straddles the first page boundary at 4096.
  EXPECT_EQ(reinterpret_cast<const uint8_t*>(&records[41]) - reinterpret_cast<const uint8_t*>(&records[0]), 41 * 99);
}

TEST(FlightLog, FullLogRefusesAndCountsWithoutHarm) {
  // The constructor argument caps the number of records; the default cap is the 677'864 checked
  // above.
  FlightLog log(50);
  EXPECT_EQ(log.capacity(), 50u);
  ASSERT_TRUE(log.reserve());
  for (uint16_t i = 0; i < 50; ++i) ASSERT_TRUE(log.append(numbered(i)));
  // Once the log is full, append returns false and raises refusedCount, while count and the last
  // record stay as they were.
  EXPECT_FALSE(log.append(numbered(50)));
  EXPECT_FALSE(log.append(numbered(51)));
  EXPECT_EQ(log.count(), 50u);
  EXPECT_EQ(log.refusedCount(), 2u);
  EXPECT_EQ(log.currentIndex(), 49u);
  EXPECT_EQ(log.at(49).apVersionRaw(), 49);
}

TEST(FlightLog, ReleaseAndReserveStartANewFlight) {
  FlightLog log(10);
  EXPECT_FALSE(log.append(numbered(1)));  // nothing reserved yet
  EXPECT_EQ(log.refusedCount(), 1u);
  EXPECT_TRUE(log.records().empty());

  ASSERT_TRUE(log.reserve());
  // Reserving clears the refused count left over from before.
  EXPECT_EQ(log.refusedCount(), 0u);
  log.append(numbered(1));
  log.append(numbered(2));
  log.release();
  EXPECT_FALSE(log.isReserved());
  EXPECT_EQ(log.count(), 0u);
  // After release, currentIndex falls back to 0, as for an empty log.
  EXPECT_EQ(log.currentIndex(), 0u);

  ASSERT_TRUE(log.reserve());
  log.append(numbered(7));
  EXPECT_EQ(log.count(), 1u);
  EXPECT_EQ(log.at(0).apVersionRaw(), 7);
  // Reserving again drops the flight so far.
  ASSERT_TRUE(log.reserve());
  EXPECT_EQ(log.count(), 0u);
}

}  // namespace
}  // namespace tarsel
