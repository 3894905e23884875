/*
 * Tests the path menu's upload and download actions, the toolbar's reset button, and the transfer
 * pane that reports progress. The Station is given a fake serial port factory, so every frame
 * written reaches maker.port, and a test completes each pending write by hand between calls to
 * pathTick. Each test builds its own Fixture, adds points, opens the main link where a transfer
 * needs it, and then checks the pane's labels, the frames written, the messages shown and the
 * calls recorded by the map page.
 */
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>

#include "app/station.h"
#include "support/fake_serial_port.h"
#include "support/recording_map_page.h"
#include "support/scripted_dialogs.h"
#include "support/temp_dir.h"
#include "ui/main_frame.h"

namespace tarsel {
namespace {

struct Fixture {
  test::TempDir dir;
  test::ScriptedDialogs dialogs;
  test::RecordingMapPage map;
  test::FakeSerialPortMaker maker;
  // The English edition is chosen, and the fake factory stands in for the serial port that
  // openMainLink opens.
  Station station{programPathsFor("/opt/tarsel/tarsel", dir.path().string()), dialogs, Edition::English,
                  maker.factory()};
  CMainFrame frame{station};

  Fixture() { station.setMapPage(map); }
  // Marks the path saved so that closing the frame asks no question.
  ~Fixture() {
    station.currentPath().setSaved(true);
    frame.close();
  }
  QMenu* pathMenu() const { return frame.findChild<QMenu*>("pathMenu"); }
  QAction* upload() const { return frame.action("Upload Path to AP(&U)"); }
  QWidget* pane() const { return frame.pathTransferPane(); }
  QString paneText() const { return pane()->findChild<QLabel*>("pathTransferText")->text(); }
  QString resendText() const { return pane()->findChild<QLabel*>("pathTransferResends")->text(); }
  QPushButton* cancel() const { return pane()->findChild<QPushButton*>("pathTransferCancel"); }
  void addPoints(int n) {
    for (int i = 0; i < n; ++i) {
      SkywayPoint p;
      // Latitudes step by 0.001 degrees, so no two points added here are equal.
      p.latitude = 22.5 + i * 0.001;
      p.longitude = 113.5;
      station.path().append(p);
    }
  }
};

}  // namespace

class PathTransferPaneTest : public QObject {
  Q_OBJECT

 private slots:
  void uploadIsEnabledOnlyWithPoints() {
    Fixture f;
    QVERIFY(f.upload());
    QVERIFY(f.frame.action("Download and Check Path(&R)"));
    // The upload action's enabled state is refreshed on aboutToShow, so the signal is emitted by
    // hand before each check.
    emit f.pathMenu()->aboutToShow();
    QVERIFY(!f.upload()->isEnabled());
    f.addPoints(1);
    emit f.pathMenu()->aboutToShow();
    QVERIFY(f.upload()->isEnabled());
    f.station.path().clear();
    emit f.pathMenu()->aboutToShow();
    QVERIFY(!f.upload()->isEnabled());
  }

  void resetIsTheToolbarsFirstButton() {
    Fixture f;
    QToolBar* bar = f.frame.findChild<QToolBar*>("toolBar");
    QVERIFY(bar);
    QAction* first = bar->actions().value(0);
    QVERIFY(first);
    QCOMPARE(first->toolTip(), QString(" Reset Skyway Point State "));
    QVERIFY(bar->actions().value(1)->isSeparator());
    f.addPoints(2);
    // A download and check is started without opening a link, before the reset is triggered.
    f.station.pathTransfer().downloadAndCheck();
    f.map.calls.clear();
    first->trigger();
    QCOMPARE(f.map.calls.size(), size_t(2));
    // Of the two map calls the reset makes, the second sets point 1's colour to 0.
    QCOMPARE(f.map.calls[1], (test::RecordingMapPage::Call{"setSkyWayPTcolor", {"1", "0"}}));
  }

  void paneShowsProgressAndCancelEndsTheUpload() {
    Fixture f;
    f.addPoints(2);
    QVERIFY(f.pane()->isHidden());
    emit f.pathMenu()->aboutToShow();
    // The menu is shown first so that upload is enabled; with no link open the upload is refused
    // with one message.
    f.upload()->trigger();  // no connection: refused, the pane stays away
    QCOMPARE(f.dialogs.messages.size(), size_t(1));
    QCOMPARE(f.dialogs.messages[0].text, std::string("Open a data connection to the AP first."));
    QVERIFY(f.pane()->isHidden());

    QVERIFY(f.station.openMainLink());
    f.upload()->trigger();
    QVERIFY(!f.pane()->isHidden());
    QCOMPARE(f.paneText(), QString("Uploading path: 0 of 2 points confirmed"));
    QVERIFY(!f.cancel()->isHidden());
    // Timer 5 drives it: two points out, then the first again after its wait.
    for (int i = 0; i < 5; ++i) {
      f.station.pathTick();
      if (f.maker.port->writeOutstanding) f.maker.port->completeWrite();
    }
    QCOMPARE(f.maker.port->writes.size(), size_t(3));
    QCOMPARE(f.resendText(), QString("1 resent"));

    // Saves a screenshot of the pane only when this variable names a directory.
    if (qEnvironmentVariableIsSet("TARSEL_SCREENSHOTS")) {
      f.frame.resize(1000, 600);
      f.frame.show();
      QTest::qWait(50);
      f.frame.grab().save(qEnvironmentVariable("TARSEL_SCREENSHOTS") + "/path_transfer_pane.png");
    }

    // Cancel ends the upload, hides the pane and reports it with the mixed-path warning.
    QTest::mouseClick(f.cancel(), Qt::LeftButton);
    QVERIFY(!f.station.pathTransfer().uploading());
    QVERIFY(f.pane()->isHidden());
    QCOMPARE(f.dialogs.messages.size(), size_t(2));
    QVERIFY(QString::fromStdString(f.dialogs.messages[1].text).contains("cancelled"));
    QVERIFY(QString::fromStdString(f.dialogs.messages[1].text).contains(QString::fromLatin1(kMixedPathWarning.data())));
    // The first point's upload state is back at 0 after the cancel.
    QCOMPARE(f.station.path()[0].uploadState, 0);
    size_t writes = f.maker.port->writes.size();
    // Once the upload is cancelled, a further tick writes nothing.
    f.station.pathTick();
    QCOMPARE(f.maker.port->writes.size(), writes);
  }

  void checkShowsMatchesWithoutCancel() {
    Fixture f;
    f.addPoints(3);
    QVERIFY(f.station.openMainLink());
    f.frame.action("Download and Check Path(&R)")->trigger();
    // The last frame written carries 'R' at byte index 5.
    QCOMPARE(f.maker.port->writes.back()[5], uint8_t('R'));
    QVERIFY(!f.pane()->isHidden());
    QCOMPARE(f.paneText(), QString("Path check: 0 of 3 points match the AP"));
    // A check has no cancel button, unlike an upload.
    QVERIFY(f.cancel()->isHidden());
  }
};

}  // namespace tarsel

QTEST_MAIN(tarsel::PathTransferPaneTest)
#include "path_transfer_pane_test.moc"
