#pragma once

#include <cstdio>
#include <functional>
#include <string>

namespace tarsel {

// Writes a file through a temporary file beside it, renamed over the target only
// once every byte is written and flushed to disk: a failure at any step (no room,
// no permission, the writer giving up) leaves an existing file as it was and no
// cut file behind. write returns false to give up. On failure error, when given,
// says what went wrong.
bool writeFileAtomically(const std::string& path, const std::function<bool(std::FILE*)>& write, std::string* error);

}  // namespace tarsel
