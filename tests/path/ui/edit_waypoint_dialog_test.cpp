// "Edit Waypoint" on a real path: what it shows by firmware, OK putting in only
// the fields the operator changed, a refused box keeping it open, Cancel.
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "path/skyway_path.h"
#include "path/ui/edit_waypoint_dialog.h"
#include "path/waypoint_fields.h"

namespace tarsel {
namespace {

// Owns a three-point path and the dialog open on it; the helpers find widgets by object name, so
// renaming a widget breaks these tests.
struct Fixture {
  SkywayPath path;
  std::unique_ptr<EditWaypointDialog> dialog;

  // Point i sits at latitude 39.9165271 + i; speed 101 matches no preset and neither cycling flag,
  // and the seventh decimal shows whether OK keeps the exact position although only six are
  // displayed.
  Fixture() {
    for (int i = 0; i < 3; ++i) {
      SkywayPoint p;
      p.latitude = 39.9165271 + i;
      p.longitude = -0.5 - i;
      p.altitude = 120;
      p.snapshotMode = 7;
      p.speedCode = 101;
      p.circleTime = 30;
      p.pageTag = i;
      path.append(p);
    }
  }
  // An empty version means no AP status yet; making a new dialog destroys the previous one.
  EditWaypointDialog& open(size_t index, std::optional<int> version) {
    dialog = std::make_unique<EditWaypointDialog>(path, index, version);
    dialog->show();
    return *dialog;
  }
  QString label(const char* name) { return dialog->findChild<QLabel*>(name)->text(); }
  QStringList labels() {
    QStringList out;
    for (QLabel* l : dialog->findChildren<QLabel*>()) out << l->text();
    return out;
  }
  QLineEdit* box(const char* name) {
    // The altitude field is an editable combo box, so typing goes to its line edit.
    if (QString(name) == "altitude") return dialog->findChild<QComboBox*>("altitude")->lineEdit();
    return dialog->findChild<QLineEdit*>(name);
  }
  void type(const char* name, const QString& text) {
    // Selecting all first makes the typed keys replace the text instead of adding to it.
    box(name)->selectAll();
    QTest::keyClicks(box(name), text);
  }
  void choose(const char* name, int index) {
    auto* list = dialog->findChild<QComboBox*>(name);
    list->setCurrentIndex(index);
    // setCurrentIndex alone does not emit activated, which the dialog reacts to, so the signal is
    // emitted by hand.
    emit list->activated(index);
  }
  void click(const char* text) {
    for (QPushButton* b : dialog->findChildren<QPushButton*>())
      if (b->text() == text) return b->click();
    qWarning("no button %s", text);
  }
};

}  // namespace

class EditWaypointDialogTest : public QObject {
  Q_OBJECT

 private slots:
  void showsThePointByFirmware() {
    for (std::optional<int> version : {std::optional<int>(121005), std::optional<int>(120909), std::optional<int>()}) {
      Fixture f;
      // Firmware above 120909 shows the speed list; 120909, older or unknown shows the cycling
      // list.
      const bool isNew = version && *version > 120909;
      EditWaypointDialog& dialog = f.open(1, version);
      QCOMPARE(dialog.windowTitle(), QString("Edit Waypoint"));
      // Row index 1 shows as waypoint 2, and latitude 40.9165271 shows as 40.916527.
      QCOMPARE(f.label("waypointNo"), QString("2"));
      QCOMPARE(f.label("latitudeText"), QString("40.916527"));
      QCOMPARE(f.label("longitudeText"), QString("-1.500000"));
      const QStringList labels = f.labels();
      for (const char* text : {"Waypoint No", "Latitude", "Longitude", "Snapshot Config", "Cycle Time(S)"})
        QVERIFY2(labels.contains(text), text);
      QVERIFY(labels.contains(isNew ? "Speed" : "Cycling waypoint options"));
      QCOMPARE(f.label("firmwareLine"), version ? QString("AP version %1").arg(*version)
                                                : QString("No AP status yet: firmware 120909 or older assumed"));
      QCOMPARE(f.box("altitude")->text(), QString("120"));
      QCOMPARE(f.box("circleTime")->text(), QString("30"));
      if (isNew) {
        QCOMPARE(dialog.findChild<QComboBox*>("speed")->currentText(), QString("user-define"));
        QVERIFY(f.box("userSpeed")->isVisible());
        QCOMPARE(f.box("userSpeed")->text(), QString("4.0"));
      } else {
        auto* cycling = dialog.findChild<QComboBox*>("circle");
        QCOMPARE(cycling->itemText(0), QString("Disable cycling"));
        QCOMPARE(cycling->itemText(1), QString("Enable cycling"));
        QCOMPARE(cycling->currentIndex(), -1);  // 101 is neither
        QVERIFY(!f.box("userSpeed")->isVisible());
      }
      // Opening alone changes nothing.
      QCOMPARE(f.path[0].speedCode, uint8_t(101));
      QCOMPARE(f.path[0].circleTime, uint16_t(30));
    }
  }

  void okPutsInOnlyTheChangedFields() {
    Fixture f;
    const SkywayPoint before = f.path[1];
    EditWaypointDialog& dialog = f.open(1, 121005);
    f.type("altitude", "150");
    f.type("circleTime", "65535");
    f.choose("snapshot", 1);
    QCOMPARE(f.path[1], before);  // nothing before OK
    f.click("OK");
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    SkywayPoint expected = before;
    expected.altitude = 150;
    expected.circleTime = 65535;
    expected.snapshotMode = 1;
    QCOMPARE(f.path[1], expected);  // code 101 and the exact position kept
    QCOMPARE(f.path[0].altitude, 120);

    Fixture g;
    g.open(0, 121005);
    g.type("userSpeed", "4.6");
    g.click("OK");
    // Typed 4.6 becomes code 115; on old firmware, choosing Enable cycling (index 1) sets speed
    // code 1.
    QCOMPARE(g.path[0].speedCode, uint8_t(115));
    Fixture h;
    h.open(0, 120909);
    h.choose("circle", 1);
    h.click("OK");
    QCOMPARE(h.path[0].speedCode, uint8_t(1));
  }

  // The altitude abc is refused on OK and nothing is written, not even the valid cycle time; once
  // the altitude is fixed, both go in.
  void aRefusedBoxKeepsTheDialogOpen() {
    Fixture f;
    const SkywayPath before = f.path;
    EditWaypointDialog& dialog = f.open(2, 121005);
    f.type("circleTime", "7");
    f.type("altitude", "abc");
    f.click("OK");
    QVERIFY(dialog.isVisible());
    QCOMPARE(dialog.findChild<QLabel*>("refusalLine")->text(),
             QString("Altitude must be Default or a whole number from 0 to 10000."));
    QVERIFY(f.path == before);
    f.type("altitude", "Default");
    f.click("OK");
    QVERIFY(!dialog.isVisible());
    // Default is stored as 9999.
    QCOMPARE(f.path[2].altitude, 9999);
    QCOMPARE(f.path[2].circleTime, uint16_t(7));
  }

  // Even after an altitude edit and a speed choice, Cancel rejects the dialog and the path still
  // equals its copy.
  void cancelChangesNothing() {
    Fixture f;
    const SkywayPath before = f.path;
    EditWaypointDialog& dialog = f.open(0, 121005);
    f.type("altitude", "150");
    f.choose("speed", 0);
    f.click("Cancel");
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QVERIFY(f.path == before);
  }
};

}  // namespace tarsel

QTEST_MAIN(tarsel::EditWaypointDialogTest)
#include "edit_waypoint_dialog_test.moc"
