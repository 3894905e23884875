/*
 * Each pass reads before it ticks, so commands that arrived act on the AP before its clock moves,
 * and takes output after the tick, so replies and timed frames leave in one flush. Datagram links
 * pass whole datagrams to receiveDatagram; stream links pass pieces to receive.
 */
#include "sim/sim_runner.h"

#include <poll.h>

#include <cerrno>
#include <chrono>

#include "sim/sim_log.h"
#include "sim/sim_transport.h"
#include "sim/simulated_ap.h"

namespace tarsel::sim {
namespace {

// Short enough for a 100 Hz status rate and the station's 50 ms stick frames.
constexpr int kPollMs = 5;

}  // namespace

int runSimulator(SimulatedAp& ap, SimTransport& transport, SimLog* log, std::optional<double> durationS,
                 const std::atomic<bool>& stop) {
  using Clock = std::chrono::steady_clock;
  auto last = Clock::now();
  const auto received = [&](std::span<const uint8_t> bytes, bool datagram) {
    for (const HandledCommand& h : datagram ? ap.receiveDatagram(bytes) : ap.receive(bytes))
      if (log) log->received(ap.elapsed(), h);
  };
  while (!stop.load()) {
    // POLLOUT is requested only while bytes wait; otherwise a writable descriptor would end every
    // poll at once.
    pollfd p{transport.fd(), short(POLLIN | (transport.wantsWrite() ? POLLOUT : 0)), 0};
    if (::poll(&p, 1, kPollMs) < 0 && errno != EINTR) return 1;
    if (p.revents & (POLLIN | POLLHUP | POLLERR)) transport.readAvailable(received);

    const auto now = Clock::now();
    ap.tick(std::chrono::duration<double>(now - last).count());
    last = now;
    for (const OutgoingFrame& f : ap.takeOutput()) {
      if (log) log->sent(ap.elapsed(), f);
      // A lost frame is logged but never sent.
      if (!f.lost) transport.send(f);
    }
    transport.flush();
    if (transport.failed()) return 1;
    if (durationS && ap.elapsed() >= *durationS) break;
  }
  return 0;
}

}  // namespace tarsel::sim
