#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace tarsel::test {

// A fresh folder under the system's temporary folder, removed with its contents
// when the object goes away.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

std::string readFile(const std::filesystem::path& path);
void writeFile(const std::filesystem::path& path, const std::string& content);
// The names of what a folder holds, sorted: what a write left behind.
std::vector<std::string> namesIn(const std::filesystem::path& folder);

}  // namespace tarsel::test
