// Page messages over arbitrary bytes: the grammar, the values it hands on, the
// scripts built from them, and the map host fed a run of messages (one per line)
// on into its events, whose dialogs and menus answer from a script.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "base/utf8_text.h"
#include "map/map_events.h"
#include "map/map_host_state.h"
#include "map/map_script.h"
#include "map/page_message.h"
#include "map/skyway_drawing.h"
#include "support/recording_map_page.h"
#include "support/scripted_dialogs.h"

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

// Boxes go nowhere: only what the events do to the path and the lists counts.
struct SilentDialogs : Dialogs {
  void showMessage(std::string_view, MessageIcon) override {}
  bool askYesNo(std::string_view) override { return false; }
  void reportFatal(std::string_view) override { std::abort(); }
};

bool inRange(const SkywayPoint& p) {
  return p.latitude >= -90 && p.latitude <= 90 && p.longitude >= -180 && p.longitude <= 180;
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
  SilentDialogs dialogs;
  // The first byte picks the edition, so both ways of "6003;" are reached.
  MapEvents events(profile, path, host, dialogs, size > 0 && (data[0] & 1));
  test::ScriptedMapEventsUi ui;
  host.setPage(page);
  host.setEvents(&events);
  events.setUi(&ui);
  events.links().apVersion = [size] {
    return size % 3 == 0 ? std::optional<int>() : std::optional<int>(120900 + size % 20);
  };
  int menus = 0;
  ui.onMenu = [&](const test::ScriptedMapEventsUi::Menu& menu) {
    // The operator picks "Delete" or "Edit" in turn; a second message may
    // arrive while the menu is up.
    ++menus;
    if (menu.kind == "wp") {
      check(events.deleteWaypoint(std::stoul(menu.target)));
    } else if (menus % 2 == 0) {
      events.deletePlaceMark(menu.target);
    } else {
      ui.names.push_back("Renamed`");
      ui.names.push_back("Renamed");
      events.editPlaceMark(menu.target);
    }
  };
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
    if (ui.names.empty()) ui.names = {"Mark", "Bad`name", std::nullopt};
    if (ui.offsets.empty()) ui.offsets = {MapOffsetTexts{"0.5", "x"}, MapOffsetTexts{"1e-3", "-2"}};
    host.onPageMessage(line);
    // Nothing reaches a page that is not ready.
    if (!host.ready()) check(page.calls.size() == before);
    if (line.rfind("1000;", 0) == 0) check(host.ready());
    // Only places on the Earth get into the path.
    for (const SkywayPoint& p : path.points()) check(inRange(p));
    check(events.pathUndo().undoSteps() <= kMostUndoSteps);
    start = end + 1;
  }

  // The lists read back as they are kept.
  size_t live = 0;
  for (size_t i = kFixedNavPosEntries; i < events.placeMarks().entries().size(); ++i) {
    const std::string& entry = events.placeMarks().entries()[i];
    if (entry.empty()) continue;
    ++live;
    check(isPlaceMarkLabel(placeMarkLabel(entry)));
  }
  size_t stored = 0;
  const std::string marks = events.placeMarks().storedValue();
  for (size_t at = 0; (at = marks.find(kListTerminator, at)) != std::string::npos; at += kListTerminator.size())
    ++stored;
  check(stored == live);
  std::vector<std::string> names;
  for (const Address& a : events.addresses().entries())
    if (!a.deleted) names.push_back(a.name);
  std::vector<std::string> reread;
  for (const Address& a : parseAddressRecords(events.addresses().storedValue())) reread.push_back(a.name);
  check(names == reread);

  // Every step undone and redone again gives back the path as it is.
  const SkywayPath now = path;
  size_t undone = 0;
  while (events.undo()) ++undone;
  for (size_t i = 0; i < undone; ++i) check(events.redo());
  check(!events.redo() && path == now);

  // The NAV POS bar's items and the place search on whatever the run left.
  const NavPosTree tree = events.navPosTree();
  for (const auto* items : {&tree.fixed, &tree.placeMarks, &tree.addresses})
    for (const NavPosItem& item : *items) events.activateNavPosItem(item.value);
  ui.searchTexts = {" Mark "};
  events.placeSearch();
  for (const NavPosItem& item : tree.addresses) check(events.deleteNavPosItem(item.value));

  for (const auto& call : page.calls) check(isMapFunction(call.function));
  if (due) {
    due();
    check(host.offline() && loads == 1);
  }
  return 0;
}
