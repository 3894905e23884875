// tarsel-tool path upload FILE LINK [--tick MS]
// tarsel-tool path check FILE LINK
// The station's own path transfer on a real link, without a screen.

#include <algorithm>
#include <cctype>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "ap_link.h"
#include "common/link_options.h"
#include "common/stop_signals.h"
#include "link/downlink_dispatcher.h"
#include "link/flight_log.h"
#include "link/reply_consumers.h"
#include "link/state_publisher.h"
#include "path/path_transfer.h"

namespace tarsel::cli {

bool readAnyPath(const std::string& file, SkywayPath& path, std::string& error);

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// Download and Check waits for the echoes until they have stopped this long,
// and never longer than the second figure in all.
constexpr milliseconds kCheckQuiet{2000};
constexpr milliseconds kCheckLongest{10000};
// The tick is a whole number of milliseconds in this range.
constexpr int kShortestTickMs = 1;
constexpr int kLongestTickMs = 60000;

int refused(const std::string& why) {
  std::fprintf(stderr, "tarsel-tool path: %s\n", why.c_str());
  return 2;
}

int failed(const std::string& why) {
  std::fprintf(stderr, "tarsel-tool path: %s\n", why.c_str());
  return 1;
}

// No operator at hand: what the transfer tells goes to the terminal, warnings
// to standard error, and every question is answered No.
class TerminalDialogs : public Dialogs {
 public:
  void showMessage(std::string_view text, MessageIcon icon) override {
    std::FILE* out = icon == MessageIcon::Information ? stdout : stderr;
    std::fprintf(out, "%.*s\n", int(text.size()), text.data());
    std::fflush(out);
    shown_.emplace(text);
  }
  bool askYesNo(std::string_view) override { return false; }
  void showHint(std::string_view text, int) override { showMessage(text, MessageIcon::Information); }
  void reportFatal(std::string_view text) override { showMessage(text, MessageIcon::Error); }
  bool shown(const std::string& text) const { return shown_.count(text) != 0; }

 private:
  std::set<std::string> shown_;
};

// The station's receiving side around one transfer: the dispatcher hands
// "$SETD" to the transfer (always taken, with or without an upload) and each
// status record's point count.
struct Session {
  TerminalDialogs dialogs;
  NoMapPage map;
  FlightLog log{1};
  StatePublisher publisher{log};
  ReplyConsumers consumers;
  DownlinkDispatcher dispatcher;
  std::unique_ptr<ApLink> link;
  SkywayPath path;
  std::unique_ptr<PathTransfer> transfer;
  const bool alwaysTaken = true;
  ReplyConsumers::Registration echoes;
  int echoCount = 0;
  Clock::time_point lastEcho = Clock::now();
  bool linkFailed = false;

  Session() : dispatcher(dialogs, map, publisher, consumers, (std::filesystem::temp_directory_path() / "").string()) {}

  // The transfer on this session's path; frames go to the link once it is open.
  void makeTransfer(int tickMs) {
    transfer = std::make_unique<PathTransfer>(
        path, map, dialogs,
        [this](std::span<const uint8_t> frame) {
          if (!link || !link->send(frame)) linkFailed = true;
        },
        tickMs);
    echoes = consumers.add(DownlinkTag::Setd, alwaysTaken, [this](std::span<const uint8_t> frame) {
      ++echoCount;
      lastEcho = Clock::now();
      transfer->onEcho(frame);
    });
    publisher.setRecordHandler([this](const AircraftState& s) { transfer->onApPointCount(s.storedWaypointCount()); });
  }

  bool openLink(const ToolLink& options, std::string& error) {
    link = openApLink(options, dispatcher, map, error);
    return link != nullptr;
  }

  // Waits for the AP until `until`; false once the link has failed.
  bool pumpUntil(Clock::time_point until) {
    for (;;) {
      const auto left = std::chrono::duration_cast<milliseconds>(until - Clock::now()).count();
      if (left <= 0 || stopRequested().load()) return !linkFailed;
      if (!link->pump(int(left))) linkFailed = true;
      if (linkFailed) return false;
    }
  }
};

struct TransferArgs {
  std::string file;
  ToolLink link;
  int tickMs = kStationTickMs;
};

// FILE, the link and --tick; -1 when the arguments are fine, else the exit status.
int parseTransferArgs(const std::vector<std::string>& args, bool tickAllowed, TransferArgs& out) {
  auto links = parseLinkOptions(args);
  if (!links.link) return refused(links.error);
  out.link = *links.link;
  const auto& rest = links.rest;
  for (size_t i = 0; i < rest.size(); ++i) {
    const std::string& a = rest[i];
    if (a == "--tick" && tickAllowed) {
      int ms = 0;
      const std::string v = i + 1 < rest.size() ? rest[++i] : "";
      const auto r = std::from_chars(v.data(), v.data() + v.size(), ms);
      if (v.empty() || r.ec != std::errc() || r.ptr != v.data() + v.size() || ms < kShortestTickMs ||
          ms > kLongestTickMs)
        return refused("--tick needs milliseconds from 1 to 60000");
      out.tickMs = ms;
    } else if (!a.empty() && a[0] == '-') {
      return refused("unknown option '" + a + "'");
    } else if (out.file.empty()) {
      out.file = a;
    } else {
      return refused("more than one path file");
    }
  }
  if (out.file.empty()) return refused("no path file given");
  std::string kind = std::filesystem::path(out.file).extension().string();
  for (char& c : kind) c = char(std::tolower(static_cast<unsigned char>(c)));
  if (kind != ".skw" && kind != ".rw" && kind != ".csv" && kind != ".gpx")
    return refused("cannot tell the form of " + out.file + " by its extension");
  return -1;
}

// Reads the path and makes the transfer; -1 when it went well, else the exit status.
int prepare(Session& s, const TransferArgs& a) {
  std::string error;
  if (!readAnyPath(a.file, s.path, error)) return failed(error);
  s.makeTransfer(a.tickMs);
  return -1;
}

// -1 when the link is open, else the exit status.
int connect(Session& s, const TransferArgs& a) {
  std::string error;
  if (!s.openLink(a.link, error)) return failed("cannot open the link (" + a.link.describe() + "): " + error);
  catchStopSignals();
  return -1;
}

int upload(const std::vector<std::string>& args) {
  TransferArgs a;
  if (int status = parseTransferArgs(args, true, a); status >= 0) return status;
  Session s;
  if (int status = prepare(s, a); status >= 0) return status;
  PathTransfer& t = *s.transfer;
  // Refused input: the transfer has said why. The upload only marks the points
  // here; nothing is sent before the first tick, by which the link is open.
  if (!t.upload(true)) return 2;
  if (int status = connect(s, a); status >= 0) return status;
  std::printf("Uploading %zu points (%s), a tick every %d ms\n", s.path.size(), a.link.describe().c_str(), a.tickMs);
  std::fflush(stdout);

  std::vector<bool> reported(s.path.size(), false);
  size_t confirmed = 0;
  auto report = [&] {
    for (size_t i = 0; i < s.path.size() && i < reported.size(); ++i)
      if (!reported[i] && s.path.points()[i].uploadState == kPointConfirmed) {
        reported[i] = true;
        std::printf("#%02zu confirmed (%zu of %zu)\n", i + 1, ++confirmed, s.path.size());
      }
    std::fflush(stdout);
  };
  auto next = Clock::now() + milliseconds(a.tickMs);
  while (t.uploading()) {
    const bool alive = s.pumpUntil(next);
    report();
    if (stopRequested().load()) {
      t.cancel();
      break;
    }
    if (!alive) {
      t.connectionClosed();
      break;
    }
    if (Clock::now() >= next) {
      t.tick();
      next += milliseconds(a.tickMs);
    }
  }
  report();
  const auto& end = t.ended();
  if (!end) return failed("the upload ended without a result");
  if (!s.dialogs.shown(end->message)) std::fprintf(end->success ? stdout : stderr, "%s\n", end->message.c_str());
  return end->success ? 0 : 1;
}

int check(const std::vector<std::string>& args) {
  TransferArgs a;
  if (int status = parseTransferArgs(args, false, a); status >= 0) return status;
  Session s;
  if (int status = prepare(s, a); status >= 0) return status;
  if (int status = connect(s, a); status >= 0) return status;
  PathTransfer& t = *s.transfer;
  t.downloadAndCheck();
  const auto started = Clock::now();
  s.lastEcho = started;
  bool alive = true;
  while (alive && !stopRequested().load()) {
    const auto quietEnd = s.lastEcho + kCheckQuiet;
    const auto until = std::min(quietEnd, started + kCheckLongest);
    if (Clock::now() >= until) break;
    alive = s.pumpUntil(until);
  }
  if (!alive) return failed("the link failed (" + a.link.describe() + ")");
  if (stopRequested().load()) return failed("interrupted");

  const auto& results = t.checkResults();
  bool allMatch = results.size() == s.path.size();
  for (size_t i = 0; i < results.size(); ++i) {
    std::printf("#%02zu %s\n", i + 1, checkResultText(results[i]).c_str());
    allMatch = allMatch && results[i].outcome == PointCheckResult::Outcome::Match;
  }
  const auto count = t.apPointCount();
  if (count)
    std::printf("AP count: %d\n", *count);
  else
    std::printf("AP count: unknown (no status record came)\n");
  std::fflush(stdout);
  return allMatch && count && size_t(*count) == s.path.size() ? 0 : 1;
}

}  // namespace

int runPathTransfer(const std::string& operation, const std::vector<std::string>& args) {
  return operation == "upload" ? upload(args) : check(args);
}

}  // namespace tarsel::cli
