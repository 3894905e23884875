// The installation wizard in the station's main frame against the real
// simulator over a pseudo-terminal: live status frames, the commands the pages
// send as the simulator logs them, and its parameter set.
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <fstream>
#include <memory>
#include <regex>

#include "app/station.h"
#include "config/ui/sheet_wizard.h"
#include "config/ui/wizard_page_widgets.h"
#include "link/frames/command_decoder.h"
#include "link/frames/downlink_builders.h"
#include "link/serial/ui/qt_serial_port.h"
#include "link/state_readouts.h"
#include "sim/parameter_store.h"
#include "support/scripted_dialogs.h"
#include "support/sim_process.h"
#include "support/temp_dir.h"
#include "ui/main_frame.h"

namespace tarsel {
namespace {

// Leaves about 7 s of slack beyond the sweep for Next to come back.
constexpr int kSweepWaitMs = 15000;  // the simulator's stick sweep lasts 8 s

// One command as the simulator logged it.
struct Heard {
  // The family name as logged; keep-alive lines are dropped by heard().
  std::string family;
  int code = 0;
  // The raw text between the log's brackets, compared as a string.
  std::string args;
};

// The station with its main frame on the simulator's pseudo-terminal.
struct Rig {
  test::TempDir dir;
  test::SimProcess sim;
  test::ScriptedDialogs dialogs;
  // Built only in start(), after the simulator's pseudo-terminal exists.
  std::unique_ptr<Station> station;
  std::unique_ptr<CMainFrame> frame;

  bool start(const std::vector<std::string>& extra = {}) {
    // The simulator serves a pseudo-terminal at dir/ap at rate 20 with seed 3 and logs to sim.log;
    // extra flags follow these.
    std::vector<std::string> args = {"--pty", (dir / "ap").string(),     "--rate", "20", "--seed", "3",
                                     "--log", (dir / "sim.log").string()};
    args.insert(args.end(), extra.begin(), extra.end());
    // An empty result from sim.start() means no simulator, and then nothing else is built.
    if (sim.start(args).empty()) return false;
    station = std::make_unique<Station>(programPathsFor("/opt/tarsel/tarsel", dir.path().string()), dialogs,
                                        Edition::English, QtSerialPort::factory());
    // COMPORT points at the pseudo-terminal, so openMainLink() opens it through the real Qt serial
    // port.
    station->profile().writeString("Settings", "COMPORT", (dir / "ap").string());
    frame = std::make_unique<CMainFrame>(*station);
    return true;
  }
  bool connect() { return station->openMainLink(); }
  // The teardown order is explicit: hide the wizard, destroy the frame before the station, close
  // the station's links, and stop the simulator last, so the port is closed before its terminal
  // goes away.
  ~Rig() {
    if (frame) wizard().hide();
    frame.reset();
    if (station) station->closeAll();
    sim.stop();
  }

  // The wizard belongs to the frame; valid only after start().
  CSheetWizard& wizard() { return *frame->installationWizard(); }
  void begin() {
    wizard().start();
    wizard().show();
  }
  QAbstractButton* button(QWizard::WizardButton which) { return wizard().button(which); }

  // Every command the simulator heard, keep-alives left out.
  std::vector<Heard> heard() {
    // Re-reads sim.log from the start on each call, keeping only received lines whose fields
    // appear in exactly the order the regex gives.
    std::vector<Heard> out;
    std::ifstream log(dir / "sim.log");
    // Captures family, code and args; the static regex is compiled once for every call.
    static const std::regex rx(
        "\"dir\":\"rx\",\"header\":\"[^\"]*\",\"family\":\"([^\"]*)\",\"code\":([0-9]+),\"args\":\\[([^\\]]*)\\]");
    for (std::string line; std::getline(log, line);) {
      std::smatch m;
      if (std::regex_search(line, m, rx) && m[1] != "keep-alive") out.push_back({m[1], std::stoi(m[2]), m[3]});
    }
    return out;
  }
  // Counts the logged commands with this code, keep-alives already excluded.
  size_t heardCode(int code) {
    size_t n = 0;
    for (const Heard& h : heard()) n += h.code == code;
    return n;
  }
};

void shoot(QWidget& w, const char* name) {
  if (!qEnvironmentVariableIsSet("TARSEL_SCREENSHOTS")) return;
  // Repaints and waits 100 ms so the grab shows the current state.
  w.repaint();
  QTest::qWait(100);
  w.grab().save(qEnvironmentVariable("TARSEL_SCREENSHOTS") + "/" + name);
}

}  // namespace

class SheetWizardTest : public QObject {
  Q_OBJECT

  // Next, once the page allows it.
  static bool next(Rig& r, int to) {
    // Waits up to 10 s for Next to enable; true only if the click lands on the expected page.
    if (!QTest::qWaitFor([&] { return r.button(QWizard::NextButton)->isEnabled(); }, 10000)) return false;
    r.button(QWizard::NextButton)->click();
    return r.wizard().currentId() == to;
  }
  // Goes one page at a time from the current page; from page 0 to 3 it expects 1, 2 and 3 in turn,
  // and stops at the first miss.
  static bool walkTo(Rig& r, int page) {
    for (int id = r.wizard().currentId() + 1; id <= page; ++id)
      if (!next(r, id)) return false;
    return true;
  }

 private slots:
  // Next stays disabled until a status record from the AP itself arrives, and Back is disabled on
  // the first page.
  void startPageEnablesNextOnceStatusArrives() {
    Rig r;
    QVERIFY(r.start());
    r.begin();
    QVERIFY(r.wizard().running());
    QCOMPARE(r.wizard().currentId(), 0);
    QCOMPARE(r.wizard().currentPage()->title(), QString("Start installation"));
    QCOMPARE(r.wizard().startPage()->text(), QString("   Check whether the data has been connected."));
    QVERIFY(!r.button(QWizard::NextButton)->isEnabled());
    QVERIFY(!r.button(QWizard::BackButton)->isEnabled());

    // A played-back record says nothing about the AP.
    AircraftState played;
    // A record with a valid tag and checksum, but played back rather than received, must not
    // enable Next.
    std::copy(AircraftState::kTag.begin(), AircraftState::kTag.end(), played.bytes().begin());
    played.sealChecksum();
    r.station->statePublisher().playState(played);
    QVERIFY(!r.button(QWizard::NextButton)->isEnabled());

    // Only live frames from the simulator enable Next and change the page text.
    QVERIFY(r.connect());
    QTRY_VERIFY(r.button(QWizard::NextButton)->isEnabled());
    QCOMPARE(r.wizard().startPage()->text(), QString("  The data has been connected,please click Next."));
    QCOMPARE(r.wizard().buttons(), kWizardBack | kWizardNext);
    shoot(r.wizard(), "wizard_start.png");

    // Cancel: nothing goes to the AP, and records stop reaching the pages.
    r.wizard().reject();
    QVERIFY(!r.wizard().running());
    // The 300 ms pause gives any stray command time to reach the simulator's log.
    QTest::qWait(300);
    QVERIFY(r.heard().empty());
  }

  void theSevenCaptionsInOrder() {
    Rig r;
    QVERIFY(r.start());
    // Titles are compared exactly, trailing spaces included.
    const char* captions[] = {"Start installation",
                              "Step1: Adjust Transmitter ",
                              "Step2:Check CH5/CH6 channel, set F/S",
                              "Step3:ESC stroke calibration",
                              "Step4:Set craft styles and parameters",
                              "Step5:Check the installing directions of IMU/GPS",
                              "Installation Finished"};
    QCOMPARE(r.wizard().pageIds().size(), qsizetype(7));
    for (int i = 0; i < 7; ++i) QCOMPARE(r.wizard().page(i)->title(), QString(captions[i]));
  }

  void adjustTransmitterSweepHoldsBackAndNextUntilTheSticksRest() {
    Rig r;
    QVERIFY(r.start());
    QVERIFY(r.connect());
    r.begin();
    QVERIFY(walkTo(r, 1));
    CPageWizardVoltage* page = r.wizard().transmitterPage();
    // Waits for the first live readings: the first channel shows its label from before the sweep,
    // and the gauge shows 1 in yellow.
    QTRY_COMPARE(page->channel(0)->text(), QString("中位"));
    QCOMPARE(page->throttle()->text(), QString("7"));
    QCOMPARE(page->gauge()->value(), 1);
    QCOMPARE(page->gaugeColour(), WizardColour::Yellow);
    QTRY_VERIFY(r.button(QWizard::NextButton)->isEnabled());
    QVERIFY(r.button(QWizard::BackButton)->isEnabled());

    // A yes to the question starts the sweep, with one hint whose second member is 5000.
    r.dialogs.answer(true);
    page->adjustButton()->click();
    QCOMPARE(r.dialogs.questions, std::vector<std::string>{"Adjust Transmitter?"});
    QCOMPARE(r.dialogs.hints.size(), size_t(1));
    QCOMPARE(r.dialogs.hints[0].second, 5000);
    // While the sweep runs, both Back and Next are disabled and the channels leave their starting
    // label.
    QTRY_VERIFY(!r.button(QWizard::NextButton)->isEnabled());
    QVERIFY(!r.button(QWizard::BackButton)->isEnabled());
    QTRY_VERIFY(page->channel(0)->text() != QString("中位"));
    shoot(r.wizard(), "wizard_transmitter_sweep.png");
    // Next returns only when the sweep ends; then the first three channels are back to the
    // starting label, and the command went out exactly once.
    QTRY_VERIFY_WITH_TIMEOUT(r.button(QWizard::NextButton)->isEnabled(), kSweepWaitMs);
    QVERIFY(r.button(QWizard::BackButton)->isEnabled());
    for (int i = 0; i < 3; ++i) QCOMPARE(page->channel(i)->text(), QString("中位"));
    QCOMPARE(r.heardCode(117), size_t(1));

    // No: nothing is sent.
    r.dialogs.answer(false);
    page->adjustButton()->click();
    // After a no, 300 ms is enough for any command to reach the log; the count stays at one.
    QTest::qWait(300);
    QCOMPARE(r.heardCode(117), size_t(1));
    QVERIFY(r.button(QWizard::NextButton)->isEnabled());
  }

  void escButtonTogglesTheSettingsState() {
    Rig r;
    QVERIFY(r.start());
    QVERIFY(r.connect());
    r.begin();
    QVERIFY(walkTo(r, 3));
    CPageWizardSan* page = r.wizard().escPage();
    QTRY_COMPARE(page->statusList()->currentRow(), 0);
    QCOMPARE(page->setupButton()->text(), QString("Init Setup"));
    QCOMPARE(page->throttle()->text(), QString("7"));

    // Each click sends one ESC setup command; the button text and the status list's row switch
    // between the two states.
    page->setupButton()->click();
    QTRY_COMPARE(page->setupButton()->text(), QString("Quit Init Setup"));
    QCOMPARE(page->statusList()->currentRow(), kSettingsStateEntry);
    QCOMPARE(r.heardCode(kEscSetupCode), size_t(1));
    shoot(r.wizard(), "wizard_esc.png");

    page->setupButton()->click();
    QTRY_COMPARE(page->setupButton()->text(), QString("Init Setup"));
    QCOMPARE(page->statusList()->currentRow(), 0);
    QCOMPARE(r.heardCode(kEscSetupCode), size_t(2));
  }

  void craftPageReadsOnActivationAndSendsFiveVerifiedWrites() {
    Rig r;
    QVERIFY(r.start());
    QVERIFY(r.connect());
    r.begin();
    QVERIFY(walkTo(r, 3));
    CPageWizardYouMen* page = r.wizard().craftPage();
    // A reply while another page is active leaves the craft page alone.
    r.station->sendCommand(plainCommand(kParameterReadCode));
    QTRY_COMPARE(r.heardCode(kParameterReadCode), size_t(1));
    QTest::qWait(300);
    QVERIFY(page->cellEdit()->text().isEmpty());
    QVERIFY(!page->state().canSend());

    // Entering page 4 sends its own read, raising the count to 2; Send stays disabled until that
    // reply fills the fields.
    QVERIFY(next(r, 4));
    QVERIFY(!page->sendButton()->isEnabled());
    const CraftFields expected = craftFieldsFromSet(sim::ParameterStore::defaultSet());
    QTRY_COMPARE(page->fields(), expected);
    QCOMPARE(r.heardCode(kParameterReadCode), size_t(2));
    QVERIFY(page->sendButton()->isEnabled());

    // A damaged reply is ignored and said so.
    DownlinkBytes damaged = parameterReplyFrame(sim::ParameterStore::defaultSet());
    // One bit of byte 10 flipped; delivery is synchronous, so the status is set at once and the
    // fields are unchanged.
    damaged[10] ^= 0x01;
    r.station->replyConsumers().deliver(DownlinkTag::Par, damaged);
    QCOMPARE(page->statusText(), QString("A damaged parameter reply was ignored."));
    QCOMPARE(page->fields(), expected);

    // Picks a cell count other than the current one, so the write really changes something.
    const QString cells = expected.cellNum == "4" ? "3" : "4";
    page->cellEdit()->setText(cells);
    page->declinationEdit()->setText("-5.6");
    page->sendButton()->click();
    QTRY_COMPARE(page->statusText(), QString("Parameters written and verified."));
    QCOMPARE(page->fields().cellNum, cells.toStdString());
    QCOMPARE(page->fields().declination, std::string("-5.6"));
    shoot(r.wizard(), "wizard_craft.png");

    std::vector<Heard> writes;
    for (const Heard& h : r.heard())
      if (h.code == kParameterGroupCode) writes.push_back(h);
    // The write goes out kCraftWriteRepeats times, each with identical arguments.
    QCOMPARE(writes.size(), size_t(kCraftWriteRepeats));
    for (const Heard& w : writes) QCOMPARE(w.args, writes[0].args);
    // The read on activation, then the verification's read-back.
    QCOMPARE(r.heardCode(kParameterReadCode), size_t(3));

    // Back and forth: the page forgets the set until the AP answers again.
    r.button(QWizard::BackButton)->click();
    QCOMPARE(r.wizard().currentId(), 3);
    QVERIFY(next(r, 4));
    QVERIFY(!page->sendButton()->isEnabled());
    // Send comes back only after the read on re-entry answers, and that answer shows the written
    // cell count held.
    QTRY_VERIFY(page->sendButton()->isEnabled());
    QCOMPARE(page->fields().cellNum, cells.toStdString());
  }

  void aLostWriteIsReportedNotConfirmed() {
    Rig r;
    // With every write lost, the read-back disagrees, and the status must name the field that was
    // not confirmed.
    QVERIFY(r.start({"--lose-writes", "1"}));
    QVERIFY(r.connect());
    r.begin();
    QVERIFY(walkTo(r, 4));
    CPageWizardYouMen* page = r.wizard().craftPage();
    QTRY_VERIFY(page->sendButton()->isEnabled());
    page->cellEdit()->setText(page->fields().cellNum == "4" ? "3" : "4");
    page->sendButton()->click();
    QTRY_VERIFY_WITH_TIMEOUT(page->statusText().startsWith("Parameters not confirmed"), 5000);
    QVERIFY2(page->statusText().contains("Cell Num"), qPrintable(page->statusText()));
  }

  void mountingPageShowsTheAskewImu() {
    Rig r;
    // A tilt of -3,5 given to the simulator must show on the mounting page as "R 3,U 5".
    QVERIFY(r.start({"--mount-tilt", "-3,5"}));
    QVERIFY(r.connect());
    r.begin();
    QVERIFY(walkTo(r, 5));
    QTRY_COMPARE(r.wizard().mountingPage()->attitude()->text(), QString("R 3,U 5"));
    shoot(r.wizard(), "wizard_mounting.png");
  }

  void walkingEveryPageAndFinishSendsOnlyTheCraftPagesRead() {
    Rig r;
    QVERIFY(r.start());
    QVERIFY(r.connect());
    bool walked = false, runningInside = false, modal = false;
    // openInstallationWizard() blocks in the wizard's modal loop, so this zero-delay timer runs
    // inside it. It records whether the wizard is running and modal, walks to the last page and
    // clicks Finish.
    QTimer::singleShot(0, [&] {
      runningInside = r.wizard().running();
      modal = QApplication::activeModalWidget() == &r.wizard();
      walked = walkTo(r, 6);
      r.button(QWizard::FinishButton)->click();
    });
    r.frame->openInstallationWizard();
    QVERIFY(walked);
    QVERIFY(runningInside);
    QVERIFY(modal);
    QVERIFY(!r.wizard().running());
    QVERIFY(!r.wizard().isVisible());
    QTest::qWait(500);
    // After 500 ms, the log holds only the craft page's read on activation: walking the pages and
    // finishing sends nothing else.
    const std::vector<Heard> heard = r.heard();
    QCOMPARE(heard.size(), size_t(1));
    QCOMPARE(heard[0].code, int(kParameterReadCode));

    // The next run starts again from the first page.
    int firstPage = -1;
    // Reads the page id inside the second modal run, then cancels it.
    QTimer::singleShot(0, [&] {
      firstPage = r.wizard().currentId();
      r.wizard().reject();
    });
    r.frame->openInstallationWizard();
    QCOMPARE(firstPage, 0);
  }
};

}  // namespace tarsel

QTEST_MAIN(tarsel::SheetWizardTest)
#include "sheet_wizard_test.moc"
