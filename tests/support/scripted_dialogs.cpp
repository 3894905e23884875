/*
 * Records each dialog call into the public vectors declared in the header, and answers askYesNo by
 * popping, in order, the answers queued with answer(); a question with none queued fails the
 * running test through GoogleTest.
 */
#include "support/scripted_dialogs.h"

#include <gtest/gtest.h>

namespace tarsel::test {

void ScriptedDialogs::showMessage(std::string_view text, MessageIcon icon) {
  messages.push_back({std::string(text), icon});
}

bool ScriptedDialogs::askYesNo(std::string_view question) {
  questions.emplace_back(question);
  if (answers_.empty()) {
    ADD_FAILURE() << "unscripted question: " << question;
    return false;
  }
  bool yes = answers_.front();
  answers_.pop_front();
  return yes;
}

void ScriptedDialogs::showHint(std::string_view text, int milliseconds) {
  hints.emplace_back(std::string(text), milliseconds);
}

void ScriptedDialogs::reportFatal(std::string_view text) {
  fatals.emplace_back(text);
  // The hook runs after the text is recorded, so it already finds it in fatals.
  if (onFatal) onFatal();
}

}  // namespace tarsel::test
