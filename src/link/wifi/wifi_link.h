#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "link/command_sender.h"
#include "link/frames/downlink_frames.h"
#include "link/wifi/wifi_settings.h"

namespace tarsel {

class DownlinkDispatcher;
class MapPage;

// What the operator reads when the WiFi link's local port cannot be bound
// (another station or program holds it): the port, the setting that names it
// and the system's reason.
std::string wifiPortUnavailableText(uint16_t localPort, std::string_view reason);

// The WiFi link: one UDP socket for the whole run, bound to the local port on
// all addresses, that sends commands to the bridge and collects what the bridge
// sends back. A receive thread only collects datagrams; parsing runs on the GUI
// thread through drainAndParse(), and the frames go to the same dispatcher as
// the serial link's, marked as coming over WiFi.
//
// Only datagrams from the bridge's address are taken (from any of its ports):
// anything else on the network could otherwise inject telemetry and replies.
class CMyUDP : public DatagramLink {
 public:
  // The largest datagram taken in one receive; longer ones are cut.
  static constexpr size_t kMaxDatagram = 4096;
  // One receive blocks at most this long, so a cleared running flag is seen soon.
  static constexpr int kReceiveTimeoutMs = 100;
  // Pause after a failed or timed-out receive before the next one.
  static constexpr int kRetrySleepMs = 1;
  // Bytes held for the GUI thread, as while a frame's box is open and the
  // bytes are not taken: at 10 status frames a second over a quarter of an hour
  // of flight. Beyond it, arriving bytes are dropped and counted, as the serial
  // link drops what its held input cannot take.
  static constexpr size_t kInboundLimit = 1u << 20;
  // Fewer bytes than this behind a '$' are always awaited: no tag can be judged yet.
  static constexpr size_t kUndecidedBytes = 6;
  // The map page function that places the point the bridge reports as clicked.
  static constexpr std::string_view kClickPointFunction = "setclickpttomap";

  // Called on the receive thread each time bytes were added to the inbound
  // bytes. The GUI must not parse there: it queues a call of drainAndParse()
  // to its own thread.
  using DataArrived = std::function<void()>;
  // Whether the WiFi link is the current data connection (the station's
  // WiFi-open flag). Read on the GUI thread only.
  using IsOpen = std::function<bool()>;

  // The dispatcher handles every frame; its "$DIN" hook is pointed at this link
  // for as long as the link lives.
  CMyUDP(DownlinkDispatcher& dispatcher, MapPage& map, IsOpen isOpen);
  ~CMyUDP();
  CMyUDP(const CMyUDP&) = delete;
  CMyUDP& operator=(const CMyUDP&) = delete;

  // May be set or cleared at any time from any thread: once it returns, the
  // previous callback is not running and will not be called again, so the
  // window that receives the notification can clear it before it goes.
  void setDataArrived(DataArrived callback);
  void setMapPage(MapPage& map) { map_ = &map; }
  // The third value the map page reported for its clicked point ("5006;"),
  // passed back to the page with each "$DIN". 0 until the page reports one.
  void setClickedPointHeight(double height) { clickedPointHeight_ = height; }
  double clickedPointHeight() const { return clickedPointHeight_; }

  // At start-up: creates the socket, binds it, names the peer and starts the
  // receive thread. False when the socket could not be created or bound (see
  // startError); the link then stays silent (commands go nowhere, nothing is
  // received) as when the bridge is simply not there, until a later call
  // succeeds. Once started, a further call does nothing (false).
  bool start(const WifiSettings& settings);
  // Why the last start failed; empty once started, or before any start.
  const std::string& startError() const { return startError_; }
  // What the last start was given.
  const WifiSettings& settings() const { return settings_; }
  // The local port actually bound (the system's choice when 0 was asked), 0
  // when there is no socket.
  uint16_t localPort() const;
  const WifiPeer& peer() const { return peer_; }

  // One datagram with exactly these bytes to the peer. The result is not
  // examined: a command that cannot go out is lost, as over a dead link.
  void send(std::span<const uint8_t> bytes) override;

  // What the receive thread does with a datagram it accepted: appended under
  // the lock, then the notification. Tests and the fuzzer push bytes here.
  void receiveBytes(std::span<const uint8_t> bytes);

  // GUI thread: takes every inbound byte and handles every complete frame. A
  // call made while a frame is being handled (a modal box runs a nested event
  // loop) only asks the running one to look again once its frame is done, so
  // frames are always handled one at a time and in order.
  void drainAndParse();
  // GUI thread: moves the inbound bytes behind the parse bytes (the first half
  // of drainAndParse).
  void takeInbound();
  // GUI thread: handles at most one frame of the parse bytes. Returns true when
  // it took or dropped something and should be called again, false when it must
  // wait for more bytes (or the WiFi link is not open and everything was discarded).
  bool parseOne();
  size_t parseBytesHeld() const { return parse_.size() - parseFront_; }
  // Any thread: received bytes not yet taken by the GUI thread, and those
  // dropped because kInboundLimit was reached.
  size_t inboundBytesHeld() const;
  uint64_t droppedInbound() const { return droppedInbound_.load(); }

  // Asks the receive thread to end; it does within one receive time-out and
  // then sets threadEnded(). Safe from any thread.
  void stop() { running_.store(false); }
  bool running() const { return running_.load(); }
  // True once the receive thread has left its loop, or when none was started.
  bool threadEnded() const { return threadEnded_.load(); }

  // The arguments of "setclickpttomap" for a "$DIN" frame: the float at 8, the
  // float at 4 and the clicked point's height, each as "%f".
  static std::vector<std::string> clickPointArguments(std::span<const uint8_t> frame, double height);

 private:
  void receiveLoop();
  void placeClickedPoint(std::span<const uint8_t> frame);
  void dropFront(size_t count);

  DownlinkDispatcher& dispatcher_;
  MapPage* map_;
  IsOpen isOpen_;
  // Recursive: a callback that parses at once (tools, tests) may get bytes again
  // on the same thread from inside a frame handler.
  std::recursive_mutex notifyLock_;
  DataArrived dataArrived_;  // guarded by notifyLock_
  double clickedPointHeight_ = 0.0;

  int socket_ = -1;
  WifiSettings settings_;
  std::string startError_;
  WifiPeer peer_;
  std::thread thread_;
  std::atomic<bool> running_{false};
  std::atomic<bool> threadEnded_{true};

  mutable std::mutex inboundLock_;
  std::vector<uint8_t> inbound_;  // guarded by inboundLock_
  std::atomic<uint64_t> droppedInbound_{0};

  // GUI thread only. Bytes before parseFront_ are already taken.
  std::vector<uint8_t> parse_;
  size_t parseFront_ = 0;
  bool handling_ = false;
  bool drainAgain_ = false;
};

}  // namespace tarsel
