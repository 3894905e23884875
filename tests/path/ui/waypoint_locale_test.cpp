// The editors read and show numbers with a period whatever the locale: this
// test runs under a comma-decimal locale (LC_ALL=de_DE.UTF-8, set by its test
// registration), and skips, saying so, where the machine has none.
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QTest>
#include <clocale>

#include "path/current_path.h"
#include "path/ui/edit_waypoint_dialog.h"
#include "path/ui/waypoint_table_editor.h"
#include "path/ui/waypoint_table_model.h"
#include "support/recording_map_page.h"
#include "support/scripted_dialogs.h"

namespace tarsel {

class WaypointLocaleTest : public QObject {
  Q_OBJECT

 private slots:
  // Both the Qt default locale and the C library's decimal point must be commas; otherwise a
  // period-only result would prove nothing, so the test is skipped.
  void initTestCase() {
    const std::lconv* c = std::localeconv();
    if (QLocale().decimalPoint() != QChar(',') || !c || std::string(c->decimal_point) != ",")
      QSKIP("No comma-decimal locale here: LC_ALL=de_DE.UTF-8 must exist (scripts/setup generates it)");
  }

  void aPeriodIsTheDecimalSeparatorInBothEditors() {
    test::ScriptedDialogs dialogs;
    test::RecordingMapPage map;
    CurrentPath current(dialogs, map);
    SkywayPoint p;
    p.speedCode = 101;
    current.path().append(p);
    WaypointTableEditorLinks links;
    links.apVersion = 121005;
    WaypointTableEditor editor(current, map, links);
    editor.show();
    // A paste over a full selection replaces the text in one edit, so no partial value such as
    // "116," is applied first; the box must keep the pasted text as it is.
    auto paste = [](QLineEdit* edit, const QString& text) {
      QApplication::clipboard()->setText(text);
      edit->selectAll();
      QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
      QCOMPARE(edit->text(), text);
    };
    auto* longitude = editor.findChild<QLineEdit*>("longitude");
    auto* refusal = editor.findChild<QLabel*>("refusalLine");
    paste(longitude, "116.5");
    QCOMPARE(current.path()[0].longitude, 116.5);
    QVERIFY(refusal->text().isEmpty());
    // The comma text is refused: the point keeps 116.5 and the refusal line names the accepted
    // range.
    paste(longitude, "116,5");
    QCOMPARE(current.path()[0].longitude, 116.5);
    QCOMPARE(refusal->text(), QString("Longitude must be between -180 and 180."));
    auto* userSpeed = editor.findChild<QLineEdit*>("userSpeed");
    // Speed code 101 is shown as 4.0, with a period.
    QCOMPARE(userSpeed->text(), QString("4.0"));
    // "4,6" is refused and the code stays 101, while "4.6" becomes code 115.
    paste(userSpeed, "4,6");
    QCOMPARE(int(current.path()[0].speedCode), 101);
    paste(userSpeed, "4.6");
    QCOMPARE(int(current.path()[0].speedCode), 115);
    // Model columns 1 and 5, longitude and speed, are formatted with a period as well.
    const QAbstractItemModel* model = editor.model();
    QCOMPARE(model->data(model->index(0, 1)).toString(), QString("116.500000"));
    QCOMPARE(model->data(model->index(0, 5)).toString(), QString("4.6"));

    // The single-waypoint dialog, built over the same path at index 0, shows the same
    // period-formatted text.
    EditWaypointDialog dialog(current.path(), 0, 121005);
    QCOMPARE(dialog.findChild<QLabel*>("longitudeText")->text(), QString("116.500000"));
    QCOMPARE(dialog.findChild<QLineEdit*>("userSpeed")->text(), QString("4.6"));
  }
};

}  // namespace tarsel

QTEST_MAIN(tarsel::WaypointLocaleTest)
#include "waypoint_locale_test.moc"
