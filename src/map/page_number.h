#pragma once

#include <string>

namespace tarsel {

// A number as the map page reads its arguments ("%f"): six decimals and a
// decimal point, whatever the user's locale says.
std::string pageNumber(double value);

}  // namespace tarsel
