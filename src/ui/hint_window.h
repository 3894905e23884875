#pragma once

#include <QTimer>
#include <QWidget>

class QLabel;

namespace tarsel {

// The information window: a small window with one text field that shows a hint
// for a while and then hides itself. A second hint restarts the time.
class HintWindow : public QWidget {
  Q_OBJECT
 public:
  explicit HintWindow(QWidget* parent = nullptr);

  void showHint(const QString& text, int milliseconds);
  QString text() const;

 private:
  QLabel* label_;
  QTimer timer_;
};

}  // namespace tarsel
