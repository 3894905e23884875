#include "ui/readout_field.h"

namespace tarsel {
namespace {

constexpr int kTextOffset = 2;  // the text sits 2 px right of and below the field's edge
constexpr int kSlack = 6;       // room for the frame and a little air after the widest text

}  // namespace

QColor readoutBackground(FieldColour colour) {
  switch (colour) {
    case FieldColour::Red:
      return QColor(255, 0, 0);
    case FieldColour::Green:
      return QColor(0, 255, 0);
    case FieldColour::Yellow:
      return QColor(255, 255, 0);
    case FieldColour::Default:
      break;
  }
  return Qt::transparent;
}

ReadoutField::ReadoutField(const QString& widestText, QWidget* parent) : QLabel(parent) {
  setFrameStyle(QFrame::Panel | QFrame::Sunken);
  setContentsMargins(kTextOffset, kTextOffset, 0, 0);
  setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  // A fixed size in both directions also spares the page a new layout pass on
  // every text change.
  setFixedSize(fontMetrics().horizontalAdvance(widestText) + 2 * frameWidth() + kTextOffset + kSlack,
               fontMetrics().height() + 2 * frameWidth() + kTextOffset + 2);
}

void ReadoutField::setField(const FieldText& field) {
  if (field.text != text_) {
    text_ = field.text;
    setText(QString::fromStdString(text_));
  }
  if (field.colour == colour_) return;
  colour_ = field.colour;
  QPalette pal = palette();
  if (colour_ == FieldColour::Default) {
    // Transparent: the page shows through with its own text colour.
    pal = QPalette();
    setAutoFillBackground(false);
  } else {
    pal.setColor(QPalette::Window, readoutBackground(colour_));
    pal.setColor(QPalette::WindowText, Qt::black);
    setAutoFillBackground(true);
  }
  setPalette(pal);
}

}  // namespace tarsel
