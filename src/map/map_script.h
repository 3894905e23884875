#pragma once
// STAND-IN (helper mappages): a minimal local copy of the core half's functions so
// that the map host compiles before the core half lands. Delete at merge in favour
// of the core half's src/map/map_script.h and .cpp.

#include <string>
#include <string_view>
#include <vector>

namespace tarsel {

std::string javaScriptString(std::string_view utf8);
std::string mapCallScript(std::string_view function, const std::vector<std::string>& args);
bool isMapFunction(std::string_view name);

}  // namespace tarsel
