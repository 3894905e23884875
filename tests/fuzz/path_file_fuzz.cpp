// The path file reader over arbitrary bytes. The first byte picks the kind (odd:
// "rw", six values per point; even: "skw"); the rest is the file. A file that
// reads well must write out as text that reads back to the same text, and stay
// within the point limit.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "path/path_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tarsel;
  if (size == 0) return 0;
  const std::string_view kind = (data[0] & 1) ? "rw" : "skw";
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  SkywayPath path;
  std::string error;
  if (!parsePathText(text, kind, path, error)) {
    if (error.empty()) std::abort();
    return 0;
  }
  if (path.size() > kMostSkywayPoints) std::abort();
  const std::string written = pathFileText(path);
  SkywayPath again;
  if (!parsePathText(written, "skw", again, error)) std::abort();
  if (again.size() != path.size() || pathFileText(again) != written) std::abort();
  return 0;
}
