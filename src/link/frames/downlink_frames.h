#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace tarsel {

// Every frame the AP sends on the serial link, in the order the parser tests
// the tags. The order matters: the first tag that matches decides.
enum class DownlinkTag : uint8_t {
  Gpgga,   // "$GPGGA"
  Gprmc,   // "$GPRMC"
  Pai,     // "$PAI"
  Paed,    // "$PAED"
  Pasum,   // "$PASUM"
  Stp,     // "$STP"
  Par,     // "$PAR"
  Mg1,     // "$MG1"
  Mg2,     // "$MG2"
  Mg3,     // "$MG3"
  Pur,     // "$PUR"
  P2t,     // "$P2T"
  Por,     // "$POR"
  Setd,    // "$SETD"
  Djsj,    // "$DJSJ"
  Doymm,   // "$DOYMM"
  Doyma,   // "$DOYMA"
  OneMin,  // "$1MIN"
  Doyms,   // "$DOYMS"
  Docap,   // "$DOCAP"
  Docut,   // "$DOCUT"
  Docnc,   // "$DOCNC"
  Docag,   // "$DOCAG"
  Docka,   // "$DOCKA"
  Docs1,   // "$DOCS1"
  Docs2,   // "$DOCS2"
  Docs3,   // "$DOCS3"
  T2pok,   // "$T2POK"
  Satel,   // "$SATEL"
  Stsat,   // "$STSAT"
  Din,     // "$DIN"
  Quza,    // "$QUZA"
};

inline constexpr size_t kDownlinkTagCount = size_t(DownlinkTag::Quza) + 1;

struct DownlinkFrameKind {
  DownlinkTag tag;
  std::string_view text;  // the tag as sent, compared over its own length
  // Total bytes including the tag and the checksum; 0 for the NMEA sentences,
  // which run up to and including their first line feed.
  uint16_t length;
  bool checksummed;  // the last byte is the low 8 bits of the sum of all before it
  // Bytes dropped when the checksum fails: the parser then resynchronises on the
  // next '$', which may lie inside the bad frame.
  uint8_t skipOnChecksumFailure;
  // Frames the AP sends without a checksum and the parser handles as soon as a
  // byte follows them stay in the buffer after their handler; this many bytes
  // are dropped before the next parse. 0: the frame is removed at once.
  uint8_t leftInPlaceSkip;

  bool isNmea() const { return length == 0; }
};

// The table in test order; element i has tag DownlinkTag(i).
std::span<const DownlinkFrameKind> downlinkFrameKinds();
const DownlinkFrameKind& downlinkFrameKind(DownlinkTag tag);
inline std::string_view tagText(DownlinkTag tag) {
  return downlinkFrameKind(tag).text;
}
// The first kind whose tag the bytes begin with, in test order.
std::optional<DownlinkTag> matchDownlinkTag(std::span<const uint8_t> bytes);

}  // namespace tarsel
