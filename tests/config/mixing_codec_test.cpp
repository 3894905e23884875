/*
 * Tests the codec for the motor mixing table. It checks a reply frame, turns the reply bytes into
 * a form of text cells and back, and turns the bytes into one command frame per column. It also
 * checks that an out-of-range cell is refused under that cell's name, and that a difference
 * between sent and held bytes names its cell. The last test shows which parts of those messages
 * pass through the translation catalogue.
 */
#include "config/mixing_codec.h"

#include <gtest/gtest.h>

#include "support/test_catalogues.h"

#include "link/frames/command_decoder.h"

namespace tarsel {
namespace {

TEST(MixingCodec, ReplyFormAndColumnFramesRoundTrip) {
  MixingTable table{};
  for (size_t c = 0; c < kMixingColumns; ++c)
    for (size_t m = 0; m < kMixingMotors; ++m) table[c][m] = int8_t(int(c * 40 + m * 13) - 100);
  table[2][5] = int8_t(-128);  // byte 128, shown as 128
  const DownlinkBytes frame = mixingReplyFrame(table);
  const auto bytes = checkedMixingReply(frame);
  ASSERT_TRUE(bytes);
  const MixingForm form = mixingFormFromBytes(*bytes);
  EXPECT_EQ(form[mixingCell(0, 0)], "-100");
  EXPECT_EQ(form[mixingCell(2, 5)], "128");
  const auto back = mixingBytesFromForm(form);
  ASSERT_TRUE(back.bytes);
  EXPECT_EQ(*back.bytes, *bytes);

  // Each column frame carries the column code at bytes 5 and 7, the motor values from byte 8, the
  // same values again from byte 16, and zeros from byte 24 to the end.
  const auto frames = mixingColumnCommands(*back.bytes);
  for (size_t c = 0; c < kMixingColumns; ++c) {
    const CommandFrame& f = frames[c];
    EXPECT_EQ(f[5], kMixingColumnCodes[c]);
    EXPECT_EQ(f[7], kMixingColumnCodes[c]);
    for (size_t m = 0; m < kMixingMotors; ++m) {
      EXPECT_EQ(int8_t(f[8 + m]), table[c][m]) << c << " " << m;
      EXPECT_EQ(f[16 + m], f[8 + m]);
    }
    for (size_t i = 24; i < kCommandFrameSize; ++i) EXPECT_EQ(f[i], 0);
  }
}

TEST(MixingCodec, CellsOutOfRangeAreRefusedByName) {
  struct Case {
    size_t cell;
    std::string text;
    bool ok;
  };
  // A cell accepts -127 to 128, where 128 stands for the byte -128. A value outside that, an empty
  // cell or a fraction is refused and named.
  const Case cases[] = {{mixingCell(0, 0), "128", true},  {mixingCell(0, 0), "-127", true},
                        {mixingCell(2, 2), "129", false}, {mixingCell(3, 7), "-128", false},
                        {mixingCell(1, 4), "", false},    {mixingCell(1, 4), "1.5", false}};
  for (const Case& c : cases) {
    MixingForm form;
    form.fill("0");
    form[c.cell] = c.text;
    const auto r = mixingBytesFromForm(form);
    EXPECT_EQ(r.bytes.has_value(), c.ok) << c.text;
    if (!c.ok) {
      EXPECT_EQ(r.refusal->label, mixingCellName(c.cell));
    }
  }
  // Motor index 2 is named M3 in messages, so motors are numbered from one in names.
  EXPECT_EQ(mixingCellName(mixingCell(2, 2)), "M3 PITCH(%)");
}

TEST(MixingCodec, OnlyA37ByteMixingFrameCounts) {
  // An all-zero table still gives a frame that passes the check. One byte short, or another letter
  // at index 1, must fail.
  DownlinkBytes frame = mixingReplyFrame({});
  EXPECT_TRUE(checkedMixingReply(frame));
  frame.pop_back();
  EXPECT_FALSE(checkedMixingReply(frame));
  DownlinkBytes other = mixingReplyFrame({});
  other[1] = 'X';
  EXPECT_FALSE(checkedMixingReply(other));
}

TEST(MixingCodec, DifferencesNameTheCell) {
  MixingBytes a{}, b{};
  // 0xFF in a signed cell reads -1 in the message, with the sent value first and the held value
  // second.
  b[mixingCell(3, 1)] = 0xFF;
  const auto d = mixingDifferences(a, b);
  ASSERT_EQ(d.size(), 1u);
  EXPECT_EQ(differencesText(d), "M2 ROLL(%) (sent 0, AP holds -1)");
}

// A cell's name is a key (its edit is named by it); the refusal and the
// differences name it in the edition's words.
TEST(MixingCodec, MessagesNameTheCellInTheEditionsWords) {
  // The tagging catalogue prefixes each translated piece with its context in braces. The expected
  // strings therefore show that the column word, the range text and the framing are translated,
  // while the 'M3 ' prefix is built untranslated.
  test::TaggingCatalogue catalogue;
  test::CatalogueScope scope(catalogue);
  EXPECT_EQ(mixingCellName(mixingCell(2, 2)), "M3 PITCH(%)");
  MixingForm form;
  form.fill("0");
  form[mixingCell(2, 2)] = "129";
  const auto r = mixingBytesFromForm(form);
  ASSERT_FALSE(r.bytes);
  EXPECT_EQ(r.refusal->label, "M3 {tarsel::MixingColumn}PITCH(%)");
  EXPECT_EQ(r.refusal->range, "{tarsel::ParameterRefusal}enter a whole number from -127 to 128");

  MixingBytes a{}, b{};
  b[mixingCell(3, 1)] = 0xFF;
  EXPECT_EQ(differencesText(mixingDifferences(a, b)),
            "{tarsel::ParameterDifference}{tarsel::ParameterField}M2 {tarsel::MixingColumn}ROLL(%) (sent "
            "{tarsel::ParameterField}0, AP holds {tarsel::ParameterField}-1)");
}

}  // namespace
}  // namespace tarsel
