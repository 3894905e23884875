#pragma once

#include <atomic>

namespace tarsel {

// SIGINT and SIGTERM ask a tool to stop: they set the flag its loop polls, so it
// ends through its own cleanup (a pseudo-terminal link removed, a transfer
// reported). A reader that went away (SIGPIPE) becomes a write error instead.
void catchStopSignals();
std::atomic<bool>& stopRequested();

}  // namespace tarsel
