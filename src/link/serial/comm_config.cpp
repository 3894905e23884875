/*
 * Keeps a serial port's configuration as a fixed little-endian byte record laid out like the
 * Windows COMMCONFIG with its DCB at kDcbOffset. The constructor fills in 115200 baud, 8 data
 * bits, no parity, one stop bit, binary mode and DTR enabled. fromProfile overlays the stored
 * Settings/COMCONF value onto those defaults, and writeToProfile stores the whole record back.
 * decodeLineSettings turns the record into SerialLineSettings, and encodeLineSettings writes them
 * back. Fields the settings cannot express are left as they were.
 */
#include "link/serial/comm_config.h"

#include <algorithm>

#include "base/profile.h"

namespace tarsel {

namespace {

constexpr char kSection[] = "Settings";
constexpr char kKey[] = "COMCONF";

// Low byte first, matching the record's little-endian layout.
void put16(uint8_t* p, uint16_t v) {
  p[0] = uint8_t(v);
  p[1] = uint8_t(v >> 8);
}

// Writes 115200 (0x1C200) as the bytes 00 C2 01 00.
void put32(uint8_t* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = uint8_t(v >> (8 * i));
}

}  // namespace

CommConfig::CommConfig() {
  uint8_t* r = bytes_.data();
  put32(r + 0, kSize);  // dwSize
  put16(r + 4, 1);      // wVersion
  uint8_t* dcb = r + kDcbOffset;
  put32(dcb + 0, kDcbSize);  // DCBlength
  put32(dcb + 4, 115200);
  // The binary bit and the DTR mode share one 32-bit flags word; the DTR mode sits at
  // kFDtrControlShift.
  put32(dcb + 8, kFBinary | kDtrControlEnable << kFDtrControlShift);
  put16(dcb + 14, 2048);  // XonLim
  put16(dcb + 16, 512);   // XoffLim
  dcb[18] = 8;
  dcb[19] = kNoParity;
  dcb[20] = kOneStopBit;
  dcb[21] = 17;  // XON (DC1)
  dcb[22] = 19;  // XOFF (DC3)
  // Error, end-of-file and event characters, and the provider fields, stay 0.
}

CommConfig CommConfig::overlaid(std::span<const uint8_t> stored) {
  CommConfig config;
  // Copies at most kSize bytes. A shorter stored value overwrites only its own length and keeps
  // the defaults after it, and a longer one is cut at kSize.
  std::copy_n(stored.begin(), std::min(stored.size(), kSize), config.bytes_.begin());
  return config;
}

CommConfig CommConfig::fromProfile(const Profile& profile) {
  auto stored = profile.getBinary(kSection, kKey);
  // With nothing stored, the defaults are returned unchanged.
  return stored ? overlaid(*stored) : CommConfig();
}

bool CommConfig::writeToProfile(Profile& profile) const {
  return profile.writeBinary(kSection, kKey, bytes_);
}

uint32_t CommConfig::dcb32(size_t at) const {
  const uint8_t* p = bytes_.data() + kDcbOffset + at;
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

uint16_t CommConfig::dcb16(size_t at) const {
  const uint8_t* p = bytes_.data() + kDcbOffset + at;
  return uint16_t(p[0] | p[1] << 8);
}

void CommConfig::setDcb32(size_t at, uint32_t v) {
  put32(bytes_.data() + kDcbOffset + at, v);
}

SerialLineSettings decodeLineSettings(const CommConfig& config) {
  SerialLineSettings s;
  s.baudRate = config.baudRate();
  // Byte sizes outside 5..8 read as 8, so a stored 0 or 9 decodes as 8 data bits.
  s.dataBits = config.byteSize() >= 5 && config.byteSize() <= 8 ? config.byteSize() : 8;
  switch (config.parity()) {
    case CommConfig::kOddParity:
      s.parity = SerialLineSettings::Parity::Odd;
      break;
    case CommConfig::kEvenParity:
      s.parity = SerialLineSettings::Parity::Even;
      break;
    case CommConfig::kMarkParity:
      s.parity = SerialLineSettings::Parity::Mark;
      break;
    case CommConfig::kSpaceParity:
      s.parity = SerialLineSettings::Parity::Space;
      break;
    // Any parity code not listed reads as no parity.
    default:
      s.parity = SerialLineSettings::Parity::None;
      break;
  }
  switch (config.stopBits()) {
    case CommConfig::kOne5StopBits:
      s.stopBits = SerialLineSettings::StopBits::OneAndHalf;
      break;
    case CommConfig::kTwoStopBits:
      s.stopBits = SerialLineSettings::StopBits::Two;
      break;
    default:
      s.stopBits = SerialLineSettings::StopBits::One;
      break;
  }
  const uint32_t flags = config.flags();
  // Hardware flow wins if either CTS output flow or an RTS handshake is set. Software flow applies
  // only when neither is set and either XON/XOFF flag is. Otherwise flowControl keeps the
  // settings' default.
  if ((flags & CommConfig::kFOutxCtsFlow) || config.rtsControl() == CommConfig::kRtsControlHandshake)
    s.flowControl = SerialLineSettings::FlowControl::Hardware;
  else if (flags & (CommConfig::kFOutX | CommConfig::kFInX))
    s.flowControl = SerialLineSettings::FlowControl::Software;
  // Any DTR mode except disable counts as on, so a DTR handshake decodes as true.
  s.dataTerminalReady = config.dtrControl() != CommConfig::kDtrControlDisable;
  s.requestToSend = config.rtsControl() == CommConfig::kRtsControlEnable;
  return s;
}

void encodeFlowControl(SerialLineSettings::FlowControl flow, CommConfig& config) {
  // All three flow flags are cleared first, so switching from software to hardware flow leaves no
  // XON/XOFF bits behind.
  config.setFlags(config.flags() & ~(CommConfig::kFOutxCtsFlow | CommConfig::kFOutX | CommConfig::kFInX));
  switch (flow) {
    case SerialLineSettings::FlowControl::Hardware:
      config.setFlags(config.flags() | CommConfig::kFOutxCtsFlow);
      config.setRtsControl(CommConfig::kRtsControlHandshake);
      break;
    case SerialLineSettings::FlowControl::Software:
      config.setFlags(config.flags() | CommConfig::kFOutX | CommConfig::kFInX);
      [[fallthrough]];
    case SerialLineSettings::FlowControl::None:
      // Software flow and no flow turn only an RTS handshake off; an RTS that is enabled or
      // toggled is kept.
      if (config.rtsControl() == CommConfig::kRtsControlHandshake) config.setRtsControl(CommConfig::kRtsControlDisable);
      break;
  }
}

void encodeLineSettings(const SerialLineSettings& s, CommConfig& config) {
  config.setBaudRate(s.baudRate);
  config.setByteSize(uint8_t(s.dataBits));
  switch (s.parity) {
    case SerialLineSettings::Parity::None:
      config.setParity(CommConfig::kNoParity);
      break;
    case SerialLineSettings::Parity::Odd:
      config.setParity(CommConfig::kOddParity);
      break;
    case SerialLineSettings::Parity::Even:
      config.setParity(CommConfig::kEvenParity);
      break;
    case SerialLineSettings::Parity::Mark:
      config.setParity(CommConfig::kMarkParity);
      break;
    case SerialLineSettings::Parity::Space:
      config.setParity(CommConfig::kSpaceParity);
      break;
  }
  switch (s.stopBits) {
    case SerialLineSettings::StopBits::One:
      config.setStopBits(CommConfig::kOneStopBit);
      break;
    case SerialLineSettings::StopBits::OneAndHalf:
      config.setStopBits(CommConfig::kOne5StopBits);
      break;
    case SerialLineSettings::StopBits::Two:
      config.setStopBits(CommConfig::kTwoStopBits);
      break;
  }
  // The parity check follows the parity, as the system's dialog sets it.
  uint32_t flags = config.flags() & ~CommConfig::kFParity;
  if (s.parity != SerialLineSettings::Parity::None) flags |= CommConfig::kFParity;
  config.setFlags(flags);
  encodeFlowControl(s.flowControl, config);
  // The line controls change only where the settings differ from the record, so
  // a DTR handshake or a toggled RTS that reads the same is kept.
  if (s.dataTerminalReady != (config.dtrControl() != CommConfig::kDtrControlDisable))
    config.setDtrControl(s.dataTerminalReady ? CommConfig::kDtrControlEnable : CommConfig::kDtrControlDisable);
  // Under hardware flow, requestToSend is ignored, so the RTS handshake set by encodeFlowControl
  // is not overwritten.
  if (s.flowControl != SerialLineSettings::FlowControl::Hardware &&
      s.requestToSend != (config.rtsControl() == CommConfig::kRtsControlEnable))
    config.setRtsControl(s.requestToSend ? CommConfig::kRtsControlEnable : CommConfig::kRtsControlDisable);
}

}  // namespace tarsel
