#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>

#include "voice/speech_queue.h"
#include "voice/ui/sdl_tone_player.h"
#include "voice/voice_settings.h"

class QTextToSpeech;

namespace tarsel {

// The queue's devices: the platform's text-to-speech engine and the SDL tone.
// Only the queue calls say(), and only when the engine is Ready: a say() while
// speaking would cut the text before it off.
class QtSpeechOutput : public QObject, public SpeechOutput {
  Q_OBJECT
 public:
  // The engines tried in order; an empty name is the platform's default.
  static QStringList defaultEngines();

  QtSpeechOutput(const VoiceSettings& settings, QStringList engines = defaultEngines(), QObject* parent = nullptr);
  ~QtSpeechOutput() override;

  // Ends and failures of texts are reported to it.
  void setQueue(SpeechQueue* queue) { queue_ = queue; }

  bool enginePresent() const;
  QString engineName() const { return engine_; }
  QString localeName() const;
  QString voiceName() const;

  std::optional<SpeechFault> startTone(int hz, int ms) override;
  bool textIdle() const override;
  std::optional<SpeechFault> startText(const std::string& text) override;
  void stopText() override;
  bool recreateEngine() override;

 private:
  bool createEngine();
  void applySettings();
  void stateChanged(int state);

  VoiceSettings settings_;
  QStringList engines_;
  QString engine_;
  std::unique_ptr<QTextToSpeech> tts_;
  SdlTonePlayer tone_;
  SpeechQueue* queue_ = nullptr;
  bool speaking_ = false;
};

}  // namespace tarsel
