#include "input/ui/sdl_stick_device.h"

#include <SDL.h>

#include <QDebug>

namespace tarsel {
namespace {

// Mode 2: the right stick rolls and pitches, the left one climbs and yaws.
// Read as raw axes a gamepad's trigger rests at -32768, which would be full yaw.
constexpr SDL_GameControllerAxis kControllerAxis[kStickAxisCount] = {
    SDL_CONTROLLER_AXIS_RIGHTX, SDL_CONTROLLER_AXIS_RIGHTY, SDL_CONTROLLER_AXIS_LEFTY, SDL_CONTROLLER_AXIS_LEFTX};

// Takes the device events off SDL's queue; true when a device was attached.
// Axis and button events are dropped: the state is read directly, and the
// queue must not fill up over a long flight.
bool takeDeviceEvents(int32_t instance, bool& removed) {
  SDL_PumpEvents();
  bool added = false;
  SDL_Event events[16];
  int n;
  while ((n = SDL_PeepEvents(events, 16, SDL_GETEVENT, SDL_JOYAXISMOTION, SDL_CONTROLLERSENSORUPDATE)) > 0) {
    for (int i = 0; i < n; ++i) {
      const SDL_Event& e = events[i];
      if (e.type == SDL_JOYDEVICEADDED || e.type == SDL_CONTROLLERDEVICEADDED) added = true;
      if ((e.type == SDL_JOYDEVICEREMOVED && e.jdevice.which == instance) ||
          (e.type == SDL_CONTROLLERDEVICEREMOVED && e.cdevice.which == instance))
        removed = true;
    }
  }
  return added;
}

}  // namespace

SdlStickDevice::~SdlStickDevice() {
  close();
}

bool SdlStickDevice::open(const std::array<int, kStickAxisCount>& axisIndex) {
  close();
  axisIndex_ = axisIndex;
  if (SDL_NumJoysticks() < 1) return false;
  if (SDL_IsGameController(0)) {
    controller_ = SDL_GameControllerOpen(0);
    if (controller_) joystick_ = SDL_GameControllerGetJoystick(controller_);
  } else {
    joystick_ = SDL_JoystickOpen(0);
  }
  if (!joystick_) {
    close();
    return false;
  }
  instance_ = SDL_JoystickInstanceID(joystick_);
  return true;
}

void SdlStickDevice::close() {
  if (controller_)
    SDL_GameControllerClose(controller_);
  else if (joystick_)
    SDL_JoystickClose(joystick_);
  controller_ = nullptr;
  joystick_ = nullptr;
  instance_ = -1;
}

SdlStickDevice::Poll SdlStickDevice::poll() {
  Poll out;
  bool removed = false;
  const bool added = takeDeviceEvents(instance_, removed);
  if (joystick_ && (removed || !SDL_JoystickGetAttached(joystick_))) {
    qDebug("丢失设备，轮循失败 - in CJoystick::PollDevice");
    close();
    out.lost = true;
  }
  if (!joystick_ && added) open(axisIndex_);
  if (!joystick_) return out;
  StickAxes raw{};
  const int axes = SDL_JoystickNumAxes(joystick_);
  for (int i = 0; i < kStickAxisCount; ++i) {
    if (controller_) {
      raw[size_t(i)] = SDL_GameControllerGetAxis(controller_, kControllerAxis[i]);
    } else {
      const int index = axisIndex_[size_t(i)];
      raw[size_t(i)] = index >= 0 && index < axes ? SDL_JoystickGetAxis(joystick_, index) : 0;
    }
  }
  out.raw = raw;
  return out;
}

}  // namespace tarsel
