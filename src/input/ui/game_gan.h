#pragma once

#include <memory>

#include "input/game_gan_settings.h"
#include "input/stick_correction.h"
#include "input/ui/sdl_runtime.h"
#include "input/ui/sdl_stick_device.h"

namespace tarsel {

class Profile;

// The station's joystick: its "GameGan" settings and the device they correct.
// GUI thread only.
class CGameGan {
 public:
  CGameGan();
  ~CGameGan();

  void loadSettings(const Profile& profile);
  // Writes the twelve keys and rebuilds the device with them; SDL applies
  // nothing to the device itself, so no pause is needed between.
  bool saveSettings(Profile& profile, const GameGanSettings& settings);
  const GameGanSettings& settings() const { return settings_; }

  // Takes the first attached device; false when there is none or SDL could not start.
  bool initDevice();
  bool present() const { return device_.present(); }
  bool isGameController() const { return device_.isGameController(); }

  struct Poll {
    std::optional<StickReading> reading;  // none without a device
    bool lost = false;                    // the device went away in this poll
  };
  Poll poll();

 private:
  SdlLease lease_;
  GameGanSettings settings_;
  SdlStickDevice device_;
};

}  // namespace tarsel
