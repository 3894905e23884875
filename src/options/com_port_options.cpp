/*
 * Builds the port page's list and selection from the enumerated ports and the stored name, then
 * records whether the operator chose or typed a port. load fills the list and the shown text;
 * choose and type set chosen_. Both validate and profileEntries act only once chosen_ is set, so
 * an untouched page is neither checked nor written.
 */
#include "options/com_port_options.h"

#include <algorithm>

#include "link/serial/port_name.h"

namespace tarsel {
namespace {

// Strips spaces and tabs at both ends. Empty or all-blank text gives an empty string, which
// validate treats as naming no device.
std::string trimmed(std::string_view text) {
  const std::string_view blanks = " \t";
  size_t first = text.find_first_not_of(blanks);
  if (first == std::string_view::npos) return {};
  return std::string(text.substr(first, text.find_last_not_of(blanks) - first + 1));
}

}  // namespace

PortList makePortList(const std::vector<std::string>& enumerated, std::string_view storedName) {
  PortList list;
  // The copy is reversed, so enumerated {"ttyS0","ttyUSB0"} gives entries {"ttyUSB0","ttyS0"}, and
  // the fallback at size()-1 is "ttyS0", the first one enumerated.
  list.entries.assign(enumerated.rbegin(), enumerated.rend());
  if (list.entries.empty()) return list;
  auto exact = std::find(list.entries.begin(), list.entries.end(), storedName);
  if (exact != list.entries.end()) {
    list.selected = size_t(exact - list.entries.begin());
    return list;
  }
  // With no exact match, entries are compared by the device each name opens, so another spelling
  // of the same device is still selected.
  const std::string device = devicePathForPort(storedName);
  auto same = std::find_if(list.entries.begin(), list.entries.end(),
                           [&](const std::string& entry) { return devicePathForPort(entry) == device; });
  list.selected = same != list.entries.end() ? size_t(same - list.entries.begin()) : list.entries.size() - 1;
  return list;
}

ComPortOptions ComPortOptions::load(const Profile& profile, const PortSource& source) {
  ComPortOptions options;
  options.list_ = makePortList(source.ports(), storedPortName(profile));
  // An empty list leaves text_ empty, and since chosen_ stays false nothing is written for it.
  if (options.list_.selected) options.text_ = options.list_.entries[*options.list_.selected];
  return options;
}

void ComPortOptions::choose(size_t index) {
  if (index >= list_.entries.size()) return;
  list_.selected = index;
  text_ = list_.entries[index];
  chosen_ = true;
}

void ComPortOptions::type(std::string text) {
  text_ = std::move(text);
  chosen_ = true;
}

std::optional<std::string> ComPortOptions::validate() const {
  if (chosen_ && trimmed(text_).empty()) return lookUpText("tarsel::ComPortOptions", kBlankPortText.data());
  return std::nullopt;
}

std::vector<ProfileEntry> ComPortOptions::profileEntries() const {
  if (!chosen_) return {};
  return {{"Settings", "COMPORT", trimmed(text_)}};
}

}  // namespace tarsel
