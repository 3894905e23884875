/*
 * Derives the station's folders and files from the executable path: the program folder is
 * everything up to and including the last '/', the data folder is the given folder with a '/'
 * ensured at its end or else the program folder, and the settings file lives in the data folder.
 */
#include "app/program_paths.h"

namespace tarsel {
namespace {

std::string withTrailingSeparator(std::string folder) {
  if (folder.empty()) return "./";
  if (folder.back() != '/') folder += '/';
  return folder;
}

std::string collapseDoubledSeparators(std::string path) {
  // Each pass removes one '/' of the first doubled pair, so "a///html/" takes two passes to become
  // "a/html/".
  for (size_t i; (i = path.find("//")) != std::string::npos;) path.erase(i, 1);
  return path;
}

}  // namespace

ProgramPaths programPathsFor(std::string_view executablePath, const std::optional<std::string>& dataFolder) {
  ProgramPaths paths;
  size_t slash = executablePath.rfind('/');
  paths.programFolder = slash == std::string_view::npos ? "./" : std::string(executablePath.substr(0, slash + 1));
  paths.dataFolder = dataFolder ? withTrailingSeparator(*dataFolder) : paths.programFolder;
  paths.configFile = paths.dataFolder + std::string(kConfigFileName);
  paths.htmlFolder = collapseDoubledSeparators(paths.programFolder + "html/");
  paths.startPage = std::string(kStartPage);
  return paths;
}

}  // namespace tarsel
