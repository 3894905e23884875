/*
 * Loads every page and checks them in page order. All pages' entries are then gathered into one
 * writeStrings call, so a refused page stops the whole sheet before anything is written.
 */
#include "options/options_values.h"

namespace tarsel {

OptionsValues OptionsValues::load(const Profile& profile, const PortSource& ports) {
  return OptionsValues{ComPortOptions::load(profile, ports), WaypointOptions::load(profile),
                       WifiOptions::load(profile)};
}

std::optional<OptionsValues::Problem> OptionsValues::validate() const {
  // The port page has a single field, reported as 0.
  if (auto message = com.validate()) return Problem{kComPage, 0, *message};
  if (auto problem = waypoint.validate()) return Problem{kWaypointPage, problem->field, problem->message};
  if (auto problem = wifi.validate()) return Problem{kWifiPage, problem->field, problem->message};
  return std::nullopt;
}

OptionsValues::Outcome OptionsValues::apply(Profile& profile) {
  Outcome outcome;
  // The first problem, in page order, ends apply before any entry is gathered.
  if ((outcome.refused = validate())) return outcome;
  std::vector<ProfileEntry> entries = com.profileEntries();
  for (std::vector<ProfileEntry> more : {waypoint.profileEntries(), wifi.profileEntries()})
    entries.insert(entries.end(), more.begin(), more.end());
  if (!profile.writeStrings(entries)) {
    outcome.writeFailed = true;
    return outcome;
  }
  // Wifi is told of the write only after writeStrings succeeds.
  wifi.written();
  return outcome;
}

}  // namespace tarsel
