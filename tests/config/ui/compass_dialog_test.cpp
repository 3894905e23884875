/*
 * Runs the compass alignment dialog against a simulated AP through both alignment steps and a
 * save, checking the commands it sends, their timing, the samples it keeps and what its plot
 * draws. The Rig owns the simulator, the reply consumers the dialog registers with, and a 20 ms
 * pump that advances the AP and pushes its output back. The dialog sends through the function
 * links() returns, which records each frame with its send time and passes it straight to the AP.
 * Replies reach the consumers through the downlink parser on the serial path, or directly by tag
 * on the WiFi path, so corruption is tested both ways.
 */
#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "config/ui/compass_dialog.h"
#include "link/frames/command_decoder.h"
#include "link/frames/downlink_builders.h"
#include "link/frames/downlink_parser.h"
#include "sim/simulated_ap.h"
#include "support/scripted_dialogs.h"

namespace tarsel {
namespace {

using B = CompassButton;

// True for the Par tag and the three Mg tags; only these are handed to the dialog, on either path,
// so every other frame the AP emits is dropped here.
bool isCompassReply(DownlinkTag t) {
  return t == DownlinkTag::Par || t == DownlinkTag::Mg1 || t == DownlinkTag::Mg2 || t == DownlinkTag::Mg3;
}

// A simulated AP behind the dialog, its time running ten times faster than the
// clock so the rings fill in a second. On the serial line its frames go
// through the station's parser; over WiFi they are handed on by tag, unchecked.
struct Rig : DownlinkFrameSink {
  test::ScriptedDialogs dialogs;
  ReplyConsumers consumers;
  sim::SimulatedAp ap;
  // Holds this rig as its sink, so each frame the parser accepts comes back through onFrame.
  DownlinkParser parser{*this};
  bool wifi = false;
  // Every command frame the dialog sent, in order; sentAt holds the clock reading for each, index
  // for index, because links() pushes both together.
  std::vector<CommandFrame> sent;
  std::vector<qint64> sentAt;
  QElapsedTimer clock;
  size_t wholeSamples = 0;    // sample frames the AP sent undamaged
  size_t damagedReplies = 0;  // "$PAR" frames the corruption struck
  QTimer pump;

  // The clock and the pump start at once, so the AP is already running and being drained when the
  // dialog is built; each timeout advances the simulator by 0.2 and then delivers what it
  // produced.
  explicit Rig(const sim::SimConfig& config = {}) : ap(config) {
    clock.start();
    pump.setInterval(20);
    QObject::connect(&pump, &QTimer::timeout, [this] {
      ap.tick(0.2);
      deliver();
    });
    pump.start();
  }

  // Serial path only: reached just for frames the parser passes on, and of those only compass
  // replies go on to the consumers.
  void onFrame(DownlinkTag tag, std::span<const uint8_t> frame, uint64_t) override {
    if (isCompassReply(tag)) consumers.deliver(tag, frame);
  }

  void deliver() {
    for (sim::OutgoingFrame& o : ap.takeOutput()) {
      // Lost frames and non-compass tags are skipped before counting, so both counters cover only
      // replies that could reach the dialog.
      if (o.lost || !isCompassReply(o.tag)) continue;
      // The dialog may never hold more samples than this count, since a damaged sample frame must
      // not add one.
      if ((o.tag == DownlinkTag::Mg2 || o.tag == DownlinkTag::Mg3) && o.corruptedBytes == 0) ++wholeSamples;
      if (o.tag == DownlinkTag::Par && o.corruptedBytes) ++damagedReplies;
      // A datagram is known by its tag text; a damaged tag is no compass frame.
      if (wifi && std::string_view(reinterpret_cast<const char*>(o.bytes.data()), 4) == tagText(o.tag))
        consumers.deliver(o.tag, o.bytes);
      else if (!wifi)
        parser.feed(o.bytes);
    }
  }

  // Each frame is copied into a zero-filled CommandFrame, stamped with the rig clock, fed to the
  // AP and reported as sent.
  ParameterLinks links() {
    return {consumers, dialogs, [this](std::span<const uint8_t> f) {
              CommandFrame frame{};
              std::copy(f.begin(), f.end(), frame.begin());
              sent.push_back(frame);
              sentAt.push_back(clock.elapsed());
              ap.receive(f);
              return true;
            }};
  }

  // Counts byte-for-byte matches among the sent frames.
  size_t count(const CommandFrame& f) const { return size_t(std::count(sent.begin(), sent.end(), f)); }
};

// The parameter read and the compass end command, compared whole against what the dialog sent.
const CommandFrame kRead = plainCommand(kParameterReadCode);
const CommandFrame kEnd = plainCommand(kCompassEndCode);

// Writes a screenshot only when TARSEL_SCREENSHOTS is set, into that directory, so an ordinary run
// leaves no files.
void shoot(QWidget& w, const char* name) {
  if (qEnvironmentVariableIsSet("TARSEL_SCREENSHOTS"))
    w.grab().save(qEnvironmentVariable("TARSEL_SCREENSHOTS") + "/" + name);
}

}  // namespace

class CompassDialogTest : public QObject {
  Q_OBJECT
 private slots:
  // The dialog counts as open only while shown: once hidden, delivering a Par reply finds zero
  // consumers that take it.
  void layoutAndFocus() {
    Rig r;
    CompassDialog d(r.links());
    QVERIFY(!d.isOpen());
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    QCOMPARE(d.windowTitle(), QString("Magnetic Compass Alignment"));
    QCOMPARE(d.button(B::Horizontal)->text(), QString("Horizontal Alignment"));
    QCOMPARE(d.button(B::Vertical)->text(), QString("Vertical Alignment"));
    QCOMPARE(d.button(B::Save)->text(), QString("  Save   Alignment"));
    // Focus settles on a later turn of the event loop, hence the retrying compare.
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(d.button(B::Horizontal)));
    QVERIFY(d.plotView()->width() >= 400 && d.plotView()->height() >= 400);
    QVERIFY(d.isOpen());
    d.hide();
    QVERIFY(!d.isOpen());
    // Closed, it takes no replies.
    ParameterSet set{};
    QCOMPARE(r.consumers.deliver(DownlinkTag::Par, parameterReplyFrame(set)), size_t(0));
  }

  void bothStepsAndSaveAgainstTheAp() {
    Rig r;
    CompassDialog d(r.links());
    d.resize(460, 520);
    d.show();
    // Horizontal sends exactly one command at once, then disables itself and Save until the step
    // is under way.
    d.button(B::Horizontal)->click();
    QCOMPARE(r.sent.size(), size_t(1));
    QCOMPARE(r.sent[0], bytePairCommand(9, 'W'));
    QVERIFY(!d.button(B::Horizontal)->isEnabled());
    QVERIFY(!d.button(B::Save)->isEnabled());
    // The read follows the start command after a delay: the gap between the two send times must
    // fall in [500, 1500) ms, so a read sent at once, or one sent far too late, fails.
    QTRY_COMPARE(r.count(kRead), size_t(1));
    const qint64 gap = r.sentAt[1] - r.sentAt[0];
    QVERIFY2(gap >= 500 && gap < 1500, qPrintable(QString::number(gap)));
    QVERIFY(d.button(B::Vertical)->isEnabled());
    // Step 1 begins only once a reply to that read arrives.
    QTRY_COMPARE(d.alignment().step(), 1);
    // A whole turn.
    QTRY_VERIFY(d.alignment().xySamples().size() >= 110);
    // The horizontal step fills XY alone; ZY stays empty until the vertical step.
    QVERIFY(d.alignment().zySamples().empty());
    QVERIFY(d.statusText().startsWith("XY="));

    d.button(B::Vertical)->click();
    QTRY_COMPARE(d.alignment().step(), 2);
    QTRY_VERIFY(d.alignment().zySamples().size() >= 110);
    QTRY_VERIFY(d.alignment().hasPlotValues());
    // Gives the view a moment to repaint before it is grabbed.
    QTest::qWait(50);
    shoot(d, "compass_dialog.png");
    {
      const QImage plot = d.plotView()->grab().toImage();
      // The plot is drawn in the largest centred square; 2 px inside its top-left corner must be
      // white, and a point near the top centre must be green (0, 125, 0).
      const int side = std::min(plot.width(), plot.height());
      const QPoint corner((plot.width() - side) / 2 + 2, (plot.height() - side) / 2 + 2);
      QCOMPARE(plot.pixelColor(corner), QColor(Qt::white));
      QCOMPARE(plot.pixelColor(plot.width() / 2, corner.y() + 3), QColor(0, 125, 0));
      // Counts strongly red and strongly blue pixels; at least 100 of each shows that both colours
      // were drawn in quantity.
      int red = 0, blue = 0;
      for (int y = 0; y < plot.height(); ++y)
        for (int x = 0; x < plot.width(); ++x) {
          const QColor c = plot.pixelColor(x, y);
          red += c.red() > 200 && c.green() < 80 && c.blue() < 80;
          blue += c.blue() > 200 && c.red() < 80 && c.green() < 80;
        }
      QVERIFY2(red >= 100 && blue >= 100, qPrintable(QString("%1 red, %2 blue").arg(red).arg(blue)));
    }

    d.button(B::Save)->click();
    // A save clears both sample sets, sends exactly one end command and leaves the AP saved; after
    // 300 ms there is still only one end command, so it is not repeated.
    QTRY_COMPARE(d.statusText(), QString("Save Alignment Successful"));
    QVERIFY(d.alignment().xySamples().empty());
    QVERIFY(d.alignment().zySamples().empty());
    QCOMPARE(r.count(kEnd), size_t(1));
    QVERIFY(r.ap.compass().saved());
    QTest::qWait(300);
    QCOMPARE(r.count(kEnd), size_t(1));
    QCOMPARE(d.noteText(), QString());
  }

  // Every write to the AP is lost, so each step click must end with the not-running status and
  // step 0, and with no step done nothing ends or saves.
  void aLostStepIsNeverASuccess() {
    sim::SimConfig lossy;
    lossy.loseWritesProbability = 1.0;
    Rig r(lossy);
    CompassDialog d(r.links());
    d.show();
    for (B b : {B::Horizontal, B::Vertical}) {
      d.button(b)->click();
      QTRY_COMPARE(d.statusText(), QString("Compass alignment is not running"));
      QCOMPARE(d.alignment().step(), 0);
    }
    QCOMPARE(r.count(kEnd), size_t(0));
  }

  void corruptionNeverAddsSamplesOrMovesTheStep() {
    sim::SimConfig noisy;
    // Two percent of frames are corrupted, and the same checks run on the serial path and then on
    // the WiFi path.
    noisy.corruptProbability = 0.02;
    for (bool wifi : {false, true}) {
      Rig r(noisy);
      r.wifi = wifi;
      CompassDialog d(r.links());
      d.show();
      d.button(B::Horizontal)->click();
      // Waits up to 10 s for 30 samples, then checks that every kept sample came from an undamaged
      // frame.
      QTRY_VERIFY_WITH_TIMEOUT(d.alignment().xySamples().size() >= 30, 10000);
      QVERIFY(d.alignment().xySamples().size() <= r.wholeSamples);
      // Reads until one reply comes damaged; none may move the step or the status.
      for (int i = 0; i < 60 && r.damagedReplies == 0; ++i) {
        d.button(B::Horizontal)->click();
        QTRY_VERIFY(d.button(B::Horizontal)->isEnabled());
        QTest::qWait(40);
      }
      // The damaged-reply count and the note are required only over WiFi, where a damaged frame
      // with an intact tag goes straight to the dialog; over serial it passes through the parser
      // first.
      if (wifi) {
        QVERIFY(r.damagedReplies > 0);
        QTRY_VERIFY(!d.noteText().isEmpty());
      }
      QCOMPARE(d.alignment().step(), 1);
      QVERIFY(d.alignment().xySamples().size() <= r.wholeSamples);
    }
  }

  void closingUnsavedAsksAndSendsNothing() {
    // For both answers, rejecting mid-alignment asks exactly one question: a yes closes the
    // dialog, a no keeps it open, and neither sends a frame.
    for (bool yes : {false, true}) {
      Rig r;
      CompassDialog d(r.links());
      d.show();
      d.button(B::Horizontal)->click();
      QTRY_COMPARE(d.alignment().step(), 1);
      const size_t sent = r.sent.size();
      // The answer is queued before reject(), which asks synchronously.
      r.dialogs.answer(yes);
      d.reject();
      QCOMPARE(r.dialogs.questions.size(), size_t(1));
      QCOMPARE(d.isVisible(), !yes);
      QCOMPARE(r.sent.size(), sent);
    }
    // Idle: closes without a question.
    Rig r;
    CompassDialog d(r.links());
    d.show();
    d.reject();
    QVERIFY(!d.isVisible());
    QVERIFY(r.dialogs.questions.empty());
  }
};

}  // namespace tarsel

QTEST_MAIN(tarsel::CompassDialogTest)
#include "compass_dialog_test.moc"
