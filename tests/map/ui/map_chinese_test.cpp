// The map and the recording in the Chinese edition, with its catalogue as
// tarsel-zh installs it: the playback bar, the map page's own words, the status
// texts, the offline caption, and the edition's map offset dialog with
// "setpmapoffset" reaching the real page. The page is the page file itself:
// nothing is prepared or downloaded before it.
#include <QApplication>
#include <QDialog>
#include <QJsonObject>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QTimer>

#include "app/station.h"
#include "map/map_events.h"
#include "map/ui/html_ctrl.h"
#include "map/ui/map_host.h"
#include "record/sample_records.h"
#include "record/ui/playback_bar.h"
#include "support/fake_serial_port.h"
#include "support/map_page_test.h"
#include "support/scripted_dialogs.h"
#include "support/temp_dir.h"
#include "support/ui/chinese_texts.h"
#include "ui/main_frame.h"

namespace tarsel {
namespace {

// A Chinese station whose map services are all refused on loopback, so its
// online page goes offline and no test reaches beyond this machine.
struct ChineseStation {
  ChineseStation() {
    const std::string refused = "http://127.0.0.1:" + std::to_string(test::refusedLoopbackPort());
    station.profile().writeString("Options", "MapStreetTiles", refused + "/{z}/{x}/{y}.png");
    station.profile().writeString("Options", "MapSatelliteTiles", refused + "/{z}/{y}/{x}.jpg");
    station.profile().writeString("Options", "MapGeocoder", refused + "/?q={q}");
  }
  test::TempDir dir;
  test::ScriptedDialogs dialogs;
  test::FakeSerialPortMaker ports;
  Station station{programPathsFor((test::mapBinDir() + "/tarsel").toStdString(), dir.path().string()), dialogs,
                  Edition::Chinese, ports.factory()};
};

}  // namespace

class MapChineseTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { QVERIFY(installChineseCatalogue()); }

  void thePlaybackBarSpeaksChinese() {
    ChineseStation c;
    std::string recording;
    for (int i = 0; i < 20; ++i) recording += test::bytesOf(test::sampleState(i));
    test::writeFile(c.dir / "flight.hj", recording);
    PlaybackBar bar(c.station.playback(), [] { return 0.0; });
    bar.show();
    QCOMPARE(latinTextsIn(&bar), QStringList());
    QCOMPARE(bar.pauseButton()->text(), QString("暂停"));
    QVERIFY(c.station.openPlayback((c.dir / "flight.hj").string()));
    bar.started();
    QTest::mouseClick(bar.pauseButton(), Qt::LeftButton);
    QCOMPARE(bar.pauseButton()->text(), QString("继续"));
    QCOMPARE(latinTextsIn(&bar), QStringList());
    // Every label and button shows its whole text in the bar's own size.
    for (QWidget* w : bar.findChildren<QWidget*>())
      QVERIFY2(w->width() >= w->minimumSizeHint().width(), qPrintable(w->metaObject()->className()));
    saveScreenshot(bar, "tarsel_zh_playback_bar");
  }

  void theMapPageStatusAndOffsetInChinese() {
    ChineseStation c;
    CMainFrame frame(c.station);
    frame.resize(1000, 700);
    frame.show();
    frame.startMap();
    CHtmlCtrl* view = frame.mapHost()->view();

    // The page file itself, in the edition's words.
    QTRY_VERIFY_WITH_TIMEOUT(frame.mapHost()->ready(), 20000);
    QVERIFY(view->url().toLocalFile().endsWith("html/earth.htm"));
    for (const char* prepared : {"html/js.txt", "html/mapfiles"})
      QVERIFY2(!QFileInfo::exists(test::mapBinDir() + "/" + prepared), prepared);
    QTRY_VERIFY_WITH_TIMEOUT(frame.mapHost()->offline(), 15000);
    QCOMPARE(frame.windowTitle(), QString("Verra 多旋翼地面站[离线] "));
    QTRY_VERIFY_WITH_TIMEOUT(frame.mapHost()->ready(), 20000);
    QVERIFY(view->url().toLocalFile().endsWith("OffLine/earth.htm"));
    c.station.mapPage().call("setskyway", {"22.500000", "113.900000", "9999", "0", "0"});
    c.station.mapPage().call("setplanetrud3d", {});
    QJsonObject texts;
    QTRY_VERIFY((texts = test::pageModel(view).value("texts").toObject()).value("zoomIn").toString() == "放大");
    QCOMPARE(texts.value("lang").toString(), QString("zh-CN"));
    QCOMPARE(texts.value("zoomOut").toString(), QString("缩小"));
    QCOMPARE(texts.value("defaultAltitude").toString(), QString("默认"));

    // What the page reports, in the status bar and the NAV POS bar's items.
    c.station.mapHost().onPageMessage("5001;22.5,113.9,12,");
    QCOMPARE(frame.statusBar()->currentMessage(), QString("鼠标 [113.90000, 22.50000, 12.00000]"));
    QStringList items;
    for (const NavPosItem& item : c.station.mapEvents().navPosTree().fixed) items << QString::fromStdString(item.text);
    QCOMPARE(items, QStringList({"飞机视图 ", "航线视图", "默认视图"}));

    // "6003;" opens the edition's dialog; OK hands the page both offsets.
    QStringList dialogTexts;
    QTimer typist;
    connect(&typist, &QTimer::timeout, this, [&] {
      auto* dialog = frame.findChild<QDialog*>("mapOffsetDialog");
      if (!dialog || !dialog->isVisible() || !dialogTexts.isEmpty()) return;
      dialogTexts = latinTextsIn(dialog);
      dialogTexts.prepend(dialog->windowTitle());
      saveScreenshot(*dialog, "tarsel_zh_map_offset");
      dialog->findChild<QLineEdit*>("latitudeOffset")->setText("0.0025");
      dialog->findChild<QLineEdit*>("longitudeOffset")->setText("-0.004");
      dialog->accept();
    });
    typist.start(20);
    c.station.mapHost().onPageMessage("6003;0.001,0.002,");
    typist.stop();
    QCOMPARE(dialogTexts, QStringList({"地图偏移修正"}));
    QTRY_COMPARE(test::pageModel(view).value("offset").toObject().value("lat").toDouble(), 0.0025);
    QCOMPARE(test::pageModel(view).value("offset").toObject().value("lon").toDouble(), -0.004);
    saveScreenshot(frame, "tarsel_zh_map");
  }
};

}  // namespace tarsel

TARSEL_MAP_PAGE_TEST_MAIN(tarsel::MapChineseTest)

#include "map_chinese_test.moc"
