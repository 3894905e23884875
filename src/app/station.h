#pragma once

#include "app/dialogs.h"
#include "app/edition.h"
#include "app/profile.h"
#include "app/program_paths.h"
#include "app/startup_settings.h"

namespace tarsel {

// The application object: lives for the whole run, before and after the main
// window, and owns what the station keeps besides its windows.
class Station {
 public:
  Station(ProgramPaths paths, Dialogs& dialogs, Edition edition = Edition::English);
  Station(const Station&) = delete;
  Station& operator=(const Station&) = delete;

  const ProgramPaths& paths() const { return paths_; }
  Profile& profile() { return profile_; }
  const Profile& profile() const { return profile_; }
  Dialogs& dialogs() { return dialogs_; }
  Edition edition() const { return edition_; }

  // Waypoint settings and the address list, read once the main window is placed.
  const StartupSettings& startupSettings() const { return startup_; }
  void readSettings() { startup_ = readStartupSettings(profile_); }

 private:
  ProgramPaths paths_;
  Profile profile_;
  Dialogs& dialogs_;
  Edition edition_;
  StartupSettings startup_;
};

}  // namespace tarsel
