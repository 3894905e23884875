#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "base/dialogs.h"

namespace tarsel::test {

// Records what core showed and answers Yes/No questions from a script.
// A question with no scripted answer fails the running test and answers No.
class ScriptedDialogs : public Dialogs {
 public:
  struct Shown {
    std::string text;
    MessageIcon icon;
  };

  void answer(bool yes) { answers_.push_back(yes); }

  void showMessage(std::string_view text, MessageIcon icon) override;
  bool askYesNo(std::string_view question) override;
  void showHint(std::string_view text, int milliseconds) override;
  void reportFatal(std::string_view text) override;

  std::vector<Shown> messages;
  std::vector<std::string> questions;
  std::vector<std::pair<std::string, int>> hints;  // text, milliseconds
  std::vector<std::string> fatals;
  // Runs while a fatal box is "up", as its nested event loop would.
  std::function<void()> onFatal;

 private:
  std::deque<bool> answers_;
};

}  // namespace tarsel::test
