#pragma once

#include <QString>
#include <optional>
#include <string>

namespace tarsel {

// A file a path dialog chose, as the path's load and save take it: none for
// Cancel (an empty name), else the name in the file system's encoding.
std::optional<std::string> chosenPathFile(const QString& file);

}  // namespace tarsel
