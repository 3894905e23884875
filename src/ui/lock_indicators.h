#pragma once

#include <QLabel>
#include <QTimer>

namespace tarsel {

// The caps-lock, num-lock and scroll-lock panes of the status bar. The toolkit
// has no portable way to read the lock keys, so they are read from the X server
// where there is one; elsewhere the panes stay empty.
class LockIndicators : public QObject {
  Q_OBJECT
 public:
  explicit LockIndicators(QObject* parent = nullptr);

  QLabel* capsPane() const { return caps_; }
  QLabel* numPane() const { return num_; }
  QLabel* scrollPane() const { return scroll_; }

 private:
  void refresh();

  QLabel* caps_;
  QLabel* num_;
  QLabel* scroll_;
  QTimer timer_;
};

}  // namespace tarsel
