/*
 * The dispatcher turns each parsed downlink frame into its effects: a message or question through
 * the dialogs, a capture flag, a serial write, a map call, a log record, or a call to a registered
 * consumer or hook. The fixture gives it recording fakes. Its hooks log serial writes and events
 * in order, and handle() defaults to the serial origin, since several tags behave differently over
 * Wi-Fi. The tests go through the tags one kind at a time: confirmations, questions, the parameter
 * file, photos, status and NMEA, consumers, and frames too short to act on.
 */
#include "link/downlink_dispatcher.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "support/downlink_capture.h"
#include "support/recording_map_page.h"
#include "support/scripted_dialogs.h"
#include "support/temp_dir.h"
#include "support/test_catalogues.h"

namespace tarsel {
namespace {

using test::Bytes;
using test::bytesOf;
using test::makeFrame;
using T = DownlinkTag;

using MapCall = test::RecordingMapPage::Call;

class DownlinkDispatcherTest : public ::testing::Test {
 protected:
  // The one-minute hook records how many messages were shown when it ran, so a test can check that
  // it fires before its message appears.
  DownlinkDispatcherTest() {
    hooks().writeSerial = [this](std::span<const uint8_t> b) { serialWrites.emplace_back(b.begin(), b.end()); };
    hooks().photoTaken = [this](uint16_t n) { events.push_back("photo " + std::to_string(n)); };
    hooks().oneMinuteDataEnded = [this] {
      events.push_back("one minute, messages so far " + std::to_string(dialogs.messages.size()));
    };
  }
  DownlinkHooks& hooks() { return dispatcher.hooks(); }
  void handle(T tag, const Bytes& frame, LinkOrigin origin = LinkOrigin::Serial) {
    dispatcher.handle(tag, frame, origin);
  }
  std::vector<std::string> shownTexts() const {
    std::vector<std::string> texts;
    for (const auto& m : dialogs.messages) texts.push_back(m.text);
    return texts;
  }

  test::TempDir home;
  test::ScriptedDialogs dialogs;
  test::RecordingMapPage map;
  FlightLog log{100};
  StatePublisher publisher{log};
  ReplyConsumers consumers;
  // The folder ends in a slash, and the parameter file is written under it.
  DownlinkDispatcher dispatcher{dialogs, map, publisher, consumers, home.path().string() + "/"};
  std::vector<Bytes> serialWrites;
  std::vector<std::string> events;
};

// Each confirmation shows its own text, byte for byte, and sets its captured
// flag on the serial link.
TEST_F(DownlinkDispatcherTest, ConfirmationsShowTheirMessageAndSetTheirFlag) {
  struct Case {
    T tag;
    const char* message;
    // A pointer to member for the flag this tag should set, or null when the tag sets none.
    bool CaptureFlags::*flag;
  };
  const Case cases[] = {
      {T::Doymm, "Steadicam Pitch captured successfully", &CaptureFlags::steadicamPitch},
      {T::Doyma, "Steadicam Roll captured successfully", &CaptureFlags::steadicamRoll},
      {T::Doyms, "THR Hold Position captured successfully", &CaptureFlags::throttleHold},
      {T::Docap, " Neutral Position captured successfully", nullptr},
      {T::Docut, "GIMBALTilt Start captured successfully", nullptr},
      {T::Docnc, "GIMBALTilt End captured successfully", nullptr},
      {T::Docag, "Parachute close position captured successfully", &CaptureFlags::parachuteClose},
      {T::Docka, "Parachute open  position captured successfully", &CaptureFlags::parachuteOpen},
      {T::Docs1, "GIMBALPAN Start Point captured successfully", nullptr},
      {T::Docs2, "GIMBALPAN End Point captured successfully", nullptr},
      {T::Docs3, "More Options captured successfully", nullptr},
      {T::T2pok, "AP parameter updateed successfully!!!", nullptr},
      {T::Stsat, "姿态对准已经启动，请保持飞机加速度不动，并保持到姿态角显示出来为止，整个过程大约10秒", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(tagText(c.tag)));
    // Flags and messages are reset for each case, so only that tag's effects are compared.
    dispatcher.captureFlags() = {};
    dialogs.messages.clear();
    handle(c.tag, makeFrame(c.tag));
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, c.message);
    EXPECT_EQ(dialogs.messages[0].icon, MessageIcon::Information);

    CaptureFlags expected;
    // Only the case's own flag is expected; every other flag must stay false.
    if (c.flag) expected.*c.flag = true;
    const CaptureFlags& got = dispatcher.captureFlags();
    EXPECT_EQ(got.steadicamPitch, expected.steadicamPitch);
    EXPECT_EQ(got.steadicamRoll, expected.steadicamRoll);
    EXPECT_EQ(got.throttleHold, expected.throttleHold);
    EXPECT_EQ(got.parachuteOpen, expected.parachuteOpen);
    EXPECT_EQ(got.parachuteClose, expected.parachuteClose);
  }
}

TEST_F(DownlinkDispatcherTest, OverWifiSteadicamConfirmationsSetNoFlag) {
  // Over Wi-Fi, the same confirmations still show their text but leave the capture flags alone.
  handle(T::Doymm, makeFrame(T::Doymm), LinkOrigin::Wifi);
  handle(T::Doyma, makeFrame(T::Doyma), LinkOrigin::Wifi);
  EXPECT_EQ(shownTexts(), (std::vector<std::string>{"Steadicam Pitch captured successfully",
                                                    "Steadicam Roll captured successfully"}));
  EXPECT_FALSE(dispatcher.captureFlags().steadicamPitch);
  EXPECT_FALSE(dispatcher.captureFlags().steadicamRoll);
}

TEST_F(DownlinkDispatcherTest, AttitudeAlignmentYesWritesTheRequestFiveTimes) {
  dialogs.answer(true);
  handle(T::Satel, makeFrame(T::Satel));
  ASSERT_EQ(dialogs.questions.size(), 1u);
  EXPECT_EQ(dialogs.questions[0], "当前GPS已有效定位，可以进行姿态对准了，启动请按YES，稍后请按NO");
  // A yes answer writes the same $SAHRS request five times, one write each, and shows no message.
  EXPECT_EQ(serialWrites, std::vector<Bytes>(5, bytesOf("$SAHRS")));
  EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(DownlinkDispatcherTest, AttitudeAlignmentNoSendsNothing) {
  dialogs.answer(false);
  handle(T::Satel, makeFrame(T::Satel));
  EXPECT_EQ(dialogs.questions.size(), 1u);
  EXPECT_TRUE(serialWrites.empty());
}

TEST_F(DownlinkDispatcherTest, ParameterBlockIsWrittenToParameterSetTxt) {
  // The file is first filled with 2000 characters, far longer than the expected text, so a match
  // proves the write replaced the old contents.
  test::writeFile(home / "ParameterSet.txt", std::string(2000, 'x'));  // truncated on open
  const Bytes frame = makeFrame(T::P2t, [](Bytes& f) {
    // The 78 bytes from offset 4 hold 3i. The last one gets 200 added, so 231 + 200 = 431 wraps to
    // 431 − 256 = 175, the last number in the expected file.
    for (size_t i = 0; i < 78; ++i) f[4 + i] = uint8_t(i * 3 + 200 * (i == 77));
  });
  EXPECT_FALSE(dispatcher.parameterBlockReceived());
  handle(T::P2t, frame);

  // The 78 numbers come out in rows of 6, 9, 10, 10, 10, 10, 11 and 12, each ending in CRLF.
  const std::string expected =
      "0 3 6 9 12 15\r\n"
      "18 21 24 27 30 33 36 39 42\r\n"
      "45 48 51 54 57 60 63 66 69 72\r\n"
      "75 78 81 84 87 90 93 96 99 102\r\n"
      "105 108 111 114 117 120 123 126 129 132\r\n"
      "135 138 141 144 147 150 153 156 159 162\r\n"
      "165 168 171 174 177 180 183 186 189 192 195\r\n"
      "198 201 204 207 210 213 216 219 222 225 228 175\r\n";
  EXPECT_EQ(test::readFile(home / "ParameterSet.txt"), expected);
  EXPECT_EQ(shownTexts(), (std::vector<std::string>{"Parameter is successfuly Saved!"}));
  EXPECT_TRUE(dispatcher.parameterBlockReceived());
}

// Telling the operator the parameters were saved when they were not would be
// wrong: the failure is reported instead.
TEST_F(DownlinkDispatcherTest, ParameterFileThatCannotBeWrittenIsReported) {
  // This dispatcher points at a folder that does not exist, so the write fails and the error names
  // the file.
  DownlinkDispatcher elsewhere(dialogs, map, publisher, consumers, (home / "missing/folder/").string());
  elsewhere.handle(T::P2t, makeFrame(T::P2t), LinkOrigin::Serial);
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(dialogs.messages[0].icon, MessageIcon::Error);
  EXPECT_NE(dialogs.messages[0].text.find("ParameterSet.txt"), std::string::npos);
}

TEST_F(DownlinkDispatcherTest, PhotoEventPlacesAPictureOnTheMap) {
  handle(T::Paed, makeFrame(T::Paed, [](Bytes& f) {
           // The photo number is a u16 at offset 5, with two floats at 7 and 11. The map receives
           // both floats and the number, each printed with six decimals.
           test::putU16(f, 5, 412);
           test::putF32(f, 7, 22.5f);
           test::putF32(f, 11, -113.25f);
         }));
  EXPECT_EQ(map.calls, (std::vector<MapCall>{{"setPic", {"22.500000", "-113.250000", "412.000000"}}}));
  EXPECT_EQ(events, (std::vector<std::string>{"photo 412"}));
}

// The page's pin needs a place: a coordinate that is no number gives none,
// though the panel still counts the photo.
TEST_F(DownlinkDispatcherTest, PhotoEventWithoutAPlaceMarksNothing) {
  constexpr float nan = std::numeric_limits<float>::quiet_NaN();
  constexpr float inf = std::numeric_limits<float>::infinity();
  // Each pair has at least one NaN or infinity. Over both origins that makes 10 photos, each
  // counted by the hook with no map call.
  const std::pair<float, float> places[] = {{nan, 22.5f}, {113.5f, nan}, {inf, 22.5f}, {113.5f, -inf}, {-nan, nan}};
  for (LinkOrigin origin : {LinkOrigin::Serial, LinkOrigin::Wifi}) {
    for (auto [first, second] : places) {
      handle(T::Paed,
             makeFrame(T::Paed,
                       [&](Bytes& f) {
                         test::putU16(f, 5, 9);
                         test::putF32(f, 7, first);
                         test::putF32(f, 11, second);
                       }),
             origin);
    }
  }
  EXPECT_TRUE(map.calls.empty());
  EXPECT_EQ(events, std::vector<std::string>(2 * std::size(places), "photo 9"));
}

// The consumers write the line first; the panel then names the photo.
TEST_F(DownlinkDispatcherTest, PhotoDataGoesToItsConsumersThenThePanel) {
  const bool open = true;
  auto file = consumers.add(T::Quza, open, [&](auto f) { events.push_back("line " + std::to_string(f[5])); });
  hooks().photoDataReceived = [this](uint16_t n) { events.push_back("photo data " + std::to_string(n)); };
  for (LinkOrigin origin : {LinkOrigin::Serial, LinkOrigin::Wifi})
    handle(T::Quza, makeFrame(T::Quza, [](Bytes& f) { test::putU16(f, 5, 300); }), origin);
  // The bare tag is too short, so neither the consumer nor the hook runs.
  handle(T::Quza, bytesOf("$QUZA"));  // too short to be one
  EXPECT_EQ(events, (std::vector<std::string>{"line 44", "photo data 300", "line 44", "photo data 300"}));
  EXPECT_TRUE(map.calls.empty());
  EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(DownlinkDispatcherTest, StatusFramesAreLoggedAndNmeaOnlyPublished) {
  // The log must reserve its storage before it takes any record.
  ASSERT_TRUE(log.reserve());
  int shown = 0;
  publisher.setRecordHandler([&](const AircraftState&) { ++shown; });
  // Byte 75 of the status frame carries the flight mode, set here to 6.
  const Bytes stp = test::makeStatusFrame([](AircraftState& s) { s.bytes()[75] = 6; });
  handle(T::Stp, stp);
  EXPECT_EQ(log.count(), 1u);
  EXPECT_EQ(Bytes(log.at(0).bytes().begin(), log.at(0).bytes().end()), stp);
  EXPECT_EQ(publisher.currentFlightMode(), 6);

  // A GGA sentence is published, which raises the record count to 2 and sets the latitude, but it
  // is not logged, and the flight mode reads 0.
  handle(T::Gpgga, bytesOf(test::kGpggaSentence));
  EXPECT_EQ(log.count(), 1u);
  EXPECT_EQ(shown, 2);
  EXPECT_NEAR(publisher.currentState().latitude(), 22.541667, 1e-5);
  EXPECT_EQ(publisher.currentFlightMode(), 0);

  handle(T::Gprmc, bytesOf("$GPRMC,071502.00,A\r\n"));  // too short to publish
  EXPECT_EQ(shown, 2);
}

TEST_F(DownlinkDispatcherTest, RepliesGoToOpenConsumersOnly) {
  bool parametersOpen = false, compassOpen = true, uploading = true;
  std::vector<std::string> got;
  // A consumer's open flag is read when a frame arrives, not when the consumer is added. The first
  // $PAR is dropped and the second delivered after the flag is set; the recorded sizes are 45 and
  // 13.
  auto params =
      consumers.add(T::Par, parametersOpen, [&](auto f) { got.push_back("par " + std::to_string(f.size())); });
  auto compass = consumers.add(T::Mg2, compassOpen, [&](auto f) { got.push_back("mg2 " + std::to_string(f.size())); });
  auto echo = consumers.add(T::Setd, uploading, [&](auto f) { got.push_back("setd " + std::to_string(f[5])); });

  handle(T::Par, makeFrame(T::Par));
  parametersOpen = true;
  handle(T::Par, makeFrame(T::Par));
  handle(T::Mg2, makeFrame(T::Mg2));
  // A tag with no registered consumer is dropped without a message.
  handle(T::Mg3, makeFrame(T::Mg3));  // nobody open for it
  handle(T::Setd, makeFrame(T::Setd, [](Bytes& f) { f[5] = 3; }));
  EXPECT_EQ(got, (std::vector<std::string>{"par 45", "mg2 13", "setd 3"}));
  EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(DownlinkDispatcherTest, OneMinuteMarkerTellsTheRecorderThenShowsItsMessage) {
  handle(T::OneMin, makeFrame(T::OneMin));
  // The hook saw no messages yet, so the recorder is told before the message is shown.
  EXPECT_EQ(events, (std::vector<std::string>{"one minute, messages so far 0"}));
  EXPECT_EQ(shownTexts(), (std::vector<std::string>{"Read 1 minutes data, OK!"}));
}

TEST_F(DownlinkDispatcherTest, ClickedPointFrameActsOnlyOverWifi) {
  std::vector<size_t> clicked;
  hooks().wifiClickPoint = [&](std::span<const uint8_t> f) { clicked.push_back(f.size()); };
  // Over serial the $DIN frame is ignored; over Wi-Fi its 14-byte frame reaches the hook.
  handle(T::Din, makeFrame(T::Din));
  EXPECT_TRUE(clicked.empty());
  handle(T::Din, makeFrame(T::Din), LinkOrigin::Wifi);
  EXPECT_EQ(clicked, (std::vector<size_t>{14}));
}

TEST_F(DownlinkDispatcherTest, FramesWithoutEffectChangeNothing) {
  ASSERT_TRUE(log.reserve());
  // These tags are accepted but do nothing, and $DIN does nothing over serial.
  for (T tag : {T::Pai, T::Pasum, T::Por, T::Djsj, T::Din}) handle(tag, makeFrame(tag));
  // Frames shorter than their kind are not frames.
  handle(T::Stp, bytesOf("$STP"));
  handle(T::P2t, bytesOf("$P2T12"));
  handle(T::Paed, bytesOf("$PAED"));
  EXPECT_TRUE(dialogs.messages.empty());
  EXPECT_TRUE(map.calls.empty());
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(log.count(), 0u);
  EXPECT_FALSE(std::filesystem::exists(home / "ParameterSet.txt"));
}

TEST_F(DownlinkDispatcherTest, DispatchesStraightFromTheParser) {
  ASSERT_TRUE(log.reserve());
  DownlinkParser parser(dispatcher);
  // The parser calls the dispatcher directly. One feed carrying a status frame followed by $DOCKA$
  // logs the record and also sets the parachute-open flag.
  parser.feed(test::makeStatusFrame() + bytesOf("$DOCKA$"));
  EXPECT_EQ(log.count(), 1u);
  EXPECT_EQ(shownTexts(), (std::vector<std::string>{"Parachute open  position captured successfully"}));
  EXPECT_TRUE(dispatcher.captureFlags().parachuteOpen);
}

// The Chinese edition shows each message in its own words; the Part's own
// Chinese texts pass through unchanged, as a catalogue without them leaves them.
TEST_F(DownlinkDispatcherTest, MessagesAreShownInTheEditionsWords) {
  test::TaggingCatalogue catalogue;
  // The tagging catalogue prefixes each translated text with its context in braces, which shows
  // which texts pass through translation.
  test::CatalogueScope scope(catalogue);
  handle(T::Doymm, makeFrame(T::Doymm));
  handle(T::OneMin, makeFrame(T::OneMin));
  handle(T::P2t, makeFrame(T::P2t));
  const std::string folder = (home / "missing/").string();
  DownlinkDispatcher elsewhere(dialogs, map, publisher, consumers, folder);
  elsewhere.handle(T::P2t, makeFrame(T::P2t), LinkOrigin::Serial);
  EXPECT_EQ(shownTexts(),
            (std::vector<std::string>{
                "{tarsel::DownlinkDispatcher}Steadicam Pitch captured successfully",
                "{tarsel::DownlinkDispatcher}Read 1 minutes data, OK!",
                "{tarsel::DownlinkDispatcher}Parameter is successfuly Saved!",
                "{tarsel::DownlinkDispatcher}Parameter is not saved: cannot write " + folder + "ParameterSet.txt",
            }));
  // The capture flag is set even though the message shown has been translated.
  EXPECT_TRUE(dispatcher.captureFlags().steadicamPitch) << "the flag does not go by the shown text";
}

}  // namespace
}  // namespace tarsel
