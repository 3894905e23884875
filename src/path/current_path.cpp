/*
 * Carries out save, load, delete and close on the current path, reporting failures through the
 * dialogs and redrawing the map after loads and deletes. Each success marks the path saved by
 * recording its current revision.
 */
#include "path/current_path.h"

#include "map/skyway_drawing.h"
#include "path/path_file.h"

namespace tarsel {

bool CurrentPath::save(const std::string& file) {
  std::string error;
  if (!writePathFile(file, path_, &error)) {
    dialogs_.showMessage(lookUpText("tarsel::CurrentPath", kSaveDataFaultText.data()) + "\n" + error,
                         MessageIcon::Warning);
    return false;
  }
  // Reached only after a complete write, so a failed save leaves the saved flag unchanged.
  setSaved(true);
  return true;
}

bool CurrentPath::load(const std::optional<std::string>& file) {
  bool loaded = false;
  if (file) {
    SkywayPath read;
    std::string error;
    if (readPathFile(*file, read, error)) {
      // The path is replaced only after the file was read successfully into a separate path.
      path_.replaceAll(read);
      setSaved(true);
      loaded = true;
    } else {
      dialogs_.showMessage(std::string(kLoadDataFailedText) + "\n" + error, MessageIcon::Warning);
    }
  }
  redrawSkyway(*map_, path_);
  showSkywayStart(*map_, path_);
  return loaded;
}

void CurrentPath::deleteFromMap() {
  path_.clear();
  redrawSkyway(*map_, path_);
  setSaved(true);
}

// Asks only when the path is unsaved, and the question defaults to No.
bool CurrentPath::mayClose() {
  return saved() || dialogs_.askYesNoDefaultNo(lookUpText("tarsel::CurrentPath", kPathNotSavedQuestion.data()),
                                               lookUpText("tarsel::CurrentPath", kPathNotSavedCaption.data()));
}

}  // namespace tarsel
