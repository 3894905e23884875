// Path planning in another edition's words: every text the operator reads goes
// through the edition's catalogue (formats before they are filled), while keys,
// typed words, frames and the tool's output stay as they are.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "base/text_catalogue.h"
#include "link/frames/downlink_builders.h"
#include "path/ap_firmware.h"
#include "path/current_path.h"
#include "path/path_transfer.h"
#include "path/pattern_checks.h"
#include "path/waypoint_fields.h"
#include "support/path_echo.h"
#include "support/recording_map_page.h"
#include "support/scripted_dialogs.h"
#include "support/temp_dir.h"

namespace tarsel {
namespace {

// Brackets every text it is asked for, so that a test sees exactly which texts
// went through the catalogue, and that a translated format is filled as the
// source would be.
class BracketCatalogue : public TextCatalogue {
 public:
  std::string translate(const char*, const char* source) const override { return "[" + std::string(source) + "]"; }
};

class InEdition : public ::testing::Test {
 protected:
  void SetUp() override { setTextCatalogue(&catalogue_); }
  void TearDown() override { setTextCatalogue(nullptr); }

 private:
  BracketCatalogue catalogue_;
};

SkywayPoint point(int32_t altitude, int32_t snapshot, uint8_t speed, uint16_t circle) {
  SkywayPoint p;
  p.longitude = -0.5;
  p.latitude = 39.916527;
  p.altitude = altitude;
  p.snapshotMode = snapshot;
  p.speedCode = speed;
  p.circleTime = circle;
  return p;
}

TEST(PathTexts, TheAltitudeBoxTakesTheWordInEitherEditionsForm) {
  BracketCatalogue bracket;
  const TextCatalogue* editions[] = {nullptr, &bracket};
  for (const TextCatalogue* edition : editions) {
    setTextCatalogue(edition);
    // The word the box shows, which the editors hand back as the edition's own.
    const std::string shown = boxText(point(kDefaultAltitude, 0, 90, 0), WaypointBox::Altitude);
    EXPECT_EQ(shown, edition ? "[Default]" : "Default");
    const struct {
      std::string typed;
      std::optional<double> altitude;
    } cases[] = {
        {"Default", 9999}, {"默认", 9999}, {shown, 9999},   {"120", 120},
        {"默认 ", {}},     {"默", {}},     {"DEFAULT", {}}, {"[默认]", {}},
    };
    for (const auto& c : cases) {
      const std::optional<FieldValue> value = readBox(WaypointBox::Altitude, c.typed, shown);
      ASSERT_EQ(value.has_value(), c.altitude.has_value()) << c.typed << (edition ? " (edition)" : "");
      if (value) EXPECT_EQ(value->value, *c.altitude) << c.typed;
    }
  }
  setTextCatalogue(nullptr);
}

TEST_F(InEdition, TheEditorsWordsAndLinesComeFromTheCatalogue) {
  using Row = std::vector<std::string>;
  auto row = [](const SkywayPoint& p, bool newFirmware) {
    Row cells;
    for (int c = 0; c < kWaypointColumns; ++c) cells.push_back(cellText(p, 0, c, newFirmware));
    return cells;
  };
  // Numbers, speeds with their unit and the numbering stay as they are.
  EXPECT_EQ(row(point(9999, 7, 1, 5), false),
            (Row{"#01", "-0.500000", "39.916527", "[Default]", "[keep previous state]", "[Enable Circle]", "5"}));
  EXPECT_EQ(row(point(120, 2, 100, 0), true),
            (Row{"#01", "-0.500000", "39.916527", "120", "[Interval Snapshot 1]", "4.0", "0"}));
  // Titles and list entries are keys: the same in every edition, shown through the catalogue.
  EXPECT_STREQ(columnTitle(5, false), "Circle config");
  EXPECT_STREQ(kSnapshotChoices[4], "Take Snapshots / sec");

  EXPECT_EQ(refusalLine(WaypointBox::Altitude), "[Altitude must be Default or a whole number from 0 to 10000.]");
  EXPECT_EQ(refusalLine(WaypointBox::UserSpeed), "[Speed must be from 0.04 to 10.2 m/s.]");
  EXPECT_EQ(firmwareRulesText(std::nullopt), "[No AP status yet: firmware 120909 or older assumed]");
  EXPECT_EQ(firmwareRulesText(121005), "[AP version 121005]");
}

TEST_F(InEdition, PatternRefusalsAndTheQuestionBeforeMake) {
  EXPECT_EQ(patternRefusalText(PatternRefusal::Spt1AtLpt2), "[SPT1 cannot be at the position of LPT2.]");
  EXPECT_EQ(patternRefusalText(PatternRefusal::Altitude), "[Pattern altitude input error, range [0-10000].]");
  // The tool's words do not depend on the edition.
  EXPECT_EQ(patternRefusalEnglish(PatternRefusal::Spt1AtLpt2), "SPT1 cannot be at the position of LPT2.");
  EXPECT_EQ(patternRefusalEnglish(PatternRefusal::Delay), "Pattern delay input error, range [1-10000].");

  Pattern stoppedShort;
  stoppedShort.stoppedShort = true;
  EXPECT_EQ(patternQuestion(patternWarnings(1420, stoppedShort)),
            "[The path will have 1,420 points; the AP takes at most 255.] [The pattern stops before SPT1.] "
            "[Generate it?]");
}

TEST_F(InEdition, TheUploadSpeaksTheEditionsWordsAndTheToolKeepsItsOwn) {
  SkywayPath path;
  path.append(point(100, 0, 90, 0));
  test::RecordingMapPage map;
  test::ScriptedDialogs dialogs;
  std::vector<std::vector<uint8_t>> frames;
  PathTransfer transfer(path, map, dialogs,
                        [&](std::span<const uint8_t> f) { frames.emplace_back(f.begin(), f.end()); });

  EXPECT_FALSE(transfer.upload(false));
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(dialogs.messages[0].text, "[Open a data connection to the AP first.]");

  ASSERT_TRUE(transfer.upload(true));
  transfer.tick();
  EXPECT_EQ(progressText(transfer.progress()), "[Uploading path: 0 of 1 points confirmed]");
  EXPECT_EQ(resendText(transfer.progress()), "[0 resent]");
  PathEchoFields wrong = test::echoOf(path[0], 1);
  wrong.altitude = 101;
  transfer.onEcho(pathEchoFrame(wrong));
  transfer.connectionClosed();
  ASSERT_EQ(dialogs.messages.size(), 2u);
  EXPECT_EQ(dialogs.messages[1].text,
            "[Path upload stopped [at point 1 of 1] (0 confirmed): [the data connection closed].]\n"
            "[Point 1 came back different: [altitude]: path 100, AP 101.]\n"
            "[The AP may now hold a mix of the new path and its earlier one: do not enable the skyway before a "
            "complete upload.]");

  // "path check" prints the same result in the tool's English, whatever catalogue is set.
  transfer.downloadAndCheck();
  transfer.onEcho(pathEchoFrame(wrong));
  ASSERT_EQ(transfer.checkResults().size(), 1u);
  EXPECT_EQ(checkResultText(transfer.checkResults()[0]), "differs: altitude (path 100, AP 101)");
  EXPECT_EQ(progressText(transfer.progress()), "[Path check: 0 of 1 points match the AP]");
}

TEST_F(InEdition, PathFileMessagesKeepTheOldChineseFailureAndTranslateTheRest) {
  test::TempDir dir;
  test::ScriptedDialogs dialogs;
  test::RecordingMapPage map;
  CurrentPath current(dialogs, map);
  const std::string file = (dir / "bad.skw").string();
  std::ofstream(file) << "abc 22.5 100 0 90 0 0\n";

  EXPECT_FALSE(current.load(file));
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(dialogs.messages[0].text,
            "加载数据失败\n" + file + ": [line 1, point 1: ][[longitude] \"abc\" is not a number]");

  current.path().append(point(100, 0, 90, 0));
  dialogs.answer(false);
  EXPECT_FALSE(current.mayClose());
  ASSERT_EQ(dialogs.questions.size(), 1u);
  EXPECT_EQ(dialogs.questions[0], "[Path is not Saved,Quit?]");

  EXPECT_FALSE(current.save((dir / "missing" / "trip.skw").string()));
  ASSERT_EQ(dialogs.messages.size(), 2u);
  EXPECT_EQ(dialogs.messages[1].text.substr(0, 18), "[Save Data Fault]\n");
}

}  // namespace
}  // namespace tarsel
