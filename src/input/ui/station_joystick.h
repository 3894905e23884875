#pragma once

#include <QObject>
#include <QString>
#include <functional>

#include "input/ui/game_gan.h"
#include "link/frames/command_frame.h"

class QWidget;

namespace tarsel {

class Dialogs;
class JoystickCorrectionWindow;
class Profile;

// The joystick in the running station: the device opened at start with the
// stored settings, read on every joystick tick, its frames sent while
// "Enable Joystick " is ticked, and the correction window kept up to date.
class StationJoystick : public QObject {
  Q_OBJECT
 public:
  struct Hooks {
    std::function<bool()> enabled;                  // "Enable Joystick " is ticked
    std::function<void(const CommandFrame&)> send;  // on every open link
    std::function<void(const QString&)> status;     // the status bar's message
  };
  StationJoystick(Profile& profile, Dialogs& dialogs, Hooks hooks, QWidget* windowParent);
  ~StationJoystick() override;

  // One read of the device and, when steering, one stick frame. Never blocks.
  void poll();
  // The station steers: the box is ticked and the device was read last poll.
  bool steering() const { return steering_; }
  bool present() const { return gameGan_.present(); }

  // "Joystick Correction(&G)": shown (and loaded) and brought to the front.
  void openWindow();
  JoystickCorrectionWindow* window() const { return window_; }
  CGameGan& gameGan() { return gameGan_; }

 private:
  enum class Notice { None, NotFound, Lost };
  void tell(Notice notice);

  CGameGan gameGan_;
  Hooks hooks_;
  JoystickCorrectionWindow* window_ = nullptr;
  bool steering_ = false;
  Notice notice_ = Notice::None;
};

inline constexpr const char* kNoJoystickText = QT_TRANSLATE_NOOP("tarsel::StationJoystick", "No joystick found");
inline constexpr const char* kJoystickLostText =
    QT_TRANSLATE_NOOP("tarsel::StationJoystick", "Joystick lost: neutral sticks sent");

}  // namespace tarsel
