/*
 * Holds the constant table of downlink frame kinds, one row per DownlinkTag, giving each tag's
 * text, fixed length, checksum flag and skip counts. A compile-time check keeps row i at tag i, so
 * downlinkFrameKind reads a row by index without searching. matchDownlinkTag scans the rows in
 * table order and returns the first whose text begins the bytes, which makes the row order the
 * parser's test order.
 */
#include "link/frames/downlink_frames.h"

#include <array>
#include <cstring>

namespace tarsel {
namespace {

using T = DownlinkTag;

// Tag, text, length, checksummed, skip on checksum failure, skip when left in place.
constexpr std::array<DownlinkFrameKind, kDownlinkTagCount> kKinds = {{
    {T::Gpgga, "$GPGGA", 0, false, 0, 0},
    {T::Gprmc, "$GPRMC", 0, false, 0, 0},
    {T::Pai, "$PAI", 15, true, 4, 0},
    {T::Paed, "$PAED", 16, true, 4, 0},
    {T::Pasum, "$PASUM", 10, false, 0, 0},
    {T::Stp, "$STP", 99, true, 4, 0},
    {T::Par, "$PAR", 45, true, 4, 0},
    // The compass view checks its own sum over bytes 4..23.
    {T::Mg1, "$MG1", 25, false, 0, 0},
    {T::Mg2, "$MG2", 13, false, 0, 0},
    {T::Mg3, "$MG3", 13, false, 0, 0},
    {T::Pur, "$PUR", 37, false, 0, 0},
    {T::P2t, "$P2T", 83, true, 4, 0},
    {T::Por, "$POR", 45, true, 4, 0},
    {T::Setd, "$SETD", 31, true, 5, 0},
    {T::Djsj, "$DJSJ", 24, true, 5, 0},
    {T::Doymm, "$DOYMM", 6, false, 0, 6},
    {T::Doyma, "$DOYMA", 6, false, 0, 6},
    {T::OneMin, "$1MIN", 5, false, 0, 5},
    {T::Doyms, "$DOYMS", 6, false, 0, 6},
    {T::Docap, "$DOCAP", 6, false, 0, 6},
    {T::Docut, "$DOCUT", 6, false, 0, 6},
    {T::Docnc, "$DOCNC", 6, false, 0, 6},
    {T::Docag, "$DOCAG", 6, false, 0, 6},
    {T::Docka, "$DOCKA", 6, false, 0, 6},
    {T::Docs1, "$DOCS1", 6, false, 0, 6},
    {T::Docs2, "$DOCS2", 6, false, 0, 6},
    {T::Docs3, "$DOCS3", 6, false, 0, 6},
    {T::T2pok, "$T2POK", 6, false, 0, 6},
    {T::Satel, "$SATEL", 6, false, 0, 6},
    {T::Stsat, "$STSAT", 6, false, 0, 6},
    {T::Din, "$DIN", 14, true, 4, 0},
    {T::Quza, "$QUZA", 35, false, 0, 0},
}};

// Stops at the first row whose tag differs from its index. Because the static_assert evaluates it,
// a missing, extra or swapped row fails the build instead of shifting every later lookup.
constexpr bool tableIsInTagOrder() {
  for (size_t i = 0; i < kKinds.size(); ++i)
    if (size_t(kKinds[i].tag) != i) return false;
  return true;
}
static_assert(tableIsInTagOrder());

}  // namespace

std::span<const DownlinkFrameKind> downlinkFrameKinds() {
  return kKinds;
}

// The index needs no range check: the array holds kDownlinkTagCount rows, which is Quza + 1, the
// last tag.
const DownlinkFrameKind& downlinkFrameKind(DownlinkTag tag) {
  return kKinds[size_t(tag)];
}

// Needs a tag's whole text to be present, so "$PA" matches nothing. The parser calls this only
// once 7 bytes are buffered, which covers the longest texts of six characters, such as "$GPGGA".
std::optional<DownlinkTag> matchDownlinkTag(std::span<const uint8_t> bytes) {
  for (const auto& kind : kKinds)
    if (bytes.size() >= kind.text.size() && std::memcmp(bytes.data(), kind.text.data(), kind.text.size()) == 0)
      return kind.tag;
  return std::nullopt;
}

}  // namespace tarsel
