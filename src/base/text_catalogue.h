#pragma once

#include <cstdio>
#include <string>
#include <string_view>

// Core's texts are written in the English edition's words. The Chinese edition
// shows them in its own: the translators' tool (lupdate) collects every text
// marked below, and the language manager hands core a catalogue to look them up.
//
// Marking, read by lupdate through -tr-function-alias:
//   TARSEL_TEXT_NOOP(context, text)  marks a text kept as it is here, for tables
//                                    of texts and for keys that are translated
//                                    where they are shown (a command's label);
//   translatedText(context, text)    the text in the edition's language, for
//                                    messages and formats that core fills itself.
// A context is the class or subsystem the text belongs to; translators see it.
#define TARSEL_TEXT_NOOP(context, text) text

namespace tarsel {

// The edition's texts by context and built-in text. The English edition has none
// (every text stays as written), and neither have tests that do not set one.
class TextCatalogue {
 public:
  virtual ~TextCatalogue() = default;
  // The translation, or the source itself when the catalogue has none.
  virtual std::string translate(const char* context, const char* source) const = 0;
};

// Installed once, before any window is built; nullptr restores the built-in texts.
// The catalogue must outlive every later lookup.
void setTextCatalogue(const TextCatalogue* catalogue);

// Use with literal texts, so that lupdate finds them.
std::string translatedText(const char* context, const char* source);

// The same lookup for a text marked elsewhere with TARSEL_TEXT_NOOP and passed
// on as a value (lupdate does not read this call).
std::string lookUpText(const char* context, const char* source);

// printf formatting for a format that comes from the catalogue: the translation
// keeps the source's conversions (the catalogue test holds every translation to
// that), so the arguments still match.
template <typename... Args>
std::string formatText(const std::string& format, Args... args) {
  int size = std::snprintf(nullptr, 0, format.c_str(), args...);
  if (size < 0) return format;
  std::string text(static_cast<size_t>(size) + 1, '\0');
  std::snprintf(text.data(), text.size(), format.c_str(), args...);
  text.resize(static_cast<size_t>(size));
  return text;
}

}  // namespace tarsel
