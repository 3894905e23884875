// The main window's menu, toolbar and about box.
#include <QAction>
#include <QApplication>
#include <QDockWidget>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>

#include <algorithm>
#include <functional>
#include <vector>

#include "app/station.h"
#include "config/ui/compass_dialog.h"
#include "config/ui/mixing_dialog.h"
#include "config/ui/parameters_dialog.h"
#include "config/ui/sheet_wizard.h"
#include "input/ui/station_joystick.h"
#include "link/frames/command_table.h"
#include "link/serial/ui/qt_serial_port.h"
#include "map/ui/map_host.h"
#include "options/ui/options_sheet.h"
#include "options/ui/qt_port_source.h"
#include "ui/main_frame.h"
#include "ui/station_icon.h"

namespace tarsel {
namespace {

// These strings are only marked for translation here, under the "tarsel::CMainFrame" context.
// showAbout and buildToolBars pass them through tr when they are used, so the shown text follows
// the current translation.
constexpr const char* kAboutTitle = QT_TRANSLATE_NOOP("tarsel::CMainFrame", "Verra GCS for Multi-Rotor V1.0");
constexpr const char* kAboutVersion = QT_TRANSLATE_NOOP("tarsel::CMainFrame", " Version : 2.1.1.0  ");
constexpr const char* kAboutTooltip = QT_TRANSLATE_NOOP("tarsel::CMainFrame", " About the GCS");

// The Settings menu's own order, which is not the command table's: the
// transmitter centre comes before the gyro. Entries the table gains later find
// their places here too; the Steadicam submenu and anything not named follow,
// in the table's order.
constexpr std::string_view kSettingsMenuOrder[] = {"Capture Transmitter Centre point(&N)",
                                                   "Zero Gyro(&G)",
                                                   "Adjust Transmitter(&C)",
                                                   "Mangnetic Compass (&M)",
                                                   "Parameters(&P)",
                                                   "Mixing Define(&E)",
                                                   "Installation Guide(&I)",
                                                   "1 Minute Data(&D)"};

// Toolbar positions 9 to 11: the map page's own view commands.
struct MapViewTool {
  // The name sent to the map page's call when the button is pressed. It also picks the drawn icon
  // and becomes the action's object name.
  std::string_view function;
  // Untranslated tooltip text, passed through tr when the toolbar is built.
  const char* tooltip;
};
// Three entries, added in this order right after the "toolBarMapViews" separator.
constexpr MapViewTool kMapViewTools[] = {
    {"setplanetrud", QT_TRANSLATE_NOOP("tarsel::CMainFrame", " Path View Style")},
    {"setplanetrud3d", QT_TRANSLATE_NOOP("tarsel::CMainFrame", " Extend path to grade")},
    {"setV90", QT_TRANSLATE_NOOP("tarsel::CMainFrame", " View from top")},
};

// Position 1: three points, the marks gone.
QIcon resetPointStateIcon() {
  // The pixmap is 16 by 16 to match the toolbar's 16-pixel icon size, and the transparent fill
  // leaves only the strokes visible.
  QPixmap pixmap(16, 16);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(0x40, 0x40, 0x40), 1.5));
  // Three grey circles of radius 2 sit on the middle row at x = 3, 8 and 13, and a red diagonal
  // from lower left to upper right is drawn across them.
  for (int x : {3, 8, 13}) p.drawEllipse(QPointF(x, 8), 2, 2);
  p.setPen(QPen(QColor(0xc0, 0x20, 0x20), 1.5));
  p.drawLine(QPointF(2, 14), QPointF(14, 2));
  return QIcon(pixmap);
}

// Small drawn icons: a path of points, a path raised to its heights, a view from above.
QIcon mapViewIcon(std::string_view function) {
  QPixmap pixmap(16, 16);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(0xff, 0x7f, 0x00), 1.5));
  // Any function other than the two path names falls to the last branch, so "setV90" gets the blue
  // square with a cross.
  if (function == "setplanetrud") {
    p.drawPolyline(QPolygonF({QPointF(2, 13), QPointF(7, 4), QPointF(14, 9)}));
    p.setBrush(QColor(0xe0, 0x30, 0x2a));
    // The red-filled dots sit on the same three vertices as the polyline.
    for (QPointF c : {QPointF(2, 13), QPointF(7, 4), QPointF(14, 9)}) p.drawEllipse(c, 1.8, 1.8);
  } else if (function == "setplanetrud3d") {
    p.drawPolyline(QPolygonF({QPointF(2, 8), QPointF(8, 3), QPointF(14, 6)}));
    p.setPen(QPen(Qt::gray, 1, Qt::DotLine));
    // Dotted grey drops run from each vertex down to y = 14 to show the heights.
    for (QPointF c : {QPointF(2, 8), QPointF(8, 3), QPointF(14, 6)}) p.drawLine(c, QPointF(c.x(), 14));
  } else {
    p.setPen(QPen(QColor(0x10, 0x60, 0xff), 1.5));
    p.drawRect(QRectF(2.5, 2.5, 11, 11));
    p.drawLine(QPointF(8, 5), QPointF(8, 11));
    p.drawLine(QPointF(5, 8), QPointF(11, 8));
  }
  return QIcon(pixmap);
}

// Returns the label's index in kSettingsMenuOrder, or the array length (8) when the label is not
// listed, so every unlisted label ties after all listed ones. For example, "Zero Gyro(&G)" ranks 1
// and an unlisted label ranks 8.
size_t settingsMenuRank(std::string_view label) {
  return size_t(std::find(std::begin(kSettingsMenuOrder), std::end(kSettingsMenuOrder), label) -
                std::begin(kSettingsMenuOrder));
}

// The View menu's toggles keep the item texts of the menu, not the bars' titles.
void addBarToggle(QMenu* menu, QDockWidget* dock, const char* key) {
  // Reuses the dock's own toggle action, so checking it shows or hides the dock. The untranslated
  // key is stored first, then the visible text is replaced with the translated menu wording.
  QAction* toggle = setActionKey(dock->toggleViewAction(), key);
  toggle->setText(CMainFrame::tr(key));
  menu->addAction(toggle);
}

// Built from a pointer and a length because a string_view need not end in a null character.
QString qtext(std::string_view s) {
  return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

}  // namespace

// Searches every child action. The stable key stored in the kActionKeyProperty property is tried
// first, so a translated text cannot hide an action. The first match wins.
QAction* CMainFrame::action(const QString& key) const {
  const QList<QAction*> actions = findChildren<QAction*>();
  for (QAction* a : actions)
    if (a->property(kActionKeyProperty).toString() == key) return a;
  // An action no one gave a key is known by its text alone.
  for (QAction* a : actions)
    if (a->text() == key) return a;
  // Neither pass matched any child action.
  return nullptr;
}

// The menu shows the translated text, while the untranslated key stays on the action so that
// action() can find it. run is moved into the menu's slot.
QAction* CMainFrame::addKeyedAction(QMenu* menu, const char* key, std::function<void()> run) {
  return setActionKey(menu->addAction(tr(key), this, std::move(run)), key);
}

// The menu bar gets File, View, Path Settings, Tools, Settings and Help in that order.
// flightDataDock_, dashboardDock_ and navPosDock_ are dereferenced here, so those docks must
// already exist. buildToolBars later finds this View menu by its object name.
void CMainFrame::buildMenus() {
  QMenu* file = menuBar()->addMenu(tr("File(&F)"));
  file->setObjectName("fileMenu");
  addKeyedAction(file, QT_TR_NOOP("Flight playback(&T)"), [this] { openPlaybackFile(); });
  QAction* openCom = addKeyedAction(file, QT_TR_NOOP("Open Com Data Connetion(&R)"), [this] { openComConnection(); });
  // F2 opens the serial connection without going through the menu.
  openCom->setShortcut(Qt::Key_F2);
  addKeyedAction(file, QT_TR_NOOP("Open Wifi Data Connetion(&W)"), [this] { openWifiConnection(); });
  closeConnectionAction_ = addKeyedAction(file, QT_TR_NOOP("Close Data Connection(&C)"), [this] { closeConnection(); });
  // The enabled state is recomputed each time File opens instead of being tracked, so Close is
  // active only while the station reports an open data connection.
  connect(file, &QMenu::aboutToShow, this,
          [this] { closeConnectionAction_->setEnabled(station_.isDataConnectionOpen()); });
  // Both map entries only switch the map host's mode. mapHost_ is read when the item is chosen,
  // not when the menu is built.
  addKeyedAction(file, QT_TR_NOOP("Goole Earth(&E)"), [this] { mapHost_->setEarthMode(true); });
  addKeyedAction(file, QT_TR_NOOP("Goole Maps(&M)"), [this] { mapHost_->setEarthMode(false); });
  file->addSeparator();
  addKeyedAction(file, QT_TR_NOOP("Quit(&X)"), [this] { close(); });

  QMenu* view = menuBar()->addMenu(tr("View(&V)"));
  // The toolbar and status bar toggles are filled in once those exist.
  view->setObjectName("viewMenu");
  addBarToggle(view, flightDataDock_, QT_TR_NOOP("Flight Data(&F)"));
  addBarToggle(view, dashboardDock_, QT_TR_NOOP("Dashboard(&K)"));
  addBarToggle(view, navPosDock_, QT_TR_NOOP("NAV POS Bar(&P)"));
  addKeyedAction(view, QT_TR_NOOP("Focus Aircraft(&C)"), [this] { emit focusAircraftRequested(); });

  // Called here so that Path Settings and Tools sit between View and Settings in the menu bar.
  buildPathMenu();
  buildToolsMenu();

  QMenu* settings = menuBar()->addMenu(tr("Settings(&S)"));
  settings->setObjectName("settingsMenu");
  QMenu* steadicam = nullptr;
  // The command table's entries and the items that open a dialog, placed by one order list.
  struct SettingsItem {
    std::string_view label;
    std::string_view submenu;
    std::function<void()> run;
    // False for this window's dialog items, whose text comes from tr instead of commandText.
    bool fromCommandTable = true;
  };
  std::vector<SettingsItem> items;
  // Each command-table entry becomes an item that passes its label to runMenuCommand. The one
  // exception is "1 Minute Data(&D)", which calls the station's one-minute data request directly.
  // The entry's submenu name decides whether it is placed in a submenu below.
  for (const CommandEntry& entry : settingsMenuCommands()) {
    std::string_view label = entry.label;
    if (label == "1 Minute Data(&D)")
      items.push_back({label, entry.submenu, [this] { station_.oneMinuteData().request(); }});
    else
      items.push_back({label, entry.submenu, [this, label] { runMenuCommand(label); }});
  }
  // The dialogs' items: keys and texts of this window, not of the command table.
  items.push_back({QT_TR_NOOP("Parameters(&P)"), {}, [this] { openParametersDialog(); }, false});
  items.push_back({QT_TR_NOOP("Mixing Define(&E)"), {}, [this] { openMixingDialog(); }, false});
  items.push_back({QT_TR_NOOP("Mangnetic Compass (&M)"), {}, [this] { openCompassDialog(); }, false});
  items.push_back({QT_TR_NOOP("Installation Guide(&I)"), {}, [this] { openInstallationWizard(); }, false});
  // stable_sort keeps items of equal rank in the order they were pushed. Listed labels move into
  // list order, and all unlisted ones (rank 8, including submenu entries not in the list) follow
  // in table order. For example, an unlisted table entry A ahead of "Zero Gyro(&G)" ends up after
  // it.
  std::stable_sort(items.begin(), items.end(), [](const SettingsItem& a, const SettingsItem& b) {
    return settingsMenuRank(a.label) < settingsMenuRank(b.label);
  });
  // The first item with a submenu name creates the submenu at that item's sorted position. Every
  // later item with any non-empty submenu name goes into that same submenu.
  for (const SettingsItem& item : items) {
    QMenu* into = settings;
    if (!item.submenu.empty()) {
      if (!steadicam) {
        // The submenu's title comes from commandText, and its object name is the raw submenu
        // string.
        steadicam = settings->addMenu(QString::fromStdString(commandText(item.submenu)));
        steadicam->setObjectName(qtext(item.submenu));
      }
      into = steadicam;
    }
    // Found by key, its label: a translated item still runs its command.
    QString text =
        item.fromCommandTable ? QString::fromStdString(commandText(item.label)) : tr(std::string(item.label).c_str());
    // The key is the untranslated label, so action() still finds the entry under a translation.
    setActionKey(into->addAction(text, this, item.run), item.label);
  }

  QMenu* help = menuBar()->addMenu(tr("Help(&H)"));
  help->setObjectName("helpMenu");
  addKeyedAction(help, QT_TR_NOOP("About (&A)..."), [this] { showAbout(); });
}

// Between "Path Settings(&S)" and "Settings(&S)" in the menu bar.
void CMainFrame::buildToolsMenu() {
  // Kept in toolsMenu_. Its place in the menu bar comes from being called right after
  // buildPathMenu.
  toolsMenu_ = menuBar()->addMenu(tr("Tools(&T)"));
  toolsMenu_->setObjectName("toolsMenu");
  addKeyedAction(toolsMenu_, QT_TR_NOOP("Options(&O)"), [this] { openOptions(); });
  // joystick_ is dereferenced only when the item is chosen.
  addKeyedAction(toolsMenu_, QT_TR_NOOP("Joystick Correction(&G)"), [this] { joystick_->openWindow(); });
}

void CMainFrame::openOptions() {
  // The system port list is built once, on the first call, and shared by later calls.
  // optionsPorts_ replaces it whenever it is set.
  static const QtPortSource systemPorts;
  // The fourth link is left null. The last link reloads the station's waypoint values when the
  // sheet calls it.
  OptionsSheet sheet({station_.profile(), optionsPorts_ ? *optionsPorts_ : systemPorts, QtSerialPort::capabilities(),
                      nullptr, [this] { station_.reloadWaypointValues(); }},
                     this);
  // Modal; the sheet is destroyed when this method returns.
  sheet.exec();
}

// Must run after buildMenus, because the View menu found below by name is used without a null
// check. The separator named "toolBarMapViews" is the anchor MapEventsWindow uses to insert the
// click-mode tools.
void CMainFrame::buildToolBars() {
  toolBar_ = addToolBar(tr("Toolbar"));
  toolBar_->setObjectName("toolBar");
  toolBar_->setIconSize(QSize(16, 16));
  // The empty text leaves only the drawn icon on the button; the tooltip carries the name.
  QAction* reset = toolBar_->addAction(resetPointStateIcon(), "", this, [this] { station_.pathTransfer().reset(); });
  reset->setToolTip(tr(" Reset Skyway Point State "));
  reset->setObjectName("resetSkywayPointState");
  toolBar_->addSeparator();
  // Positions 3 to 7 (the map mouse modes) join the bar before the map views' separator.
  toolBar_->addSeparator()->setObjectName("toolBarMapViews");
  for (const MapViewTool& tool : kMapViewTools) {
    QAction* a = toolBar_->addAction(mapViewIcon(tool.function), "", this,
                                     [this, function = tool.function] { station_.mapPage().call(function, {}); });
    a->setToolTip(tr(tool.tooltip));
    // The object name is the function name, for example "setV90".
    a->setObjectName(QString::fromLatin1(tool.function.data(), qsizetype(tool.function.size())));
  }
  toolBar_->addSeparator();
  QAction* about =
      toolBar_->addAction(style()->standardIcon(QStyle::SP_MessageBoxInformation), "", this, &CMainFrame::showAbout);
  about->setToolTip(tr(kAboutTooltip));

  // The playback bar's place, below the toolbar; hidden until a file is played.
  addToolBarBreak();
  playbackBar_ = addToolBar(tr("Playback"));
  playbackBar_->setObjectName("playbackBar");
  playbackBar_->hide();
  // buildPlaybackBar adds its widget to playbackBar_, so it must run after the bar is created.
  buildPlaybackBar();

  QMenu* view = findChild<QMenu*>("viewMenu");
  // value(0) gives null when the menu is empty, and insertAction with a null anchor appends.
  // Otherwise both toggles go above Flight Data, giving ToolBar, then Status bar, then the dock
  // toggles.
  QAction* first = view->actions().value(0);
  QAction* toolbarToggle = setActionKey(toolBar_->toggleViewAction(), "ToolBar(&T)");
  toolbarToggle->setText(tr("ToolBar(&T)"));
  view->insertAction(first, toolbarToggle);
  // A plain checkable action that starts checked. Its toggled signal drives the status bar's
  // visibility.
  QAction* statusToggle = setActionKey(new QAction(tr("Status bar"), this), "Status bar");
  statusToggle->setCheckable(true);
  statusToggle->setChecked(true);
  connect(statusToggle, &QAction::toggled, statusBar(), &QWidget::setVisible);
  view->insertAction(first, statusToggle);
}

// Bundles the station's reply consumers and dialogs with a sender. The sender returns false
// without sending when no data connection is open; otherwise it sends the frame and returns true.
ParameterLinks CMainFrame::parameterLinks() {
  return {station_.replyConsumers(), station_.dialogs(), [this](std::span<const uint8_t> frame) {
            if (!station_.isDataConnectionOpen()) return false;
            station_.sendCommand(frame);
            return true;
          }};
}

// Each dialog lives for one modal run; its open flag is set while it shows.
void CMainFrame::openParametersDialog() {
  // Each dialog gets a freshly built set of links and is destroyed after exec returns.
  ParametersDialog dialog(parameterLinks(), this);
  dialog.exec();
}

void CMainFrame::openMixingDialog() {
  MixingDialog dialog(parameterLinks(), this);
  dialog.exec();
}

void CMainFrame::openCompassDialog() {
  CompassDialog dialog(parameterLinks(), this);
  dialog.exec();
}

void CMainFrame::openInstallationWizard() {
  // Unlike the three dialogs above, the wizard is a member that is kept and reused across runs.
  wizard_->run();
}

void CMainFrame::showAbout() {
  QMessageBox box(this);
  box.setWindowTitle(tr("About"));
  box.setIconPixmap(stationIcon().pixmap(48, 48));
  // The title and version are joined by a newline, and the version keeps its leading and trailing
  // blanks.
  box.setText(QString("%1\n%2").arg(tr(kAboutTitle), tr(kAboutVersion)));
  box.setStandardButtons(QMessageBox::Ok);
  box.exec();
}

}  // namespace tarsel
