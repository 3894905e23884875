// The path CSV reader over arbitrary bytes. A table that reads well must write
// out as a table that reads back to the same table.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "path/path_csv.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tarsel;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  SkywayPath path;
  std::string error;
  if (!parsePathCsv(text, path, error)) {
    if (error.empty()) std::abort();
    return 0;
  }
  if (path.size() > kMostSkywayPoints) std::abort();
  const std::string written = pathCsvText(path);
  SkywayPath again;
  if (!parsePathCsv(written, again, error)) std::abort();
  if (pathCsvText(again) != written) std::abort();
  return 0;
}
