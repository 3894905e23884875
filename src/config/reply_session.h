#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "link/frames/command_frame.h"

namespace tarsel {

// How one exchange of the parameter dialogs ended.
enum class ExchangeOutcome {
  Filled,        // a read was answered
  NoAnswer,      // a read (Get, Default) had no valid answer in time
  Verified,      // the AP read back exactly what was written
  Mismatch,      // the AP read back something else
  NotConfirmed,  // written, but no valid answer to any read-back
  NotSent,       // no data connection: nothing left the station
};

struct ExchangeResult {
  ExchangeOutcome outcome = ExchangeOutcome::NoAnswer;
  // The checked reply's payload for Filled, Verified and Mismatch.
  std::vector<uint8_t> reply;
};

// One request/reply exchange with the AP at a time: a read, a read after a
// request (Default), or a write read back for verification. It reads no clock:
// the owner passes the time (milliseconds, any steady origin) to each call and
// ticks it; the dialogs from a timer, the tool from its loop. Replies reach it
// only once their frame has been checked.
class ReplySession {
 public:
  struct Timing {
    int64_t settleMs = 200;   // after a write or Default, before the read
    int64_t answerMs = 1000;  // how long each read waits for its answer
    int readBackTries = 3;    // reads after a write
  };
  // Sends one frame; false when no data connection is open.
  using Sender = std::function<bool(std::span<const uint8_t>)>;
  // Waits between frames that must not follow each other too closely, while
  // replies go on arriving; returns the time once it is over.
  using Pause = std::function<int64_t(int ms)>;
  using Matcher = std::function<bool(std::span<const uint8_t> payload)>;

  ReplySession(CommandFrame readCommand, Sender send, Timing timing);
  ReplySession(CommandFrame readCommand, Sender send) : ReplySession(readCommand, std::move(send), Timing{}) {}

  bool busy() const { return phase_ != Phase::Idle; }

  // Each returns false, with the NotSent result waiting, when nothing could be
  // sent, and false without a result while another exchange runs.
  bool read(int64_t nowMs);
  bool readAfter(const CommandFrame& request, int64_t nowMs);
  // Each frame is followed by pauseMs of `pause` (when given), then the settle
  // time, then up to readBackTries reads.
  bool writeAndVerify(std::span<const CommandFrame> frames, Matcher matches, int64_t nowMs, const Pause& pause = {},
                      int pauseMs = 0);

  void onReply(std::span<const uint8_t> payload, int64_t nowMs);
  void tick(int64_t nowMs);

  // The result of the exchange that ended, once.
  std::optional<ExchangeResult> takeResult();

 private:
  // Writing: frames are going out; nothing is read and nothing times out yet.
  enum class Phase { Idle, Writing, Settling, Awaiting };
  void sendRead(int64_t nowMs);
  void finish(ExchangeOutcome outcome, std::span<const uint8_t> reply = {});

  CommandFrame readCommand_;
  Sender send_;
  Timing timing_;
  Phase phase_ = Phase::Idle;
  bool verifying_ = false;
  Matcher matches_;
  int readsLeft_ = 0;
  int64_t due_ = 0;
  std::optional<ExchangeResult> result_;
};

}  // namespace tarsel
