#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace tarsel {

// Every function the station calls in the map page. "setpmapoffset" is called by
// the Chinese edition only; the pages define it in both.
inline constexpr std::array<std::string_view, 25> kMapFunctions = {
    // the path
    "setskyway",
    "delskyway",
    "delskywaypt",
    "updatewaypoint",
    "setSkyWayPTcolor",
    // the aircraft and the view
    "setplane",
    "clearlineStringplane",
    "setplanetomap",
    "setplanetrud",
    "setplanetrud3d",
    "setV90",
    "setfuncode",
    "setpttomap",
    "setclickpttomap",
    "setLookAt",
    "getLookAt",
    // placemarks, places and photos
    "AddPlaceMaktToMap",
    "EditPlaceMaktToMap",
    "DelPlaceMaktToMap",
    "gotoaddress",
    "gotopoint",
    "setPic",
    "delpic",
    "setPicData",
    // the map offset
    "setpmapoffset",
};

// Whether the page is ever asked to run this name: only these names reach a script.
bool isMapFunction(std::string_view name);

// The text as a double-quoted JavaScript string literal that evaluates to exactly
// that text. Quote, backslash, control characters and U+2028/U+2029 are escaped,
// so no argument can end the literal or the line; bytes that are not UTF-8 become
// U+FFFD, as the page would have decoded them anyway.
std::string javaScriptString(std::string_view utf8);

// The script that calls one page function with text arguments:
//   try{fn("a","b")}catch(e){console.error("fn: "+e)}
// A function the page lacks or one that throws only writes to the page's console,
// so scripts of several calls run one after another keep going after a failure.
// Empty for a name that is not a map function: nothing else is ever run.
std::string mapCallScript(std::string_view function, const std::vector<std::string>& args);

}  // namespace tarsel
