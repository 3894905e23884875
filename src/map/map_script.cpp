// STAND-IN (helper mappages): delete at merge in favour of the core half's file.
#include "map/map_script.h"

#include <array>
#include <cstdio>

namespace tarsel {

// Builds a double-quoted JavaScript literal in which a quote and a backslash are escaped, other
// control bytes and DEL become \xHH, and valid UTF-8 is copied unchanged.
std::string javaScriptString(std::string_view utf8) {
  std::string out = "\"";
  size_t i = 0;
  while (i < utf8.size()) {
    unsigned char c = static_cast<unsigned char>(utf8[i]);
    if (c < 0x80) {
      if (c == '"' || c == '\\') {
        out += '\\';
        out += static_cast<char>(c);
      } else if (c < 0x20 || c == 0x7F) {
        char buf[8];
        std::snprintf(buf, sizeof buf, "\\x%02x", c);
        out += buf;
      } else {
        out += static_cast<char>(c);
      }
      ++i;
      continue;
    }
    // The lead byte gives the length: F0–F4 four bytes, E0–EF three, C2–DF two; 80–C1 give 0 and
    // are replaced.
    int len = c >= 0xF0 && c <= 0xF4 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 && c < 0xE0 ? 2 : 0;
    // A sequence cut off by the end of the text is invalid.
    bool ok = len > 0 && i + len <= utf8.size();
    uint32_t cp = len == 2 ? c & 0x1F : len == 3 ? c & 0x0F : c & 0x07;
    for (int k = 1; ok && k < len; ++k) {
      unsigned char d = static_cast<unsigned char>(utf8[i + k]);
      ok = (d & 0xC0) == 0x80;
      cp = (cp << 6) | (d & 0x3F);
    }
    // Rejects overlong three- and four-byte forms, surrogates D800–DFFF and values above 10FFFF;
    // E0 80 80, for example, decodes to 0, which is below 0x800.
    if (ok &&
        ((len == 3 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) || (len == 4 && (cp < 0x10000 || cp > 0x10FFFF))))
      ok = false;
    if (!ok) {
      out += "\\ufffd";
      ++i;
      continue;
    }
    // These two separators end a line inside older JavaScript string literals, so they are escaped
    // even though they are valid.
    if (cp == 0x2028 || cp == 0x2029)
      out += cp == 0x2028 ? "\\u2028" : "\\u2029";
    else
      out.append(utf8.substr(i, len));
    i += len;
  }
  return out + "\"";
}

std::string mapCallScript(std::string_view function, const std::vector<std::string>& args) {
  // ("gotopoint", {"1","2"}) gives try{gotopoint("1","2")}catch(e){console.error("gotopoint"+':
  // '+e)}, so a script error is logged with the function's name and does not propagate.
  std::string call = "try{" + std::string(function) + "(";
  for (size_t k = 0; k < args.size(); ++k) call += (k ? "," : "") + javaScriptString(args[k]);
  return call + ")}catch(e){console.error(" + javaScriptString(function) + "+': '+e)}";
}

bool isMapFunction(std::string_view name) {
  static constexpr std::array<std::string_view, 26> kNames = {"setskyway",
                                                              "delskyway",
                                                              "delskywaypt",
                                                              "updatewaypoint",
                                                              "setSkyWayPTcolor",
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
                                                              "AddPlaceMaktToMap",
                                                              "EditPlaceMaktToMap",
                                                              "DelPlaceMaktToMap",
                                                              "gotoaddress",
                                                              "gotopoint",
                                                              "setPic",
                                                              "delpic",
                                                              "setPicData",
                                                              "setpmapoffset",
                                                              ""};
  // Matching is exact and case-sensitive: "setSkyWayPTcolor" passes but "setskywayptcolor" does
  // not.
  for (std::string_view n : kNames)
    if (!n.empty() && n == name) return true;
  return false;
}

}  // namespace tarsel
