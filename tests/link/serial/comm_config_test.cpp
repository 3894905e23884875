/*
 * Checks CommConfig, a fixed 52-byte serial port record kept in the profile, and how it maps to
 * SerialLineSettings. A new CommConfig holds the default record listed below, and a stored value
 * overlays it from the start. decodeLineSettings and encodeLineSettings convert baud rate, byte
 * size, parity, stop bits, flow control and the DTR and RTS levels both ways, leaving the record's
 * other fields as they were.
 */
#include "link/serial/comm_config.h"

#include <gtest/gtest.h>

#include <vector>

#include "base/profile.h"
#include "support/temp_dir.h"

namespace tarsel {
namespace {

using Line = SerialLineSettings;

// The default record as a Windows station stores it, written out byte by byte.
const std::array<uint8_t, 52> kDefaultRecord = {
    52,   0,    0, 0,     // dwSize
    1,    0,              // wVersion
    0,    0,              // wReserved
    28,   0,    0, 0,     // DCBlength
    0x00, 0xC2, 1, 0,     // BaudRate 115200
    0x11, 0,    0, 0,     // fBinary | fDtrControl = DTR_CONTROL_ENABLE
    0,    0,              // wReserved
    0x00, 0x08,           // XonLim 2048
    0x00, 0x02,           // XoffLim 512
    8,    0,    0,        // ByteSize, Parity, StopBits
    17,   19,   0, 0, 0,  // XonChar, XoffChar, ErrorChar, EofChar, EvtChar
    0,    0,              // wReserved1
    0,    0,    0, 0,     // dwProviderSubType
    0,    0,    0, 0,     // dwProviderOffset
    0,    0,    0, 0,     // dwProviderSize
    0,    0,    0, 0,     // wcProviderData
};

TEST(CommConfig, DefaultsAreTheWin32Record) {
  const CommConfig config;
  // The default record must match byte for byte, reserved fields included.
  EXPECT_EQ(config.bytes(), kDefaultRecord);
  EXPECT_EQ(config.xonLimit(), 2048);
  EXPECT_EQ(config.xoffLimit(), 512);
  EXPECT_EQ(config.dtrControl(), CommConfig::kDtrControlEnable);
  const Line line = decodeLineSettings(config);
  // A default SerialLineSettings describes the same line as the default record.
  EXPECT_EQ(line, Line{});  // 115200 8N1, no flow control
  // DTR raised and RTS lowered, whatever the system did to them on open.
  EXPECT_TRUE(line.dataTerminalReady);
  EXPECT_FALSE(line.requestToSend);
}

TEST(CommConfig, AShorterStoredValueReplacesOnlyTheStart) {
  std::vector<uint8_t> stored(20, 0xEE);
  // Twenty stored bytes overwrite offsets 0 to 19, and offsets 20 to 51 keep their defaults.
  const CommConfig config = CommConfig::overlaid(stored);
  for (size_t i = 0; i < 20; ++i) EXPECT_EQ(config.bytes()[i], 0xEE) << i;
  for (size_t i = 20; i < 52; ++i) EXPECT_EQ(config.bytes()[i], kDefaultRecord[i]) << i;
}

TEST(CommConfig, ALongerStoredValueIsCut) {
  std::vector<uint8_t> stored(kDefaultRecord.begin(), kDefaultRecord.end());
  // BaudRate is stored at offsets 12 to 15 low byte first, so 0x80, 0x25, 0 gives 0x2580, which is
  // 9600.
  stored[12] = 0x80;  // 9600 baud
  stored[13] = 0x25;
  stored[14] = 0;
  // Only the first 52 bytes are taken, so the 0x55 padding never reaches the record.
  stored.resize(80, 0x55);
  const CommConfig config = CommConfig::overlaid(stored);
  EXPECT_EQ(config.baudRate(), 9600u);
  EXPECT_TRUE(std::equal(config.bytes().begin(), config.bytes().end(), stored.begin()));
}

TEST(CommConfig, ReadFromTheProfile) {
  test::TempDir dir;
  Profile profile(dir / "Tarsel.ini");
  // A profile with no stored value gives the default record.
  EXPECT_EQ(CommConfig::fromProfile(profile).bytes(), kDefaultRecord);

  CommConfig stored;
  stored.setBaudRate(57600);
  stored.setParity(CommConfig::kEvenParity);
  // Reading the written profile back gives the changed baud rate and parity.
  ASSERT_TRUE(stored.writeToProfile(profile));
  const Line line = decodeLineSettings(CommConfig::fromProfile(profile));
  EXPECT_EQ(line.baudRate, 57600u);
  EXPECT_EQ(line.parity, Line::Parity::Even);

  // A value that is not two letters per byte is no value: the defaults stand.
  test::writeFile(dir / "Tarsel.ini", "[Settings]\nCOMCONF=xyz\n");
  // "xyz" has an odd number of letters, so it is no value.
  EXPECT_EQ(CommConfig::fromProfile(profile).bytes(), kDefaultRecord);
}

TEST(CommConfig, DecodesLineSettings) {
  struct Case {
    const char* name;
    // edit changes a default config; expected lists baud rate, byte size, parity, stop bits, flow
    // control and, where given, the DTR and RTS levels.
    void (*edit)(CommConfig&);
    Line expected;
  };
  const Case cases[] = {
      {"cts flow",
       [](CommConfig& c) { c.setFlags(c.flags() | CommConfig::kFOutxCtsFlow); },
       {115200, 8, Line::Parity::None, Line::StopBits::One, Line::FlowControl::Hardware}},
      {"rts handshake",
       [](CommConfig& c) { c.setRtsControl(CommConfig::kRtsControlHandshake); },
       {115200, 8, Line::Parity::None, Line::StopBits::One, Line::FlowControl::Hardware}},
      {"xon/xoff out",
       [](CommConfig& c) { c.setFlags(c.flags() | CommConfig::kFOutX); },
       {115200, 8, Line::Parity::None, Line::StopBits::One, Line::FlowControl::Software}},
      {"xon/xoff in",
       [](CommConfig& c) { c.setFlags(c.flags() | CommConfig::kFInX); },
       {115200, 8, Line::Parity::None, Line::StopBits::One, Line::FlowControl::Software}},
      {"rts enable is no flow control, only a raised RTS",
       [](CommConfig& c) { c.setRtsControl(CommConfig::kRtsControlEnable); },
       {115200, 8, Line::Parity::None, Line::StopBits::One, Line::FlowControl::None, true, true}},
      {"toggled rts is low while idle",
       [](CommConfig& c) { c.setRtsControl(CommConfig::kRtsControlToggle); },
       {115200, 8, Line::Parity::None, Line::StopBits::One, Line::FlowControl::None, true, false}},
      {"dtr disabled",
       [](CommConfig& c) { c.setDtrControl(CommConfig::kDtrControlDisable); },
       {115200, 8, Line::Parity::None, Line::StopBits::One, Line::FlowControl::None, false, false}},
      {"dtr handshake keeps dtr raised",
       [](CommConfig& c) { c.setDtrControl(CommConfig::kDtrControlHandshake); },
       {115200, 8, Line::Parity::None, Line::StopBits::One, Line::FlowControl::None, true, false}},
      {"7O2 at 9600",
       [](CommConfig& c) {
         c.setBaudRate(9600);
         c.setByteSize(7);
         c.setParity(CommConfig::kOddParity);
         c.setStopBits(CommConfig::kTwoStopBits);
       },
       {9600, 7, Line::Parity::Odd, Line::StopBits::Two, Line::FlowControl::None}},
      {"mark, 1.5 stop bits",
       [](CommConfig& c) {
         c.setParity(CommConfig::kMarkParity);
         c.setStopBits(CommConfig::kOne5StopBits);
       },
       {115200, 8, Line::Parity::Mark, Line::StopBits::OneAndHalf, Line::FlowControl::None}},
      {"nonsense codes read as 8N1",
       [](CommConfig& c) {
         c.setByteSize(0);
         // Codes the decoder does not know fall back to 8 data bits, no parity and one stop bit; a
         // byte size of 0 reads as 8.
         c.setParity(9);
         c.setStopBits(7);
       },
       {115200, 8, Line::Parity::None, Line::StopBits::One, Line::FlowControl::None}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CommConfig config;
    c.edit(config);
    // Each case starts from a fresh default config, so no edit carries over to the next case.
    EXPECT_EQ(decodeLineSettings(config), c.expected);
  }
}

TEST(CommConfig, EncodingRoundTripsAndKeepsTheRest) {
  // The third line drops DTR and raises RTS; the fourth is the default line, kept last so the
  // record can be compared with the defaults afterwards.
  const Line lines[] = {
      {9600, 7, Line::Parity::Even, Line::StopBits::Two, Line::FlowControl::Hardware},
      {38400, 8, Line::Parity::Space, Line::StopBits::One, Line::FlowControl::Software},
      {115200, 8, Line::Parity::None, Line::StopBits::One, Line::FlowControl::None, false, true},
      {115200, 8, Line::Parity::None, Line::StopBits::One, Line::FlowControl::None},
  };
  CommConfig config;
  for (const Line& line : lines) {
    // Every line is encoded into the same config, so each one overwrites what the previous one
    // set.
    encodeLineSettings(line, config);
    EXPECT_EQ(decodeLineSettings(config), line);
    // The XON and XOFF characters and the binary flag are not part of the settings and must
    // survive every encoding.
    EXPECT_EQ(config.xonChar(), 17);
    EXPECT_EQ(config.xoffChar(), 19);
    EXPECT_EQ(config.flags() & CommConfig::kFBinary, CommConfig::kFBinary);
  }
  // Back to the defaults' settings gives the default record again.
  EXPECT_EQ(config.bytes(), kDefaultRecord);

  // A DTR handshake or a toggled RTS that the settings leave as they read is kept.
  config.setDtrControl(CommConfig::kDtrControlHandshake);
  config.setRtsControl(CommConfig::kRtsControlToggle);
  // Decoding reads a DTR handshake as DTR raised and a toggled RTS as RTS low; encoding those same
  // levels back must leave both modes as they were rather than write plain enable or disable.
  encodeLineSettings(decodeLineSettings(config), config);
  EXPECT_EQ(config.dtrControl(), CommConfig::kDtrControlHandshake);
  EXPECT_EQ(config.rtsControl(), CommConfig::kRtsControlToggle);
}

}  // namespace
}  // namespace tarsel
