/*
 * Tests the parameters and mixing dialogs against a simulated AP: reads fill the fields, writes
 * count as success only when the read-back matches, and bad input, a closed link, silence and
 * damaged replies never do. The Rig's send function records each frame and hands it to the AP at
 * once, then schedules the AP's Par and Pur replies onto the consumers 5 ms later, passing each
 * through an optional damage function first. The guard object is the context of that timer. The
 * last tests build a full Station and main frame instead, to check that the Settings menu opens
 * each dialog modally.
 */
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "app/station.h"
#include "config/ui/mixing_dialog.h"
#include "config/ui/parameters_dialog.h"
#include "link/frames/downlink_frames.h"
#include "sim/simulated_ap.h"
#include "support/fake_serial_port.h"
#include "support/scripted_dialogs.h"
#include "support/temp_dir.h"
#include "ui/main_frame.h"

namespace tarsel {
namespace {

// A simulated AP behind the dialogs: each frame sent reaches it at once, and
// what it answers is handed to the reply consumers as the dispatcher would,
// on the next turn of the event loop.
struct Rig {
  test::ScriptedDialogs dialogs;
  ReplyConsumers consumers;
  sim::SimulatedAp ap;
  explicit Rig(const sim::SimConfig& config = {}) : ap(config) {}
  // With connected false, the send function records nothing and returns false; with answering
  // false, every reply is dropped, so the dialog meets silence.
  bool connected = true;
  bool answering = true;
  std::vector<CommandFrame> sent;
  // Applied to each reply frame on its way: a damaged line.
  std::function<void(DownlinkBytes&)> damage;

  // The AP's output is taken right after this one frame, so each scheduled batch holds only the
  // answer to it; the batch is captured by value and delivered later.
  ParameterLinks links() {
    return {consumers, dialogs, [this](std::span<const uint8_t> f) {
              if (!connected) return false;
              CommandFrame frame{};
              std::copy(f.begin(), f.end(), frame.begin());
              sent.push_back(frame);
              ap.receive(f);
              std::vector<sim::OutgoingFrame> out = ap.takeOutput();
              // The 5 ms delay makes every reply arrive after send() or get() has returned, so the
              // dialog is seen busy in between.
              QTimer::singleShot(5, &guard, [this, out]() mutable {
                for (sim::OutgoingFrame& o : out) {
                  // Only parameter and mixing replies pass; the damage function, if set, is
                  // applied to the bytes before delivery.
                  if ((o.tag != DownlinkTag::Par && o.tag != DownlinkTag::Pur) || !answering) continue;
                  if (damage) damage(o.bytes);
                  consumers.deliver(o.tag, o.bytes);
                }
              });
              return true;
            }};
  }
  // Replies still on their way go with the rig.
  QObject guard;

  size_t count(uint8_t code) const {
    size_t n = 0;
    // A frame counts when it starts with '$' 'W' and its byte 5 equals code, so reads and writes
    // are told apart by that byte alone.
    for (const CommandFrame& f : sent) n += f[5] == code && f[0] == '$' && f[1] == 'W';
    return n;
  }
};

// Looks up a field widget by its label; the cast gives null when the widget is not of that kind.
QLineEdit* edit(ParametersDialog& d, std::string_view label) {
  return qobject_cast<QLineEdit*>(d.fieldWidget(label));
}
QComboBox* list(ParametersDialog& d, std::string_view label) {
  return qobject_cast<QComboBox*>(d.fieldWidget(label));
}

}  // namespace

class ParameterDialogsTest : public QObject {
  Q_OBJECT
 private slots:
  // The expected texts are the simulator's default set as the dialog shows it. The user-speed edit
  // and the hidden-mode fields stay hidden, and one Get sends exactly one read.
  void getFillsEveryFieldFromTheAp() {
    Rig r;
    ParametersDialog d(r.links());
    d.show();
    QVERIFY(!d.busy());
    d.get();
    QTRY_VERIFY(!d.busy());
    QCOMPARE(d.statusText(), QString("Parameters read from the AP."));
    QCOMPARE(edit(d, "Roll Sensitivity")->text(), QString("60"));
    QCOMPARE(edit(d, "Magnetic Declin")->text(), QString("-3.0"));
    QCOMPARE(edit(d, "Cell Num")->text(), QString("4"));
    QCOMPARE(list(d, "Aircraft Type")->currentText(), QString("Quad-Rotor X "));
    QCOMPARE(list(d, "Max Flight Speed")->currentText(), QString("6.0 m/s"));
    QCOMPARE(list(d, "Acceleration Control")->currentText(), QString("Common"));
    QVERIFY(!d.userSpeedEdit()->isVisible());
    QVERIFY(!edit(d, "Roll I")->isVisible());
    QCOMPARE(r.count(kParameterReadCode), size_t(1));
  }

  // Typing 4721 into Cell Num switches get() into hidden mode synchronously, before any reply; the
  // reply then replaces 4721 with the AP's 4, while the hidden fields stay shown.
  void cellNum4721OpensTheHiddenModeAndTheReplyOverwritesIt() {
    Rig r;
    ParametersDialog d(r.links());
    d.show();
    QVERIFY(!edit(d, "Verticl stable")->isVisible());
    edit(d, "Cell Num")->setText("4721");
    d.get();
    QVERIFY(d.hiddenMode());
    for (const char* label :
         {"Roll I", "Pitch I", "Rotate P", "Rotate D", "Attitude Sensitivity", "Verticl stable", "THR I"})
      QVERIFY2(edit(d, label)->isVisible(), label);
    QVERIFY(list(d, "Protection")->isVisible());
    QVERIFY(list(d, "Motor Arming")->isVisible());
    QTRY_VERIFY(!d.busy());
    QCOMPARE(edit(d, "Cell Num")->text(), QString("4"));
    QCOMPARE(edit(d, "Verticl stable")->text(), QString("150"));
    QCOMPARE(list(d, "Protection")->currentText(), QString("Enable"));
    if (qEnvironmentVariableIsSet("TARSEL_SCREENSHOTS")) {
      d.adjustSize();
      d.grab().save(qEnvironmentVariable("TARSEL_SCREENSHOTS") + "/parameters_dialog.png");
    }
  }

  void aRefusedSendSendsNothing() {
    Rig r;
    ParametersDialog d(r.links());
    d.show();
    d.get();
    QTRY_VERIFY(!d.busy());
    const size_t before = r.sent.size();
    struct Case {
      const char* label;
      const char* text;
    };
    // Each round starts from a fresh Get, so only the one edited field is bad. send() must refuse
    // before writing, name that field first and end with "Nothing was sent.", without ever going
    // busy.
    for (const Case& c : {Case{"Roll Sensitivity", "256"}, Case{"Cell Num", "4721"}, Case{"Magnetic Declin", "27"},
                          Case{"PTZ Roll Sensitivity", ""}, Case{"Throttle Sensitivity", "ten"}}) {
      d.get();
      QTRY_VERIFY(!d.busy());
      edit(d, c.label)->setText(c.text);
      d.send();
      QVERIFY2(d.statusText().startsWith(QString(c.label) + ":"), qPrintable(d.statusText()));
      QVERIFY(d.statusText().endsWith("Nothing was sent."));
      QVERIFY(!d.busy());
    }
    // No parameter group write ever left the dialog.
    QCOMPARE(r.count(kParameterGroupCode), size_t(0));
    QVERIFY(r.sent.size() > before);  // only the reads
  }

  // A sensitivity and a user-defined maximum speed are sent. The dialog stays busy, with its first
  // push button disabled, until the read-back matches; then the AP's own stored reply bytes hold
  // the new values.
  void sendIsVerifiedAndOnlyAMatchIsSuccess() {
    Rig r;
    ParametersDialog d(r.links());
    d.show();
    d.get();
    QTRY_VERIFY(!d.busy());
    edit(d, "Roll Sensitivity")->setText("71");
    list(d, "Max Flight Speed")->setCurrentIndex(kUserDefinedSpeedIndex);
    QVERIFY(d.userSpeedEdit()->isVisible());
    d.userSpeedEdit()->setText("4.52");
    d.send();
    QVERIFY(d.busy());
    QVERIFY(!d.findChild<QPushButton*>()->isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(!d.busy(), 5000);
    QCOMPARE(d.statusText(), QString("Parameters written and verified."));
    QCOMPARE(r.ap.parameters().replyByte(38), 71);
    QCOMPARE(r.ap.parameters().replyByte(32), 113);
    // The edit is refilled from the read-back, which shows the 4.52 entered as 4.5.
    QCOMPARE(d.userSpeedEdit()->text(), QString("4.5"));
    if (qEnvironmentVariableIsSet("TARSEL_SCREENSHOTS"))
      d.grab().save(qEnvironmentVariable("TARSEL_SCREENSHOTS") + "/parameters_verified.png");
  }

  // The status names each unconfirmed field with the value sent and the value the AP holds, and
  // the edit keeps the entered 99 instead of taking the read-back.
  void aMismatchNamesTheFieldAndKeepsTheEdit() {
    // Replies still come, but the AP holds its set whatever is written.
    sim::SimConfig lossy;
    lossy.loseWritesProbability = 1.0;
    Rig r(lossy);
    ParametersDialog d(r.links());
    d.show();
    d.get();
    QTRY_VERIFY(!d.busy());
    edit(d, "Pitch Sensitivity")->setText("99");
    d.send();
    QTRY_VERIFY_WITH_TIMEOUT(!d.busy(), 5000);
    QVERIFY2(
        d.statusText().contains("not confirmed") && d.statusText().contains("Pitch Sensitivity (sent 99, AP holds 60)"),
        qPrintable(d.statusText()));
    QCOMPARE(edit(d, "Pitch Sensitivity")->text(), QString("99"));
  }

  void silenceAndDamageAreNeverASuccess() {
    Rig r;
    ParametersDialog d(r.links());
    d.show();
    d.get();
    QTRY_VERIFY(!d.busy());
    // From here on, each reply has one bit of byte 20 flipped, so no reply is valid.
    r.damage = [](DownlinkBytes& b) { b[20] ^= 0x10; };
    edit(d, "Roll Sensitivity")->setText("70");
    d.send();
    QTRY_VERIFY_WITH_TIMEOUT(!d.busy(), 6000);
    QCOMPARE(d.statusText(), QString("Parameters written, not confirmed: no valid answer from the AP."));
    // One read for the earlier Get plus three read-backs for the write before it reports no valid
    // answer; the edit keeps the value that was sent.
    QCOMPARE(r.count(kParameterReadCode), size_t(1 + 3));
    QCOMPARE(edit(d, "Roll Sensitivity")->text(), QString("70"));

    // A damaged reply to Get fills nothing and says so.
    edit(d, "Roll Sensitivity")->setText("5");
    d.get();
    // The ignored-reply note shows first; the dialog then still waits out its second and reports
    // no answer, and it leaves the field as typed.
    QTRY_COMPARE(d.statusText(), QString("A damaged parameter reply was ignored."));
    QTRY_VERIFY_WITH_TIMEOUT(!d.busy(), 3000);
    QCOMPARE(d.statusText(), QString("Get: no answer from the AP within 1 s."));
    QCOMPARE(edit(d, "Roll Sensitivity")->text(), QString("5"));
  }

  // With no reply seen yet, send() asks first, and a no sends nothing. Nine edits are set to 4 so
  // that there is something to send.
  void sendBeforeAnyReplyAsksAndWithoutAConnectionSaysSo() {
    Rig r;
    ParametersDialog d(r.links());
    d.show();
    for (const char* label :
         {"Roll Sensitivity", "Pitch Sensitivity", "Magnetic Declin", "PTZ Roll Sensitivity", "PTZ Pitch Sensitivity",
          "Sway Compensation", "Throttle Sensitivity", "Cell Num", "Ctrl Type"})
      edit(d, label)->setText("4");
    r.dialogs.answer(false);
    d.send();
    QCOMPARE(r.dialogs.questions.size(), size_t(1));
    QCOMPARE(r.sent.size(), size_t(0));
    // The send function now refuses, so a yes still ends with the no-connection status and the
    // dialog not busy.
    r.connected = false;
    r.dialogs.answer(true);
    d.send();
    QCOMPARE(d.statusText(), QString("No data connection is open: nothing was sent."));
    QVERIFY(!d.busy());
  }

  // Default asks exactly one question and shows the AP's factory set. With replies dropped, it
  // times out with its own "Default:" status.
  void defaultAsksThenReadsTheFactorySet() {
    Rig r;
    ParametersDialog d(r.links());
    d.show();
    r.dialogs.answer(true);
    d.defaults();
    QCOMPARE(r.dialogs.questions, std::vector<std::string>{"Default Parameters?"});
    QTRY_VERIFY_WITH_TIMEOUT(!d.busy(), 3000);
    QCOMPARE(d.statusText(), QString("The AP's factory parameters are shown."));
    QCOMPARE(edit(d, "Roll Sensitivity")->text(), QString("60"));
    r.answering = false;
    r.dialogs.answer(true);
    d.defaults();
    QTRY_VERIFY_WITH_TIMEOUT(!d.busy(), 3000);
    QCOMPARE(d.statusText(), QString("Default: no answer from the AP within 1 s."));
  }

  void theOpenFlagLastsWhileShown() {
    Rig r;
    {
      ParametersDialog d(r.links());
      // A parameter reply is taken only while the dialog is shown; the mixing dialog likewise
      // takes a Pur reply once shown.
      QCOMPARE(r.consumers.deliver(DownlinkTag::Par, parameterReplyFrame({})), size_t(0));
      d.show();
      QCOMPARE(r.consumers.deliver(DownlinkTag::Par, parameterReplyFrame({})), size_t(1));
      d.hide();
      QCOMPARE(r.consumers.deliver(DownlinkTag::Par, parameterReplyFrame({})), size_t(0));
    }
    MixingDialog m(r.links());
    m.show();
    QCOMPARE(r.consumers.deliver(DownlinkTag::Pur, mixingReplyFrame({})), size_t(1));
  }

  void theSettingsMenuOpensEachDialogModallyWithItsFlag() {
    test::TempDir dir;
    test::ScriptedDialogs dialogs;
    test::FakeSerialPortMaker ports;
    // A full Station with fake serial ports and a temporary profile directory, so the real menu
    // path is used.
    Station station{programPathsFor("/opt/tarsel/tarsel", dir.path().string()), dialogs, Edition::English,
                    ports.factory()};
    CMainFrame frame(station);
    struct Case {
      const char* item;
      const char* title;
      DownlinkTag tag;
      DownlinkBytes reply;
    };
    for (const Case& c : {Case{"Parameters(&P)", "Parameters", DownlinkTag::Par, parameterReplyFrame({})},
                          Case{"Mixing Define(&E)", "Extend Parameters", DownlinkTag::Pur, mixingReplyFrame({})}}) {
      QString title;
      size_t takenWhileOpen = 0;
      // trigger() runs the dialog modally and returns only once it closes, so this 50 ms timer
      // fires inside the modal loop. It reads the title, delivers one reply while the dialog is
      // open, and closes it.
      QTimer::singleShot(50, [&] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
          title = modal->windowTitle();
          takenWhileOpen = station.replyConsumers().deliver(c.tag, c.reply);
          modal->close();
        }
      });
      QVERIFY(frame.action(c.item));
      frame.action(c.item)->trigger();
      QCOMPARE(title, QString(c.title));
      QCOMPARE(takenWhileOpen, size_t(1));
      // After closing, the same reply finds no taker.
      QCOMPARE(station.replyConsumers().deliver(c.tag, c.reply), size_t(0));
    }
  }

  void mixingSendsFourColumnsApartThenVerifies() {
    Rig r;
    MixingDialog d(r.links());
    std::vector<int> waits;
    // Replaces the dialog's pause so each wait is recorded and still really waited.
    d.setWait([&](int ms) {
      waits.push_back(ms);
      QTest::qWait(ms);
    });
    d.show();
    d.get();
    QTRY_VERIFY(!d.busy());
    QCOMPARE(d.cell(1, 1)->text(), QString("100"));
    QCOMPARE(d.cell(2, 1)->text(), QString("-100"));
    d.cell(4, 2)->setText("128");
    d.cell(7, 3)->setText("-127");
    d.send();
    QTRY_VERIFY_WITH_TIMEOUT(!d.busy(), 5000);
    QCOMPARE(d.statusText(), QString("Mixing table written and verified."));
    // Four 100 ms waits, and six frames in all: the Get's frame, then the five frames send()
    // produced, their byte 5 codes in exactly this order.
    QCOMPARE(waits, (std::vector<int>{100, 100, 100, 100}));
    std::vector<uint8_t> codes;
    for (const CommandFrame& f : r.sent) codes.push_back(f[5]);
    QCOMPARE(codes, (std::vector<uint8_t>{142, 138, 139, 140, 141, 142}));
    // Cell (4, 2) lands at mixing()[2][4] on the AP, and the 128 typed there is held as -128.
    QCOMPARE(int(r.ap.parameters().mixing()[2][4]), -128);
    if (qEnvironmentVariableIsSet("TARSEL_SCREENSHOTS"))
      d.grab().save(qEnvironmentVariable("TARSEL_SCREENSHOTS") + "/mixing_dialog.png");

    // 129 is outside the range the message gives, so nothing is sent and the count stays at six.
    d.cell(0, 0)->setText("129");
    d.send();
    QCOMPARE(d.statusText(), QString("M1 THR(%): enter a whole number from -127 to 128. Nothing was sent."));
    QCOMPARE(r.sent.size(), size_t(6));
  }
};

}  // namespace tarsel

QTEST_MAIN(tarsel::ParameterDialogsTest)
#include "parameter_dialogs_test.moc"
