/*
 * Keeps the "GameGan" settings and the SDL device they correct in step: loadSettings fills them,
 * initDevice opens the device with their axis indexes, and poll turns each raw read into corrected
 * axes and pulses.
 */
#include "input/ui/game_gan.h"

#include <SDL.h>

#include "base/profile.h"

namespace tarsel {

CGameGan::CGameGan() : lease_(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER) {}

CGameGan::~CGameGan() {
  device_.close();
}

void CGameGan::loadSettings(const Profile& profile) {
  settings_ = readGameGanSettings(profile);
}

bool CGameGan::saveSettings(Profile& profile, const GameGanSettings& settings) {
  // Each Max Value must pass the same parser as loading, so a value outside 1..kMaxMaxValue is
  // refused before anything is written.
  for (int axis = 0; axis < kStickAxisCount; ++axis)
    if (!parseMaxValue(std::to_string(settings.maxValue[size_t(axis)]))) return false;
  if (!writeGameGanSettings(profile, settings)) return false;
  // The write leaves the axis keys alone, so the axis indexes in memory stay the ones loaded.
  const auto axisKeys = settings_.deviceAxis;
  settings_ = settings;
  settings_.deviceAxis = axisKeys;
  initDevice();
  return true;
}

bool CGameGan::initDevice() {
  if (!lease_.ok()) return false;
  return device_.open(settings_.deviceAxis);
}

CGameGan::Poll CGameGan::poll() {
  Poll out;
  if (!lease_.ok()) return out;
  const SdlStickDevice::Poll p = device_.poll();
  out.lost = p.lost;
  if (p.raw) out.reading = readSticks(*p.raw, settings_);
  return out;
}

}  // namespace tarsel
