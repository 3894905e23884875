#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace tarsel {

class Profile;

// The serial line settings kept in "Settings"/"COMCONF": a Win32 COMMCONFIG
// record (with its device control block, DCB) as the station has always stored
// it, so a value carried over from a Windows station reads the same.
//
// COMMCONFIG, 52 bytes, little-endian:
//   0 dwSize (52)  4 wVersion (1)  6 wReserved  8 DCB (28 bytes)
//   36 dwProviderSubType  40 dwProviderOffset  44 dwProviderSize  48 wcProviderData
// DCB, at offset 8 of the record:
//   0 DCBlength (28)  4 BaudRate  8 the flag word (bits below)  12 wReserved
//   14 XonLim  16 XoffLim  18 ByteSize  19 Parity  20 StopBits  21 XonChar
//   22 XoffChar  23 ErrorChar  24 EofChar  25 EvtChar  26 wReserved1
class CommConfig {
 public:
  static constexpr size_t kSize = 52;
  static constexpr size_t kDcbOffset = 8;
  static constexpr size_t kDcbSize = 28;

  // The DCB flag word, bit by bit as Win32 lays it out.
  static constexpr uint32_t kFBinary = 1u << 0;
  static constexpr uint32_t kFParity = 1u << 1;
  static constexpr uint32_t kFOutxCtsFlow = 1u << 2;
  static constexpr uint32_t kFOutxDsrFlow = 1u << 3;
  static constexpr int kFDtrControlShift = 4;  // 2 bits
  static constexpr uint32_t kFDsrSensitivity = 1u << 6;
  static constexpr uint32_t kFTXContinueOnXoff = 1u << 7;
  static constexpr uint32_t kFOutX = 1u << 8;
  static constexpr uint32_t kFInX = 1u << 9;
  static constexpr uint32_t kFErrorChar = 1u << 10;
  static constexpr uint32_t kFNull = 1u << 11;
  static constexpr int kFRtsControlShift = 12;  // 2 bits
  static constexpr uint32_t kFAbortOnError = 1u << 14;

  static constexpr uint32_t kDtrControlDisable = 0, kDtrControlEnable = 1, kDtrControlHandshake = 2;
  static constexpr uint32_t kRtsControlDisable = 0, kRtsControlEnable = 1, kRtsControlHandshake = 2,
                            kRtsControlToggle = 3;
  // Parity and StopBits codes.
  static constexpr uint8_t kNoParity = 0, kOddParity = 1, kEvenParity = 2, kMarkParity = 3, kSpaceParity = 4;
  static constexpr uint8_t kOneStopBit = 0, kOne5StopBits = 1, kTwoStopBits = 2;

  // The built-in defaults: 115200 baud, 8N1, binary mode, DTR enabled, no flow
  // control, XON limit 2048, XOFF limit 512, XON 17, XOFF 19.
  CommConfig();

  // The defaults overlaid with a stored value: a shorter one replaces only the
  // start of the record, a longer one is cut to 52 bytes.
  static CommConfig overlaid(std::span<const uint8_t> stored);
  // "Settings"/"COMCONF" overlaid on the defaults; the defaults when absent.
  static CommConfig fromProfile(const Profile& profile);
  bool writeToProfile(Profile& profile) const;

  const std::array<uint8_t, kSize>& bytes() const { return bytes_; }

  // Typed access to the DCB fields.
  uint32_t baudRate() const { return dcb32(4); }
  void setBaudRate(uint32_t baud) { setDcb32(4, baud); }
  uint32_t flags() const { return dcb32(8); }
  void setFlags(uint32_t flags) { setDcb32(8, flags); }
  uint32_t dtrControl() const { return (flags() >> kFDtrControlShift) & 3u; }
  uint32_t rtsControl() const { return (flags() >> kFRtsControlShift) & 3u; }
  void setDtrControl(uint32_t v) { setFlags((flags() & ~(3u << kFDtrControlShift)) | (v & 3u) << kFDtrControlShift); }
  void setRtsControl(uint32_t v) { setFlags((flags() & ~(3u << kFRtsControlShift)) | (v & 3u) << kFRtsControlShift); }
  uint16_t xonLimit() const { return dcb16(14); }
  uint16_t xoffLimit() const { return dcb16(16); }
  uint8_t byteSize() const { return bytes_[kDcbOffset + 18]; }
  void setByteSize(uint8_t v) { bytes_[kDcbOffset + 18] = v; }
  uint8_t parity() const { return bytes_[kDcbOffset + 19]; }
  void setParity(uint8_t v) { bytes_[kDcbOffset + 19] = v; }
  uint8_t stopBits() const { return bytes_[kDcbOffset + 20]; }
  void setStopBits(uint8_t v) { bytes_[kDcbOffset + 20] = v; }
  uint8_t xonChar() const { return bytes_[kDcbOffset + 21]; }
  uint8_t xoffChar() const { return bytes_[kDcbOffset + 22]; }

 private:
  uint32_t dcb32(size_t at) const;
  uint16_t dcb16(size_t at) const;
  void setDcb32(size_t at, uint32_t v);

  std::array<uint8_t, kSize> bytes_{};
};

// What the serial port applies. Values the port cannot take are the adapter's
// to refuse; the link opens the port with them all the same.
struct SerialLineSettings {
  enum class Parity { None, Odd, Even, Mark, Space };
  enum class StopBits { One, OneAndHalf, Two };
  enum class FlowControl { None, Hardware, Software };

  uint32_t baudRate = 115200;
  int dataBits = 8;
  Parity parity = Parity::None;
  StopBits stopBits = StopBits::One;
  FlowControl flowControl = FlowControl::None;
  // The modem lines while the port is open, as the DCB's DTR and RTS controls
  // set them; the system raises both on open, the AP's defaults lower RTS.
  // With RTS/CTS flow control the driver drives RTS and requestToSend is unused.
  bool dataTerminalReady = true;
  bool requestToSend = false;

  bool operator==(const SerialLineSettings&) const = default;
};

// What a serial port adapter can apply on this platform; the line settings
// dialog offers only that.
struct SerialLineCapabilities {
  bool oneAndHalfStopBits = false;
  bool markSpaceParity = true;
};

// RTS/CTS when the DCB asks for CTS output flow or RTS handshaking; otherwise
// XON/XOFF when it asks for either direction of it; otherwise none. Data bits
// outside 5..8 and unknown parity or stop-bit codes read as 8, none and one.
// DTR is raised unless its control is "disable"; RTS only when its control is
// "enable" (a toggled RTS is low while the line is idle).
SerialLineSettings decodeLineSettings(const CommConfig& config);
// Writes the settings into a record (for the options page), keeping every
// other field of it as it was.
void encodeLineSettings(const SerialLineSettings& settings, CommConfig& config);
// The flow control alone: CTS output flow with RTS handshaking, XON/XOFF both
// ways, or neither; a handshaking RTS that is no longer wanted is lowered.
void encodeFlowControl(SerialLineSettings::FlowControl flow, CommConfig& config);

}  // namespace tarsel
