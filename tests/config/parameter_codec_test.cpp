/*
 * Tests the codec between the AP's 40-byte parameter set and the dialog's form of typed texts and
 * list entries. A reply frame is checked and read into a set, and each field is shown as text by
 * its own rule. A form is written back over the held set so that only changed fields replace their
 * bits; with no held set, every field must hold a value. The tests also fix the order of the
 * 20-byte write block, the declination and user speed encodings, the wording of refusals and
 * differences, and the decimal parsers beneath them.
 */
#include "config/parameter_codec.h"

#include <gtest/gtest.h>

#include <cmath>

#include "config/decimal_text.h"
#include "link/frames/checksum.h"
#include "support/test_catalogues.h"

namespace tarsel {
namespace {

// Looks a field up by label. An unknown label marks the test failed and falls back to index 0 so
// the test can continue.
size_t field(std::string_view label) {
  const auto i = findParameterField(label);
  EXPECT_TRUE(i) << label;
  return i.value_or(0);
}

// Sets start at kParameterReplyFirstByte, so tests name bytes by their place in the reply frame,
// after the four tag bytes.
uint8_t& at(ParameterSet& set, size_t replyByte) {
  return set[replyByte - kParameterReplyFirstByte];
}
uint8_t at(const ParameterSet& set, size_t replyByte) {
  return set[replyByte - kParameterReplyFirstByte];
}

// A set as an AP might hold it, every field on a listed value.
ParameterSet sampleSet() {
  // Byte 5's 0x04 gives four cells with arming enabled, and byte 43's 0b11100100 gives the ESC
  // type IIC ESC.
  ParameterSet s{};
  at(s, 4) = 64;
  at(s, 5) = 0x04;
  at(s, 6) = 64;
  at(s, 7) = 80;
  at(s, 9) = 100;
  at(s, 12) = 40;
  at(s, 17) = 200;
  at(s, 22) = 150;
  at(s, 23) = 5;
  at(s, 24) = 60;
  at(s, 25) = 50;
  at(s, 26) = 80;
  at(s, 27) = 226;
  at(s, 28) = 50;
  at(s, 32) = 150;
  at(s, 33) = 20;
  at(s, 34) = 1;
  at(s, 38) = 60;
  at(s, 42) = 0x11;
  at(s, 43) = 0b11100100;
  return s;
}

TEST(ParameterCodec, ReplyTextsFollowEachFieldsRule) {
  struct Case {
    size_t replyByte;
    uint8_t value;
    std::string_view label;
    std::string text;  // what the dialog shows
  };
  // Flight speed codes show code * 0.04 m/s (120 gives 4.8), but codes held by the user-defined
  // entry show the bare number. Declination codes 0 to 100 are tenths (5 gives 0.5), while 200
  // gives -5.6 and 140 gives -16.0. A signed byte above 128 wraps, so 129 is -127 and 255 is -1.
  // Byte 42 splits into a low nibble for the control type and a high nibble for acceleration, and
  // bytes 5 and 43 pack several fields, each read from its own bits.
  const Case cases[] = {
      {32, 100, "Max Flight Speed", "4.0"},  // user-defined
      {32, 101, "Max Flight Speed", "4.0"},
      {32, 120, "Max Flight Speed", "4.8 m/s"},
      {32, 255, "Max Flight Speed", "10.2 m/s"},
      {27, 5, "Magnetic Declin", "0.5"},
      {27, 110, "Magnetic Declin", "10.0"},
      {27, 200, "Magnetic Declin", "-5.6"},
      {27, 140, "Magnetic Declin", "-16.0"},
      {27, 0, "Magnetic Declin", "0.0"},
      {9, 100, "Vertical Max Speed", "2m/s"},
      {9, 250, "Vertical Max Speed", "5m/s"},
      {9, 150, "Vertical Max Speed", ""},  // none of its entries: no selection
      {34, 8, "Aircraft Type", "Quad-Rotor Octo motors"},
      {34, 9, "Aircraft Type", "User define"},
      {34, 12, "Aircraft Type", "User define"},
      {17, 128, "PTZ Roll Sensitivity", "128"},
      {17, 129, "PTZ Roll Sensitivity", "-127"},
      {23, 255, "PTZ Pitch Sensitivity", "-1"},
      {42, 0x37, "Ctrl Type", "7"},
      {42, 0x37, "Acceleration Control", ""},  // high nibble 3: none
      {42, 0x27, "Acceleration Control", "Hard"},
      {43, 0b01101010, "Remote Controll Mode", "SBUS"},
      {43, 0b01101010, "Volt Alert Threshold", "3.65V"},
      {43, 0b01101010, "Esc Type", "IIC ESC"},
      {43, 0b01101010, "Steering gear Frequency", "250HZ"},
      {5, 0xFB, "Cell Num", "11"},
      {5, 0xFB, "Protection", "Disable"},
      {5, 0xFB, "Motor Arming", "Disable"},
      {5, 0x04, "Motor Arming", "Enable"},
  };
  // Each case changes one byte of the sample, so a field that reads the wrong bits shows another
  // text. The form path must show the same text as the set path.
  for (const Case& c : cases) {
    ParameterSet s = sampleSet();
    at(s, c.replyByte) = c.value;
    EXPECT_EQ(parameterFieldText(field(c.label), s), c.text) << c.label << " " << int(c.value);
    const ParameterForm form = parameterFormFromSet(s);
    EXPECT_EQ(parameterFormText(field(c.label), form[field(c.label)]), c.text) << c.label << " " << int(c.value);
  }
}

TEST(ParameterCodec, UserDefinedSpeedShowsTheExtraEditOnlyForOtherValues) {
  ParameterSet s = sampleSet();
  at(s, 32) = 101;
  ParameterForm f = parameterFormFromSet(s);
  // Code 101 fills both the edit text and the user-defined entry. Code 90 leaves the text empty
  // and selects entry 0.
  EXPECT_EQ(f[field("Max Flight Speed")], (ParameterValue{"4.0", kUserDefinedSpeedIndex}));
  at(s, 32) = 90;
  f = parameterFormFromSet(s);
  EXPECT_EQ(f[field("Max Flight Speed")], (ParameterValue{"", 0}));
}

TEST(ParameterCodec, CheckedReplyNeedsItsLengthTagAndSum) {
  std::vector<uint8_t> frame = {'$', 'P', 'A', 'R'};
  for (uint8_t b : sampleSet()) frame.push_back(b);
  // The sum covers bytes 0 to 43, the tag and the whole set, and becomes the 45th byte at index
  // 44.
  frame.push_back(sumBytes(frame, 0, 43));
  ASSERT_TRUE(checkedParameterReply(frame));
  EXPECT_EQ(*checkedParameterReply(frame), sampleSet());

  auto badSum = frame;
  badSum[44] ^= 1;
  auto damaged = frame;
  damaged[20] ^= 0x40;  // the sum no longer holds
  auto shortFrame = frame;
  shortFrame.pop_back();
  auto longFrame = frame;
  longFrame.push_back(0);
  auto otherTag = frame;
  otherTag[3] = 'U';
  // The other tag gets a fresh sum, so only the tag can be why the frame is refused.
  otherTag[44] = sumBytes(otherTag, 0, 43);
  for (const auto& bad : {badSum, damaged, shortFrame, longFrame, otherTag}) EXPECT_FALSE(checkedParameterReply(bad));
}

TEST(ParameterCodec, DeclinationReadsEveryCodeAndWritesItsDegreesBack) {
  // Every one of the 256 codes must read as text that writes back to the same degrees.
  // Whole-degree codes within ten degrees may come back as a tenths code: 110 reads 10.0 and
  // writes back as 100. Only the other codes must return unchanged.
  for (int code = 0; code < 256; ++code) {
    const std::string text = declinationText(uint8_t(code));
    const auto back = declinationCode(text);
    ASSERT_TRUE(back) << code << " " << text;
    // Whole degrees 1..10 come back as tenths: the same degrees, another code.
    EXPECT_DOUBLE_EQ(declinationDegrees(*back), declinationDegrees(uint8_t(code))) << code;
    if (code <= 100 || code >= 156 || std::abs(declinationDegrees(uint8_t(code))) > 10) {
      EXPECT_EQ(*back, code) << text;
    }
  }
}

TEST(ParameterCodec, DeclinationWritesEveryTenthInRange) {
  // -29.9 to 26.9 is the whole range that can be written. The text is built by hand (-5 tenths
  // becomes "-0.5"), so the check does not lean on the codec's own formatting.
  for (int tenths = -299; tenths <= 269; ++tenths) {
    const std::string text =
        (tenths < 0 ? "-" : "") + std::to_string(std::abs(tenths) / 10) + "." + std::to_string(std::abs(tenths) % 10);
    const auto code = declinationCode(text);
    ASSERT_TRUE(code) << text;
    const double x = tenths / 10.0;
    // Tenths within ten degrees; whole degrees, toward zero, beyond.
    const double expected = std::abs(tenths) <= 100 ? x : std::trunc(x);
    EXPECT_NEAR(declinationDegrees(*code), expected, 1e-9) << text;
  }
}

TEST(ParameterCodec, DeclinationCodesOfTheEdgeCasesAndRefusals) {
  struct Case {
    std::string_view typed;
    std::optional<uint8_t> code;
  };
  // Beyond ten degrees only whole degrees are kept, so 26.9 writes as 126 (26 degrees) and -29.9
  // as 127 (-29 degrees). -10 takes the tenths code 156, and -0.3 takes 253, which is 256 minus 3.
  const Case cases[] = {
      {"-16", 140},   {"0.5", 5},    {"12", 112}, {"-10", 156},  {"10", 100}, {"26.9", 126},
      {"-29.9", 127}, {" 3.7 ", 37}, {"0.7", 7},  {"-0.3", 253}, {"27", {}},  {"-30", {}},
      {"", {}},       {"abc", {}},   {"1,5", {}}, {"1e1", {}},   {"--1", {}}, {".", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(declinationCode(c.typed), c.code) << c.typed;
}

TEST(ParameterCodec, UserSpeedIsRoundedAndRanged) {
  struct Case {
    std::string_view typed;
    std::optional<uint8_t> code;
  };
  // Codes count steps of 0.04 m/s, so 4.52 is 113 and 10.2 is 255. 0.03 is refused even though it
  // is nearer code 1 than code 0, and 0.02 and 10.21 are refused as well.
  const Case cases[] = {{"4.52", 113}, {"4.0", 100},  {"0.04", 1}, {"10.2", 255}, {"4.6", 115}, {"0.02", {}},
                        {"0.03", {}},  {"10.21", {}}, {"-1", {}},  {"", {}},      {"x", {}}};
  for (const Case& c : cases) EXPECT_EQ(userFlightSpeedCode(c.typed), c.code) << c.typed;
}

TEST(ParameterCodec, UntouchedFieldsSendTheReplysBits) {
  // Values the dialog cannot show as they are: user-defined 101 shows 4.0,
  // vertical speed 150 and acceleration nibble 3 select nothing, aircraft 12
  // shows "User define", byte 5 bits 6-7 belong to no field.
  ParameterSet s = sampleSet();
  at(s, 32) = 101;
  at(s, 9) = 150;
  at(s, 42) = 0x35;
  at(s, 34) = 12;
  at(s, 5) = 0xC4;
  // The held set is passed in, so fields the form cannot show exactly, and bits that no field
  // owns, are taken from it instead of from the form.
  const auto sent = parameterSetFromForm(parameterFormFromSet(s), s);
  ASSERT_TRUE(sent.set) << sent.refusal->message();
  EXPECT_EQ(*sent.set, s);
}

TEST(ParameterCodec, EveryUserDefinedSpeedSurvivesGetAndSend) {
  // A form read from any code and sent unchanged must leave byte 32 as it was.
  for (int code = 0; code < 256; ++code) {
    ParameterSet s = sampleSet();
    at(s, 32) = uint8_t(code);
    const auto sent = parameterSetFromForm(parameterFormFromSet(s), s);
    ASSERT_TRUE(sent.set) << code;
    EXPECT_EQ(at(*sent.set, 32), code);
  }
}

TEST(ParameterCodec, AChangedFieldReplacesOnlyItsOwnBits) {
  struct Case {
    std::string_view label;
    ParameterValue value;
    size_t replyByte;
    uint8_t expected;
  };
  ParameterSet s = sampleSet();
  at(s, 5) = 0xC4;   // bits 6-7 set, 4 cells
  at(s, 42) = 0x35;  // acceleration nibble 3
  at(s, 32) = 101;
  // Bytes 5 and 42 carry spare bits, so a write that clears its neighbours would show. Cell Num 6
  // turns 0xC4 into 0xC6, Protection entry 1 sets bit 4 (0xD4), Motor Arming entry 1 sets bit 5
  // (0xE4), and Ctrl Type 9 replaces only the low nibble of 0x35. Typed values pass -1 as their
  // entry index.
  const Case cases[] = {
      {"Cell Num", {"6", -1}, 5, 0xC6},
      {"Protection", {"", 1}, 5, 0xD4},
      {"Motor Arming", {"", 1}, 5, 0xE4},
      {"Ctrl Type", {"9", -1}, 42, 0x39},
      {"Acceleration Control", {"", 2}, 42, 0x25},
      {"Esc Type", {"", 3}, 43, 0b11110100},
      {"Aircraft Type", {"", 9}, 34, 10},
      {"Vertical Max Speed", {"", 2}, 9, 250},
      {"Max Flight Speed", {"", 3}, 32, 200},
      {"Max Flight Speed", {"4.52", kUserDefinedSpeedIndex}, 32, 113},
      {"PTZ Roll Sensitivity", {"-127", -1}, 17, 129},
      {"PTZ Pitch Sensitivity", {"128", -1}, 23, 128},
      {"Magnetic Declin", {"-16", -1}, 27, 140},
      {"Magnetic Declin", {"12", -1}, 27, 112},
      {"Roll I", {"255", -1}, 7, 255},
      {"Roll Sensitivity", {"0", -1}, 38, 0},
  };
  for (const Case& c : cases) {
    ParameterForm form = parameterFormFromSet(s);
    form[field(c.label)] = c.value;
    const auto sent = parameterSetFromForm(form, s);
    ASSERT_TRUE(sent.set) << c.label << ": " << sent.refusal->message();
    ParameterSet expected = s;
    at(expected, c.replyByte) = c.expected;
    EXPECT_EQ(*sent.set, expected) << c.label;
  }
}

TEST(ParameterCodec, RefusalsNameTheFieldAndItsRange) {
  struct Case {
    std::string_view label;
    ParameterValue value;
    std::string_view range;
  };
  // A refusal keeps the English label and names the range: plain bytes take 0 to 255, nibbles 0 to
  // 15 and signed bytes -127 to 128. "4721" in Cell Num is refused rather than cut down to its low
  // nibble, and an empty user speed is refused like an out-of-range one.
  const Case cases[] = {
      {"Roll Sensitivity", {"256", -1}, "from 0 to 255"},
      {"Roll Sensitivity", {"-1", -1}, "from 0 to 255"},
      {"Throttle Sensitivity", {"", -1}, "from 0 to 255"},
      {"Sway Compensation", {"12a", -1}, "from 0 to 255"},
      {"Cell Num", {"4721", -1}, "from 0 to 15"},
      {"Cell Num", {"16", -1}, "from 0 to 15"},
      {"Ctrl Type", {"16", -1}, "from 0 to 15"},
      {"PTZ Roll Sensitivity", {"129", -1}, "from -127 to 128"},
      {"PTZ Pitch Sensitivity", {"-128", -1}, "from -127 to 128"},
      {"Magnetic Declin", {"27", -1}, "from -29.9 to 26.9"},
      {"Magnetic Declin", {"-30", -1}, "from -29.9 to 26.9"},
      {"Max Flight Speed", {"10.3", kUserDefinedSpeedIndex}, "0.04 to 10.2 m/s"},
      {"Max Flight Speed", {"", kUserDefinedSpeedIndex}, "0.04 to 10.2 m/s"},
      {"Verticl stable", {"300", -1}, "from 0 to 255"},
      {"Acceleration Control", {"", -1}, "one of its entries"},
  };
  const ParameterSet s = sampleSet();
  for (const Case& c : cases) {
    ParameterForm form = parameterFormFromSet(s);
    form[field(c.label)] = c.value;
    const auto sent = parameterSetFromForm(form, s);
    ASSERT_FALSE(sent.set) << c.label;
    EXPECT_EQ(sent.refusal->label, c.label);
    EXPECT_NE(sent.refusal->message().find(c.range), std::string::npos) << sent.refusal->message();
  }
}

TEST(ParameterCodec, WithoutAReplyEveryFieldMustHoldAValue) {
  // The starting form fills some fields and leaves others empty, so sending it with no held set is
  // refused, naming Roll Sensitivity.
  ParameterForm form = initialParameterForm();
  EXPECT_EQ(form[field("Roll I")].text, "80");
  EXPECT_EQ(form[field("Verticl stable")].text, "150");
  EXPECT_EQ(form[field("Aircraft Type")].index, 0);
  EXPECT_EQ(form[field("Roll Sensitivity")].text, "");
  auto sent = parameterSetFromForm(form, std::nullopt);
  ASSERT_FALSE(sent.set);
  EXPECT_EQ(sent.refusal->label, "Roll Sensitivity");

  // Giving every visible typed field the value 3 completes the form; list fields keep their
  // starting entries.
  for (const ParameterField& f : parameterFields())
    if (!f.hidden &&
        (f.kind == ParameterKind::Integer || f.kind == ParameterKind::Signed || f.kind == ParameterKind::Declination))
      form[field(f.label)].text = "3";
  sent = parameterSetFromForm(form, std::nullopt);
  ASSERT_TRUE(sent.set) << sent.refusal->message();
  const auto block = parameterBlock(*sent.set);
  // In write order: byte 7 keeps its starting 80 and declination 3 becomes 30 tenths. Bytes 32 and
  // 9 come from the form's starting entries, 90 and 100.
  const std::array<uint8_t, 20> expected = {80, 3, 3, 3, 64, 64, 3, 3, 30, 0, 80, 3, 3, 3, 150, 90, 50, 50, 0, 100};
  EXPECT_EQ(block, expected);
}

TEST(ParameterCodec, BlockFollowsTheWriteOrder) {
  ParameterSet s{};
  for (size_t i = 0; i < s.size(); ++i) s[i] = uint8_t(i + 4);  // each byte its own reply offset
  const auto block = parameterBlock(s);
  // The block is not in reply order. It takes 20 of the 40 set bytes, starting with reply bytes 7,
  // 33, 38 and ending with 43, 9.
  const std::array<uint8_t, 20> expected = {7, 33, 38, 12, 4, 6, 5, 42, 27, 34, 26, 24, 17, 23, 22, 32, 25, 28, 43, 9};
  EXPECT_EQ(block, expected);
}

TEST(ParameterCodec, DifferencesNameFieldsWithBothTexts) {
  ParameterSet sent = sampleSet(), held = sampleSet();
  // Byte 38 differs as a number and byte 43's ESC bits differ as list texts. Bit 6 of byte 5,
  // owned by no field, is reported by its reply byte with only the unowned bits, 0 against 64.
  at(held, 38) = 61;
  at(held, 43) ^= 0x30;
  at(held, 5) |= 0x40;
  const auto d = parameterDifferences(sent, held);
  ASSERT_EQ(d.size(), 3u);
  EXPECT_EQ(differencesText(d),
            "Roll Sensitivity (sent 60, AP holds 61); Esc Type (sent IIC ESC, AP holds Narrow Band ESC); reply byte 5 "
            "(sent 0, AP holds 64)");
  EXPECT_TRUE(parameterDifferences(sent, sent).empty());
}

TEST(DecimalText, NumbersReadTheSameInEveryForm) {
  // parseWholeNumber trims spaces but accepts no plus sign, no fraction and no value too large to
  // hold. parseDecimalMicros returns millionths and accepts a minus sign only when its second
  // argument allows it.
  EXPECT_EQ(parseWholeNumber(" 42 "), 42);
  EXPECT_EQ(parseWholeNumber("-7"), -7);
  for (std::string_view bad : {"", "-", "+3", "4.0", "1 2", "9999999999"}) EXPECT_FALSE(parseWholeNumber(bad)) << bad;
  EXPECT_EQ(parseDecimalMicros("4.52", false), 4520000);
  EXPECT_EQ(parseDecimalMicros(".5", false), 500000);
  EXPECT_EQ(parseDecimalMicros("5.", false), 5000000);
  EXPECT_EQ(parseDecimalMicros("-0.25", true), -250000);
  EXPECT_FALSE(parseDecimalMicros("-0.25", false));
  EXPECT_FALSE(parseDecimalMicros("1.2.3", true));
}

// Labels and list entries are the dialog's keys and stay English in the codec;
// the messages built from them are in the edition's words throughout.
TEST(ParameterCodec, MessagesAreInTheEditionsWordsAndKeysStay) {
  // The refusal's label stays the English key, while the message wraps the label and the range
  // sentence in their contexts.
  test::TaggingCatalogue catalogue;
  test::CatalogueScope scope(catalogue);
  const ParameterSet s = sampleSet();
  ParameterForm form = parameterFormFromSet(s);
  form[field("Roll Sensitivity")].text = "256";
  const auto sent = parameterSetFromForm(form, s);
  ASSERT_FALSE(sent.set);
  EXPECT_EQ(sent.refusal->label, "Roll Sensitivity");
  EXPECT_EQ(sent.refusal->message(),
            "{tarsel::ParameterRefusal}{tarsel::ParameterField}Roll Sensitivity: {tarsel::ParameterRefusal}enter a "
            "whole number from 0 to 255. Nothing was sent.");
  // The shown field text is the untranslated list entry; only messages built from it pass through
  // the catalogue.
  EXPECT_EQ(parameterFieldText(field("Esc Type"), s), "IIC ESC");

  ParameterSet held = s;
  at(held, 43) ^= 0x30;
  at(held, 5) |= 0x40;
  EXPECT_EQ(
      differencesText(parameterDifferences(s, held)),
      "{tarsel::ParameterDifference}{tarsel::ParameterField}Esc Type (sent {tarsel::ParameterField}IIC ESC, AP holds "
      "{tarsel::ParameterField}Narrow Band ESC); {tarsel::ParameterDifference}{tarsel::ParameterField}"
      "{tarsel::ParameterDifference}reply byte 5 (sent {tarsel::ParameterField}0, AP holds "
      "{tarsel::ParameterField}64)");
}

}  // namespace
}  // namespace tarsel
