#include "config/reply_session.h"

#include <utility>

namespace tarsel {

ReplySession::ReplySession(CommandFrame readCommand, Sender send, Timing timing)
    : readCommand_(readCommand), send_(std::move(send)), timing_(timing) {}

bool ReplySession::read(int64_t nowMs) {
  if (busy()) return false;
  result_.reset();
  verifying_ = false;
  readsLeft_ = 1;
  if (!send_(readCommand_)) {
    finish(ExchangeOutcome::NotSent);
    return false;
  }
  --readsLeft_;
  phase_ = Phase::Awaiting;
  due_ = nowMs + timing_.answerMs;
  return true;
}

bool ReplySession::readAfter(const CommandFrame& request, int64_t nowMs) {
  if (busy()) return false;
  result_.reset();
  verifying_ = false;
  readsLeft_ = 1;
  if (!send_(request)) {
    finish(ExchangeOutcome::NotSent);
    return false;
  }
  phase_ = Phase::Settling;
  due_ = nowMs + timing_.settleMs;
  return true;
}

bool ReplySession::writeAndVerify(std::span<const CommandFrame> frames, Matcher matches, int64_t nowMs,
                                  const Pause& pause, int pauseMs) {
  if (busy()) return false;
  result_.reset();
  verifying_ = true;
  matches_ = std::move(matches);
  readsLeft_ = timing_.readBackTries;
  // The exchange counts as running from the first frame, so that a reply that
  // arrives during a pause is not taken for an answer.
  phase_ = Phase::Writing;
  for (size_t i = 0; i < frames.size(); ++i) {
    if (!send_(frames[i])) {
      // Only the first frame can find the connection closed before anything left.
      finish(i == 0 ? ExchangeOutcome::NotSent : ExchangeOutcome::NotConfirmed);
      return false;
    }
    if (pause && pauseMs > 0) {
      nowMs = pause(pauseMs);
      if (!busy()) return false;
    }
  }
  phase_ = Phase::Settling;
  due_ = nowMs + timing_.settleMs;
  return true;
}

void ReplySession::sendRead(int64_t nowMs) {
  --readsLeft_;
  send_(readCommand_);  // a connection that has closed since is the same as no answer
  phase_ = Phase::Awaiting;
  due_ = nowMs + timing_.answerMs;
}

void ReplySession::onReply(std::span<const uint8_t> payload, int64_t) {
  // Only an answer to a read of this exchange counts: one that arrives before
  // the read went out belongs to somebody else's request.
  if (phase_ != Phase::Awaiting) return;
  if (!verifying_)
    finish(ExchangeOutcome::Filled, payload);
  else
    finish(matches_(payload) ? ExchangeOutcome::Verified : ExchangeOutcome::Mismatch, payload);
}

void ReplySession::tick(int64_t nowMs) {
  if (phase_ == Phase::Idle || phase_ == Phase::Writing || nowMs < due_) return;
  if (readsLeft_ > 0) {
    sendRead(nowMs);
    return;
  }
  finish(verifying_ ? ExchangeOutcome::NotConfirmed : ExchangeOutcome::NoAnswer);
}

void ReplySession::finish(ExchangeOutcome outcome, std::span<const uint8_t> reply) {
  phase_ = Phase::Idle;
  result_ = ExchangeResult{outcome, std::vector<uint8_t>(reply.begin(), reply.end())};
}

std::optional<ExchangeResult> ReplySession::takeResult() {
  return std::exchange(result_, std::nullopt);
}

}  // namespace tarsel
