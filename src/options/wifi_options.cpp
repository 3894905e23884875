/*
 * Holds the WiFi page's two fields as edited text beside the settings in force. load fills both
 * from the profile, validate checks the peer and then the port, profileEntries emits only changed
 * values, and written then records them as in force.
 */
#include "options/wifi_options.h"

#include "options/integer_field.h"

namespace tarsel {
namespace {

constexpr IntegerRange kLocalPortRange{1, 65535};

}  // namespace

WifiOptions WifiOptions::load(const Profile& profile) {
  WifiOptions options;
  options.shown_ = readWifiSettings(profile);
  options.peerText_ = formatWifiPeer(options.shown_.peer);
  options.localPortText_ = std::to_string(options.shown_.localPort);
  return options;
}

std::optional<WifiOptions::Problem> WifiOptions::validate() const {
  // The peer is checked first, so a bad address hides a bad port until the address is corrected.
  if (!parseWifiPeer(peerText_)) return Problem{kPeer, lookUpText("tarsel::WifiOptions", kWifiPeerText.data())};
  if (auto message = integerFieldProblem(localPortText_, kLocalPortRange)) return Problem{kLocalPort, *message};
  return std::nullopt;
}

std::vector<ProfileEntry> WifiOptions::profileEntries() const {
  std::vector<ProfileEntry> out;
  std::optional<WifiPeer> peer = parseWifiPeer(peerText_);
  // An unchanged value yields no entry, so an untouched page writes nothing.
  if (peer && *peer != shown_.peer)
    out.push_back({std::string(kWifiSection), std::string(kWifiPeerKey), formatWifiPeer(*peer)});
  std::optional<int> port = parseIntegerText(localPortText_);
  if (port && kLocalPortRange.contains(*port) && *port != shown_.localPort)
    out.push_back({std::string(kWifiSection), std::string(kWifiLocalPortKey), std::to_string(*port)});
  return out;
}

void WifiOptions::written() {
  if (std::optional<WifiPeer> peer = parseWifiPeer(peerText_)) shown_.peer = *peer;
  std::optional<int> port = parseIntegerText(localPortText_);
  // An unparsable port, or one outside 1..65535, leaves the value in force as it was; the range
  // check also keeps the uint16_t cast from wrapping.
  if (port && kLocalPortRange.contains(*port)) shown_.localPort = uint16_t(*port);
}

}  // namespace tarsel
