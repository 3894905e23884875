/*
 * Pulls the link options out of a tool's arguments into a ToolLink and passes every other argument
 * on, in order, for the command to parse. parseLinkOptions checks each option's value as it reads
 * it and checks their combination at the end. describe and linkOptionsUsage give the text a tool
 * prints about the link.
 */
#include "common/link_options.h"

#include <charconv>

#include "link/serial/termios_port.h"

namespace tarsel {
namespace {

template <typename Int>
bool parseInteger(std::string_view text, Int& out) {
  const char* end = text.data() + text.size();
  const auto r = std::from_chars(text.data(), end, out);
  return !text.empty() && r.ec == std::errc() && r.ptr == end;
}

}  // namespace

std::string ToolLink::describe() const {
  if (kind == Kind::Serial) return "serial " + device + " at " + std::to_string(baud) + " baud";
  return "UDP to " + formatWifiPeer(wifi.peer) + " from local port " + std::to_string(wifi.localPort);
}

std::string_view linkOptionsUsage() {
  return "Links (exactly one):\n"
         "  --serial DEV [--baud N]       a serial line, 8N1 raw (default 115200 baud)\n"
         "  --udp [--peer ADDR:PORT] [--local-port N]\n"
         "                                the WiFi bridge (default peer 192.168.1.254:55555,\n"
         "                                local port 9000)\n";
}

LinkOptionsResult parseLinkOptions(const std::vector<std::string>& args) {
  LinkOptionsResult r;
  ToolLink link;
  int links = 0;
  bool baudGiven = false, peerGiven = false, localGiven = false;
  // Clears any link and returns the result with the message. Arguments already passed through in
  // rest stay there.
  auto fail = [&](std::string text) {
    r.error = std::move(text);
    r.link.reset();
    return r;
  };
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    const bool hasValue = i + 1 < args.size();
    if (a == "--serial") {
      // A device starting with '-' is refused, so "--serial --baud 9600" does not take "--baud" as
      // the device.
      if (!hasValue || args[i + 1].empty() || args[i + 1][0] == '-') return fail("--serial needs a device");
      link.kind = ToolLink::Kind::Serial;
      link.device = args[++i];
      // Every --serial or --udp is counted, so naming two links, even the same kind twice, is
      // refused after the loop.
      ++links;
    } else if (a == "--udp") {
      link.kind = ToolLink::Kind::Udp;
      ++links;
    } else if (a == "--baud") {
      // The value is parsed straight into link.baud and must also be a speed the serial port
      // supports.
      if (!hasValue || !parseInteger(args[i + 1], link.baud) || !TermiosPort::supportedBaud(link.baud))
        return fail("--baud needs a line speed (1200 to 921600, e.g. 115200)");
      ++i;
      baudGiven = true;
    } else if (a == "--peer") {
      std::optional<WifiPeer> peer;
      if (!hasValue || !(peer = parseWifiPeer(args[i + 1]))) return fail("--peer needs ADDR:PORT (numeric IPv4)");
      link.wifi.peer = *peer;
      ++i;
      peerGiven = true;
    } else if (a == "--local-port") {
      if (!hasValue || !parseInteger(args[i + 1], link.wifi.localPort))
        return fail("--local-port needs a port number (0 to 65535)");
      ++i;
      localGiven = true;
    } else {
      // Anything not a link option goes to rest in order, including a command's own options and
      // their values.
      r.rest.push_back(a);
    }
  }
  if (links != 1) return fail("give exactly one of --serial and --udp");
  // These checks come after the loop, so --baud may appear before or after --serial.
  if (baudGiven && link.kind != ToolLink::Kind::Serial) return fail("--baud goes with --serial");
  if ((peerGiven || localGiven) && link.kind != ToolLink::Kind::Udp)
    return fail("--peer and --local-port go with --udp");
  r.link = link;
  return r;
}

}  // namespace tarsel
