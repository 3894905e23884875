#pragma once

#include <string>
#include <string_view>

namespace tarsel {

// Text made safe for XML 1.0 element content and attribute values: markup
// characters become entities, characters XML forbids are dropped, and bytes that
// are not UTF-8 become U+FFFD, so a file name of any kind still gives a document
// every reader accepts.
std::string xmlText(std::string_view text);

}  // namespace tarsel
