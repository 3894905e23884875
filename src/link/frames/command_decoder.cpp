/*
 * Decodes uplink command frames into a family, a code and arguments, and checks the copies, sums
 * and zero padding each family carries. decodeCommand takes one fixed-size frame and picks a
 * decoder by its header. The first failed check becomes the problem, while the arguments are still
 * filled. UplinkDecoder::feed cuts a byte stream into such frames, holding incomplete tails
 * between calls and counting skipped bytes as junk.
 */
#include "link/frames/wire_bytes.h"
#include "link/frames/command_decoder.h"

#include <algorithm>
#include <cstring>

#include "link/frames/checksum.h"

namespace tarsel {
namespace {

using F = CommandFamily;
using Frame = std::span<const uint8_t, kCommandFrameSize>;

bool startsWith(std::span<const uint8_t> bytes, std::string_view text) {
  return bytes.size() >= text.size() && std::memcmp(bytes.data(), text.data(), text.size()) == 0;
}

// last defaults to the frame's final byte, so zeroFrom(f, n) checks the whole tail from n.
bool zeroFrom(Frame f, size_t first, size_t last = kCommandFrameSize - 1) {
  for (size_t i = first; i <= last; ++i)
    if (f[i] != 0) return false;
  return true;
}

// Compares count bytes starting at a with those starting at b; frames repeat values this way.
bool sameBytes(Frame f, size_t a, size_t b, size_t count) {
  return std::memcmp(&f[a], &f[b], count) == 0;
}

// Each byte becomes one argument of its own.
void addBytes(DecodedCommand& c, Frame f, size_t first, size_t count) {
  for (size_t i = 0; i < count; ++i) c.arguments.push_back(f[first + i]);
}

// Records the first thing wrong with the frame; later checks keep it.
void require(DecodedCommand& c, bool holds, std::string_view problem) {
  if (!holds && c.problem.empty()) c.problem = problem;
}

// The code sits at byte 5. Families are tried in order: path point, path count and point pair by
// code alone, then four families whose byte 6 repeats the code, then codes repeated in both bytes
// 6 and 7.
void decodeWifi(Frame f, DecodedCommand& c) {
  const uint8_t code = f[5];
  c.code = code;
  if (code == kPathPointCode) {
    c.family = F::PathPoint;
    // The arguments are byte 6, floats at 7 and 11, a 32-bit integer at 15, a little-endian 16-bit
    // value (0x10,0x27 gives 10000), then bytes 21 and 22; byte 23 sums bytes 5..22.
    c.arguments = {double(f[6]),  readF32(f, 7),    readF32(f, 11), double(readI32(f, 15)), double(f[19] | f[20] << 8),
                   double(f[21]), double(f[22])};
    require(c, f[23] == sumBytes(f, 5, 22), "point checksum fails");
    require(c, zeroFrom(f, 24), "bytes after the checksum are not zero");
    return;
  }
  if (code == kPathCountCode) {
    c.family = F::PathCount;
    c.arguments = {double(f[6])};
    // The count is sent three times and is followed by the count code again.
    require(c, f[6] == f[7] && f[7] == f[8], "count copies differ");
    require(c, f[9] == kPathCountCode, "closing 'T' missing");
    require(c, zeroFrom(f, 10), "bytes after the count are not zero");
    return;
  }
  if (code == kFlyToCode || code == kPtzLockCode) {
    c.family = F::PointPair;
    c.arguments = {double(readI32(f, 6)), double(readI32(f, 10))};
    // The two 32-bit values at 6 and 10 appear again at 14..21, and byte 22 repeats the code.
    require(c, sameBytes(f, 6, 14, 8), "value copies differ");
    require(c, f[22] == code, "closing code differs");
    require(c, zeroFrom(f, 23), "bytes after the values are not zero");
    return;
  }
  // A code outside these four, even with byte 6 repeating it, falls through to the next test.
  if (f[6] == code &&
      (code == kByteValueCode || code == kWordValueCode || code == kBytePairCode || code == kParameterGroupCode)) {
    switch (code) {
      case kByteValueCode:
        c.family = F::ByteValue;
        // The value is signed: 0xFF gives -1.
        c.arguments = {double(int8_t(f[7]))};
        require(c, f[7] == f[8], "value copies differ");
        require(c, zeroFrom(f, 9), "bytes after the value are not zero");
        return;
      case kWordValueCode:
        // Read as the AP reads it: a little-endian 16-bit value.
        c.family = F::WordValue;
        // For example, 0x34,0x12 gives 4660 and 0xFF,0xFF gives -1. The same two bytes must appear
        // again at 9 and 11.
        c.arguments = {double(int16_t(f[7] | f[8] << 8))};
        require(c, sameBytes(f, 7, 9, 2) && sameBytes(f, 7, 11, 2), "value copies differ");
        require(c, zeroFrom(f, 13), "bytes after the value are not zero");
        return;
      case kBytePairCode:
        c.family = F::BytePair;
        c.arguments = {double(f[7]), double(f[8])};
        require(c, sameBytes(f, 7, 9, 2) && sameBytes(f, 7, 11, 2), "pair copies differ");
        require(c, zeroFrom(f, 13), "bytes after the pairs are not zero");
        return;
      default:
        c.family = F::ParameterGroup;
        addBytes(c, f, 7, kParameterGroupSize);
        // Three separate sums cover bytes 7..13, 14..20 and 21..26, stored at 27, 28 and 29.
        require(c, f[27] == sumBytes(f, 7, 13) && f[28] == sumBytes(f, 14, 20) && f[29] == sumBytes(f, 21, 26),
                "parameter checksums fail");
        return;
    }
  }
  // A mixing-column code carries kBlockDataSize bytes from byte 8; any other code repeated twice
  // carries nothing.
  if (f[6] == code && f[7] == code) {
    if (std::find(kMixingColumnCodes.begin(), kMixingColumnCodes.end(), code) != kMixingColumnCodes.end()) {
      c.family = F::Block;
      addBytes(c, f, 8, kBlockDataSize);
      require(c, zeroFrom(f, 24), "bytes after the block are not zero");
      return;
    }
    c.family = F::Plain;
    require(c, zeroFrom(f, 8), "bytes after the code are not zero");
    return;
  }
  // Reached when no family's shape fits the code and the bytes after it.
  c.family = F::Unknown;
  c.problem = "no command family fits";
}

void decodeStick(Frame f, DecodedCommand& c) {
  c.family = F::Stick;
  // Each value is a big-endian byte pair from byte 5 (0x01,0x02 gives 258); bytes 21 and 22 follow
  // unchanged.
  for (size_t i = 0; i < kStickValueCount; ++i) c.arguments.push_back(double(f[5 + 2 * i] * 256 + f[6 + 2 * i]));
  c.arguments.push_back(f[21]);
  c.arguments.push_back(f[22]);
  // The eight bytes starting at 5 appear again starting at 13.
  require(c, sameBytes(f, 5, 13, 8), "value copies differ");
  require(c, f[28] == sumBytes(f, 5, 27), "stick checksum fails");
  require(c, f[29] == '*', "closing '*' missing");
  require(c, zeroFrom(f, 23, 27), "reserved bytes are not zero");
}

}  // namespace

// Unknown leaves the switch and returns "unknown" below.
std::string_view familyName(CommandFamily family) {
  switch (family) {
    case F::Plain:
      return "plain";
    case F::ByteValue:
      return "byte value";
    case F::WordValue:
      return "word value";
    case F::BytePair:
      return "byte pair";
    case F::Block:
      return "block";
    case F::PointPair:
      return "point pair";
    case F::ParameterGroup:
      return "parameter group";
    case F::PathPoint:
      return "path point";
    case F::PathCount:
      return "path count";
    case F::Stick:
      return "stick";
    case F::DefaultParameters:
      return "default parameters";
    case F::KeepAlive:
      return "keep-alive";
    case F::AttitudeAlignment:
      return "attitude alignment";
    case F::Unknown:
      break;
  }
  return "unknown";
}

DecodedCommand decodeCommand(std::span<const uint8_t, kCommandFrameSize> frame) {
  DecodedCommand c;
  // An all-zero frame is a keep-alive and is checked before any header. A frame with no known
  // header keeps the default family and the problem "unknown header".
  if (zeroFrom(frame, 0)) {
    c.family = F::KeepAlive;
  } else if (startsWith(frame, kCommandHeader)) {
    c.header = kCommandHeader;
    decodeWifi(frame, c);
  } else if (startsWith(frame, kStickHeader)) {
    c.header = kStickHeader;
    decodeStick(frame, c);
  } else if (startsWith(frame, kDefaultParametersHeader)) {
    c.header = kDefaultParametersHeader;
    c.family = F::DefaultParameters;
    require(c, zeroFrom(frame, kDefaultParametersHeader.size()), "bytes after the header are not zero");
  } else {
    c.problem = "unknown header";
  }
  return c;
}

// held_ keeps undecided bytes across calls. Commands come out in stream order, and junk_ counts
// every byte skipped.
std::vector<DecodedCommand> UplinkDecoder::feed(std::span<const uint8_t> bytes) {
  static constexpr std::string_view kHeaders[] = {kCommandHeader, kStickHeader, kDefaultParametersHeader};
  held_.insert(held_.end(), bytes.begin(), bytes.end());
  std::vector<DecodedCommand> out;
  size_t at = 0;
  auto rest = [&] { return std::span<const uint8_t>(held_).subspan(at); };
  while (at < held_.size()) {
    const std::span<const uint8_t> r = rest();
    if (r[0] == 0) {
      // Zero bytes are a keep-alive when thirty come together; a shorter run
      // before anything else is junk.
      const size_t run = size_t(std::find_if(r.begin(), r.end(), [](uint8_t b) { return b != 0; }) - r.begin());
      // With kCommandFrameSize 30, 45 zeros then '$' give one keep-alive, then the remaining 15
      // zeros count as junk.
      if (run >= kCommandFrameSize) {
        DecodedCommand c;
        c.family = F::KeepAlive;
        out.push_back(std::move(c));
        at += kCommandFrameSize;
      } else if (run == r.size()) {
        // Zeros up to the end of the held bytes wait, since more zeros may complete a keep-alive.
        break;
      } else {
        junk_ += run;
        at += run;
      }
      continue;
    }
    // Any other byte that cannot start a frame is skipped one at a time.
    if (r[0] != '$') {
      ++junk_;
      ++at;
      continue;
    }
    // The attitude alignment tag has no frame: only the tag's own bytes are consumed.
    if (startsWith(r, kAttitudeAlignmentTag)) {
      DecodedCommand c;
      c.header = kAttitudeAlignmentTag;
      c.family = F::AttitudeAlignment;
      out.push_back(std::move(c));
      at += kAttitudeAlignmentTag.size();
      continue;
    }
    bool framed = false, undecided = false;
    for (std::string_view header : kHeaders) {
      if (startsWith(r, header)) {
        framed = true;
        break;
      }
    }
    // A tail that is still a prefix of a header or of the tag waits for more bytes; otherwise the
    // '$' counts as junk and scanning resumes at the next byte.
    if (!framed) {
      for (std::string_view tag : {kCommandHeader, kStickHeader, kDefaultParametersHeader, kAttitudeAlignmentTag})
        if (r.size() < tag.size() && std::memcmp(r.data(), tag.data(), r.size()) == 0) undecided = true;
      if (undecided) break;
      ++junk_;
      ++at;
      continue;
    }
    // A header without a full frame behind it waits for the next call.
    if (r.size() < kCommandFrameSize) break;
    out.push_back(decodeCommand(r.first<kCommandFrameSize>()));
    at += kCommandFrameSize;
  }
  // Consumed bytes are dropped; the rest is kept for the next call.
  held_.erase(held_.begin(), held_.begin() + std::ptrdiff_t(at));
  return out;
}

}  // namespace tarsel
