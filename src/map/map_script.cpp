#include "map/map_script.h"

#include <algorithm>
#include <cstdio>

#include "base/utf8_text.h"

namespace tarsel {

bool isMapFunction(std::string_view name) {
  return std::find(kMapFunctions.begin(), kMapFunctions.end(), name) != kMapFunctions.end();
}

std::string javaScriptString(std::string_view utf8) {
  std::string out = "\"";
  out.reserve(utf8.size() + 2);
  for (size_t pos = 0; pos < utf8.size();) {
    const Utf8Character c = readUtf8Character(utf8, pos);
    pos += c.length;
    switch (c.codePoint) {
      case U'"':
        out += "\\\"";
        continue;
      case U'\\':
        out += "\\\\";
        continue;
      case U'\n':
        out += "\\n";
        continue;
      case U'\r':
        out += "\\r";
        continue;
      case U'\t':
        out += "\\t";
        continue;
      default:
        break;
    }
    // C0 and C1 controls, DEL, and the two characters JavaScript takes for line ends.
    const bool control = c.codePoint < 0x20 || (c.codePoint >= 0x7F && c.codePoint <= 0x9F);
    if (control || c.codePoint == 0x2028 || c.codePoint == 0x2029) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04X", static_cast<unsigned>(c.codePoint));
      out += escape;
    } else {
      appendUtf8(out, c.codePoint);
    }
  }
  out += '"';
  return out;
}

std::string mapCallScript(std::string_view function, const std::vector<std::string>& args) {
  if (!isMapFunction(function)) return {};
  std::string script = "try{";
  script += function;
  script += '(';
  for (size_t i = 0; i < args.size(); ++i) {
    if (i > 0) script += ',';
    script += javaScriptString(args[i]);
  }
  script += ")}catch(e){console.error(";
  script += javaScriptString(std::string(function) + ": ");
  script += "+e)}";
  return script;
}

}  // namespace tarsel
