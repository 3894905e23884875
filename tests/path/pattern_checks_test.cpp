/*
 * Checks checkPatternForm by applying one small change to a known-good pattern form per table row
 * and comparing the refusal it reports, and whether it yields a plan, with the row's expectation.
 * Further tests confirm that a passing form carries its parsed numbers and corner indices into the
 * plan, that each refusal maps to its shown and English text, and that patternWarnings,
 * patternQuestion and groupedCount build the warnings asked before generating. Each row starts
 * from a fresh goodForm, so no change leaks into the next.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "path/pattern_checks.h"

namespace tarsel {
namespace {

// Legs south from (0, 1/64) to (0, 0), swept east to (1/32, 0).
PatternForm goodForm() {
  // The corners are exact binary fractions (1/64, 1/32), so the exact comparison of SPT1's
  // longitude in the passing-form test holds; the long side runs along longitude 0 and the short
  // side along latitude 0, at right angles.
  PatternForm form;
  // Fields are row index, longitude, latitude; rows 3 to 6 differ, so no same-row check fires on
  // the good form.
  form.lpt1 = PatternCorner{3, 0, 0.015625};
  form.lpt2 = PatternCorner{4, 0, 0};
  form.spt1 = PatternCorner{5, 0.03125, 0};
  form.spt2 = PatternCorner{6, 0.03125, 0.015625};
  return form;
}

// One table row: change edits the good form, and refusal is the refusal expected first, or nullopt
// when the form must pass and give a plan.
struct Case {
  const char* name;
  std::function<void(PatternForm&)> change;
  std::optional<PatternRefusal> refusal;
};

using R = PatternRefusal;

// SPT1 0.01 degrees from LPT2 at an angle to the long side (which runs north-south).
PatternCorner spt1AtAngle(double degrees, double lat2 = 0) {
  // SPT1 goes 0.01 degrees south of lat2 and 0.01·tan(angle) east, so the angle at LPT2 between
  // the southward long side and SPT1 is the given one in plain degrees; 1.1 degrees gives about
  // 0.000192 degrees east.
  const double radians = degrees * M_PI / 180;
  return {5, 0.01 * std::tan(radians), lat2 - 0.01};
}

// Delay and interval take whole numbers 1 to 10000, refusing 0, 10001, decimals, negatives, words,
// empty text and numbers too long to hold; altitude takes 0 to 10000.
const Case kCases[] = {
    {"as given", [](PatternForm&) {}, std::nullopt},
    {"delay 0", [](PatternForm& f) { f.delay = "0"; }, R::Delay},
    {"delay 1", [](PatternForm& f) { f.delay = "1"; }, std::nullopt},
    {"delay 10000", [](PatternForm& f) { f.delay = "10000"; }, std::nullopt},
    {"delay 10001", [](PatternForm& f) { f.delay = "10001"; }, R::Delay},
    {"delay empty", [](PatternForm& f) { f.delay = ""; }, R::Delay},
    {"delay 2.5", [](PatternForm& f) { f.delay = "2.5"; }, R::Delay},
    {"delay -5", [](PatternForm& f) { f.delay = "-5"; }, R::Delay},
    {"delay huge", [](PatternForm& f) { f.delay = "99999999999999999999999"; }, R::Delay},
    {"interval 0", [](PatternForm& f) { f.interval = "0"; }, R::Interval},
    {"interval 1", [](PatternForm& f) { f.interval = "1"; }, std::nullopt},
    {"interval 10000", [](PatternForm& f) { f.interval = "10000"; }, std::nullopt},
    {"interval 10001", [](PatternForm& f) { f.interval = "10001"; }, R::Interval},
    {"interval words", [](PatternForm& f) { f.interval = "ten"; }, R::Interval},
    {"no LPT1", [](PatternForm& f) { f.lpt1.reset(); }, R::NoLpt1},
    {"no LPT2", [](PatternForm& f) { f.lpt2.reset(); }, R::NoLpt2},
    {"no SPT1", [](PatternForm& f) { f.spt1.reset(); }, R::NoSpt1},
    {"no SPT2", [](PatternForm& f) { f.spt2.reset(); }, R::NoSpt2},
    {"LPT1 is LPT2", [](PatternForm& f) { f.lpt2 = f.lpt1; }, R::SameLongSidePoint},
    {"LPT2 on another row at LPT1's place",
     [](PatternForm& f) {
       // Row 9 is a different row but sits at LPT1's exact coordinates, which gives a separate
       // refusal from picking the same row twice.
       f.lpt2 = PatternCorner{9, f.lpt1->longitude, f.lpt1->latitude};
     },
     R::SameLongSidePosition},
    // 1e-7 degrees apart: one position in single precision, a zero-length side.
    {"LPT2 below single precision from LPT1",
     [](PatternForm& f) {
       f.lpt1 = PatternCorner{3, 116.397128, 39.916527};
       f.lpt2 = PatternCorner{4, 116.3971281, 39.916527};
     },
     R::SameLongSidePosition},
    {"SPT1 at LPT2's place",
     [](PatternForm& f) {
       // SPT1 keeps its own row 5, so only its position, equal to LPT2's, is refused.
       f.spt1 = PatternCorner{5, 0, 0};
     },
     R::Spt1AtLpt2},
    {"SPT1 straight on from LPT2",
     [](PatternForm& f) {
       // SPT1 continues the long side south past LPT2, at an angle of 0.
       f.spt1 = PatternCorner{5, 0, -0.03125};
     },
     R::Spt1OnLongSide},
    {"SPT1 back between the long side's points",
     [](PatternForm& f) {
       f.spt1 = PatternCorner{5, 0, 0.0078125};
     },
     R::Spt1OnLongSide},
    {"SPT1 0.9 degrees off the line", [](PatternForm& f) { f.spt1 = spt1AtAngle(0.9); }, R::Spt1OnLongSide},
    {"SPT1 1.1 degrees off the line", [](PatternForm& f) { f.spt1 = spt1AtAngle(1.1); }, std::nullopt},
    // At 60 N a degree of longitude is half as long: 1.5 degrees in plain
    // degrees is 0.75 on the ground, 3 degrees is 1.5.
    {"SPT1 1.5 plain degrees off at 60 N",
     [](PatternForm& f) {
       // The long side moves to 60 N, and spt1AtAngle measures from LPT2's latitude 60.
       f.lpt1 = PatternCorner{3, 0, 60.25};
       f.lpt2 = PatternCorner{4, 0, 60};
       f.spt1 = spt1AtAngle(1.5, 60);
     },
     R::Spt1OnLongSide},
    {"SPT1 3 plain degrees off at 60 N",
     [](PatternForm& f) {
       f.lpt1 = PatternCorner{3, 0, 60.25};
       f.lpt2 = PatternCorner{4, 0, 60};
       f.spt1 = spt1AtAngle(3, 60);
     },
     std::nullopt},
    {"user-define 4.6",
     [](PatternForm& f) {
       // Only the user-defined choice makes the check read userSpeed; 0.03 and 10.3 fall just
       // outside the 0.04 to 10.2 range in the refusal text.
       f.speedChoice = kUserDefinedSpeedChoice;
       f.userSpeed = "4.6";
     },
     std::nullopt},
    {"user-define 0.03",
     [](PatternForm& f) {
       f.speedChoice = kUserDefinedSpeedChoice;
       f.userSpeed = "0.03";
     },
     R::UserSpeed},
    {"user-define 10.3",
     [](PatternForm& f) {
       f.speedChoice = kUserDefinedSpeedChoice;
       f.userSpeed = "10.3";
     },
     R::UserSpeed},
    {"no speed chosen", [](PatternForm& f) { f.speedChoice = kNoChoice; }, R::UserSpeed},
    {"a preset ignores the user-define box", [](PatternForm& f) { f.userSpeed = "fast"; }, std::nullopt},
    {"altitude 0", [](PatternForm& f) { f.altitude = "0"; }, std::nullopt},
    {"altitude 10000", [](PatternForm& f) { f.altitude = "10000"; }, std::nullopt},
    {"altitude 10001", [](PatternForm& f) { f.altitude = "10001"; }, R::Altitude},
    {"altitude -1", [](PatternForm& f) { f.altitude = "-1"; }, R::Altitude},
    // The first failing check is the one reported.
    {"delay before the corners",
     [](PatternForm& f) {
       // Three faults at once: checks run delay, interval, then corners, so Delay is the one
       // reported.
       f.delay = "0";
       f.interval = "0";
       f.lpt1.reset();
     },
     R::Delay},
    {"interval before the corners",
     [](PatternForm& f) {
       f.interval = "0";
       f.lpt1.reset();
     },
     R::Interval},
    {"LPT1 before SPT1",
     [](PatternForm& f) {
       f.lpt1.reset();
       f.spt1.reset();
     },
     R::NoLpt1},
    {"SPT2 before LPT1 is LPT2",
     [](PatternForm& f) {
       // A missing SPT2 is reported before LPT1 and LPT2 being the same row, so all four corners
       // are checked for presence first.
       f.spt2.reset();
       f.lpt2 = f.lpt1;
     },
     R::NoSpt2},
    {"the line before the speed",
     [](PatternForm& f) {
       // SPT1 one degree straight south is refused before the out-of-range speed 11 is looked at.
       f.spt1 = PatternCorner{5, 0, -1};
       f.speedChoice = kUserDefinedSpeedChoice;
       f.userSpeed = "11";
     },
     R::Spt1OnLongSide},
    {"the speed before the altitude",
     [](PatternForm& f) {
       f.speedChoice = kUserDefinedSpeedChoice;
       // Speed 0 is refused before the altitude that is no number.
       f.userSpeed = "0";
       f.altitude = "x";
     },
     R::UserSpeed},
};

// SCOPED_TRACE names the failing row; a plan must exist exactly when no refusal is expected.
TEST(PatternChecks, TableOfForms) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    PatternForm form = goodForm();
    c.change(form);
    const PatternCheck check = checkPatternForm(form);
    EXPECT_EQ(check.refusal, c.refusal);
    EXPECT_EQ(check.plan.has_value(), !c.refusal.has_value());
  }
}

TEST(PatternChecks, APassingFormGivesItsNumbers) {
  PatternForm form = goodForm();
  form.delay = "35";
  form.interval = "250";
  form.altitude = "0";
  // speedChoice indexes the preset list; index 3 yields code 200.
  form.speedChoice = 3;
  PatternCheck check = checkPatternForm(form);
  ASSERT_TRUE(check.plan);
  EXPECT_EQ(check.plan->settings.delay, 35);
  EXPECT_EQ(check.plan->settings.interval, 250);
  EXPECT_EQ(check.plan->settings.altitude, 0);
  EXPECT_EQ(check.plan->settings.speedCode, 200);  // "8.0m/s"
  EXPECT_EQ(check.plan->corners.lpt1.index, 3u);
  EXPECT_EQ(check.plan->corners.spt2.index, 6u);
  EXPECT_EQ(check.plan->corners.spt1.longitude, 0.03125);

  form.speedChoice = kUserDefinedSpeedChoice;
  form.userSpeed = "4.6";
  check = checkPatternForm(form);
  ASSERT_TRUE(check.plan);
  // User speed 4.6 m/s becomes code 115, that is 4.6 × 25.
  EXPECT_EQ(check.plan->settings.speedCode, 115);
}

// Both long-side sameness refusals share one message, and the last four refusals give the same
// English text from both functions.
TEST(PatternChecks, MessagesAsTheOperatorReadsThem) {
  struct Text {
    R refusal;
    const char* shown;
    const char* english;
  };
  const Text texts[] = {
      {R::Delay, "航线延长距离输入错误,范围[1-10000]。", "Pattern delay input error, range [1-10000]."},
      {R::Interval, "生成航线间隔输入错误,范围[1-10000]。", "Pattern interval input error, range [1-10000]."},
      {R::NoLpt1, "请选择长边点1。", "Please choose long side point 1 (LPT1)."},
      {R::NoLpt2, "请选择长边点2。", "Please choose long side point 2 (LPT2)."},
      {R::NoSpt1, "请选择短边点1。", "Please choose short side point 1 (SPT1)."},
      {R::NoSpt2, "请选择短边点2。", "Please choose short side point 2 (SPT2)."},
      {R::SameLongSidePoint, "长边两个点不能相等。", "The two long side points cannot be equal."},
      {R::SameLongSidePosition, "长边两个点不能相等。", "The two long side points cannot be equal."},
      {R::Spt1AtLpt2, "SPT1 cannot be at the position of LPT2.", "SPT1 cannot be at the position of LPT2."},
      {R::Spt1OnLongSide, "SPT1 lies within 1 degree of the line through LPT1 and LPT2: the legs would cover nothing.",
       "SPT1 lies within 1 degree of the line through LPT1 and LPT2: the legs would cover nothing."},
      {R::UserSpeed, "User-define speed input error, range [0.04-10.2] m/s.",
       "User-define speed input error, range [0.04-10.2] m/s."},
      {R::Altitude, "Pattern altitude input error, range [0-10000].", "Pattern altitude input error, range [0-10000]."},
  };
  for (const Text& t : texts) {
    EXPECT_EQ(patternRefusalText(t.refusal), t.shown);
    EXPECT_EQ(patternRefusalEnglish(t.refusal), t.english);
  }
}

TEST(PatternChecks, WarningsBeforeMake) {
  Pattern reaching;
  Pattern stoppedShort;
  stoppedShort.stoppedShort = true;
  using Lines = std::vector<std::string>;
  // 255 points is the AP's limit and gives no warning; 256 gives the count warning.
  EXPECT_EQ(patternWarnings(255, reaching), Lines{});
  EXPECT_EQ(patternWarnings(256, reaching), Lines{"The path will have 256 points; the AP takes at most 255."});
  EXPECT_EQ(patternWarnings(10, stoppedShort), Lines{"The pattern stops before SPT1."});
  // Both warnings keep their order, count first, and patternQuestion joins them and ends with the
  // question, the count grouped with commas.
  const Lines both = patternWarnings(1420, stoppedShort);
  EXPECT_EQ(patternQuestion(both),
            "The path will have 1,420 points; the AP takes at most 255. The pattern stops before SPT1. Generate it?");

  // A comma goes every three digits from the right, and none below 1000.
  const std::pair<size_t, const char*> counts[] = {
      {0, "0"}, {999, "999"}, {1000, "1,000"}, {1418, "1,418"}, {1234567, "1,234,567"}};
  for (const auto& [count, text] : counts) EXPECT_EQ(groupedCount(count), text);
}

}  // namespace
}  // namespace tarsel
