#include "config/parameter_file.h"

#include <array>
#include <fstream>

namespace tarsel {
namespace {

// Values per line of "ParameterSet.txt".
constexpr std::array<size_t, 8> kValuesPerLine = {6, 9, 10, 10, 10, 10, 11, 12};

constexpr size_t totalValues() {
  size_t n = 0;
  for (size_t v : kValuesPerLine) n += v;
  return n;
}
static_assert(totalValues() == kParameterTableSize);

}  // namespace

std::string formatParameterTable(std::span<const uint8_t, kParameterTableSize> values) {
  std::string text;
  size_t next = 0;
  for (size_t perLine : kValuesPerLine) {
    for (size_t i = 0; i < perLine; ++i) {
      if (i) text += ' ';
      text += std::to_string(values[next++]);
    }
    text += "\r\n";
  }
  return text;
}

bool writeParameterFile(const std::string& path, std::span<const uint8_t, kParameterTableSize> values) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) return false;
  const std::string text = formatParameterTable(values);
  out.write(text.data(), std::streamsize(text.size()));
  out.close();
  return bool(out);
}

}  // namespace tarsel
