/*
 * Checks the script text sent to the map page. javaScriptString must turn any byte string into a
 * double-quoted literal that JavaScript reads back as the validUtf8 form of that text, with no raw
 * control or line-break character left in it. mapCallScript must wrap only names from
 * kMapFunctions in a call that catches failures and logs them to the console. Two local helpers
 * serve as the reference: evaluateLiteral undoes the escapes as JavaScript would, and
 * holdsRawLineBreakOrControl scans a literal for characters that would end a JavaScript string or
 * line.
 */
#include "map/map_script.h"

#include <gtest/gtest.h>

#include <string>

#include "base/utf8_text.h"
#include "map/aircraft_marker.h"
#include "map/skyway_drawing.h"

namespace tarsel {
namespace {

// Reads a literal back the way JavaScript would, for the escapes the station
// writes; anything else in it fails the test.
std::string evaluateLiteral(const std::string& literal) {
  // Every literal must be enclosed in double quotes, so the shortest one, for empty text, is two
  // characters long.
  EXPECT_GE(literal.size(), 2u);
  EXPECT_EQ(literal.front(), '"');
  EXPECT_EQ(literal.back(), '"');
  std::string out;
  // Walks only the bytes between the enclosing quotes; the condition i + 1 < size stops before the
  // closing one.
  for (size_t i = 1; i + 1 < literal.size(); ++i) {
    char c = literal[i];
    // A raw quote inside would end the JavaScript string early, so every inner quote must arrive
    // escaped.
    EXPECT_NE(c, '"') << "unescaped quote at " << i;
    if (c != '\\') {
      out += c;
      continue;
    }
    // Consumes the escaped character so the loop resumes after the whole escape; at() checks the
    // index instead of reading past the string.
    char e = literal.at(++i);
    switch (e) {
      case '"':
      case '\\':
        out += e;
        break;
      case 'n':
        out += '\n';
        break;
      case 'r':
        out += '\r';
        break;
      case 't':
        out += '\t';
        break;
      case 'u':
        appendUtf8(out, char32_t(std::stoul(literal.substr(i + 1, 4), nullptr, 16)));
        i += 4;
        break;
      default:
        // Only the escapes handled above may appear; any other, such as \x, marks the literal as
        // wrong.
        ADD_FAILURE() << "unknown escape \\" << e;
    }
  }
  return out;
}

// Whether a literal holds anything raw that ends a JavaScript string or line.
bool holdsRawLineBreakOrControl(const std::string& literal) {
  // Steps by whole UTF-8 characters, so a multi-byte character such as U+2028 is judged as one
  // code point.
  for (size_t pos = 0; pos < literal.size();) {
    Utf8Character c = readUtf8Character(literal, pos);
    pos += c.length;
    // C0 controls, DEL, C1 controls and U+2028 and U+2029, which JavaScript treats as line
    // terminators inside a script.
    if (c.codePoint < 0x20 || c.codePoint == 0x7F || (c.codePoint >= 0x80 && c.codePoint <= 0x9F) ||
        c.codePoint == 0x2028 || c.codePoint == 0x2029)
      return true;
  }
  return false;
}

// One input text with the exact literal expected for it; name labels any failure.
struct HostileCase {
  const char* name;
  std::string text;
  std::string literal;
};

TEST(MapScript, HostileTextsBecomeLiteralsThatEvaluateToTheTextAsGiven) {
  // Invalid UTF-8 comes out as replacement characters: three for the three bad bytes of the
  // invalid case, one for the sequence cut off at the end, and three for the encoded surrogate.
  const HostileCase cases[] = {
      {"empty", "", R"("")"},
      {"plain label", "Home 1", R"("Home 1")"},
      {"quote that would end the call", R"(x");alert(1);(")", R"("x\");alert(1);(\"")"},
      {"backslash before quote", R"(a\")", R"("a\\\"")"},
      {"trailing backslash", "dir\\", R"("dir\\")"},
      {"single quotes and template", "it's `${1}`", R"("it's `${1}`")"},
      {"line breaks", "a\nb\rc\r\nd", R"("a\nb\rc\r\nd")"},
      {"tab", "a\tb", R"("a\tb")"},
      {"nul and escape", std::string("a\0b\x1B", 4), R"("a\u0000b\u001B")"},
      {"del and C1", "\x7F\xC2\x85", R"("\u007F\u0085")"},
      {"line and paragraph separators",
       "a\xE2\x80\xA8"
       "b\xE2\x80\xA9",
       R"("a\u2028b\u2029")"},
      {"closing script tag", "</script><b>x</b>", R"("</script><b>x</b>")"},
      {"chinese", "\xE5\x9C\xB0\xE5\x9B\xBE", "\"\xE5\x9C\xB0\xE5\x9B\xBE\""},
      {"emoji", "\xF0\x9F\x9A\x81", "\"\xF0\x9F\x9A\x81\""},
      {"invalid utf-8",
       "a\xFF\xC0\xAF"
       "b",
       "\"a\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"
       "b\""},
      {"truncated at end", "z\xE5\x9C", "\"z\xEF\xBF\xBD\""},
      {"lone surrogate encoded", "\xED\xB0\x80", "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""},
  };
  for (const HostileCase& c : cases) {
    const std::string literal = javaScriptString(c.text);
    EXPECT_EQ(literal, c.literal) << c.name;
    // Compared with validUtf8(text) rather than text, because invalid input cannot come back
    // unchanged.
    EXPECT_EQ(evaluateLiteral(literal), validUtf8(c.text)) << c.name;
    EXPECT_FALSE(holdsRawLineBreakOrControl(literal)) << c.name;
  }
}

TEST(MapScript, EveryByteOnItsOwnEvaluatesBackAndNeverBreaksTheLiteral) {
  // All 256 single bytes cover every control and every lone high byte, which is invalid UTF-8 on
  // its own.
  for (int b = 0; b < 256; ++b) {
    const std::string text(1, char(b));
    const std::string literal = javaScriptString(text);
    EXPECT_EQ(evaluateLiteral(literal), validUtf8(text)) << b;
    EXPECT_FALSE(holdsRawLineBreakOrControl(literal)) << b;
  }
}

TEST(MapScript, ACallIsTriedAndAFailureOnlyReachesTheConsole) {
  // Every argument is quoted as a string, numbers included, and a thrown error is caught and
  // logged with the function name so the rest of the script still runs.
  EXPECT_EQ(mapCallScript("setskyway", {"22.500000", "113.250000", "100", "0", "3"}),
            R"(try{setskyway("22.500000","113.250000","100","0","3")}catch(e){console.error("setskyway: "+e)})");
  EXPECT_EQ(mapCallScript("delskyway", {}), R"(try{delskyway()}catch(e){console.error("delskyway: "+e)})");
  // The quote and newline in the third argument are escaped inside the call, so it stays one
  // argument.
  EXPECT_EQ(mapCallScript("AddPlaceMaktToMap", {"1", "2", "\"); x(\"\n"}),
            R"(try{AddPlaceMaktToMap("1","2","\"); x(\"\n")}catch(e){console.error("AddPlaceMaktToMap: "+e)})");
}

TEST(MapScript, OnlyTheMapFunctionsEverReachAScript) {
  for (std::string_view name : kMapFunctions) {
    EXPECT_TRUE(isMapFunction(name)) << name;
    // Every name in the table yields a non-empty script.
    EXPECT_FALSE(mapCallScript(name, {"1"}).empty()) << name;
  }
  // The names the station's own parts call are in the table.
  for (std::string_view used :
       {kSetPlaneFunction, kGetLookAtFunction, kDelSkywayFunction, kSetSkywayFunction, kSetPtToMapFunction})
    EXPECT_TRUE(isMapFunction(used)) << used;

  // Near misses that must be refused: other globals, a case change, padding, appended code, an
  // embedded NUL, a property path, an unknown name and an object key.
  const std::string_view others[] = {"",
                                     "alert",
                                     "eval",
                                     "SETPLANE",
                                     "setplane ",
                                     " setplane",
                                     "setplane;x",
                                     "setplane()",
                                     std::string_view("setplane\0", 9),
                                     "window.setplane",
                                     "setLookat",
                                     "delpics",
                                     "constructor"};
  for (std::string_view name : others) {
    EXPECT_FALSE(isMapFunction(name)) << name;
    // A refused name yields an empty string instead of a call.
    EXPECT_EQ(mapCallScript(name, {}), "") << name;
  }
}

}  // namespace
}  // namespace tarsel
