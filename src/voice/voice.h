#pragma once

#include <string_view>

namespace tarsel {

// What the alert monitor speaks through. Absent (present() false) when the
// station has no way to speak: the monitor then stays silent altogether.
class Voice {
 public:
  virtual ~Voice() = default;
  virtual bool present() const = 0;
  // Both return at once; the tone and the text play later, in the order given.
  virtual void tone(int hz, int ms) = 0;
  virtual void speak(std::string_view text) = 0;
};

}  // namespace tarsel
