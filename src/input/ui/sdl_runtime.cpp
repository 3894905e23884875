/*
 * Counts the leases across the process. The first lease sets the hint and runs SDL_Init(0), each
 * lease starts its own subsystems, and when the last lease that succeeded is destroyed, SDL quits.
 */
#include "input/ui/sdl_runtime.h"

#include <SDL.h>

namespace tarsel {
namespace {
int leases = 0;
}

SdlLease::SdlLease(uint32_t subsystems) : subsystems_(subsystems) {
  if (leases == 0) {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_Init(0) != 0) {
      error_ = SDL_GetError();
      return;
    }
  }
  ++leases;
  // SDL counts each subsystem's starts itself.
  if (SDL_InitSubSystem(subsystems_) != 0) {
    error_ = SDL_GetError();
    // A failed lease gives its count back and quits SDL if it had been the first.
    if (--leases == 0) SDL_Quit();
    return;
  }
  ok_ = true;
}

SdlLease::~SdlLease() {
  if (!ok_) return;
  SDL_QuitSubSystem(subsystems_);
  if (--leases == 0) SDL_Quit();
}

int SdlLease::held() {
  return leases;
}

}  // namespace tarsel
