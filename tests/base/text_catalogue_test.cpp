/*
 * Checks the translation hooks: translatedText and lookUpText pass text through a TextCatalogue
 * installed with setTextCatalogue, and formatText fills printf-style formats. MapCatalogue answers
 * from a map keyed by context and source and returns the source text for anything it lacks.
 * CatalogueScope installs a catalogue for the test that creates it.
 */
#include "base/text_catalogue.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>

#include "support/test_catalogues.h"

namespace tarsel {
namespace {

class MapCatalogue : public TextCatalogue {
 public:
  std::map<std::pair<std::string, std::string>, std::string> texts;
  // A catalogue without an entry gives back the source text, which is the behaviour the tests
  // expect for untranslated text.
  std::string translate(const char* context, const char* source) const override {
    auto it = texts.find({context, source});
    return it == texts.end() ? std::string(source) : it->second;
  }
};

using test::CatalogueScope;

TEST(TextCatalogue, WithoutACatalogueEveryTextStaysAsWritten) {
  EXPECT_EQ(translatedText("Panel", "Take Off"), "Take Off");
  EXPECT_EQ(lookUpText("Panel", "Land"), "Land");
}

TEST(TextCatalogue, LooksUpByContextAndSourceAndKeepsTextsItLacks) {
  MapCatalogue zh;
  zh.texts[{"Panel", "Take Off"}] = "起飞";
  CatalogueScope scope(zh);
  EXPECT_EQ(translatedText("Panel", "Take Off"), "起飞");
  EXPECT_EQ(lookUpText("Panel", "Take Off"), "起飞");
  // The context is part of the key, so the same source text under another context is not
  // translated.
  EXPECT_EQ(translatedText("Other", "Take Off"), "Take Off");  // another context is another text
  EXPECT_EQ(translatedText("Panel", "Land"), "Land");
  // Removing the catalogue goes back to returning text exactly as written.
  setTextCatalogue(nullptr);
  EXPECT_EQ(translatedText("Panel", "Take Off"), "Take Off");
}

TEST(TextCatalogue, FormatsATranslatedFormatWithItsArguments) {
  MapCatalogue zh;
  zh.texts[{"Path", "Path Length %.1f km"}] = "航线长度 %.1f 千米";
  CatalogueScope scope(zh);
  // "%.1f" rounds 12.345 to 12.3 inside the translated format.
  EXPECT_EQ(formatText(translatedText("Path", "Path Length %.1f km"), 12.345), "航线长度 12.3 千米");
  std::string longName(5000, 'x');
  // A 5000-character argument comes through whole, so the output grows to fit its result.
  EXPECT_EQ(formatText(std::string("%s."), longName.c_str()), longName + ".");  // no fixed buffer
}

}  // namespace
}  // namespace tarsel
