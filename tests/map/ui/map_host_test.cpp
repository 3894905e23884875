// The map host in the main window on the real pages: the online page whose
// tiles are refused goes offline once, with the caption saying so; a change of
// mode then loads that mode's offline page; the path is drawn when the page is
// ready; closing waits for the page's view.
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpServer>
#include <QTest>

#include "app/station.h"
#include "map/ui/html_ctrl.h"
#include "map/ui/map_host.h"
#include "support/fake_serial_port.h"
#include "support/map_page_test.h"
#include "support/scripted_dialogs.h"
#include "support/temp_dir.h"
#include "ui/main_frame.h"

namespace tarsel {
namespace {

class MapHostTest : public QObject {
  Q_OBJECT

 private slots:
  void refusedTilesGoOfflineOnceAndTheModeKeepsOffline() {
    test::TempDir dir;
    test::ScriptedDialogs dialogs;
    test::FakeSerialPortMaker ports;
    Station station(programPathsFor((test::mapBinDir() + "/tarsel").toStdString(), dir.path().string()), dialogs,
                    Edition::English, ports.factory());
    // No test reaches beyond loopback: every address the page may use is refused.
    const std::string refused = "http://127.0.0.1:" + std::to_string(test::refusedLoopbackPort());
    station.profile().writeString("Options", "MapStreetTiles", refused + "/{z}/{x}/{y}.png");
    station.profile().writeString("Options", "MapSatelliteTiles", refused + "/{z}/{y}/{x}.jpg");
    station.profile().writeString("Options", "MapGeocoder", refused + "/?q={q}");
    SkywayPoint a, b;
    a.latitude = 22.5;
    a.longitude = 113.9;
    b.latitude = 22.6;
    b.longitude = 114.0;
    station.currentPath().path().append(a);
    station.currentPath().path().append(b);
    station.currentPath().setSaved(true);

    CMainFrame frame(station);
    frame.resize(1000, 700);
    frame.show();
    frame.startMap();
    CHtmlCtrl* view = frame.mapHost()->view();
    QCOMPARE(frame.centralWidget(), static_cast<QWidget*>(view));
    std::vector<QString> messages;
    connect(view, &CHtmlCtrl::pageMessage, this, [&](const QString& m) { messages.push_back(m); });

    QTRY_VERIFY_WITH_TIMEOUT(frame.mapHost()->ready(), 20000);
    QVERIFY(view->url().toLocalFile().endsWith("html/earth.htm"));
    QCOMPARE(frame.windowTitle(), QString("Verra GCS for Multi-Rotor"));
    QTRY_VERIFY_WITH_TIMEOUT(frame.mapHost()->offline(), 15000);
    QCOMPARE(frame.windowTitle(), QString("Verra GCS for Multi-Rotor[OffLine] "));
    QTRY_VERIFY_WITH_TIMEOUT(frame.mapHost()->ready(), 20000);
    QVERIFY(view->url().toLocalFile().endsWith("OffLine/earth.htm"));
    // The page said ready: the current path is on it.
    QTRY_COMPARE(test::pageModel(view).value("skywayDrawn").toInt(), 2);

    frame.action("Goole Maps(&M)")->trigger();
    QVERIFY(!frame.mapHost()->ready());
    QTRY_VERIFY_WITH_TIMEOUT(frame.mapHost()->ready(), 20000);
    QVERIFY(view->url().toLocalFile().endsWith("OffLine/maps.htm"));
    QCOMPARE(test::pageModel(view).value("mode").toString(), QString("maps"));

    // "C" typed on the map itself centres the aircraft.
    station.mapPage().call("setplane", {"22.700000", "114.100000", "50.000000", "0", "45.000000"});
    station.mapPage().call("setLookAt", {"10", "10", "6", "0", "0", "0", "0"});
    QTRY_COMPARE(test::pageModel(view).value("view").toObject().value("lat").toDouble(), 10.0);
    QWidget* typedOn = view->focusProxy() ? view->focusProxy() : view;
    QTest::keyClick(typedOn, Qt::Key_C);
    QTRY_COMPARE(test::pageModel(view).value("view").toObject().value("lat").toDouble(), 22.7);
    QCOMPARE(test::pageModel(view).value("view").toObject().value("lon").toDouble(), 114.1);

    // Closing asks for the view and waits for it, events running.
    messages.clear();
    QElapsedTimer closing;
    closing.start();
    QVERIFY(frame.close());
    QVERIFY(closing.elapsed() < 2000);
    QCOMPARE(messages.size(), size_t(1));
    QVERIFY2(messages[0].startsWith("2002;"), qPrintable(messages[0]));
  }
};

}  // namespace
}  // namespace tarsel

TARSEL_MAP_PAGE_TEST_MAIN(tarsel::MapHostTest)

#include "map_host_test.moc"
