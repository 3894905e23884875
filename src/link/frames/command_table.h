#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "link/frames/command_frame.h"

namespace tarsel {

class CommandSink;
class Dialogs;

// How a command's frame is made.
enum class CommandKind {
  Plain,      // plain code
  Altitude,   // 'j' with the altitude edit box's metres × 10 (decimetres)
  Target,     // 'g' with the target edit box's value
  FlyTo,      // 'Q' with the target point last chosen on the map
  PtzLock,    // '\\' with the same two values
  PtzPreset,  // '\\' with 0 and 0
};

// How long the hint that follows a command stays on screen.
inline constexpr int kFollowUpHintMs = 5000;

// The translators' context of the table's texts.
inline constexpr const char* kCommandTextContext = "tarsel::CommandTable";

// One button of the flight data panel or one item of the Settings menu. Its
// texts are the English edition's; the label is also the command's key, the
// same in every edition, so that either sends the same frames.
struct CommandEntry {
  std::string_view label;   // the button's or menu item's own text, and its key
  std::string_view prompt;  // the Yes/No question; empty: sent at once
  CommandKind kind = CommandKind::Plain;
  uint8_t code = 0;           // for CommandKind::Plain
  std::string_view followUp;  // a hint shown after sending, for kFollowUpHintMs; empty: none
  std::string_view submenu;   // the Settings submenu holding the item; empty: none
};

// What the operator has entered for the commands that take a value.
struct CommandArguments {
  int altitudeM = 0;  // the altitude edit box, whole metres, signed
  int target = 0;     // the target edit box, signed
  // The two 32-bit values of the target point last chosen on the map page, in
  // the order the page stored them.
  int32_t targetPoint1 = 0;
  int32_t targetPoint2 = 0;
};

// The buttons of the flight data panel, in the panel's order. (The "Enable
// Joystick " check box sends nothing: it only switches the joystick on.)
std::span<const CommandEntry> flightPanelCommands();
// The commands of the Settings menu, in the menu's order.
std::span<const CommandEntry> settingsMenuCommands();
// One of the table's texts (a label, question, hint or submenu) as the
// edition shows it.
std::string commandText(std::string_view text);

// By label (the key, never a translation), in either table; null when there is none.
const CommandEntry* findCommand(std::string_view label);

CommandFrame buildCommand(const CommandEntry& entry, const CommandArguments& args = {});

// Asks the entry's question when it has one (No sends nothing), then builds
// and sends its frame and shows its follow-up message. true: the frame was sent.
bool runCommand(const CommandEntry& entry, Dialogs& dialogs, CommandSink& sink, const CommandArguments& args = {});

}  // namespace tarsel
