#pragma once

#include <string>
#include <string_view>

namespace tarsel {

enum class MessageIcon { Information, Warning, Error };

// The only way core talks to the operator. The station implements it with modal
// message boxes; tests implement it with a scripted answerer. Every call is modal:
// it returns only once the operator has answered.
class Dialogs {
 public:
  virtual ~Dialogs() = default;

  // A box with an OK button.
  virtual void showMessage(std::string_view text, MessageIcon icon = MessageIcon::Information) = 0;

  // A Yes/No question; true means Yes.
  virtual bool askYesNo(std::string_view question) = 0;

  // A Yes/No question in a box with its own caption and No as the default
  // button, where a hasty Enter must not take the step that loses work.
  virtual bool askYesNoDefaultNo(std::string_view question, std::string_view caption) { return askYesNo(question); }

  // A hint in a small window that goes away by itself after the given time;
  // nothing waits for it. Where there is no such window it is a plain message.
  virtual void showHint(std::string_view text, int milliseconds) { showMessage(text); }

  // A failure the program cannot continue from: the text is shown with the error
  // icon and the program is asked to quit once control returns to its event loop.
  virtual void reportFatal(std::string_view text) = 0;
};

}  // namespace tarsel
