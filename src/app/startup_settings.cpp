/*
 * Turns settings-file values into what start-up uses: the address list, the window placement
 * decoded from sixteen bytes, and the two waypoint numbers with their defaults of 1 and 100.
 * encodePlacement writes the same layout that placementFrom reads, and four values of -1 stand for
 * a maximised window.
 */
#include "app/startup_settings.h"

#include "base/profile.h"

namespace tarsel {
std::vector<AddressEntry> parseAddressList(std::string_view value) {
  std::vector<AddressEntry> list;
  for (Address& address : parseAddressRecords(value)) list.push_back({address.name, address.record()});
  return list;
}

WindowPlacement placementFrom(const std::optional<std::vector<uint8_t>>& stored) {
  WindowPlacement placement;
  if (!stored || stored->size() != 16) return placement;
  int32_t v[4];
  for (int i = 0; i < 4; ++i) {
    const uint8_t* p = stored->data() + 4 * i;
    // Little-endian: the bytes FF FF FF FF make 0xFFFFFFFF, which the int32_t cast turns into -1.
    v[i] = int32_t(uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24);
  }
  placement.left = v[0];
  placement.top = v[1];
  placement.right = v[2];
  placement.bottom = v[3];
  // Only all four at -1 give Maximised; any other sixteen bytes, even all zeros, give a rectangle.
  bool allMinusOne = v[0] == -1 && v[1] == -1 && v[2] == -1 && v[3] == -1;
  placement.kind = allMinusOne ? WindowPlacement::Kind::Maximised : WindowPlacement::Kind::Rectangle;
  return placement;
}

std::vector<uint8_t> encodePlacement(int left, int top, int right, int bottom) {
  std::vector<uint8_t> bytes;
  for (int32_t v : {left, top, right, bottom})
    for (int shift = 0; shift < 32; shift += 8) bytes.push_back(uint8_t(uint32_t(v) >> shift));
  return bytes;
}

std::vector<uint8_t> maximisedPlacement() {
  return encodePlacement(-1, -1, -1, -1);
}

void readWaypointValues(const Profile& profile, StartupSettings& settings) {
  settings.fenPin = profile.getInt("WayPoint", "FenPin", 1);
  settings.altitudeGps = profile.getInt("WayPoint", "AltitudeGPS", 100);
}

StartupSettings readStartupSettings(const Profile& profile) {
  StartupSettings settings;
  readWaypointValues(profile, settings);
  settings.addresses = parseAddressList(profile.getString("Options", "AddressName", ""));
  settings.placement = placementFrom(profile.getBinary("Options", "Position"));
  return settings;
}

}  // namespace tarsel
