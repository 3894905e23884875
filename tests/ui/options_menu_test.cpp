#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <cstring>
#include <functional>

#include "app/station.h"
#include "options/ui/options_sheet.h"
#include "support/fake_port_source.h"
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
  test::FakePortSource ports{{"ttyS0", "ttyUSB0"}};
  Station station{programPathsFor("/opt/tarsel/tarsel", dir.path().string()), dialogs};
  CMainFrame frame{station};

  Fixture() {
    station.setMapPage(map);
    station.readSettings();
    frame.setOptionsPortSource(&ports);
  }
  ~Fixture() {
    station.currentPath().setSaved(true);
    frame.close();
  }

  // "Options(&O)" with `act` run on the sheet while it is up.
  void options(const std::function<void(OptionsSheet&)>& act) {
    bool acted = false;
    QTimer::singleShot(0, [&] {
      auto* sheet = qobject_cast<OptionsSheet*>(QApplication::activeModalWidget());
      QVERIFY(sheet);
      acted = true;
      act(*sheet);
      if (sheet->isVisible()) sheet->reject();
    });
    frame.action("Options(&O)")->trigger();
    QVERIFY(acted);
  }

  // The altitude the map's aircraft is placed at for a record at 123 m.
  std::string setPlaneAltitude() {
    AircraftState s;
    std::memcpy(s.bytes().data(), "$STP", 4);
    s.bytes()[26] = 12;
    s.bytes()[27] = 13;
    s.bytes()[48] = 0xD2;  // 1234 dm
    s.bytes()[49] = 0x04;
    s.sealChecksum();
    map.calls.clear();
    station.statePublisher().publishState(s);
    for (const auto& call : map.calls)
      if (call.function == "setplane") return call.args.at(2);
    return "none";
  }
};

}  // namespace

class OptionsMenuTest : public QObject {
  Q_OBJECT

 private slots:
  void toolsSitsBetweenPathSettingsAndSettings() {
    Fixture f;
    QStringList menus;
    for (QAction* a : f.frame.menuBar()->actions()) menus << a->text();
    const int tools = menus.indexOf("Tools(&T)");
    QVERIFY(tools > 0);
    QCOMPARE(menus[tools - 1], QString("Path Settings(&S)"));
    QCOMPARE(menus[tools + 1], QString("Settings(&S)"));
    QVERIFY(f.frame.toolsMenu());
    QCOMPARE(f.frame.toolsMenu()->title(), QString("Tools(&T)"));
    QCOMPARE(f.frame.toolsMenu()->actions().value(0)->text(), QString("Options(&O)"));
  }

  // A sheet for each use, opened on its first page; once it is gone nothing
  // of it stays.
  void eachUseGetsANewSheet() {
    Fixture f;
    QPointer<OptionsSheet> first;
    f.options([&](OptionsSheet& sheet) {
      first = &sheet;
      QCOMPARE(sheet.tabs()->currentIndex(), 0);
      QCOMPARE(sheet.portBox()->currentText(), QString("ttyS0"));  // "COM1"
      sheet.tabs()->setCurrentIndex(2);
    });
    QVERIFY(first.isNull());
    f.options([&](OptionsSheet& sheet) { QCOMPARE(sheet.tabs()->currentIndex(), 0); });
  }

  // A run's own bridge (the demo's loopback one) is what the link uses, never
  // what the WiFi page shows or writes.
  void theRunsOwnBridgeIsNeverShownOrWritten() {
    Fixture f;
    f.station.profile().writeString("Settings", "WifiPeer", "127.0.0.1:5");
    WifiSettings demo;
    demo.peer = *parseWifiPeer("127.0.0.2:55555");
    demo.localPort = 0;
    QVERIFY(f.station.startWifiLink(demo));
    f.options([](OptionsSheet& sheet) {
      QCOMPARE(sheet.wifiEdit(WifiOptions::kPeer)->text(), QString("127.0.0.1:5"));
      QCOMPARE(sheet.wifiEdit(WifiOptions::kLocalPort)->text(), QString("9000"));
      sheet.buttons()->button(QDialogButtonBox::Ok)->click();
    });
    QCOMPARE(f.station.profile().getString("Settings", "WifiPeer"), std::string("127.0.0.1:5"));
    QCOMPARE(f.station.profile().getString("Settings", "WifiLocalPort", "absent"), std::string("absent"));
  }

  // After OK the offset is read again: the next record's map altitude moves by
  // the change, 50 m here.
  void theNewOffsetReachesTheNextRecord() {
    Fixture f;
    QCOMPARE(f.setPlaneAltitude(), std::string("223.000000"));  // 123 m + the default 100 m
    f.options([](OptionsSheet& sheet) {
      sheet.tabs()->setCurrentIndex(1);
      QLineEdit* offset = sheet.waypointEdit(WaypointOptions::kAltitudeGps);
      offset->setText("150");
      sheet.buttons()->button(QDialogButtonBox::Ok)->click();
    });
    QCOMPARE(f.station.startupSettings().altitudeGps, 150);
    QCOMPARE(f.setPlaneAltitude(), std::string("273.000000"));

    // Cancel takes nothing in.
    f.options([](OptionsSheet& sheet) {
      sheet.waypointEdit(WaypointOptions::kAltitudeGps)->setText("0");
      sheet.buttons()->button(QDialogButtonBox::Cancel)->click();
    });
    QCOMPARE(f.setPlaneAltitude(), std::string("273.000000"));
    QCOMPARE(f.station.profile().getInt("WayPoint", "AltitudeGPS", 0), 150);
  }
};

}  // namespace tarsel

QTEST_MAIN(tarsel::OptionsMenuTest)
#include "options_menu_test.moc"
