// Page messages over arbitrary bytes: the grammar, the values it hands on, the
// scripts built from them, and the map host fed a run of messages (one per line).
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "base/utf8_text.h"
#include "map/map_host_state.h"
#include "map/map_script.h"
#include "map/page_message.h"
#include "map/skyway_drawing.h"
#include "support/recording_map_page.h"

namespace {

using namespace tarsel;

void check(bool ok) {
  if (!ok) std::abort();
}

// A literal must hold nothing raw that ends a JavaScript string or line.
void checkLiteral(const std::string& literal) {
  check(literal.size() >= 2 && literal.front() == '"' && literal.back() == '"');
  check(validUtf8(literal) == literal);
  bool escaped = false;
  for (size_t pos = 1; pos + 1 < literal.size();) {
    const Utf8Character c = readUtf8Character(literal, pos);
    pos += c.length;
    check(c.codePoint >= 0x20 && c.codePoint != 0x7F && !(c.codePoint >= 0x80 && c.codePoint <= 0x9F));
    check(c.codePoint != 0x2028 && c.codePoint != 0x2029);
    if (escaped) {
      escaped = false;
    } else if (c.codePoint == '\\') {
      escaped = true;
    } else {
      check(c.codePoint != '"');
    }
  }
  check(!escaped);
}

void checkMessage(std::string_view text) {
  const std::optional<PageMessage> message = parsePageMessage(text);
  if (!message) return;
  check(message->text == text);
  check(message->code == text.substr(0, 5) && message->code[4] == ';');
  size_t commas = 0;
  for (char c : text.substr(5)) commas += c == ',';
  check(message->values.size() == commas);
  size_t itemValues = 0;
  for (const auto& item : message->items) {
    for (const std::string& value : item) check(message->values.at(itemValues++) == value);
  }
  for (const std::string& value : message->values) {
    check(validUtf8(value) == value);
    checkLiteral(javaScriptString(value));
    if (std::optional<double> n = pageValueNumber(value)) check(*n - *n == 0);
    (void)pageValueInteger(value);
  }
  const std::string script = mapCallScript("setplane", message->values);
  check(script.rfind("try{setplane(", 0) == 0);
  if (std::optional<std::vector<std::string>> view = lookAtArguments(text)) check(view->size() == 7);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);

  // The settings file cannot be written there, so stored views stay at their
  // defaults and no run touches the disk.
  static Profile profile("/nonexistent-tarsel-fuzz/Tarsel.ini");
  SkywayPath path;
  SkywayPoint point;
  point.checked = 1;
  path.append(point);
  path.append(point);
  test::RecordingMapPage page;
  MapHostState host(profile, path);
  host.setPage(page);
  std::function<void()> due;
  int loads = 0;
  host.hooks().startTimer = [&](std::chrono::milliseconds ms, std::function<void()> fn) {
    check(ms == kOfflineSwitchDelay && !due);
    due = std::move(fn);
  };
  host.hooks().loadPage = [&] { ++loads; };

  size_t start = 0;
  while (start <= input.size()) {
    size_t end = input.find('\n', start);
    if (end == std::string_view::npos) end = input.size();
    const std::string_view line = input.substr(start, end - start);
    checkMessage(line);
    const size_t before = page.calls.size();
    host.onPageMessage(line);
    // Nothing reaches a page that is not ready.
    if (!host.ready()) check(page.calls.size() == before);
    if (line.rfind("1000;", 0) == 0) check(host.ready());
    start = end + 1;
  }
  for (const auto& call : page.calls) check(isMapFunction(call.function));
  if (due) {
    due();
    check(host.offline() && loads == 1);
  }
  return 0;
}
