#include <SDL.h>
#include <signal.h>

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTextToSpeech>
#include <QtTest>
#include <vector>

#include "input/ui/sdl_runtime.h"
#include "support/tone_measure.h"
#include "voice/ui/sdl_tone_player.h"
#include "voice/ui/voice_alerts.h"

namespace tarsel {
namespace {

AircraftState liveFrame(int mode, int satellites) {
  AircraftState s;
  std::copy(AircraftState::kTag.begin(), AircraftState::kTag.end(), s.bytes().begin());
  s.bytes()[53] = uint8_t(mode);
  s.bytes()[24] = uint8_t(satellites);
  s.sealChecksum();
  return s;
}

VoiceSettings everyAlert() {
  VoiceSettings s;
  s.rcState = s.umState = s.zhuanSuState = s.gpsStarState = s.highState = true;
  s.high = s.zhuanSu = 1;
  return s;
}

}  // namespace

class VoiceOutputTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { QCOMPARE(SdlLease::held(), 0); }
  void cleanup() {
    QCOMPARE(SdlLease::held(), 0);
    qunsetenv("SDL_AUDIODRIVER");
  }

  // SDL starts with the first lease and ends with the last, and never takes
  // the signals the station closes on.
  void sdlIsSharedAndLeavesTheSignalsAlone() {
    qputenv("SDL_AUDIODRIVER", "dummy");
    signal(SIGINT, SIG_DFL);
    signal(SIGTERM, SIG_DFL);
    {
      SdlLease audio(SDL_INIT_AUDIO | SDL_INIT_EVENTS);
      QVERIFY2(audio.ok(), audio.error().c_str());
      {
        SdlLease events(SDL_INIT_EVENTS);
        QVERIFY(events.ok());
        QCOMPARE(SdlLease::held(), 2);
      }
      QCOMPARE(SdlLease::held(), 1);
      QVERIFY(SDL_WasInit(SDL_INIT_AUDIO) != 0);
      for (int sig : {SIGINT, SIGTERM}) {
        struct sigaction now {};
        sigaction(sig, nullptr, &now);
        QVERIFY(now.sa_handler == SIG_DFL);
      }
    }
    QVERIFY(SDL_WasInit(SDL_INIT_AUDIO) == 0);
  }

  // SDL's disk driver writes what the device plays to a file, in real time.
  void theToneIs200MsOf750Hz() {
    QTemporaryDir dir;
    const QString file = dir.filePath("tone.raw");
    qputenv("SDL_AUDIODRIVER", "disk");
    qputenv("SDL_DISKAUDIOFILE", file.toLocal8Bit());
    {
      SdlTonePlayer player;
      QElapsedTimer clock;
      clock.start();
      QVERIFY(!player.play(750, 200).has_value());
      QVERIFY2(clock.elapsed() < 150, "the tone must not hold the GUI thread for its length");
      QCOMPARE(SdlLease::held(), 1);
      QTest::qWait(700);
    }
    QFile raw(file);
    QVERIFY(raw.open(QIODevice::ReadOnly));
    const QByteArray bytes = raw.readAll();
    std::vector<int16_t> samples(size_t(bytes.size()) / 2);
    std::memcpy(samples.data(), bytes.constData(), samples.size() * 2);
    const auto m = test::measureTone(samples, SdlTonePlayer::kSampleRate);
    const double ms = double(m.last - m.first) * 1000.0 / SdlTonePlayer::kSampleRate;
    qInfo("disk file: %zu samples, tone %.1f ms at %.2f Hz, peak %d", samples.size(), ms, m.hz, m.peak);
    QVERIFY2(std::abs(ms - 200.0) < 2.0, qPrintable(QString::number(ms)));
    QVERIFY2(std::abs(m.hz - 750.0) < 2.0, qPrintable(QString::number(m.hz)));
    QVERIFY(m.peak > 10000);
  }

  void noAudioDeviceAndNoEngineNeverWait() {
    qputenv("SDL_AUDIODRIVER", "no-such-driver");
    QTemporaryDir dir;
    VoiceAlerts::Options options;
    options.engines = {"no-such-engine"};

    // Without an engine and without a log there is no voice: no alert at all.
    {
      VoiceAlerts silent(
          everyAlert(), [] { return 1; }, options);
      QVERIFY(!silent.output().enginePresent());
      QVERIFY(!silent.voice().present());
      silent.monitor().onState(liveFrame(0, 10));
      QVERIFY(!silent.monitor().fresh());
    }

    // With a log the voice is present: every alert is handed over and logged,
    // and each tone and text is dropped at once.
    options.speechLog = dir.filePath("speech.jsonl").toStdString();
    std::string error;
    VoiceAlerts voice(
        everyAlert(), [] { return 1; }, options, &error);
    QVERIFY(error.empty());
    QVERIFY(voice.voice().present());
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < 20; ++i) voice.monitor().onState(liveFrame(i % 3, i % 2 ? 10 : 3));
    qInfo("20 records without engine or audio device handed over in %lld ms", clock.elapsed());
    // Over twenty event alerts: a tone that held the thread would take 4 s.
    QVERIFY2(clock.elapsed() < 500, qPrintable(QString::number(clock.elapsed())));
    QVERIFY(!voice.queue().busy());
    QCOMPARE(voice.queue().waiting(), size_t(0));
    QFile log(dir.filePath("speech.jsonl"));
    QVERIFY(log.open(QIODevice::ReadOnly));
    const QByteArray lines = log.readAll();
    QVERIFY(lines.contains("{\"say\":\",RC Able\"}") || lines.contains(",\"say\":\",RC Able\"}"));
    QVERIFY(lines.contains(",\"tone\":750,\"ms\":200}"));
    QVERIFY(lines.contains(",\"say\":\",GPS Satellites is 3\"}"));
    QCOMPARE(SdlLease::held(), 0);  // the failed start left nothing behind
  }

  // The engine the station speaks with here. Whatever happens to a text (no
  // audio device), it ends or fails: the queue is never left waiting.
  void theInstalledEngineSpeaksWithoutWaiting() {
    qputenv("SDL_AUDIODRIVER", "dummy");
    VoiceAlerts voice(everyAlert(), [] { return 1; }, {});
    if (!voice.output().enginePresent()) QSKIP("no speech engine installed");
    qInfo("engine %s, locale %s, voice %s", qPrintable(voice.output().engineName()),
          qPrintable(voice.output().localeName()), qPrintable(voice.output().voiceName()));
    if (QTextToSpeech::availableEngines().contains("flite")) QCOMPARE(voice.output().engineName(), QString("flite"));
    QCOMPARE(voice.output().localeName().left(2), QString("en"));
    QElapsedTimer clock;
    clock.start();
    // Six alerts, each a tone and a text: held for their length they would take
    // over 1.2 s (the first tone also opens the audio device).
    for (int i = 1; i <= 6; ++i) voice.monitor().onState(liveFrame(i % 2, 10));
    qInfo("6 alerts through the engine handed over in %lld ms", clock.elapsed());
    QVERIFY2(clock.elapsed() < 500, qPrintable(QString::number(clock.elapsed())));
    QTRY_VERIFY_WITH_TIMEOUT(!voice.queue().busy() && voice.queue().waiting() == 0, 30000);
  }
};

}  // namespace tarsel

QTEST_MAIN(tarsel::VoiceOutputTest)
#include "voice_output_test.moc"
