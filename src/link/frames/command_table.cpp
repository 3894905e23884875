#include "link/frames/command_table.h"

#include <array>

#include "base/dialogs.h"
#include "link/command_sender.h"

namespace tarsel {

namespace {

using K = CommandKind;

constexpr CommandEntry plain(std::string_view label, std::string_view prompt, uint8_t code,
                             std::string_view followUp = {}, std::string_view submenu = {}) {
  return {label, prompt, K::Plain, code, followUp, submenu};
}

constexpr CommandEntry valued(std::string_view label, std::string_view prompt, CommandKind kind) {
  return {label, prompt, kind, 0, {}, {}};
}

constexpr CommandEntry kFlightPanel[] = {
    plain("Disable Engine", "Disable Engine?", 124),
    plain("Init setup", "", 120),
    plain("  Quit   Init setup", "", 121),
    plain("Disable   RC ", "Disable RC?", 90),
    plain("Enable   RC ", "", 89),
    valued("Change Altitude", "Change Altitude?", K::Altitude),
    valued("Change Target", "", K::Target),
    plain("Auto Landing", "Back Landing?", 87),
    plain("  Auto   Take Off", "Auto Take Off?", 88),
    plain("Enable Skyway", "Enable Skyway?", 122),
    plain("Disable Skyway", "Disable Skyway?", 123),
    plain("Unlock Motors", "Enable Insurance?", 137),
    plain("Set Home Location", "Home Location?", 86),
    valued("FlyToPP", "", K::FlyTo),
    valued("PTZLock", "", K::PtzLock),
    valued("PTZLock (Preset)", "", K::PtzPreset),
    plain("Quit PTZ/PP", "Quit FlyToPP/PTZLock?", 85),
    plain("Enable Course Locked", "", 149),
    plain("Disable Course Locked", "", 150),
    plain("Zoom In", "", 151),
    plain("Zoom Out", "", 152),
    plain("Take Photo", "", 148),
    plain("Get Photo Data", "", 147),
    plain("Video Record/Stop", "", 210),
};

constexpr CommandEntry kSettingsMenu[] = {
    plain("Zero Gyro(&G)", "Zero Gyro?", 100),
    plain("Capture Transmitter Centre point(&N)", "Neutral Position?", 102),
    plain("Adjust Transmitter(&C)", "Adjust Transmitter?", 117,
          "Collecting rocker trip, please shake the two operating rod to maximum stroke"),
    plain("1 Minute Data(&D)", "Read 1 minutes data?", 201),
    plain("Alignment", "Steadicam Alignment?", 144, {}, "Steadicam"),
    plain("Capture Roll", "", 145, {}, "Steadicam"),
    plain("Capture Pitch", "", 146, {}, "Steadicam"),
};

}  // namespace

std::span<const CommandEntry> flightPanelCommands() {
  return kFlightPanel;
}
std::span<const CommandEntry> settingsMenuCommands() {
  return kSettingsMenu;
}

const CommandEntry* findCommand(std::string_view label) {
  for (auto table : {flightPanelCommands(), settingsMenuCommands()})
    for (const CommandEntry& e : table)
      if (e.label == label) return &e;
  return nullptr;
}

CommandFrame buildCommand(const CommandEntry& entry, const CommandArguments& args) {
  switch (entry.kind) {
    case K::Plain:
      return plainCommand(entry.code);
    // Metres to decimetres; an absurd entry wraps rather than overflows.
    case K::Altitude:
      return wordValueCommand(int(int32_t(uint32_t(int64_t(args.altitudeM) * 10))));
    case K::Target:
      return byteValueCommand(args.target);
    case K::FlyTo:
      return pointPairCommand(kFlyToCode, args.targetPoint1, args.targetPoint2);
    case K::PtzLock:
      return pointPairCommand(kPtzLockCode, args.targetPoint1, args.targetPoint2);
    case K::PtzPreset:
      return pointPairCommand(kPtzLockCode, 0, 0);
  }
  return plainCommand(entry.code);
}

bool runCommand(const CommandEntry& entry, Dialogs& dialogs, CommandSink& sink, const CommandArguments& args) {
  if (!entry.prompt.empty() && !dialogs.askYesNo(entry.prompt)) return false;
  sink.sendCommand(buildCommand(entry, args));
  if (!entry.followUp.empty()) dialogs.showHint(entry.followUp, kFollowUpHintMs);
  return true;
}

}  // namespace tarsel
