// The map's events on the real offline page in the main window: clicks draw a
// path in core and on the page alike, a dragged point moves and Ctrl+Z puts it
// back, a right click on a point opens "wp" where the click was, measures reach
// the status bar, and the NAV POS bar shows what start-up read.
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QDialog>
#include <QDockWidget>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QInputDialog>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QMenu>
#include <QStatusBar>
#include <QTcpServer>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <array>
#include <cmath>
#include <memory>

#include "app/station.h"
#include "map/map_events.h"
#include "map/map_host_state.h"
#include "map/ui/html_ctrl.h"
#include "map/ui/map_host.h"
#include "support/fake_serial_port.h"
#include "support/map_page_test.h"
#include "support/scripted_dialogs.h"
#include "support/temp_dir.h"
#include "ui/main_frame.h"
#include "ui/map_events_window.h"

namespace tarsel {
namespace {

// The station and its window with the offline Earth page shown and ready.
struct Running {
  // Declared before the station, so the folder exists before it is built and outlives it.
  test::TempDir dir;
  test::ScriptedDialogs dialogs;
  test::FakeSerialPortMaker ports;
  std::unique_ptr<Station> station;
  // Declared after the station, so it is destroyed first; the frame is built from the station.
  std::unique_ptr<CMainFrame> frame;
  // Set in start() once the map has begun; it stays null in tests that never call start.
  CHtmlCtrl* view = nullptr;

  // settings: written before start-up reads them.
  bool start(const std::vector<std::array<std::string, 2>>& settings = {}) {
    station = std::make_unique<Station>(programPathsFor((test::mapBinDir() + "/tarsel").toStdString(), dir.path().string()),
                                        dialogs, Edition::English, ports.factory());
    // No test reaches beyond loopback.
    const std::string refused = "http://127.0.0.1:" + std::to_string(test::refusedLoopbackPort());
    // Each tile and geocoder URL below points at the refused loopback port.
    Profile& profile = station->profile();
    profile.writeString("Options", "MapStreetTiles", refused + "/{z}/{x}/{y}.png");
    profile.writeString("Options", "MapSatelliteTiles", refused + "/{z}/{y}/{x}.jpg");
    profile.writeString("Options", "MapGeocoder", refused + "/?q={q}");
    profile.writeString("Options", "LastMap", "2001;22.5,113.9,12,0,0,0,0,");
    // Caller settings are written after the defaults, so they can replace any of them.
    for (const auto& [key, value] : settings) profile.writeString("Options", key, value);
    station->readSettings();

    frame = std::make_unique<CMainFrame>(*station);
    frame->resize(1100, 760);
    frame->show();
    frame->startMap();
    view = frame->mapHost()->view();
    // Gives up after 20 s if the page never reports ready, so a broken page fails the test instead
    // of hanging it.
    if (!QTest::qWaitFor([&] { return frame->mapHost()->ready(); }, 20000)) return false;
    // The page's own report that its tiles failed, without its five seconds.
    station->mapHost().onPageMessage("7001;");
    // Waits until the host is offline and ready, and until the view shows OffLine/earth.htm.
    return QTest::qWaitFor(
        [&] {
          return frame->mapHost()->offline() && frame->mapHost()->ready() &&
                 view->url().toLocalFile().endsWith("OffLine/earth.htm");
        },
        20000);
  }

  // The web view may pass its input to a focus proxy child; mouse and key events go to that proxy
  // when there is one.
  QWidget* input() const { return view->focusProxy() ? view->focusProxy() : view; }
  SkywayPath& path() { return station->currentPath().path(); }
  // Tools are found by the object name clickMode<position>.
  QAction* tool(int position) { return frame->findChild<QAction*>(QString("clickMode%1").arg(position)); }
};

// Page and core hold the same points.
void comparePaths(Running& r) {
  // Compares each point's latitude, longitude and page tag exactly, reading the page model as
  // JSON.
  const QJsonArray page = test::pageModel(r.view).value("skyway").toArray();
  QCOMPARE(size_t(page.size()), r.path().size());
  for (size_t i = 0; i < r.path().size(); ++i) {
    const QJsonObject p = page[int(i)].toObject();
    QCOMPARE(p.value("lat").toDouble(), r.path()[i].latitude);
    QCOMPARE(p.value("lon").toDouble(), r.path()[i].longitude);
    QCOMPARE(p.value("tag").toInt(), r.path()[i].pageTag);
  }
}

// Sends eight MouseMove events along the straight line, ending exactly at to, with a 20 ms pause
// after each. From (0, 0) to (80, 0), the events land at x = 10, 20, ..., 80.
void moveMouse(QWidget* on, QPoint from, QPoint to, Qt::MouseButtons buttons) {
  const int steps = 8;
  for (int i = 1; i <= steps; ++i) {
    const QPointF at = QPointF(from) + QPointF(to - from) * (double(i) / steps);
    QMouseEvent move(QEvent::MouseMove, at, on->mapToGlobal(at), Qt::NoButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(on, &move);
    QTest::qWait(20);
  }
}

class MapEventsWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void toolbarGroupHoldsTheClickModesWithTheirTooltips() {
    Running r;
    // Built without start(), so no page is loaded and only the toolbar wiring is checked.
    r.station = std::make_unique<Station>(programPathsFor((test::mapBinDir() + "/tarsel").toStdString(), r.dir.path().string()),
                                          r.dialogs, Edition::English, r.ports.factory());
    CMainFrame frame(*r.station);
    const QActionGroup* group = frame.mapEventsWindow()->clickModeGroup();
    QVERIFY(group->isExclusive());
    struct Case {
      int position;
      const char* tooltip;
      int mode;
    };
    // Positions and modes do not follow one order: position 4 is mode 2 and position 5 is mode 1.
    for (const Case& c :
         {Case{3, " Default Pointer", 0}, Case{4, "  Measure distance", 2}, Case{5, " Create New Path", 1},
          Case{6, " Change existing path", 7}, Case{7, " Flag a Point", 3}}) {
      QAction* a = frame.findChild<QAction*>(QString("clickMode%1").arg(c.position));
      QVERIFY2(a, c.tooltip);
      QCOMPARE(a->toolTip(), QString(c.tooltip));
      QCOMPARE(a->actionGroup(), group);
      a->trigger();
      QCOMPARE(r.station->mapEvents().clickMode(), c.mode);
      QVERIFY(a->isChecked());
    }
    // These two menu items share the group, and both select kTargetPointMode.
    for (const char* text : {"Realtime Waypoint", "Camera Target Lock"}) {
      QAction* a = frame.action(text);
      QVERIFY2(a && a->actionGroup() == group, text);
      a->trigger();
      QCOMPARE(r.station->mapEvents().clickMode(), int(kTargetPointMode));
    }
    // The positions 3 to 7 stand in order before the map view tools.
    QStringList names;
    for (QAction* a : frame.findChild<QToolBar*>("toolBar")->actions()) names << a->objectName();
    const int first = names.indexOf("clickMode3");
    QVERIFY(first >= 0);
    // Six names from clickMode3 onwards: the five modes in order, then the map view tools.
    QCOMPARE(names.mid(first, 6),
             QStringList({"clickMode3", "clickMode4", "clickMode5", "clickMode6", "clickMode7", "toolBarMapViews"}));
  }

  void clicksDrawThePathADragMovesAPointAndCtrlZPutsItBack() {
    Running r;
    QVERIFY(r.start());
    r.tool(5)->trigger();
    // funcode in the page model is the page's copy of the click mode. Waiting for it makes sure
    // the page has switched before any click.
    QTRY_COMPARE(test::pageModel(r.view).value("funcode").toInt(), 1);

    const QPoint clicks[] = {QPoint(300, 250), QPoint(450, 320), QPoint(600, 260)};
    for (size_t i = 0; i < std::size(clicks); ++i) {
      QTest::mouseMove(r.input(), clicks[i]);
      QTest::mouseClick(r.input(), Qt::LeftButton, {}, clicks[i]);
      // Each click must add exactly one point. The wait is made after each click, so a lost click
      // fails at its own index.
      QTRY_COMPARE_WITH_TIMEOUT(r.path().size(), i + 1, 5000);
    }
    comparePaths(r);
    QCOMPARE(r.path()[0].altitude, kOldFirmwareNewPointAltitude);  // no status record yet
    // Neighbouring points carry different page tags.
    QVERIFY(r.path()[0].pageTag != r.path()[1].pageTag);

    // Moving on after the last point measures the leg to come, reported at
    // most 20 times a second however fast the mouse moves.
    auto moveReports = [&] {
      int n = 0;
      // Counts the sent messages that start with "5005;", the move report.
      for (const QJsonValue m : test::pageModel(r.view).value("sent").toArray()) n += m.toString().startsWith("5005;");
      return n;
    };
    const int reportsBefore = moveReports();
    // A hundred moves within a few milliseconds, as a fast mouse reports them.
    r.view->page()->runJavaScript(
        "var m = document.getElementById('map');"
        "for (var i = 0; i < 100; ++i)"
        "  m.dispatchEvent(new MouseEvent('mousemove', {clientX: 600 + i, clientY: 260, bubbles: true}));");
    QTest::qWait(300);
    const int reports = moveReports() - reportsBefore;
    // The hundred moves span only a few milliseconds, so only one to three reports may come out of
    // them.
    QVERIFY2(reports >= 1 && reports <= 3, qPrintable(QString::number(reports)));
    // The last report is where the mouse stopped.
    const QJsonArray sent = test::pageModel(r.view).value("sent").toArray();
    QString last;
    for (const QJsonValue m : sent)
      if (m.toString().startsWith("5005;")) last = m.toString();
    QVariant readout;
    // The readout is read back through an asynchronous callback, and the wait polls until the
    // callback has stored it.
    r.view->page()->runJavaScript("document.querySelector('.tarsel-readout').textContent",
                                  [&](const QVariant& v) { readout = v; });
    QTRY_VERIFY(readout.isValid());
    const QStringList stopped = readout.toString().split(", ");
    // The report after "5005;" holds comma-separated numbers, and its first two must equal the
    // readout's first two values.
    const QStringList reported = last.mid(5).split(",");
    QCOMPARE(reported.value(0).toDouble(), stopped.value(0).toDouble());
    QCOMPARE(reported.value(1).toDouble(), stopped.value(1).toDouble());
    QCOMPARE(r.frame->statusBar()->currentMessage().left(7), QString("Mouse ["));
    QVERIFY(r.frame->statusBar()->currentMessage().contains("From Pre Point"));
    // Real mouse moves must also keep the status bar measure going.
    moveMouse(r.input(), clicks[2], QPoint(700, 300), Qt::NoButton);
    QTRY_VERIFY(r.frame->statusBar()->currentMessage().contains("From Pre Point"));
    QVERIFY(r.frame->statusBar()->currentMessage().startsWith("Mouse ["));

    // Mode 7: the middle point dragged aside.
    r.tool(6)->trigger();
    QTRY_COMPARE(test::pageModel(r.view).value("funcode").toInt(), 7);
    const SkywayPoint before = r.path()[1];
    const QPoint to = clicks[1] + QPoint(60, 70);
    // Moves onto the point first, so the press lands on it.
    moveMouse(r.input(), QPoint(700, 300), clicks[1], Qt::NoButton);
    QTest::mousePress(r.input(), Qt::LeftButton, {}, clicks[1]);
    moveMouse(r.input(), clicks[1], to, Qt::LeftButton);
    QTest::mouseRelease(r.input(), Qt::LeftButton, {}, to);
    // Dragging down and right lowers the middle point's latitude and raises its longitude.
    QTRY_VERIFY_WITH_TIMEOUT(r.path()[1].latitude < before.latitude, 5000);
    QVERIFY(r.path()[1].longitude > before.longitude);
    QCOMPARE(r.path().size(), size_t(3));
    // Three added points and one move make four undo steps.
    QTRY_COMPARE(r.station->mapEvents().pathUndo().undoSteps(), size_t(4));
    comparePaths(r);

    // Ctrl+Z restores core at once; the page follows later, which is why its check waits.
    QTest::keyClick(r.input(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(r.path()[1].latitude, before.latitude);
    QCOMPARE(r.path()[1].longitude, before.longitude);
    QTRY_COMPARE(test::pageModel(r.view).value("skyway").toArray()[1].toObject().value("lat").toDouble(), before.latitude);
    comparePaths(r);

    // A click on a leg inserts a point there, as the later point's index.
    const QPoint onLeg = (clicks[0] + clicks[1]) / 2;
    QTest::mouseMove(r.input(), onLeg);
    QTest::mouseClick(r.input(), Qt::LeftButton, {}, onLeg);
    QTRY_COMPARE_WITH_TIMEOUT(r.path().size(), size_t(4), 5000);
    // The new point takes index 1, which pushes the restored middle point to index 2.
    QCOMPARE(r.path()[2].latitude, before.latitude);
    comparePaths(r);
  }

  void rightClickOnAPointOpensWpWhereTheClickWas() {
    Running r;
    QVERIFY(r.start());
    r.tool(5)->trigger();
    QTRY_COMPARE(test::pageModel(r.view).value("funcode").toInt(), 1);
    const QPoint clicks[] = {QPoint(320, 240), QPoint(520, 380)};
    for (size_t i = 0; i < std::size(clicks); ++i) {
      QTest::mouseClick(r.input(), Qt::LeftButton, {}, clicks[i]);
      QTRY_COMPARE_WITH_TIMEOUT(r.path().size(), i + 1, 5000);
    }
    // Two clicks on a point while drawing add no point.
    QTest::mouseMove(r.input(), clicks[0]);
    QTest::mouseClick(r.input(), Qt::LeftButton, {}, clicks[0]);
    QTest::mouseClick(r.input(), Qt::LeftButton, {}, clicks[0]);
    QTest::qWait(300);
    // Neither core nor the page gained a third point.
    QCOMPARE(r.path().size(), size_t(2));
    QCOMPARE(test::pageModel(r.view).value("skyway").toArray().size(), 2);
    // A double click on a point (and only there) asks for the waypoint editor.
    // The offscreen browser makes no double click of Qt's events: the page is
    // handed the browser's event itself.
    auto doubleClick = [&](QPoint at) {
      r.view->page()->runJavaScript(QString("document.getElementById('map').dispatchEvent(new MouseEvent("
                                            "'dblclick', {clientX: %1, clientY: %2, bubbles: true}));")
                                        .arg(at.x())
                                        .arg(at.y()));
    };
    auto editRequests = [&] {
      int n = 0;
      // Counts the messages that are exactly "1002;", the page's request for the editor.
      for (const QJsonValue m : test::pageModel(r.view).value("sent").toArray()) n += m.toString() == "1002;";
      return n;
    };
    // The editor it opens is modal; the operator closes it at once here.
    int editorsOpened = 0;
    QTimer closer;
    // Polls every 50 ms for a modal dialog and rejects it, counting only those titled " Add/edit
    // Waypoints".
    QObject::connect(&closer, &QTimer::timeout, [&] {
      if (auto* editor = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
        editorsOpened += editor->windowTitle() == " Add/edit Waypoints";
        editor->reject();
      }
    });
    closer.start(50);
    // A double click at (200, 500), away from both points, must send no request.
    doubleClick(QPoint(200, 500));
    doubleClick(clicks[0]);
    QTRY_COMPARE(editRequests(), 1);
    QTRY_COMPARE(editorsOpened, 1);
    QTest::qWait(100);
    // After a further 100 ms there is still one request and one editor, so the click away from the
    // points sent nothing late.
    QCOMPARE(editRequests(), 1);
    QCOMPARE(editorsOpened, 1);
    closer.stop();

    // Right clicks work in every mode.
    r.tool(3)->trigger();
    QTest::mouseMove(r.input(), clicks[1]);
    QTest::mouseClick(r.input(), Qt::RightButton, {}, clicks[1]);
    QTRY_VERIFY_WITH_TIMEOUT(r.frame->mapEventsWindow()->openMenu(), 5000);
    QMenu* menu = r.frame->mapEventsWindow()->openMenu();
    QCOMPARE(menu->objectName(), QString("wp"));
    // The menu must open at the click's global position, within 2 pixels of Manhattan distance.
    const QPoint expected = r.view->mapToGlobal(clicks[1]);
    QVERIFY2((menu->pos() - expected).manhattanLength() <= 2, qPrintable(QString("menu at %1,%2, click at %3,%4")
                                                                             .arg(menu->pos().x())
                                                                             .arg(menu->pos().y())
                                                                             .arg(expected.x())
                                                                             .arg(expected.y())));
    QStringList items;
    for (QAction* a : menu->actions()) items << a->text();
    QCOMPARE(items, QStringList({"Upload", "Delete", "Edit"}));

    // "Delete" takes the point off core's path and the page's.
    menu->actions()[1]->trigger();
    // Core loses the point at once; the page is polled until it follows.
    QCOMPARE(r.path().size(), size_t(1));
    QTRY_COMPARE(test::pageModel(r.view).value("skyway").toArray().size(), 1);
    comparePaths(r);
  }

  void measureFlagAndTargetClicksReachTheStation() {
    Running r;
    QVERIFY(r.start());
    // Moves before clicking, so the page's pointer position matches the click point.
    auto click = [&](QPoint at, Qt::MouseButton button = Qt::LeftButton) {
      QTest::mouseMove(r.input(), at);
      QTest::mouseClick(r.input(), button, {}, at);
    };

    // Measure: the first click fixes the start, moves measure, the second ends it.
    r.tool(4)->trigger();
    QTRY_COMPARE(test::pageModel(r.view).value("funcode").toInt(), 2);
    click(QPoint(300, 300));
    QTRY_VERIFY(!test::pageModel(r.view).value("measure").isNull());
    moveMouse(r.input(), QPoint(300, 300), QPoint(500, 400), Qt::NoButton);
    // While measuring, the status bar carries the "距离 " label; after the end click it carries
    // "Distance ".
    QTRY_VERIFY(r.frame->statusBar()->currentMessage().contains("距离 "));
    click(QPoint(500, 400));
    // The end click reports the measure in one message box.
    QTRY_COMPARE_WITH_TIMEOUT(r.dialogs.messages.size(), size_t(1), 5000);
    const QJsonObject measure = test::pageModel(r.view).value("measure").toObject();
    const QJsonObject start = measure.value("start").toObject(), end = measure.value("end").toObject();
    const QString box = QString::fromStdString(r.dialogs.messages[0].text);
    // Longitude comes before latitude, each printed with five decimals and taken from the page's
    // start and end.
    QVERIFY2(box.startsWith(QString("Start Point: %1, %2\nEnd   Point: %3, %4\nDistance:  ")
                                .arg(start.value("lon").toDouble(), 0, 'f', 5)
                                .arg(start.value("lat").toDouble(), 0, 'f', 5)
                                .arg(end.value("lon").toDouble(), 0, 'f', 5)
                                .arg(end.value("lat").toDouble(), 0, 'f', 5)),
             qPrintable(box));
    QVERIFY(r.frame->statusBar()->currentMessage().contains("Distance "));

    // Flag: the click's view is named in the placemark dialog; then mode 0.
    r.tool(7)->trigger();
    QTRY_COMPARE(test::pageModel(r.view).value("funcode").toInt(), 3);
    bool answered = false;
    QTimer typist;
    // Fills the placemark dialog with "Ridge" and accepts it once it is visible; until then each
    // tick does nothing.
    connect(&typist, &QTimer::timeout, this, [&] {
      auto* dialog = r.frame->findChild<QInputDialog*>("placeMarkDialog");
      if (!dialog || !dialog->isVisible()) return;
      dialog->setTextValue("Ridge");
      dialog->accept();
      answered = true;
    });
    typist.start(50);
    click(QPoint(640, 200));
    QTRY_VERIFY_WITH_TIMEOUT(answered, 5000);
    typist.stop();
    // The stored placemark string ends with the name followed by the ~`~ separator.
    QTRY_VERIFY(QString::fromStdString(r.station->profile().getString("Options", "PlaceMark")).endsWith("```Ridge~`~"));
    // After flagging, the mode returns to 0 and the Default Pointer tool is ticked.
    QTRY_COMPARE(test::pageModel(r.view).value("funcode").toInt(), 0);
    QVERIFY(r.tool(3)->isChecked());
    QTreeWidget* tree = r.frame->mapEventsWindow()->navPosTree();
    // Child 0 of the second top-level item, Flag view, is the new placemark.
    QCOMPARE(tree->topLevelItem(1)->child(0)->text(0), QString("Ridge"));
    QTRY_COMPARE(test::pageModel(r.view).value("placemarks").toArray().size(), 1);

    // A right click on the placemark opens "PlaceMark" there.
    click(QPoint(640, 200), Qt::RightButton);
    QTRY_VERIFY_WITH_TIMEOUT(r.frame->mapEventsWindow()->openMenu(), 5000);
    QMenu* menu = r.frame->mapEventsWindow()->openMenu();
    QCOMPARE(menu->objectName(), QString("PlaceMark"));
    QVERIFY((menu->pos() - r.view->mapToGlobal(QPoint(640, 200))).manhattanLength() <= 2);
    QStringList items;
    for (QAction* a : menu->actions()) items << a->text();
    QCOMPARE(items, QStringList({"Delete", "Edit"}));
    // Deleting the only placemark leaves the stored string empty, and the page and tree lose it
    // too.
    menu->actions()[0]->trigger();
    QCOMPARE(r.station->profile().getString("Options", "PlaceMark"), std::string());
    QTRY_COMPARE(test::pageModel(r.view).value("placemarks").toArray().size(), 0);
    QCOMPARE(tree->topLevelItem(1)->childCount(), 0);

    // "Realtime Waypoint": the click is the target point, degrees x 10^7.
    r.frame->action("Realtime Waypoint")->trigger();
    QTRY_COMPARE(test::pageModel(r.view).value("funcode").toInt(), 6);
    click(QPoint(420, 260));
    QTRY_VERIFY_WITH_TIMEOUT(r.station->mapTargetPoint().has_value(), 5000);
    const QJsonObject target = test::pageModel(r.view).value("target").toObject();
    // The target is in degrees times 10^7, rounded; a latitude of 22.5123456 becomes 225123456.
    QCOMPARE(r.station->mapTargetPoint()->first, int32_t(std::lround(target.value("lat").toDouble() * 1e7)));
    QCOMPARE(r.station->mapTargetPoint()->second, int32_t(std::lround(target.value("lon").toDouble() * 1e7)));
  }

  void aReloadedPageGetsTheToolbarsMode() {
    Running r;
    QVERIFY(r.start());
    r.tool(6)->trigger();
    QTRY_COMPARE(test::pageModel(r.view).value("funcode").toInt(), 7);
    // Switching to the maps page loads a new file into the view; the wait checks for that file and
    // for ready.
    r.frame->action("Goole Maps(&M)")->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(r.frame->mapHost()->ready() && r.view->url().toLocalFile().endsWith("OffLine/maps.htm"),
                             20000);
    // The newly loaded page starts in the toolbar's mode 7 again.
    QTRY_COMPARE(test::pageModel(r.view).value("funcode").toInt(), 7);
  }

  // The Chinese edition's map offset dialog; the English edition has none.
  void mapOffsetDialogKeepsTwoNumbers() {
    struct Case {
      Edition edition;
      const char* latitude;
      const char* longitude;
      bool opens;
      double keptLatitude;
      double keptLongitude;
    };
    // The second case types a longitude that is not a number, and both offsets stay 0; the English
    // edition never opens the dialog.
    for (const Case& c :
         {Case{Edition::Chinese, " 0.0025", "-0.004", true, 0.0025, -0.004},
          Case{Edition::Chinese, "0.1", "east", true, 0, 0}, Case{Edition::English, "0.1", "0.2", false, 0, 0}}) {
      Running r;
      r.station =
          std::make_unique<Station>(programPathsFor((test::mapBinDir() + "/tarsel").toStdString(), r.dir.path().string()),
                                    r.dialogs, c.edition, r.ports.factory());
      CMainFrame frame(*r.station);
      QStringList shown;
      bool opened = false;
      QTimer typist;
      connect(&typist, &QTimer::timeout, this, [&] {
        auto* dialog = frame.findChild<QDialog*>("mapOffsetDialog");
        if (!dialog || !dialog->isVisible()) return;
        auto* latitude = dialog->findChild<QLineEdit*>("latitudeOffset");
        auto* longitude = dialog->findChild<QLineEdit*>("longitudeOffset");
        shown = QStringList({dialog->windowTitle(), latitude->text(), longitude->text()});
        latitude->setText(c.latitude);
        longitude->setText(c.longitude);
        dialog->accept();
        opened = true;
      });
      typist.start(20);
      // "6003;" with two numbers opens the dialog filled with them.
      r.station->mapHost().onPageMessage("6003;0.001,0.002,");
      // 100 ms gives the 20 ms typist time to find and accept the dialog.
      QTest::qWait(100);
      typist.stop();
      QCOMPARE(opened, c.opens);
      if (c.opens) QCOMPARE(shown, QStringList({"地图偏移修正", "0.001", "0.002"}));
      QCOMPARE(r.station->mapEvents().latitudeOffset(), c.keptLatitude);
      QCOMPARE(r.station->mapEvents().longitudeOffset(), c.keptLongitude);
    }
  }

  void navPosBarShowsStoredPlaceMarksAndAddresses() {
    Running r;
    // Each PlaceMark entry ends in ```name~`~. PlaceMarkMaps belongs to another map mode and must
    // not show. AddressName writes a comma inside a name as %2C.
    QVERIFY(r.start({{"PlaceMark", "22.51,113.91,12,0,0,0,0,```Home~`~23.1,114.2,10,0,0,0,0,```Field B~`~"},
                     {"PlaceMarkMaps", "1,1,5,0,0,0,0,```Not this mode~`~"},
                     {"AddressName", "Airfield,22.6,113.8,~`~Lake%2C north,22.7,114.05,~`~"}}));
    QTreeWidget* tree = r.frame->mapEventsWindow()->navPosTree();
    // The NAV POS dock holds the tree itself.
    QCOMPARE(r.frame->navPosDock()->widget(), static_cast<QWidget*>(tree));
    QCOMPARE(tree->topLevelItemCount(), 3);
    auto children = [](QTreeWidgetItem* node) {
      QStringList out;
      for (int i = 0; i < node->childCount(); ++i) out << node->child(i)->text(0);
      return out;
    };
    QCOMPARE(tree->topLevelItem(0)->text(0), QString("NAV POS Bar"));
    QCOMPARE(children(tree->topLevelItem(0)), QStringList({"Plane View ", "Path View", "Default view"}));
    QCOMPARE(tree->topLevelItem(1)->text(0), QString("Flag view"));
    // Only the two PlaceMark names show under Flag view; the PlaceMarkMaps entry does not.
    QTRY_COMPARE(children(tree->topLevelItem(1)), QStringList({"Home", "Field B"}));
    QCOMPARE(tree->topLevelItem(2)->text(0), QString("History Location"));
    // %2C is shown as a comma.
    QCOMPARE(children(tree->topLevelItem(2)), QStringList({"Airfield", "Lake, north"}));
    QTRY_COMPARE(test::pageModel(r.view).value("placemarks").toArray().size(), 2);

    // A double click on an address flies the offline page to it.
    QTreeWidgetItem* lake = tree->topLevelItem(2)->child(1);
    // The signal is emitted directly rather than sent as a mouse double click.
    emit tree->itemDoubleClicked(lake, 0);
    QTRY_COMPARE(test::pageModel(r.view).value("view").toObject().value("lat").toDouble(), 22.7);
    QCOMPARE(test::pageModel(r.view).value("view").toObject().value("lon").toDouble(), 114.05);

    // The place search, offline: the stored address whose name is the text, trimmed.
    r.view->page()->runJavaScript("setLookAt('10','10','6','0','0','0','0')");
    QTRY_COMPARE(test::pageModel(r.view).value("view").toObject().value("lat").toDouble(), 10.0);
    bool searched = false;
    QTimer typist;
    connect(&typist, &QTimer::timeout, this, [&] {
      auto* dialog = r.frame->findChild<QInputDialog*>("placeSearchDialog");
      if (!dialog || !dialog->isVisible()) return;
      // The spaces around the name must be trimmed for it to match Airfield.
      dialog->setTextValue("  Airfield ");
      dialog->accept();
      searched = true;
    });
    typist.start(50);
    r.frame->action("Fly to e.g.,Hotels near JFK(&G)")->trigger();
    // The dialog is modal, so the typist has already answered by the time trigger returns.
    QVERIFY(searched);
    typist.stop();
    QTRY_COMPARE(test::pageModel(r.view).value("view").toObject().value("lat").toDouble(), 22.6);
    QCOMPARE(test::pageModel(r.view).value("view").toObject().value("lon").toDouble(), 113.8);

    // Right click, "Pos", "Delete" on the first address.
    QTreeWidgetItem* airfield = tree->topLevelItem(2)->child(0);
    const QPoint at = tree->visualItemRect(airfield).center();
    // Emitting the signal at the item's centre opens the Pos menu with no wait before the check.
    emit tree->customContextMenuRequested(at);
    QMenu* menu = r.frame->mapEventsWindow()->openMenu();
    QVERIFY(menu);
    QCOMPARE(menu->objectName(), QString("Pos"));
    // The first action removes the address from the tree and from the stored AddressName, leaving
    // the Lake entry as it was written.
    menu->actions()[0]->trigger();
    QCOMPARE(children(tree->topLevelItem(2)), QStringList({"Lake, north"}));
    QCOMPARE(r.station->profile().getString("Options", "AddressName"), std::string("Lake%2C north,22.7,114.05,~`~"));
  }
};

}  // namespace
}  // namespace tarsel

TARSEL_MAP_PAGE_TEST_MAIN(tarsel::MapEventsWindowTest)

#include "map_events_window_test.moc"
