#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/profile.h"
#include "base/text_catalogue.h"
#include "link/wifi/wifi_settings.h"

namespace tarsel {

// The "WiFi Settings" page: the bridge's address ("Settings"/"WifiPeer") and
// the port the station listens on ("Settings"/"WifiLocalPort"). The socket is
// bound once at start-up, so a change takes effect at the next start. The
// loopback bridge of a demo run lives in that run only and never reaches here.
class WifiOptions {
 public:
  enum Field { kPeer, kLocalPort };

  // The values in force: the stored ones, or the defaults where they are
  // missing or malformed.
  static WifiOptions load(const Profile& profile);

  const std::string& text(Field field) const { return field == kPeer ? peerText_ : localPortText_; }
  void setText(Field field, std::string text) { (field == kPeer ? peerText_ : localPortText_) = std::move(text); }

  struct Problem {
    Field field;
    std::string message;
  };
  std::optional<Problem> validate() const;
  // Only what differs from the values in force, once validate() found nothing.
  std::vector<ProfileEntry> profileEntries() const;
  // After a write: what was written is now in force.
  void written();

 private:
  WifiSettings shown_;
  std::string peerText_;
  std::string localPortText_;
};

inline constexpr std::string_view kWifiPeerText =
    TARSEL_TEXT_NOOP("tarsel::WifiOptions", "Please enter the bridge's address as a.b.c.d:port.");
inline constexpr std::string_view kWifiRestartText =
    TARSEL_TEXT_NOOP("tarsel::WifiOptions", "A change takes effect the next time the station starts.");

}  // namespace tarsel
