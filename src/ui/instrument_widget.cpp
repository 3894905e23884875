#include "ui/instrument_widget.h"

#include <QPainter>
#include <QPolygonF>

#include <cmath>
#include <mutex>

#include "ui/instrument_geometry.h"

// The faces live in the gui library, which is static: naming the resource once
// makes the linker keep it.
static void initInstrumentResources() {
  Q_INIT_RESOURCE(instruments);
}

namespace tarsel {
namespace {

constexpr int kDefaultSide = 108;  // the size of both faces

const QColor kWhite(255, 255, 255);
const QColor kRed(255, 0, 0);
const QColor kNeedleBlue(81, 162, 215);
const QColor kHubColour(29, 28, 27);
const QColor kSky(81, 162, 215);
const QColor kGround(125, 98, 35);
const QColor kHorizonGreen(0, 255, 0);
const QColor kRollArcBlue(41, 126, 181);

// Altimeter.
constexpr int kTickCount = 50;  // one per 10 m
constexpr double kTickStepRad = 7.2 * std::numbers::pi / 180;
constexpr double kMinorTickLength = 3;
constexpr double kMajorTickLength = 6;
constexpr double kShortNeedleLength = 25;
constexpr double kHubDiameter = 12;

// Attitude indicator.
constexpr double kRollScaleInset = 6;  // ticks and arc sit this far inside the dial radius
constexpr int kPitchMarkCount = 7;     // 0 to 30 degrees in 5-degree steps
constexpr double kPitchMarkStepDeg = 5;
constexpr double kRollScaleDeg[] = {0, 10, -10, 20, -20, 30, -30, 60, -60};
constexpr double kSymbolDiameter = 16;
constexpr double kWingInner = 8, kWingOuter = 13;
constexpr double kSymbolDotDiameter = 2;
constexpr double kRollArcStartDeg = 120, kRollArcSweepDeg = 300;  // clockwise from 3 o'clock: open at the bottom
constexpr double kDegreesPerRadian = 57.29578;

QPointF toQt(InstrumentPoint p) {
  return {p.x, p.y};
}

QPen solidPen(const QColor& colour, double width) {
  QPen pen(colour, width);
  pen.setCapStyle(Qt::FlatCap);
  return pen;
}

QRectF circleRect(InstrumentPoint centre, double diameter) {
  return {centre.x - diameter / 2, centre.y - diameter / 2, diameter, diameter};
}

// Qt takes arcs in sixteenths of a degree.
int sixteenths(double degrees) {
  return int(std::lround(degrees * 16));
}

}  // namespace

InstrumentWidget::InstrumentWidget(Kind kind, QWidget* parent)
    : QWidget(parent), kind_(kind), scale_(kind == Kind::Altimeter ? kAltimeterRadPerMetre : std::numbers::pi / 180) {
  static std::once_flag resources;
  std::call_once(resources, initInstrumentResources);
  setFixedSize(kDefaultSide, kDefaultSide);
}

void InstrumentWidget::loadBitmap(const QString& resource) {
  background_ = QPixmap(resource);
  face_ = QImage();
  QSize size = background_.isNull() ? QSize(kDefaultSide, kDefaultSide) : background_.size();
  setFixedSize(size);
  update();
}

void InstrumentWidget::setValues(double a, double b) {
  double one, two;
  if (kind_ == Kind::Altimeter) {
    one = a * kAltimeterRadPerMetre;
    two = b * kAltimeterRadPerMetre;
  } else {
    Attitude att = attitudeFrom(a, b);
    one = att.pitchDeg;
    two = att.rollRad;
  }
  rawValue_ = a;
  if (one == valueOne_ && two == valueTwo_) return;
  valueOne_ = one;
  valueTwo_ = two;
  update();
}

QImage InstrumentWidget::blankLayer() const {
  qreal ratio = devicePixelRatioF();
  QImage image(size() * ratio, QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(ratio);
  image.fill(Qt::transparent);
  return image;
}

void InstrumentWidget::prepareFixedLayers() const {
  qreal ratio = devicePixelRatioF();
  if (!face_.isNull() && face_.size() == size() * ratio && face_.devicePixelRatio() == ratio) return;
  face_ = blankLayer();
  QPainter p(&face_);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  if (!background_.isNull()) {
    p.drawPixmap(rect(), background_);
  } else {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(24, 26, 30));
    p.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
  }
  if (kind_ == Kind::Altimeter) {
    drawAltimeterScale(p);
    marks_ = QImage();
  } else {
    marks_ = blankLayer();
    QPainter m(&marks_);
    m.setRenderHint(QPainter::Antialiasing);
    drawRollScale(m);
  }
}

QImage InstrumentWidget::render() const {
  // The face and the marks that never move are drawn once per size; the rest
  // of the picture is rebuilt on every paint.
  prepareFixedLayers();
  QImage image = face_.copy();
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setBackgroundMode(Qt::TransparentMode);
  p.setPen(kWhite);
  if (kind_ == Kind::Altimeter)
    drawAltimeterNeedles(p);
  else
    drawAttitudeIndicator(p);
  return image;
}

void InstrumentWidget::paintEvent(QPaintEvent*) {
  QImage picture = render();
  QPainter(this).drawImage(0, 0, picture);
}

void InstrumentWidget::drawAltimeterScale(QPainter& p) const {
  DialGeometry g = dialGeometry(width(), height());
  p.setPen(solidPen(kWhite, 2));
  for (int i = 1; i <= kTickCount; ++i) {
    double angle = i * kTickStepRad;
    double inner = g.dialRadius - (i % 5 == 0 ? kMajorTickLength : kMinorTickLength);
    p.drawLine(toQt(pointAt(g.centre, angle, g.dialRadius)), toQt(pointAt(g.centre, angle, inner)));
  }
}

void InstrumentWidget::drawAltimeterNeedles(QPainter& p) const {
  DialGeometry g = dialGeometry(width(), height());
  InstrumentPoint c = g.centre;

  p.setPen(solidPen(kNeedleBlue, 3));
  p.drawLine(toQt(c), toQt(pointAt(c, valueOne_, kShortNeedleLength)));

  p.setPen(solidPen(kRed, 1));
  p.drawLine(toQt(c), toQt(pointAt(c, valueTwo_, g.dialRadius)));

  p.setPen(Qt::NoPen);
  p.setBrush(kHubColour);
  p.drawEllipse(circleRect(c, kHubDiameter));
}

// The fixed roll scale and the blue arc open at the bottom. They lie outside
// the aircraft symbol, so laying them over the ball in one step keeps the
// picture the same as drawing them in turn.
void InstrumentWidget::drawRollScale(QPainter& p) const {
  DialGeometry g = dialGeometry(width(), height());
  InstrumentPoint c = g.centre;
  p.setPen(solidPen(kWhite, 2));
  for (double deg : kRollScaleDeg) {
    double angle = deg * std::numbers::pi / 180;
    p.drawLine(toQt(pointAt(c, angle, g.dialRadius - kRollScaleInset)), toQt(pointAt(c, angle, g.dialRadius)));
  }
  ArcAngles arc = toQtAngles({kRollArcStartDeg, kRollArcSweepDeg});
  p.setPen(solidPen(kRollArcBlue, 2));
  p.drawArc(circleRect(c, 2 * (g.dialRadius - kRollScaleInset)), sixteenths(arc.start), sixteenths(arc.sweep));
}

void InstrumentWidget::drawAttitudeIndicator(QPainter& p) const {
  DialGeometry g = dialGeometry(width(), height());
  InstrumentPoint c = g.centre;
  Attitude att{valueOne_, valueTwo_};
  QRectF ball = circleRect(c, 2 * kBallRadius);

  p.setPen(Qt::NoPen);
  p.setBrush(kGround);
  p.drawEllipse(ball);

  ArcAngles sky = toQtAngles(skyPieClockwise(att));
  p.setBrush(kSky);
  p.drawPie(ball, sixteenths(sky.start), sixteenths(sky.sweep));

  std::array<InstrumentPoint, 4> strip = horizonStrip(c, att);
  QPolygonF stripPolygon;
  for (const InstrumentPoint& corner : strip) stripPolygon << toQt(corner);
  p.setBrush(att.pitchDeg > 0 ? kGround : kSky);
  p.drawPolygon(stripPolygon);
  p.setBrush(Qt::NoBrush);

  HorizonChord chord = horizonChord(c, att);
  p.setPen(solidPen(kHorizonGreen, 1));
  p.drawLine(toQt(chord.left), toQt(chord.right));

  // Pitch marks stay on the centre and turn with the roll; each sits where the
  // horizon would lie at its pitch.
  auto turned = [&](double x, double y) { return toQt(rotateAbout({x, y}, c, att.rollRad)); };
  for (int k = 0; k < kPitchMarkCount; ++k) {
    double d = kBallRadius * std::sin(k * kPitchMarkStepDeg * std::numbers::pi / 180);
    if (k == 0) {
      p.setPen(solidPen(kHorizonGreen, 1));
      p.drawLine(turned(c.x - 5, c.y), turned(c.x + 5, c.y));
      continue;
    }
    double half = k % 2 == 0 ? 5 : 1;
    p.setPen(solidPen(kWhite, 1));
    for (double y : {c.y - d, c.y + d}) p.drawLine(turned(c.x - half, y), turned(c.x + half, y));
  }

  p.drawImage(0, 0, marks_);

  // The aircraft symbol turns with the roll: a half circle open at the top,
  // the wings, and a dot in the middle.
  double rollDeg = att.rollRad * kDegreesPerRadian;
  ArcAngles symbol = toQtAngles({rollDeg, 180});
  p.setPen(solidPen(kRed, 1));
  p.drawArc(circleRect(c, kSymbolDiameter), sixteenths(symbol.start), sixteenths(symbol.sweep));
  for (double wing : {att.rollRad + std::numbers::pi / 2, att.rollRad + 3 * std::numbers::pi / 2})
    p.drawLine(toQt(pointAt(c, wing, kWingInner)), toQt(pointAt(c, wing, kWingOuter)));
  p.drawArc(circleRect(c, kSymbolDotDiameter), sixteenths(symbol.start), sixteenths(symbol.sweep));

  QPen pointer = solidPen(kRed, 1);
  pointer.setStyle(Qt::DashDotLine);
  p.setPen(pointer);
  p.drawLine(toQt(c), toQt(pointAt(c, att.rollRad, g.dialRadius - kRollScaleInset)));
}

}  // namespace tarsel
