/*
 * Holds the flight panel's and Settings menu's commands as two constant tables and turns an entry
 * into a sent frame. findCommand looks an entry up by its untranslated label. buildCommand picks
 * the frame builder by the entry's kind and feeds it the operator's values. runCommand ties these
 * to the dialogs: it may ask a question, then sends through the sink, then may show a hint. Texts
 * are translated only when shown, through commandText, so the strings stored in the tables serve
 * as keys.
 */
#include "link/frames/command_table.h"

#include <array>

#include "base/dialogs.h"
#include "base/text_catalogue.h"
#include "link/command_sender.h"

namespace tarsel {

namespace {

using K = CommandKind;

// Labels, questions, hints and the submenu stay in the English edition's words:
// a label is the command's key, and each is translated where it is shown
// (commandText).

constexpr CommandEntry plain(std::string_view label, std::string_view prompt, uint8_t code,
                             std::string_view followUp = {}, std::string_view submenu = {}) {
  // The kind is fixed to Plain, so only the code shapes the frame; followUp and submenu default to
  // empty, meaning no hint and no submenu.
  return {label, prompt, K::Plain, code, followUp, submenu};
}

// Code 0 is never read for these kinds: buildCommand takes the value from CommandArguments
// instead.
constexpr CommandEntry valued(std::string_view label, std::string_view prompt, CommandKind kind) {
  return {label, prompt, kind, 0, {}, {}};
}

// Labels keep their padding spaces and findCommand compares them byte for byte, so "Disable   RC "
// is only found with its spaces. An empty prompt here means the button sends at once.
constexpr CommandEntry kFlightPanel[] = {
    plain(TARSEL_TEXT_NOOP("tarsel::CommandTable", "Disable Engine"),
          TARSEL_TEXT_NOOP("tarsel::CommandTable", "Disable Engine?"), 124),
    plain(TARSEL_TEXT_NOOP("tarsel::CommandTable", "Init setup"), "", 120),
    plain(TARSEL_TEXT_NOOP("tarsel::CommandTable", "  Quit   Init setup"), "", 121),
    plain(TARSEL_TEXT_NOOP("tarsel::CommandTable", "Disable   RC "),
          TARSEL_TEXT_NOOP("tarsel::CommandTable", "Disable RC?"), 90),
    plain(TARSEL_TEXT_NOOP("tarsel::CommandTable", "Enable   RC "), "", 89),
    valued(TARSEL_TEXT_NOOP("tarsel::CommandTable", "Change Altitude"),
           TARSEL_TEXT_NOOP("tarsel::CommandTable", "Change Altitude?"), K::Altitude),
    valued(TARSEL_TEXT_NOOP("tarsel::CommandTable", "Change Target"), "", K::Target),
    plain(TARSEL_TEXT_NOOP("tarsel::CommandTable", "Auto Landing"),
          TARSEL_TEXT_NOOP("tarsel::CommandTable", "Back Landing?"), 87),
    plain(TARSEL_TEXT_NOOP("tarsel::CommandTable", "  Auto   Take Off"),
          TARSEL_TEXT_NOOP("tarsel::CommandTable", "Auto Take Off?"), 88),
    plain(TARSEL_TEXT_NOOP("tarsel::CommandTable", "Enable Skyway"),
          TARSEL_TEXT_NOOP("tarsel::CommandTable", "Enable Skyway?"), 122),
    plain(TARSEL_TEXT_NOOP("tarsel::CommandTable", "Disable Skyway"),
          TARSEL_TEXT_NOOP("tarsel::CommandTable", "Disable Skyway?"), 123),
    plain(TARSEL_TEXT_NOOP("tarsel::CommandTable", "Unlock Motors"),
          TARSEL_TEXT_NOOP("tarsel::CommandTable", "Enable Insurance?"), 137),
    plain(TARSEL_TEXT_NOOP("tarsel::CommandTable", "Set Home Location"),
          TARSEL_TEXT_NOOP("tarsel::CommandTable", "Home Location?"), 86),
    valued(TARSEL_TEXT_NOOP("tarsel::CommandTable", "FlyToPP"), "", K::FlyTo),
    valued(TARSEL_TEXT_NOOP("tarsel::CommandTable", "PTZLock"), "", K::PtzLock),
    valued(TARSEL_TEXT_NOOP("tarsel::CommandTable", "PTZLock (Preset)"), "", K::PtzPreset),
    plain(TARSEL_TEXT_NOOP("tarsel::CommandTable", "Quit PTZ/PP"),
          TARSEL_TEXT_NOOP("tarsel::CommandTable", "Quit FlyToPP/PTZLock?"), 85),
    plain(TARSEL_TEXT_NOOP("tarsel::CommandTable", "Enable Course Locked"), "", 149),
    plain(TARSEL_TEXT_NOOP("tarsel::CommandTable", "Disable Course Locked"), "", 150),
    plain(TARSEL_TEXT_NOOP("tarsel::CommandTable", "Zoom In"), "", 151),
    plain(TARSEL_TEXT_NOOP("tarsel::CommandTable", "Zoom Out"), "", 152),
    plain(TARSEL_TEXT_NOOP("tarsel::CommandTable", "Take Photo"), "", 148),
    plain(TARSEL_TEXT_NOOP("tarsel::CommandTable", "Get Photo Data"), "", 147),
    plain(TARSEL_TEXT_NOOP("tarsel::CommandTable", "Video Record/Stop"), "", 210),
};

// The "&" mnemonics are part of each label and so part of its key. The last three entries share
// the "Steadicam" submenu, and only "Adjust Transmitter" has a follow-up hint.
constexpr CommandEntry kSettingsMenu[] = {
    plain(TARSEL_TEXT_NOOP("tarsel::CommandTable", "Zero Gyro(&G)"),
          TARSEL_TEXT_NOOP("tarsel::CommandTable", "Zero Gyro?"), 100),
    plain(TARSEL_TEXT_NOOP("tarsel::CommandTable", "Capture Transmitter Centre point(&N)"),
          TARSEL_TEXT_NOOP("tarsel::CommandTable", "Neutral Position?"), 102),
    plain(TARSEL_TEXT_NOOP("tarsel::CommandTable", "Adjust Transmitter(&C)"),
          TARSEL_TEXT_NOOP("tarsel::CommandTable", "Adjust Transmitter?"), 117,
          TARSEL_TEXT_NOOP("tarsel::CommandTable",
                           "Collecting rocker trip, please shake the two operating rod to maximum stroke")),
    plain(TARSEL_TEXT_NOOP("tarsel::CommandTable", "1 Minute Data(&D)"),
          TARSEL_TEXT_NOOP("tarsel::CommandTable", "Read 1 minutes data?"), 201),
    plain(TARSEL_TEXT_NOOP("tarsel::CommandTable", "Alignment"),
          TARSEL_TEXT_NOOP("tarsel::CommandTable", "Steadicam Alignment?"), 144, {},
          TARSEL_TEXT_NOOP("tarsel::CommandTable", "Steadicam")),
    plain(TARSEL_TEXT_NOOP("tarsel::CommandTable", "Capture Roll"), "", 145, {},
          TARSEL_TEXT_NOOP("tarsel::CommandTable", "Steadicam")),
    plain(TARSEL_TEXT_NOOP("tarsel::CommandTable", "Capture Pitch"), "", 146, {},
          TARSEL_TEXT_NOOP("tarsel::CommandTable", "Steadicam")),
};

}  // namespace

std::string commandText(std::string_view text) {
  // The std::string copy supplies the terminating null that c_str needs, since a string_view need
  // not end in one.
  return lookUpText(kCommandTextContext, std::string(text).c_str());
}

std::span<const CommandEntry> flightPanelCommands() {
  return kFlightPanel;
}
std::span<const CommandEntry> settingsMenuCommands() {
  return kSettingsMenu;
}

const CommandEntry* findCommand(std::string_view label) {
  // The flight panel is searched first, so a label found in both tables resolves to the panel's
  // entry. The returned pointer stays valid because both tables have static storage.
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
      // Trace: 12 m becomes 120 through the int64 multiply. The uint32 and int32 casts keep the
      // low 32 bits, so 300000000 m gives 3000000000, which reads back as -1294967296;
      // wordValueCommand then splits that with apLowByte and apHighByte.
      return wordValueCommand(int(int32_t(uint32_t(int64_t(args.altitudeM) * 10))));
    case K::Target:
      return byteValueCommand(args.target);
    case K::FlyTo:
      return pointPairCommand(kFlyToCode, args.targetPoint1, args.targetPoint2);
    case K::PtzLock:
      return pointPairCommand(kPtzLockCode, args.targetPoint1, args.targetPoint2);
    case K::PtzPreset:
      // The preset shares the '\\' code with PtzLock; only its two zero values tell the frames
      // apart.
      return pointPairCommand(kPtzLockCode, 0, 0);
  }
  // Reached only for a value outside the enumerators, since every listed case returns; it falls
  // back to a plain frame with the entry's code.
  return plainCommand(entry.code);
}

bool runCommand(const CommandEntry& entry, Dialogs& dialogs, CommandSink& sink, const CommandArguments& args) {
  // An empty prompt skips the dialog. A No answer returns false before any frame is built, so
  // nothing is sent.
  if (!entry.prompt.empty() && !dialogs.askYesNo(commandText(entry.prompt))) return false;
  sink.sendCommand(buildCommand(entry, args));
  // The hint comes only after the frame has gone out and does not affect the true result.
  if (!entry.followUp.empty()) dialogs.showHint(commandText(entry.followUp), kFollowUpHintMs);
  return true;
}

}  // namespace tarsel
