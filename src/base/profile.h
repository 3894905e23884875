#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tarsel {

// One value for Profile::writeStrings.
struct ProfileEntry {
  std::string section;
  std::string key;
  std::string value;
};

// The program's settings file ("Tarsel.ini") with the semantics of the Windows
// profile functions it was first written for, so that a file carried over from
// a Windows station reads the same:
//  - section and key names compare without regard to ASCII letter case;
//  - a missing key reads as the caller's default;
//  - integers are decimal text; binary values are text with two letters per
//    byte, 'A' + low four bits then 'A' + high four bits;
//  - writing one key keeps every other line of the file exactly as it was.
// Each call reads the file afresh, as the Windows functions do, so a file edited
// by hand while the program runs is seen at once. A write goes to a temporary
// file beside the target that then replaces it, so the file is never left
// truncated or half-written.
class Profile {
 public:
  explicit Profile(std::filesystem::path file);

  const std::filesystem::path& file() const { return file_; }

  std::string getString(std::string_view section, std::string_view key,
                        std::string_view defaultValue = {}) const;
  // A value that does not start with a number reads as 0, like the Windows call;
  // only a missing key gives the default.
  int getInt(std::string_view section, std::string_view key, int defaultValue) const;
  // Absent, odd-length or not made of the letters 'A'..'P': no value.
  std::optional<std::vector<uint8_t>> getBinary(std::string_view section, std::string_view key) const;

  // Return false when the file could not be written, or exists but could not be
  // read (writing it would drop every other setting); the old file then stands.
  bool writeString(std::string_view section, std::string_view key, std::string_view value);
  bool writeInt(std::string_view section, std::string_view key, int value);
  bool writeBinary(std::string_view section, std::string_view key, std::span<const uint8_t> bytes);
  // Several values in one replacement of the file: either all of them are
  // written or, on failure, none is (a settings sheet is never half-applied).
  bool writeStrings(std::span<const ProfileEntry> entries);

 private:
  std::filesystem::path file_;
};

std::string encodeProfileBinary(std::span<const uint8_t> bytes);
std::optional<std::vector<uint8_t>> decodeProfileBinary(std::string_view text);

}  // namespace tarsel
