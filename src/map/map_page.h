#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tarsel {

// Calls into the map page's script functions. Arguments are already formatted
// as the page expects them (numbers as "%f" text). A call returns false when the
// page is not there or not ready, and the caller carries on.
class MapPage {
 public:
  virtual ~MapPage() = default;
  virtual bool call(std::string_view function, const std::vector<std::string>& args) = 0;
};

// The map until the page is loaded: every call reports that it did not happen.
class NoMapPage : public MapPage {
 public:
  bool call(std::string_view, const std::vector<std::string>&) override { return false; }
};

}  // namespace tarsel
