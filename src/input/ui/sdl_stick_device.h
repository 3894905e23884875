#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "input/game_gan_settings.h"
#include "input/stick_correction.h"

struct _SDL_Joystick;
struct _SDL_GameController;

namespace tarsel {

// The first attached stick device through SDL, read without ever blocking.
// The caller holds the SdlLease of the joystick and game-controller subsystems.
// GUI thread only.
class SdlStickDevice {
 public:
  SdlStickDevice() = default;
  ~SdlStickDevice();
  SdlStickDevice(const SdlStickDevice&) = delete;
  SdlStickDevice& operator=(const SdlStickDevice&) = delete;

  // Takes the first attached device; a plain joystick's stick axes come from
  // axisIndex (X, Y, slider, Rz). False when there is none.
  bool open(const std::array<int, kStickAxisCount>& axisIndex);
  void close();
  bool present() const { return joystick_ != nullptr; }
  bool isGameController() const { return controller_ != nullptr; }

  struct Poll {
    std::optional<StickAxes> raw;  // none without a device
    bool lost = false;             // the device went away in this poll
  };
  // Pumps SDL's events and reads the state. A device that went away is closed
  // and stays absent until SDL reports a device attached again.
  Poll poll();

 private:
  _SDL_Joystick* joystick_ = nullptr;
  _SDL_GameController* controller_ = nullptr;
  int32_t instance_ = -1;
  std::array<int, kStickAxisCount> axisIndex_{0, 1, 3, 2};
};

}  // namespace tarsel
