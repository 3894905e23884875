// The WiFi parser over arbitrary datagrams. The input is a series of datagrams,
// each a length byte and that many bytes; the length 255 instead switches the
// WiFi data connection off or on again. After every drain the parser must be
// waiting on less than one whole frame, and every handler must get whole frames.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "base/dialogs.h"
#include "link/downlink_dispatcher.h"
#include "link/flight_log.h"
#include "link/reply_consumers.h"
#include "link/state_publisher.h"
#include "link/wifi/wifi_link.h"
#include "map/map_page.h"
#include "record/photo_data.h"

namespace {

using namespace tarsel;

// The operator answers No and closes every box at once.
class NoDialogs : public Dialogs {
 public:
  void showMessage(std::string_view, MessageIcon) override {}
  bool askYesNo(std::string_view) override { return false; }
  void reportFatal(std::string_view) override {}
};

// Accepts every call, so the formatting of the arguments runs too.
class CheckingMapPage : public MapPage {
 public:
  bool call(std::string_view function, const std::vector<std::string>& args) override {
    if (args.size() != 3) std::abort();
    // Unchecked photo events pass over WiFi: none may pin a place that is no number.
    if (function == "setPic")
      for (const std::string& arg : args)
        if (arg.find_first_of("ni") != std::string::npos) std::abort();
    return true;
  }
};

constexpr uint8_t kToggleOpen = 255;
// A frame never waits behind more than this many bytes: the longest WiFi frame less one.
constexpr size_t kMostHeldBytes = 98;

struct ConsumerTag {
  DownlinkTag tag;
  size_t length;
};
constexpr ConsumerTag kConsumers[] = {
    {DownlinkTag::Setd, 31}, {DownlinkTag::Quza, 35}, {DownlinkTag::Par, 45}, {DownlinkTag::Mg1, 25},
    {DownlinkTag::Mg2, 13},  {DownlinkTag::Mg3, 13},  {DownlinkTag::Pur, 37},
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static NoDialogs dialogs;
  static CheckingMapPage map;
  static FlightLog log(1000);
  static bool reserved = log.reserve();
  (void)reserved;

  StatePublisher publisher(log);
  ReplyConsumers consumers;
  DownlinkDispatcher dispatcher(dialogs, map, publisher, consumers, "/nonexistent/");
  bool open = true;
  std::vector<ReplyConsumers::Registration> registrations;
  for (const ConsumerTag& consumer : kConsumers) {
    registrations.push_back(consumers.add(consumer.tag, open, [length = consumer.length](std::span<const uint8_t> f) {
      if (f.size() != length) std::abort();
    }));
  }
  // Whatever a photo data frame holds, its line is one line with a point for decimals.
  registrations.push_back(consumers.add(DownlinkTag::Quza, open, [](std::span<const uint8_t> f) {
    const std::string line = photoDataLine(f);
    if (line.size() < 2 || line.find("\r\n") != line.size() - 2 || line.find(',') != std::string::npos) std::abort();
  }));
  CMyUDP link(dispatcher, map, [&open] { return open; });
  link.setClickedPointHeight(1e300);

  std::span<const uint8_t> input(data, size);
  while (!input.empty()) {
    const uint8_t length = input[0];
    input = input.subspan(1);
    if (length == kToggleOpen) {
      open = !open;
      continue;
    }
    std::span<const uint8_t> datagram = input.first(std::min<size_t>(length, input.size()));
    input = input.subspan(datagram.size());
    link.receiveBytes(datagram);
    link.drainAndParse();
    if (link.parseBytesHeld() > kMostHeldBytes) std::abort();
    if (!open && link.parseBytesHeld() != 0) std::abort();
  }
  return 0;
}
