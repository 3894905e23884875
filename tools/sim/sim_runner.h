#pragma once

#include <atomic>
#include <optional>

namespace tarsel::sim {

class SimLog;
class SimTransport;
class SimulatedAp;

// The simulator's one loop: waits on the link for at most a few milliseconds,
// feeds what arrived to the AP, advances it by the time that passed on the
// steady clock and sends what it has to say. Ends when `stop` is set, after
// `durationS` of simulated time, or when the link fails. Returns the exit status.
int runSimulator(SimulatedAp& ap, SimTransport& transport, SimLog* log, std::optional<double> durationS,
                 const std::atomic<bool>& stop);

}  // namespace tarsel::sim
