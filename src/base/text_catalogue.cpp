#include "base/text_catalogue.h"

#include <atomic>

namespace tarsel {

namespace {
// Set before the first window and read from the GUI thread and the HTTP server's
// threads alike; the catalogue itself is immutable once set.
std::atomic<const TextCatalogue*> gCatalogue{nullptr};
}  // namespace

void setTextCatalogue(const TextCatalogue* catalogue) { gCatalogue.store(catalogue, std::memory_order_release); }

std::string lookUpText(const char* context, const char* source) {
  const TextCatalogue* catalogue = gCatalogue.load(std::memory_order_acquire);
  return catalogue ? catalogue->translate(context, source) : std::string(source);
}

std::string translatedText(const char* context, const char* source) { return lookUpText(context, source); }

}  // namespace tarsel
