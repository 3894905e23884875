#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace tarsel {

// The AP's parameter table as "$P2T" carries it.
inline constexpr size_t kParameterTableSize = 78;

// "ParameterSet.txt": the 78 values as unsigned decimals separated by single
// blanks, in eight lines of 6, 9, 10, 10, 10, 10, 11 and 12 values, each line
// ended by CR LF.
std::string formatParameterTable(std::span<const uint8_t, kParameterTableSize> values);

// Writes the table to path through a temporary file renamed over it, so a
// write that fails keeps the previous file whole. False when it cannot be written.
bool writeParameterFile(const std::string& path, std::span<const uint8_t, kParameterTableSize> values);

using ParameterTable = std::array<uint8_t, kParameterTableSize>;

struct ParameterTableResult {
  std::optional<ParameterTable> table;
  std::string error;  // "line 3: 11 values, the line holds 10"
};
// The file's layout read back: eight lines of 6, 9, 10, 10, 10, 10, 11 and 12
// values from 0 to 255, separated by blanks, each line ended by CR LF or LF.
// The error names the line of the first fault.
ParameterTableResult parseParameterTable(std::string_view text);
ParameterTableResult readParameterFile(const std::string& path);

}  // namespace tarsel
