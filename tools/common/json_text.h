#pragma once

#include <string>
#include <string_view>

namespace tarsel {

// Pieces of the one-object-per-line JSON that the dump tool and the
// simulator's log write about frames.

// s as a quoted JSON string; UTF-8 passes through, control characters escaped.
void appendJsonString(std::string& out, std::string_view s);
// The shortest text that reads back as the same number; JSON has no NaN or
// infinity, so those are null. A float keeps its own shortest form.
void appendJsonNumber(std::string& out, double value);
void appendJsonNumber(std::string& out, float value);

}  // namespace tarsel
