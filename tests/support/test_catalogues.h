#pragma once

#include <map>
#include <string>
#include <utility>

#include "base/text_catalogue.h"

namespace tarsel::test {

// Installs a catalogue for the scope of a test, and the built-in texts after it.
class CatalogueScope {
 public:
  explicit CatalogueScope(const TextCatalogue& catalogue) { setTextCatalogue(&catalogue); }
  ~CatalogueScope() { setTextCatalogue(nullptr); }
  CatalogueScope(const CatalogueScope&) = delete;
  CatalogueScope& operator=(const CatalogueScope&) = delete;
};

// Answers every text with its context in braces before it, so a test sees which
// texts core looked up, under which context (the one the translators' catalogue
// files them under), and that a format was translated before it was filled.
class TaggingCatalogue : public TextCatalogue {
 public:
  std::string translate(const char* context, const char* source) const override {
    return "{" + std::string(context) + "}" + source;
  }
};

// An edition's catalogue for core tests: the texts given by (context, source),
// installed while it lives; every other text stays as written.
class ScopedCatalogue : public TextCatalogue {
 public:
  void add(const std::string& context, const std::string& source, const std::string& text) {
    texts_[{context, source}] = text;
  }
  std::string translate(const char* context, const char* source) const override {
    auto it = texts_.find({context, source});
    return it == texts_.end() ? std::string(source) : it->second;
  }

 private:
  std::map<std::pair<std::string, std::string>, std::string> texts_;
  CatalogueScope scope_{*this};
};

}  // namespace tarsel::test
