/*
 * Runs the WiFi link over one UDP socket: a receive thread keeps only datagrams from the peer's
 * address and appends them, up to a cap, to the inbound bytes under a lock, then notifies. On the
 * GUI thread, drainAndParse moves those bytes behind the parse bytes and repeatedly cuts one
 * fixed-length frame from the front, matching its tag against a table, checking the sum for three
 * kinds and handing it to the dispatcher. Consumed bytes are only marked by parseFront_ and erased
 * in one go on the next take. The handling_ and drainAgain_ flags keep a nested call from a modal
 * box from parsing inside a running handler.
 */
#include "link/wifi/wifi_link.h"
#include "link/frames/wire_bytes.h"
#include "map/page_number.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstring>

#include "base/text_catalogue.h"
#include "link/downlink_dispatcher.h"
#include "link/frames/checksum.h"
#include "map/map_page.h"

namespace tarsel {
namespace {

using T = DownlinkTag;

// The frames the AP's bridge sends, in the order the WiFi parser tests them.
// Over WiFi only "$STP", "$DIN" and "$SETD" are checked against their sum; the
// other frames are handled as they come, "$PAR" and "$PAED" included.
struct WifiFrameKind {
  DownlinkTag tag;
  // Used both to wait for a whole frame and to cut exactly that many bytes.
  size_t length;  // total bytes, tag and checksum included
  bool checksummed;
};

// Order matters: each entry is tried in turn, and the first whose tag starts the bytes and whose
// length is already held is taken.
constexpr std::array<WifiFrameKind, 14> kWifiFrames = {{
    {T::Stp, 99, true},
    {T::Din, 14, true},
    {T::Setd, 31, true},
    {T::Paed, 16, false},
    {T::Quza, 35, false},
    {T::Docap, 6, false},
    {T::Par, 45, false},
    {T::Mg2, 13, false},
    {T::Mg3, 13, false},
    {T::Mg1, 25, false},
    {T::Pur, 37, false},
    {T::Doymm, 6, false},
    {T::Doyma, 6, false},
    {T::OneMin, 5, false},
}};

// The copy buffer in parseOne has this size, so it must be no smaller than the longest length in
// the table (the 99-byte "$STP").
constexpr size_t kLongestWifiFrame = 99;

bool startsWith(std::span<const uint8_t> bytes, std::string_view tag) {
  return bytes.size() >= tag.size() && std::memcmp(bytes.data(), tag.data(), tag.size()) == 0;
}

// Marks a frame handler as running for as long as it runs, however it ends.
class HandlingFrame {
 public:
  // The flag is cleared by the destructor, so an exception out of a handler still leaves it false.
  explicit HandlingFrame(bool& flag) : flag_(flag) { flag_ = true; }
  ~HandlingFrame() { flag_ = false; }
  HandlingFrame(const HandlingFrame&) = delete;
  HandlingFrame& operator=(const HandlingFrame&) = delete;

 private:
  bool& flag_;
};

}  // namespace

CMyUDP::CMyUDP(DownlinkDispatcher& dispatcher, MapPage& map, IsOpen isOpen)
    : dispatcher_(dispatcher), map_(&map), isOpen_(std::move(isOpen)) {
  // The hook captures this; the destructor clears it before anything else, so the dispatcher
  // cannot call into a link that is going away.
  dispatcher_.hooks().wifiClickPoint = [this](std::span<const uint8_t> frame) { placeClickedPoint(frame); };
}

CMyUDP::~CMyUDP() {
  dispatcher_.hooks().wifiClickPoint = nullptr;
  // Stop, then join, then close: closing first would pull the descriptor out from under a recvfrom
  // still running on the thread.
  stop();
  if (thread_.joinable()) thread_.join();
  if (socket_ >= 0) ::close(socket_);
}

bool CMyUDP::start(const WifiSettings& settings) {
  // A started link refuses a second start, even one with different settings.
  if (socket_ >= 0 || thread_.joinable()) return false;
  settings_ = settings;
  peer_ = settings.peer;
  socket_ = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  if (socket_ < 0) {
    startError_ = std::strerror(errno);
    return false;
  }

  // 100 ms as microseconds: recvfrom returns with an error after that long without data, so the
  // loop sees a cleared running flag.
  timeval timeout{0, kReceiveTimeoutMs * 1000};
  ::setsockopt(socket_, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
  sockaddr_in local{};
  local.sin_family = AF_INET;
  local.sin_port = htons(settings.localPort);
  local.sin_addr.s_addr = htonl(INADDR_ANY);
  // On failure the socket is closed and reset to -1, so a later start can try again from the
  // beginning.
  if (::bind(socket_, reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0) {
    startError_ = std::strerror(errno);
    ::close(socket_);
    socket_ = -1;
    return false;
  }
  startError_.clear();

  // Raised here rather than by the thread itself, so that a stop() that comes
  // before the thread has run is not undone by it.
  running_.store(true);
  threadEnded_.store(false);
  thread_ = std::thread([this] { receiveLoop(); });
  return true;
}

std::string wifiPortUnavailableText(uint16_t localPort, std::string_view reason) {
  return formatText(translatedText("tarsel::CMyUDP",
                                   "Cannot open the WiFi data connection: local UDP port %u (\"%s\"/\"%s\" "
                                   "in the settings file) cannot be used: %s."),
                    unsigned(localPort), std::string(kWifiSection).c_str(), std::string(kWifiLocalPortKey).c_str(),
                    std::string(reason).c_str());
}

void CMyUDP::setDataArrived(DataArrived callback) {
  std::lock_guard lock(notifyLock_);
  dataArrived_ = std::move(callback);
}

uint16_t CMyUDP::localPort() const {
  if (socket_ < 0) return 0;
  sockaddr_in address{};
  socklen_t size = sizeof address;
  // Reports the port actually bound, which differs from the setting when 0 asked the system to
  // choose.
  if (::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &size) != 0) return 0;
  return ntohs(address.sin_port);
}

void CMyUDP::send(std::span<const uint8_t> bytes) {
  // Before a successful start, commands are dropped here without a word.
  if (socket_ < 0) return;
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_port = htons(peer_.port);
  to.sin_addr.s_addr = htonl(peer_.address);
  ::sendto(socket_, bytes.data(), bytes.size(), 0, reinterpret_cast<const sockaddr*>(&to), sizeof to);
}

void CMyUDP::receiveLoop() {
  std::array<uint8_t, kMaxDatagram> buffer;
  while (running_.load()) {
    sockaddr_in from{};
    socklen_t fromSize = sizeof from;
    ssize_t got = ::recvfrom(socket_, buffer.data(), buffer.size(), 0, reinterpret_cast<sockaddr*>(&from), &fromSize);
    // A time-out lands here as well as a real failure; the short sleep keeps a persistently
    // failing socket from spinning.
    if (got < 0) {
      std::this_thread::sleep_for(std::chrono::milliseconds(kRetrySleepMs));
      continue;
    }
    // Only the address is compared, so replies from any port of the bridge are accepted.
    if (from.sin_family != AF_INET || ntohl(from.sin_addr.s_addr) != peer_.address) continue;
    if (got > 0) receiveBytes({buffer.data(), size_t(got)});
  }
  threadEnded_.store(true);
}

void CMyUDP::receiveBytes(std::span<const uint8_t> bytes) {
  {
    std::lock_guard lock(inboundLock_);
    // For example, with the limit at 1048576, 1048000 held and 4096 arriving, 576 bytes are kept
    // and 3520 are counted as dropped.
    const size_t room = kInboundLimit > inbound_.size() ? kInboundLimit - inbound_.size() : 0;
    const size_t kept = std::min(bytes.size(), room);
    inbound_.insert(inbound_.end(), bytes.begin(), bytes.begin() + ptrdiff_t(kept));
    droppedInbound_ += bytes.size() - kept;
  }
  // Notified after the inbound lock is released, so a callback that parses at once can take the
  // bytes on the same thread without deadlocking.
  std::lock_guard lock(notifyLock_);
  if (dataArrived_) dataArrived_();
}

size_t CMyUDP::inboundBytesHeld() const {
  std::lock_guard lock(inboundLock_);
  return inbound_.size();
}

void CMyUDP::takeInbound() {
  // The parse bytes handled so far are erased only here, once per take rather than once per frame.
  if (parseFront_ > 0) {
    parse_.erase(parse_.begin(), parse_.begin() + ptrdiff_t(parseFront_));
    parseFront_ = 0;
  }
  std::lock_guard lock(inboundLock_);
  parse_.insert(parse_.end(), inbound_.begin(), inbound_.end());
  inbound_.clear();
}

void CMyUDP::drainAndParse() {
  // A call from inside a handler's nested event loop only leaves a note; the outer call finishes
  // its frame, sees drainAgain_ and takes the new bytes itself.
  if (handling_) {
    drainAgain_ = true;
    return;
  }
  do {
    drainAgain_ = false;
    takeInbound();
    while (parseOne()) {
    }
  } while (drainAgain_);
}

void CMyUDP::dropFront(size_t count) {
  // Clamped so the front never passes the end of the held bytes.
  parseFront_ += std::min(count, parseBytesHeld());
  // When everything has been used, the buffer is emptied and the offset returns to 0.
  if (parseFront_ == parse_.size()) {
    parse_.clear();
    parseFront_ = 0;
  }
}

bool CMyUDP::parseOne() {
  // With no open check, or with the link not the current connection, everything held is thrown
  // away rather than left to build up.
  if (!isOpen_ || !isOpen_()) {
    parse_.clear();
    parseFront_ = 0;
    return false;
  }

  if (parseBytesHeld() == 0) return false;
  std::span<const uint8_t> held(parse_.data() + parseFront_, parseBytesHeld());
  const void* dollar = std::memchr(held.data(), '$', held.size());
  // With no '$' at all, every held byte is dropped.
  size_t skip = dollar ? size_t(static_cast<const uint8_t*>(dollar) - held.data()) : held.size();
  if (skip > 0) {
    dropFront(skip);
    held = {parse_.data() + parseFront_, parseBytesHeld()};
  }

  for (const WifiFrameKind& kind : kWifiFrames) {
    if (held.size() < kind.length || !startsWith(held, tagText(kind.tag))) continue;
    // The frame leaves the parse bytes before it is handled, good or bad: a bad
    // sum costs the whole frame over WiFi, where datagrams do not split frames
    // at random the way a byte stream can.
    std::array<uint8_t, kLongestWifiFrame> frame;
    std::memcpy(frame.data(), held.data(), kind.length);
    std::span<const uint8_t> taken(frame.data(), kind.length);
    dropFront(kind.length);
    // The sum is compared with the frame's last byte; on a mismatch the frame is already gone and
    // parsing goes on with the next bytes.
    if (kind.checksummed && sumBytes(taken, 0, kind.length - 2) != taken[kind.length - 1]) return true;

    // Set only for the dispatch, so a nested drainAndParse during it returns after leaving its
    // note.
    HandlingFrame handling(handling_);
    dispatcher_.handle(kind.tag, taken, LinkOrigin::Wifi);
    return true;
  }

  // With fewer than six bytes behind the '$', no frame is matched yet and parsing waits.
  if (held.size() < kUndecidedBytes) return false;
  for (const WifiFrameKind& kind : kWifiFrames)
    if (startsWith(held, tagText(kind.tag))) return false;  // that frame is still arriving
  // An unknown tag loses only its '$', so the next '$' in the data can start a frame.
  dropFront(1);
  return true;
}

void CMyUDP::placeClickedPoint(std::span<const uint8_t> frame) {
  // Twelve bytes are needed for the float that starts at offset 8.
  if (frame.size() < 12) return;
  map_->call(kClickPointFunction, clickPointArguments(frame, clickedPointHeight_));
}

std::vector<std::string> CMyUDP::clickPointArguments(std::span<const uint8_t> frame, double height) {
  // The float at offset 8 comes first and the float at offset 4 second, each formatted by
  // pageNumber.
  return {pageNumber(readF32(frame, 8)), pageNumber(readF32(frame, 4)), pageNumber(height)};
}

}  // namespace tarsel
