/*
 * For the Chinese edition, installs the station and Qt translators and routes core's text lookups
 * to Qt through QtTextCatalogue. The destructor undoes only what install recorded in its flags.
 */
#include "options/ui/language_manager.h"

#include <QCoreApplication>
#include <QLibraryInfo>

namespace tarsel {

std::string QtTextCatalogue::translate(const char* context, const char* source) const {
  return QCoreApplication::translate(context, source).toStdString();
}

CLanguageManager::~CLanguageManager() {
  if (coreInstalled_) setTextCatalogue(nullptr);
  if (stationLoaded_) QCoreApplication::removeTranslator(&station_);
  if (qtLoaded_) QCoreApplication::removeTranslator(&qt_);
}

bool CLanguageManager::install() {
  // The English edition installs nothing, so the destructor has nothing to remove.
  if (edition_ != Edition::Chinese) return true;
  // The toolkit's own texts ("qt_zh_CN" pulls in the catalogues of the Qt modules).
  qtLoaded_ = qt_.load(QStringLiteral("qt_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
              QCoreApplication::installTranslator(&qt_);
  stationLoaded_ = station_.load(QString::fromLatin1(kStationCatalogue)) &&
                   QCoreApplication::installTranslator(&station_);
  // The core port is installed even when both translators failed; untranslated texts keep their
  // built-in words.
  setTextCatalogue(&core_);
  coreInstalled_ = true;
  // The result reports only the station catalogue.
  return stationLoaded_;
}

}  // namespace tarsel
