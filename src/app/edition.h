#pragma once

namespace tarsel {

// The station is built in two editions from one source; they differ in their
// texts and in a few behaviours of the map.
enum class Edition { English, Chinese };

}  // namespace tarsel
