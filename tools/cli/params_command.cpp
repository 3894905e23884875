// tarsel-tool params get|set LINK ["Label=value" ...]
// tarsel-tool mixing get|set LINK ["COLUMN(%)=v1,...,v8" ...]
// The parameter dialogs' own exchanges on a real link, without a screen.

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "ap_link.h"
#include "common/json_text.h"
#include "common/link_options.h"
#include "common/stop_signals.h"
#include "config/decimal_text.h"
#include "config/mixing_codec.h"
#include "config/parameter_codec.h"
#include "config/reply_session.h"
#include "link/downlink_dispatcher.h"
#include "link/flight_log.h"
#include "link/frames/command_decoder.h"
#include "link/reply_consumers.h"
#include "link/state_publisher.h"

namespace tarsel::cli {
namespace {

using Clock = std::chrono::steady_clock;

// The pumping wait between the mixing table's column frames.
constexpr int kColumnPauseMs = 100;
// How long one wait on the link lasts at most, so the session's ticks stay fine.
constexpr int kPumpSliceMs = 10;

// Exit statuses.
constexpr int kVerified = 0;
constexpr int kFailed = 1;
// Refusals happen before any write is sent; at most the first read has gone out.
constexpr int kRefused = 2;
constexpr int kNoAnswer = 3;
constexpr int kNotConfirmed = 4;

constexpr const char* kParamsUsage =
    "Usage: tarsel-tool params get LINK\n"
    "       tarsel-tool params set LINK \"Label=value\" ...\n"
    "       tarsel-tool mixing get LINK\n"
    "       tarsel-tool mixing set LINK \"COLUMN(%)=v1,v2,v3,v4,v5,v6,v7,v8\" ...\n"
    "Labels are the Parameters dialog's; list fields take an entry's text, \"Max Flight Speed\"\n"
    "an entry or a speed in m/s. Columns: THR(%), COURSE(%), PITCH(%), ROLL(%).\n"
    "Exit status: 0 verified, 2 refused (nothing sent), 3 no answer to the first read,\n"
    "4 written but not confirmed, 1 the link failed.\n";

// Every refusal prints the reason and then the whole usage text.
int refused(const char* command, const std::string& why) {
  std::fprintf(stderr, "tarsel-tool %s: %s\n%s", command, why.c_str(), kParamsUsage);
  return kRefused;
}

// No operator: messages go to standard error and every question is declined.
class DecliningDialogs : public Dialogs {
 public:
  // The icon is ignored; all text goes to standard error, one message per line.
  void showMessage(std::string_view text, MessageIcon) override {
    std::fprintf(stderr, "%.*s\n", int(text.size()), text.data());
  }
  // Answering false declines every question the dispatcher or session might ask.
  bool askYesNo(std::string_view) override { return false; }
  void showHint(std::string_view text, int) override { showMessage(text, MessageIcon::Information); }
  void reportFatal(std::string_view text) override { showMessage(text, MessageIcon::Error); }
};

// A folder of its own for anything the dispatcher would save ("$P2T"), gone at
// the end: the tool leaves no files behind.
struct ScratchFolder {
  std::filesystem::path path;
  // mkdtemp fills in the XXXXXX in place. If it fails, path stays empty, and the destructor then
  // removes nothing.
  ScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tarsel-tool-XXXXXX").string();
    if (::mkdtemp(pattern.data())) path = pattern;
  }
  ~ScratchFolder() {
    // The error_code overload is used so the destructor cannot throw.
    std::error_code ignored;
    if (!path.empty()) std::filesystem::remove_all(path, ignored);
  }
};

// The station's receiving side around one reply session.
struct Exchange {
  // Members are constructed in declaration order. The dispatcher takes dialogs, map, publisher,
  // consumers and the scratch path, and the publisher takes log, so all of them sit above their
  // users; moving one below would hand over an unconstructed object.
  DecliningDialogs dialogs;
  NoMapPage map;
  FlightLog log{1};
  StatePublisher publisher{log};
  ReplyConsumers consumers;
  ScratchFolder scratch;
  DownlinkDispatcher dispatcher;
  std::unique_ptr<ApLink> link;
  ReplySession session;
  // Passed to consumers.add with the reply tag; being const, it never changes.
  const bool open = true;
  ReplyConsumers::Registration replies;
  // Set once any pump fails. From then on the session's send function returns false and pumpFor
  // stops waiting.
  bool linkFailed = false;
  // Counts replies whose check failed; they are reported on standard error and never reach the
  // session.
  int damaged = 0;

  // The session's send function returns false while there is no link yet or after a failure, so
  // nothing can go out before connect. Each frame under the tag is passed through check, and only
  // a payload that passes reaches session.onReply, stamped with the current time.
  Exchange(CommandFrame readCommand, DownlinkTag tag,
           std::function<std::optional<std::vector<uint8_t>>(std::span<const uint8_t>)> check)
      : dispatcher(dialogs, map, publisher, consumers, (scratch.path / "").string()),
        session(readCommand, [this](std::span<const uint8_t> f) { return link && !linkFailed && link->send(f); }) {
    replies = consumers.add(tag, open, [this, check](std::span<const uint8_t> frame) {
      if (const auto payload = check(frame)) {
        session.onReply(*payload, now());
      } else {
        ++damaged;
        std::fprintf(stderr, "a damaged reply was ignored\n");
      }
    });
  }

  // Milliseconds of the steady clock. Only differences between these values matter; they are not
  // wall-clock time.
  static int64_t now() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now().time_since_epoch()).count();
  }

  // On failure, link stays null and the message names the link's description and the error.
  bool connect(const ToolLink& options) {
    std::string error;
    link = openApLink(options, dispatcher, map, error);
    if (!link) std::fprintf(stderr, "cannot open the link (%s): %s\n", options.describe().c_str(), error.c_str());
    return link != nullptr;
  }

  // Waits ms in slices of at most kPumpSliceMs, ticking the session after each slice. For example,
  // ms = 100 gives about ten 10 ms pumps, each followed by a tick. It ends early on a stop request
  // or a link failure.
  void pumpFor(int ms) {
    const int64_t until = now() + ms;
    while (!stopRequested().load() && !linkFailed) {
      const int64_t left = until - now();
      if (left <= 0) break;
      if (!link->pump(int(std::min<int64_t>(left, kPumpSliceMs)))) linkFailed = true;
      session.tick(now());
    }
  }

  // Runs the session until its exchange ends; none when interrupted.
  std::optional<ExchangeResult> finish() {
    // Ends only with a session result or a stop request. After a link failure it keeps pumping and
    // ticking, and the session's sends fail from then on.
    for (;;) {
      if (auto r = session.takeResult()) return r;
      if (stopRequested().load()) return std::nullopt;
      if (!link->pump(kPumpSliceMs)) linkFailed = true;
      session.tick(now());
    }
  }
};

// Produces a JSON array of {"field","sent","held"} objects; an empty vector gives "[]".
void appendDifferences(std::string& out, const std::vector<ParameterDifference>& differences) {
  out += "[";
  for (size_t i = 0; i < differences.size(); ++i) {
    if (i) out += ",";
    out += "{\"field\":";
    appendJsonString(out, differences[i].label);
    out += ",\"sent\":";
    appendJsonString(out, differences[i].sent);
    out += ",\"held\":";
    appendJsonString(out, differences[i].held);
    out += "}";
  }
  out += "]";
}

// Writes bytes as decimal numbers, so {1, 200} gives "[1,200]".
void appendBytes(std::string& out, std::span<const uint8_t> bytes) {
  out += "[";
  for (size_t i = 0; i < bytes.size(); ++i) out += (i ? "," : "") + std::to_string(bytes[i]);
  out += "]";
}

// Returns 0, or kFailed when the flush fails.
int printLine(const std::string& json) {
  std::printf("%s\n", json.c_str());
  return std::fflush(stdout) == 0 ? 0 : kFailed;
}

// The first read of get and set; its result, or the exit status.
std::optional<ExchangeResult> firstRead(Exchange& x, const char* command, int& status) {
  // Interrupted gives status 1. NotSent also gives 1, since the link took nothing. Any other
  // outcome except Filled gives 3, and then nothing was written.
  x.session.read(Exchange::now());
  auto r = x.finish();
  if (!r) {
    status = kFailed;
    std::fprintf(stderr, "tarsel-tool %s: interrupted\n", command);
    return std::nullopt;
  }
  if (r->outcome == ExchangeOutcome::Filled) return r;
  status = r->outcome == ExchangeOutcome::NotSent ? kFailed : kNoAnswer;
  std::fprintf(stderr, "tarsel-tool %s: %s\n", command,
               status == kNoAnswer ? "no answer from the AP (nothing was written)" : "the link took nothing");
  return std::nullopt;
}

// The outcome of a write's read-back as its exit status, printed as JSON.
int reportWrite(const ExchangeResult& r, const std::vector<ParameterDifference>& differences) {
  // Verified gives 0. Mismatch gives 4 and lists the differences. NotSent gives 1. Any other
  // outcome gives 4. The flush result of printLine is not folded into the status.
  std::string out = "{\"result\":";
  int status = kNotConfirmed;
  switch (r.outcome) {
    case ExchangeOutcome::Verified:
      out += "\"verified\"";
      status = kVerified;
      break;
    case ExchangeOutcome::Mismatch:
      out += "\"not confirmed\",\"differences\":";
      appendDifferences(out, differences);
      break;
    case ExchangeOutcome::NotSent:
      out += "\"not sent\"";
      status = kFailed;
      break;
    default:
      out += "\"not confirmed\"";
      break;
  }
  out += "}";
  printLine(out);
  return status;
}

// ---- params -------------------------------------------------------------------

std::optional<std::vector<uint8_t>> checkedParameters(std::span<const uint8_t> frame) {
  // The fixed-size set is copied into a vector so the same Exchange type serves both commands. No
  // value means the frame is counted as damaged.
  const auto set = checkedParameterReply(frame);
  if (!set) return std::nullopt;
  return std::vector<uint8_t>(set->begin(), set->end());
}

// A shorter payload leaves the remaining bytes zero; a longer one is cut to the set's size.
ParameterSet setOf(const std::vector<uint8_t>& payload) {
  ParameterSet set{};
  std::copy_n(payload.begin(), std::min(payload.size(), set.size()), set.begin());
  return set;
}

// "Label=value" as the form's value for the field; none (why says so) when the
// name or the value is not one the dialog takes.
std::optional<std::pair<size_t, ParameterValue>> parseAssignment(const std::string& text, std::string& why) {
  // The text is split at the first '='. The label is looked up as written, and only the value has
  // blanks trimmed.
  const size_t eq = text.find('=');
  if (eq == std::string::npos) {
    why = "'" + text + "' is not Label=value";
    return std::nullopt;
  }
  const std::string label = text.substr(0, eq);
  const std::string_view value = trimBlanks(std::string_view(text).substr(eq + 1));
  const auto i = findParameterField(label);
  if (!i) {
    why = "no field is named '" + label + "'";
    return std::nullopt;
  }
  const ParameterField& f = parameterFields()[*i];
  ParameterValue v;
  // List and speed fields match the value against each entry's trimmed text. With no break, the
  // last equal entry wins. The user-defined speed entry is never matched by its text.
  if (f.kind == ParameterKind::List || f.kind == ParameterKind::FlightSpeed) {
    for (size_t e = 0; e < f.entries.size(); ++e)
      if (trimBlanks(f.entries[e]) == value && !(f.kind == ParameterKind::FlightSpeed && e == kUserDefinedSpeedIndex))
        v.index = int(e);
    // A speed matching no entry becomes the user-defined entry, carrying the text as its speed.
    // For example, "Max Flight Speed=12" with no entry reading "12" gives kUserDefinedSpeedIndex
    // and text "12".
    if (v.index < 0 && f.kind == ParameterKind::FlightSpeed) {
      v.index = kUserDefinedSpeedIndex;
      v.text = std::string(value);
    }
  } else {
    v.text = std::string(value);
  }
  // Checked on its own against a set it differs from, so the rule of its field applies.
  const ParameterSet zeros{};
  ParameterForm shown = parameterFormFromSet(zeros);
  shown[*i] = v;
  // A list value that matched no entry keeps index -1 and is refused here even if the conversion
  // went through.
  if (const auto r = parameterSetFromForm(shown, zeros); !r.set || (f.kind == ParameterKind::List && v.index < 0)) {
    // Without a refusal from the conversion, the only reason left is the unmatched list entry.
    why = r.refusal ? r.refusal->label + ": " + r.refusal->range : label + ": choose one of its entries";
    return std::nullopt;
  }
  return std::make_pair(*i, v);
}

// Prints one JSON object mapping each field's label to its text, followed by "reply" holding the
// raw bytes.
int paramsGet(Exchange& x) {
  int status = 0;
  const auto r = firstRead(x, "params", status);
  if (!r) return status;
  const ParameterSet set = setOf(r->reply);
  std::string out = "{";
  for (size_t i = 0; i < parameterFields().size(); ++i) {
    appendJsonString(out, parameterFields()[i].label);
    out += ":";
    appendJsonString(out, parameterFieldText(i, set));
    out += ",";
  }
  out += "\"reply\":";
  appendBytes(out, set);
  out += "}";
  return printLine(out) == 0 ? kVerified : kFailed;
}

int paramsSet(Exchange& x, const std::vector<std::pair<size_t, ParameterValue>>& changes) {
  int status = 0;
  const auto r = firstRead(x, "params", status);
  if (!r) return status;
  // The changes go over the form read from the AP, so fields not named keep the values the AP
  // holds.
  const ParameterSet held = setOf(r->reply);
  ParameterForm form = parameterFormFromSet(held);
  for (const auto& [field, value] : changes) form[field] = value;
  const auto result = parameterSetFromForm(form, held);
  // A refusal at this point comes after the read but before any write.
  if (!result.set) return refused("params", result.refusal->message());
  const ParameterSet sent = *result.set;
  // The whole block goes out as one command frame.
  const CommandFrame write = parameterGroupCommand(parameterBlock(sent));
  x.session.writeAndVerify(
      std::span(&write, 1),
      [&sent](std::span<const uint8_t> payload) {
        // The read-back counts as verified when its parameter block equals the one sent; bytes
        // outside the block are not compared.
        return parameterBlock(setOf({payload.begin(), payload.end()})) == parameterBlock(sent);
      },
      Exchange::now());
  const auto w = x.finish();
  if (!w) return kFailed;
  // Differences are computed only for a mismatch; every other outcome reports an empty list.
  return reportWrite(*w, w->outcome == ExchangeOutcome::Mismatch ? parameterDifferences(sent, setOf(w->reply))
                                                                 : std::vector<ParameterDifference>{});
}

// ---- mixing -------------------------------------------------------------------

std::optional<std::vector<uint8_t>> checkedMixing(std::span<const uint8_t> frame) {
  const auto bytes = checkedMixingReply(frame);
  if (!bytes) return std::nullopt;
  return std::vector<uint8_t>(bytes->begin(), bytes->end());
}

// Pads and truncates the payload the same way setOf does.
MixingBytes mixingOf(const std::vector<uint8_t>& payload) {
  MixingBytes bytes{};
  std::copy_n(payload.begin(), std::min(payload.size(), bytes.size()), bytes.begin());
  return bytes;
}

// One column's eight cell texts, kept as typed until the whole form is converted.
struct ColumnChange {
  size_t column;
  std::array<std::string, kMixingMotors> cells;
};

std::optional<ColumnChange> parseColumn(const std::string& text, std::string& why) {
  const size_t eq = text.find('=');
  // A missing '=' and an unknown column give the same message.
  const auto column = eq == std::string::npos ? std::nullopt : findMixingColumn(trimBlanks(text.substr(0, eq)));
  if (!column) {
    why = "'" + text + "' is not COLUMN(%)=v1,...,v8 with a column THR(%), COURSE(%), PITCH(%) or ROLL(%)";
    return std::nullopt;
  }
  ColumnChange change{*column, {}};
  std::string_view rest = std::string_view(text).substr(eq + 1);
  size_t n = 0;
  // Every comma-separated field is counted, but only the first kMixingMotors are kept.
  // "THR(%)=1,2,3" gives n = 3, and a trailing comma after eight values gives n = 9; both are
  // refused.
  for (;;) {
    const size_t comma = rest.find(',');
    if (n < kMixingMotors) change.cells[n] = std::string(trimBlanks(rest.substr(0, comma)));
    ++n;
    if (comma == std::string_view::npos) break;
    rest.remove_prefix(comma + 1);
  }
  if (n != kMixingMotors) {
    why = std::string(kMixingColumnLabels[*column]) + " takes 8 values, one per motor, not " + std::to_string(n);
    return std::nullopt;
  }
  // The column is checked alone in a form of "0" cells, so only its own values can be refused.
  MixingForm form;
  form.fill("0");
  for (size_t m = 0; m < kMixingMotors; ++m) form[mixingCell(*column, m)] = change.cells[m];
  if (const auto r = mixingBytesFromForm(form); !r.bytes) {
    why = r.refusal->label + ": " + r.refusal->range;
    return std::nullopt;
  }
  return change;
}

int mixingGet(Exchange& x) {
  int status = 0;
  const auto r = firstRead(x, "mixing", status);
  if (!r) return status;
  const MixingBytes bytes = mixingOf(r->reply);
  std::string out = "{";
  for (size_t c = 0; c < kMixingColumns; ++c) {
    appendJsonString(out, kMixingColumnLabels[c]);
    out += ":[";
    // Each column lists its cells motor by motor through mixingCell(c, m).
    for (size_t m = 0; m < kMixingMotors; ++m) out += (m ? "," : "") + mixingCellText(bytes[mixingCell(c, m)]);
    out += "],";
  }
  out += "\"reply\":";
  appendBytes(out, bytes);
  out += "}";
  return printLine(out) == 0 ? kVerified : kFailed;
}

int mixingSet(Exchange& x, const std::vector<ColumnChange>& changes) {
  int status = 0;
  const auto r = firstRead(x, "mixing", status);
  if (!r) return status;
  MixingForm form = mixingFormFromBytes(mixingOf(r->reply));
  // Changes apply in argument order, so a column named twice keeps its last values.
  for (const ColumnChange& c : changes)
    for (size_t m = 0; m < kMixingMotors; ++m) form[mixingCell(c.column, m)] = c.cells[m];
  const auto result = mixingBytesFromForm(form);
  if (!result.bytes) return refused("mixing", result.refusal->message());
  const MixingBytes sent = *result.bytes;
  const auto frames = mixingColumnCommands(sent);
  // The column frames go out with kColumnPauseMs between them, waited through pumpFor so replies
  // and ticks continue. The read-back must equal the sent bytes in full.
  x.session.writeAndVerify(
      frames,
      [&sent](std::span<const uint8_t> payload) {
        return mixingOf({payload.begin(), payload.end()}) == sent;
      },
      Exchange::now(),
      [&x](int ms) {
        x.pumpFor(ms);
        return Exchange::now();
      },
      kColumnPauseMs);
  const auto w = x.finish();
  if (!w) return kFailed;
  return reportWrite(*w, w->outcome == ExchangeOutcome::Mismatch ? mixingDifferences(sent, mixingOf(w->reply))
                                                                 : std::vector<ParameterDifference>{});
}

}  // namespace

// Every argument is parsed and checked before the link opens, so refused input sends nothing. get
// with any value is refused, and so is set with none.
int runParams(const std::vector<std::string>& args) {
  if (args.empty() || (args[0] != "get" && args[0] != "set")) return refused("params", "give get or set");
  const bool set = args[0] == "set";
  auto links = parseLinkOptions(std::vector<std::string>(args.begin() + 1, args.end()));
  if (!links.link) return refused("params", links.error);
  std::vector<std::pair<size_t, ParameterValue>> changes;
  for (const std::string& a : links.rest) {
    if (!set) return refused("params", "get takes no values ('" + a + "')");
    std::string why;
    const auto change = parseAssignment(a, why);
    if (!change) return refused("params", why);
    changes.push_back(*change);
  }
  if (set && changes.empty()) return refused("params", "set needs at least one \"Label=value\"");
  // Parameter replies arrive under the Par tag and pass through checkedParameters.
  Exchange x(plainCommand(kParameterReadCode), DownlinkTag::Par, checkedParameters);
  if (!x.connect(*links.link)) return kFailed;
  // Stop requests are caught only from here on; the pumping loops poll stopRequested.
  catchStopSignals();
  return set ? paramsSet(x, changes) : paramsGet(x);
}

int runMixing(const std::vector<std::string>& args) {
  if (args.empty() || (args[0] != "get" && args[0] != "set")) return refused("mixing", "give get or set");
  const bool set = args[0] == "set";
  auto links = parseLinkOptions(std::vector<std::string>(args.begin() + 1, args.end()));
  if (!links.link) return refused("mixing", links.error);
  std::vector<ColumnChange> changes;
  for (const std::string& a : links.rest) {
    if (!set) return refused("mixing", "get takes no values ('" + a + "')");
    std::string why;
    const auto change = parseColumn(a, why);
    if (!change) return refused("mixing", why);
    changes.push_back(*change);
  }
  if (set && changes.empty()) return refused("mixing", "set needs at least one \"COLUMN(%)=v1,...,v8\"");
  // Mixing replies arrive under the Pur tag; the rest matches runParams.
  Exchange x(plainCommand(kMixingReadCode), DownlinkTag::Pur, checkedMixing);
  if (!x.connect(*links.link)) return kFailed;
  catchStopSignals();
  return set ? mixingSet(x, changes) : mixingGet(x);
}

}  // namespace tarsel::cli
