#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarsel {

class MapPage;
class Profile;

inline constexpr std::string_view kEarthPlaceMarksKey = "PlaceMark";
inline constexpr std::string_view kMapsPlaceMarksKey = "PlaceMarkMaps";
// Between a placemark's view and its label.
inline constexpr std::string_view kPlaceMarkSeparator = "```";
// The fixed items of the NAV POS bar take the first entries of its list.
inline constexpr size_t kFixedNavPosEntries = 4;
// How many view values a placemark keeps (what "setLookAt" takes).
inline constexpr size_t kPlaceMarkViewValues = 7;

inline constexpr std::string_view kAddPlaceMarkFunction = "AddPlaceMaktToMap";
inline constexpr std::string_view kEditPlaceMarkFunction = "EditPlaceMaktToMap";
inline constexpr std::string_view kDelPlaceMarkFunction = "DelPlaceMaktToMap";

// A label may not hold the grave accent: three of them end a placemark's view,
// and "~`~" ends its entry in the stored list.
bool isPlaceMarkLabel(std::string_view label);
// A placemark entry: seven view values each ended by a comma, "```", the label.
std::string placeMarkEntry(const std::vector<std::string>& view, std::string_view label);
// The label of an entry (the text after "```"; the whole entry without one).
std::string_view placeMarkLabel(std::string_view entry);
// How the page names the placemark of an entry: "." and the label.
std::string placeMarkName(std::string_view entry);

// The placemarks of the NAV POS bar's list, and their stored setting. The list
// starts with the entries of the bar's fixed items; a deleted placemark leaves
// an empty entry so the bar's item values still index the list.
class PlaceMarks {
 public:
  PlaceMarks() : entries_(kFixedNavPosEntries) {}

  const std::vector<std::string>& entries() const { return entries_; }
  // The bar entry at an item value of its "Flag view" node; none when it is not
  // a live placemark.
  const std::string* entryAt(size_t index) const;

  // The page is ready: the bar's placemarks become those stored for the mode,
  // each also added to the page. The earlier ones go, so that the next write
  // holds neither duplicates nor the other mode's placemarks.
  void load(const Profile& profile, bool earthMode, MapPage& map);
  // Adds a placemark to the page and the bar and writes the mode's setting.
  void add(Profile& profile, bool earthMode, MapPage& map, std::string entry);
  // Every placemark the page names so goes from the bar and the setting, then
  // from the page. How many went.
  size_t remove(Profile& profile, bool earthMode, MapPage& map, std::string_view name);
  // Every placemark the page names oldName takes the new label in the bar and
  // the setting, and on the page.
  size_t rename(Profile& profile, bool earthMode, MapPage& map, std::string_view oldName, std::string_view label);

  // The setting's text: the live placemarks, each ended by "~`~".
  std::string storedValue() const;

 private:
  void write(Profile& profile, bool earthMode) const;

  std::vector<std::string> entries_;
};

}  // namespace tarsel
