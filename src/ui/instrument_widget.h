#pragma once

#include <QImage>
#include <QPixmap>
#include <QWidget>

namespace tarsel {

// The faces drawn behind the needles and the ball, shipped as resources.
inline constexpr const char* kAltimeterFaceResource = ":/instruments/altimeter_face.png";
inline constexpr const char* kAttitudeBezelResource = ":/instruments/attitude_bezel.png";

// One round dashboard instrument: the altimeter or the attitude indicator. It
// owns its face and two values, and rebuilds the whole picture off screen on
// every paint, copying it to the screen in one step.
class InstrumentWidget : public QWidget {
  Q_OBJECT
 public:
  enum class Kind { Altimeter = 1, AttitudeIndicator = 2 };

  explicit InstrumentWidget(Kind kind, QWidget* parent = nullptr);

  // Attaches the face and takes its size, keeping the top-left corner. A face
  // that cannot be loaded leaves a plain dark disc so the needles stay readable.
  void loadBitmap(const QString& resource);

  // Altimeter: altitude and preset altitude in metres. Attitude indicator: the
  // pitch in degrees and the roll in degrees with its sign turned. Repaints only
  // when the picture changes.
  void setValues(double a, double b);

  Kind kind() const { return kind_; }
  // The values in the drawing unit of the kind (radians for the needles;
  // pitch in degrees and roll in radians for the ball), and the first value as
  // it was passed in.
  double valueOne() const { return valueOne_; }
  double valueTwo() const { return valueTwo_; }
  double rawValue() const { return rawValue_; }
  // Radians per unit of the kind.
  double scale() const { return scale_; }

  // The picture the next paint puts on screen.
  QImage render() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QImage blankLayer() const;
  void prepareFixedLayers() const;
  void drawAltimeterScale(QPainter& p) const;
  void drawAltimeterNeedles(QPainter& p) const;
  void drawRollScale(QPainter& p) const;
  void drawAttitudeIndicator(QPainter& p) const;

  Kind kind_;
  QPixmap background_;
  mutable QImage face_;   // the face, with the altimeter's scale
  mutable QImage marks_;  // the attitude indicator's roll scale and arc
  double valueOne_ = 0;
  double valueTwo_ = 0;
  double rawValue_ = 0;
  double scale_;
};

}  // namespace tarsel
