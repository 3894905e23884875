/*
 * Tests the main frame's playback bar against a recording of kRecords sample states written into a
 * temporary folder. Each test builds a Fixture, which writes the file, attaches a recording map
 * page and replaces the file dialog with a lambda that returns `chosen`. open() points `chosen` at
 * the recording and triggers the first action of the first menu. The tests then drive the bar's
 * buttons and sliders and check the station's playback cursor, period and active flag, the dock
 * layout and the enabled state of the controls. A seek is detected by counting
 * clearlineStringplane calls on the map page.
 */
#include "record/ui/playback_bar.h"

#include <QAction>
#include <QDockWidget>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolBar>

#include "app/station.h"
#include "record/playback.h"
#include "record/sample_records.h"
#include "support/fake_serial_port.h"
#include "support/recording_map_page.h"
#include "support/scripted_dialogs.h"
#include "support/temp_dir.h"
#include "ui/main_frame.h"

namespace tarsel {
namespace {

// Used both to build the recording and to work out the cursor expected after a seek to the
// timeline's end.
constexpr int kRecords = 40;

struct Fixture {
  test::TempDir dir;
  test::ScriptedDialogs dialogs;
  test::FakeSerialPortMaker maker;
  test::RecordingMapPage map;
  Station station{programPathsFor("/opt/tarsel/tarsel", dir.path().string()), dialogs, Edition::English,
                  maker.factory()};
  CMainFrame frame{station};
  QString chosen;
  std::vector<int> shown;  // sample indices the per-record handler got

  Fixture() {
    std::string recording;
    // Concatenates the encoded bytes of samples 0 to 39, so the file holds the records back to
    // back in index order.
    for (int i = 0; i < kRecords; ++i) recording += test::bytesOf(test::sampleState(i));
    test::writeFile(dir / "flight.hj", recording);
    station.setMapPage(map);
    // The chooser reads `chosen` each time the menu action fires, so a test can switch to another
    // file or to an empty string (a cancel) between triggers.
    frame.setPlaybackFileChooser([this] { return chosen; });
    frame.show();
  }
  ~Fixture() { frame.close(); }
  PlaybackBar* bar() const { return frame.playbackControls(); }
  // Both this and controlsDisabled require all five controls to be in the same state, so they are
  // not negations of each other: a mix of enabled and disabled controls fails both.
  bool controlsEnabled() const {
    return bar()->timeline()->isEnabled() && bar()->speed()->isEnabled() && bar()->pauseButton()->isEnabled() &&
           bar()->nextButton()->isEnabled() && bar()->previousButton()->isEnabled();
  }
  bool controlsDisabled() const {
    return !bar()->timeline()->isEnabled() && !bar()->speed()->isEnabled() && !bar()->pauseButton()->isEnabled() &&
           !bar()->nextButton()->isEnabled() && !bar()->previousButton()->isEnabled();
  }
  void open() {
    chosen = QString::fromStdString((dir / "flight.hj").string());
    // Relies on the first menu's first action being the playback entry. The QCOMPARE checks its
    // label first; on a mismatch it returns from open() before anything is triggered.
    QMenu* file = frame.menuBar()->actions().value(0)->menu();
    QCOMPARE(file->actions().value(0)->text(), QString("Flight playback(&T)"));
    file->actions().value(0)->trigger();
  }
  int clears() const {
    int n = 0;
    // A seek clears the drawn track, so this count grows by one per seek and stays put while the
    // timer ticks.
    for (const auto& c : map.calls) n += c.function == "clearlineStringplane";
    return n;
  }
};

}  // namespace

class PlaybackBarTest : public QObject {
  Q_OBJECT

 private slots:
  void openingShowsTheBarAndPlays() {
    Fixture f;
    QVERIFY(f.frame.playbackBar()->isHidden());
    QVERIFY(f.controlsDisabled());
    // Shows the navigation dock beforehand so the check further down can prove that starting
    // playback hides it.
    f.frame.navPosDock()->show();
    f.open();
    QVERIFY(f.station.playback().active());
    QVERIFY(f.frame.playbackBar()->isVisible());
    QVERIFY(f.controlsEnabled());
    QCOMPARE(f.bar()->pauseButton()->text(), QString("Pause"));
    // set-panels(1, 0, 1)
    QVERIFY(f.frame.flightDataDock()->isVisible());
    QVERIFY(f.frame.dashboardDock()->isVisible());
    QVERIFY(!f.frame.navPosDock()->isVisible());
    QCOMPARE(f.bar()->timeline()->maximum(), kTimelineMax);
    QCOMPARE(f.bar()->speed()->maximum(), kSpeedMax);
    QCOMPARE(f.bar()->speed()->value(), kSpeedStart);
    for (const char* text : {" Playback Timeline", "Playback Speed  Slow", "Fast"}) {
      bool found = false;
      for (QLabel* l : f.bar()->findChildren<QLabel*>()) found = found || l->text() == text;
      QVERIFY2(found, text);
    }

    // Ticks move the timeline and never clear the track.
    const int clearsBefore = f.clears();
    // Waits up to five seconds for the playback timer to advance the cursor to at least the fourth
    // record.
    QTRY_VERIFY_WITH_TIMEOUT(f.station.playback().cursor() >= 3, 5000);
    QCOMPARE(f.bar()->timeline()->value(), f.station.playback().timelinePosition());
    QCOMPARE(f.clears(), clearsBefore);

    // Pause holds the cursor; the button says Resume.
    QTest::mouseClick(f.bar()->pauseButton(), Qt::LeftButton);
    QCOMPARE(f.bar()->pauseButton()->text(), QString("Resume"));
    // The cursor is held here so stepping can be compared with it. With the bar paused, 350 ms
    // with no change shows the timer has stopped.
    const size_t held = f.station.playback().cursor();
    QTest::qWait(350);
    QCOMPARE(f.station.playback().cursor(), held);
    // Next and Previous still move one record each while paused, and the timeline follows the
    // cursor.
    QTest::mouseClick(f.bar()->nextButton(), Qt::LeftButton);
    QCOMPARE(f.station.playback().cursor(), held + 1);
    QCOMPARE(f.bar()->timeline()->value(), f.station.playback().timelinePosition());
    QTest::mouseClick(f.bar()->previousButton(), Qt::LeftButton);
    QCOMPARE(f.station.playback().cursor(), held);
  }

  void onlyTheOperatorSeeksOrChangesTheSpeed() {
    Fixture f;
    f.open();
    QTest::mouseClick(f.bar()->pauseButton(), Qt::LeftButton);
    // A value set by the program is no seek.
    const int clearsBefore = f.clears();
    // setValue from code must not be taken as the operator's seek, so the clear count is
    // unchanged.
    f.bar()->timeline()->setValue(20000);
    QCOMPARE(f.clears(), clearsBefore);
    // The operator's key is.
    f.bar()->timeline()->setFocus();
    // End moves the slider to its maximum through a user action, which counts as a seek.
    QTest::keyClick(f.bar()->timeline(), Qt::Key_End);
    QCOMPARE(f.clears(), clearsBefore + 1);
    // The cursor is the timeline position scaled by kRecords / 32768, computed in 64 bits so the
    // product cannot overflow an int; a position of 16384, for example, gives 16384 * 40 / 32768 =
    // 20.
    QCOMPARE(f.station.playback().cursor(), size_t(uint64_t(kTimelineMax) * kRecords / 32768));
    // After a seek the plane is redrawn, so the last map call is setplane.
    QCOMPARE(f.map.calls.back().function, std::string("setplane"));
    // And so is a drag.
    f.bar()->timeline()->triggerAction(QAbstractSlider::SliderToMinimum);
    QCOMPARE(f.station.playback().cursor(), size_t(0));
    QCOMPARE(f.clears(), clearsBefore + 2);

    // A speed set by code leaves the period at its initial value; only the Right key, an operator
    // action, changes it to the period for step 1.
    f.bar()->speed()->setValue(0);
    QCOMPARE(f.station.playback().periodMs(), kInitialPlaybackPeriodMs);
    f.bar()->speed()->setFocus();
    QTest::keyClick(f.bar()->speed(), Qt::Key_Right);
    QCOMPARE(f.station.playback().periodMs(), playbackPeriodMs(1));
  }

  void openingALinkEndsPlaybackAndDisablesTheBar() {
    Fixture f;
    f.open();
    // Opening the main link must end an active playback, hide the bar and disable every control.
    QVERIFY(f.station.openMainLink());
    QVERIFY(!f.station.playback().active());
    QVERIFY(f.frame.playbackBar()->isHidden());
    QVERIFY(f.controlsDisabled());
  }

  void aRefusedFileStartsNothing() {
    Fixture f;
    f.open();
    // A missing file reports one message and leaves playback inactive. The playback started by
    // open() does not continue either.
    f.chosen = QString::fromStdString((f.dir / "missing.hj").string());
    f.frame.menuBar()->actions().value(0)->menu()->actions().value(0)->trigger();
    QCOMPARE(f.dialogs.messages.size(), size_t(1));
    QVERIFY(!f.station.playback().active());
    QVERIFY(f.controlsDisabled());
    // Cancel changes nothing.
    f.open();
    // An empty choice is a cancel, and the playback already running must go on.
    f.chosen.clear();
    f.frame.menuBar()->actions().value(0)->menu()->actions().value(0)->trigger();
    QVERIFY(f.station.playback().active());
  }
};

}  // namespace tarsel

QTEST_MAIN(tarsel::PlaybackBarTest)
#include "playback_bar_test.moc"
