/*
 * Checks parseCommandLine and programPathsFor. The first part covers which Action a switch yields
 * and how option values are taken in "--opt value" and "--opt=value" form. The second covers how
 * the program, data, settings and page locations come from the executable path and an optional
 * home folder.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

#include "app/program_paths.h"

namespace tarsel {
namespace {

using Action = CommandLine::Action;

TEST(CommandLine, Switches) {
  struct Case {
    std::vector<std::string> args;
    Action action;
  };
  // Registration switches match in any letter case after "-" or "/". Arguments that are not the
  // parser's own, such as a file path or "-platform offscreen", give Run; an unknown "--" switch,
  // or one missing its value, gives Error.
  const Case cases[] = {
      {{}, Action::Run},
      {{"-RegServer"}, Action::RegServer},
      {{"/regserver"}, Action::RegServer},
      {{"-REGSERVER"}, Action::RegServer},
      {{"/UnregServer"}, Action::UnregServer},
      {{"-unregSERVER"}, Action::UnregServer},
      {{"RegServer"}, Action::Run},            // needs "-" or "/"
      {{"-platform", "offscreen"}, Action::Run},  // the toolkit's own switches pass through
      {{"/home/user/flight.skw"}, Action::Run},
      {{"--help"}, Action::Help},
      {{"--version"}, Action::Version},
      {{"--bogus"}, Action::Error},
      {{"--home"}, Action::Error},
  };
  for (const Case& c : cases) {
    std::string joined;
    // The joined arguments name the failing case in the test output.
    for (const auto& a : c.args) joined += a + " ";
    EXPECT_EQ(parseCommandLine(c.args).action, c.action) << joined;
  }
}

TEST(CommandLine, HomeFolder) {
  EXPECT_EQ(parseCommandLine({"--home", "/tmp/x"}).home, "/tmp/x");
  EXPECT_EQ(parseCommandLine({"--home=/tmp/y"}).home, "/tmp/y");
  // Without "--home" no home is set at all, rather than an empty one.
  EXPECT_FALSE(parseCommandLine({}).home.has_value());
}

TEST(CommandLine, ConnectAndDemo) {
  using Connect = CommandLine::Connect;
  EXPECT_EQ(parseCommandLine({}).connect, Connect::None);
  EXPECT_EQ(parseCommandLine({"--connect", "com"}).connect, Connect::Com);
  EXPECT_EQ(parseCommandLine({"--connect=WiFi"}).connect, Connect::Wifi);
  EXPECT_EQ(parseCommandLine({"--connect", "usb"}).action, Action::Error);
  EXPECT_EQ(parseCommandLine({"--connect"}).action, Action::Error);
  // An empty value after "=" is an error, just as a missing value is.
  EXPECT_EQ(parseCommandLine({"--connect="}).action, Action::Error);
  EXPECT_EQ(parseCommandLine({"--play", "a b.hj"}).play, "a b.hj");
  EXPECT_EQ(parseCommandLine({"--play=x.hj"}).play, "x.hj");
  EXPECT_EQ(parseCommandLine({"--play"}).action, Action::Error);
  // Only the whole switch name matches; a longer one such as "--playback" is unknown.
  EXPECT_EQ(parseCommandLine({"--playback", "x.hj"}).action, Action::Error);
  EXPECT_FALSE(parseCommandLine({}).play);
  EXPECT_EQ(parseCommandLine({"--speech-log", "/tmp/s.jsonl"}).speechLog, "/tmp/s.jsonl");
  // Switches combine; "--demo" after the log option leaves its value as given.
  EXPECT_EQ(parseCommandLine({"--speech-log=s.jsonl", "--demo"}).speechLog, "s.jsonl");
  EXPECT_EQ(parseCommandLine({"--speech-log"}).action, Action::Error);
  EXPECT_EQ(parseCommandLine({"--speech-log="}).action, Action::Error);
  EXPECT_FALSE(parseCommandLine({}).speechLog);
  EXPECT_TRUE(parseCommandLine({"--demo"}).demo);
  EXPECT_FALSE(parseCommandLine({}).demo);
}

TEST(ProgramPaths, FromTheExecutablePath) {
  // Without a home, data and settings live beside the executable, and pages in its "html" folder.
  ProgramPaths p = programPathsFor("/opt/tarsel/bin/tarsel");
  EXPECT_EQ(p.programFolder, "/opt/tarsel/bin/");
  EXPECT_EQ(p.dataFolder, "/opt/tarsel/bin/");
  EXPECT_EQ(p.configFile, "/opt/tarsel/bin/Tarsel.ini");
  EXPECT_EQ(p.htmlFolder, "/opt/tarsel/bin/html/");
  EXPECT_EQ(p.startPage, "petrel.html");

  ProgramPaths bare = programPathsFor("tarsel");
  // A bare name has no folder part, so the current folder "./" is used.
  EXPECT_EQ(bare.programFolder, "./");
  EXPECT_EQ(bare.configFile, "./Tarsel.ini");

  // Repeated slashes collapse to one.
  EXPECT_EQ(programPathsFor("//opt//x/tarsel").htmlFolder, "/opt/x/html/");

  ProgramPaths home = programPathsFor("/opt/tarsel/bin/tarsel", std::string("/var/tmp/station"));
  // A home moves data and settings there, while pages stay beside the executable.
  EXPECT_EQ(home.dataFolder, "/var/tmp/station/");
  EXPECT_EQ(home.configFile, "/var/tmp/station/Tarsel.ini");
  EXPECT_EQ(home.htmlFolder, "/opt/tarsel/bin/html/");
}

}  // namespace
}  // namespace tarsel
