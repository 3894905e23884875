// What reaches the parameter dialogs from outside: a "$PAR" frame as WiFi hands
// it over (unchecked), a "$PUR" frame, and a "ParameterSet.txt" as a hand or a
// full disk may leave it. A reply that passes its check must read as texts
// that, sent back untouched, write exactly its bytes; the table reader must
// accept exactly what the writer writes.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string_view>

#include "config/mixing_codec.h"
#include "config/parameter_codec.h"
#include "config/parameter_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tarsel;
  const std::span<const uint8_t> bytes(data, size);
  if (const auto set = checkedParameterReply(bytes)) {
    const auto sent = parameterSetFromForm(parameterFormFromSet(*set), *set);
    if (!sent.set || *sent.set != *set || !parameterDifferences(*sent.set, *set).empty()) std::abort();
  }
  if (size >= kParameterSetSize) {
    // The same bytes as a set, whatever the frame around them.
    ParameterSet set;
    std::copy_n(data, set.size(), set.begin());
    const auto sent = parameterSetFromForm(parameterFormFromSet(set), set);
    if (!sent.set || *sent.set != set) std::abort();
  }
  if (const auto mixing = checkedMixingReply(bytes)) {
    const auto back = mixingBytesFromForm(mixingFormFromBytes(*mixing));
    if (!back.bytes || *back.bytes != *mixing) std::abort();
  }
  const auto table = parseParameterTable(std::string_view(reinterpret_cast<const char*>(data), size));
  if (table.table == std::nullopt && table.error.empty()) std::abort();
  if (table.table && parseParameterTable(formatParameterTable(*table.table)).table != table.table) std::abort();
  for (std::string_view text : {std::string_view(reinterpret_cast<const char*>(data), size)}) {
    declinationCode(text);
    userFlightSpeedCode(text);
  }
  return 0;
}
