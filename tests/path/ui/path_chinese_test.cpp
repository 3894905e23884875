// The path planning windows of the Chinese edition: every text they show is
// Chinese (but the allowed words and data), typed words are taken in both
// editions' forms, and the lists, chosen by index, put in the same values the
// English edition does, so the AP gets the same point frames.
#include <QApplication>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <memory>

#include "link/frames/command_frame.h"
#include "path/current_path.h"
#include "path/path_transfer.h"
#include "path/ui/edit_waypoint_dialog.h"
#include "path/ui/pattern_dialog.h"
#include "path/ui/waypoint_controls.h"
#include "path/ui/waypoint_table_editor.h"
#include "path/ui/waypoint_table_model.h"
#include "support/recording_map_page.h"
#include "support/scripted_dialogs.h"
#include "support/ui/chinese_texts.h"

namespace tarsel {
namespace {

constexpr int kNewFirmware = 121005;
constexpr int kOldFirmware = 120909;

SkywayPoint at(double lon, double lat, int32_t altitude = 100) {
  SkywayPoint p;
  p.longitude = lon;
  p.latitude = lat;
  p.altitude = altitude;
  return p;
}

// Every kind of cell: the default altitude, each snapshot mode, both circle
// flags and a speed that is no preset.
SkywayPath mixedPath() {
  SkywayPath path;
  for (int i = 0; i < 8; ++i) {
    SkywayPoint p = at(116 + i / 100.0, 39 + i / 100.0, i % 2 ? kDefaultAltitude : 100 + i);
    p.snapshotMode = i < 5 ? i : 100;
    p.speedCode = uint8_t(i < 2 ? i : 90 + i);
    path.append(p);
  }
  return path;
}

struct Editor {
  test::ScriptedDialogs dialogs;
  test::RecordingMapPage map;
  CurrentPath current{dialogs, map};
  std::unique_ptr<WaypointTableEditor> editor;

  explicit Editor(std::optional<int> version) {
    current.path().replaceAll(mixedPath());
    WaypointTableEditorLinks links;
    links.apVersion = version;
    links.dialogs = &dialogs;
    editor = std::make_unique<WaypointTableEditor>(current, map, std::move(links));
    editor->resize(1000, 600);
    editor->show();
  }
  WaypointControls& controls() { return *editor->controls(); }
  SkywayPoint point(size_t row) { return current.path()[row]; }
  void select(size_t row) { editor->selectRow(row); }
  // Latin text key by key; Chinese as an input method commits it, in one go.
  void typeAltitude(const QString& text) {
    QLineEdit* edit = controls().altitude()->lineEdit();
    edit->selectAll();
    if (text.toLatin1() == text.toUtf8()) {
      QTest::keyClicks(edit, text);
      return;
    }
    QInputMethodEvent commit;
    commit.setCommitString(text);
    QCoreApplication::sendEvent(edit, &commit);
  }
  void choose(QComboBox* list, int index) {
    list->setCurrentIndex(index);
    emit list->activated(index);
  }
  // Every cell of the table, which the walk over widgets does not read.
  QStringList latinCells() {
    QStringList found;
    const WaypointTableModel& model = *editor->model();
    for (int r = 0; r < model.rowCount(); ++r)
      for (int c = 0; c < model.columnCount(); ++c) {
        const QString text = model.data(model.index(r, c)).toString();
        if (hasLatinWord(text)) found << text;
      }
    return found;
  }
};

std::vector<uint8_t> frameOf(const SkywayPoint& point) {
  const CommandFrame frame = pathPointCommand(pathPointFields(point, 0));
  return {frame.begin(), frame.end()};
}

}  // namespace

class PathChineseTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { QVERIFY(installChineseCatalogue()); }

  void theTableEditorIsChinese_data() {
    QTest::addColumn<int>("version");  // 0: no status record yet
    QTest::newRow("new firmware") << kNewFirmware;
    QTest::newRow("old firmware") << kOldFirmware;
    QTest::newRow("no status yet") << 0;
  }
  void theTableEditorIsChinese() {
    QFETCH(int, version);
    Editor e(version ? std::optional<int>(version) : std::nullopt);
    QCOMPARE(e.editor->windowTitle(), QString::fromUtf8("添加/编辑航点"));
    e.select(7);  // a speed no preset has: the user-define box is shown with new firmware
    e.typeAltitude("abc");
    QVERIFY(!e.controls().refusalLine()->text().isEmpty());
    QVERIFY2(latinTextsIn(e.editor.get()).isEmpty(), qPrintable(latinTextsIn(e.editor.get()).join('\n')));
    QVERIFY2(e.latinCells().isEmpty(), qPrintable(e.latinCells().join('\n')));
    QCOMPARE(e.editor->model()->data(e.editor->model()->index(1, 3)).toString(), QString::fromUtf8("默认"));
    if (version == kNewFirmware) saveScreenshot(*e.editor, "path_table_editor_zh");
  }

  void theEditWaypointDialogIsChinese_data() {
    QTest::addColumn<int>("version");
    QTest::newRow("new firmware") << kNewFirmware;
    QTest::newRow("old firmware") << kOldFirmware;
  }
  void theEditWaypointDialogIsChinese() {
    QFETCH(int, version);
    SkywayPath path = mixedPath();
    EditWaypointDialog dialog(path, 7, version);
    dialog.show();
    QCOMPARE(dialog.windowTitle(), QString::fromUtf8("编辑航点"));
    dialog.controls()->circleTime()->setText("x");
    emit dialog.controls()->circleTime()->textEdited("x");
    QVERIFY(!dialog.controls()->refusalLine()->text().isEmpty());
    QVERIFY2(latinTextsIn(&dialog).isEmpty(), qPrintable(latinTextsIn(&dialog).join('\n')));
    if (version == kNewFirmware) saveScreenshot(dialog, "path_edit_waypoint_zh");
  }

  void thePatternDialogIsChineseWithItsRefusals() {
    SkywayPath path;
    for (SkywayPoint p : {at(0, 0.015625), at(0, 0), at(0.03125, 0), at(0.03125, 0.015625), at(0, -0.03125)})
      path.append(p);
    test::ScriptedDialogs dialogs;
    PatternDialog dialog(path, dialogs);
    dialog.show();
    auto* list = dialog.findChild<QTableWidget*>("patternPoints");
    list->selectRow(0);
    QTest::mouseClick(dialog.findChild<QPushButton*>("lpt1Button"), Qt::LeftButton);
    dialog.findChild<QComboBox*>("speedList")->setCurrentIndex(kUserDefinedSpeedChoice);
    QCOMPARE(dialog.summary(), QString::fromUtf8("146 个航点，36 条航段"));
    QVERIFY2(latinTextsIn(&dialog).isEmpty(), qPrintable(latinTextsIn(&dialog).join('\n')));
    saveScreenshot(dialog, "path_pattern_zh");

    // A check of the dialog's own, then one of old with its Chinese text as it always was.
    list->selectRow(4);
    QTest::mouseClick(dialog.findChild<QPushButton*>("spt1Button"), Qt::LeftButton);
    QTest::mouseClick(dialog.findChild<QPushButton*>("makeButton"), Qt::LeftButton);
    dialog.findChild<QLineEdit*>("delayBox")->setText("0");
    QTest::mouseClick(dialog.findChild<QPushButton*>("makeButton"), Qt::LeftButton);
    QCOMPARE(dialogs.messages.size(), size_t(2));
    QCOMPARE(QString::fromStdString(dialogs.messages[0].text),
             QString::fromUtf8("SPT1 与 LPT1、LPT2 连线的夹角小于 1 度：生成的航线覆盖不到任何区域。"));
    QCOMPARE(QString::fromStdString(dialogs.messages[1].text),
             QString::fromUtf8("航线延长距离输入错误,范围[1-10000]。"));
  }

  // The altitude box takes "Default" and "默认" alike; its list's one entry puts 9999 in.
  void theAltitudeBoxTakesBothWords_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("altitude");
    QTest::newRow("Default") << "Default" << kDefaultAltitude;
    QTest::newRow("默认") << QString::fromUtf8("默认") << kDefaultAltitude;
    QTest::newRow("120") << "120" << 120;
    QTest::newRow("a word of neither") << QString::fromUtf8("缺省") << 100;  // refused: the point keeps 100
  }
  void theAltitudeBoxTakesBothWords() {
    QFETCH(QString, typed);
    QFETCH(int, altitude);
    Editor e(kNewFirmware);
    e.select(0);
    QCOMPARE(e.point(0).altitude, 100);
    e.typeAltitude(typed);
    QCOMPARE(e.point(0).altitude, altitude);
    QCOMPARE(e.controls().refusing(), altitude == 100);

    // The point shown again reads the edition's word; the list's entry is that word.
    e.select(1);
    QCOMPARE(e.controls().altitude()->currentText(), QString::fromUtf8("默认"));
    QCOMPARE(e.controls().altitude()->itemText(0), QString::fromUtf8("默认"));
    e.select(0);
    e.choose(e.controls().altitude(), 0);
    QCOMPARE(e.point(0).altitude, kDefaultAltitude);
  }

  // Each entry, chosen by its index, gives the English edition's value and frame.
  void listsGoByIndexAndSendTheSameFrames_data() {
    QTest::addColumn<QString>("list");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("value");  // the speed code or the snapshot mode
    QTest::newRow("3.6m/s") << "speed" << 0 << "3.6m/s" << 90;
    QTest::newRow("4.8m/s") << "speed" << 1 << "4.8m/s" << 120;
    QTest::newRow("6.0m/s") << "speed" << 2 << "6.0m/s" << 150;
    QTest::newRow("8.0m/s") << "speed" << 3 << "8.0m/s" << 200;
    QTest::newRow("10.2m/s") << "speed" << 4 << "10.2m/s" << 255;
    QTest::newRow("user-define 4") << "speed" << 5 << QString::fromUtf8("自定义") << 100;
    QTest::newRow("Disable Snapshot") << "snapshot" << 0 << QString::fromUtf8("不拍照") << 0;
    QTest::newRow("Take Snapshots / sec") << "snapshot" << 4 << QString::fromUtf8("每秒拍照") << 4;
    QTest::newRow("keep previous state") << "snapshot" << 5 << QString::fromUtf8("保持之前状态") << 100;
  }
  void listsGoByIndexAndSendTheSameFrames() {
    QFETCH(QString, list);
    QFETCH(int, index);
    QFETCH(QString, shown);
    QFETCH(int, value);
    Editor e(kNewFirmware);
    e.select(2);
    const bool speed = list == "speed";
    SkywayPoint english = e.point(2);
    if (speed)
      english.speedCode = uint8_t(value);
    else
      english.snapshotMode = value;

    QComboBox* box = speed ? e.controls().speed() : e.controls().snapshot();
    QCOMPARE(box->itemText(index), shown);
    e.choose(box, index);
    if (speed && index == kUserDefinedSpeedChoice) {
      QVERIFY(e.controls().userSpeed()->isVisible());
      e.controls().userSpeed()->setText("4");
      emit e.controls().userSpeed()->textEdited("4");
    }
    QVERIFY(e.point(2) == english);
    QCOMPARE(frameOf(e.point(2)), frameOf(english));
  }

  // Old firmware: the circle flags, by index, in both dialogs.
  void circleListsGoByIndex() {
    Editor e(kOldFirmware);
    e.select(3);
    QCOMPARE(e.controls().speed()->itemText(1), QString::fromUtf8("盘旋"));
    e.choose(e.controls().speed(), 1);
    QCOMPARE(int(e.point(3).speedCode), 1);
    e.choose(e.controls().speed(), 0);
    QCOMPARE(int(e.point(3).speedCode), 0);

    SkywayPath path = mixedPath();
    EditWaypointDialog dialog(path, 3, kOldFirmware);
    QComboBox* cycling = dialog.controls()->speed();
    QCOMPARE(cycling->itemText(1), QString::fromUtf8("允许盘旋"));
    cycling->setCurrentIndex(1);
    emit cycling->activated(1);
    dialog.accept();
    QCOMPARE(int(path[3].speedCode), 1);
  }
};

}  // namespace tarsel

QTEST_MAIN(tarsel::PathChineseTest)
#include "path_chinese_test.moc"
