/*
 * Maps a chosen file name to the file system's encoding, or to none when the name is empty.
 */
#include "path/ui/path_file_choice.h"

#include <QFile>

namespace tarsel {

std::optional<std::string> chosenPathFile(const QString& file) {
  if (file.isEmpty()) return std::nullopt;
  return QFile::encodeName(file).toStdString();
}

}  // namespace tarsel
