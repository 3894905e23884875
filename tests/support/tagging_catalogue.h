#pragma once

#include <string>

#include "base/text_catalogue.h"

namespace tarsel::test {

// Answers every text with its context in braces before it, so a test sees which
// texts core looked up, under which context (the one the translators' catalogue
// files them under), and that a format was translated before it was filled.
class TaggingCatalogue : public TextCatalogue {
 public:
  std::string translate(const char* context, const char* source) const override {
    return "{" + std::string(context) + "}" + source;
  }
};

// Installs a catalogue for the scope of a test, and the built-in texts after it.
class CatalogueScope {
 public:
  explicit CatalogueScope(const TextCatalogue& catalogue) { setTextCatalogue(&catalogue); }
  ~CatalogueScope() { setTextCatalogue(nullptr); }
  CatalogueScope(const CatalogueScope&) = delete;
  CatalogueScope& operator=(const CatalogueScope&) = delete;
};

}  // namespace tarsel::test
