// The main window's menu, toolbar and about box.
#include <QAction>
#include <QApplication>
#include <QDockWidget>
#include <QMenuBar>
#include <QMessageBox>
#include <QStatusBar>
#include <QStyle>
#include <QPainter>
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

constexpr const char* kAboutTitle = "Verra GCS for Multi-Rotor V1.0";
constexpr const char* kAboutVersion = " Version : 2.1.1.0  ";
constexpr const char* kAboutTooltip = " About the GCS";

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
  std::string_view function;
  const char* tooltip;
};
constexpr MapViewTool kMapViewTools[] = {
    {"setplanetrud", " Path View Style"},
    {"setplanetrud3d", " Extend path to grade"},
    {"setV90", " View from top"},
};

// Position 1: three points, the marks gone.
QIcon resetPointStateIcon() {
  QPixmap pixmap(16, 16);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(0x40, 0x40, 0x40), 1.5));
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
  if (function == "setplanetrud") {
    p.drawPolyline(QPolygonF({QPointF(2, 13), QPointF(7, 4), QPointF(14, 9)}));
    p.setBrush(QColor(0xe0, 0x30, 0x2a));
    for (QPointF c : {QPointF(2, 13), QPointF(7, 4), QPointF(14, 9)}) p.drawEllipse(c, 1.8, 1.8);
  } else if (function == "setplanetrud3d") {
    p.drawPolyline(QPolygonF({QPointF(2, 8), QPointF(8, 3), QPointF(14, 6)}));
    p.setPen(QPen(Qt::gray, 1, Qt::DotLine));
    for (QPointF c : {QPointF(2, 8), QPointF(8, 3), QPointF(14, 6)}) p.drawLine(c, QPointF(c.x(), 14));
  } else {
    p.setPen(QPen(QColor(0x10, 0x60, 0xff), 1.5));
    p.drawRect(QRectF(2.5, 2.5, 11, 11));
    p.drawLine(QPointF(8, 5), QPointF(8, 11));
    p.drawLine(QPointF(5, 8), QPointF(11, 8));
  }
  return QIcon(pixmap);
}

size_t settingsMenuRank(std::string_view label) {
  return size_t(std::find(std::begin(kSettingsMenuOrder), std::end(kSettingsMenuOrder), label) -
                std::begin(kSettingsMenuOrder));
}

// The View menu's toggles keep the item texts of the menu, not the bars' titles.
void addBarToggle(QMenu* menu, QDockWidget* dock, const QString& text) {
  QAction* toggle = dock->toggleViewAction();
  toggle->setText(text);
  menu->addAction(toggle);
}

}  // namespace

QAction* CMainFrame::action(const QString& text) const {
  for (QAction* a : findChildren<QAction*>())
    if (a->text() == text) return a;
  return nullptr;
}

void CMainFrame::buildMenus() {
  QMenu* file = menuBar()->addMenu("File(&F)");
  file->addAction("Flight playback(&T)", this, &CMainFrame::openPlaybackFile);
  QAction* openCom = file->addAction("Open Com Data Connetion(&R)", this, &CMainFrame::openComConnection);
  openCom->setShortcut(Qt::Key_F2);
  file->addAction("Open Wifi Data Connetion(&W)", this, &CMainFrame::openWifiConnection);
  closeConnectionAction_ = file->addAction("Close Data Connection(&C)", this, &CMainFrame::closeConnection);
  connect(file, &QMenu::aboutToShow, this,
          [this] { closeConnectionAction_->setEnabled(station_.isDataConnectionOpen()); });
  file->addAction("Goole Earth(&E)", this, [this] { mapHost_->setEarthMode(true); });
  file->addAction("Goole Maps(&M)", this, [this] { mapHost_->setEarthMode(false); });
  file->addSeparator();
  file->addAction("Quit(&X)", this, &QWidget::close);

  QMenu* view = menuBar()->addMenu("View(&V)");
  // The toolbar and status bar toggles are filled in once those exist.
  view->setObjectName("viewMenu");
  addBarToggle(view, flightDataDock_, "Flight Data(&F)");
  addBarToggle(view, dashboardDock_, "Dashboard(&K)");
  addBarToggle(view, navPosDock_, "NAV POS Bar(&P)");
  view->addAction("Focus Aircraft(&C)", this, &CMainFrame::focusAircraftRequested);

  buildPathMenu();
  buildToolsMenu();

  QMenu* settings = menuBar()->addMenu("Settings(&S)");
  QMenu* steadicam = nullptr;
  // The command table's entries and the items that open a dialog, placed by one order list.
  struct SettingsItem {
    std::string_view label;
    std::string_view submenu;
    std::function<void()> run;
  };
  std::vector<SettingsItem> items;
  for (const CommandEntry& entry : settingsMenuCommands()) {
    std::string_view label = entry.label;
    if (label == "1 Minute Data(&D)")
      items.push_back({label, entry.submenu, [this] { station_.oneMinuteData().request(); }});
    else
      items.push_back({label, entry.submenu, [this, label] { runMenuCommand(label); }});
  }
  items.push_back({"Parameters(&P)", {}, [this] { openParametersDialog(); }});
  items.push_back({"Mixing Define(&E)", {}, [this] { openMixingDialog(); }});
  items.push_back({"Mangnetic Compass (&M)", {}, [this] { openCompassDialog(); }});
  items.push_back({"Installation Guide(&I)", {}, [this] { openInstallationWizard(); }});
  std::stable_sort(items.begin(), items.end(), [](const SettingsItem& a, const SettingsItem& b) {
    return settingsMenuRank(a.label) < settingsMenuRank(b.label);
  });
  for (const SettingsItem& item : items) {
    QMenu* into = settings;
    if (!item.submenu.empty()) {
      if (!steadicam)
        steadicam = settings->addMenu(QString::fromUtf8(item.submenu.data(), qsizetype(item.submenu.size())));
      into = steadicam;
    }
    into->addAction(QString::fromUtf8(item.label.data(), qsizetype(item.label.size())), this, item.run);
  }

  QMenu* help = menuBar()->addMenu("Help(&H)");
  help->addAction("About (&A)...", this, &CMainFrame::showAbout);
}

// Between "Path Settings(&S)" and "Settings(&S)" in the menu bar.
void CMainFrame::buildToolsMenu() {
  toolsMenu_ = menuBar()->addMenu("Tools(&T)");
  toolsMenu_->setObjectName("toolsMenu");
  toolsMenu_->addAction("Options(&O)", this, &CMainFrame::openOptions);
  toolsMenu_->addAction("Joystick Correction(&G)", joystick_.get(), &StationJoystick::openWindow);
}

void CMainFrame::openOptions() {
  static const QtPortSource systemPorts;
  OptionsSheet sheet({station_.profile(), optionsPorts_ ? *optionsPorts_ : systemPorts, QtSerialPort::capabilities(),
                      nullptr, [this] { station_.reloadWaypointValues(); }},
                     this);
  sheet.exec();
}

void CMainFrame::buildToolBars() {
  toolBar_ = addToolBar(tr("Toolbar"));
  toolBar_->setObjectName("toolBar");
  toolBar_->setIconSize(QSize(16, 16));
  QAction* reset = toolBar_->addAction(resetPointStateIcon(), "", this, [this] { station_.pathTransfer().reset(); });
  reset->setToolTip(" Reset Skyway Point State ");
  reset->setObjectName("resetSkywayPointState");
  toolBar_->addSeparator();
  // Positions 3 to 7 (the map mouse modes) join the bar before the map views' separator.
  toolBar_->addSeparator()->setObjectName("toolBarMapViews");
  for (const MapViewTool& tool : kMapViewTools) {
    QAction* a = toolBar_->addAction(mapViewIcon(tool.function), "", this,
                                     [this, function = tool.function] { station_.mapPage().call(function, {}); });
    a->setToolTip(QString::fromLatin1(tool.tooltip));
    a->setObjectName(QString::fromLatin1(tool.function.data(), qsizetype(tool.function.size())));
  }
  toolBar_->addSeparator();
  QAction* about = toolBar_->addAction(style()->standardIcon(QStyle::SP_MessageBoxInformation), "", this,
                                       &CMainFrame::showAbout);
  about->setToolTip(kAboutTooltip);

  // The playback bar's place, below the toolbar; hidden until a file is played.
  addToolBarBreak();
  playbackBar_ = addToolBar(tr("Playback"));
  playbackBar_->setObjectName("playbackBar");
  playbackBar_->hide();
  buildPlaybackBar();

  QMenu* view = findChild<QMenu*>("viewMenu");
  QAction* first = view->actions().value(0);
  QAction* toolbarToggle = toolBar_->toggleViewAction();
  toolbarToggle->setText("ToolBar(&T)");
  view->insertAction(first, toolbarToggle);
  QAction* statusToggle = new QAction("Status bar", this);
  statusToggle->setCheckable(true);
  statusToggle->setChecked(true);
  connect(statusToggle, &QAction::toggled, statusBar(), &QWidget::setVisible);
  view->insertAction(first, statusToggle);
}

ParameterLinks CMainFrame::parameterLinks() {
  return {station_.replyConsumers(), station_.dialogs(), [this](std::span<const uint8_t> frame) {
            if (!station_.isDataConnectionOpen()) return false;
            station_.sendCommand(frame);
            return true;
          }};
}

// Each dialog lives for one modal run; its open flag is set while it shows.
void CMainFrame::openParametersDialog() {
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
  wizard_->run();
}

void CMainFrame::showAbout() {
  QMessageBox box(this);
  box.setWindowTitle(tr("About"));
  box.setIconPixmap(stationIcon().pixmap(48, 48));
  box.setText(QString("%1\n%2").arg(kAboutTitle, kAboutVersion));
  box.setStandardButtons(QMessageBox::Ok);
  box.exec();
}

}  // namespace tarsel
