#pragma once

#include <QStringList>

class QWidget;

namespace tarsel {

// Installs the Chinese edition's language as tarsel-zh does at start (its own
// catalogue, Qt's, core's port) for the rest of the test process. False when the
// station's catalogue is missing from the test's resources.
bool installChineseCatalogue();

// Every visible text of the window tree that still holds a Latin word: window
// titles, actions and menus, tooltips, labels, buttons, group boxes, tabs,
// headers, list and combo entries, placeholders. Words allowed in the Chinese
// edition (Verra, LPT1…SPT2, GPS, COM, WiFi, m/s) and data (numbers, port
// names, addresses) do not count; `allowed` adds words a caller knows are data.
// Each entry reads "<class> <objectName>: <text>".
QStringList latinTextsIn(const QWidget* root, const QStringList& allowed = {});

// The same check for one text; true when it keeps a Latin word.
bool hasLatinWord(const QString& text, const QStringList& allowed = {});

// A picture of the window as NAME.png in the folder TARSEL_SCREENSHOTS names,
// for looking at the edition by eye; nothing when that is not set.
void saveScreenshot(QWidget& window, const QString& name);

}  // namespace tarsel
