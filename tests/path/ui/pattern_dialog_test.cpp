/*
 * Drives the flight pattern dialog through its widgets, found by object name, over a nine-point
 * path. Rows 2 to 5 of that path form a block, and the later rows sit on its corners or on its
 * long side. Each Form builds a fresh path, scripted dialogs that record messages and questions,
 * and a shown dialog. Its helpers select a table row and click a corner button, fill line edits or
 * press the make button. The tests check the listed rows and defaults, how each corner button
 * fills the boxes and moves the selection, each refusal message, the accepted bounds and the
 * question for a long pattern. They also check that runPatternWaypoints puts the pattern into the
 * path with a single redraw.
 */
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <functional>

#include "path/ui/pattern_dialog.h"
#include "support/recording_map_page.h"
#include "support/scripted_dialogs.h"

namespace tarsel {
namespace {

// Sets longitude and latitude only; every other field keeps its default.
SkywayPoint at(double lon, double lat) {
  SkywayPoint p;
  p.longitude = lon;
  p.latitude = lat;
  return p;
}

// Rows 1..4 hold an eastward block (legs south from (0, 1/64) to (0, 0), swept
// to 1/32: 146 points, 36 legs at the default settings); rows 6..8 repeat
// LPT1's and LPT2's places and one straight on from LPT2.
SkywayPath testPath() {
  SkywayPath path;
  // The dialog labels rows from one, so the point at index 1 appears as #02, and each pick index
  // below is one less than the label it selects.
  for (SkywayPoint p : {at(5, 5), at(0, 0.015625), at(0, 0), at(0.03125, 0), at(0.03125, 0.015625), at(6, 6),
                        at(0, 0.015625), at(0, 0), at(0, -0.03125)})
    path.append(p);
  return path;
}

// Declaration order matters: the path and the scripted dialogs are built before the dialog that is
// constructed over both, and they are destroyed after it.
struct Form {
  SkywayPath path = testPath();
  test::ScriptedDialogs dialogs;
  PatternDialog dialog{path, dialogs};

  Form() { dialog.show(); }
  template <typename W>
  W* child(const char* name) {
    W* w = dialog.findChild<W*>(name);
    // A missing object name ends the whole test run with that name, rather than carrying on with a
    // null widget.
    if (!w) qFatal("no %s", name);
    return w;
  }
  void pick(int row, const char* button) {
    // Selecting first matters, because each corner button reads the table's current selection when
    // it is clicked.
    child<QTableWidget>("patternPoints")->selectRow(row);
    QTest::mouseClick(child<QPushButton>(button), Qt::LeftButton);
  }
  QString box(const char* name) { return child<QLineEdit>(name)->text(); }
  void type(const char* name, const QString& text) { child<QLineEdit>(name)->setText(text); }
  void make() { QTest::mouseClick(child<QPushButton>("makeButton"), Qt::LeftButton); }
  QList<int> selectedRows() {
    QList<int> rows;
    // Gives zero-based row indices; an empty list means nothing is selected.
    for (const QModelIndex& i : child<QTableWidget>("patternPoints")->selectionModel()->selectedRows()) rows << i.row();
    return rows;
  }
};

}  // namespace

class PatternDialogTest : public QObject {
  Q_OBJECT

 private slots:
  void theListAndTheDefaults() {
    Form f;
    QCOMPARE(f.dialog.windowTitle(), QString("Generate Flight pattern"));
    QVERIFY(f.dialog.isModal());
    auto* list = f.child<QTableWidget>("patternPoints");
    QCOMPARE(list->rowCount(), 9);
    QStringList headers;
    for (int c = 0; c < 3; ++c) headers << list->horizontalHeaderItem(c)->text();
    QCOMPARE(headers, (QStringList{"编号", "经度", "纬度"}));
    QCOMPARE(list->item(1, 0)->text(), QString("#02"));
    QCOMPARE(list->item(1, 1)->text(), QString("0.000000"));
    QCOMPARE(list->item(1, 2)->text(), QString("0.015625"));
    QCOMPARE(f.box("delayBox"), QString("20"));
    QCOMPARE(f.box("intervalBox"), QString("100"));
    QCOMPARE(f.box("altitudeBox"), QString("100"));
    QStringList speeds;
    auto* speed = f.child<QComboBox>("speedList");
    for (int i = 0; i < speed->count(); ++i) speeds << speed->itemText(i);
    // The last entry, index 5, is the user-defined speed, which is why the tests set index 5
    // wherever they need userSpeedBox.
    QCOMPARE(speeds, (QStringList{"3.6m/s", "4.8m/s", "6.0m/s", "8.0m/s", "10.2m/s", "user-define"}));
    QCOMPARE(speed->currentIndex(), 0);
    // The user-define box only while "user-define" is chosen.
    QVERIFY(!f.child<QLineEdit>("userSpeedBox")->isVisible());
    speed->setCurrentIndex(5);
    QVERIFY(f.child<QLineEdit>("userSpeedBox")->isVisible());
    // On first showing, the user box holds 3.6, the value of the first list entry.
    QCOMPARE(f.box("userSpeedBox"), QString("3.6"));
    speed->setCurrentIndex(1);
    QVERIFY(!f.child<QLineEdit>("userSpeedBox")->isVisible());
  }

  void lpt1TakesFourRowsAndSelectsTheNext() {
    Form f;
    // LPT1 on index 1 fills all four corner boxes from indices 1 to 4 and moves the selection to
    // index 5, the first row after them.
    f.pick(1, "lpt1Button");
    QCOMPARE(f.box("lpt1Box"), QString("#02(0.000000,0.015625)"));
    QCOMPARE(f.box("lpt2Box"), QString("#03(0.000000,0.000000)"));
    QCOMPARE(f.box("spt1Box"), QString("#04(0.031250,0.000000)"));
    QCOMPARE(f.box("spt2Box"), QString("#05(0.031250,0.015625)"));
    QCOMPARE(f.selectedRows(), QList<int>{5});
    QCOMPARE(f.child<QLabel>("summary")->text(), QString("146 points, 36 legs"));
    // With the variable set, a picture of the dialog with the user box showing is saved into that
    // directory, and the list then goes back to entry 0 so the later checks see the default.
    if (qEnvironmentVariableIsSet("TARSEL_SCREENSHOTS")) {
      f.child<QComboBox>("speedList")->setCurrentIndex(5);
      QTest::qWait(50);
      f.dialog.grab().save(qEnvironmentVariable("TARSEL_SCREENSHOTS") + "/pattern_dialog.png");
      f.child<QComboBox>("speedList")->setCurrentIndex(0);
    }

    // Near the end only the rows that exist; the rest are left unset.
    f.pick(7, "lpt1Button");
    // Index 7 gives LPT1 #08 and LPT2 #09; no rows follow them, so both short-side boxes stay
    // empty, no row is selected and the summary is blank.
    QCOMPARE(f.box("lpt1Box"), QString("#08(0.000000,0.000000)"));
    QCOMPARE(f.box("lpt2Box"), QString("#09(0.000000,-0.031250)"));
    QCOMPARE(f.box("spt1Box"), QString());
    QCOMPARE(f.box("spt2Box"), QString());
    QCOMPARE(f.selectedRows(), QList<int>{});
    QCOMPARE(f.child<QLabel>("summary")->text(), QString());

    // The other three take the selected row alone.
    f.pick(3, "spt1Button");
    f.pick(4, "spt2Button");
    f.pick(1, "lpt1Button");
    f.pick(6, "lpt2Button");
    // The later LPT1 pick refilled all four boxes, so SPT1 shows #04 from that refill and only the
    // LPT2 pick made after it survives as #07.
    QCOMPARE(f.box("lpt1Box"), QString("#02(0.000000,0.015625)"));
    QCOMPARE(f.box("lpt2Box"), QString("#07(0.000000,0.015625)"));
    QCOMPARE(f.box("spt1Box"), QString("#04(0.031250,0.000000)"));
  }

  void eachRefusalIsShownAndTheDialogStays() {
    struct Case {
      const char* name;
      std::function<void(Form&)> set;
      const char* message;
    };
    // Each case has a name, the change that should be refused and the one message expected. "no
    // corner" picks only LPT2, while "no SPT1" and "no SPT2" pick LPT1 so near the end that rows
    // run out. The position cases reuse indices 6 to 8, which repeat LPT1's and LPT2's places or
    // lie on longitude 0, the long side's line.
    const Case cases[] = {
        {"delay 0", [](Form& f) { f.type("delayBox", "0"); }, "航线延长距离输入错误,范围[1-10000]。"},
        {"delay 10001", [](Form& f) { f.type("delayBox", "10001"); }, "航线延长距离输入错误,范围[1-10000]。"},
        {"interval 0", [](Form& f) { f.type("intervalBox", "0"); }, "生成航线间隔输入错误,范围[1-10000]。"},
        {"interval 10001", [](Form& f) { f.type("intervalBox", "10001"); }, "生成航线间隔输入错误,范围[1-10000]。"},
        {"no corner", [](Form& f) { f.pick(1, "lpt2Button"); }, "请选择长边点1。"},
        {"LPT1 on the last row", [](Form& f) { f.pick(8, "lpt1Button"); }, "请选择长边点2。"},
        {"no SPT1", [](Form& f) { f.pick(7, "lpt1Button"); }, "请选择短边点1。"},
        {"no SPT2", [](Form& f) { f.pick(6, "lpt1Button"); }, "请选择短边点2。"},
        {"LPT2 on LPT1's row", [](Form& f) { f.pick(1, "lpt2Button"); }, "长边两个点不能相等。"},
        {"LPT2 at LPT1's place", [](Form& f) { f.pick(6, "lpt2Button"); }, "长边两个点不能相等。"},
        {"SPT1 at LPT2's place", [](Form& f) { f.pick(7, "spt1Button"); }, "SPT1 cannot be at the position of LPT2."},
        {"SPT1 on the long side", [](Form& f) { f.pick(8, "spt1Button"); },
         "SPT1 lies within 1 degree of the line through LPT1 and LPT2: the legs would cover nothing."},
        {"user-define 11",
         [](Form& f) {
           f.child<QComboBox>("speedList")->setCurrentIndex(5);
           f.type("userSpeedBox", "11");
         },
         "User-define speed input error, range [0.04-10.2] m/s."},
        {"altitude 10001", [](Form& f) { f.type("altitudeBox", "10001"); },
         "Pattern altitude input error, range [0-10000]."},
    };
    for (const Case& c : cases) {
      // A fresh form for each case keeps one case's picks and recorded messages out of the next.
      Form f;
      // A good pick first, except where the case is about the picking itself.
      const bool picks = QString(c.name).startsWith("no") || QString(c.name).startsWith("LPT1 on");
      if (!picks) f.pick(1, "lpt1Button");
      c.set(f);
      f.make();
      // Exactly one message is recorded per case, and no question is asked.
      QVERIFY2(f.dialogs.messages.size() == 1, c.name);
      QCOMPARE(QString::fromStdString(f.dialogs.messages[0].text), QString(c.message));
      QVERIFY2(f.dialog.isVisible() && f.dialog.result() != QDialog::Accepted, c.name);
      QVERIFY(f.dialogs.questions.empty());
      // A refusal leaves the path equal to a newly built test path.
      QVERIFY2(f.path == testPath(), c.name);
    }
  }

  void boundsOfTheBoxesAreAccepted() {
    Form f;
    f.pick(1, "lpt1Button");
    f.type("delayBox", "1");
    f.type("intervalBox", "10000");
    f.type("altitudeBox", "0");
    f.child<QComboBox>("speedList")->setCurrentIndex(5);
    f.type("userSpeedBox", "4.6");
    // With the interval at 10000, the summary drops to 10 points and 2 legs, against 146 and 36 at
    // the default of 100.
    QCOMPARE(f.child<QLabel>("summary")->text(), QString("10 points, 2 legs"));
    f.make();
    QVERIFY(f.dialogs.messages.empty());
    QCOMPARE(f.dialog.result(), int(QDialog::Accepted));
    QCOMPARE(f.dialog.plan().settings.delay, 1);
    QCOMPARE(f.dialog.plan().settings.interval, 10000);
    QCOMPARE(f.dialog.plan().settings.altitude, 0);
    // A user speed of 4.6 is stored as speed code 115.
    QCOMPARE(int(f.dialog.plan().settings.speedCode), 115);
    // Corner indices are zero-based path indices: LPT1 at index 1 is #02 and SPT2 at index 4 is
    // #05.
    QCOMPARE(f.dialog.plan().corners.lpt1.index, size_t(1));
    QCOMPARE(f.dialog.plan().corners.spt2.index, size_t(4));
  }

  void aLongPatternAsksFirstAndNoKeepsTheDialog() {
    Form f;
    f.pick(1, "lpt1Button");
    f.type("intervalBox", "1");  // 1,418 points, stopped by the pair limit
    QCOMPARE(f.child<QLabel>("summary")->text(), QString("1,418 points, 354 legs"));
    // answer(false) scripts the reply to the next question, so make stops at the question and the
    // dialog stays open.
    f.dialogs.answer(false);
    f.make();
    // The question counts the whole resulting path: 9 rows, less the 4 corners, plus 1,418 gives
    // 1,423.
    const std::string question =
        "The path will have 1,423 points; the AP takes at most 255. The pattern stops before SPT1. Generate it?";
    QCOMPARE(f.dialogs.questions, std::vector<std::string>{question});
    QVERIFY(f.dialog.isVisible());
    QVERIFY(f.dialog.result() != QDialog::Accepted);
    QVERIFY(f.dialogs.messages.empty());

    f.dialogs.answer(true);
    f.make();
    // Making again asks again, and the scripted yes accepts with interval 1 kept.
    QCOMPARE(f.dialogs.questions.size(), size_t(2));
    QCOMPARE(f.dialog.result(), int(QDialog::Accepted));
    QCOMPARE(f.dialog.plan().settings.interval, 1);
  }

  void makeReplacesTheCornersAndRedrawsOnce() {
    SkywayPath path = testPath();
    test::ScriptedDialogs dialogs;
    test::RecordingMapPage map;
    // The zero timer fires only after runPatternWaypoints has started the dialog's modal loop, so
    // the active modal widget is the pattern dialog and can be driven from here.
    QTimer::singleShot(0, [] {
      auto* dialog = qobject_cast<PatternDialog*>(QApplication::activeModalWidget());
      QVERIFY(dialog);
      dialog->findChild<QTableWidget*>("patternPoints")->selectRow(1);
      dialog->findChild<QPushButton*>("lpt1Button")->click();
      dialog->findChild<QComboBox*>("speedList")->setCurrentIndex(2);  // "6.0m/s"
      dialog->findChild<QPushButton*>("makeButton")->click();
    });
    // Yields the chosen speed code, here 150 for 6.0m/s; the 2 is the editor's snapshot mode,
    // which is handed to the start point.
    const std::optional<uint8_t> speed = runPatternWaypoints(nullptr, path, dialogs, 2, map);
    QCOMPARE(speed, std::optional<uint8_t>(150));
    // The four corner rows are replaced by 146 pattern points: 9 - 4 + 146 = 151.
    QCOMPARE(path.size(), size_t(9 - 4 + 146));
    QCOMPARE(path[0].longitude, 5.0);
    QCOMPARE(path[1].snapshotMode, 2);  // the start point takes the editor's mode
    QCOMPARE(int(path[1].speedCode), 150);
    // Index 147 is the old row 6 at (6, 6): index 0 is kept, indices 1 to 146 are the pattern, and
    // the remaining rows follow.
    QCOMPARE(path[147].longitude, 6.0);
    // One redraw: "delskyway", then every point once.
    std::vector<std::string> expected{"delskyway"};
    expected.insert(expected.end(), path.size(), "setskyway");
    QCOMPARE(map.functions(), expected);

    // Cancel changes nothing and draws nothing.
    const SkywayPath before = path;
    map.calls.clear();
    QTimer::singleShot(0, [] {
      auto* dialog = qobject_cast<PatternDialog*>(QApplication::activeModalWidget());
      QVERIFY(dialog);
      dialog->findChild<QPushButton*>("cancelButton")->click();
    });
    // With cancel, no speed code comes back.
    QCOMPARE(runPatternWaypoints(nullptr, path, dialogs, 2, map), std::nullopt);
    QVERIFY(path == before);
    QVERIFY(map.calls.empty());
  }
};

}  // namespace tarsel

QTEST_MAIN(tarsel::PatternDialogTest)
#include "pattern_dialog_test.moc"
