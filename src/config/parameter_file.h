#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace tarsel {

// The AP's parameter table as "$P2T" carries it.
inline constexpr size_t kParameterTableSize = 78;

// "ParameterSet.txt": the 78 values as unsigned decimals separated by single
// blanks, in eight lines of 6, 9, 10, 10, 10, 10, 11 and 12 values, each line
// ended by CR LF.
std::string formatParameterTable(std::span<const uint8_t, kParameterTableSize> values);

// Writes the table to path, replacing the file. False when it cannot be written.
bool writeParameterFile(const std::string& path, std::span<const uint8_t, kParameterTableSize> values);

}  // namespace tarsel
