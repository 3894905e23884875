#pragma once

#include <optional>
#include <string>

#include "base/profile.h"
#include "base/text_catalogue.h"
#include "options/com_port_options.h"
#include "options/waypoint_options.h"
#include "options/wifi_options.h"

namespace tarsel {

// Everything the "Options" sheet holds, page by page, and the one way it
// reaches the settings file: every page is checked before anything is written,
// and then every page is written in one replacement of the file, so the sheet
// is never half-applied.
class OptionsValues {
 public:
  enum Page { kComPage, kWaypointPage, kWifiPage, kPageCount };

  static OptionsValues load(const Profile& profile, const PortSource& ports);

  ComPortOptions com;
  WaypointOptions waypoint;
  WifiOptions wifi;

  // The first refused field, in page order. field is the page's own field
  // number (WaypointOptions::Field, WifiOptions::Field; 0 on the port page).
  struct Problem {
    Page page;
    int field;
    std::string message;
  };
  std::optional<Problem> validate() const;

  struct Outcome {
    std::optional<Problem> refused;  // nothing was written
    bool writeFailed = false;        // nothing was written: the file could not be replaced
    bool applied() const { return !refused && !writeFailed; }
  };
  // OK and Apply. The caller makes the new values take effect once applied.
  Outcome apply(Profile& profile);
};

inline constexpr std::string_view kOptionsWriteFailedText =
    TARSEL_TEXT_NOOP("tarsel::OptionsValues", "The settings file could not be written; no setting was changed.");

}  // namespace tarsel
