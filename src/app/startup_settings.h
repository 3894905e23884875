#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "map/address_list.h"

namespace tarsel {

class Profile;

// One entry of the saved address list: the name shown in the address box, and
// the record as it is kept again ("first,second,third,").
struct AddressEntry {
  std::string name;
  std::string record;
};

// Records of the "Options"/"AddressName" value, each ended by "~`~"; reading
// stops at the first record without its terminator or that is empty. Names are
// read as the map's address list writes them (a comma in a name survives).
std::vector<AddressEntry> parseAddressList(std::string_view value);

// Where the main window opens, from "Options"/"Position" (left, top, right,
// bottom as four signed 32-bit little-endian values).
struct WindowPlacement {
  enum class Kind { Normal, Maximised, Rectangle };
  Kind kind = Kind::Normal;
  int left = 0, top = 0, right = 0, bottom = 0;

  // Any four values may come from an edited file: the difference is taken in 64
  // bits and held to the int range, never overflowed.
  int width() const { return extent(left, right); }
  int height() const { return extent(top, bottom); }

 private:
  static int extent(int from, int to) {
    return int(
        std::clamp<int64_t>(int64_t(to) - from, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
  }
};

// An absent or malformed value (not 16 bytes) shows the window normally.
WindowPlacement placementFrom(const std::optional<std::vector<uint8_t>>& stored);
std::vector<uint8_t> encodePlacement(int left, int top, int right, int bottom);
// What the main window writes when it is destroyed: every later start is maximised.
std::vector<uint8_t> maximisedPlacement();

// What start-up reads from the settings file.
struct StartupSettings {
  int fenPin = 1;
  int altitudeGps = 100;  // metres added to every altitude the map's aircraft marker shows
  std::vector<AddressEntry> addresses;
  WindowPlacement placement;
};

StartupSettings readStartupSettings(const Profile& profile);
// "WayPoint"/"FenPin" and "WayPoint"/"AltitudeGPS" alone: read at start-up and
// again whenever the options sheet has written them, so they take effect at once.
void readWaypointValues(const Profile& profile, StartupSettings& settings);

}  // namespace tarsel
