/*
 * Drives the main window of a station built on a fake serial port and a temporary data folder, and
 * checks both what the operator sees and what leaves the station. Each slot builds its own Fixture
 * or Station, so no state carries from one test to the next. Where a map page is used, it is set
 * on the station before the frame is built. Records made by record() go through the station's
 * state publisher or straight into updateFromState, and reach the panels, the map page and the
 * recorder. The scripted dialogs keep every question, message, hint and fatal box and answer as
 * the test tells them, which lets close and shutdown be checked for the order of their steps.
 */
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDockWidget>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include "app/station.h"
#include "config/ui/compass_dialog.h"
#include "input/ui/station_joystick.h"
#include "link/keep_alive.h"
#include "record/photo_data.h"
#include "record/recording_file.h"
#include "support/downlink_capture.h"
#include "support/fake_recording_disk.h"
#include "support/fake_serial_port.h"
#include "support/recording_map_page.h"
#include "support/scripted_dialogs.h"
#include "support/temp_dir.h"
#include "ui/flight_control_panel.h"
#include "ui/flight_data_bar.h"
#include "ui/flight_data_pages.h"
#include "ui/hint_window.h"
#include "ui/main_frame.h"
#include "ui/readout_field.h"

namespace tarsel {
namespace {

// Remembers each map call and whether a data connection was open at that moment.
class RecordingMap : public MapPage {
 public:
  // Holds the station by reference so each call can ask it about the connection; the station must
  // outlive this map.
  explicit RecordingMap(Station& station) : station_(station) {}
  // Logs every call and always answers true. The connection flag is read at the moment of the
  // call, which lets closingRunsItsStepsInOrder tell whether getLookAt arrived before the
  // connection closed.
  bool call(std::string_view function, const std::vector<std::string>& args) override {
    calls.push_back({std::string(function), args, station_.isDataConnectionOpen()});
    return true;
  }
  struct Call {
    std::string function;
    std::vector<std::string> args;
    // The state of the data connection when the call arrived, not when the test reads it back.
    bool connectionOpen;
  };
  std::vector<Call> calls;

 private:
  Station& station_;
};

// A station on a fake serial port, with its data kept in a temporary folder.
struct Fixture {
  // Members are built in declaration order and destroyed in reverse, so the folder, the dialogs
  // and the port maker exist before the station and outlive it.
  test::TempDir dir;
  test::ScriptedDialogs dialogs;
  test::FakeSerialPortMaker ports;
  // Uses dir, dialogs and ports above, which are already built because they are declared first.
  Station station{programPathsFor("/opt/tarsel/tarsel", dir.path().string()), dialogs, Edition::English,
                  ports.factory()};

  // Writes the serial device name into the profile before any test opens the main link.
  Fixture() { station.profile().writeString("Settings", "COMPORT", "/dev/fake-ap"); }
  // Opens the main link and then returns the port the maker holds, so call this before touching
  // ports.port.
  test::FakeSerialPort& openSerial() {
    station.openMainLink();
    return *ports.port;
  }
};

// Remembers whether the main window was still on screen when each message came.
struct WindowWatchingDialogs : test::ScriptedDialogs {
  // Samples the window's visibility before passing the message on, so each entry shows the window
  // as it stood when the message was raised. A null window counts as not shown.
  void showMessage(std::string_view text, MessageIcon icon) override {
    windowShown.push_back(window && window->isVisible());
    ScriptedDialogs::showMessage(text, icon);
  }
  // Set by the test once the frame exists; while it is null, every message records false.
  QWidget* window = nullptr;
  std::vector<bool> windowShown;
};

// Builds a state record from the "$STP" start and two fixed bytes, then each (offset, value) pair
// overwrites its byte. Pairs are applied in order, so a later pair at the same offset wins.
AircraftState record(std::initializer_list<std::pair<size_t, uint8_t>> bytes) {
  AircraftState s;
  std::memcpy(s.bytes().data(), "$STP", 4);
  s.bytes()[26] = 12;
  s.bytes()[27] = 13;
  for (auto [offset, value] : bytes) s.bytes()[offset] = value;
  // Must run after every byte is set; sealing any earlier would leave a checksum that no longer
  // covers the overrides.
  s.sealChecksum();
  return s;
}

}  // namespace

class MainFrameTest : public QObject {
  Q_OBJECT

 private slots:
  void titleMenusAndBars() {
    Fixture f;
    CMainFrame frame(f.station);
    frame.show();
    QCOMPARE(frame.windowTitle(), QString("Verra GCS for Multi-Rotor"));
    // Each item is looked up by its exact text, accelerator included; QVERIFY2 prints the text
    // that was not found.
    for (const char* item : {"Open Com Data Connetion(&R)", "Open Wifi Data Connetion(&W)",
                             "Close Data Connection(&C)", "Quit(&X)", "ToolBar(&T)", "Status bar", "Flight Data(&F)",
                             "Dashboard(&K)", "NAV POS Bar(&P)", "Zero Gyro(&G)",
                             "Capture Transmitter Centre point(&N)", "Adjust Transmitter(&C)", "1 Minute Data(&D)",
                             "Alignment", "Capture Roll", "Capture Pitch", "About (&A)..."})
      QVERIFY2(frame.action(item), item);
    QCOMPARE(frame.action("Open Com Data Connetion(&R)")->shortcut(), QKeySequence(Qt::Key_F2));
    // The Settings menu keeps its own order, the Steadicam submenu last.
    QStringList settingsItems;
    // Walks the menu bar for Settings and flattens it one submenu deep. Submenu entries are
    // indented by two spaces, so the nesting shows in the comparison.
    for (QAction* a : frame.menuBar()->actions())
      if (a->text() == "Settings(&S)")
        for (QAction* item : a->menu()->actions()) {
          settingsItems << item->text();
          if (item->menu())
            for (QAction* sub : item->menu()->actions()) settingsItems << "  " + sub->text();
        }
    QCOMPARE(settingsItems,
             QStringList({"Capture Transmitter Centre point(&N)", "Zero Gyro(&G)", "Adjust Transmitter(&C)",
                          "Mangnetic Compass (&M)", "Parameters(&P)", "Mixing Define(&E)", "Installation Guide(&I)",
                          "1 Minute Data(&D)", "Steadicam", "  Alignment", "  Capture Roll", "  Capture Pitch"}));
    // The dashboard shows at start; the flight data bar, the NAV POS bar and
    // the playback bar wait.
    QVERIFY(frame.dashboardDock()->isVisible());
    QVERIFY(!frame.flightDataDock()->isVisible());
    QVERIFY(!frame.navPosDock()->isVisible());
    QVERIFY(!frame.playbackBar()->isVisible());
  }

  void compassItemRunsTheAlignmentModally() {
    Fixture f;
    CMainFrame frame(f.station);
    frame.show();
    bool seen = false;
    // The compass dialog runs modally, so trigger() below does not return until the dialog closes.
    // A zero-delay timer runs inside that nested loop, finds the dialog, checks it and rejects it.
    QTimer::singleShot(0, [&] {
      auto* d = qobject_cast<CompassDialog*>(QApplication::activeModalWidget());
      QVERIFY(d);
      seen = true;
      QCOMPARE(d->windowTitle(), QString("Magnetic Compass Alignment"));
      QVERIFY(d->isOpen());
      d->reject();
    });
    frame.action("Mangnetic Compass (&M)")->trigger();
    // If the dialog were not modal, no event loop would have run before this check, the timer
    // would not have fired, and seen would still be false.
    QVERIFY(seen);
  }

  void setPanelsAndTheViewTicks() {
    Fixture f;
    CMainFrame frame(f.station);
    frame.show();
    // The three arguments apply to the flight data, NAV POS and dashboard docks in that order. The
    // checks below show kShow, kKeep and kHide on them, and the View menu ticks follow the docks.
    frame.setPanels(CMainFrame::kShow, CMainFrame::kKeep, CMainFrame::kHide);
    QVERIFY(frame.flightDataDock()->isVisible());
    QVERIFY(!frame.navPosDock()->isVisible());
    QVERIFY(!frame.dashboardDock()->isVisible());
    QVERIFY(frame.action("Flight Data(&F)")->isChecked());
    QVERIFY(!frame.action("Dashboard(&K)")->isChecked());

    frame.action("NAV POS Bar(&P)")->trigger();
    QVERIFY(frame.navPosDock()->isVisible());

    // Opening a live connection: set-panels(1, 2, 1); closing WiFi: (0, 2, 2).
    frame.setPanels(CMainFrame::kHide, CMainFrame::kKeep, CMainFrame::kKeep);
    // Opening the connection shows flight data and the dashboard, and leaves NAV POS as the
    // trigger above set it.
    f.station.openWifiDataConnection();
    QVERIFY(frame.flightDataDock()->isVisible());
    QVERIFY(frame.dashboardDock()->isVisible());
    QVERIFY(frame.navPosDock()->isVisible());
    f.station.closeDataConnection();
    QVERIFY(!frame.flightDataDock()->isVisible());
    QVERIFY(frame.dashboardDock()->isVisible());
  }

  void tabTogglesTheFlightDataBar() {
    Fixture f;
    CMainFrame frame(f.station);
    frame.show();
    // Tab and Shift+Tab in the altitude edit are taken by the frame rather than moving focus; each
    // press flips the flight data dock.
    QTest::keyClick(frame.controlPanel()->altitudeEdit(), Qt::Key_Tab);
    QVERIFY(frame.flightDataDock()->isVisible());
    QTest::keyClick(frame.controlPanel()->altitudeEdit(), Qt::Key_Tab);
    QVERIFY(!frame.flightDataDock()->isVisible());
    QTest::keyClick(frame.controlPanel()->altitudeEdit(), Qt::Key_Backtab, Qt::ShiftModifier);
    QVERIFY(frame.flightDataDock()->isVisible());
    QTest::keyClick(frame.controlPanel()->altitudeEdit(), Qt::Key_Backtab, Qt::ShiftModifier);
    QVERIFY(!frame.flightDataDock()->isVisible());

    // Ctrl+Z, Ctrl+Y and a bare C typed in the same edit become frame signals; the counters check
    // that each fires once per press.
    int undos = 0, redos = 0, centres = 0;
    connect(&frame, &CMainFrame::undoRequested, [&] { ++undos; });
    connect(&frame, &CMainFrame::redoRequested, [&] { ++redos; });
    connect(&frame, &CMainFrame::focusAircraftRequested, [&] { ++centres; });
    QTest::keyClick(frame.controlPanel()->altitudeEdit(), Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(frame.controlPanel()->altitudeEdit(), Qt::Key_Y, Qt::ControlModifier);
    QTest::keyClick(frame.controlPanel()->altitudeEdit(), Qt::Key_C);
    QCOMPARE(undos, 1);
    QCOMPARE(redos, 1);
    QCOMPARE(centres, 1);
  }

  // The map's own commands: the File menu's modes, "Focus Aircraft(&C)" and
  // its key, and toolbar positions 9 to 11 between two separators.
  void mapCommandsFromMenusToolbarAndKey() {
    Fixture f;
    // Records the name and arguments of each page call, and is set before the frame is built.
    test::RecordingMapPage map;
    f.station.setMapPage(map);
    CMainFrame frame(f.station);
    frame.show();

    // Separators are recorded as "-" so their places are checked too.
    QStringList fileItems;
    for (QAction* a : frame.menuBar()->actions())
      if (a->text() == "File(&F)")
        for (QAction* item : a->menu()->actions()) fileItems << (item->isSeparator() ? "-" : item->text());
    // Only the tail from Close Data Connection onwards is compared, so items placed before it do
    // not affect the check.
    QCOMPARE(fileItems.mid(fileItems.indexOf("Close Data Connection(&C)")),
             QStringList({"Close Data Connection(&C)", "Goole Earth(&E)", "Goole Maps(&M)", "-", "Quit(&X)"}));
    QVERIFY(frame.action("Focus Aircraft(&C)"));

    QToolBar* bar = frame.findChild<QToolBar*>("toolBar");
    QList<QAction*> tools = bar->actions();
    // The first tool's object name matches the first map function it calls below, and it must
    // follow a separator.
    int first = tools.indexOf(bar->findChild<QAction*>("setplanetrud"));
    QVERIFY(first > 0);
    QVERIFY(tools[first - 1]->isSeparator());
    QStringList tips;
    // Three tools in a row, each with a tooltip starting with a space; a separator then closes the
    // group, and the About tool comes next.
    for (int i = first; i < first + 3; ++i) tips << tools[i]->toolTip();
    QCOMPARE(tips, QStringList({" Path View Style", " Extend path to grade", " View from top"}));
    QVERIFY(tools[first + 3]->isSeparator());
    QCOMPARE(tools[first + 4]->toolTip(), QString(" About the GCS"));
    QVERIFY(!tools[first]->icon().isNull());

    // Three tools, the Focus Aircraft menu item and the C key give five calls in this order; the
    // menu item and the key both call setplanetomap.
    for (int i = first; i < first + 3; ++i) tools[i]->trigger();
    frame.action("Focus Aircraft(&C)")->trigger();
    QTest::keyClick(frame.controlPanel()->altitudeEdit(), Qt::Key_C);
    QCOMPARE(map.functions(),
             std::vector<std::string>({"setplanetrud", "setplanetrud3d", "setV90", "setplanetomap", "setplanetomap"}));
    // None of these commands passes arguments to the page.
    for (const auto& call : map.calls) QVERIFY(call.args.empty());
  }

  void aRecordReachesRecorderPanelsAndMap() {
    Fixture f;
    RecordingMap map(f.station);
    f.station.setMapPage(map);
    // Written before readSettings so the station picks up the 30 m altitude offset.
    f.station.profile().writeInt("WayPoint", "AltitudeGPS", 30);
    f.station.readSettings();
    CMainFrame frame(f.station);
    frame.show();
    // The flight data dock starts hidden and is shown here before its readouts are read.
    frame.flightDataDock()->show();

    // Hour 20 shows 28; vibrate 215 shows U-D15 on red; throttle 192 shows 7;
    // flight mode 15 selects "Manual Set Altitude"; altitude 1234 dm is 123 m.
    AircraftState s = record({{28, 20}, {56, 215}, {35, 192}, {75, 15}, {48, 0xD2}, {49, 0x04}, {31, 5}, {96, 0x0D}});
    // The checks follow with no wait, so the test relies on this call reaching the panels, the map
    // and the recorder's queue before it returns.
    f.station.statePublisher().publishState(s);

    auto* page = frame.flightDataBar()->flightDataPage();
    QVERIFY(page->findChild<ReadoutField*>("gpsTime")->text().endsWith("28:00:00"));
    QCOMPARE(page->findChild<ReadoutField*>("vibrate")->text(), QString("U-D15"));
    QCOMPARE(page->findChild<ReadoutField*>("vibrate")->palette().color(QPalette::Window), QColor(255, 0, 0));
    QCOMPARE(page->findChild<ReadoutField*>("throttle")->text(), QString("7"));
    QCOMPARE(frame.controlPanel()->flightModeBox()->currentText(), QString("Manual Set Altitude"));
    QCOMPARE(frame.controlPanel()->findChild<ReadoutField*>("altitude")->text(), QString("Altitude 123 m"));

    QCOMPARE(frame.apVersion(), 100013);
    QCOMPARE(frame.apStoredWaypoints(), 5);
    // One record gives one map call, setplane, and its third argument is the altitude printed with
    // six decimals.
    QCOMPARE(map.calls.size(), size_t(1));
    QCOMPARE(map.calls[0].function, std::string("setplane"));
    QCOMPARE(map.calls[0].args[2], std::string("153.000000"));  // 123 m + the 30 m offset

    // The recorder has the record queued, byte for byte.
    f.station.recorder().setBaseFolder(f.station.paths().dataFolder);
    QCOMPARE(f.station.recorder().flush(), size_t(1));
    auto recordings = std::filesystem::directory_iterator(f.dir / "Hj");
    std::string written = test::readFile(recordings->path());
    // The file is exactly one 99-byte record, equal to the published bytes.
    QCOMPARE(written.size(), size_t(99));
    QVERIFY(std::memcmp(written.data(), s.bytes().data(), 99) == 0);
  }

  void keepAliveChoosesItsFrameByControlModeAndJoystick() {
    Fixture f;
    CMainFrame frame(f.station);
    test::FakeSerialPort& port = f.openSerial();
    // Completes the pending write and returns the bytes of the most recent one as a vector for
    // comparison.
    auto sent = [&port]() {
      port.completeWrite();
      return std::vector<uint8_t>(port.writes.back().begin(), port.writes.back().end());
    };
    // neutral is the frame the test expects with sticks centred; zeros is the all-zero frame sent
    // when there is no usable record.
    const CommandFrame neutral = keepAliveFrame(1, false);
    const CommandFrame zeros{};

    frame.sendKeepAlive();  // no record yet
    QVERIFY(sent() == std::vector<uint8_t>(zeros.begin(), zeros.end()));

    // With byte 53 at 1 the neutral frame is sent; with 11, further down, the frame goes back to
    // zeros.
    f.station.statePublisher().publishState(record({{53, 1}}));
    frame.sendKeepAlive();
    QVERIFY(sent() == std::vector<uint8_t>(neutral.begin(), neutral.end()));

    // A ticked box with no joystick to read steers nothing: the neutral sticks stay.
    QVERIFY(!frame.joystick().present());
    frame.controlPanel()->joystickBox()->setChecked(true);
    frame.sendKeepAlive();
    QVERIFY(sent() == std::vector<uint8_t>(neutral.begin(), neutral.end()));

    frame.controlPanel()->joystickBox()->setChecked(false);
    f.station.statePublisher().publishState(record({{53, 11}}));
    frame.sendKeepAlive();
    QVERIFY(sent() == std::vector<uint8_t>(zeros.begin(), zeros.end()));
    // The timer behind these sends fires every 1000 ms and is already running.
    QCOMPARE(frame.keepAliveTimer().interval(), 1000);
    QVERIFY(frame.keepAliveTimer().isActive());
  }

  void aPromptAnsweredNoSendsNothing() {
    Fixture f;
    CMainFrame frame(f.station);
    test::FakeSerialPort& port = f.openSerial();
    // answer(false) makes the scripted dialog say No to the next question, so the gyro command is
    // never written.
    f.dialogs.answer(false);
    frame.action("Zero Gyro(&G)")->trigger();
    QCOMPARE(f.dialogs.questions.back(), std::string("Zero Gyro?"));
    QVERIFY(port.writes.empty());

    // With Yes, the transmitter adjustment writes a single frame whose byte 5 is 117.
    f.dialogs.answer(true);
    frame.action("Adjust Transmitter(&C)")->trigger();
    QCOMPARE(port.writes.size(), size_t(1));
    QCOMPARE(port.writes[0][5], uint8_t(117));
  }

  void closingRunsItsStepsInOrder() {
    Fixture f;
    RecordingMap map(f.station);
    f.station.setMapPage(map);
    WifiSettings loopback;
    // The peer is the loopback address on port 9; local port 0 lets the system choose the local
    // port.
    loopback.peer = {0x7F000001u, 9};
    loopback.localPort = 0;
    QVERIFY(f.station.startWifiLink(loopback));
    f.station.startRecorder();
    // Kept in a unique_ptr so the frame can be destroyed after close, and what its destruction
    // leaves in the profile can then be checked.
    auto frame = std::make_unique<CMainFrame>(f.station);
    frame->show();
    f.openSerial();
    // Fifty records with byte 29 set to 0 through 49 are queued for the recorder before the close.
    for (int i = 0; i < 50; ++i) f.station.statePublisher().publishState(record({{29, uint8_t(i)}}));

    QVERIFY(frame->close());
    // The page was asked for its view while the connection was still open,
    // then the connection closed and both threads ended, the recorder only
    // after writing every queued record.
    QVERIFY(!map.calls.empty());
    QCOMPARE(map.calls.back().function, std::string("getLookAt"));
    QVERIFY(map.calls.back().connectionOpen);
    QVERIFY(!f.station.isDataConnectionOpen());
    QVERIFY(f.station.wifiLink().threadEnded());
    QVERIFY(f.station.recorder().finished());
    auto recording = std::filesystem::directory_iterator(f.dir / "Hj")->path();
    // 50 records of 99 bytes make 4950 bytes, so no queued record was dropped.
    QCOMPARE(std::filesystem::file_size(recording), uintmax_t(50 * 99));

    // Destroying the frame stores the window placement; this frame, shown without a placement, is
    // stored as maximised.
    frame.reset();
    QCOMPARE(placementFrom(f.station.profile().getBinary("Options", "Position")).kind,
             WindowPlacement::Kind::Maximised);
  }

  // A vanished serial device: the box is shown, the event loop ends, and the
  // program's end runs the close sequence without asking about the path.
  void aFatalFailureEndsThroughTheCloseSequence() {
    Fixture f;
    // Started before the frame and before any record is published.
    f.station.startRecorder();
    CMainFrame frame(f.station);
    frame.show();
    // Gives the path a point, so the close sequence has a path it could ask about.
    f.station.path().append(SkywayPoint{});
    test::FakeSerialPort& port = f.openSerial();
    for (int i = 0; i < 30; ++i) f.station.statePublisher().publishState(record({{29, uint8_t(i)}}));
    // The read failure raises exactly one fatal box through the scripted dialogs.
    port.failRead();
    QCOMPARE(f.dialogs.fatals.size(), size_t(1));

    frame.shutDownStation();  // as main does once the event loop has ended
    QVERIFY(f.dialogs.questions.empty());
    QVERIFY(f.station.recorder().finished());
    auto recording = std::filesystem::directory_iterator(f.dir / "Hj")->path();
    // 30 records of 99 bytes make 2970 bytes: every record published before the failure was
    // written.
    QCOMPARE(std::filesystem::file_size(recording), uintmax_t(30 * 99));
    // A close after shutDownStation still returns true and still asks nothing.
    QVERIFY(frame.close());
    QVERIFY(f.dialogs.questions.empty());
  }

  // The recorder fails on its own thread; the status bar says so within a second
  // and says it is over once space returns and the waiting records are written.
  void recordingFailureShowsInTheStatusBarUntilSpaceReturns() {
    // Declared before f, so it is destroyed after the station that was given it.
    test::FakeRecordingDisk disk;
    Fixture f;
    f.station.recorder().setDisk(disk);
    // Filled before the recorder starts and before any record arrives.
    disk.fill();
    f.station.startRecorder();
    CMainFrame frame(f.station);
    frame.show();
    QCOMPARE(frame.statusBar()->currentMessage(), QString("Ready"));

    // updateFromState is called directly rather than through the publisher. Byte 29 numbers the 52
    // records from 0 to 51.
    for (int i = 0; i < 52; ++i) frame.updateFromState(record({{29, uint8_t(i)}}));
    // The failure is seen on the recorder's own thread, so the test polls for up to 30 s before it
    // reads the status bar.
    QTRY_VERIFY_WITH_TIMEOUT(f.station.recorder().status().failing, 30000);
    QTRY_COMPARE_WITH_TIMEOUT(frame.statusBar()->currentMessage(),
                              QString::fromUtf8("Recording failed: disk full \u2014 52 records waiting"), 1000);

    disk.free();
    QTRY_COMPARE_WITH_TIMEOUT(frame.statusBar()->currentMessage(),
                              QString("Recording resumed: every waiting record is written"), 30000);
    // Once space returns, all 52 waiting records are written, none lost and none doubled.
    QCOMPARE(f.station.recorder().recordsWritten(), uint64_t(52));
    std::string recording = test::readFile(f.station.recorder().status().path);
    QCOMPARE(recording.size(), size_t(52 * 99));
    // Byte 29 of each 99-byte record, at i * 99 + 29, confirms the order; for example, record 3 is
    // checked at offset 3 * 99 + 29 = 326.
    for (int i = 0; i < 52; ++i) QCOMPARE(int(uint8_t(recording[size_t(i) * 99 + 29])), i);
    // The callback given to shutDown ignores the duration it receives.
    f.station.shutDown([](std::chrono::milliseconds) {});
  }

  // Closing while the disk is full: the close completes, and before the window
  // goes the operator reads how many records are lost and in which file.
  void closingWhileRecordingFailsNamesTheLostRecords() {
    test::TempDir dir;
    WindowWatchingDialogs dialogs;
    test::FakeRecordingDisk disk;
    // Built without a port factory, since this test never opens a link.
    Station station(programPathsFor("/opt/tarsel/tarsel", dir.path().string()), dialogs);
    station.recorder().setDisk(disk);
    station.recorder().setDrainLimit({2, std::chrono::milliseconds(1)});
    disk.fill();
    station.startRecorder();
    CMainFrame frame(station);
    // Given the frame so that each message records whether the window was still visible.
    dialogs.window = &frame;
    frame.show();
    for (int i = 0; i < 5; ++i) frame.updateFromState(record({{29, uint8_t(i)}}));

    QVERIFY(frame.close());
    QVERIFY(!frame.isVisible());
    QVERIFY(station.recorder().finished());
    QCOMPARE(dialogs.messages.size(), size_t(1));
    QCOMPARE(dialogs.windowShown, std::vector<bool>{true});
    // The text gives the count, 5, and the full path built from dataFolder, "Hj/" and the
    // recorder's file name.
    QCOMPARE(dialogs.messages[0].text, "Recording failed: disk full. 5 records could not be written to " +
                                           station.paths().dataFolder + "Hj/" + station.recorder().fileName() +
                                           " and are lost.");
  }

  void placementFromTheStoredPosition() {
    Fixture f;
    CMainFrame placed(f.station);
    // The four numbers are left, top, right and bottom, so the frame lands at (10, 20) and is
    // sized 410 - 10 = 400 by 320 - 20 = 300.
    placed.showPlaced(placementFrom(encodePlacement(10, 20, 410, 320)));
    QCOMPARE(placed.pos(), QPoint(10, 20));
    QCOMPARE(placed.size(), QSize(400, 300));
    QVERIFY(!placed.isMaximized());

    CMainFrame maximised(f.station);
    maximised.showPlaced(placementFrom(maximisedPlacement()));
    QVERIFY(maximised.isMaximized());

    CMainFrame normal(f.station);
    // With no stored placement, the frame is shown normally and is not maximised.
    normal.showPlaced(placementFrom(std::nullopt));
    QVERIFY(normal.isVisible());
    QVERIFY(!normal.isMaximized());
  }

  // The photo reports take the locked radius field until the next status
  // record; photo data that cannot be written is told in the hint window,
  // which holds nothing back.
  void photoReportsShowOnThePanel() {
    // Passes each hint both to the scripted record and to the frame's own hint window, so the
    // window receives the text in this test.
    struct HintingDialogs : test::ScriptedDialogs {
      void showHint(std::string_view text, int milliseconds) override {
        ScriptedDialogs::showHint(text, milliseconds);
        frame->showHint(QString::fromUtf8(text.data(), qsizetype(text.size())), milliseconds);
      }
      CMainFrame* frame = nullptr;
    };
    test::TempDir dir;
    const std::filesystem::path home = dir / "home";
    HintingDialogs dialogs;
    test::FakeSerialPortMaker ports;
    // The home folder does not exist yet, so the first photo-data write fails.
    Station station(programPathsFor("/opt/tarsel/tarsel", home.string()), dialogs, Edition::English, ports.factory());
    test::RecordingMapPage map;
    station.setMapPage(map);
    CMainFrame frame(station);
    dialogs.frame = &frame;
    frame.resize(1000, 700);
    frame.show();
    QVERIFY(station.openMainLink());
    auto* field = frame.controlPanel()->findChild<ReadoutField*>("lockedRadius");
    // Appends a "$" after each frame before feeding it to the fake port.
    auto receive = [&](test::Bytes frameBytes) { ports.port->receive(frameBytes + test::bytesOf("$")); };
    auto photoData = [](uint16_t number) {
      // A photo data frame carrying the photo number as a 16-bit value at offset 5.
      return test::makeFrame(DownlinkTag::Quza, [&](test::Bytes& f) { test::putU16(f, 5, number); });
    };

    // A Paed frame with number 12 and two floats sets the field to "Photo Num 12" and makes one
    // setPic call on the map.
    receive(test::makeFrame(DownlinkTag::Paed, [](test::Bytes& f) {
      test::putU16(f, 5, 12);
      test::putF32(f, 7, 113.5f);
      test::putF32(f, 11, 22.25f);
    }));
    QCOMPARE(field->text(), QString("Photo Num 12"));
    QCOMPARE(map.calls.size(), size_t(1));
    QCOMPARE(map.calls[0].function, std::string("setPic"));

    receive(photoData(12));
    QCOMPARE(field->text(), QString("Photo Data 12"));
    // The failed write shows its text in the hint window for 5000 ms and raises no message box.
    QVERIFY(frame.hintWindow()->isVisible());
    QCOMPARE(frame.hintWindow()->text().toStdString(),
             photoDataFailureText(home.string() + "/PhotoData.txt", "No such file or directory"));
    QCOMPARE(dialogs.hints[0].second, 5000);
    QVERIFY(dialogs.messages.empty());
    // Screenshots are saved only when TARSEL_SCREENSHOTS names a folder; the short wait gives the
    // window time to paint first.
    if (qEnvironmentVariableIsSet("TARSEL_SCREENSHOTS")) {
      QTest::qWait(50);
      frame.grab().save(qEnvironmentVariable("TARSEL_SCREENSHOTS") + "/photo_reports.png");
      frame.hintWindow()->grab().save(qEnvironmentVariable("TARSEL_SCREENSHOTS") + "/photo_data_hint.png");
    }

    // Once the home folder exists, the next photo data is written to PhotoData.txt as one line,
    // and no second hint appears.
    std::filesystem::create_directory(home);
    receive(photoData(13));
    QCOMPARE(field->text(), QString("Photo Data 13"));
    QCOMPARE(test::readFile(home / "PhotoData.txt"), photoDataLine(photoData(13)));
    QCOMPARE(dialogs.hints.size(), size_t(1));

    // A status record gives the field back to the locked radius readout.
    receive(test::makeStatusFrame());
    QCOMPARE(field->text(), QString::fromUtf8("Locked Radius\uFF1A0 m"));
  }

  void hintsShowForTheirTimeThenHide() {
    Fixture f;
    CMainFrame frame(f.station);
    // The frame itself is never shown, yet the hint window appears and then hides itself within
    // the 2 s wait.
    frame.showHint("Collecting rocker trip", 50);
    QVERIFY(frame.hintWindow()->isVisible());
    QCOMPARE(frame.hintWindow()->text(), QString("Collecting rocker trip"));
    QTRY_VERIFY_WITH_TIMEOUT(!frame.hintWindow()->isVisible(), 2000);
  }
};

}  // namespace tarsel

// Creates the QApplication the widgets need and runs each private slot as a test.
QTEST_MAIN(tarsel::MainFrameTest)
#include "main_frame_test.moc"
