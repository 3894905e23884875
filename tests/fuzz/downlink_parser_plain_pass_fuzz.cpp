// The serial downlink parser against the plain pass, on arbitrary streams and
// arbitrary mixes of calls. The first two bytes choose the calls (feeds of every
// size, single, multi-byte and empty passes, skips, resets); the rest is the
// stream. Any difference in frames, offsets or state is a failure.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>

#include "support/plain_downlink_parser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const uint32_t seed = uint32_t(data[0]) | uint32_t(data[1]) << 8;
  const std::string difference = tarsel::test::compareWithPlainParser({data + 2, size - 2}, seed);
  if (!difference.empty()) {
    std::fprintf(stderr, "the parser and the plain pass differ at %s\n", difference.c_str());
    std::abort();
  }
  return 0;
}
