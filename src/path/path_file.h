#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "path/skyway_path.h"

namespace tarsel {

// A path file holds one line per point, "%lf %lf %d %d %d %d %d" (longitude,
// latitude, altitude, snapshot mode, speed code, circle time, page tag), CR LF
// line ends, no header and no count: .skw as the field has always written it.
// Older .rw files have six values per point, without the page tag.

// The largest path file read: 100,000 points take well under 10 MB, so a bigger
// file is not a path and is not read into memory.
inline constexpr size_t kMostPathFileBytes = size_t(64) << 20;

// The kind of a path file: its extension without the dot, as typed.
std::string pathKindOf(const std::string& file);
// Six values per point for the kind "rw", in any case; seven for any other kind,
// as the writer always writes seven.
size_t pathValuesPerPoint(std::string_view kind);

// The bytes of the file for a path.
std::string pathFileText(const SkywayPath& path);

// Reads the text of a path file of the given kind into path (which is replaced,
// its kind and every point's note set to kind). Values are separated by any white
// space; line breaks carry no meaning; a UTF-8 BOM is skipped. False on bad
// content, with error naming the line and point, e.g. "line 2, point 2: the file
// ends after 4 of 7 values"; path is then unspecified.
bool parsePathText(std::string_view text, std::string_view kind, SkywayPath& path, std::string& error);

// The bytes of a file that should hold a path in one of its forms, refused
// beyond kMostPathFileBytes. On failure error begins with the file's name.
bool readPathFileBytes(const std::string& file, std::string& text, std::string& error);

// The whole file into a fresh path of the file's kind. On failure error begins
// with the file's name.
bool readPathFile(const std::string& file, SkywayPath& path, std::string& error);

// Writes the path through a temporary file renamed over the target, so that a
// failure leaves an existing file untouched.
bool writePathFile(const std::string& file, const SkywayPath& path, std::string* error);

}  // namespace tarsel
