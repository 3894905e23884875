#include "link/state_readouts.h"

#include <cstdio>

namespace tarsel {
namespace {

constexpr int kFlightModeShownAsLast = 15;

// The AP sends the attitude in whole degrees; the magnitude of the most
// negative 32-bit value does not fit 32 bits, so magnitudes are 64-bit.
int64_t magnitude(int64_t v) {
  return v < 0 ? -v : v;
}

}  // namespace

int flightModeSelection(uint8_t mode) {
  if (mode == kFlightModeShownAsLast) return int(kFlightModeNames.size()) - 1;
  return mode < kFlightModeNames.size() ? int(mode) : kNoFlightMode;
}

int throttleValue(uint8_t raw) {
  int t = 200 - raw;
  return t == 8 ? 7 : t;
}

std::string attitudeAnglesText(int64_t leftRight, int64_t upDown) {
  char buffer[64];
  const int n = std::snprintf(buffer, sizeof buffer, "%c %lld,%c %lld", leftRight >= 0 ? 'L' : 'R',
                              static_cast<long long>(magnitude(leftRight)), upDown >= 0 ? 'U' : 'D',
                              static_cast<long long>(magnitude(upDown)));
  return n < 0 ? std::string() : std::string(buffer, size_t(n));
}

}  // namespace tarsel
