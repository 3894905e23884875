/*
 * Tests the WiFi downlink class CMyUDP in two ways: by pushing bytes straight into it and parsing
 * them on the test's thread, and through real loopback UDP sockets with its receive thread.
 * WifiRig wires the link to a dispatcher, a recording map, a flight log, a publisher and reply
 * consumers, and its wifiOpen flag decides whether received bytes are kept. Bytes enter through
 * receiveBytes or the socket thread. takeInbound or drainAndParse moves them into the parse
 * buffer, and each recognised frame goes to the dispatcher. The tests then check what reached the
 * log, map, dialogs and consumers. The last tests drive a whole Station and check its settings,
 * its connection opening and closing, and the text shown when the port fails.
 */
#include "link/wifi/wifi_link.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <limits>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "app/station.h"
#include "link/aircraft_state.h"
#include "link/downlink_dispatcher.h"
#include "link/flight_log.h"
#include "link/frames/command_frame.h"
#include "link/reply_consumers.h"
#include "link/state_publisher.h"
#include "map/map_page.h"
#include "support/recording_map_page.h"
#include "support/scripted_dialogs.h"
#include "support/temp_dir.h"
#include "support/test_catalogues.h"

namespace tarsel {
namespace {

using Bytes = std::vector<uint8_t>;

// Takes the left operand by value, so frames can be chained with + without changing the originals.
Bytes operator+(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Gives the ASCII letters as bytes with no terminating zero, so a tag test sees exactly the
// letters written.
Bytes text(std::string_view s) {
  return Bytes(s.begin(), s.end());
}

// A frame of the given length: the tag, payload bytes counting up from `fill`,
// and when asked the AP's sum as the last byte (spoiled when `goodSum` is false).
Bytes frame(std::string_view tag, size_t length, bool sum, bool goodSum = true, uint8_t fill = 1) {
  Bytes f(length, 0);
  std::memcpy(f.data(), tag.data(), tag.size());
  // Each payload byte is fill plus its absolute index, wrapping as uint8_t; with fill 1 and a
  // four-letter tag, f[4] is 5, f[5] is 6, and so on.
  for (size_t i = tag.size(); i < length; ++i) f[i] = uint8_t(fill + i);
  // Adding 1 when goodSum is false always changes the byte, since a uint8_t never equals itself
  // plus one; a right sum of 0xFF is stored as 0x00.
  if (sum) f[length - 1] = uint8_t(sumBytes(f, 0, length - 2) + (goodSum ? 0 : 1));
  return f;
}

// Copies the float's bytes in host order, the same layout the parser is expected to read.
void putFloat(Bytes& f, size_t offset, float value) {
  std::memcpy(f.data() + offset, &value, 4);
}

// The record is built through AircraftState, so its size and checksum come from the same code the
// link uses; the latitude sits at offset 4, right after "$STP", and XOR with 0x5A always changes
// the last byte.
Bytes statusFrame(float latitude, bool goodSum = true) {
  AircraftState s;
  std::memcpy(s.bytes().data(), "$STP", 4);
  std::memcpy(s.bytes().data() + 4, &latitude, 4);
  s.sealChecksum();
  Bytes f(s.bytes().begin(), s.bytes().end());
  if (!goodSum) f.back() ^= 0x5A;
  return f;
}

// A 14-byte frame with the first float at 4, the second at 8, byte 12 left at its fill value and
// byte 13 holding the sum, spoiled by one when goodSum is false.
Bytes clickFrame(float first, float second, bool goodSum = true) {
  Bytes f = frame("$DIN", 14, false);
  putFloat(f, 4, first);
  putFloat(f, 8, second);
  f[13] = uint8_t(sumBytes(f, 0, 12) + (goodSum ? 0 : 1));
  return f;
}

// Everything the WiFi link hands frames to, as the station wires it.
struct WifiRig {
  test::ScriptedDialogs dialogs;
  test::RecordingMapPage map;
  FlightLog log{1000};
  StatePublisher publisher{log};
  ReplyConsumers consumers;
  DownlinkDispatcher dispatcher{dialogs, map, publisher, consumers, "/nonexistent/"};
  // The link reads this flag through the lambda each time it checks, so a test can open or close
  // the connection mid-stream just by assigning it.
  bool wifiOpen = false;
  // Declared last, so it is built after the dispatcher and map it refers to and destroyed before
  // them.
  CMyUDP link{dispatcher, map, [this] { return wifiOpen; }};

  // The log is reserved up front, the state the station's opening of the data connection leaves it
  // in, as the end-to-end test checks.
  WifiRig() { log.reserve(); }

  // Lists the latitude of each logged record in order, a compact way to see which status frames
  // were logged and in what order.
  std::vector<float> loggedLatitudes() const {
    std::vector<float> latitudes;
    for (const AircraftState& s : log.records()) latitudes.push_back(s.latitude());
    return latitudes;
  }
  std::vector<std::string> messages() const {
    std::vector<std::string> texts;
    for (const auto& m : dialogs.messages) texts.push_back(m.text);
    return texts;
  }
};

// The frames are parsed straight from pushed bytes, without a socket.
class WifiParse : public ::testing::Test {
 protected:
  // These tests are about parsing, not the gate, so the connection starts open.
  WifiParse() { s.wifiOpen = true; }
  // receiveBytes only queues; each test then calls drainAndParse to move the queued bytes into the
  // parse buffer and handle them.
  void push(const Bytes& bytes) { s.link.receiveBytes(bytes); }
  WifiRig s;
};

TEST_F(WifiParse, StatusFramesAreLoggedAndPublished) {
  // Both frames arrive in one push, so the parser has to find the second frame right where the
  // first ends.
  push(statusFrame(22.5f) + statusFrame(23.5f));
  s.link.drainAndParse();
  EXPECT_EQ(s.loggedLatitudes(), (std::vector<float>{22.5f, 23.5f}));
  EXPECT_EQ(s.publisher.currentState().latitude(), 23.5f);
  // Nothing of either frame stays behind once both are handled.
  EXPECT_EQ(s.link.parseBytesHeld(), 0u);
}

TEST_F(WifiParse, ChecksummedFramesAreRemovedWholeWhenTheirSumFails) {
  bool pathOpen = true;
  int echoes = 0;
  auto registration = s.consumers.add(DownlinkTag::Setd, pathOpen, [&](auto) { ++echoes; });
  // A '$' inside each bad frame would let a resynchronising parser find a frame
  // there; over WiFi the whole frame goes, and the frame behind it is handled.
  Bytes badStatus = statusFrame(1.0f, false);
  badStatus[50] = '$';
  // Four frames back to back, and only the last status frame has a right sum: the bad status,
  // click and SETD frames must each be removed whole.
  push(badStatus + clickFrame(1, 2, false) + frame("$SETD", 31, true, false) + statusFrame(2.0f));
  s.link.drainAndParse();
  EXPECT_EQ(s.loggedLatitudes(), std::vector<float>{2.0f});
  EXPECT_TRUE(s.map.calls.empty());
  EXPECT_EQ(echoes, 0);

  // The same SETD frame with a right sum does reach the consumer, so the earlier miss came only
  // from the sum.
  push(frame("$SETD", 31, true));
  s.link.drainAndParse();
  EXPECT_EQ(echoes, 1);
}

TEST_F(WifiParse, FramesWithoutASumReachTheirOpenConsumers) {
  struct Case {
    DownlinkTag tag;
    Bytes bytes;
  };
  // "$PAR" carries a sum on the serial link; over WiFi it is not checked.
  const Case cases[] = {
      {DownlinkTag::Par, frame("$PAR", 45, true, false)}, {DownlinkTag::Quza, frame("$QUZA", 35, false)},
      {DownlinkTag::Mg2, frame("$MG2", 13, false)},       {DownlinkTag::Mg3, frame("$MG3", 13, false)},
      {DownlinkTag::Mg1, frame("$MG1", 25, false)},       {DownlinkTag::Pur, frame("$PUR", 37, false)},
  };
  // All six registrations share this one flag, so setting it false later closes every consumer at
  // once.
  bool open = true;
  std::vector<Bytes> received;
  std::vector<ReplyConsumers::Registration> registrations;
  for (const Case& c : cases)
    registrations.push_back(
        s.consumers.add(c.tag, open, [&](std::span<const uint8_t> f) { received.emplace_back(f.begin(), f.end()); }));
  // Each frame is pushed and parsed alone, with the list cleared first, so each must arrive once
  // and byte for byte.
  for (const Case& c : cases) {
    received.clear();
    push(c.bytes);
    s.link.drainAndParse();
    ASSERT_EQ(received.size(), 1u) << tagText(c.tag);
    EXPECT_EQ(received[0], c.bytes) << tagText(c.tag);
  }
  // With the consumer's window closed, the frame is taken and dropped.
  open = false;
  received.clear();
  // The frame is still taken off the buffer even though no consumer gets it.
  push(frame("$PAR", 45, true));
  s.link.drainAndParse();
  EXPECT_TRUE(received.empty());
  EXPECT_EQ(s.link.parseBytesHeld(), 0u);
}

TEST_F(WifiParse, ConfirmationsShowTheirMessagesWithoutSettingCaptureFlags) {
  int oneMinute = 0;
  s.dispatcher.hooks().oneMinuteDataEnded = [&] { ++oneMinute; };
  // Unlike the serial link, a confirmation needs no byte behind it.
  for (const char* tag : {"$DOCAP", "$DOYMM", "$DOYMA", "$1MIN"}) {
    push(text(tag));
    s.link.drainAndParse();
  }
  // The texts must match exactly, including the leading space of the first one.
  EXPECT_EQ(s.messages(), (std::vector<std::string>{
                              " Neutral Position captured successfully", "Steadicam Pitch captured successfully",
                              "Steadicam Roll captured successfully", "Read 1 minutes data, OK!"}));
  EXPECT_FALSE(s.dispatcher.captureFlags().steadicamPitch);
  EXPECT_FALSE(s.dispatcher.captureFlags().steadicamRoll);
  EXPECT_EQ(oneMinute, 1);
}

TEST_F(WifiParse, PhotoTakenGoesToTheMapWithoutASumCheck) {
  // The frame's last byte holds a spoiled sum, yet the photo is still marked.
  Bytes photo = frame("$PAED", 16, true, false);
  // Bytes 5 and 6 hold the photo number with the low byte first: 7 and 0 give 7, which shows up as
  // "7.000000" in the map call.
  photo[5] = 7;
  photo[6] = 0;
  // Latitude at offset 7 and longitude at 11; setPic gets latitude, longitude, then the photo
  // number.
  putFloat(photo, 7, 22.25f);
  putFloat(photo, 11, 113.5f);
  push(photo);
  s.link.drainAndParse();
  ASSERT_EQ(s.map.calls.size(), 1u);
  EXPECT_EQ(s.map.calls[0].function, "setPic");
  EXPECT_EQ(s.map.calls[0].args, (std::vector<std::string>{"22.250000", "113.500000", "7.000000"}));
}

// Without a sum a damaged frame passes: one whose place is no number marks
// nothing, and the frames behind it still count.
TEST_F(WifiParse, PhotoTakenAtNoPlaceMarksNothing) {
  std::vector<uint16_t> taken;
  // Records every photo number the dispatcher reports, including those that leave no mark on the
  // map.
  s.dispatcher.hooks().photoTaken = [&](uint16_t n) { taken.push_back(n); };
  Bytes damaged = frame("$PAED", 16, false);
  damaged[5] = 8;
  damaged[6] = 0;
  // A NaN latitude stands for a place that is no number.
  putFloat(damaged, 7, std::numeric_limits<float>::quiet_NaN());
  putFloat(damaged, 11, 113.5f);
  Bytes whole = frame("$PAED", 16, false);
  whole[5] = 9;
  whole[6] = 0;
  putFloat(whole, 7, 22.25f);
  putFloat(whole, 11, 113.5f);
  push(damaged + whole);
  s.link.drainAndParse();
  EXPECT_EQ(s.map.calls,
            (std::vector<test::RecordingMapPage::Call>{{"setPic", {"22.250000", "113.500000", "9.000000"}}}));
  // Both numbers reach the hook even though only photo 9 reached the map.
  EXPECT_EQ(taken, (std::vector<uint16_t>{8, 9}));
}

TEST_F(WifiParse, ClickedPointGoesToTheMapWithTheStoredHeight) {
  // Sent before any height is stored, so the third map argument shows the starting height of 0.
  push(clickFrame(22.5f, 113.25f));
  s.link.drainAndParse();
  // The stored height applies only to clicks parsed after it is set.
  s.link.setClickedPointHeight(87.5);
  push(clickFrame(-1.0f, 2.0f));
  s.link.drainAndParse();
  ASSERT_EQ(s.map.calls.size(), 2u);
  EXPECT_EQ(s.map.calls[0].function, "setclickpttomap");
  // The map gets longitude (the second float) first, then latitude (the first float), then the
  // height.
  EXPECT_EQ(s.map.calls[0].args, (std::vector<std::string>{"113.250000", "22.500000", "0.000000"}));
  EXPECT_EQ(s.map.calls[1].args, (std::vector<std::string>{"2.000000", "-1.000000", "87.500000"}));
}

TEST_F(WifiParse, ClickedPointWithoutAMapPageChangesNothing) {
  NoMapPage none;
  // With NoMapPage in place of the recording map, the click reaches no map call and shows no
  // message, while the status frame behind it is still logged.
  s.link.setMapPage(none);
  push(clickFrame(22.5f, 113.25f) + statusFrame(3.0f));
  s.link.drainAndParse();
  EXPECT_TRUE(s.map.calls.empty());
  EXPECT_TRUE(s.dialogs.messages.empty());
  EXPECT_EQ(s.loggedLatitudes(), std::vector<float>{3.0f});
}

TEST_F(WifiParse, UnknownBytesWaitUntilSixAreHeldThenGoOneAtATime) {
  struct Case {
    Bytes held;
    bool again;  // parseOne took or dropped something
    size_t heldAfter;
  };
  // Traced from the cases: bytes before the first '$' go without parseOne returning true ("abc"
  // leaves 0, and "xy$ABCDE" is left as "$ABCDE" and then loses one byte, leaving 5); with six or
  // more bytes and no known tag in front, one byte goes; a known tag that is still short waits.
  const Case cases[] = {
      {text("$ABC"), false, 4},   // too few to judge
      {text("$ABCD"), false, 5},  // a '$' and four unknown bytes: still waiting
      {text("$ABCDE"), true, 5},  // six, no known tag at the front: one byte goes
      {text("xy$ABCDE"), true, 5},
      {text("$STP") + Bytes{1, 2}, false, 6},  // a status frame still arriving
      {text("$SETD") + Bytes{1, 2, 3}, false, 8},
      {text("$1MI") + Bytes{0, 0}, true, 5},  // "$1MIN" needs all five letters
      {text("$GPGGA,1"), true, 7},            // serial-only frames are not recognised
      {text("$PAI") + Bytes{1, 2, 3}, true, 6},
      {text("abc"), false, 0},
      {text("$DOCAP"), true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.held.begin(), c.held.end()));
    // A fresh rig for each case, so nothing held from one case affects the next.
    WifiRig station;
    station.wifiOpen = true;
    station.link.receiveBytes(c.held);
    // Moves the queued bytes into the parse buffer without parsing, so a single parseOne can be
    // watched alone.
    station.link.takeInbound();
    EXPECT_EQ(station.link.parseOne(), c.again);
    EXPECT_EQ(station.link.parseBytesHeld(), c.heldAfter);
  }
}

TEST_F(WifiParse, UnknownFramesAreDroppedByteByByteUpToTheNextFrame) {
  // "$PAI", "$P2T" and "$GPGGA" are all unknown over WiFi, so they are dropped byte by byte until
  // the status frame is at the front.
  push(frame("$PAI", 15, true) + frame("$P2T", 83, true) + text("$GPGGA,123\n") + statusFrame(5.0f));
  s.link.drainAndParse();
  EXPECT_EQ(s.loggedLatitudes(), std::vector<float>{5.0f});
  EXPECT_TRUE(s.dialogs.messages.empty());  // no "$P2T" parameter file either
  EXPECT_EQ(s.link.parseBytesHeld(), 0u);
}

TEST_F(WifiParse, BytesHeldWhenTheConnectionClosesAreDiscarded) {
  Bytes status = statusFrame(6.0f);
  // The first 50 bytes of a status frame stay held while the rest is awaited.
  push(Bytes(status.begin(), status.begin() + 50));
  s.link.drainAndParse();
  EXPECT_EQ(s.link.parseBytesHeld(), 50u);
  s.wifiOpen = false;
  // While closed, both the held bytes and the newly pushed ones are thrown away.
  push(Bytes(status.begin() + 50, status.end()));
  s.link.drainAndParse();
  EXPECT_EQ(s.link.parseBytesHeld(), 0u);
  s.wifiOpen = true;
  // Only the whole frame pushed after reopening is logged; no stale bytes from before the close go
  // in front of it.
  push(status);
  s.link.drainAndParse();
  EXPECT_EQ(s.loggedLatitudes(), std::vector<float>{6.0f});
}

TEST_F(WifiParse, TheNotificationCanBeWithdrawn) {
  int notified = 0;
  // The callback fires for each receiveBytes call; passing nullptr withdraws it.
  s.link.setDataArrived([&] { ++notified; });
  push(text("$"));
  s.link.setDataArrived(nullptr);
  push(text("$"));
  EXPECT_EQ(notified, 1);
}

// While a box is open the GUI thread takes nothing; a flood of datagrams
// then holds at most the limit, and what follows the box is parsed as usual.
TEST_F(WifiParse, BytesHeldForTheGuiThreadAreBounded) {
  const Bytes datagram(60000, 'x');
  // Two datagrams more than the limit holds, so the total always goes past the limit.
  const size_t count = CMyUDP::kInboundLimit / datagram.size() + 2;
  for (size_t i = 0; i < count; ++i) push(datagram);
  // Exactly the limit is held, and every byte beyond it is counted as dropped.
  EXPECT_EQ(s.link.inboundBytesHeld(), CMyUDP::kInboundLimit);
  EXPECT_EQ(s.link.droppedInbound(), count * datagram.size() - CMyUDP::kInboundLimit);

  // The flood holds no '$', so it is all discarded, as in the "abc" case, and parsing then carries
  // on normally.
  s.link.drainAndParse();
  EXPECT_EQ(s.link.inboundBytesHeld(), 0u);
  push(statusFrame(4.0f));
  s.link.drainAndParse();
  EXPECT_EQ(s.loggedLatitudes(), std::vector<float>{4.0f});
}

// A message box runs a nested event loop, which may deliver the next
// notification while a frame is still being handled.
struct NestingDialogs : test::ScriptedDialogs {
  std::function<void()> duringMessage;
  void showMessage(std::string_view text, MessageIcon icon) override {
    test::ScriptedDialogs::showMessage(text, icon);
    // std::exchange clears the action before running it, so the nested delivery happens once, even
    // though the handlers it triggers may show more messages.
    if (auto nested = std::exchange(duringMessage, nullptr)) nested();
  }
};

TEST(WifiParseNested, ANotificationDuringAHandlerIsServedAfterItInOrder) {
  NestingDialogs dialogs;
  NoMapPage map;
  FlightLog log{100};
  log.reserve();
  StatePublisher publisher{log};
  ReplyConsumers consumers;
  DownlinkDispatcher dispatcher{dialogs, map, publisher, consumers, "/nonexistent/"};
  CMyUDP link{dispatcher, map, [] { return true; }};
  std::vector<float> seen;
  // Collects each published latitude in the order the publisher sees them.
  publisher.setRecordHandler([&](const AircraftState& state) { seen.push_back(state.latitude()); });

  // Runs while the "$DOCAP" message is showing: a new frame arrives and a nested drain is called.
  // The 1.0 frame is still waiting behind the outer handler, so nothing may be published yet.
  dialogs.duringMessage = [&] {
    link.receiveBytes(statusFrame(2.0f));
    link.drainAndParse();  // the nested delivery
    EXPECT_TRUE(seen.empty());
  };
  link.receiveBytes(text("$DOCAP") + statusFrame(1.0f));
  link.drainAndParse();
  // After the outer handler returns, frame 1.0 is served before the nested 2.0, and nothing is
  // left held.
  EXPECT_EQ(seen, (std::vector<float>{1.0f, 2.0f}));
  EXPECT_EQ(link.parseBytesHeld(), 0u);
}

// A plain UDP socket on a loopback address, standing in for the bridge.
class UdpEnd {
 public:
  // Binding to port 0 lets the system choose a free port, which getsockname then reads back.
  explicit UdpEnd(uint32_t address = INADDR_LOOPBACK) {
    fd_ = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_addr.s_addr = htonl(address);
    // Kept so a test can check that binding to a second loopback address worked.
    bound_ = bind(fd_, reinterpret_cast<sockaddr*>(&local), sizeof local) == 0;
    socklen_t size = sizeof local;
    getsockname(fd_, reinterpret_cast<sockaddr*>(&local), &size);
    port_ = ntohs(local.sin_port);
    // A 2-second receive time-out, so receive returns empty instead of blocking forever when
    // nothing comes.
    timeval timeout{2, 0};
    setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
  }
  ~UdpEnd() { close(fd_); }
  bool bound() const { return bound_; }
  uint16_t port() const { return port_; }

  void sendTo(uint16_t port, const Bytes& bytes) {
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(port);
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(sendto(fd_, bytes.data(), bytes.size(), 0, reinterpret_cast<sockaddr*>(&to), sizeof to),
              ssize_t(bytes.size()));
  }
  // One datagram and the port it came from; empty after the 2 s time-out.
  Bytes receive(uint16_t* fromPort = nullptr) {
    // 65536 bytes is enough for any UDP datagram.
    Bytes buffer(65536);
    sockaddr_in from{};
    socklen_t size = sizeof from;
    ssize_t got = recvfrom(fd_, buffer.data(), buffer.size(), 0, reinterpret_cast<sockaddr*>(&from), &size);
    // A negative result, from the time-out or an error, gives an empty buffer rather than a
    // negative size.
    buffer.resize(got < 0 ? 0 : size_t(got));
    if (fromPort) *fromPort = ntohs(from.sin_port);
    return buffer;
  }

 private:
  int fd_ = -1;
  bool bound_ = false;
  uint16_t port_ = 0;
};

// The link on an ephemeral loopback port, its peer a socket of the test.
class WifiSockets : public ::testing::Test {
 protected:
  WifiSockets() {
    // The callback runs on the receive thread; the counter and condition variable let the test
    // thread wait for it.
    s.link.setDataArrived([this] {
      std::lock_guard lock(mutex_);
      ++notifications_;
      arrived_.notify_all();
    });
    WifiSettings settings;
    // The link's peer is this fixture's own socket, and local port 0 lets the system choose.
    settings.peer = {INADDR_LOOPBACK, peer.port()};
    settings.localPort = 0;
    // ASSERT cannot stop a test from inside a constructor, so the result is kept and checked in
    // SetUp.
    started_ = s.link.start(settings);
  }

  void SetUp() override {
    ASSERT_TRUE(started_);
    ASSERT_NE(s.link.localPort(), 0);
  }

  // Sends from the peer and waits until the receive thread has passed it on.
  void fromPeer(const Bytes& bytes) {
    // Reads the count before sending, so only a notification that comes after this send ends the
    // wait.
    int before = notifications();
    peer.sendTo(s.link.localPort(), bytes);
    ASSERT_TRUE(waitForNotifications(before + 1));
  }
  int notifications() {
    std::lock_guard lock(mutex_);
    return notifications_;
  }
  bool waitForNotifications(int count) {
    std::unique_lock lock(mutex_);
    // The predicate covers notifications that came before the wait began and spurious wake-ups.
    return arrived_.wait_for(lock, std::chrono::seconds(5), [&] { return notifications_ >= count; });
  }

  UdpEnd peer;
  WifiRig s;

 private:
  bool started_ = false;
  std::mutex mutex_;
  std::condition_variable arrived_;
  int notifications_ = 0;
};

TEST_F(WifiSockets, DatagramsBeforeTheConnectionOpensAreThrownAway) {
  // fromPeer still returns, because the receive thread notifies even while the connection is
  // closed; the bytes themselves are dropped.
  fromPeer(statusFrame(1.0f));
  s.link.drainAndParse();
  EXPECT_EQ(s.link.parseBytesHeld(), 0u);
  EXPECT_EQ(s.log.count(), 0u);

  s.wifiOpen = true;
  fromPeer(statusFrame(2.0f));
  s.link.drainAndParse();
  EXPECT_EQ(s.loggedLatitudes(), std::vector<float>{2.0f});
}

TEST_F(WifiSockets, AStatusFrameSplitOverTwoDatagramsIsParsedOnceBothArrived) {
  s.wifiOpen = true;
  Bytes status = statusFrame(3.0f);
  // The split at 40 bytes leaves the first part incomplete, so nothing is logged until the second
  // datagram arrives.
  fromPeer(Bytes(status.begin(), status.begin() + 40));
  s.link.drainAndParse();
  EXPECT_EQ(s.log.count(), 0u);
  fromPeer(Bytes(status.begin() + 40, status.end()));
  s.link.drainAndParse();
  EXPECT_EQ(s.loggedLatitudes(), std::vector<float>{3.0f});
}

TEST_F(WifiSockets, SeveralFramesInOneDatagramAreHandledInOneDrain) {
  s.wifiOpen = true;
  bool parametersOpen = true;
  int parameterBlocks = 0;
  auto registration = s.consumers.add(DownlinkTag::Par, parametersOpen, [&](auto) { ++parameterBlocks; });
  // Status, confirmation, parameter block and status in a single datagram, all handled by one
  // drain.
  fromPeer(statusFrame(4.0f) + text("$DOCAP") + frame("$PAR", 45, true) + statusFrame(5.0f));
  s.link.drainAndParse();
  EXPECT_EQ(s.loggedLatitudes(), (std::vector<float>{4.0f, 5.0f}));
  EXPECT_EQ(s.messages(), std::vector<std::string>{" Neutral Position captured successfully"});
  EXPECT_EQ(parameterBlocks, 1);
}

TEST_F(WifiSockets, AParameterBlockWithAWrongSumStillReachesTheParameterViews) {
  s.wifiOpen = true;
  bool parametersOpen = true;
  Bytes got;
  auto registration = s.consumers.add(DownlinkTag::Par, parametersOpen,
                                      [&](std::span<const uint8_t> f) { got.assign(f.begin(), f.end()); });
  Bytes bad = frame("$PAR", 45, true, false);
  fromPeer(bad);
  s.link.drainAndParse();
  EXPECT_EQ(got, bad);
}

TEST_F(WifiSockets, DatagramsFromAnotherAddressAreIgnored) {
  // Loopback answers the whole of 127/8, so a second local address is at hand.
  UdpEnd stranger(INADDR_LOOPBACK + 1);
  ASSERT_TRUE(stranger.bound());
  s.wifiOpen = true;
  stranger.sendTo(s.link.localPort(), statusFrame(66.0f));
  // From the peer's address but another port: a bridge may answer from any port.
  UdpEnd peerOtherPort;
  peerOtherPort.sendTo(s.link.localPort(), statusFrame(7.0f));
  // Only the datagram from the other port of the peer's address is waited for, since the
  // stranger's produces nothing to parse.
  ASSERT_TRUE(waitForNotifications(1));
  // The stranger's datagram was queued first, so it has been read and dropped.
  fromPeer(statusFrame(8.0f));
  s.link.drainAndParse();
  EXPECT_EQ(s.loggedLatitudes(), (std::vector<float>{7.0f, 8.0f}));
}

TEST_F(WifiSockets, ACommandGoesOutAsOneDatagramToThePeer) {
  CommandFrame command = plainCommand(124);
  s.link.send(command);
  s.link.send(wordValueCommand(1200));
  uint16_t fromPort = 0;
  Bytes first = peer.receive(&fromPort);
  // The frame goes out unchanged as one 30-byte datagram, from the port the link is bound to.
  EXPECT_EQ(first, Bytes(command.begin(), command.end()));
  EXPECT_EQ(first.size(), 30u);
  EXPECT_EQ(fromPort, s.link.localPort());
  // The second command is a separate datagram of its own.
  EXPECT_EQ(peer.receive().size(), 30u);
}

TEST_F(WifiSockets, StopEndsTheReceiveThreadWithinOneReceiveTimeOut) {
  EXPECT_TRUE(s.link.running());
  EXPECT_FALSE(s.link.threadEnded());
  const auto stopped = std::chrono::steady_clock::now();
  s.link.stop();
  // Polls every millisecond, for up to 5 s, until the thread reports it has ended.
  while (!s.link.threadEnded() && std::chrono::steady_clock::now() - stopped < std::chrono::seconds(5))
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  const auto took = std::chrono::steady_clock::now() - stopped;
  EXPECT_TRUE(s.link.threadEnded());
  EXPECT_FALSE(s.link.running());
  // 100 ms by design; the bound is generous for a busy machine.
  EXPECT_LT(took, std::chrono::seconds(1));
}

TEST(WifiLinkStart, ALinkNeverStartedCountsAsEnded) {
  WifiRig s;
  // With no thread ever started, the link already counts as ended, not running, and reports port
  // 0.
  EXPECT_TRUE(s.link.threadEnded());
  EXPECT_FALSE(s.link.running());
  EXPECT_EQ(s.link.localPort(), 0);
  s.link.send(plainCommand(1));  // no socket: goes nowhere
}

TEST(WifiLinkStart, APortInUseLeavesTheLinkSilent) {
  UdpEnd taken;
  WifiRig s;
  WifiSettings settings;
  settings.peer = {INADDR_LOOPBACK, taken.port()};
  settings.localPort = taken.port();
  // Binding to a port another socket holds fails, and no receive thread is left behind.
  EXPECT_FALSE(s.link.start(settings));
  EXPECT_TRUE(s.link.threadEnded());
  s.link.send(plainCommand(1));
}

// A port that was free a moment ago.
uint16_t freePort() {
  UdpEnd probe;
  return probe.port();
}

TEST(WifiStation, StartReadsTheBridgeAndLocalPortFromTheSettings) {
  test::TempDir dir;
  test::ScriptedDialogs dialogs;
  Station station(programPathsFor("/opt/tarsel/tarsel", dir.path().string()), dialogs);
  const uint16_t localPort = freePort();
  // Without arguments, startWifiLink takes the peer and the local port from these profile entries.
  ASSERT_TRUE(station.profile().writeString("Settings", "WifiPeer", "127.0.0.1:4321"));
  ASSERT_TRUE(station.profile().writeInt("Settings", "WifiLocalPort", localPort));
  ASSERT_TRUE(station.startWifiLink());
  EXPECT_EQ(station.wifiLink().localPort(), localPort);
  EXPECT_EQ(station.wifiLink().peer(), (WifiPeer{INADDR_LOOPBACK, 4321}));
}

TEST(WifiStation, OpeningTheWifiConnectionCarriesDataAndCommandsUntilItCloses) {
  test::TempDir dir;
  test::ScriptedDialogs dialogs;
  Station station(programPathsFor("/opt/tarsel/tarsel", dir.path().string()), dialogs);
  UdpEnd bridge;
  std::mutex mutex;
  std::condition_variable arrived;
  int notifications = 0;
  station.wifiLink().setDataArrived([&] {
    std::lock_guard lock(mutex);
    ++notifications;
    arrived.notify_all();
  });
  WifiSettings settings;
  settings.peer = {INADDR_LOOPBACK, bridge.port()};
  settings.localPort = 0;
  // Started on a system-chosen port, with the test's socket playing the bridge.
  ASSERT_TRUE(station.startWifiLink(settings));
  auto fromBridge = [&](const Bytes& bytes) {
    int before;
    {
      std::lock_guard lock(mutex);
      before = notifications;
    }
    bridge.sendTo(station.wifiLink().localPort(), bytes);
    std::unique_lock lock(mutex);
    ASSERT_TRUE(arrived.wait_for(lock, std::chrono::seconds(5), [&] { return notifications > before; }));
  };
  int liveFlights = 0;
  station.dataConnection().hooks().liveFlightOpened = [&] { ++liveFlights; };

  // Opening marks WiFi open, opens the data connection, reserves the flight log and fires the
  // live-flight hook once.
  station.openWifiDataConnection();
  EXPECT_TRUE(station.wifiOpen());
  EXPECT_TRUE(station.isDataConnectionOpen());
  EXPECT_TRUE(station.flightLog().isReserved());
  EXPECT_EQ(liveFlights, 1);

  fromBridge(statusFrame(9.5f));
  station.wifiLink().drainAndParse();
  ASSERT_EQ(station.flightLog().count(), 1u);
  // The status frame is both logged and published.
  EXPECT_EQ(station.statePublisher().currentState().latitude(), 9.5f);

  CommandFrame command = plainCommand(88);
  station.sendCommand(command);
  EXPECT_EQ(bridge.receive(), Bytes(command.begin(), command.end()));

  station.closeDataConnection();
  EXPECT_FALSE(station.wifiOpen());
  // The datagram still arrives, but after the close it is discarded, so the published state stays
  // at 9.5.
  fromBridge(statusFrame(10.5f));
  station.wifiLink().drainAndParse();
  EXPECT_EQ(station.wifiLink().parseBytesHeld(), 0u);
  EXPECT_EQ(station.statePublisher().currentState().latitude(), 9.5f);
  // Closed: a command goes nowhere. The next datagram the bridge sees is the
  // one sent after the link opens again.
  station.sendCommand(plainCommand(87));
  station.openWifiDataConnection();
  station.sendCommand(plainCommand(86));
  Bytes next = bridge.receive();
  ASSERT_EQ(next.size(), 30u);
  // Byte 5 carries the value given to plainCommand, so 86 shows that this is the command sent
  // after reopening and that 87 never went out.
  EXPECT_EQ(next[5], 86);
}

// The port's failure is told in the edition's words; the settings file's names
// and the system's reason go in as they are.
TEST(WifiPortUnavailable, TheMessageIsInTheEditionsWords) {
  const std::string english =
      "Cannot open the WiFi data connection: local UDP port 5000 (\"Settings\"/\"WifiLocalPort\" in the settings file) "
      "cannot be used: in use.";
  EXPECT_EQ(wifiPortUnavailableText(5000, "in use"), english);
  test::TaggingCatalogue catalogue;
  test::CatalogueScope scope(catalogue);
  // Under a tagging catalogue the same text comes back with "{tarsel::CMyUDP}" in front, which
  // shows the whole sentence is looked up in the catalogue.
  EXPECT_EQ(wifiPortUnavailableText(5000, "in use"), "{tarsel::CMyUDP}" + english);
}

}  // namespace
}  // namespace tarsel
