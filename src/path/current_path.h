#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/dialogs.h"
#include "base/text_catalogue.h"
#include "map/map_page.h"
#include "path/skyway_path.h"

namespace tarsel {

// Keys, shown through lookUpText("tarsel::CurrentPath", key); the load failure
// has always been Chinese and reads the same in both editions.
inline constexpr std::string_view kSaveDataFaultText = TARSEL_TEXT_NOOP("tarsel::CurrentPath", "Save Data Fault");
inline constexpr std::string_view kLoadDataFailedText = "加载数据失败";
inline constexpr std::string_view kPathNotSavedQuestion =
    TARSEL_TEXT_NOOP("tarsel::CurrentPath", "Path is not Saved,Quit?");
inline constexpr std::string_view kPathNotSavedCaption = TARSEL_TEXT_NOOP("tarsel::CurrentPath", "Hint");

// The station's one current path, whether it is saved, and the operator's
// commands on it as a whole: save, load, delete, and the question at close.
//
// Saved means the points are as last saved or loaded (or deliberately let go:
// a cancelled save, a delete). Any change to the points clears it, whoever
// makes it, so a path drawn on the map is never lost at close without asking.
class CurrentPath {
 public:
  CurrentPath(Dialogs& dialogs, MapPage& map) : dialogs_(dialogs), map_(&map) {}
  void setMapPage(MapPage& map) { map_ = &map; }

  SkywayPath& path() { return path_; }
  const SkywayPath& path() const { return path_; }

  bool saved() const { return savedRevision_ == path_.revision(); }
  void setSaved(bool saved) { savedRevision_ = saved ? std::optional(path_.revision()) : std::nullopt; }

  // "Save Path to File(&L)" once the dialog gave a file. On any failure "Save
  // Data Fault" (with the reason), the file as it was and the flag as it was.
  bool save(const std::string& file);
  // The save dialog was cancelled: the operator chose not to keep the path.
  void saveCancelled() { setSaved(true); }
  // "Save Path to File(&L)" once the dialog closed, with its file or none when
  // cancelled.
  void saveAs(const std::optional<std::string>& file) {
    if (file)
      save(*file);
    else
      saveCancelled();
  }

  // "Load Path from File(&L)" once the dialog closed, with its file or none when
  // cancelled. The current path is replaced only by a file read well; otherwise
  // "加载数据失败" with the reason on a second line, and the path, its revision
  // and the flag stay. Whatever the outcome the path is then redrawn and its
  // first point brought into view.
  bool load(const std::optional<std::string>& file);

  // "Delete Path on the Map(&D)": empties the path, clears the map's copy, and
  // counts as saved.
  void deleteFromMap();

  // Closing the main window: true when it may go (saved, or the operator
  // answered Yes to "Path is not Saved,Quit?").
  bool mayClose();

 private:
  Dialogs& dialogs_;
  MapPage* map_;
  SkywayPath path_;
  std::optional<uint64_t> savedRevision_ = path_.revision();
};

}  // namespace tarsel
