#pragma once

#include <QLabel>

#include <string>

#include "ui/flight_data_format.h"

namespace tarsel {

// The colours behind coloured readouts: solid, with black text.
QColor readoutBackground(FieldColour colour);

// One read-only value of the flight data panel. It keeps a fixed width, sized
// for the widest text it will hold, so the layout does not jump as values
// change, and it repaints only when its text or colour really changes (a
// saturated link brings over a hundred records a second).
class ReadoutField : public QLabel {
  Q_OBJECT
 public:
  // widestText: a sample of the longest text the field shows.
  explicit ReadoutField(const QString& widestText, QWidget* parent = nullptr);

  void setField(const FieldText& field);
  void setPlainText(const std::string& text) { setField({text, FieldColour::Default}); }

  FieldColour colour() const { return colour_; }

 private:
  std::string text_;
  FieldColour colour_ = FieldColour::Default;
};

}  // namespace tarsel
