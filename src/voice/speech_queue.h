#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <variant>

namespace tarsel {

// Why nothing was heard.
enum class SpeechFault { NoEngine, NoAudioDevice, EngineError, DeviceError };
std::string_view speechFaultText(SpeechFault fault);

// The devices the queue plays on. Every call returns at once.
class SpeechOutput {
 public:
  virtual ~SpeechOutput() = default;
  // Starts the tone; a fault when it cannot play.
  virtual std::optional<SpeechFault> startTone(int hz, int ms) = 0;
  // Whether the engine is free to take a text (a stopped text may still be ending).
  virtual bool textIdle() const = 0;
  // Starts the text; a fault when it cannot be spoken. Its end is reported
  // through SpeechQueue::textEnded.
  virtual std::optional<SpeechFault> startText(const std::string& text) = 0;
  virtual void stopText() = 0;
  // A new engine in place of one in error; false when that failed too.
  virtual bool recreateEngine() = 0;
};

// Plays tones and texts strictly one after the other, on an injected clock:
// the next item starts only once the previous one has finished or failed.
class SpeechQueue {
 public:
  using Clock = std::function<std::chrono::milliseconds()>;
  // One line per kind of fault, the first time it happens.
  using Warn = std::function<void(const std::string&)>;

  // A flapping input must not leave minute-old alerts to hear: beyond this many
  // waiting items the oldest go.
  static constexpr size_t kMaxWaiting = 16;
  // A text still speaking after the longer of these is stopped.
  static constexpr std::chrono::milliseconds kMinTextTime{10000};
  static constexpr std::chrono::milliseconds kTimePerCharacter{200};
  // An engine in error is built again at most this often.
  static constexpr std::chrono::milliseconds kEngineRetry{60000};

  SpeechQueue(SpeechOutput& output, Clock clock, Warn warn);

  void tone(int hz, int ms);
  // An empty text says nothing.
  void speak(std::string text);

  // The output's report that the current text has ended, spoken or not.
  void textEnded();
  void textFailed(SpeechFault fault);
  // Called often (a timer): ends tones that have played out, stops texts that
  // overran, starts what waits.
  void poll();

  // A fault found outside the queue (no engine at start-up), warned about once with the rest.
  void reportFault(SpeechFault kind) { fault(kind); }

  size_t waiting() const { return items_.size(); }
  uint64_t dropped() const { return dropped_; }
  bool busy() const { return playing_ != Playing::Nothing; }

  static std::chrono::milliseconds textTimeLimit(const std::string& text);

 private:
  struct Tone {
    int hz;
    int ms;
  };
  using Item = std::variant<Tone, std::string>;
  enum class Playing { Nothing, Tone, Text };

  void add(Item item);
  void pump();
  void fault(SpeechFault kind);

  SpeechOutput& output_;
  Clock clock_;
  Warn warn_;
  std::deque<Item> items_;
  uint64_t dropped_ = 0;
  Playing playing_ = Playing::Nothing;
  std::chrono::milliseconds until_{0};
  bool engineBroken_ = false;
  std::chrono::milliseconds brokenAt_{0};
  std::set<SpeechFault> warned_;
  bool pumping_ = false;
};

}  // namespace tarsel
