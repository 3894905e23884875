#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "voice/voice.h"

namespace tarsel::test {

// A voice that writes down what it is given: "tone 750 200" or the text.
class RecordingVoice : public Voice {
 public:
  explicit RecordingVoice(bool present = true) : present_(present) {}
  bool present() const override { return present_; }
  void tone(int hz, int ms) override { said.push_back("tone " + std::to_string(hz) + " " + std::to_string(ms)); }
  void speak(std::string_view text) override { said.emplace_back(text); }

  // What was given since the last call.
  std::vector<std::string> take() {
    std::vector<std::string> out;
    out.swap(said);
    return out;
  }

  std::vector<std::string> said;

 private:
  bool present_;
};

}  // namespace tarsel::test
