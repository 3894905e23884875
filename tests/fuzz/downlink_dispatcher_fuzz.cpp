// The serial side after the parse: arbitrary bytes, one pass per byte as the
// serial link runs them, through the station's parser into the real dispatcher
// and everything it hands frames to: the state publisher with its flight log,
// the record handler (recorder queue and map marker), the reply consumers, the
// parameter file, the one-minute dump and the attitude alignment request.
//
// The first byte sets the scene: whether the data folder can be written, how the
// operator answers, which consumers are open. Every consumer must get whole
// frames of its tag, the log must hold each status frame it had room for, only
// "$SAHRS" may be written to the serial link and only after a Yes, every box must
// show a text the station knows, and a pass started from inside a box must take
// nothing.
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/dialogs.h"
#include "link/downlink_dispatcher.h"
#include "link/flight_log.h"
#include "link/frames/command_frame.h"
#include "link/frames/downlink_parser.h"
#include "link/reply_consumers.h"
#include "link/state_publisher.h"
#include "map/aircraft_marker.h"
#include "map/map_page.h"
#include "record/one_minute_data.h"
#include "record/save_data.h"

namespace {

using namespace tarsel;
using T = DownlinkTag;

void check(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "downlink dispatcher: %s\n", what);
  std::abort();
}

// A folder of the process's own for "ParameterSet.txt", removed when it ends.
struct ScratchFolder {
  ScratchFolder() {
    char name[] = "/tmp/tarsel-dispatcher-fuzz-XXXXXX";
    check(mkdtemp(name) != nullptr, "cannot make a temporary folder");
    path = std::string(name) + "/";
  }
  ~ScratchFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  std::string path;
};

const std::string& writableFolder() {
  static const ScratchFolder folder;
  return folder.path;
}

class Boxes : public Dialogs {
 public:
  void showMessage(std::string_view text, MessageIcon) override {
    const bool known = text.starts_with("Parameter is not saved: cannot write ") || text == kParameterSavedMessage ||
                       knownConfirmation(text);
    check(known, "a box with a text the station does not have");
    // The box runs a nested event loop: the link may try a pass, which must wait.
    const uint8_t byte = '$';
    check(parser->pass({&byte, 1}) == 0, "a pass ran inside a frame handler");
    ++shown;
  }
  bool askYesNo(std::string_view question) override {
    check(question == kAttitudeAlignmentQuestion, "an unexpected question");
    const bool yes = (answers >> (asked++ % 8)) & 1;
    yeses += yes;
    return yes;
  }
  void reportFatal(std::string_view) override { check(false, "a fatal report"); }

  static bool knownConfirmation(std::string_view text) {
    for (const DownlinkFrameKind& kind : downlinkFrameKinds())
      if (auto message = downlinkMessage(kind.tag); message && *message == text) return true;
    return false;
  }

  DownlinkParser* parser = nullptr;
  uint8_t answers = 0;
  int asked = 0;
  int yeses = 0;
  int shown = 0;
};

class CheckingMap : public MapPage {
 public:
  bool call(std::string_view function, const std::vector<std::string>& args) override {
    if (function == "setPic") {
      check(args.size() == 3, "setPic without its three arguments");
      // A pin needs a place: no "nan" or "inf" reaches the page.
      for (const std::string& arg : args)
        check(arg.find_first_of("ni") == std::string::npos, "setPic at a place that is no number");
    } else if (function == kSetPlaneFunction) {
      check(args.size() == 5, "setplane without its five arguments");
    } else {
      check(false, "an unexpected map call");
    }
    for (const std::string& arg : args) check(!arg.empty(), "an empty map argument");
    return true;
  }
};

// The reply frames and the open windows that take them.
constexpr T kReplyTags[] = {T::Par, T::Mg1, T::Mg2, T::Mg3, T::Pur, T::Setd, T::Quza};

// Counts what the parser hands over, then passes it on to the dispatcher.
class CountingSink : public DownlinkFrameSink {
 public:
  explicit CountingSink(DownlinkDispatcher& dispatcher) : dispatcher_(dispatcher) {}
  void onFrame(T tag, std::span<const uint8_t> frame, uint64_t at) override {
    status += tag == T::Stp;
    sentences += tag == T::Gpgga || tag == T::Gprmc;
    boxes += downlinkMessage(tag).has_value();
    questions += tag == T::Satel;
    parameterBlocks += tag == T::P2t;
    replies += std::find(std::begin(kReplyTags), std::end(kReplyTags), tag) != std::end(kReplyTags);
    dispatcher_.onFrame(tag, frame, at);
  }
  size_t status = 0, sentences = 0, boxes = 0, questions = 0, parameterBlocks = 0, replies = 0;

 private:
  DownlinkDispatcher& dispatcher_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const uint8_t scene = data[0];
  const std::span<const uint8_t> stream(data + 1, size - 1);

  Boxes boxes;
  boxes.answers = uint8_t(scene * 0x9d);
  CheckingMap map;
  // A small log, so that a long input also reaches a full one.
  FlightLog log(16);
  check(log.reserve(), "cannot reserve the flight log");
  StatePublisher publisher(log);
  ReplyConsumers consumers;
  CSaveData recorder("first.hj");  // not started: records only queue up
  int dumpsEnded = 0;
  OneMinuteData oneMinute(recorder, boxes, {}, [&] { return "dump" + std::to_string(++dumpsEnded) + ".hj"; });

  const std::string folder = (scene & 1) ? writableFolder() : std::string("/nonexistent/tarsel/");
  DownlinkDispatcher dispatcher(boxes, map, publisher, consumers, folder);
  CountingSink handedOver(dispatcher);
  DownlinkParser parser(handedOver);
  boxes.parser = &parser;

  size_t published = 0;
  publisher.setRecordHandler([&](const AircraftState& state) {
    ++published;
    recorder.enqueue(std::make_unique<AircraftState>(state));
    map.call(kSetPlaneFunction, setPlaneArguments(state, 100));
  });
  size_t serialWrites = 0;
  dispatcher.hooks().writeSerial = [&](std::span<const uint8_t> bytes) {
    check(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()) == kAttitudeAlignmentTag,
          "something other than the alignment request written to the serial link");
    ++serialWrites;
  };
  dispatcher.hooks().oneMinuteDataEnded = [&] { oneMinute.dumpEnded(); };
  dispatcher.hooks().photoTaken = [](uint16_t) {};

  // Open windows come and go: each consumer closes the next one's window, and
  // the first "$PAR" taker leaves for good after its first frame.
  bool open[std::size(kReplyTags)];
  std::vector<ReplyConsumers::Registration> registrations;
  size_t delivered = 0;
  for (size_t i = 0; i < std::size(kReplyTags); ++i) {
    open[i] = (scene >> 1 >> (i % 7)) & 1 || i == 0;
    const T tag = kReplyTags[i];
    registrations.push_back(consumers.add(tag, open[i], [&, tag, i](std::span<const uint8_t> frame) {
      check(frame.size() == downlinkFrameKind(tag).length, "a consumer got a frame that is not whole");
      check(std::equal(frame.begin(), frame.begin() + 4, tagText(tag).begin()), "a consumer got another tag");
      ++delivered;
      const size_t next = (i + 1) % std::size(kReplyTags);
      open[next] = !open[next];
      if (i == 0) registrations[0].reset();
    }));
  }

  for (const uint8_t& byte : stream) {
    // As the serial link does before each one-byte read.
    parser.applySkip();
    check(parser.pass({&byte, 1}) == 1, "the parser refused a byte between passes");
  }

  check(log.count() <= log.capacity(), "the flight log holds more than its room");
  check(log.count() + log.refusedCount() == handedOver.status, "a status frame neither logged nor refused");
  check(published >= handedOver.status && published <= handedOver.status + handedOver.sentences,
        "published states do not match the status frames and sentences");
  check(size_t(boxes.shown) == handedOver.boxes, "a frame's box missing, or one too many");
  check(size_t(boxes.asked) == handedOver.questions, "the alignment question not asked once per offer");
  check(serialWrites == size_t(boxes.yeses) * kBareTagRepeat, "the alignment request not sent five times per Yes");
  check(dispatcher.parameterBlockReceived() == (handedOver.parameterBlocks > 0), "parameter block flag wrong");
  check(recorder.fileName() == (dumpsEnded ? "dump" + std::to_string(dumpsEnded) + ".hj" : "first.hj"),
        "the recorder did not move on after a one-minute dump");
  check(delivered <= handedOver.replies, "a reply frame delivered twice");
  return 0;
}
