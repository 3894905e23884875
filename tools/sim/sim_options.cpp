/*
 * Turns the command line into SimOptions. parseSimOptions walks the arguments once, matches each
 * option, reads the option's value by moving the index forward, and checks that value with small
 * helpers: numbers through from_chars, probabilities from 0 to 1, LAT,LON, ROLL,PITCH, S[:D] and
 * numeric IPv4 endpoints. The first bad option ends the parse with its message and no options.
 * After the loop it checks that exactly one link was chosen and that the link-only options match
 * that link, unless --help was given. Endpoints are stored as a host-order address and a port, and
 * formatEndpoint writes them back as a dotted quad.
 */
#include "sim/sim_options.h"

#include <arpa/inet.h>

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace tarsel::sim {
namespace {

// main prints this on stdout for --help, and on stderr after the reason when the command line is
// bad.
constexpr std::string_view kUsage =
    "Usage: tarsel-sim (--pty PATH | --serial DEV [--baud N] | --udp [--listen ADDR:PORT] [--station ADDR:PORT])\n"
    "                  [options]\n"
    "A simulated AP that speaks the AP's protocol: status frames, replies to every command,\n"
    "path echoes, parameters, compass streams.\n"
    "\n"
    "Links:\n"
    "  --pty PATH             a pseudo-terminal in raw mode, with PATH a symbolic link to it\n"
    "                         (give PATH to the station as its COM port)\n"
    "  --serial DEV           a serial device, 8N1 raw; --baud N (default 115200)\n"
    "  --udp                  a WiFi bridge: listens on --listen (default 127.0.0.1:55555)\n"
    "                         and sends to --station (default 127.0.0.1:9000)\n"
    "Options:\n"
    "  --rate HZ              status frames per second (default 10)\n"
    "  --nmea                 mix $GPGGA and $GPRMC sentences in, once a second\n"
    "  --ap-version N         the AP version reported (default 121018; 120909 or below\n"
    "                         behaves as old firmware)\n"
    "  --home LAT,LON         where the aircraft stands at start (default 22.5416667,113.9625)\n"
    "  --seed N               makes every random choice reproducible (default 1)\n"
    "  --duration S           exits after S seconds\n"
    "  --offer-alignment      sends $SATEL once the GPS fix is good\n"
    "  --station-sticks       starts with the remote control disabled, steered by the station's sticks\n"
    "  --log FILE             one JSON object per line for every frame received and sent\n"
    "  --path FILE            holds the path of FILE (.skw or .rw) and its count at start\n"
    "  --photo-every S        takes a photo every S seconds and reports it twice: its $PAED,\n"
    "                         then its $QUZA (\"Get Photo Data\" sends them all again)\n"
    "  --parameter-table FILE sends FILE's 78 values (ParameterSet.txt's layout) once as $P2T,\n"
    "                         after the first frame from the station\n"
    "  --supply-volts V       the AP's supply voltage reported (default 5.05)\n"
    "  --mount-tilt ROLL,PITCH whole degrees of roll and pitch reported while on the ground,\n"
    "                         as from an IMU mounted askew (default 0,0)\n"
    "Faults:\n"
    "  --corrupt P            corrupts each byte sent with probability P\n"
    "  --drop-echo P          loses each $SETD echo with probability P\n"
    "  --wrong-echo P         sends each $SETD echo with its altitude 1 m off, probability P\n"
    "  --silence-after S      sends nothing after S seconds (the link stays open)\n"
    "  --drop-reply P         loses each $PAR and $PUR reply with probability P\n"
    "  --lose-writes P        ignores each parameter write, $HFMR, mixing column and compass\n"
    "                         step with probability P\n"
    "  --gps-loss-at S[:D]    satellites down to 3 from S seconds, for D seconds (default 10)\n"
    "  --help                 this text\n";

// Photos come no faster than the simulation's steps.
constexpr double kMinPhotoEveryS = 0.01;

// The whole text must be consumed, so "1.5x" and "" fail; from_chars takes no leading '+' or
// space, and isfinite turns away "inf" and "nan", which from_chars would otherwise accept.
bool parseNumber(std::string_view text, double& out) {
  const char* end = text.data() + text.size();
  const auto r = std::from_chars(text.data(), end, out);
  return r.ec == std::errc() && r.ptr == end && std::isfinite(out);
}

template <typename Int>
bool parseInteger(std::string_view text, Int& out) {
  // An out-of-range value fails with result_out_of_range; for example, port "70000" does not fit
  // uint16_t. For unsigned types a leading '-' is invalid, so "-1" fails instead of wrapping.
  const char* end = text.data() + text.size();
  const auto r = std::from_chars(text.data(), end, out);
  return r.ec == std::errc() && r.ptr == end;
}

// The largest voltage the raw 16-bit supply value carries.
constexpr double kMaxSupplyVolts = 65535 * 0.0048828125;

// "S" or "S:D", both seconds, S from 0 and D above 0.
bool parseGpsLoss(std::string_view text, double& at, double& duration) {
  // Without a colon, substr(0, npos) is the whole text and duration is left as it was, so the
  // default gpsLossForS of 10 s stands. "5:30" gives 5 and 30, and "5:" fails because the empty
  // duration does not parse.
  const size_t colon = text.find(':');
  if (!parseNumber(text.substr(0, colon), at) || at < 0) return false;
  if (colon == std::string_view::npos) return true;
  return parseNumber(text.substr(colon + 1), duration) && duration > 0;
}

bool parseProbability(std::string_view text, double& out) {
  return parseNumber(text, out) && out >= 0 && out <= 1;
}

bool parseHome(std::string_view text, double& latitude, double& longitude) {
  // Only the first comma splits the text: "1,2,3" leaves "2,3" as the longitude, which fails the
  // parse. A latitude written before a later failure does no harm, because the caller then
  // abandons all options.
  const size_t comma = text.find(',');
  return comma != std::string_view::npos && parseNumber(text.substr(0, comma), latitude) &&
         parseNumber(text.substr(comma + 1), longitude) && std::abs(latitude) <= 90 && std::abs(longitude) <= 180;
}

// "ROLL,PITCH", whole degrees; a mounting is never more than a quarter turn off.
bool parseMountTilt(std::string_view text, int& roll, int& pitch) {
  // parseInteger takes only whole numbers, so "2.5,0" fails; each part must also lie within -90 to
  // 90.
  const size_t comma = text.find(',');
  return comma != std::string_view::npos && parseInteger(text.substr(0, comma), roll) &&
         parseInteger(text.substr(comma + 1), pitch) && std::abs(roll) <= 90 && std::abs(pitch) <= 90;
}

}  // namespace

std::optional<Endpoint> parseEndpoint(std::string_view text, bool allowPortZero) {
  const size_t colon = text.rfind(':');
  if (colon == std::string_view::npos) return std::nullopt;
  const std::string host(text.substr(0, colon));
  in_addr address{};
  uint16_t port = 0;
  if (inet_pton(AF_INET, host.c_str(), &address) != 1 || !parseInteger(text.substr(colon + 1), port))
    return std::nullopt;
  // Port 0 passes only when the caller allows it; parseSimOptions allows it for --listen and not
  // for --station.
  if (port == 0 && !allowPortZero) return std::nullopt;
  return Endpoint{ntohl(address.s_addr), port};
}

std::string formatEndpoint(const Endpoint& e) {
  return std::to_string(e.address >> 24) + "." + std::to_string((e.address >> 16) & 0xFF) + "." +
         std::to_string((e.address >> 8) & 0xFF) + "." + std::to_string(e.address & 0xFF) + ":" +
         std::to_string(e.port);
}

std::string_view simUsage() {
  return kUsage;
}

SimOptionsResult parseSimOptions(const std::vector<std::string>& args) {
  SimOptions o;
  // Every link option counts, even a repeated one, so "--udp --udp" fails the exactly-one check
  // after the loop.
  int links = 0;
  // These flags are needed because options come in any order: --baud may come before --serial, so
  // the matching can only be checked once all arguments are read.
  bool listenGiven = false, stationGiven = false, baudGiven = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // The option's value, or an error when there is none.
    auto value = [&](std::string_view& out) {
      if (i + 1 >= args.size()) return false;
      out = args[++i];
      return true;
    };
    auto fail = [&](std::string text) { return SimOptionsResult{std::nullopt, std::move(text)}; };
    std::string_view v;
    // --help does not end the loop: an unknown or bad option given after it still fails the parse.
    if (arg == "--help" || arg == "-h") {
      o.help = true;
    } else if (arg == "--pty") {
      if (!value(v) || v.empty()) return fail("--pty needs a path");
      o.transport = TransportKind::Pty;
      o.ptyPath = v;
      ++links;
    } else if (arg == "--serial") {
      if (!value(v) || v.empty()) return fail("--serial needs a device");
      o.transport = TransportKind::Serial;
      o.serialDevice = v;
      ++links;
    } else if (arg == "--udp") {
      o.transport = TransportKind::Udp;
      ++links;
    } else if (arg == "--baud") {
      // A speed of 0 is refused along with text that does not parse.
      if (!value(v) || !parseInteger(v, o.baud) || o.baud == 0) return fail("--baud needs a speed in baud");
      baudGiven = true;
    } else if (arg == "--listen" || arg == "--station") {
      const bool listen = arg == "--listen";
      std::optional<Endpoint> e;
      // The bool passed as allowPortZero is true only for --listen. The ternaries then write the
      // parsed endpoint and its given flag to the option that was named.
      if (!value(v) || !(e = parseEndpoint(v, listen))) return fail(arg + " needs ADDR:PORT (numeric IPv4)");
      (listen ? o.listen : o.station) = *e;
      (listen ? listenGiven : stationGiven) = true;
    } else if (arg == "--rate") {
      // The rate must be above 0 and at most SimOptions::kMaxRateHz.
      if (!value(v) || !parseNumber(v, o.config.rateHz) || o.config.rateHz <= 0 ||
          o.config.rateHz > SimOptions::kMaxRateHz)
        return fail("--rate needs frames per second above 0, at most 1000");
    } else if (arg == "--nmea") {
      o.config.nmea = true;
    } else if (arg == "--ap-version") {
      // The range follows SimConfig's encoding, the version minus kVersionBase carried in 16 bits:
      // 121018 travels as 21018, and 165535 is the largest that fits.
      if (!value(v) || !parseInteger(v, o.config.apVersion) || o.config.apVersion < SimConfig::kVersionBase ||
          o.config.apVersion > SimConfig::kMaxVersion)
        return fail("--ap-version needs a number from 100000 to 165535");
    } else if (arg == "--home") {
      if (!value(v) || !parseHome(v, o.config.homeLatitude, o.config.homeLongitude))
        return fail("--home needs LAT,LON in degrees");
    } else if (arg == "--seed") {
      if (!value(v) || !parseInteger(v, o.config.seed)) return fail("--seed needs a whole number");
    } else if (arg == "--duration") {
      double s;
      if (!value(v) || !parseNumber(v, s) || s <= 0) return fail("--duration needs seconds above 0");
      o.durationS = s;
    } else if (arg == "--offer-alignment") {
      o.config.offerAlignment = true;
    } else if (arg == "--station-sticks") {
      o.config.stationSticks = true;
    } else if (arg == "--corrupt") {
      if (!value(v) || !parseProbability(v, o.config.corruptProbability))
        return fail("--corrupt needs a probability from 0 to 1");
    } else if (arg == "--drop-echo") {
      if (!value(v) || !parseProbability(v, o.config.dropEchoProbability))
        return fail("--drop-echo needs a probability from 0 to 1");
    } else if (arg == "--wrong-echo") {
      if (!value(v) || !parseProbability(v, o.config.wrongEchoProbability))
        return fail("--wrong-echo needs a probability from 0 to 1");
    } else if (arg == "--drop-reply") {
      if (!value(v) || !parseProbability(v, o.config.dropReplyProbability))
        return fail("--drop-reply needs a probability from 0 to 1");
    } else if (arg == "--lose-writes") {
      if (!value(v) || !parseProbability(v, o.config.loseWritesProbability))
        return fail("--lose-writes needs a probability from 0 to 1");
    } else if (arg == "--parameter-table") {
      if (!value(v) || v.empty()) return fail("--parameter-table needs a file");
      o.parameterTableFile = v;
    } else if (arg == "--path") {
      if (!value(v) || v.empty()) return fail("--path needs a .skw or .rw file");
      o.pathFile = v;
    } else if (arg == "--photo-every") {
      double s;
      // The limit is kMinPhotoEveryS, so 0.005 fails while 0.01 is accepted.
      if (!value(v) || !parseNumber(v, s) || s < kMinPhotoEveryS)
        return fail("--photo-every needs seconds, 0.01 or more");
      o.config.photoEveryS = s;
    } else if (arg == "--silence-after") {
      double s;
      // Zero is accepted here, unlike for --duration, which must be above 0.
      if (!value(v) || !parseNumber(v, s) || s < 0) return fail("--silence-after needs seconds, 0 or more");
      o.config.silenceAfterS = s;
    } else if (arg == "--gps-loss-at") {
      double at = 0;
      // The duration is written straight into gpsLossForS only when "S:D" gives one; the start
      // time goes through a local value because gpsLossAtS is optional.
      if (!value(v) || !parseGpsLoss(v, at, o.config.gpsLossForS))
        return fail("--gps-loss-at needs S or S:D in seconds (S 0 or more, D above 0)");
      o.config.gpsLossAtS = at;
    } else if (arg == "--supply-volts") {
      if (!value(v) || !parseNumber(v, o.config.supplyVolts) || o.config.supplyVolts < 0 ||
          o.config.supplyVolts > kMaxSupplyVolts)
        return fail("--supply-volts needs volts from 0 to 319.99");
    } else if (arg == "--mount-tilt") {
      if (!value(v) || !parseMountTilt(v, o.config.mountRollDeg, o.config.mountPitchDeg))
        return fail("--mount-tilt needs ROLL,PITCH in whole degrees from -90 to 90");
    } else if (arg == "--log") {
      if (!value(v) || v.empty()) return fail("--log needs a file");
      o.logPath = v;
    } else {
      return fail("unknown option " + arg);
    }
  }
  // With --help, the options come back even with no link or with mismatched options; main then
  // prints the usage and exits with 0.
  if (o.help) return {o, {}};
  if (links != 1) return {std::nullopt, "give exactly one of --pty, --serial and --udp"};
  // Endpoint options only make sense for the UDP link, so they are refused with the others even
  // when their values parsed.
  if ((listenGiven || stationGiven) && o.transport != TransportKind::Udp)
    return {std::nullopt, "--listen and --station go with --udp"};
  if (baudGiven && o.transport != TransportKind::Serial) return {std::nullopt, "--baud goes with --serial"};
  return {o, {}};
}

}  // namespace tarsel::sim
