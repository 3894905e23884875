/*
 * Tests ReplySession, which runs one exchange at a time through a send function: a read, a request
 * followed by a read, or writes followed by read-backs. Each exchange ends in a single result that
 * takeResult hands out once. Time comes only from the values passed to its calls and to tick, so
 * the rig drives a fake clock in 10 ms steps and records each sent frame with its time. The tests
 * fix the delays: 200 ms from a request or write to its read, up to 1000 ms for each reply, at
 * most three read-backs, and pauses between written frames during which replies are ignored.
 */
#include "config/reply_session.h"

#include <gtest/gtest.h>

#include <vector>

namespace tarsel {
namespace {

using O = ExchangeOutcome;

// A session on a fake clock that records what it sends.
struct Rig {
  bool connected = true;
  std::vector<CommandFrame> sent;
  std::vector<int64_t> sentAt;
  int64_t now = 1000;
  // The session reads with the 'h' frame and uses a sender that fails while disconnected. Each
  // sent span is copied into a full CommandFrame so it can be compared.
  ReplySession session{plainCommand('h'), [this](std::span<const uint8_t> f) {
                         if (!connected) return false;
                         CommandFrame frame{};
                         std::copy(f.begin(), f.end(), frame.begin());
                         sent.push_back(frame);
                         sentAt.push_back(now);
                         return true;
                       }};

  // Calls tick at every step, so delayed reads and timeouts land on the 10 ms grid the checks
  // expect.
  void advance(int64_t ms, int64_t step = 10) {
    for (int64_t t = 0; t < ms; t += step) {
      now += step;
      session.tick(now);
    }
  }
  // Counts the read frames among everything sent.
  size_t reads() const {
    size_t n = 0;
    for (const auto& f : sent) n += f == plainCommand('h');
    return n;
  }
};

const std::vector<uint8_t> kPayload = {1, 2, 3};

TEST(ReplySession, ReadFillsOrSaysNoAnswerAfterASecond) {
  Rig r;
  ASSERT_TRUE(r.session.read(r.now));
  EXPECT_TRUE(r.session.busy());
  // A reply 500 ms into the read fills it, and the result is handed out only once.
  r.advance(500);
  r.session.onReply(kPayload, r.now);
  auto res = r.session.takeResult();
  ASSERT_TRUE(res);
  EXPECT_EQ(res->outcome, O::Filled);
  EXPECT_EQ(res->reply, kPayload);
  EXPECT_FALSE(r.session.takeResult());

  ASSERT_TRUE(r.session.read(r.now));
  // No result after 990 ms and NoAnswer after 1010 ms, so the wait ends past 990 ms and no later
  // than 1010 ms.
  r.advance(990);
  EXPECT_FALSE(r.session.takeResult());
  r.advance(20);
  res = r.session.takeResult();
  ASSERT_TRUE(res);
  EXPECT_EQ(res->outcome, O::NoAnswer);
  EXPECT_EQ(r.reads(), 2u);
}

TEST(ReplySession, DefaultReadsTwoHundredMillisecondsAfterItsRequest) {
  Rig r;
  ASSERT_TRUE(r.session.readAfter(defaultParametersCommand(), r.now));
  const int64_t start = r.now;
  // A reply before the read went out answers nobody's read of this exchange.
  r.session.onReply(kPayload, r.now);
  EXPECT_FALSE(r.session.takeResult());
  r.advance(300);
  ASSERT_EQ(r.sent.size(), 2u);
  EXPECT_EQ(r.sent[0], defaultParametersCommand());
  EXPECT_EQ(r.sent[1], plainCommand('h'));
  // The read goes out 200 ms after the request, on the twentieth tick.
  EXPECT_EQ(r.sentAt[1] - start, 200);
  r.advance(1000);
  auto res = r.session.takeResult();
  ASSERT_TRUE(res);
  EXPECT_EQ(res->outcome, O::NoAnswer);
}

TEST(ReplySession, WriteIsReadBackUpToThreeTimes) {
  struct Case {
    const char* name;
    int answerOnRead;  // 0: never
    bool matches;
    O outcome;
    size_t reads;
  };
  const Case cases[] = {
      {"first read", 1, true, O::Verified, 1},
      {"third read", 3, true, O::Verified, 3},
      {"other values", 2, false, O::Mismatch, 2},
      {"silence", 0, true, O::NotConfirmed, 3},
  };
  for (const Case& c : cases) {
    Rig r;
    const CommandFrame write = plainCommand('s');
    const int64_t start = r.now;
    ASSERT_TRUE(r.session.writeAndVerify(
        std::span(&write, 1), [&](auto) { return c.matches; }, r.now));
    std::optional<ExchangeResult> res;
    for (int i = 0; i < 400 && !res; ++i) {
      r.advance(10);
      // The reply comes only on the chosen read, exactly 500 ms after it went out, well inside the
      // 1000 ms wait.
      if (c.answerOnRead && r.reads() == size_t(c.answerOnRead) && r.now - r.sentAt.back() == 500)
        r.session.onReply(kPayload, r.now);
      res = r.session.takeResult();
    }
    ASSERT_TRUE(res) << c.name;
    EXPECT_EQ(res->outcome, c.outcome) << c.name;
    EXPECT_EQ(r.reads(), c.reads) << c.name;
    // In every case the first read follows the write by 200 ms, and each further read follows the
    // unanswered one before it by 1000 ms.
    EXPECT_EQ(r.sentAt[1] - start, 200) << c.name;
    for (size_t i = 2; i < r.sentAt.size(); ++i) EXPECT_EQ(r.sentAt[i] - r.sentAt[i - 1], 1000) << c.name;
    if (c.outcome == O::NotConfirmed) {
      // Silence ends exactly when the third read times out, 200 + 3 * 1000 ms after the write.
      EXPECT_EQ(r.now - start, 200 + 3000) << c.name;
    }
  }
}

TEST(ReplySession, NothingOpenSendsNothingAndSaysSo) {
  Rig r;
  r.connected = false;
  const CommandFrame write = plainCommand('s');
  // With the sender refusing, the call returns false but still leaves a NotSent result, and the
  // session is not left busy.
  EXPECT_FALSE(r.session.writeAndVerify(
      std::span(&write, 1), [](auto) { return true; }, r.now));
  auto res = r.session.takeResult();
  ASSERT_TRUE(res);
  EXPECT_EQ(res->outcome, O::NotSent);
  EXPECT_FALSE(r.session.busy());
  EXPECT_FALSE(r.session.read(r.now));
  EXPECT_EQ(r.session.takeResult()->outcome, O::NotSent);
  EXPECT_TRUE(r.sent.empty());
}

TEST(ReplySession, ColumnsArePausedBetweenAndRepliesDuringPausesIgnored) {
  Rig r;
  const std::array<CommandFrame, 4> columns = {plainCommand(138), plainCommand(139), plainCommand(140),
                                               plainCommand(141)};
  std::vector<int64_t> pauses;
  ASSERT_TRUE(r.session.writeAndVerify(
      columns, [](auto) { return true; }, r.now,
      [&](int ms) {
        pauses.push_back(ms);
        r.session.onReply(kPayload, r.now);  // a stale reply arriving meanwhile
        r.now += ms;
        r.session.tick(r.now);  // the owner's timer goes on during the wait
        return r.now;
      },
      100));
  // A pause follows every column, the last one included. The read then goes out 200 ms after the
  // last pause ends.
  EXPECT_EQ(pauses, (std::vector<int64_t>{100, 100, 100, 100}));
  ASSERT_EQ(r.sent.size(), 4u);
  for (size_t i = 1; i < 4; ++i) EXPECT_EQ(r.sentAt[i] - r.sentAt[i - 1], 100);
  EXPECT_FALSE(r.session.takeResult());
  const int64_t lastPauseEnd = r.now;
  r.advance(200);
  ASSERT_EQ(r.sent.size(), 5u);
  EXPECT_EQ(r.sentAt[4] - lastPauseEnd, 200);
  r.session.onReply(kPayload, r.now);
  EXPECT_EQ(r.session.takeResult()->outcome, O::Verified);
}

TEST(ReplySession, OneExchangeAtATime) {
  Rig r;
  ASSERT_TRUE(r.session.read(r.now));
  // While a read is open, further reads and requests are refused without sending anything or
  // producing a result.
  EXPECT_FALSE(r.session.read(r.now));
  EXPECT_FALSE(r.session.readAfter(defaultParametersCommand(), r.now));
  EXPECT_EQ(r.sent.size(), 1u);
  EXPECT_FALSE(r.session.takeResult());
}

}  // namespace
}  // namespace tarsel
