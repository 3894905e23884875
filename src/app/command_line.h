#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tarsel {

// What the station was asked to do on its command line.
struct CommandLine {
  enum class Action {
    Run,          // open the main window
    RegServer,    // "-RegServer" or "/RegServer", any case
    UnregServer,  // "-UnregServer" or "/UnregServer", any case
    Help,
    Version,
    Error,  // error holds the reason
  };
  Action action = Action::Run;
  std::optional<std::string> home;  // --home DIR: the data side of the program folder
  // --connect com|wifi: open that data connection at start, as from the menu.
  enum class Connect { None, Com, Wifi };
  Connect connect = Connect::None;
  // --demo: a simulated aircraft on loopback, connected over WiFi for this run.
  bool demo = false;
  // --play FILE.hj: play a recording at start, as "Flight playback(&T)" would.
  std::optional<std::string> play;
  // --speech-log FILE: a JSON line per tone and text handed to the voice.
  std::optional<std::string> speechLog;
  std::string error;
};

// args excludes the program name. Switches the station does not know that start
// with a single "-" or "/" are ignored, as are plain words: the toolkit and the
// desktop may pass their own.
CommandLine parseCommandLine(const std::vector<std::string>& args);

std::string usageText(const std::string& programName);

}  // namespace tarsel
