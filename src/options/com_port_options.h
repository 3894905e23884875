#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/profile.h"
#include "base/text_catalogue.h"

namespace tarsel {

// The serial ports the system has, in its enumeration order, named as
// "Settings"/"COMPORT" takes them ("ttyUSB0"). The station's source asks the
// serial port library; tests give a list.
class PortSource {
 public:
  virtual ~PortSource() = default;
  virtual std::vector<std::string> ports() const = 0;
};

// The list the "COM port Settings" page shows: each enumerated port inserted at
// the top, so the list is in reverse enumeration order.
struct PortList {
  std::vector<std::string> entries;
  // The entry equal to the stored name (exact, case-sensitive); else the entry
  // whose device is the one the stored name opens ("COM1" selects "ttyS0");
  // else the last entry, the first port enumerated. None for an empty list.
  std::optional<size_t> selected;
};
PortList makePortList(const std::vector<std::string>& enumerated, std::string_view storedName);

// The "COM port Settings" page. "COMPORT" is written only when the operator
// chose an entry or typed a name: a sheet opened for another page must not move
// the link to whichever port happens to be listed first.
class ComPortOptions {
 public:
  static ComPortOptions load(const Profile& profile, const PortSource& source);

  const std::vector<std::string>& entries() const { return list_.entries; }
  std::optional<size_t> selected() const { return list_.selected; }
  // What the box shows: the selected entry, or what the operator typed.
  const std::string& text() const { return text_; }
  // "Config" needs a listed port.
  bool canConfigure() const { return !list_.entries.empty(); }

  void choose(size_t index);
  void type(std::string text);
  bool chosen() const { return chosen_; }

  // A chosen name cannot be blank: it would name no device.
  std::optional<std::string> validate() const;
  // "COMPORT", when chosen.
  std::vector<ProfileEntry> profileEntries() const;

 private:
  PortList list_;
  std::string text_;
  bool chosen_ = false;
};

inline constexpr std::string_view kBlankPortText =
    TARSEL_TEXT_NOOP("tarsel::ComPortOptions", "Please choose a port or type its name.");

}  // namespace tarsel
