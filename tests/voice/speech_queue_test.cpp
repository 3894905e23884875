/*
 * Drives SpeechQueue against FakeOutput, which records every start, stop and engine rebuild and
 * can be made to fail, with a test clock moved by hand. Items play one at a time: a tone for its
 * own length, and a text until textEnded() or textFailed() is reported. poll(), called from
 * advance(), is how time-based endings are noticed, such as a tone finishing or a text passing its
 * limit. The tests also fix the waiting cap, the one warning per fault kind, and the once-a-minute
 * engine rebuild.
 */
#include "voice/speech_queue.h"

#include <gtest/gtest.h>

#include <map>

namespace tarsel {
namespace {

using namespace std::chrono_literals;
using Log = std::vector<std::string>;

// An output that writes down every call; each kind of start can be made to fail.
class FakeOutput : public SpeechOutput {
 public:
  std::optional<SpeechFault> startTone(int hz, int ms) override {
    calls.push_back("tone " + std::to_string(hz) + " " + std::to_string(ms));
    return toneFault;
  }
  bool textIdle() const override { return idle; }
  std::optional<SpeechFault> startText(const std::string& text) override {
    calls.push_back("say " + text);
    return textFault;
  }
  void stopText() override { calls.push_back("stop"); }
  bool recreateEngine() override {
    calls.push_back("recreate");
    return recreateWorks;
  }
  // Hands back and clears the calls so far, so each check sees only the calls since the last take.
  Log take() {
    Log out;
    out.swap(calls);
    return out;
  }

  Log calls;
  bool idle = true;
  bool recreateWorks = true;
  std::optional<SpeechFault> toneFault;
  std::optional<SpeechFault> textFault;
};

struct QueueTest : ::testing::Test {
  FakeOutput out;
  std::chrono::milliseconds now{0};
  Log warnings;
  // The clock and the warning sink both use this fixture, so tests steer time through now and read
  // warnings directly.
  SpeechQueue queue{out, [this] { return now; }, [this](const std::string& w) { warnings.push_back(w); }};

  void advance(std::chrono::milliseconds by) {
    now += by;
    queue.poll();
  }
};

TEST_F(QueueTest, PlaysOneItemAtATimeTheToneBeforeItsTexts) {
  queue.tone(750, 200);
  queue.speak(",Engine Off");
  queue.speak(",Engine Off");
  queue.speak("");  // says nothing, and waits for nothing
  EXPECT_EQ(out.take(), Log{"tone 750 200"});
  // The two texts wait; the empty one is never counted.
  EXPECT_EQ(queue.waiting(), 2u);
  advance(199ms);
  EXPECT_EQ(out.take(), Log{});
  // The tone ends at exactly its 200 ms, which starts the first text.
  advance(1ms);
  EXPECT_EQ(out.take(), Log{"say ,Engine Off"});
  advance(5s);  // still speaking
  EXPECT_EQ(out.take(), Log{});
  queue.textEnded();
  EXPECT_EQ(out.take(), Log{"say ,Engine Off"});
  queue.textEnded();
  EXPECT_FALSE(queue.busy());
  EXPECT_EQ(queue.waiting(), 0u);
  // An ending reported with nothing playing starts nothing twice.
  queue.textEnded();
  EXPECT_EQ(out.take(), Log{});
  EXPECT_EQ(warnings, Log{});
}

TEST_F(QueueTest, AFullQueueDropsTheOldest) {
  queue.speak("first");  // playing, so not waiting
  for (int i = 0; i < 20; ++i) queue.speak("item " + std::to_string(i));
  // "first" is playing, so the 20 items meet the cap of 16 and the 4 oldest are dropped; the items
  // heard are 4 to 19.
  EXPECT_EQ(queue.waiting(), SpeechQueue::kMaxWaiting);
  EXPECT_EQ(queue.dropped(), 4u);
  out.take();
  Log heard;
  while (queue.busy()) {
    queue.textEnded();
    for (auto& c : out.take()) heard.push_back(c);
  }
  ASSERT_EQ(heard.size(), 16u);
  EXPECT_EQ(heard.front(), "say item 4");
  EXPECT_EQ(heard.back(), "say item 19");
}

TEST_F(QueueTest, AnOverlongTextIsStoppedAndTheNextWaitsForTheEngine) {
  struct Case {
    std::string text;
    std::chrono::milliseconds limit;
  };
  const Case cases[] = {
      {",RC Able", 10s},
      {std::string(50, 'a'), 10s},
      {std::string(51, 'a'), 10200ms},
      {std::string(100, 'a'), 20s},
      // Characters, not bytes.
      {[] {
         std::string e;
         for (int i = 0; i < 60; ++i) e += "\xC3\xA9";
         return e;
       }(),
       12s},
  };
  // The limit is 10 s or 200 ms per character, whichever is longer: 51 characters give 10200 ms,
  // 100 give 20 s, and 60 two-byte characters give 12 s.
  for (const Case& c : cases) EXPECT_EQ(SpeechQueue::textTimeLimit(c.text), c.limit) << c.text;

  queue.speak(std::string(100, 'a'));
  queue.speak("next");
  out.take();
  advance(20s - 1ms);
  EXPECT_EQ(out.take(), Log{});
  out.idle = false;  // the engine takes a while to let go
  // At the 20 s limit the text is stopped; the next item then waits for textEnded, even after
  // another 100 ms pass.
  advance(1ms);
  EXPECT_EQ(out.take(), Log{"stop"});
  advance(100ms);
  EXPECT_EQ(out.take(), Log{});
  out.idle = true;
  queue.textEnded();  // the stopped text's own end
  EXPECT_EQ(out.take(), Log{"say next"});
}

TEST_F(QueueTest, FailuresDropTheItemWarnOncePerKindAndNeverWait) {
  out.toneFault = SpeechFault::NoAudioDevice;
  out.textFault = SpeechFault::NoEngine;
  for (int i = 0; i < 3; ++i) {
    queue.tone(750, 200);
    queue.speak(",GPS Satellites is 3");
  }
  EXPECT_FALSE(queue.busy());
  EXPECT_EQ(queue.waiting(), 0u);
  // Every failed start is still called, three tones and three texts, yet nothing is left playing
  // or waiting.
  EXPECT_EQ(out.take().size(), 6u);
  EXPECT_EQ(warnings, (Log{std::string(speechFaultText(SpeechFault::NoAudioDevice)),
                           std::string(speechFaultText(SpeechFault::NoEngine))}));

  // A device that fails while playing: the text after it still comes.
  out.toneFault.reset();
  out.textFault.reset();
  queue.speak("a");
  queue.speak("b");
  queue.textFailed(SpeechFault::DeviceError);
  EXPECT_EQ(out.take(), (Log{"say a", "say b"}));
  // A repeated DeviceError adds no warning.
  queue.textFailed(SpeechFault::DeviceError);
  EXPECT_EQ(warnings.size(), 3u);
}

TEST_F(QueueTest, AnEngineInErrorIsBuiltAgainAtMostOnceAMinute) {
  queue.speak("a");
  queue.textFailed(SpeechFault::EngineError);
  out.take();
  queue.speak("dropped while broken");
  // While the engine is broken, items are dropped without any calls, and no rebuild happens before
  // 60 s.
  advance(59s);
  queue.speak("still dropped");
  EXPECT_EQ(out.take(), Log{});
  EXPECT_FALSE(queue.busy());

  out.recreateWorks = false;
  advance(1s);
  queue.speak("tries once");
  // At 60 s the next speak tries a rebuild; when it fails, that item goes unsaid and the next try
  // waits another minute.
  EXPECT_EQ(out.take(), Log{"recreate"});
  queue.speak("not again so soon");
  EXPECT_EQ(out.take(), Log{});

  out.recreateWorks = true;
  advance(60s);
  queue.speak("back");
  // A working rebuild lets the item that triggered it play at once; only the first EngineError
  // produced a warning.
  EXPECT_EQ(out.take(), (Log{"recreate", "say back"}));
  EXPECT_EQ(warnings, Log{std::string(speechFaultText(SpeechFault::EngineError))});
}

}  // namespace
}  // namespace tarsel
