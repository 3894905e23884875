#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "map/map_page.h"

namespace tarsel::test {

// A map page that accepts every call and remembers it, in order.
class RecordingMapPage : public MapPage {
 public:
  struct Call {
    std::string function;
    std::vector<std::string> args;
    bool operator==(const Call&) const = default;
  };

  bool call(std::string_view function, const std::vector<std::string>& args) override {
    calls.push_back({std::string(function), args});
    return true;
  }

  // The names of the calls made, in order.
  std::vector<std::string> functions() const {
    std::vector<std::string> names;
    for (const Call& c : calls) names.push_back(c.function);
    return names;
  }

  std::vector<Call> calls;
};

}  // namespace tarsel::test
