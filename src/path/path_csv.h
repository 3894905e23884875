#pragma once

#include <string>
#include <string_view>

#include "path/skyway_path.h"

namespace tarsel {

// A path as a table for spreadsheets and scripts, without loss: a header, then
// one row per point numbered from 1, each value as the path file writes it.
inline constexpr std::string_view kPathCsvHeader =
    "point,longitude,latitude,altitude,snapshot_mode,speed_code,circle_time,page_tag";

std::string pathCsvText(const SkywayPath& path);

// Reads such a table (LF or CR LF line ends, a UTF-8 BOM skipped, blank lines
// ignored) into path, of the kind "csv". Values are checked as a path file's
// are, and each row must carry its own number. False with error naming the line
// and point; path is then unspecified.
bool parsePathCsv(std::string_view text, SkywayPath& path, std::string& error);

}  // namespace tarsel
