/*
 * Shows a short message in a small tool window kept above other windows and centred on its parent,
 * and hides it when a single-shot timer runs out. Each new hint replaces the text, resizes the
 * window and restarts the timer.
 */
#include "ui/hint_window.h"

#include <QLabel>
#include <QVBoxLayout>

namespace tarsel {

HintWindow::HintWindow(QWidget* parent) : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint) {
  setWindowTitle(tr("Information"));
  label_ = new QLabel(this);
  label_->setWordWrap(true);
  label_->setMinimumWidth(320);
  label_->setMargin(12);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(label_);
  timer_.setSingleShot(true);
  connect(&timer_, &QTimer::timeout, this, &QWidget::hide);
}

void HintWindow::showHint(const QString& text, int milliseconds) {
  label_->setText(text);
  adjustSize();
  if (QWidget* owner = parentWidget()) move(owner->geometry().center() - rect().center());
  show();
  raise();
  timer_.start(milliseconds);
}

QString HintWindow::text() const { return label_->text(); }

}  // namespace tarsel
