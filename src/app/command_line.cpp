/*
 * Turns the program's argument list into a CommandLine in one pass. Each argument is tried against
 * the known options in a fixed order, and a named value overwrites any given earlier. The first
 * bad value ends parsing with an Error action and its message. Help beats Version whatever their
 * order; regserver or unregserver after a dash or slash sets its own action, while other such
 * words and plain arguments are ignored.
 */
#include "app/command_line.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace tarsel {
namespace {

std::string lower(std::string s) {
  // The unsigned char cast keeps tolower defined for bytes above 127.
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return s;
}

// The value of "--name VALUE" (which takes the next argument) or "--name=VALUE";
// none when args[i] is another option. A missing value reads as empty.
std::optional<std::string> valueOf(const std::vector<std::string>& args, size_t& i, std::string_view name) {
  // Traced: {"--home", "/x"} gives "/x" and moves i past the value; "--home=/x" gives "/x".
  // "--home" as the last argument, or "--home=", gives empty, which each caller rejects. "--homes"
  // gives none, since the character after the name is not '='.
  const std::string& arg = args[i];
  if (arg == name) return i + 1 < args.size() ? args[++i] : std::string();
  if (arg.size() > name.size() && arg.compare(0, name.size(), name) == 0 && arg[name.size()] == '=')
    return arg.substr(name.size() + 1);
  return std::nullopt;
}

}  // namespace

CommandLine parseCommandLine(const std::vector<std::string>& args) {
  CommandLine cl;
  // Returns a copy of the parse so far, marked as an error; every caller returns it at once, so
  // nothing after the bad argument is read.
  auto fail = [&cl](std::string why) {
    cl.action = CommandLine::Action::Error;
    cl.error = std::move(why);
    return cl;
  };

  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--help" || arg == "-h") {
      cl.action = CommandLine::Action::Help;
    } else if (arg == "--version") {
      // Only a plain Run becomes Version, so "--help --version" and "--version --help" both end as
      // Help.
      if (cl.action == CommandLine::Action::Run) cl.action = CommandLine::Action::Version;
    } else if (std::optional<std::string> home = valueOf(args, i, "--home")) {
      if (home->empty()) return fail("--home needs a folder");
      cl.home = *home;
    } else if (std::optional<std::string> connect = valueOf(args, i, "--connect")) {
      // Matched without regard to case, so --connect=WiFi works; the error message shows the
      // lowered value.
      const std::string value = lower(*connect);
      if (value == "com") cl.connect = CommandLine::Connect::Com;
      else if (value == "wifi") cl.connect = CommandLine::Connect::Wifi;
      else if (value.empty()) return fail("--connect needs com or wifi");
      else return fail("--connect needs com or wifi, not " + value);
    } else if (arg == "--demo") {
      cl.demo = true;
    } else if (std::optional<std::string> play = valueOf(args, i, "--play")) {
      if (play->empty()) return fail("--play needs a recording (.hj)");
      cl.play = *play;
    } else if (std::optional<std::string> log = valueOf(args, i, "--speech-log")) {
      if (log->empty()) return fail("--speech-log needs a file");
      cl.speechLog = *log;
    } else if (arg.rfind("--", 0) == 0) {
      return fail("unknown option " + arg);
    } else if (arg.size() > 1 && (arg[0] == '-' || arg[0] == '/')) {
      std::string name = lower(arg.substr(1));
      if (name == "regserver") cl.action = CommandLine::Action::RegServer;
      else if (name == "unregserver") cl.action = CommandLine::Action::UnregServer;
    }
  }
  return cl;
}

std::string usageText(const std::string& programName) {
  return "Usage: " + programName + " [options]\n"
         "Ground control station for multi-rotor aircraft.\n"
         "\n"
         "Options:\n"
         "  --home DIR      keep the settings file and data files in DIR instead of\n"
         "                  beside the program\n"
         "  --connect com|wifi\n"
         "                  open that data connection at start, as from the File menu\n"
         "  --demo          fly a simulated aircraft: starts tarsel-sim on this machine\n"
         "                  and connects to it over WiFi (the settings file is not changed)\n"
         "  --play FILE.hj  play a recording at start, as from the File menu\n"
         "  --speech-log FILE\n"
         "                  write a JSON line per alert tone and text spoken (or not) to FILE\n"
         "  --help          show this text and exit\n"
         "  --version       show the version and exit\n"
         "  -RegServer, -UnregServer\n"
         "                  accepted for compatibility; there is nothing to register\n";
}

}  // namespace tarsel
