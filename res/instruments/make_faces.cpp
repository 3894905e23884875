// Draws the two instrument faces shipped beside this file. The station does
// not build it; rerun it by hand after changing a face:
//   g++ -std=c++20 -fPIC make_faces.cpp $(pkg-config --cflags --libs Qt6Gui) -o /tmp/make_faces
//   QT_QPA_PLATFORM=offscreen /tmp/make_faces res/instruments
// The needles, ticks, ball and symbols are drawn live by the instrument
// widget; the faces only carry what never moves.

#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>
#include <numbers>

namespace {

constexpr int kSide = 108;
constexpr double kCentre = kSide / 2.0;

QRectF circle(double r) {
  return {kCentre - r, kCentre - r, 2 * r, 2 * r};
}

QImage blankFace() {
  QImage image(kSide, kSide, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  return image;
}

// A brushed-metal ring from the rim in to the inner radius, lit from the top
// left, with a dark lip where it meets the face.
void drawBezel(QPainter& p, double inner) {
  QLinearGradient metal(0, 0, kSide, kSide);
  metal.setColorAt(0.0, QColor(150, 156, 164));
  metal.setColorAt(0.45, QColor(86, 91, 98));
  metal.setColorAt(1.0, QColor(34, 36, 40));
  QPainterPath ring;
  ring.addEllipse(circle(kCentre - 0.5));
  ring.addEllipse(circle(inner));
  p.setPen(Qt::NoPen);
  p.setBrush(metal);
  p.drawPath(ring);
  // A thin highlight on the outer edge and the shadow of the lip.
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(QColor(0, 0, 0, 150), 1.0));
  p.drawEllipse(circle(kCentre - 1));
  QLinearGradient lip(0, kSide, kSide, 0);
  lip.setColorAt(0.0, QColor(120, 126, 134));
  lip.setColorAt(1.0, QColor(10, 11, 12));
  p.setPen(QPen(QBrush(lip), 1.5));
  p.drawEllipse(circle(inner + 0.25));
}

void drawDarkFace(QPainter& p, double radius) {
  QRadialGradient face(kCentre, kCentre - 8, radius + 8);
  face.setColorAt(0.0, QColor(46, 50, 57));
  face.setColorAt(1.0, QColor(16, 17, 20));
  p.setPen(Qt::NoPen);
  p.setBrush(face);
  p.drawEllipse(circle(radius));
}

QImage altimeterFace() {
  QImage image = blankFace();
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  constexpr double kFaceRadius = 46;  // the live ticks run from 43 inwards
  drawBezel(p, kFaceRadius);
  drawDarkFace(p, kFaceRadius);

  // One turn is 500 m: a numeral at every major tick, in fifties of metres.
  QFont numerals("DejaVu Sans", 1, QFont::Bold);
  numerals.setPixelSize(10);
  p.setFont(numerals);
  p.setPen(QColor(236, 238, 240));
  for (int n = 0; n < 10; ++n) {
    double angle = n * 36 * std::numbers::pi / 180;
    double r = 29.5;
    QPointF at(kCentre + r * std::sin(angle), kCentre - r * std::cos(angle));
    p.drawText(QRectF(at.x() - 7, at.y() - 7, 14, 14), Qt::AlignCenter, QString::number(n));
  }

  QFont legend("DejaVu Sans", 1);
  legend.setPixelSize(7);
  p.setFont(legend);
  p.setPen(QColor(170, 176, 184));
  p.drawText(QRectF(kCentre - 20, kCentre - 21, 40, 9), Qt::AlignCenter, "ALT");
  p.drawText(QRectF(kCentre - 20, kCentre + 11, 40, 9), Qt::AlignCenter, QString::fromUtf8("\u00D750 m"));
  return image;
}

QImage attitudeBezel() {
  QImage image = blankFace();
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  constexpr double kBallRadius = 45;  // the live ball fills this
  drawBezel(p, kBallRadius + 1);
  drawDarkFace(p, kBallRadius + 1);

  // The zero-roll index: a white triangle on the bezel pointing at the ball.
  QPolygonF index;
  index << QPointF(kCentre, kCentre - kBallRadius - 1.5) << QPointF(kCentre - 3.5, 2.5) << QPointF(kCentre + 3.5, 2.5);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(245, 245, 245));
  p.drawPolygon(index);
  // Small marks at 30 and 60 degrees either side, matching the live roll scale.
  p.setPen(QPen(QColor(235, 235, 235), 1.5));
  for (double deg : {-60.0, -30.0, 30.0, 60.0}) {
    double a = deg * std::numbers::pi / 180;
    p.drawLine(QPointF(kCentre + 47.5 * std::sin(a), kCentre - 47.5 * std::cos(a)),
               QPointF(kCentre + 51 * std::sin(a), kCentre - 51 * std::cos(a)));
  }
  return image;
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString(".");
  bool ok =
      altimeterFace().save(folder + "/altimeter_face.png") && attitudeBezel().save(folder + "/attitude_bezel.png");
  return ok ? 0 : 1;
}
