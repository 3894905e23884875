/*
 * Checks the setup wizard's pure page logic against hand-built status frames and parameter sets.
 * It covers which buttons each page shows, which page an incoming record reaches, and what the
 * transmitter, ESC and mounting pages read from the frame bytes. It also covers how the craft page
 * turns a parameter reply into editable fields and back into a write command. restingState gives a
 * frame with no deviation, and `with` changes one byte of it while keeping its checksum valid. The
 * craft tests start from apSet, which gives every byte a distinct value.
 */
#include "config/wizard_pages.h"

#include <gtest/gtest.h>

#include <climits>

#include "link/frames/downlink_builders.h"
#include "link/state_readouts.h"

namespace tarsel {
namespace {

using C = WizardColour;
// The button mask that pages 1 to 5 show on activation.
constexpr int kBackNext = kWizardBack | kWizardNext;

// A status frame with the sticks on their centres and the throttle at rest.
AircraftState restingState() {
  // Copies the tag in and seals the checksum, so this frame is a valid status record, unlike
  // nmeaRecord's.
  AircraftState s;
  auto& b = s.bytes();
  std::copy(AircraftState::kTag.begin(), AircraftState::kTag.end(), b.begin());
  // The same values go to bytes 32–34 and 80–82, so each stick reads as having no offset.
  b[32] = b[80] = 150;
  b[33] = b[81] = 151;
  b[34] = b[82] = 152;
  // The ThrottleFromTheStateByte table pins the raw-to-throttle mapping; both 192 and 193 give 7.
  b[35] = 193;  // throttle 7
  s.sealChecksum();
  return s;
}

// Takes the state by value, so each call edits a copy and leaves the caller's base frame
// unchanged. It reseals after the edit so the checksum still holds.
AircraftState with(AircraftState s, size_t offset, uint8_t value) {
  s.bytes()[offset] = value;
  s.sealChecksum();
  return s;
}

// What a GPS sentence makes: a position and a time, every other byte zero.
AircraftState nmeaRecord() {
  AircraftState s;
  s.setF32(4, 22.54f);
  s.setF32(8, 113.96f);
  s.bytes()[28] = 9;
  return s;
}

TEST(WizardPages, ButtonsOnActivationFollowThePageTable) {
  // Page 0 starts with no buttons because startPageView enables them once data arrives; the last
  // page trades Next for Finish.
  const int expected[kWizardPageCount] = {
      0, kBackNext, kBackNext, kBackNext, kBackNext, kBackNext, kWizardBack | kWizardFinish};
  for (int i = 0; i < kWizardPageCount; ++i) EXPECT_EQ(wizardButtonsOnActivation(WizardPage(i)), expected[i]) << i;
  EXPECT_STREQ(kWizardCaptions[1], "Step1: Adjust Transmitter ");
  EXPECT_STREQ(kWizardCaptions[6], "Installation Finished");
}

TEST(WizardPages, StartPageEnablesBackAndNextOnceARecordArrives) {
  EXPECT_EQ(startPageView(false).text, "   Check whether the data has been connected.");
  EXPECT_EQ(startPageView(false).buttons, 0);
  EXPECT_EQ(startPageView(true).text, "  The data has been connected,please click Next.");
  EXPECT_EQ(startPageView(true).buttons, kBackNext);
}

// A record gets a target only when all of these hold: the wizard is running, the page is 0, 1, 2,
// 3 or 5, the record came from the live link, and it is not a GPS record (page 0 excepted). Page 4
// takes parameters instead, as the checks after the loop show.
TEST(WizardPages, RecordsReachOnlyTheActivePageOfARunningWizardFromALiveLink) {
  struct Case {
    bool running;
    int page;
    bool nmea;
    bool fromLink;
    std::optional<WizardPage> target;
  };
  const Case cases[] = {
      {true, 0, false, true, WizardPage::Start},
      {true, 0, true, true, WizardPage::Start},  // the start page takes a GPS sentence's record too
      {true, 1, false, true, WizardPage::Transmitter},
      {true, 2, false, true, WizardPage::ModeChannel},
      {true, 3, false, true, WizardPage::Esc},
      {true, 5, false, true, WizardPage::Mounting},
      {true, 1, true, true, std::nullopt},  // would show throttle 200 in red
      {true, 2, true, true, std::nullopt},  // would select "Manual"
      {true, 3, true, true, std::nullopt},
      {true, 5, true, true, std::nullopt},  // would read "L 0,U 0"
      {true, 4, false, true, std::nullopt},
      {true, 6, false, true, std::nullopt},
      {true, -1, false, true, std::nullopt},
      {true, 0, false, false, std::nullopt},  // played back: the AP is not connected
      {true, 1, false, false, std::nullopt},
      {false, 0, false, true, std::nullopt},
      {false, 1, false, true, std::nullopt},
  };
  for (const Case& c : cases) {
    // Labels every failure with its case, since one table drives all the expectations.
    SCOPED_TRACE(testing::Message() << c.running << " page " << c.page << " nmea " << c.nmea << " link " << c.fromLink);
    EXPECT_EQ(wizardStateTarget(c.running, c.page, c.nmea ? nmeaRecord() : restingState(), c.fromLink), c.target);
  }
  EXPECT_TRUE(wizardTakesParameters(true, 4));
  EXPECT_FALSE(wizardTakesParameters(true, 3));
  EXPECT_FALSE(wizardTakesParameters(false, 4));
}

TEST(WizardPages, ThrottleGaugeAtEveryBoundary) {
  struct Case {
    int t;
    ThrottleGauge gauge;
  };
  // Below 8 the gauge is clamped to 1 and shown yellow; 8–10 is yellow and 11–40 red; 41–57 is
  // green, the only good band; 58–89 is red; 90 and above show as 99.
  const Case cases[] = {
      {-55, {1, C::Yellow}}, {0, {1, C::Yellow}}, {7, {1, C::Yellow}},  {8, {8, C::Yellow}},  {10, {10, C::Yellow}},
      {11, {11, C::Red}},    {40, {40, C::Red}},  {41, {41, C::Green}}, {57, {57, C::Green}}, {58, {58, C::Red}},
      {89, {89, C::Red}},    {90, {99, C::Red}},  {200, {99, C::Red}},
  };
  for (const Case& c : cases) EXPECT_EQ(throttleGauge(c.t), c.gauge) << c.t;
}

TEST(WizardPages, ThrottleFromTheStateByte) {
  struct Case {
    uint8_t raw;
    int t;
    std::string text;
    int gauge;
  };
  const Case cases[] = {
      {192, 7, "7", 1}, {193, 7, "7", 1}, {150, 50, "50", 50}, {255, -55, "-55", 1}, {0, 200, "200", 99}};
  for (const Case& c : cases) {
    const TransmitterView v = transmitterView(with(restingState(), 35, c.raw));
    EXPECT_EQ(v.throttle, c.t) << int(c.raw);
    EXPECT_EQ(v.throttleText, c.text);
    EXPECT_EQ(v.gauge, c.gauge);
    EXPECT_EQ(escView(with(restingState(), 35, c.raw)).throttleText, c.text);
  }
}

TEST(WizardPages, SticksShowTheirSideAndDistanceOrTheMiddle) {
  struct Case {
    size_t offset;
    int delta;  // value minus its centre
    const char* text;
    C colour;
  };
  // An offset of ±1 still counts as centred and green; 2 or more shows a side and distance in red.
  // Offset 34 uses push/pull wording instead of left/right.
  const Case cases[] = {
      {32, 0, "中位", C::Green}, {32, 1, "中位", C::Green}, {32, -1, "中位", C::Green},  {32, 2, "右2", C::Red},
      {32, -2, "左2", C::Red},   {33, 40, "右40", C::Red},  {33, -7, "左7", C::Red},     {34, 1, "中位", C::Green},
      {34, 3, "拉3", C::Red},    {34, -3, "推3", C::Red},   {34, -100, "推100", C::Red},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.offset << " " << c.delta);
    AircraftState s = restingState();
    // The uint8_t cast would wrap, but the centres 150–152 keep every tabled delta inside 0..255
    // (152−100 = 52, 151+40 = 191).
    s = with(s, c.offset, uint8_t(s.at(c.offset) + c.delta));
    const TransmitterView v = transmitterView(s);
    // The channel index is the byte offset minus the first stick byte, 32.
    const size_t channel = c.offset - 32;
    EXPECT_EQ(v.channels[channel], (ChannelReading{c.text, c.colour}));
    for (size_t other = 0; other < 3; ++other) {
      if (other != channel) {
        EXPECT_EQ(v.channels[other].text, "中位");
      }
    }
    // Any red channel is a deviation, and a deviation takes both Back and Next away.
    const bool off = c.colour == C::Red;
    EXPECT_EQ(v.deviation, off);
    EXPECT_EQ(v.buttons, off ? 0 : kBackNext);
  }
}

TEST(WizardPages, AThrottleOffItsRestIsADeviationToo) {
  // 192 reads as throttle 7, the same as the rest value, so it is not a deviation; 194 and 190
  // are.
  EXPECT_FALSE(transmitterView(with(restingState(), 35, 192)).deviation);
  for (uint8_t raw : {194, 190, 150, 255}) {
    const TransmitterView v = transmitterView(with(restingState(), 35, raw));
    EXPECT_TRUE(v.deviation) << int(raw);
    EXPECT_EQ(v.buttons, 0);
  }
}

TEST(WizardPages, FlightStatusAndTheEscButton) {
  struct Case {
    uint8_t mode;
    int status;
    const char* button;
  };
  // Mode byte 7 is the settings entry and is the only mode that flips the button to "Quit Init
  // Setup". Modes 13 and 255 map to no mode, and 15 maps to 12.
  const Case cases[] = {{0, 0, "Init Setup"},
                        {7, kSettingsStateEntry, "Quit Init Setup"},
                        {8, 8, "Init Setup"},
                        {12, 12, "Init Setup"},
                        {13, kNoFlightMode, "Init Setup"},
                        {15, 12, "Init Setup"},
                        {255, kNoFlightMode, "Init Setup"}};
  for (const Case& c : cases) {
    const AircraftState s = with(restingState(), 75, c.mode);
    EXPECT_EQ(wizardFlightStatus(s), c.status) << int(c.mode);
    EXPECT_EQ(escView(s).flightStatus, c.status);
    EXPECT_EQ(escView(s).buttonText, c.button);
  }
  EXPECT_EQ(kFlightModeNames[size_t(wizardFlightStatus(with(restingState(), 75, 15)))], "Manual Set Altitude");
  EXPECT_EQ(kFlightModeNames[kSettingsStateEntry], "Settings State");
}

TEST(WizardPages, MountingTextFromTheTwoAngles) {
  struct Case {
    int32_t x, y;
    const char* text;
  };
  const Case cases[] = {{-3, 5, "R 3,U 5"},  {3, 5, "L 3,U 5"}, {3, -5, "L 3,D 5"},
                        {-3, -5, "R 3,D 5"}, {0, 0, "L 0,U 0"}, {INT_MIN, INT_MIN, "R 2147483648,D 2147483648"}};
  for (const Case& c : cases) {
    AircraftState s = restingState();
    s.setI32(66, c.x);
    s.setI32(62, c.y);
    EXPECT_EQ(mountingText(s), c.text);
  }
}

// ---- Craft page -----------------------------------------------------------------

ParameterSet apSet() {
  ParameterSet s{};
  // Distinct bytes make any shifted or dropped byte in the block show up as a mismatch.
  for (size_t i = 0; i < s.size(); ++i) s[i] = uint8_t(30 + i);  // every byte its own value
  // Indexes by reply byte number, which is offset by the first byte the set stores.
  auto at = [&s](size_t replyByte) -> uint8_t& { return s[replyByte - kParameterReplyFirstByte]; };
  // The low nibble holds the cell count; the second write case shows the high nibble 0x30 carried
  // over.
  at(5) = 0x36;  // 6 cells, Protection and Motor Arming "Disable"
  at(27) = 226;  // -3.0 degrees
  // The type field shows an out-of-list type as 9, and writing 9 back keeps the reply's 12.
  at(34) = 12;   // a type beyond the list
  at(32) = 150;
  at(9) = 100;
  at(42) = 0x12;
  at(43) = 0b11100100;
  return s;
}

std::array<uint8_t, kParameterGroupSize> blockOf(const ParameterSet& set) {
  return parameterBlock(set);
}

TEST(WizardCraftPage, NothingToSendBeforeAReplySinceActivation) {
  CraftPageState page;
  EXPECT_FALSE(page.canSend());
  const ParameterSetResult refused = page.write({"0.5", "4", 0});
  EXPECT_FALSE(refused.set);
  ASSERT_TRUE(refused.refusal);
  EXPECT_NE(refused.refusal->message().find("Nothing was sent"), std::string::npos);

  ASSERT_TRUE(page.takeReply(parameterReplyFrame(apSet())));
  EXPECT_TRUE(page.canSend());
  // Activation forgets the stored reply and clears the fields, so a later write needs a fresh
  // reply.
  page.activate();
  EXPECT_FALSE(page.canSend()) << "a set from an earlier run is not written back";
  EXPECT_EQ(page.fields(), CraftFields{});
}

TEST(WizardCraftPage, AReplyFillsTheThreeFieldsAndADamagedOneChangesNothing) {
  CraftPageState page;
  ASSERT_TRUE(page.takeReply(parameterReplyFrame(apSet())));
  EXPECT_EQ(page.fields(), (CraftFields{"-3.0", "6", 9}));
  EXPECT_EQ(page.reply(), apSet());

  ParameterSet other = apSet();
  other[1] = 0x04;
  DownlinkBytes damaged = parameterReplyFrame(other);
  // A flipped bit breaks the checksum and a dropped byte breaks the length. Neither may replace
  // the stored reply or the fields.
  damaged[20] ^= 0x10;
  EXPECT_FALSE(page.takeReply(damaged));
  DownlinkBytes shortFrame = parameterReplyFrame(other);
  shortFrame.pop_back();
  EXPECT_FALSE(page.takeReply(shortFrame));
  EXPECT_EQ(page.fields().cellNum, "6");
  EXPECT_EQ(page.reply(), apSet());
}

TEST(WizardCraftPage, TheBlockIsTheReplyByteForByteWithTheEditsPutIn) {
  CraftPageState page;
  ASSERT_TRUE(page.takeReply(parameterReplyFrame(apSet())));
  const auto replyBlock = blockOf(apSet());

  struct Case {
    CraftFields edited;
    uint8_t block6, block8, block9;
  };
  const Case cases[] = {
      {{"-3.0", "6", 9}, 0x36, 226, 12},  // untouched: type 12 stays 12
      {{"0.5", "4", 9}, 0x34, 5, 12},     // cells keep the reply's high bits
      {{"12", "15", 3}, 0x3F, 112, 3},
      {{"-16", "0", 9}, 0x30, 140, 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.edited.declination + " " + c.edited.cellNum);
    const ParameterSetResult r = page.write(c.edited);
    ASSERT_TRUE(r.set) << r.refusal->message();
    const auto block = blockOf(*r.set);
    for (size_t k = 0; k < block.size(); ++k) {
      // Only block bytes 6, 8 and 9 come from the edited fields; every other byte must equal the
      // reply's.
      if (k != 6 && k != 8 && k != 9) {
        EXPECT_EQ(block[k], replyBlock[k]) << "block byte " << k;
      }
    }
    EXPECT_EQ(block[6], c.block6);
    EXPECT_EQ(block[8], c.block8);
    EXPECT_EQ(block[9], c.block9);

    const CommandFrame frame = craftWriteCommand(*r.set);
    EXPECT_EQ(frame[5], 's');
    EXPECT_EQ(frame[6], 's');
    // The block starts at byte 7 of the command, after the 's','s' pair at 5 and 6.
    EXPECT_TRUE(std::equal(block.begin(), block.end(), frame.begin() + 7));
    // A read-back identical to the sent set must count as holding the write.
    EXPECT_TRUE(craftWriteHeld(*r.set, *r.set));
  }

  // "User define" chosen over a listed type goes out as 10.
  ParameterSet listed = apSet();
  // Storing a set whose type is in the list makes the field show that type. Choosing 9 then writes
  // 10 instead of keeping the stored value.
  listed[34 - kParameterReplyFirstByte] = 3;
  page.store(listed);
  EXPECT_EQ(page.fields().aircraftType, 3);
  EXPECT_EQ(blockOf(*page.write({"-3.0", "6", 9}).set)[9], 10);
}

TEST(WizardCraftPage, OutOfRangeValuesAreRefusedWithTheFieldsName) {
  CraftPageState page;
  ASSERT_TRUE(page.takeReply(parameterReplyFrame(apSet())));
  struct Case {
    CraftFields edited;
    const char* label;
  };
  const Case cases[] = {{{"-3.0", "16", 9}, "Cell Num"},      {{"-3.0", "", 9}, "Cell Num"},
                        {{"-3.0", "four", 9}, "Cell Num"},    {{"27", "6", 9}, "Magnetic Declin"},
                        {{"-30", "6", 9}, "Magnetic Declin"}, {{"-3.0", "6", -1}, "Aircraft Type"}};
  for (const Case& c : cases) {
    const ParameterSetResult r = page.write(c.edited);
    EXPECT_FALSE(r.set);
    ASSERT_TRUE(r.refusal);
    EXPECT_EQ(r.refusal->label, c.label);
  }
}

TEST(WizardCraftPage, AReadBackHoldsTheWriteOnlyWhenEveryBlockByteMatches) {
  const ParameterSet sent = apSet();
  ParameterSet held = sent;
  // Reply byte 4 falls inside the block, so any difference there means the write did not hold.
  held[0] = 99;  // reply byte 4: in the block
  EXPECT_FALSE(craftWriteHeld(sent, held));
  held = sent;
  // Reply byte 8 is outside the block, so a difference there is ignored.
  held[8 - kParameterReplyFirstByte] ^= 0xFF;  // reply byte 8: carried, not written
  EXPECT_TRUE(craftWriteHeld(sent, held));
}

}  // namespace
}  // namespace tarsel
