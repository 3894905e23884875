#include <QTest>

#include <cmath>

#include "ui/instrument_geometry.h"
#include "ui/instrument_widget.h"

namespace tarsel {
namespace {

constexpr double kTolerance = 1e-6;

bool near(double a, double b, double tolerance = kTolerance) {
  return std::fabs(a - b) <= tolerance;
}

const QColor kSky(81, 162, 215);
const QColor kGround(125, 98, 35);
const QColor kNeedleBlue(81, 162, 215);

QColor pixel(const QImage& image, int x, int y) {
  return image.pixelColor(x, y);
}

// Antialiased 1 px lines on whole-pixel coordinates spread over two rows, so
// thin lines are recognised by their hue rather than their exact colour.
bool reddish(const QColor& c) {
  return c.red() > 120 && c.red() > 2 * c.green() && c.red() > 2 * c.blue();
}

class PaintCounter : public QObject {
 public:
  int paints = 0;
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) ++paints;
    return false;
  }
};

}  // namespace

class InstrumentGeometryTest : public QObject {
  Q_OBJECT

 private slots:
  void dialOf108Pixels() {
    DialGeometry g = dialGeometry(108, 108);
    QCOMPARE(g.centre.x, 54.0);
    QCOMPARE(g.centre.y, 54.0);
    QCOMPARE(g.r0, 54.0);
    QCOMPARE(g.dialRadius, 43.0);
    QCOMPARE(dialGeometry(120, 100).r0, 50.0);
  }

  void altimeterNeedleTurnsOncePer500Metres_data() {
    QTest::addColumn<double>("metres");
    QTest::addColumn<double>("dx");  // unit vector of the needle on screen (y down)
    QTest::addColumn<double>("dy");
    QTest::newRow("0 m at 12 o'clock") << 0.0 << 0.0 << -1.0;
    QTest::newRow("125 m at 3 o'clock") << 125.0 << 1.0 << 0.0;
    QTest::newRow("250 m at 6 o'clock") << 250.0 << 0.0 << 1.0;
    QTest::newRow("375 m at 9 o'clock") << 375.0 << -1.0 << 0.0;
    QTest::newRow("500 m back at 12") << 500.0 << 0.0 << -1.0;
    QTest::newRow("-125 m at 9 o'clock") << -125.0 << -1.0 << 0.0;
  }
  void altimeterNeedleTurnsOncePer500Metres() {
    QFETCH(double, metres);
    QFETCH(double, dx);
    QFETCH(double, dy);
    InstrumentPoint centre{54, 54};
    InstrumentPoint end = pointAt(centre, metres * kAltimeterRadPerMetre, 25);
    QVERIFY2(near(end.x, 54 + 25 * dx) && near(end.y, 54 + 25 * dy),
             qPrintable(QString("needle end (%1, %2)").arg(end.x).arg(end.y)));
  }

  void attitudeValuesTurnTheirSigns() {
    Attitude a = attitudeFrom(12, 30);
    QCOMPARE(a.pitchDeg, -12.0);
    QVERIFY(near(a.rollRad, -30 * std::numbers::pi / 180));
  }

  void skyPie_data() {
    QTest::addColumn<double>("pitch");  // P, degrees
    QTest::addColumn<double>("rollDeg");
    QTest::addColumn<double>("start");  // clockwise from 3 o'clock
    QTest::addColumn<double>("sweep");
    QTest::newRow("level: the upper half") << 0.0 << 0.0 << 180.0 << 180.0;
    QTest::newRow("P 90: no sky") << 90.0 << 0.0 << 270.0 << 0.0;
    QTest::newRow("P -90: all sky") << -90.0 << 0.0 << 90.0 << 360.0;
    QTest::newRow("P 20 narrows the sector") << 20.0 << 0.0 << 200.0 << 140.0;
    QTest::newRow("roll turns the start") << 0.0 << 30.0 << 210.0 << 180.0;
  }
  void skyPie() {
    QFETCH(double, pitch);
    QFETCH(double, rollDeg);
    QFETCH(double, start);
    QFETCH(double, sweep);
    Attitude a{pitch, rollDeg * std::numbers::pi / 180};
    ArcAngles cw = skyPieClockwise(a);
    QVERIFY2(near(cw.start, start, 1e-4), qPrintable(QString::number(cw.start)));
    QVERIFY(near(cw.sweep, sweep));
    // Qt counts the other way round from the same 3 o'clock.
    ArcAngles qt = toQtAngles(cw);
    QVERIFY(near(qt.start, -cw.start) && near(qt.sweep, -cw.sweep));
  }

  void levelHorizonRunsThroughTheCentre() {
    InstrumentPoint c{54, 54};
    HorizonChord chord = horizonChord(c, {0, 0});
    QVERIFY(near(chord.left.x, 9) && near(chord.left.y, 54));
    QVERIFY(near(chord.right.x, 99) && near(chord.right.y, 54));
  }

  void pitchMovesTheChordAndRollTurnsIt() {
    InstrumentPoint c{54, 54};
    // P = 30: the chord is 45·sin 30 = 22.5 px above the centre.
    HorizonChord up = horizonChord(c, {30, 0});
    QVERIFY(near(up.left.y, 54 - 22.5) && near(up.right.y, 54 - 22.5));
    QVERIFY(near(up.right.x - up.left.x, 90 * std::cos(std::numbers::pi / 6)));
    // A quarter turn clockwise stands the level chord upright: its left end
    // goes to the top.
    HorizonChord turned = horizonChord(c, {0, std::numbers::pi / 2});
    QVERIFY(near(turned.left.x, 54) && near(turned.left.y, 9));
    QVERIFY(near(turned.right.x, 54) && near(turned.right.y, 99));
    // The strip shares its far edge with the chord.
    auto strip = horizonStrip(c, {30, 0.4});
    HorizonChord chord = horizonChord(c, {30, 0.4});
    QVERIFY(near(strip[2].x, chord.right.x) && near(strip[2].y, chord.right.y));
    QVERIFY(near(strip[3].x, chord.left.x) && near(strip[3].y, chord.left.y));
  }

  void rotationTurnsClockwiseOnScreen() {
    InstrumentPoint top = rotateAbout({54, 10}, {54, 54}, std::numbers::pi / 2);
    QVERIFY(near(top.x, 98) && near(top.y, 54));
  }

  // The same conventions, checked on the painted picture.
  void paintedAltimeterNeedles() {
    InstrumentWidget w(InstrumentWidget::Kind::Altimeter);
    w.loadBitmap(kAltimeterFaceResource);
    QCOMPARE(w.size(), QSize(108, 108));
    w.setValues(250, 125);
    QCOMPARE(w.rawValue(), 250.0);
    QVERIFY(near(w.valueOne(), std::numbers::pi));
    QImage image = w.render();
    // Short needle straight down from the hub, red needle out to 3 o'clock.
    QCOMPARE(pixel(image, 53, 74), kNeedleBlue);
    QVERIFY(pixel(image, 53, 34) != kNeedleBlue);
    QVERIFY(reddish(pixel(image, 90, 54)));
    QVERIFY(!reddish(pixel(image, 18, 54)));

    w.setValues(500, 125);
    image = w.render();
    QCOMPARE(pixel(image, 53, 34), kNeedleBlue);
    QVERIFY(pixel(image, 53, 74) != kNeedleBlue);
  }

  void paintedAttitudeIndicator_data() {
    QTest::addColumn<double>("pitch");  // as the panel passes it: the record's up angle
    QTest::addColumn<QColor>("above");
    QTest::addColumn<QColor>("below");
    QTest::newRow("level: sky above, ground below") << 0.0 << kSky << kGround;
    QTest::newRow("nose down 90: all ground") << -90.0 << kGround << kGround;
    QTest::newRow("nose up 90: all sky") << 90.0 << kSky << kSky;
    QTest::newRow("nose up 20: sky below the centre") << 20.0 << kSky << kGround;
  }
  void paintedAttitudeIndicator() {
    QFETCH(double, pitch);
    QFETCH(QColor, above);
    QFETCH(QColor, below);
    InstrumentWidget w(InstrumentWidget::Kind::AttitudeIndicator);
    w.loadBitmap(kAttitudeBezelResource);
    QCOMPARE(w.size(), QSize(108, 108));
    w.setValues(pitch, 0);
    QImage image = w.render();
    // Points left of the pitch marks and the symbol, inside the roll arc.
    QCOMPARE(pixel(image, 30, 34), above);
    QCOMPARE(pixel(image, 30, 74), below);
    if (pitch == 20.0) {
      // P = -20: the horizon lies 45·sin 20 = 15.4 px below the centre.
      QCOMPARE(pixel(image, 30, 66), kSky);
      QCOMPARE(pixel(image, 30, 72), kGround);
    }
  }

  void paintedRollTurnsTheHorizon() {
    InstrumentWidget w(InstrumentWidget::Kind::AttitudeIndicator);
    w.loadBitmap(kAttitudeBezelResource);
    // The record's roll 30 left arrives negated: the horizon turns clockwise,
    // so the ground rises on the left.
    w.setValues(0, -30);
    QImage image = w.render();
    QCOMPARE(pixel(image, 24, 60), kGround);
    QCOMPARE(pixel(image, 84, 48), kSky);
  }

  void repaintsOnlyWhenTheValuesChange() {
    InstrumentWidget w(InstrumentWidget::Kind::Altimeter);
    w.loadBitmap(kAltimeterFaceResource);
    w.setValues(100, 200);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    PaintCounter counter;
    w.installEventFilter(&counter);
    w.setValues(100, 200);
    QCoreApplication::processEvents();
    QCOMPARE(counter.paints, 0);
    w.setValues(101, 200);
    QTRY_COMPARE(counter.paints, 1);
  }
};

}  // namespace tarsel

QTEST_MAIN(tarsel::InstrumentGeometryTest)
#include "instrument_geometry_test.moc"
