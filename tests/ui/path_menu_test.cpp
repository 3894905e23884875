/*
 * Drives the main window's path menu, the map page's messages and the question box through a
 * Station built on a scratch directory, with scripted dialogs and a recording map page in place of
 * the real ones. Each test builds its own Fixture, acts through menu actions or page messages, and
 * then checks the path, its saved flag, the file on disk, the messages shown and the map functions
 * recorded. Modal editors are answered by a zero-delay timer queued before the call that opens
 * them, so the timer's lambda runs inside that dialog's own event loop and must dismiss it for the
 * call to return.
 */
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "app/station.h"
#include "app/ui/qt_dialogs.h"
#include "support/recording_map_page.h"
#include "support/scripted_dialogs.h"
#include "support/temp_dir.h"
#include "ui/flight_control_panel.h"
#include "ui/main_frame.h"
#include "ui/map_events_window.h"
#include "ui/readout_field.h"

namespace tarsel {
namespace {

struct Fixture {
  test::TempDir dir;
  test::ScriptedDialogs dialogs;
  test::RecordingMapPage map;
  Station station{programPathsFor("/opt/tarsel/tarsel", dir.path().string()), dialogs};
  CMainFrame frame{station};
  // Read by the file chooser installed in the constructor; the chooser ignores its bool argument,
  // so save and load both get the same answer.
  QString chosen;  // what the file dialog answers; empty for Cancel

  Fixture() {
    station.setMapPage(map);
    frame.setPathFileChooser([this](bool) { return chosen; });
  }
  // Members are destroyed in reverse order, so the frame goes before the station, the map page and
  // the directory it uses.
  ~Fixture() {
    // Let the frame go without its close question.
    station.currentPath().setSaved(true);
    frame.close();
  }
  QString file(const char* name) const { return QString::fromStdString((dir / name).string()); }
  void trigger(const char* item) {
    QAction* a = frame.action(item);
    // A missing action fails the test, with the item's text as the message, before anything is
    // triggered.
    QVERIFY2(a, item);
    a->trigger();
  }
  QString pathLengthText() const { return frame.controlPanel()->findChild<ReadoutField*>("pathLength")->text(); }
};

// Only longitude and latitude are set; every other field keeps SkywayPoint's defaults, which later
// checks rely on: altitude 100 and speed code 90.
SkywayPoint at(double lon, double lat) {
  SkywayPoint p;
  p.longitude = lon;
  p.latitude = lat;
  return p;
}

}  // namespace

class PathMenuTest : public QObject {
  Q_OBJECT

 private slots:
  void theMenuInItsPlace() {
    Fixture f;
    QStringList menus;
    for (QAction* a : f.frame.menuBar()->actions()) menus << a->text();
    // The path menu must be the third top-level menu, and the tests below reach it by index 2.
    QCOMPARE(menus.mid(0, 3), (QStringList{"File(&F)", "View(&V)", "Path Settings(&S)"}));
    QCOMPARE(menus.indexOf("Settings(&S)"), menus.indexOf("Path Settings(&S)") + 1);
    QStringList items;
    for (QAction* a : f.frame.menuBar()->actions()[2]->menu()->actions()) items << a->text();
    QCOMPARE(items,
             (QStringList{"Load Path from File(&L)", "Save Path to File(&L)", "Edit Current Path(&E)",
                          "Upload Path to AP(&U)", "Download and Check Path(&R)", "Delete Path on the Map(&D)"}));
  }

  void saveLoadAndDelete() {
    Fixture f;
    f.station.path().append(at(116.397128, 39.916527));
    QVERIFY(!f.station.currentPath().saved());
    f.chosen = f.file("trip.skw");
    f.trigger("Save Path to File(&L)");
    QVERIFY(f.station.currentPath().saved());
    // The point is written with six decimals and its default fields, the line ending in CRLF; a
    // successful save also marks the path saved.
    QCOMPARE(test::readFile(f.dir / "trip.skw"), std::string("116.397128 39.916527 100 0 90 0 0\r\n"));

    f.trigger("Delete Path on the Map(&D)");
    QVERIFY(f.station.path().empty());
    QCOMPARE(f.map.functions(), (std::vector<std::string>{"delskyway"}));

    f.map.calls.clear();
    f.trigger("Load Path from File(&L)");
    QCOMPARE(f.station.path().size(), size_t(1));
    // Loading clears the drawn path before drawing the new one; the delete call before this step
    // was cleared so it is not counted twice.
    QCOMPARE(f.map.functions(), (std::vector<std::string>{"delskyway", "setskyway", "setpttomap"}));

    f.station.path().append(at(116.5, 39.9));
    // An empty answer stands for Cancel in the file dialog.
    f.chosen.clear();
    f.trigger("Save Path to File(&L)");  // cancelled: the operator lets the path go
    QVERIFY(f.station.currentPath().saved());
    QVERIFY(f.dialogs.messages.empty());
  }

  void aBadFileIsNamedAndThePathKept() {
    Fixture f;
    f.station.path().append(at(116.4, 39.9));
    const SkywayPath before = f.station.path();
    test::writeFile(f.dir / "bad.skw", "116.4 39.9 100 0 90 0 0\r\n116.5 north 100 0 90 0 0\r\n");
    f.chosen = f.file("bad.skw");
    f.trigger("Load Path from File(&L)");
    QCOMPARE(f.dialogs.messages.size(), size_t(1));
    // The error names the chosen file, the line, the point index and the field that failed.
    QCOMPARE(QString::fromStdString(f.dialogs.messages[0].text),
             "加载数据失败\n" + f.chosen + ": line 2, point 2: latitude \"north\" is not a number");
    // A failed load leaves the path unchanged and does not mark it saved.
    QVERIFY(f.station.path() == before);
    QVERIFY(!f.station.currentPath().saved());
  }

  void closingWithAnUnsavedPathAsks() {
    Fixture f;
    f.frame.show();
    f.station.path().append(at(116.4, 39.9));
    // Scripts the answer to the unsaved-path question.
    f.dialogs.answer(false);
    // No: the path editor opens on the path while the window stays.
    QString editorTitle;
    // Runs inside the editor's modal loop that close() starts, then Escape dismisses it so close()
    // can return.
    QTimer::singleShot(0, [&] {
      QWidget* editor = QApplication::activeModalWidget();
      QVERIFY(editor);
      editorTitle = editor->windowTitle();
      QTest::keyClick(editor, Qt::Key_Escape);
    });
    QVERIFY(!f.frame.close());
    QCOMPARE(editorTitle, QString(" Add/edit Waypoints"));
    QVERIFY(f.frame.isVisible());
    // The question is asked once, only on the first close; the second close takes the scripted
    // Yes.
    QCOMPARE(f.dialogs.questions, (std::vector<std::string>{"Path is not Saved,Quit?"}));
    f.dialogs.answer(true);
    QVERIFY(f.frame.close());
    QVERIFY(!f.frame.isVisible());
  }

  void editCurrentPathOpensTheEditorAndMarksThePathUnsaved() {
    Fixture f;
    f.station.path().append(at(116.4, 39.9));
    f.station.path().append(at(116.5, 39.8));
    // Marked saved first, so the check after the edit shows that accepting the editor clears the
    // flag.
    f.station.currentPath().setSaved(true);
    f.map.calls.clear();
    bool sawTwoRows = false;
    // The editor's table must show both points before it is accepted.
    QTimer::singleShot(0, [&] {
      auto* editor = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      QVERIFY(editor);
      auto* table = editor->findChild<QAbstractItemView*>("waypointTable");
      sawTwoRows = table && table->model()->rowCount() == 2;
      editor->accept();
    });
    f.trigger("Edit Current Path(&E)");
    QVERIFY(sawTwoRows);
    QVERIFY(!f.station.currentPath().saved());
    // No status record yet: point 1 is left as it was.
    QCOMPARE(f.station.path()[0].speedCode, uint8_t(90));
    QCOMPARE(f.map.functions(), (std::vector<std::string>{"delskyway", "setskyway", "setskyway"}));
  }

  void theMapOpensBothEditors() {
    Fixture f;
    f.station.path().append(at(116.4, 39.9));
    SkywayPoint second = at(116.5, 39.8);
    // The tag set here is passed to the map as the fourth argument when this point is redrawn.
    second.pageTag = 12;
    f.station.path().append(second);
    f.station.currentPath().setSaved(true);

    // A double click on a point: the path editor.
    QString title;
    QTimer::singleShot(0, [&] {
      QWidget* editor = QApplication::activeModalWidget();
      QVERIFY(editor);
      title = editor->windowTitle();
      QTest::keyClick(editor, Qt::Key_Escape);
    });
    // Fed to the map host as if from the page; the timer above dismisses the editor it opens.
    f.station.mapHost().onPageMessage("1002;");
    QCOMPARE(title, QString(" Add/edit Waypoints"));
    QVERIFY(!f.station.currentPath().saved());

    // The waypoint menu's "Edit": "Edit Waypoint" on that point; OK redraws it.
    auto editFromMenu = [&](bool ok) {
      // A page message that opens the waypoint menu, which is then read back from the map events
      // window.
      f.station.mapHost().onPageMessage("6001;1,10,20,");
      QMenu* menu = f.frame.mapEventsWindow()->openMenu();
      QVERIFY(menu);
      QStringList items;
      for (QAction* a : menu->actions()) items << a->text();
      QCOMPARE(items, (QStringList{"Upload", "Delete", "Edit"}));
      title.clear();
      QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        title = dialog->windowTitle();
        auto* altitude = dialog->findChild<QComboBox*>("altitude");
        QVERIFY(altitude);
        // Replaces the altitude text with 80 by typing, as a user would, then presses the button
        // chosen by ok.
        altitude->lineEdit()->selectAll();
        QTest::keyClicks(altitude->lineEdit(), "80");
        for (QPushButton* b : dialog->findChildren<QPushButton*>())
          if (b->text() == (ok ? "OK" : "Cancel")) b->click();
      });
      // Cleared so that only calls made by the menu's Edit are recorded.
      f.map.calls.clear();
      menu->actions()[2]->trigger();
      QCOMPARE(title, QString("Edit Waypoint"));
    };
    editFromMenu(false);
    // Cancel leaves the point's default 100 m and makes no map call.
    QCOMPARE(f.station.path()[1].altitude, 100);
    QVERIFY(f.map.calls.empty());
    editFromMenu(true);
    QCOMPARE(f.station.path()[1].altitude, 80);
    // OK redraws the point: latitude before longitude, both with six decimals, then the new
    // altitude, the point's tag and "1".
    QCOMPARE(
        f.map.calls,
        (std::vector<test::RecordingMapPage::Call>{{"updatewaypoint", {"39.800000", "116.500000", "80", "12", "1"}}}));
  }

  // Uses the real QtDialogs rather than the scripted ones, so an actual message box appears.
  void theQuestionBoxIsCaptionedHintWithNoAsDefault() {
    QtDialogs dialogs;
    QString caption, text;
    bool noIsDefault = false;
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      QVERIFY(box);
      caption = box->windowTitle();
      text = box->text();
      noIsDefault = box->defaultButton() == box->button(QMessageBox::No);
      // Clicking the default button returns No, so askYesNoDefaultNo returns false.
      box->defaultButton()->click();
    });
    QVERIFY(!dialogs.askYesNoDefaultNo("Path is not Saved,Quit?", "Hint"));
    QCOMPARE(caption, QString("Hint"));
    QCOMPARE(text, QString("Path is not Saved,Quit?"));
    QVERIFY(noIsDefault);
  }

  void pathLengthOnTimerFive() {
    Fixture f;
    const QString before = f.pathLengthText();
    f.station.path().append(at(0, 0));
    f.frame.showPathLength();
    // The length text stays as it was until the path has at least two points.
    QCOMPARE(f.pathLengthText(), before);  // one point leaves the text as it was
    f.station.path().append(at(0, 1));
    // Driven by the 600 ms timer.
    QTRY_COMPARE_WITH_TIMEOUT(f.pathLengthText(), QString("Path Length 111.3 km"), 2000);
    f.station.path().append(at(0, 0));
    f.frame.showPathLength();
    // Returning to (0,0) adds a second 111.3 km leg, 222.6 km in all; showPathLength is called
    // directly here.
    QCOMPARE(f.pathLengthText(), QString("Path Length 222.6 km"));
  }
};

}  // namespace tarsel

QTEST_MAIN(tarsel::PathMenuTest)
#include "path_menu_test.moc"
