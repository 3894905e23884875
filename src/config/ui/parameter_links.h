#pragma once

#include <cstdint>
#include <functional>
#include <span>

namespace tarsel {

class Dialogs;
class ReplyConsumers;

// What the parameter dialogs need of the station: where replies come from,
// the operator's Yes/No, and a sender that says whether a data connection was
// open to take the frame.
struct ParameterLinks {
  ReplyConsumers& consumers;
  Dialogs& dialogs;
  std::function<bool(std::span<const uint8_t> frame)> send;
};

}  // namespace tarsel
