// The table editor over a real current path and a recording map page: what
// opening does by firmware, each control putting only its own field into the
// selected point, refused text, the buttons and the redraw at any close.
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTimer>
#include <QTest>
#include <memory>

#include "path/current_path.h"
#include "path/ui/pattern_dialog.h"
#include "path/ui/waypoint_controls.h"
#include "path/ui/waypoint_table_editor.h"
#include "path/ui/waypoint_table_model.h"
#include "path/waypoint_fields.h"
#include "support/recording_map_page.h"
#include "support/scripted_dialogs.h"
#include "support/temp_dir.h"

namespace tarsel {
namespace {

// The opening test treats any version above kOldFirmware as new firmware.
constexpr int kNewFirmware = 121005;
constexpr int kOldFirmware = 120909;

// Point i gets coordinates 116 + i/1000 and 39 + i/1000, altitude 100 + i and page tag i, so
// points stay distinguishable after moves: point 1 shows longitude 116.001000 and altitude 101.
SkywayPoint numbered(int i) {
  SkywayPoint p;
  p.longitude = 116 + i / 1000.0;
  p.latitude = 39 + i / 1000.0;
  p.pageTag = i;
  p.altitude = 100 + i;
  return p;
}

// Members are built in order: the temp dir, the scripted dialogs and the recording map exist
// before the current path that uses the last two. The editor, declared last, is destroyed first,
// before the path it edits.
struct Fixture {
  test::TempDir dir;
  test::ScriptedDialogs dialogs;
  test::RecordingMapPage map;
  CurrentPath current{dialogs, map};
  int uploads = 0;
  QString chosen;
  std::unique_ptr<WaypointTableEditor> editor;

  // The path is marked saved after filling, so tests can see that opening the editor clears the
  // flag by itself.
  explicit Fixture(int points) {
    for (int i = 1; i <= points; ++i) current.path().append(numbered(i));
    current.setSaved(true);
  }
  SkywayPath& path() { return current.path(); }
  // Opening again replaces and destroys the earlier editor. Dialogs are linked only on request,
  // and without them the editor has no pattern button. The upload link only counts calls, and the
  // file chooser returns chosen, which the load test clears to cancel.
  WaypointTableEditor& open(std::optional<int> version, bool withDialogs = false) {
    WaypointTableEditorLinks links;
    if (withDialogs) links.dialogs = &dialogs;
    links.apVersion = version;
    links.upload = [this] { ++uploads; };
    links.choosePathFile = [this](bool) { return chosen; };
    editor = std::make_unique<WaypointTableEditor>(current, map, std::move(links));
    // A fixed 900 by 600 size gives the column-width checks a known starting width.
    editor->resize(900, 600);
    editor->show();
    return *editor;
  }
  template <typename T>
  T* child(const char* name) {
    T* found = editor->findChild<T*>(name);
    // A missing name only warns and yields nullptr, leaving the failure to whichever check uses
    // it.
    if (!found) qWarning("no %s", name);
    return found;
  }
  QLineEdit* box(const char* name) {
    // The altitude control is an editable combo box, so its text lives in the combo's own line
    // edit.
    if (QString(name) == "altitude") return child<QComboBox>("altitude")->lineEdit();
    return child<QLineEdit>(name);
  }
  QPushButton* button(const char* text) {
    for (QPushButton* b : editor->findChildren<QPushButton*>())
      if (b->text() == text) return b;
    qWarning("no button %s", text);
    return nullptr;
  }
  // Pasted over what was there, as one change.
  void paste(const char* name, const QString& text) {
    QLineEdit* edit = box(name);
    QApplication::clipboard()->setText(text);
    edit->selectAll();
    // An empty text is entered by deleting the whole selection with Backspace, still as a single
    // change.
    if (text.isEmpty())
      QTest::keyClick(edit, Qt::Key_Backspace);
    else
      QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    // If the box ends up holding something other than the pasted text, a warning shows what it
    // holds.
    if (edit->text() != text) qWarning("pasting gave %s", qPrintable(edit->text()));
  }
  // Typed by the operator key by key: what was there goes.
  void type(const char* name, const QString& text) {
    QLineEdit* edit = box(name);
    // keyClicks sends one key at a time, so the box passes through every prefix of the text, for
    // example 1, 15, then 150, unlike a paste.
    edit->selectAll();
    if (text.isEmpty())
      QTest::keyClick(edit, Qt::Key_Backspace);
    else
      QTest::keyClicks(edit, text);
  }
  void choose(const char* name, int index) {
    QComboBox* list = child<QComboBox>(name);
    // setCurrentIndex alone does not emit activated, which Qt sends only for a user's pick, so it
    // is emitted here by hand as a user's choice would emit it.
    list->setCurrentIndex(index);
    emit list->activated(index);
  }
  QString cell(int row, int column) { return editor->model()->data(editor->model()->index(row, column)).toString(); }
  QStringList headers() {
    QStringList out;
    for (int c = 0; c < kWaypointColumns; ++c) out << editor->model()->headerData(c, Qt::Horizontal).toString();
    return out;
  }
  QString refusal() { return child<QLabel>("refusalLine")->text(); }
  // Any style sheet on the box counts as the refusal marking, and an empty one counts as none.
  bool red(const char* name) { return !box(name)->styleSheet().isEmpty(); }
};

}  // namespace

class WaypointTableEditorTest : public QObject {
  Q_OBJECT

 private slots:
  void openingByFirmware_data() {
    QTest::addColumn<int>("version");  // 0: no status record yet
    QTest::addColumn<int>("speedCode");
    QTest::addColumn<int>("circleTime");
    QTest::addColumn<QString>("speedTitle");
    QTest::addColumn<bool>("noLimitation");
    QTest::addColumn<QString>("firmwareLine");
    // Opening rewrites point 0 only, by firmware. New firmware keeps code 101 and sets the circle
    // time to 65535. Old firmware sets code 1 and circle time 0. With no status, point 0 keeps 101
    // and 7, while the columns follow old firmware.
    QTest::newRow("new") << kNewFirmware << 101 << 65535 << "Speed" << false << "AP version 121005";
    QTest::newRow("old") << kOldFirmware << 1 << 0 << "Circle config" << true << "AP version 120909";
    QTest::newRow("unknown") << 0 << 101 << 7 << "Circle config" << true
                             << "No AP status yet: firmware 120909 or older assumed";
  }
  void openingByFirmware() {
    QFETCH(int, version);
    QFETCH(int, speedCode);
    QFETCH(int, circleTime);
    QFETCH(QString, speedTitle);
    QFETCH(bool, noLimitation);
    QFETCH(QString, firmwareLine);
    Fixture f(3);
    // Points 0 and 1 both start with code 101 and circle time 7, so any change to point 1 would
    // show that opening reached past point 0.
    for (size_t i : {0, 1}) {
      SkywayPoint p = f.path()[i];
      p.speedCode = 101;
      p.circleTime = 7;
      f.path().set(i, p);
    }
    // Saved again after these edits, so the unsaved check below depends on opening alone.
    f.current.setSaved(true);
    // A version of 0 stands for no AP status and opens with nullopt.
    WaypointTableEditor& editor = f.open(version ? std::optional<int>(version) : std::nullopt);
    QCOMPARE(editor.windowTitle(), QString(" Add/edit Waypoints"));
    QVERIFY(!f.current.saved());
    QCOMPARE(int(f.path()[0].speedCode), speedCode);
    QCOMPARE(int(f.path()[0].circleTime), circleTime);
    QCOMPARE(int(f.path()[1].speedCode), 101);  // only point 1
    QCOMPARE(int(f.path()[1].circleTime), 7);
    QCOMPARE(f.headers(), (QStringList{"NO.", "Longtitude", "Lattitude", "Altitude[m]", "Start to photo", speedTitle,
                                       "Circle time"}));
    QCOMPARE(f.child<QLabel>("noLimitation")->isVisible(), noLimitation);
    QCOMPARE(f.child<QLabel>("firmwareLine")->text(), firmwareLine);
    // Opening selects row 0 and fills the boxes from it, with longitude at six decimals.
    QCOMPARE(editor.selectedRow(), std::optional<size_t>(0));
    QCOMPARE(f.cell(0, 0), QString("#01"));
    QCOMPARE(f.box("longitude")->text(), QString("116.001000"));
    // Versions above kOldFirmware get the six-entry speed list; the others, the unknown case
    // included, get the two-entry circle list.
    QCOMPARE(f.child<QComboBox>(version > kOldFirmware ? "speed" : "circle")->count(), version > kOldFirmware ? 6 : 2);
  }

  void anEmptyPathOpensWithNothingToEdit() {
    Fixture f(0);
    WaypointTableEditor& editor = f.open(kOldFirmware);
    QVERIFY(f.path().empty());
    QCOMPARE(editor.selectedRow(), std::nullopt);
    // With no points, each row-bound button and the altitude box are disabled, and only Load stays
    // usable.
    for (const char* b : {"Delete", "Move Up", "Move Down", "Upload"}) QVERIFY2(!f.button(b)->isEnabled(), b);
    QVERIFY(f.button("Load")->isEnabled());
    QVERIFY(!f.box("altitude")->isEnabled());
  }

  void eachControlPutsOnlyItsFieldIntoThePoint() {
    Fixture f(3);
    SkywayPoint start = f.path()[1];
    start.longitude = 116.3971284;  // more decimals than a box shows
    start.latitude = 39.9165271;
    start.speedCode = 101;
    start.snapshotMode = 7;
    start.circleTime = 30;
    f.path().set(1, start);
    WaypointTableEditor& editor = f.open(kNewFirmware);
    const SkywayPoint first = f.path()[0];
    editor.selectRow(1);
    // A user-defined speed shows as such, in its box.
    QCOMPARE(f.child<QComboBox>("speed")->currentIndex(), kUserDefinedSpeedChoice);
    QVERIFY(f.box("userSpeed")->isVisible());
    QCOMPARE(f.box("userSpeed")->text(), QString("4.0"));
    QCOMPARE(f.child<QComboBox>("snapshot")->currentText(), QString("keep previous state"));

    // expect folds each change into start and returns it, so every comparison checks that the
    // point holds all changes made so far and nothing else. The extra decimals in start's
    // coordinates would be lost if a control rewrote fields from the boxes' six-decimal text.
    auto expect = [&](auto change) {
      SkywayPoint p = start;
      change(p);
      start = p;
      return p;
    };
    // Typing passes through 1 and 15, and only the final 150 is compared.
    f.type("altitude", "150");
    QCOMPARE(f.path()[1], expect([](SkywayPoint& p) { p.altitude = 150; }));
    QCOMPARE(f.cell(1, 3), QString("150"));
    f.type("longitude", "-0.5");
    QCOMPARE(f.path()[1], expect([](SkywayPoint& p) { p.longitude = -0.5; }));
    QCOMPARE(f.cell(1, 1), QString("-0.500000"));
    // The latitude box applies as it is typed, like the longitude box.
    f.type("latitude", "-33.5");
    QCOMPARE(f.path()[1], expect([](SkywayPoint& p) { p.latitude = -33.5; }));
    QCOMPARE(f.cell(1, 2), QString("-33.500000"));
    f.type("circleTime", "65535");
    QCOMPARE(f.path()[1], expect([](SkywayPoint& p) { p.circleTime = 65535; }));
    // 4.6 becomes code 115 and is shown as 4.6 in column 5.
    f.type("userSpeed", "4.6");
    QCOMPARE(f.path()[1], expect([](SkywayPoint& p) { p.speedCode = 115; }));
    QCOMPARE(f.cell(1, 5), QString("4.6"));
    f.choose("snapshot", 2);
    QCOMPARE(f.path()[1], expect([](SkywayPoint& p) { p.snapshotMode = 2; }));
    QCOMPARE(f.cell(1, 4), QString("Interval Snapshot 1"));
    // Speed entry 1, 4.8m/s, gives code 120 and hides the user box.
    f.choose("speed", 1);
    QCOMPARE(f.path()[1], expect([](SkywayPoint& p) { p.speedCode = 120; }));
    QVERIFY(!f.box("userSpeed")->isVisible());
    QCOMPARE(f.cell(1, 5), QString("4.8"));
    // The altitude list's entry: 9999 in the box and in the point.
    f.choose("altitude", 0);
    QCOMPARE(f.box("altitude")->text(), QString("9999"));
    QCOMPARE(f.path()[1], expect([](SkywayPoint& p) { p.altitude = 9999; }));
    QCOMPARE(f.cell(1, 3), QString("Default"));
    // The word Default is accepted and gives 9999; expect is not used because the point already
    // held that value.
    f.type("altitude", "Default");
    QCOMPARE(f.path()[1].altitude, 9999);
    f.type("altitude", "0");
    QCOMPARE(f.path()[1], expect([](SkywayPoint& p) { p.altitude = 0; }));
    // Choosing "user-define" alone enters nothing.
    f.choose("speed", kUserDefinedSpeedChoice);
    QVERIFY(f.box("userSpeed")->isVisible());
    // Switching to user-define with nothing typed leaves the point as the last expect left it.
    QCOMPARE(f.path()[1], start);
    // The other points never moved.
    QCOMPARE(f.path()[0], first);
    QCOMPARE(f.path()[2], numbered(3));
  }

  void refusedTextChangesNothingAndSaysWhatIsAccepted_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("line");
    // One message covers every kind of bad altitude: not a number, empty, below 0 and above 10000.
    const QString altitude = "Altitude must be Default or a whole number from 0 to 10000.";
    QTest::newRow("altitude abc") << "altitude"
                                  << "abc" << altitude;
    QTest::newRow("altitude empty") << "altitude"
                                    << "" << altitude;
    QTest::newRow("altitude -1") << "altitude"
                                 << "-1" << altitude;
    QTest::newRow("altitude 10001") << "altitude"
                                    << "10001" << altitude;
    QTest::newRow("circle 65536") << "circleTime"
                                  << "65536"
                                  << "Circle time must be a whole number from 0 to 65535.";
    // 180.000001 is just past the bound, and a lone minus sign is refused like any other
    // non-number.
    QTest::newRow("longitude 180.000001") << "longitude"
                                          << "180.000001"
                                          << "Longitude must be between -180 and 180.";
    QTest::newRow("longitude -") << "longitude"
                                 << "-"
                                 << "Longitude must be between -180 and 180.";
    QTest::newRow("latitude -91") << "latitude"
                                  << "-91"
                                  << "Latitude must be between -90 and 90.";
    // User speed is tested just outside each end of 0.04 to 10.2.
    QTest::newRow("speed 10.3") << "userSpeed"
                                << "10.3"
                                << "Speed must be from 0.04 to 10.2 m/s.";
    QTest::newRow("speed 0.03") << "userSpeed"
                                << "0.03"
                                << "Speed must be from 0.04 to 10.2 m/s.";
  }
  void refusedTextChangesNothingAndSaysWhatIsAccepted() {
    QFETCH(QString, box);
    QFETCH(QString, text);
    QFETCH(QString, line);
    // The box name is turned into Latin-1 bytes because the Fixture helpers take a C string, and
    // bytes must outlive name.
    const QByteArray bytes = box.toLatin1();
    const char* name = bytes.constData();
    Fixture f(2);
    SkywayPoint p = f.path()[0];
    p.speedCode = 101;  // the user-define box shows
    f.path().set(0, p);
    f.open(kNewFirmware);
    const SkywayPath before = f.path();
    // Pasting applies the whole text in one change, so no valid prefix reaches the point first;
    // typing 10001 into the altitude box, for example, would first apply 1000.
    f.paste(name, text);
    QCOMPARE(f.box(name)->text(), text);
    QVERIFY(f.path() == before);
    QCOMPARE(f.refusal(), line);
    QVERIFY(f.red(name));
    // Good text again: the line goes and the field is set.
    f.type(name, box == "userSpeed" ? "4" : "12");
    QVERIFY(f.refusal().isEmpty());
    QVERIFY(!f.red(name));
    // The path now differs from before, so the good text was applied.
    QVERIFY(!(f.path() == before));
  }

  void oldFirmwareShowsAnyOtherCodeAsItsNumber() {
    Fixture f(2);
    WaypointTableEditor& editor = f.open(kOldFirmware);
    editor.selectRow(1);  // speed code 90, the default
    QCOMPARE(f.cell(1, 5), QString("90"));
    QCOMPARE(f.cell(0, 5), QString("Enable Circle"));
    QComboBox* circle = f.child<QComboBox>("circle");
    // Code 90 matches no circle entry, so the list shows no choice and the user box stays hidden.
    QCOMPARE(circle->currentIndex(), -1);
    QVERIFY(!f.box("userSpeed")->isVisible());
    f.type("altitude", "50");
    // Editing another field leaves the unmatched code in place.
    QCOMPARE(int(f.path()[1].speedCode), 90);
    f.choose("circle", 0);
    // Circle entry 0 sets code 0, which is shown as Disable Circle.
    QCOMPARE(int(f.path()[1].speedCode), 0);
    QCOMPARE(f.cell(1, 5), QString("Disable Circle"));
  }

  void selectionAfterMovesAndDelete() {
    Fixture f(4);
    WaypointTableEditor& editor = f.open(kNewFirmware);
    // Page tags follow each point through moves, while column 0 shows the row number rather than
    // the tag.
    auto tags = [&] {
      std::vector<int> out;
      for (const SkywayPoint& p : f.path().points()) out.push_back(p.pageTag);
      return out;
    };
    auto selected = [&] { return editor.selectedRow().value_or(99); };
    f.button("Move Up")->click();  // first row: nothing
    QCOMPARE(tags(), (std::vector<int>{1, 2, 3, 4}));
    QCOMPARE(selected(), size_t(0));
    f.button("Move Down")->click();
    QCOMPARE(tags(), (std::vector<int>{2, 1, 3, 4}));
    QCOMPARE(selected(), size_t(1));
    QCOMPARE(f.cell(1, 0), QString("#02"));
    QCOMPARE(f.cell(1, 3), QString("101"));  // the point's own altitude went with it
    QCOMPARE(f.box("altitude")->text(), QString("101"));
    editor.selectRow(3);
    f.button("Move Down")->click();  // last row: nothing
    QCOMPARE(tags(), (std::vector<int>{2, 1, 3, 4}));
    QCOMPARE(selected(), size_t(3));
    f.button("Move Up")->click();
    QCOMPARE(tags(), (std::vector<int>{2, 1, 4, 3}));
    QCOMPARE(selected(), size_t(2));

    editor.selectRow(1);
    f.button("Delete")->click();  // the row that took its place
    QCOMPARE(tags(), (std::vector<int>{2, 4, 3}));
    QCOMPARE(selected(), size_t(1));
    // The selection stays on index 1, which now holds tag 4, and the boxes show its altitude of
    // 104.
    QCOMPARE(f.box("altitude")->text(), QString("104"));
    editor.selectRow(2);
    f.button("Delete")->click();  // the new last row
    QCOMPARE(tags(), (std::vector<int>{2, 4}));
    // Deleting the last row moves the selection to the new last row, index 1.
    QCOMPARE(selected(), size_t(1));
    QCOMPARE(f.cell(1, 0), QString("#02"));
    // Two more deletes empty the path; after that nothing is selected and the row-bound buttons
    // are disabled.
    f.button("Delete")->click();
    f.button("Delete")->click();
    QVERIFY(f.path().empty());
    QCOMPARE(editor.selectedRow(), std::nullopt);
    QVERIFY(!f.button("Delete")->isEnabled());
    QVERIFY(!f.button("Upload")->isEnabled());
  }

  void sameAltitudeToAll() {
    Fixture f(3);
    WaypointTableEditor& editor = f.open(kNewFirmware);
    editor.selectRow(2);
    f.type("altitude", "77");
    QCOMPARE(f.path()[0].altitude, 101);  // not ticked: one point
    f.child<QCheckBox>("sameAltitude")->click();
    QCOMPARE(f.path()[0].altitude, 101);  // ticking alone changes nothing
    f.type("circleTime", "5");            // after any change
    for (int i = 0; i < 3; ++i) QCOMPARE(f.path()[size_t(i)].altitude, 77);
    QCOMPARE(f.cell(0, 3), QString("77"));
    QCOMPARE(int(f.path()[0].circleTime), 65535);  // only the altitude goes to all
    // With the box ticked, choosing the list's Default entry also goes to every point.
    f.choose("altitude", 0);
    for (int i = 0; i < 3; ++i) QCOMPARE(f.cell(i, 3), QString("Default"));
  }

  void loadRefillsNumberedFromOneAndSaveWrites() {
    Fixture f(2);
    WaypointTableEditor& editor = f.open(kNewFirmware);
    editor.selectRow(1);
    // Three points of seven space-separated fields each, with longitude, latitude and altitude
    // first; the first line's 9999 shows as the Default altitude.
    test::writeFile(f.dir / "trip.skw", "1.5 2.5 9999 0 90 0 7\n3.5 4.5 120 1 120 5 8\n5.5 6.5 130 2 150 6 9\n");
    f.chosen = QString::fromStdString((f.dir / "trip.skw").string());
    // Cleared so that only the calls made by Load are recorded: one delete, one set per point,
    // then setpttomap.
    f.map.calls.clear();
    f.button("Load")->click();
    QCOMPARE(editor.model()->rowCount(), 3);
    QCOMPARE(f.cell(0, 0), QString("#01"));
    QCOMPARE(f.cell(2, 0), QString("#03"));
    QCOMPARE(f.cell(0, 1), QString("1.500000"));
    // Load numbers rows from #01 and selects row 0, although row 1 was selected before.
    QCOMPARE(editor.selectedRow(), std::optional<size_t>(0));
    QCOMPARE(f.box("longitude")->text(), QString("1.500000"));
    QCOMPARE(f.map.functions(),
             (std::vector<std::string>{"delskyway", "setskyway", "setskyway", "setskyway", "setpttomap"}));

    f.type("altitude", "60");
    f.chosen = QString::fromStdString((f.dir / "out.skw").string());
    f.button("Save")->click();
    QVERIFY(f.current.saved());
    // Only the first 29 characters are compared: the first point, with its altitude now 60 and its
    // other fields as loaded.
    QCOMPARE(test::readFile(f.dir / "out.skw").substr(0, 29), std::string("1.500000 2.500000 60 0 90 0 7"));
    f.chosen.clear();
    // With chosen empty, Load is cancelled and the three loaded points stay.
    f.button("Load")->click();  // cancelled: the path stays
    QCOMPARE(f.path().size(), size_t(3));
  }

  void uploadGoesThroughTheTransfer() {
    Fixture f(2);
    f.open(kNewFirmware);
    f.button("Upload")->click();
    // The click reaches the linked upload callback exactly once.
    QCOMPARE(f.uploads, 1);
  }

  void anyCloseRedrawsThePath_data() {
    QTest::addColumn<int>("how");
    QTest::newRow("Esc") << 0;
    QTest::newRow("Ok") << 1;
    QTest::newRow("close button") << 2;
  }
  void anyCloseRedrawsThePath() {
    QFETCH(int, how);
    Fixture f(3);
    WaypointTableEditor& editor = f.open(kNewFirmware);
    f.type("altitude", "55");
    QVERIFY(f.map.calls.empty());  // the map waits for the close
    // All three ways of closing hide the editor and trigger the same single redraw.
    if (how == 0) QTest::keyClick(&editor, Qt::Key_Escape);
    if (how == 1) f.button("Ok")->click();
    if (how == 2) editor.close();
    QVERIFY(!editor.isVisible());
    QCOMPARE(f.map.functions(), (std::vector<std::string>{"delskyway", "setskyway", "setskyway", "setskyway"}));
    // The first setskyway call carries latitude before longitude, then the altitude 55 typed into
    // the selected row 0.
    QCOMPARE(f.map.calls[1].args, (std::vector<std::string>{"39.001000", "116.001000", "55", "1", "0"}));
  }

  void aLongPathFillsAtOnceAndTheColumnsFollowTheWidth() {
    // A 1418-point path must fill in one go, with the last row numbered #1418.
    Fixture f(1418);
    WaypointTableEditor& editor = f.open(kNewFirmware);
    QCOMPARE(editor.model()->rowCount(), 1418);
    QCOMPARE(f.cell(1417, 0), QString("#1418"));
    for (int width : {900, 1300}) {
      editor.resize(width, 600);
      QTest::qWait(20);
      QTableView* table = editor.table();
      // The scroll bar extent comes from the table's style and is passed to columnWidths as the
      // room it may take.
      const int scrollBar = table->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, table);
      // The expected widths come from columnWidths, given the inner width less both frame sides;
      // each column must match exactly at both window sizes.
      const auto widths = columnWidths(table->width() - 2 * table->frameWidth(), scrollBar);
      for (int c = 0; c < kWaypointColumns; ++c) QCOMPARE(table->columnWidth(c), widths[size_t(c)]);
      QVERIFY(widths[1] > 0);
    }
  }

  void atItsLeastSizeNoTextIsCut() {
    for (int version : {kNewFirmware, kOldFirmware}) {
      Fixture f(0);
      SkywayPoint widest;
      widest.longitude = -179.123456;
      widest.latitude = -89.123456;
      widest.altitude = 10000;
      widest.snapshotMode = 2;  // "Interval Snapshot 1"
      widest.speedCode = 0;     // "Disable Circle" for old firmware
      widest.circleTime = 65535;
      // Twelve identical widest rows; row 11 is checked, since every row holds the same text.
      for (int i = 0; i < 12; ++i) f.path().append(widest);
      WaypointTableEditor& editor = f.open(version);
      // Shrunk to the minimum size hint, the narrowest size the layout reports.
      editor.resize(editor.minimumSizeHint());
      QTest::qWait(20);
      QTableView* table = editor.table();
      const QFontMetrics cell = table->fontMetrics();
      const QFontMetrics title = table->horizontalHeader()->fontMetrics();
      for (int c = 0; c < kWaypointColumns; ++c) {
        const int width = table->columnWidth(c);
        // Strictly narrower than the column, for both the header text in the header font and the
        // cell text in the cell font.
        QVERIFY2(title.horizontalAdvance(f.headers()[c]) < width, qPrintable(f.headers()[c]));
        QVERIFY2(cell.horizontalAdvance(f.cell(11, c)) < width, qPrintable(f.cell(11, c)));
      }
    }
  }

  void thePatternIssuesHooks() {
    Fixture f(2);
    WaypointTableEditor& editor = f.open(kNewFirmware);
    // setSpeedCode changes what is shown: 150 shows 6.0m/s, and 101 is reported back by speedCode
    // while point 0 keeps 90.
    editor.setSpeedCode(150);
    QCOMPARE(int(editor.speedCode()), 150);
    QCOMPARE(f.child<QComboBox>("speed")->currentText(), QString("6.0m/s"));
    editor.setSpeedCode(101);
    QCOMPARE(int(editor.speedCode()), 101);
    QCOMPARE(int(f.path()[0].speedCode), 90);  // shown, not entered
    f.choose("snapshot", 5);
    // Snapshot entry 5 reports mode 100.
    QCOMPARE(editor.snapshotMode(), 100);
    auto* extra = new QPushButton("Extra");
    editor.addButton(extra);
    f.path().append(numbered(3));
    // refill reloads the table from the path, picking up the appended point, and selects row 0
    // again.
    editor.refill();
    QCOMPARE(editor.model()->rowCount(), 3);
    QCOMPARE(editor.selectedRow(), std::optional<size_t>(0));
    // QTRY_VERIFY waits, because the added button becomes visible only after layout.
    QTRY_VERIFY(extra->isVisible());
  }

  void patternWaypointsRefillsTheEditorAndRedrawsOnce() {
    Fixture f(0);
    // Corners at rows 2..5 well apart: legs north, a sweep east over about 860 m.
    const double corners[][2] = {{116.0, 39.0}, {116.0, 39.01}, {116.01, 39.01}, {116.01, 39.0}};
    f.path().append(numbered(1));
    for (const auto& c : corners) {
      // Each corner is a copy of point 2 with new coordinates, so only position tells them apart.
      SkywayPoint p = numbered(2);
      p.longitude = c[0];
      p.latitude = c[1];
      f.path().append(p);
    }
    f.path().append(numbered(6));
    // Without the station's dialogs there is no pattern button at all.
    f.open(kNewFirmware);
    QVERIFY(!f.editor->findChild<QPushButton*>("patternWaypoints"));
    // Opening again with dialogs replaces the first editor, and the new one has the button.
    WaypointTableEditor& editor = f.open(kNewFirmware, true);
    QPushButton* pattern = f.button("Pattern Waypoints");
    QVERIFY(pattern);
    // Snapshot entry 1 is the mode the start point should take.
    f.choose("snapshot", 1);
    f.map.calls.clear();
    // The zero timer runs inside the modal loop that the button click starts; it picks LPT1 at
    // index 1, chooses 8.0m/s and makes the pattern.
    QTimer::singleShot(0, [] {
      auto* dialog = qobject_cast<PatternDialog*>(QApplication::activeModalWidget());
      QVERIFY(dialog);
      dialog->findChild<QTableWidget*>("patternPoints")->selectRow(1);
      dialog->findChild<QPushButton*>("lpt1Button")->click();
      dialog->findChild<QComboBox*>("speedList")->setCurrentIndex(3);  // "8.0m/s"
      dialog->findChild<QPushButton*>("makeButton")->click();
    });
    pattern->click();
    // Rows 2..5 became the pattern: its start point sits at row 2.
    QVERIFY(f.path().size() > 6);
    QCOMPARE(editor.model()->rowCount(), int(f.path().size()));
    QCOMPARE(f.cell(f.path().size() - 1, 0), QString("#%1").arg(f.path().size()));
    QCOMPARE(f.path()[1].snapshotMode, 1);  // the start point takes the editor's snapshot mode
    // 8.0m/s arrives as speed code 200.
    QCOMPARE(int(f.path()[1].speedCode), 200);
    QCOMPARE(f.path()[0].circleTime, 0);
    // After the pattern goes in, the editor refills and selects row 0.
    QCOMPARE(editor.selectedRow(), std::optional<size_t>(0));
    std::vector<std::string> expected{"delskyway"};
    expected.insert(expected.end(), f.path().size(), "setskyway");
    // One redraw: a delete, then one set per point.
    QCOMPARE(f.map.functions(), expected);
  }
};

}  // namespace tarsel

QTEST_MAIN(tarsel::WaypointTableEditorTest)
#include "waypoint_table_editor_test.moc"
