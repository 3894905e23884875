#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <memory>
#include <string>

#include "voice/alert_monitor.h"
#include "voice/speech_log.h"
#include "voice/speech_queue.h"
#include "voice/station_voice.h"
#include "voice/ui/qt_speech_output.h"
#include "voice/voice_settings.h"

namespace tarsel {

// The station's voice and its alert monitor, made once at start-up: the speech
// engine and tone, the queue between them and the monitor, the optional
// speech log. Every failure is one line on standard error; nothing here waits
// or shows a box.
class VoiceAlerts : public QObject {
  Q_OBJECT
 public:
  struct Options {
    QStringList engines = QtSpeechOutput::defaultEngines();
    std::string speechLog;  // --speech-log FILE; empty: none
  };
  // How often the queue looks at tones that have played out and texts that overran.
  static constexpr int kPollMs = 50;

  // error is set (and the voice still made, without its log) when the log
  // cannot be created.
  VoiceAlerts(const VoiceSettings& settings, AlertMonitor::Divisor fenPin, const Options& options,
              std::string* error = nullptr, QObject* parent = nullptr);
  ~VoiceAlerts() override;

  AlertMonitor& monitor() { return monitor_; }
  Voice& voice() { return voice_; }
  SpeechQueue& queue() { return queue_; }
  QtSpeechOutput& output() { return output_; }

 private:
  std::chrono::milliseconds sinceStart() const { return std::chrono::milliseconds(clock_.elapsed()); }

  QElapsedTimer clock_;
  QtSpeechOutput output_;
  SpeechQueue queue_;
  std::unique_ptr<SpeechLog> log_;
  StationVoice voice_;
  AlertMonitor monitor_;
  QTimer poll_;
};

}  // namespace tarsel
