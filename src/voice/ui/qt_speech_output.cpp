/*
 * Adapts QTextToSpeech to the SpeechOutput interface: texts go to the engine and tones to a tone
 * player, while the engine's state changes become end, failure or poll reports on queue_ when it
 * is set. The engine is picked from an ordered list of names, the empty name meaning the platform
 * default, and the chosen engine gets English and the voice, rate and volume from the settings.
 */
#include "voice/ui/qt_speech_output.h"

#include <QLocale>
#include <QTextToSpeech>
#include <QVoice>

namespace tarsel {

// The preferred installed engine comes first, then the empty name for the default, so createEngine
// falls back to the default.
QStringList QtSpeechOutput::defaultEngines() {
  std::vector<std::string> installed;
  for (const QString& e : QTextToSpeech::availableEngines()) installed.push_back(e.toStdString());
  const std::string preferred = preferredSpeechEngine(installed);
  QStringList engines;
  if (!preferred.empty()) engines << QString::fromStdString(preferred);
  engines << QString();
  return engines;
}

QtSpeechOutput::QtSpeechOutput(const VoiceSettings& settings, QStringList engines, QObject* parent)
    : QObject(parent), settings_(settings), engines_(std::move(engines)) {
  createEngine();
}

QtSpeechOutput::~QtSpeechOutput() = default;

bool QtSpeechOutput::createEngine() {
  // The old engine is released before any new one is built, so a failed rebuild leaves no engine
  // and enginePresent false.
  tts_.reset();
  engine_.clear();
  const QStringList installed = QTextToSpeech::availableEngines();
  for (const QString& name : engines_) {
    // The default engine only exists when some engine is installed.
    if (name.isEmpty() ? installed.isEmpty() : !installed.contains(name)) continue;
    auto tts = name.isEmpty() ? std::make_unique<QTextToSpeech>() : std::make_unique<QTextToSpeech>(name);
    // An engine that comes up in Error is skipped and the next name is tried.
    if (tts->state() == QTextToSpeech::Error) continue;
    tts_ = std::move(tts);
    engine_ = tts_->engine();
    break;
  }
  if (!tts_) return false;
  connect(tts_.get(), &QTextToSpeech::stateChanged, this, [this](QTextToSpeech::State s) { stateChanged(int(s)); });
  applySettings();
  return true;
}

void QtSpeechOutput::applySettings() {
  // The alert texts are English.
  const QList<QLocale> locales = tts_->availableLocales();
  auto english =
      std::find_if(locales.begin(), locales.end(), [](const QLocale& l) { return l.language() == QLocale::English; });
  if (english != locales.end() && tts_->locale().language() != QLocale::English) tts_->setLocale(*english);
  // "Speech" counts among this engine's voices; past the end the default stays.
  const QList<QVoice> voices = tts_->availableVoices();
  if (settings_.speech >= 0 && settings_.speech < voices.size()) tts_->setVoice(voices[settings_.speech]);
  if (auto rate = speechRate(settings_.rate)) tts_->setRate(*rate);
  if (auto volume = speechVolume(settings_.volume)) tts_->setVolume(*volume);
}

bool QtSpeechOutput::enginePresent() const {
  return tts_ != nullptr;
}

QString QtSpeechOutput::localeName() const {
  return tts_ ? tts_->locale().name() : QString();
}

QString QtSpeechOutput::voiceName() const {
  return tts_ ? tts_->voice().name() : QString();
}

// speaking_ separates the Ready that ends a text this output started, reported as textEnded, from
// any other Ready, which only polls the queue.
void QtSpeechOutput::stateChanged(int state) {
  if (state == QTextToSpeech::Speaking) return;
  const bool wasSpeaking = speaking_;
  speaking_ = false;
  if (!queue_) return;
  if (state == QTextToSpeech::Error) {
    queue_->textFailed(SpeechFault::EngineError);
  } else if (state == QTextToSpeech::Ready && wasSpeaking) {
    queue_->textEnded();
  } else if (state == QTextToSpeech::Ready) {
    queue_->poll();  // a stopped text let go: what waits may start
  }
}

std::optional<SpeechFault> QtSpeechOutput::startTone(int hz, int ms) {
  return tone_.play(hz, ms);
}

bool QtSpeechOutput::textIdle() const {
  return !tts_ || (tts_->state() != QTextToSpeech::Speaking && tts_->state() != QTextToSpeech::Paused);
}

std::optional<SpeechFault> QtSpeechOutput::startText(const std::string& text) {
  if (!tts_) return SpeechFault::NoEngine;
  if (tts_->state() == QTextToSpeech::Error) return SpeechFault::EngineError;
  // speaking_ is set before say because the engine may change state during the call; an immediate
  // Error clears it and is returned as the fault.
  speaking_ = true;
  tts_->say(QString::fromStdString(text));
  if (tts_->state() == QTextToSpeech::Error) {
    speaking_ = false;
    return SpeechFault::EngineError;
  }
  return std::nullopt;
}

void QtSpeechOutput::stopText() {
  if (tts_) tts_->stop();
}

bool QtSpeechOutput::recreateEngine() {
  return createEngine();
}

}  // namespace tarsel
