#include "ui/station_icon.h"

#include <QPainter>
#include <QPixmap>

namespace tarsel {
namespace {

QPixmap drawIcon(int size) {
  QPixmap pixmap(size, size);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.scale(size / 64.0, size / 64.0);

  // A dark tile, so the airframe reads on light and dark panels alike.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(29, 28, 27));
  p.drawRoundedRect(QRectF(2, 2, 60, 60), 12, 12);

  // Arms in an X, rotor discs at their ends, the body in the middle.
  p.setPen(QPen(QColor(200, 204, 210), 5, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(17, 17), QPointF(47, 47));
  p.drawLine(QPointF(47, 17), QPointF(17, 47));
  p.setPen(QPen(QColor(81, 162, 215), 3));
  p.setBrush(QColor(81, 162, 215, 70));
  for (QPointF rotor : {QPointF(16, 16), QPointF(48, 16), QPointF(16, 48), QPointF(48, 48)})
    p.drawEllipse(rotor, 10.5, 10.5);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 0, 0));
  p.drawEllipse(QPointF(32, 32), 6, 6);
  return pixmap;
}

}  // namespace

QIcon stationIcon() {
  QIcon icon;
  for (int size : {16, 24, 32, 48, 64, 128}) icon.addPixmap(drawIcon(size));
  return icon;
}

}  // namespace tarsel
