#include "app/command_line.h"

#include <algorithm>
#include <cctype>

namespace tarsel {
namespace {

std::string lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return s;
}

}  // namespace

CommandLine parseCommandLine(const std::vector<std::string>& args) {
  CommandLine cl;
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
      if (cl.action == CommandLine::Action::Run) cl.action = CommandLine::Action::Version;
    } else if (arg == "--home" || arg.rfind("--home=", 0) == 0) {
      std::string value;
      if (arg == "--home") {
        if (i + 1 >= args.size()) return fail("--home needs a folder");
        value = args[++i];
      } else {
        value = arg.substr(7);
      }
      if (value.empty()) return fail("--home needs a folder");
      cl.home = value;
    } else if (arg == "--connect" || arg.rfind("--connect=", 0) == 0) {
      std::string value;
      if (arg == "--connect") {
        if (i + 1 >= args.size()) return fail("--connect needs com or wifi");
        value = lower(args[++i]);
      } else {
        value = lower(arg.substr(10));
      }
      if (value == "com") cl.connect = CommandLine::Connect::Com;
      else if (value == "wifi") cl.connect = CommandLine::Connect::Wifi;
      else return fail("--connect needs com or wifi, not " + value);
    } else if (arg == "--demo") {
      cl.demo = true;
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
         "  --help          show this text and exit\n"
         "  --version       show the version and exit\n"
         "  -RegServer, -UnregServer\n"
         "                  accepted for compatibility; there is nothing to register\n";
}

}  // namespace tarsel
