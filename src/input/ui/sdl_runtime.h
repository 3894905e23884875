#pragma once

#include <cstdint>
#include <string>

namespace tarsel {

// The station's one owner of SDL2: the joystick and the alert tone each hold a
// lease on the subsystems they use; SDL starts with the first lease and ends
// with the last. SDL never installs its own SIGINT/SIGTERM handlers, which
// would swallow the signals the station closes on. GUI thread only.
class SdlLease {
 public:
  // subsystems: SDL_INIT_* flags.
  explicit SdlLease(uint32_t subsystems);
  ~SdlLease();
  SdlLease(const SdlLease&) = delete;
  SdlLease& operator=(const SdlLease&) = delete;

  bool ok() const { return ok_; }
  // SDL's reason when the subsystems could not be started.
  const std::string& error() const { return error_; }

  // Leases held now (tests).
  static int held();

 private:
  uint32_t subsystems_;
  bool ok_ = false;
  std::string error_;
};

}  // namespace tarsel
