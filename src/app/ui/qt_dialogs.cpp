/*
 * Implements the core's Dialogs interface with Qt message boxes over a guarded parent widget.
 * UTF-8 string_views become QStrings, and every box is titled with the translated application
 * name, except the default-No question, which takes the caller's caption. Hints go to an installed
 * hint window when there is one. A fatal report shows its box first and then posts the exit.
 */
#include "app/ui/qt_dialogs.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QTimer>

namespace tarsel {
namespace {

QString toQt(std::string_view text) {
  // The length is passed explicitly because a string_view need not end in a null byte.
  return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// The station's name, which is the main window's title, in the edition's words.
QString title() {
  // Qt's translate returns the source text when the catalogue has no entry, so an untranslated
  // edition shows the application name itself.
  return QCoreApplication::translate("tarsel::CMainFrame", QCoreApplication::applicationName().toUtf8().constData());
}

}  // namespace

void QtDialogs::showMessage(std::string_view text, MessageIcon icon) {
  switch (icon) {
    case MessageIcon::Information:
      QMessageBox::information(parent_, title(), toQt(text));
      break;
    case MessageIcon::Warning:
      QMessageBox::warning(parent_, title(), toQt(text));
      break;
    case MessageIcon::Error:
      QMessageBox::critical(parent_, title(), toQt(text));
      break;
  }
}

bool QtDialogs::askYesNo(std::string_view question) {
  // Anything other than the Yes button, including a dismissed box, counts as No.
  return QMessageBox::question(parent_, title(), toQt(question), QMessageBox::Yes | QMessageBox::No) ==
         QMessageBox::Yes;
}

bool QtDialogs::askYesNoDefaultNo(std::string_view question, std::string_view caption) {
  // The fifth argument makes No the default button, so Enter answers No.
  return QMessageBox::question(parent_, toQt(caption), toQt(question), QMessageBox::Yes | QMessageBox::No,
                               QMessageBox::No) == QMessageBox::Yes;
}

void QtDialogs::showHint(std::string_view text, int milliseconds) {
  // Without a hint window the hint becomes a modal information box, and the caller waits for OK
  // instead of a timed close.
  if (hintWindow_)
    hintWindow_(toQt(text), milliseconds);
  else
    showMessage(text, MessageIcon::Information);
}

void QtDialogs::reportFatal(std::string_view text) {
  // The box is modal, so the exit below is scheduled only after the operator dismisses it; exit
  // code 1 marks the failure.
  QMessageBox::critical(parent_, title(), toQt(text));
  // Posted, like a quit message: the handler that reported the failure finishes first.
  QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(1); });
}

}  // namespace tarsel
