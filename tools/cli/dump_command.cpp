// tarsel-tool dump: a protocol analyser for raw downlink captures. The bytes go
// through the station's own serial parser, one pass per byte as on the live
// link, and every handled frame or NMEA record becomes one JSON object per line.
// It only reads: no file is written and no question is answered.
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#include <array>
#include <cerrno>
#include <string>
#include <vector>

#include "commands.h"
#include "common/json_text.h"
#include "config/parameter_file.h"
#include "link/aircraft_state.h"
#include "link/downlink_dispatcher.h"
#include "link/frames/downlink_frames.h"
#include "link/frames/downlink_parser.h"
#include "link/frames/nmea.h"
#include "link/frames/wire_bytes.h"

namespace tarsel::cli {
namespace {

// One JSON object on one line. Keys are ours; strings may hold any UTF-8 text.
class JsonLine {
 public:
  // The text starts with the opening brace and stays open; line() and object() add the closing
  // brace.
  JsonLine() : text_("{") {}

  JsonLine& str(std::string_view key, std::string_view value) {
    name(key);
    quote(value);
    return *this;
  }
  JsonLine& num(std::string_view key, int64_t value) {
    name(key);
    text_ += std::to_string(value);
    return *this;
  }
  JsonLine& real(std::string_view key, float value) {
    name(key);
    appendReal(value);
    return *this;
  }
  JsonLine& flag(std::string_view key, bool value) {
    name(key);
    text_ += value ? "true" : "false";
    return *this;
  }
  template <typename Int>
  JsonLine& array(std::string_view key, const std::vector<Int>& values) {
    name(key);
    text_ += '[';
    for (size_t i = 0; i < values.size(); ++i) {
      if (i) text_ += ',';
      text_ += std::to_string(values[i]);
    }
    text_ += ']';
    return *this;
  }
  // A nested object written by the caller as a JsonLine of its own.
  JsonLine& object(std::string_view key, const JsonLine& inner) {
    name(key);
    // inner.text_ begins with '{' and is still open, so its closing brace is added here.
    text_ += inner.text_ + '}';
    return *this;
  }
  std::string line() const { return text_ + "}\n"; }

 private:
  void name(std::string_view key) {
    // A size above 1 means a key already follows the opening brace, so a comma goes before this
    // one.
    if (text_.size() > 1) text_ += ',';
    quote(key);
    text_ += ':';
  }
  void quote(std::string_view s) { appendJsonString(text_, s); }
  void appendReal(float value) { appendJsonNumber(text_, value); }

  std::string text_;
};

// Both ends are inclusive, so bytesOf(f, 4, 12) gives the nine bytes 4 to 12, widened to unsigned
// so they print as numbers; the caller keeps last below the frame's size.
std::vector<unsigned> bytesOf(std::span<const uint8_t> f, size_t first, size_t last) {
  return std::vector<unsigned>(f.begin() + first, f.begin() + last + 1);
}

// Writes every decoded field of one aircraft state onto the line in a fixed key order; the NMEA
// and STP cases both use it.
void addState(JsonLine& j, const AircraftState& s) {
  j.real("lat", s.latitude()).real("lon", s.longitude()).real("alt_m", s.altitudeM());
  j.real("position_check", s.positionCheck()).real("heading_rad", s.headingRad());
  j.num("satellites", s.satellites()).num("year", s.year()).num("month", s.month()).num("day", s.day());
  j.num("hour", s.hour()).num("minute", s.minute()).num("second", s.second());
  j.num("stored_waypoints", s.storedWaypointCount()).num("waypoint_index", s.currentWaypointIndex());
  j.num("rudder", s.rudder()).num("elevator", s.elevator()).num("aileron", s.aileron());
  j.num("throttle", s.throttle()).num("balance_rudder", s.balanceRudder());
  j.num("balance_elevator", s.balanceElevator()).num("balance_aileron", s.balanceAileron());
  j.num("real_throttle", s.realThrottle()).num("rudder_centre", s.rudderCentre());
  j.num("elevator_centre", s.elevatorCentre()).num("aileron_centre", s.aileronCentre());
  j.num("xekf_velx", s.xekfVelx()).num("xekf_vely", s.xekfVely()).num("xekf_veld", s.xekfVeld());
  j.num("gps_velx_cm", s.gpsVelxCm()).num("gps_vely_cm", s.gpsVelyCm());
  j.num("serial_number", s.serialNumber());
  // Compass readings are addressed from 1 to 6.
  j.array("compass",
          std::vector<unsigned>{s.compass(1), s.compass(2), s.compass(3), s.compass(4), s.compass(5), s.compass(6)});
  j.num("home_distance_m", s.distanceHomeM()).num("locked_radius_m", s.lockedRadiusM());
  j.num("alt_dm", s.altitudeDm()).num("preset_alt_dm", s.presetAltitudeDm());
  j.num("control_mode", s.controlMode()).num("shake", s.shake()).num("vibration", s.vibration());
  j.num("static_x", s.staticX()).num("static_y", s.staticY()).num("static_z", s.staticZ());
  j.num("pitch_deg", s.pitchDeg()).num("roll_deg", s.rollDeg());
  j.num("supply_raw", s.supplyRaw()).num("mode", s.flightMode()).num("battery_used_mah", s.batteryUsedMah());
  j.num("photo", s.photoNumber()).num("battery_a", s.batteryCurrentA()).num("ap_version", s.apVersion());
}

// The captured flag a confirmation sets on the serial link.
const char* capturedFlagName(DownlinkTag tag) {
  // Only these five tags name a flag; every other tag gives null, and its line gets no captured
  // key.
  switch (tag) {
    case DownlinkTag::Doymm:
      return "steadicam_pitch";
    case DownlinkTag::Doyma:
      return "steadicam_roll";
    case DownlinkTag::Doyms:
      return "throttle_hold";
    case DownlinkTag::Docag:
      return "parachute_close";
    case DownlinkTag::Docka:
      return "parachute_open";
    default:
      return nullptr;
  }
}

// Builds one frame's line: the tag name and the at value first, then fields read at fixed byte
// offsets for each tag, then the captured flag and the message when the tag has them. A tag
// without a case gets only these common keys.
JsonLine describe(DownlinkTag tag, std::span<const uint8_t> f, uint64_t at) {
  using T = DownlinkTag;
  JsonLine j;
  j.str("tag", tagText(tag)).num("at", int64_t(at));
  switch (tag) {
    case T::Gpgga:
    case T::Gprmc: {
      // An NMEA record yields a state only when decodeNmeaSentence returns one; published tells
      // whether it did, and the state's fields follow only then.
      const auto state = decodeNmeaSentence(tag, f);
      j.flag("published", state.has_value());
      if (state) addState(j, *state);
      break;
    }
    case T::Stp:
      addState(j, AircraftState::fromBytes(f));
      break;
    case T::Pai:
      j.num("waypoint", readU16(f, 4)).real("x", readF32(f, 6)).real("y", readF32(f, 10));
      break;
    case T::Paed:
      j.num("photo", readU16(f, 5)).real("x", readF32(f, 7)).real("y", readF32(f, 11));
      break;
    case T::Pasum:
      j.num("value6", readU16(f, 6)).num("value8", readU16(f, 8));
      break;
    case T::Par:
    case T::Por:
      // Bytes 4 to 43 inclusive, forty values.
      j.array("params", bytesOf(f, 4, 43));
      break;
    case T::Mg1: {
      std::vector<int32_t> values;
      // Five 32-bit values at offsets 4, 8, 12, 16 and 20 cover bytes 4 to 23; check_ok compares
      // sumBytes over those bytes with byte 24.
      for (size_t at4 = 4; at4 <= 20; at4 += 4) values.push_back(readI32(f, at4));
      j.array("values", values).flag("check_ok", sumBytes(f, 4, 23) == f[24]);
      break;
    }
    case T::Mg2:
    case T::Mg3:
    case T::Din:
      j.array("bytes", bytesOf(f, 4, 12));
      break;
    case T::Pur: {
      std::vector<int> mixing;
      // Each of the 32 bytes from 4 to 35 is read as signed, so 0xFF prints as -1.
      for (size_t i = 4; i <= 35; ++i) mixing.push_back(int8_t(f[i]));
      j.array("mixing", mixing);
      break;
    }
    case T::P2t:
      // There are kParameterTableSize bytes starting at 4, so the last index is 3 plus the size.
      j.array("values", bytesOf(f, 4, 3 + kParameterTableSize));
      break;
    case T::Setd:
      j.num("point", f[5]).real("lat", readF32(f, 6)).real("lon", readF32(f, 10)).num("alt", readI32(f, 14));
      j.num("snapshot", readI32(f, 18)).num("reserved_word", readU16(f, 22)).num("speed", f[24]);
      j.num("circle", readU16(f, 25));
      break;
    case T::Djsj: {
      std::vector<unsigned> values, flags;
      // Bytes 5 to 22 alternate value and flag, giving nine pairs from (5,6) up to (21,22).
      for (size_t i = 5; i + 1 <= 22; i += 2) values.push_back(f[i]), flags.push_back(f[i + 1]);
      j.array("values", values).array("flags", flags);
      break;
    }
    case T::Quza:
      j.num("photo", readU16(f, 5)).real("x", readF32(f, 7)).real("y", readF32(f, 11)).num("value15", readI32(f, 15));
      j.real("value19", readF32(f, 19)).real("value23", readF32(f, 23)).real("angle_rad", readF32(f, 27));
      j.real("value31", readF32(f, 31));
      break;
    case T::Satel:
      // Only the question text is shown for this tag.
      j.str("question", kAttitudeAlignmentQuestion);
      break;
    default:
      break;
  }
  if (const char* flagName = capturedFlagName(tag)) j.str("captured", flagName);
  if (auto message = downlinkMessage(tag)) j.str("message", *message);
  return j;
}

class DumpSink : public DownlinkFrameSink {
 public:
  explicit DumpSink(bool print) : print_(print) {}
  // Every frame is counted by tag even when printing is off, so --stats can report the totals.
  void onFrame(DownlinkTag tag, std::span<const uint8_t> frame, uint64_t at) override {
    ++counts_[size_t(tag)];
    if (!print_) return;
    const std::string line = describe(tag, frame, at).line();
    // A failed write shows up in the fflush and ferror check that runDump makes after each chunk.
    std::fwrite(line.data(), 1, line.size(), stdout);
  }
  const std::array<uint64_t, kDownlinkTagCount>& counts() const { return counts_; }

 private:
  bool print_;
  // One counter per tag, indexed by the tag's numeric value; the braces start them all at zero.
  std::array<uint64_t, kDownlinkTagCount> counts_{};
};

// Lists only the tags seen at least once, in downlinkFrameKinds order, inside a nested frames
// object beside the parser's drop counters; unparsed reports fillCount at the end of input.
std::string statsLine(const DumpSink& sink, const DownlinkParser& parser) {
  JsonLine frames;
  for (const auto& kind : downlinkFrameKinds())
    if (sink.counts()[size_t(kind.tag)]) frames.num(kind.text, int64_t(sink.counts()[size_t(kind.tag)]));
  const DownlinkParserStats& s = parser.stats();
  JsonLine j;
  j.num("bytes", int64_t(parser.bytesReceived())).object("frames", frames);
  j.num("resync_dropped", int64_t(s.resyncDropped)).num("checksum_failures", int64_t(s.checksumFailures));
  j.num("checksum_dropped", int64_t(s.checksumDropped)).num("overflows", int64_t(s.overflows));
  j.num("overflow_dropped", int64_t(s.overflowDropped)).num("unparsed", int64_t(parser.fillCount()));
  return j.line();
}

constexpr const char* kUsage =
    "Usage: tarsel-tool dump [--stats] [FILE|-]\n"
    "  Decodes a raw downlink capture (standard input when FILE is - or absent) and\n"
    "  prints one JSON object per handled frame or NMEA record.\n"
    "  --stats  print only the frame counts per tag and the bytes dropped\n";

}  // namespace

// Parses the arguments, then feeds the input to the parser in reads of up to 64 KiB until end of
// input, a read error or lost output. With --stats, per-frame lines are replaced by one summary
// line written at the end.
int runDump(const std::vector<std::string>& args) {
  bool stats = false;
  std::string path = "-";
  bool havePath = false;
  for (const std::string& arg : args) {
    if (arg == "--stats") {
      stats = true;
    } else if (arg == "--help" || arg == "-h") {
      std::fputs(kUsage, stdout);
      return 0;
    } else if ((arg.size() > 1 && arg[0] == '-') || havePath) {
      std::fputs(kUsage, stderr);
      return 2;
    } else {
      path = arg;
      havePath = true;
    }
  }

  // Plain reads, not buffered ones: a live device (the AP's serial port, a
  // simulator's pseudo-terminal) delivers a little at a time, and each frame
  // should show as soon as it has arrived.
  int fd = path == "-" ? STDIN_FILENO : ::open(path.c_str(), O_RDONLY | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    std::fprintf(stderr, "tarsel-tool dump: cannot open %s: %s\n", path.c_str(), std::strerror(errno));
    return 1;
  }
  DumpSink sink(!stats);
  DownlinkParser parser(sink);
  std::vector<uint8_t> chunk(64 * 1024);
  bool readFailed = false;
  while (true) {
    ssize_t got = ::read(fd, chunk.data(), chunk.size());
    // A read cut short by a signal is retried.
    if (got < 0 && errno == EINTR) continue;
    // A terminal whose other side has gone reports EIO: that is its end.
    if (got < 0 && errno == EIO && ::isatty(fd)) break;
    // A failed read ends the loop and is reported once the file is closed.
    if (got < 0) readFailed = true;
    // A zero count is the end of the file, or of a pipe whose writer has closed.
    if (got <= 0) break;
    parser.feed({chunk.data(), size_t(got)});
    // An output that went nowhere ends the run: reading a live device on would never stop.
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
      // errno is saved before close can overwrite it.
      const int err = errno;
      if (fd != STDIN_FILENO) ::close(fd);
      return outputLost("dump", "the standard output", err);
    }
  }
  if (fd != STDIN_FILENO) ::close(fd);
  if (readFailed) {
    std::fprintf(stderr, "tarsel-tool dump: cannot read %s: %s\n", path.c_str(), std::strerror(errno));
    return 1;
  }
  // The summary is printed only after all input is read, so its counts cover the whole capture.
  if (stats) {
    const std::string line = statsLine(sink, parser);
    std::fwrite(line.data(), 1, line.size(), stdout);
  }
  // This last flush catches output lost after the final chunk or while writing the summary line.
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) return outputLost("dump", "the standard output", errno);
  return 0;
}

}  // namespace tarsel::cli
