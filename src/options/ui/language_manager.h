#pragma once

#include <QTranslator>

#include "app/edition.h"
#include "base/text_catalogue.h"

namespace tarsel {

// Core's catalogue port answered from the translators installed in Qt, so that a
// text core formats reads like the widgets around it.
class QtTextCatalogue : public TextCatalogue {
 public:
  std::string translate(const char* context, const char* source) const override;
};

// `CLanguageManager`: gives the edition its language before any window is
// built. The English edition keeps every built-in text and loads nothing. The
// Chinese edition installs its own catalogue (compiled into its resources), Qt's
// Chinese catalogue for the toolkit's own texts (Yes/No, OK/Cancel, the file
// dialogs) and core's catalogue port. A text without a translation keeps its
// built-in text. The language cannot change while the program runs.
class CLanguageManager {
 public:
  // Where the Chinese edition's catalogue lies in the resources.
  static constexpr const char* kStationCatalogue = ":/i18n/tarsel_zh.qm";

  explicit CLanguageManager(Edition edition) : edition_(edition) {}
  ~CLanguageManager();
  CLanguageManager(const CLanguageManager&) = delete;
  CLanguageManager& operator=(const CLanguageManager&) = delete;

  // Installs the edition's catalogues into the running application. False when the
  // Chinese edition finds its own catalogue missing (the texts stay English);
  // Qt's catalogue missing leaves only the toolkit's texts English.
  bool install();

  bool stationCatalogueLoaded() const { return stationLoaded_; }
  bool qtCatalogueLoaded() const { return qtLoaded_; }

 private:
  Edition edition_;
  QTranslator station_;
  QTranslator qt_;
  QtTextCatalogue core_;
  bool stationLoaded_ = false;
  bool qtLoaded_ = false;
  bool coreInstalled_ = false;
};

}  // namespace tarsel
