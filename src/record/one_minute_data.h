#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "base/dialogs.h"
#include "base/text_catalogue.h"
#include "link/frames/command_frame.h"
#include "record/save_data.h"

namespace tarsel {

inline constexpr std::string_view kOneMinuteDataQuestion =
    TARSEL_TEXT_NOOP("tarsel::OneMinuteData", "Read 1 minutes data?");
inline constexpr std::string_view kOneMinuteDataDoneMessage =
    TARSEL_TEXT_NOOP("tarsel::OneMinuteData", "Read 1 minutes data, OK!");
// Asks the AP for the status frames it kept of its last minute of flight; it sends
// them as ordinary "$STP" frames and ends the dump with "$1MIN".
inline constexpr uint8_t kOneMinuteDataCode = 201;

// "1 Minute Data(&D)": the request, and the end of the dump that follows it. The
// dump's frames reach the recorder like live ones and so land in "T-1min.hj".
class OneMinuteData {
 public:
  // The station's sendCommand: to every open link.
  using SendCommand = std::function<void(const CommandFrame&)>;
  // A fresh time-named recording name; recordingNameNow at the station.
  using NameSource = std::function<std::string()>;
  // The main window keeps the current log name.
  using LogNameSink = std::function<void(const std::string&)>;

  OneMinuteData(CSaveData& recorder, Dialogs& dialogs, SendCommand send, NameSource newName);

  void setLogNameSink(LogNameSink sink) { logNameSink_ = std::move(sink); }
  // Whether the end of the dump shows "Read 1 minutes data, OK!" here. Off by
  // default: the downlink dispatcher shows it right after its "$1MIN" hook, which is
  // where the station calls dumpEnded. Turn it on where the end arrives otherwise.
  void setShowsDoneMessage(bool shows) { showsDoneMessage_ = shows; }

  // The menu item: on Yes sends code 201 and points the recorder at "T-1min.hj"
  // (whose earlier dump the next flush deletes). On No nothing changes. Returns
  // whether the request went out.
  bool request();

  // "$1MIN": recording goes on under a new time-named file, which also becomes the
  // main window's log name (told before the recorder, as the station always did).
  // Returns that name.
  std::string dumpEnded();

 private:
  CSaveData& recorder_;
  Dialogs& dialogs_;
  SendCommand send_;
  NameSource newName_;
  LogNameSink logNameSink_;
  bool showsDoneMessage_ = false;
};

}  // namespace tarsel
