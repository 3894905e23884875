/*
 * Builds the station's voice at start-up and ties its parts together. Members are made in
 * declaration order, so the clock runs before the queue and log that read it, and the output
 * exists before the queue that drives it. Faults and the chosen engine go to standard error as
 * single lines. From then on a 50 ms timer polls the queue.
 */
#include "voice/ui/voice_alerts.h"

#include <cstdio>

namespace tarsel {
namespace {

// Every report, including the queue's own warnings, goes to standard error with a "tarsel: "
// prefix.
void warn(const std::string& line) {
  std::fprintf(stderr, "tarsel: %s\n", line.c_str());
}

// An empty path means no log and no error; otherwise a failed open passes its reason to error when
// the caller gave one.
std::unique_ptr<SpeechLog> openLog(const std::string& path, SpeechLog::Clock clock, std::string* error) {
  if (path.empty()) return nullptr;
  std::string why;
  auto log = SpeechLog::open(path, std::move(clock), why);
  if (!log && error) *error = why;
  return log;
}

}  // namespace

VoiceAlerts::VoiceAlerts(const VoiceSettings& settings, AlertMonitor::Divisor fenPin, const Options& options,
                         std::string* error, QObject* parent)
    : QObject(parent),
      clock_([] {
        // Started here in the initializer, because the queue and log lambdas built just after it
        // call sinceStart().
        QElapsedTimer t;
        t.start();
        return t;
      }()),
      output_(settings, options.engines),
      queue_(
          output_, [this] { return sinceStart(); }, warn),
      log_(openLog(
          options.speechLog, [this] { return sinceStart(); }, error)),
      voice_(&queue_, output_.enginePresent(), log_.get()),
      monitor_(voice_, settings, std::move(fenPin)) {
  // Set only now, because output_ is constructed before queue_ exists.
  output_.setQueue(&queue_);
  // Without an engine the fault goes to the queue instead of the engine line.
  if (!output_.enginePresent())
    queue_.reportFault(SpeechFault::NoEngine);
  else
    warn("speech: engine " + output_.engineName().toStdString() + ", locale " + output_.localeName().toStdString() +
         ", voice " + output_.voiceName().toStdString());
  // The engine plays in its own format: a chosen one is kept in the file, and said once.
  AudioFormat format;
  // A nonzero "Format" is only reported; an index off kAudioFormats gives its number, e.g. 40
  // gives "40 (not a format)".
  if (settings.format != 0)
    warn("speech: \"Format\" " +
         (audioFormatAt(settings.format, format) ? std::string(format.name)
                                                 : std::to_string(settings.format) + " (not a format)") +
         " is kept; the engine chooses its own format");
  connect(&poll_, &QTimer::timeout, this, [this] { queue_.poll(); });
  poll_.start(kPollMs);
}

VoiceAlerts::~VoiceAlerts() {
  // Members are destroyed in reverse order, so queue_ goes before output_; detaching here means
  // output_ holds no pointer to it by then.
  output_.setQueue(nullptr);
}

}  // namespace tarsel
