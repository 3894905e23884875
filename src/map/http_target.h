#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tarsel {

// A request target split and checked before any file is looked at.
struct HttpTarget {
  enum class Kind {
    File,        // `relative` names the file under the root
    Redirect,    // the target names no file
    NotFound,    // it would leave the root or names what is never served
    BadRequest,  // malformed escapes or a NUL
  };
  Kind kind = Kind::NotFound;
  // The target's path up to the "?" as sent (still encoded): what a redirect
  // builds on.
  std::string path;
  std::string query;  // after the first "?", as sent
  // File: segments joined by "/", never absolute, no "." or ".." segment, no
  // NUL or backslash.
  std::string relative;
  std::string fileName;   // the last segment of relative
  std::string extension;  // after the file name's last ".", lower-cased
};

// "%XX" decoded once; nullopt for a malformed escape or a decoded NUL.
std::optional<std::string> percentDecode(std::string_view text);

// Maps a target to a file under the root, as the browser asks for it. When the
// target names a file in the root folder itself and the referer (from this
// host, without a ".") names a folder, the file is taken from that folder: a
// page served as http://HOST/sub loads its scripts from sub/.
HttpTarget mapHttpTarget(std::string_view target, std::string_view host = {}, std::string_view referer = {});

}  // namespace tarsel
