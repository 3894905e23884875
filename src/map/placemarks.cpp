/*
 * Keeps the NAV POS bar's placemark entries in step with the map page and the current mode's
 * profile setting. Each entry is its view values, the separator and a label. load rebuilds the
 * list from the stored setting. add, remove and rename change the list, rewrite the setting, and
 * call the page function that mirrors the change.
 */
#include "map/placemarks.h"

#include "base/profile.h"
#include "map/address_list.h"
#include "map/map_host_state.h"
#include "map/map_page.h"

namespace tarsel {
namespace {

std::string_view storedKey(bool earthMode) {
  return earthMode ? kEarthPlaceMarksKey : kMapsPlaceMarksKey;
}

// The first and second view values, as the page takes them with the label.
std::string viewField(std::string_view entry, int n) {
  // Example: entry "1,2,3,```Home" with n 1 skips one comma and returns "2"; with fewer commas
  // than n the result is empty.
  const size_t viewEnd = entry.find(kPlaceMarkSeparator);
  std::string_view view = entry.substr(0, viewEnd);
  for (int i = 0; i < n; ++i) {
    const size_t comma = view.find(',');
    if (comma == std::string_view::npos) return {};
    view.remove_prefix(comma + 1);
  }
  return std::string(view.substr(0, view.find(',')));
}

void showOnPage(MapPage& map, std::string_view entry) {
  map.call(kAddPlaceMarkFunction, {viewField(entry, 0), viewField(entry, 1), std::string(placeMarkLabel(entry))});
}

}  // namespace

bool isPlaceMarkLabel(std::string_view label) {
  return label.find('`') == std::string_view::npos;
}

std::string placeMarkEntry(const std::vector<std::string>& view, std::string_view label) {
  std::string entry;
  // Each view value gets its own trailing comma, so {"a","b"} with label "X" gives "a,b,```X".
  for (const std::string& value : view) entry += value + ',';
  entry += kPlaceMarkSeparator;
  entry += label;
  return entry;
}

std::string_view placeMarkLabel(std::string_view entry) {
  const size_t separator = entry.find(kPlaceMarkSeparator);
  if (separator == std::string_view::npos) return entry;
  return entry.substr(separator + kPlaceMarkSeparator.size());
}

std::string placeMarkName(std::string_view entry) {
  return '.' + std::string(placeMarkLabel(entry));
}

const std::string* PlaceMarks::entryAt(size_t index) const {
  // An index of a fixed item, one past the end, or one of a removed (cleared) entry gives null.
  if (index < kFixedNavPosEntries || index >= entries_.size() || entries_[index].empty()) return nullptr;
  return &entries_[index];
}

void PlaceMarks::load(const Profile& profile, bool earthMode, MapPage& map) {
  // Stored entries follow the fixed ones, so the first placemark loaded sits at index 4.
  entries_.assign(kFixedNavPosEntries, std::string());
  std::string_view stored;
  const std::string value = profile.getString(kMapStateSection, storedKey(earthMode));
  stored = value;
  // Text after the last terminator is no entry.
  for (size_t end; (end = stored.find(kListTerminator)) != std::string_view::npos;
       stored.remove_prefix(end + kListTerminator.size())) {
    const std::string_view entry = stored.substr(0, end);
    // Empty pieces, such as two terminators in a row, add nothing.
    if (entry.empty()) continue;
    showOnPage(map, entry);
    entries_.emplace_back(entry);
  }
}

void PlaceMarks::add(Profile& profile, bool earthMode, MapPage& map, std::string entry) {
  showOnPage(map, entry);
  entries_.push_back(std::move(entry));
  write(profile, earthMode);
}

size_t PlaceMarks::remove(Profile& profile, bool earthMode, MapPage& map, std::string_view name) {
  size_t removed = 0;
  for (size_t i = kFixedNavPosEntries; i < entries_.size(); ++i) {
    if (!entries_[i].empty() && placeMarkName(entries_[i]) == name) {
      // The entry is cleared rather than erased, so later entries keep the indices the bar's items
      // hold.
      entries_[i].clear();
      ++removed;
    }
  }
  // The setting is rewritten and the page is told even when nothing matched.
  write(profile, earthMode);
  map.call(kDelPlaceMarkFunction, {std::string(name)});
  return removed;
}

size_t PlaceMarks::rename(Profile& profile, bool earthMode, MapPage& map, std::string_view oldName,
                          std::string_view label) {
  size_t renamed = 0;
  for (size_t i = kFixedNavPosEntries; i < entries_.size(); ++i) {
    std::string& entry = entries_[i];
    if (entry.empty() || placeMarkName(entry) != oldName) continue;
    const size_t separator = entry.find(kPlaceMarkSeparator);
    // The view and the separator are kept and only the label is replaced; an entry without a
    // separator becomes just the new label.
    entry = separator == std::string::npos
                ? std::string(label)
                : entry.substr(0, separator + kPlaceMarkSeparator.size()) + std::string(label);
    ++renamed;
  }
  if (renamed > 0) write(profile, earthMode);
  map.call(kEditPlaceMarkFunction, {std::string(oldName), std::string(label)});
  return renamed;
}

std::string PlaceMarks::storedValue() const {
  std::string value;
  for (size_t i = kFixedNavPosEntries; i < entries_.size(); ++i) {
    // Cleared entries are dropped here, so after the next load the remaining placemarks are
    // numbered consecutively from index 4.
    if (entries_[i].empty()) continue;
    value += entries_[i];
    value += kListTerminator;
  }
  return value;
}

void PlaceMarks::write(Profile& profile, bool earthMode) const {
  profile.writeString(kMapStateSection, storedKey(earthMode), storedValue());
}

}  // namespace tarsel
