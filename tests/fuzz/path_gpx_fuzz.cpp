// The GPX path reader over arbitrary bytes. A document that reads well must
// write out as a route that reads back to the same points.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "path/path_file.h"
#include "path/path_gpx.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tarsel;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  SkywayPath path;
  std::string error;
  if (!parsePathGpx(text, path, error)) {
    if (error.empty()) std::abort();
    return 0;
  }
  if (path.size() > kMostSkywayPoints) std::abort();
  SkywayPath again;
  if (!parsePathGpx(pathGpxText(path, "fuzz"), again, error)) std::abort();
  if (pathFileText(again) != pathFileText(path)) std::abort();
  return 0;
}
