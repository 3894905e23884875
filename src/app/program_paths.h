#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tarsel {

// Where the program finds its pages and keeps its data. The program folder is
// the executable's folder; the data side of it (settings file, recordings,
// photo and parameter files) may be moved elsewhere for tests and side-by-side
// runs, while the pages always come from beside the executable.
struct ProgramPaths {
  std::string programFolder;  // with its trailing separator
  std::string dataFolder;     // with its trailing separator
  std::string configFile;     // dataFolder + "Tarsel.ini"
  std::string htmlFolder;     // programFolder + "html/"
  std::string startPage;      // "petrel.html"
};

inline constexpr std::string_view kConfigFileName = "Tarsel.ini";
inline constexpr std::string_view kStartPage = "petrel.html";

// executablePath is the full path of the running program; a path without any
// separator gives the current folder, "./".
ProgramPaths programPathsFor(std::string_view executablePath,
                             const std::optional<std::string>& dataFolder = std::nullopt);

}  // namespace tarsel
