/*
 * Qt Test cases for the flight control panel and the flight data bar, all fed from one hand-built
 * AircraftState record, checking what the readouts, instruments and combo boxes show and what the
 * widgets emit or store. Control panel tests watch commandRequested and joystickToggled with
 * QSignalSpy, both for the fixed command buttons and for the two buttons that read a number from a
 * line edit. Flight data bar tests check texts and background colours, that only the visible tab
 * is updated, and that unchanged readouts are not repainted. The compass page test checks what it
 * writes to a Profile kept in a temporary directory. QTEST_MAIN runs each private slot as one
 * test.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>

#include <cmath>
#include <numbers>

#include "base/profile.h"
#include "link/frames/command_table.h"
#include "support/temp_dir.h"
#include "ui/flight_control_panel.h"
#include "ui/flight_data_bar.h"
#include "ui/flight_data_pages.h"
#include "ui/instrument_widget.h"
#include "ui/readout_field.h"

namespace tarsel {
namespace {

// A record with something in every field the panels show.
AircraftState sampleRecord() {
  AircraftState s;
  // auto& keeps a reference, so raw byte writes through b land in s itself, next to the typed
  // setF32/setU16/setI32 writes at their offsets.
  auto& b = s.bytes();
  s.setF32(4, 22.5f);
  s.setF32(8, 113.25f);
  b[24] = 9;
  b[25] = 26;
  b[26] = 12;
  b[27] = 13;
  b[28] = 20;
  b[29] = 5;
  b[30] = 9;
  b[31] = 12;
  b[74] = 3;
  b[35] = 192;  // throttle 7
  b[39] = 150;  // real throttle 50
  b[47] = 15;
  s.setU16(48, 1234);
  s.setU16(84, 2000);
  b[53] = 0;
  b[56] = 215;
  s.setI32(62, 12);
  s.setI32(66, -20);
  b[75] = 15;
  s.setU16(96, 20909);
  s.setU16(42, 12345);
  b[44] = 33;
  return s;
}

// qFatal stops the whole run when a named readout is missing, so no test goes on with a null
// pointer.
ReadoutField* field(QWidget* page, const char* name) {
  auto* f = page->findChild<ReadoutField*>(name);
  if (!f) qFatal("no readout %s", name);
  return f;
}

// Records every object that receives a Paint event, so a test can tell which widgets were
// repainted.
class PaintCounter : public QObject {
 public:
  QList<QObject*> painted;
  // Returning false lets the paint go ahead; the filter only watches.
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::Paint) painted << o;
    return false;
  }
};

}  // namespace

class FlightPanelsTest : public QObject {
  Q_OBJECT

 private slots:
  // Every expected text and value here comes from sampleRecord.
  void controlPanelShowsTheRecord() {
    FlightControlPanel panel;
    panel.updateFromRecord(sampleRecord());
    QCOMPARE(field(&panel, "altitude")->text(), QString("Altitude 123 m"));
    QCOMPARE(field(&panel, "attitude")->text(), QString("AI R 20,U 12"));
    QCOMPARE(panel.flightModeBox()->currentText(), QString("Manual Set Altitude"));
    QCOMPARE(panel.targetWaypointField()->text(), QString("4/12"));
    QCOMPARE(field(&panel, "flightAltitude")->text(), QString("123"));
    QCOMPARE(field(&panel, "lockedRadius")->text(), QString::fromUtf8("Locked Radius\uFF1A15 m"));

    // The instruments get the altitudes, the pitch and the roll with its sign turned.
    QVERIFY(std::fabs(panel.altimeter()->valueOne() - 123 * std::numbers::pi / 250) < 1e-9);
    QVERIFY(std::fabs(panel.altimeter()->valueTwo() - 200 * std::numbers::pi / 250) < 1e-9);
    QCOMPARE(panel.attitudeIndicator()->valueOne(), -12.0);
    QVERIFY(std::fabs(panel.attitudeIndicator()->valueTwo() - (-20 * std::numbers::pi / 180)) < 1e-9);
    // Both instruments are expected at 108 by 108 pixels, the size of their bitmaps.
    QCOMPARE(panel.altimeter()->size(), QSize(108, 108));
    QCOMPARE(panel.attitudeIndicator()->size(), QSize(108, 108));

    // Mode bytes 13 and 14 must leave the mode box with no selection (index -1), where 15 selects
    // "Manual Set Altitude".
    AircraftState none = sampleRecord();
    none.bytes()[75] = 13;
    panel.updateFromRecord(none);
    QCOMPARE(panel.flightModeBox()->currentIndex(), -1);
    none.bytes()[75] = 14;
    panel.updateFromRecord(none);
    QCOMPARE(panel.flightModeBox()->currentIndex(), -1);

    // A photo report takes the locked radius field until the next record.
    panel.showPhotoReport("Photo Num 12");
    QCOMPARE(field(&panel, "lockedRadius")->text(), QString("Photo Num 12"));
    // Any later record brings the locked radius text back.
    panel.updateFromRecord(sampleRecord());
    QCOMPARE(field(&panel, "lockedRadius")->text(), QString::fromUtf8("Locked Radius\uFF1A15 m"));

    // Path length is shown with one decimal, so 3.456 km reads 3.5 km.
    panel.setPathLength(3.456);
    QCOMPARE(field(&panel, "pathLength")->text(), QString("Path Length 3.5 km"));
  }

  void everyCommandButtonIsThereWithItsText() {
    FlightControlPanel panel;
    // Each spied emission carries the command label as its first argument and a number as its
    // second.
    QSignalSpy spy(&panel, &FlightControlPanel::commandRequested);
    for (std::string_view text : kPanelCommandButtons) {
      QPushButton* b = panel.button(text);
      QVERIFY2(b, text.data());
      b->click();
      QCOMPARE(spy.last().at(0).toString(), QString::fromUtf8(text.data(), text.size()));
      // Plain command buttons always send 0 as their number.
      QCOMPARE(spy.last().at(1).toInt(), 0);
    }
    QCOMPARE(spy.count(), int(kPanelCommandButtons.size()));
    // Every command of the panel's table has its button, and no button is
    // without a command.
    for (const CommandEntry& entry : flightPanelCommands()) QVERIFY2(panel.button(entry.label), entry.label.data());
    for (std::string_view text : kPanelCommandButtons) QVERIFY2(findCommand(text), text.data());
    // The command table has exactly two entries more than the plain buttons; these are the change
    // altitude and change target commands, which carry a number.
    QCOMPARE(int(kPanelCommandButtons.size()) + 2, int(flightPanelCommands().size()));
    QVERIFY(panel.button("  Quit   Init setup"));
    QVERIFY(panel.button("Disable   RC "));
    QCOMPARE(panel.joystickBox()->text(), QString("Enable Joystick "));
  }

  void numberButtonsCarryTheirBoxes() {
    FlightControlPanel panel;
    QSignalSpy spy(&panel, &FlightControlPanel::commandRequested);
    QPushButton* changeAltitude = panel.button(kChangeAltitudeButton);
    QPushButton* changeTarget = panel.button(kChangeTargetButton);
    QVERIFY(changeAltitude && changeTarget);

    // An empty box asks for nothing: no altitude must reach the AP as 0.
    changeAltitude->click();
    // Both boxes are still empty, so neither click may emit.
    changeTarget->click();
    QCOMPARE(spy.count(), 0);

    // A negative altitude is accepted and goes up as it was typed.
    QTest::keyClicks(panel.altitudeEdit(), "-5");
    changeAltitude->click();
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.last().at(0).toString(), QString("Change Altitude"));
    QCOMPARE(spy.last().at(1).toInt(), -5);

    QTest::keyClicks(panel.targetEdit(), "7");
    changeTarget->click();
    QCOMPARE(spy.last().at(0).toString(), QString("Change Target"));
    QCOMPARE(spy.last().at(1).toInt(), 7);

    // Out of range of the frame's 16-bit decimetres: nothing is asked for.
    panel.altitudeEdit()->setText("3277");
    // 3277 m is 32770 decimetres, past the signed 16-bit limit of 32767; 3276 m, as 32760, is the
    // largest altitude sent.
    changeAltitude->click();
    panel.targetEdit()->setText("256");
    changeTarget->click();
    QCOMPARE(spy.count(), 2);
    panel.altitudeEdit()->setText("3276");
    changeAltitude->click();
    QCOMPARE(spy.count(), 3);
    QCOMPARE(spy.last().at(1).toInt(), 3276);

    // Grouped digits, whatever the locale: typed, the separator is refused and
    // the digits make 1000; placed in the box whole, they ask for nothing. They
    // never go up as an altitude of 0.
    for (QLocale locale :
         {QLocale::c(), QLocale(QLocale::English, QLocale::UnitedStates), QLocale(QLocale::German, QLocale::Germany)}) {
      // The default locale is set before the panel is built, so the panel is created under that
      // locale.
      QLocale::setDefault(locale);
      FlightControlPanel local;
      QSignalSpy asked(&local, &FlightControlPanel::commandRequested);
      for (const char* grouped : {"1,000", "1.000"}) {
        // Cleared each pass so the second grouped string does not add to the digits left by the
        // first.
        local.altitudeEdit()->clear();
        QTest::keyClicks(local.altitudeEdit(), grouped);
        local.button(kChangeAltitudeButton)->click();
        QCOMPARE(asked.count(), 1);
        QCOMPARE(asked.takeFirst().at(1).toInt(), 1000);
        // setText does not go through typing, so the separator reaches the box and the text does
        // not parse; takeFirst above emptied the spy, so a count of 0 means nothing was emitted.
        local.altitudeEdit()->setText(grouped);
        local.button(kChangeAltitudeButton)->click();
        QCOMPARE(asked.count(), 0);
      }
    }
    // Puts back the C locale so later tests do not inherit German or US number formats.
    QLocale::setDefault(QLocale::c());
  }

  void joystickBoxIsTheFlag() {
    FlightControlPanel panel;
    QSignalSpy spy(&panel, &FlightControlPanel::joystickToggled);
    // The joystick starts disabled; one click both sets the flag and emits true once.
    QVERIFY(!panel.joystickEnabled());
    panel.joystickBox()->click();
    QVERIFY(panel.joystickEnabled());
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.last().at(0).toBool(), true);
  }

  void altFocusGoesToTheTargetWaypoint() {
    FlightControlPanel panel;
    panel.show();
    // Focus can only be checked once the window is shown, exposed and active; QTRY_VERIFY waits
    // for the focus change to arrive through the event loop.
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    panel.activateWindow();
    panel.focusTargetWaypoint();
    QTRY_VERIFY(panel.targetWaypointField()->hasFocus());
  }

  void flightDataPageTextsAndColours() {
    test::TempDir dir;
    Profile profile(dir / "Tarsel.ini");
    FlightDataBar bar(profile);
    bar.updateFromRecord(sampleRecord());
    FlightDataPage* page = bar.flightDataPage();

    // The page's own grey background is what uncoloured readouts let show through.
    QCOMPARE(page->palette().color(QPalette::Window), QColor(227, 228, 230));
    QCOMPARE(field(page, "gpsTime")->text(), QString("2026-12-13 28:05:09"));

    struct Expect {
      const char* name;
      const char* text;
      QColor background;
    };
    // Coloured readouts fill their own background, always with black text; red, green and yellow
    // mark the state of each value.
    const Expect coloured[] = {
        {"vibrate", "U-D15", QColor(255, 0, 0)},     {"throttle", "7", QColor(255, 0, 0)},
        {"satellites", "9 ", QColor(0, 255, 0)},     {"realThrottle", "50", QColor(0, 255, 0)},
        {"rc", "Enable", QColor(255, 0, 0)},         {"shake", "0", QColor(0, 255, 0)},
        {"motorBalance", "Good", QColor(0, 255, 0)},
    };
    for (const Expect& e : coloured) {
      ReadoutField* f = field(page, e.name);
      QCOMPARE(f->text(), QString(e.text));
      QVERIFY2(f->autoFillBackground(), e.name);
      QCOMPARE(f->palette().color(QPalette::Window), e.background);
      QCOMPARE(f->palette().color(QPalette::WindowText), QColor(Qt::black));
    }
    // Uncoloured readouts paint no background of their own: the page's grey shows.
    ReadoutField* time = field(page, "gpsTime");
    QVERIFY(!time->autoFillBackground());
    QCOMPARE(time->colour(), FieldColour::Default);

    // A later record changes the colour and back.
    AircraftState calm = sampleRecord();
    // A changed vibration byte turns the text to R-L5 and the background from red to green.
    calm.bytes()[56] = 105;
    bar.updateFromRecord(calm);
    QCOMPARE(field(page, "vibrate")->text(), QString("R-L5"));
    QCOMPARE(field(page, "vibrate")->palette().color(QPalette::Window), QColor(0, 255, 0));
    AircraftState yellow = sampleRecord();
    yellow.bytes()[39] = 170;  // real throttle 30
    bar.updateFromRecord(yellow);
    // A real throttle of 30 turns yellow, where 50 was green.
    QCOMPARE(field(page, "realThrottle")->palette().color(QPalette::Window), QColor(255, 255, 0));
  }

  void onlyTheVisiblePageFollowsTheRecords() {
    test::TempDir dir;
    Profile profile(dir / "Tarsel.ini");
    FlightDataBar bar(profile);
    QCOMPARE(bar.tabs()->currentIndex(), int(FlightDataBar::kFlightData));
    QCOMPARE(bar.tabs()->tabText(0), QString("FlightData"));
    QCOMPARE(bar.tabs()->tabText(1), QString("OtherData"));

    AircraftState first = sampleRecord();
    bar.updateFromRecord(first);
    // Pages on hidden tabs stay blank while records arrive.
    QCOMPARE(field(bar.otherDataPage(), "apVersion")->text(), QString());
    QCOMPARE(field(bar.compassPage(), "M1")->text(), QString());

    // The page brought forward shows the last record at once.
    bar.tabs()->setCurrentIndex(FlightDataBar::kOtherData);
    // Switching tabs fills the page from the last record at once, and 20909 shows as "120909".
    QCOMPARE(field(bar.otherDataPage(), "apVersion")->text(), QString("120909"));
    QCOMPARE(field(bar.otherDataPage(), "serialNumber")->text(), QString("12345"));

    AircraftState second = sampleRecord();
    second.bytes()[28] = 1;
    second.setU16(96, 21000);
    second.setU16(42, 9000);  // not a serial number: the last one stays
    bar.updateFromRecord(second);
    QCOMPARE(field(bar.otherDataPage(), "apVersion")->text(), QString("121000"));
    QCOMPARE(field(bar.otherDataPage(), "serialNumber")->text(), QString("12345"));
    // The hidden flight data page keeps the first record's time even though the second record
    // changed a time byte.
    QCOMPARE(field(bar.flightDataPage(), "gpsTime")->text(), QString("2026-12-13 28:05:09"));
    QCOMPARE(field(bar.compassPage(), "M1")->text(), QString());
    QCOMPARE(bar.otherDataPage()->apVolts(), 0.0);

    bar.tabs()->setCurrentIndex(FlightDataBar::kCompass);
    QCOMPARE(field(bar.compassPage(), "M1")->text(), QString("33"));
  }

  void unchangedReadoutsAreNotRepainted() {
    test::TempDir dir;
    Profile profile(dir / "Tarsel.ini");
    FlightDataBar bar(profile);
    bar.resize(1000, 180);
    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar));
    bar.updateFromRecord(sampleRecord());
    // The first record's paints are flushed before the counter is installed, so only repaints
    // caused later are counted.
    QCoreApplication::processEvents();

    PaintCounter counter;
    for (ReadoutField* f : bar.flightDataPage()->findChildren<ReadoutField*>()) f->installEventFilter(&counter);
    bar.updateFromRecord(sampleRecord());
    QCoreApplication::processEvents();
    // An identical record must repaint no readout.
    QCOMPARE(counter.painted.size(), 0);

    AircraftState shaken = sampleRecord();
    shaken.bytes()[54] = 30;
    bar.updateFromRecord(shaken);
    // Paints are deferred, so QTRY_VERIFY waits for them; only the readout whose byte changed may
    // have been repainted.
    QTRY_VERIFY(!counter.painted.isEmpty());
    for (QObject* o : counter.painted) QCOMPARE(o->objectName(), QString("shake"));
  }

  void magnetNumIsStoredWithZeroAsOne() {
    test::TempDir dir;
    Profile profile(dir / "Tarsel.ini");
    {
      CompassPage page(profile);
      // With no stored key the edit shows 1.
      QCOMPARE(page.magnetNumEdit()->text(), QString("1"));  // absent: 1
      page.magnetNumEdit()->setText("0");
      page.okButton()->click();
      QCOMPARE(page.magnetNumEdit()->text(), QString("1"));
      // The default of -7 cannot be a stored value, so getting 1 proves that the zero was written
      // to the profile as 1.
      QCOMPARE(profile.getInt("MagnetNum", "Num", -7), 1);

      page.magnetNumEdit()->setText("6");
      page.okButton()->click();
      QCOMPARE(page.magnetNum(), 6);
      QCOMPARE(profile.getInt("MagnetNum", "Num", -7), 6);
    }
    // The first page is destroyed when its scope ends, so the 6 shown here can only come from the
    // profile.
    CompassPage reopened(profile);
    QCOMPARE(reopened.magnetNumEdit()->text(), QString("6"));
  }
};

}  // namespace tarsel

QTEST_MAIN(tarsel::FlightPanelsTest)
#include "flight_panels_test.moc"
