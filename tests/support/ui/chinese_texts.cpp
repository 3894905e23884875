/*
 * Checks a Qt window tree for text left untranslated in the Chinese edition. latinTextsIn gathers
 * the visible texts of the root, its descendant widgets and their actions, and passes each one to
 * hasLatinWord. hasLatinWord strips markup, mnemonic markers, data patterns and allowed words
 * before it looks for two Latin letters in a row. installChineseCatalogue installs the edition's
 * language once per process, and saveScreenshot writes pictures only when an environment variable
 * names a folder.
 */
#include "support/ui/chinese_texts.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDockWidget>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QRegularExpression>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextDocumentFragment>
#include <QWidget>

#include "options/ui/language_manager.h"

namespace tarsel {

bool installChineseCatalogue() {
  // Kept for the rest of the process, past the application object, whose
  // translators it must not remove once that is gone.
  static CLanguageManager* manager = nullptr;
  if (!manager) {
    // Only the first call creates and installs the manager; later calls just report whether the
    // station catalogue loaded.
    manager = new CLanguageManager(Edition::Chinese);
    manager->install();
  }
  return manager->stationCatalogueLoaded();
}

namespace {

// Allowed in every check; each caller's list is added on top of these.
const QStringList kAllowedWords = {"Verra", "LPT1", "LPT2", "SPT1", "SPT2", "GPS", "COM", "WiFi"};

QString plain(const QString& text) {
  // Rich text becomes plain text first, so HTML tag names do not count as Latin words.
  QString t = Qt::mightBeRichText(text) ? QTextDocumentFragment::fromHtml(text).toPlainText() : text;
  // An escaped ampersand becomes a non-letter control character, so removing the single mnemonic
  // markers leaves it alone.
  t.replace("&&", "\x01");
  t.remove('&');  // a mnemonic marker, not a word
  return t;
}

}  // namespace

void saveScreenshot(QWidget& window, const QString& name) {
  if (!qEnvironmentVariableIsSet("TARSEL_SCREENSHOTS")) return;
  QTest::qWait(50);  // the last layout pass before the picture
  window.grab().save(qEnvironmentVariable("TARSEL_SCREENSHOTS") + "/" + name + ".png");
}

bool hasLatinWord(const QString& text, const QStringList& allowed) {
  QString t = plain(text);
  // Data and units: port names and paths, addresses, hexadecimal numbers, m/s.
  static const QRegularExpression data(
      R"((/dev/\S+|\btty\w+|\bCOM\d+\b|\b\d{1,3}(\.\d{1,3}){3}(:\d+)?\b|\b0x[0-9A-Fa-f]+\b|\bm/s\b))");
  t.remove(data);
  for (const QStringList* list : {&kAllowedWords, &allowed})
    for (const QString& word : *list)
      t.remove(QRegularExpression("\\b" + QRegularExpression::escape(word) + "\\b"));
  // A single letter, such as the L or R in an angle text, is not a word; it takes two letters in a
  // row.
  static const QRegularExpression word("[A-Za-z]{2,}");
  return word.match(t).hasMatch();
}

QStringList latinTextsIn(const QWidget* root, const QStringList& allowed) {
  QStringList found;
  // Empty texts are skipped; each hit names the owning object's class and objectName for the
  // failure message.
  auto check = [&](const QObject* owner, const QString& text) {
    if (!text.isEmpty() && hasLatinWord(text, allowed))
      found << QStringLiteral("%1 %2: %3").arg(owner->metaObject()->className(), owner->objectName(), text);
  };
  QList<const QWidget*> widgets{root};
  for (const QWidget* w : root->findChildren<QWidget*>()) widgets << w;
  for (const QWidget* w : widgets) {
    // Only windows and dock widgets show their title, so a plain child's windowTitle is not
    // checked.
    if (w->isWindow() || qobject_cast<const QDockWidget*>(w)) check(w, w->windowTitle());
    check(w, w->toolTip());
    check(w, w->statusTip());
    for (const QAction* a : w->actions()) {
      check(a, a->text());
      check(a, a->toolTip());
      check(a, a->statusTip());
    }
    if (auto* menu = qobject_cast<const QMenu*>(w)) check(menu, menu->title());
    if (auto* b = qobject_cast<const QAbstractButton*>(w)) check(b, b->text());
    if (auto* l = qobject_cast<const QLabel*>(w)) check(l, l->text());
    if (auto* g = qobject_cast<const QGroupBox*>(w)) check(g, g->title());
    if (auto* e = qobject_cast<const QLineEdit*>(w)) check(e, e->placeholderText());
    if (auto* c = qobject_cast<const QComboBox*>(w))
      for (int i = 0; i < c->count(); ++i) check(c, c->itemText(i));
    if (auto* tabs = qobject_cast<const QTabBar*>(w))
      for (int i = 0; i < tabs->count(); ++i) {
        check(tabs, tabs->tabText(i));
        check(tabs, tabs->tabToolTip(i));
      }
    if (auto* list = qobject_cast<const QListWidget*>(w))
      for (int i = 0; i < list->count(); ++i) check(list, list->item(i)->text());
    // Only the horizontal header labels of the view's model are checked, not its cells.
    if (auto* view = qobject_cast<const QAbstractItemView*>(w); view && view->model()) {
      const QAbstractItemModel* model = view->model();
      for (int c = 0; c < model->columnCount(); ++c) check(view, model->headerData(c, Qt::Horizontal).toString());
    }
  }
  // This second pass covers every action owned below the root, including actions no widget has
  // added to its action list.
  for (const QAction* a : root->findChildren<QAction*>()) {
    check(a, a->text());
    check(a, a->toolTip());
  }
  // The same text can be found twice, for example an action reached both through a widget and
  // through the second pass.
  found.removeDuplicates();
  return found;
}

}  // namespace tarsel
