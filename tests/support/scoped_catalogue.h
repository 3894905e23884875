#pragma once

#include <map>
#include <string>
#include <utility>

#include "base/text_catalogue.h"

namespace tarsel::test {

// An edition's catalogue for core tests: the texts given by (context, source),
// installed while it lives; every other text stays as written.
class ScopedCatalogue : public TextCatalogue {
 public:
  ScopedCatalogue() { setTextCatalogue(this); }
  ~ScopedCatalogue() override { setTextCatalogue(nullptr); }
  ScopedCatalogue(const ScopedCatalogue&) = delete;
  ScopedCatalogue& operator=(const ScopedCatalogue&) = delete;

  void add(const std::string& context, const std::string& source, const std::string& text) {
    texts_[{context, source}] = text;
  }
  std::string translate(const char* context, const char* source) const override {
    auto it = texts_.find({context, source});
    return it == texts_.end() ? std::string(source) : it->second;
  }

 private:
  std::map<std::pair<std::string, std::string>, std::string> texts_;
};

}  // namespace tarsel::test
