/*
 * Builds the station's main window around a Station it only refers to: docks, status bar panes,
 * keyboard shortcuts, joystick, timers, and the callbacks through which the station reaches the
 * window. The constructor's order matters: the bars exist before the joystick hooks and menus that
 * read the panel, and hookStation and startTimers run last, once every widget they touch exists.
 * Each shown record arrives through updateFromState, which feeds the wizard, recorder, panels and
 * map and counts a frame for the link's health. The destructor clears the station's callbacks into
 * the window, and shutDownStation runs the station's close sequence at most once.
 */
#include "ui/main_frame.h"

#include <QAction>
#include <QCloseEvent>
#include <QDockWidget>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QThread>
#include <QToolBar>

#include "app/station.h"
#include "config/ui/sheet_wizard.h"
#include "input/ui/station_joystick.h"
#include "link/frames/command_table.h"
#include "link/keep_alive.h"
#include "map/aircraft_marker.h"
#include "map/ui/map_host.h"
#include "record/recording_name.h"
#include "record/recording_status.h"
#include "record/ui/playback_bar.h"
#include "ui/flight_control_panel.h"
#include "ui/flight_data_bar.h"
#include "ui/hint_window.h"
#include "ui/key_shortcuts.h"
#include "ui/lock_indicators.h"
#include "ui/map_events_window.h"

namespace tarsel {
namespace {

// The minimum width is the content's preferred width plus a vertical scroll bar, so showing the
// bar does not eat into the content; the dock can be closed, moved or floated.
QDockWidget* makeDock(const QString& title, const QString& objectName, QWidget* content, QWidget* parent) {
  auto* dock = new QDockWidget(title, parent);
  dock->setObjectName(objectName);
  // Scrolled rather than squeezed: the window may be placed smaller than a bar.
  auto* scroll = new QScrollArea;
  scroll->setWidget(content);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setMinimumWidth(content->sizeHint().width() + scroll->verticalScrollBar()->sizeHint().width());
  dock->setWidget(scroll);
  dock->setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable |
                    QDockWidget::DockWidgetFloatable);
  return dock;
}

}  // namespace

// Returns the same action so a creation can be wrapped in the call.
QAction* setActionKey(QAction* action, std::string_view key) {
  action->setProperty(kActionKeyProperty, QString::fromUtf8(key.data(), qsizetype(key.size())));
  return action;
}

namespace {

// kKeep matches neither test and leaves the dock as it is.
void applyChange(QDockWidget* dock, CMainFrame::PanelChange change) {
  if (change == CMainFrame::kShow) dock->show();
  if (change == CMainFrame::kHide) dock->hide();
}

}  // namespace

CMainFrame::CMainFrame(Station& station, QWidget* parent) : QMainWindow(parent), station_(station) {
  setWindowTitle(tr(kMainWindowTitle));
  // The map page takes the centre once started; until then the pane stays empty.
  setCentralWidget(new QWidget(this));
  mapHost_ = new MapHost(station_.mapHost(), station_.paths().programFolder, *this);
  resize(1280, 800);
  // A time-based name until the one-minute data reports its own through the sink set in
  // hookStation.
  currentLogName_ = recordingNameNow();

  buildBars();
  // The settings are loaded and the device opened before the menus offer its window.
  StationJoystick::Hooks joystickHooks;
  // These hooks capture this and read panel_, so buildBars must already have run.
  joystickHooks.enabled = [this] { return panel_->joystickEnabled(); };
  joystickHooks.send = [this](const CommandFrame& frame) { station_.sendCommand(frame); };
  joystickHooks.status = [this](const QString& text) { statusBar()->showMessage(text); };
  joystick_ = std::make_unique<StationJoystick>(station_.profile(), station_.dialogs(), joystickHooks, this);
  buildMenus();
  buildToolBars();
  buildStatusBar();
  mapEventsWindow_ = new MapEventsWindow(station_, *this);
  hint_ = new HintWindow(this);
  hint_->hide();

  // The filter is parented to this window and goes with it.
  auto* keys = new KeyShortcuts(this);
  connect(keys, &KeyShortcuts::undo, this, &CMainFrame::undoRequested);
  connect(keys, &KeyShortcuts::redo, this, &CMainFrame::redoRequested);
  connect(keys, &KeyShortcuts::altPressed, panel_, &FlightControlPanel::focusTargetWaypoint);
  // Tab looks only at the flight data dock; the NAV POS and dashboard bars are kept as they are.
  connect(keys, &KeyShortcuts::toggleFlightData, this,
          [this] { setPanels(flightDataDock_->isVisible() ? kHide : kShow, kKeep, kKeep); });
  connect(keys, &KeyShortcuts::focusAircraft, this, &CMainFrame::focusAircraftRequested);
  connect(this, &CMainFrame::focusAircraftRequested, this,
          [this] { station_.mapPage().call(kSetPlaneToMapFunction, {}); });

  // The wizard gets the parameter links and a callback that runs the transmitter command by its
  // menu label.
  wizard_ = new CSheetWizard({parameterLinks(), [this] { runMenuCommand("Adjust Transmitter(&C)"); }}, this);

  hookStation();
  startTimers();
}

CMainFrame::~CMainFrame() {
  // The map's events must not reach a window half taken down.
  delete mapEventsWindow_;
  // Each callback cleared here captures this; left in place, the station would call into a
  // destroyed window.
  station_.statePublisher().setRecordHandler({});
  station_.pathTransfer().onProgress = {};
  station_.dataConnection().setHooks({});
  station_.downlinkDispatcher().hooks().photoTaken = {};
  station_.downlinkDispatcher().hooks().photoDataReceived = {};
  station_.oneMinuteData().setLogNameSink({});
  // The station outlives the window: its playback must stop reaching the bar.
  station_.playback().end();
  station_.playback().setEndedListener({});
  station_.profile().writeBinary("Options", "Position", maximisedPlacement());
}

void CMainFrame::buildBars() {
  panel_ = new FlightControlPanel;
  dashboardDock_ = makeDock(tr("Dashboard"), "dashboardBar", panel_, this);
  addDockWidget(Qt::RightDockWidgetArea, dashboardDock_);

  dataBar_ = new FlightDataBar(station_.profile());
  flightDataDock_ = makeDock(tr("Flight Data"), "flightDataBar", dataBar_, this);
  addDockWidget(Qt::BottomDockWidgetArea, flightDataDock_);
  // Hidden until liveFlightOpened shows it together with the dashboard.
  flightDataDock_->hide();

  // The navigation and placemark views arrive with the map; the bar is already
  // in its place so that set-panels and the View menu treat all three alike.
  navPosDock_ = makeDock(tr("NAV POS"), "navPosBar", new QWidget, this);
  addDockWidget(Qt::LeftDockWidgetArea, navPosDock_);
  navPosDock_->hide();

  connect(panel_, &FlightControlPanel::commandRequested, this, &CMainFrame::runPanelCommand);
}

void CMainFrame::buildStatusBar() {
  // The stretching message pane, the link's health, then the lock-key panes.
  statusBar()->showMessage(tr("Ready"));
  linkPane_ = new QLabel;
  linkPane_->setObjectName("linkHealth");
  // Sized for a long sample of the link text so the pane does not change width as the figures
  // change.
  linkPane_->setMinimumWidth(linkPane_->fontMetrics().horizontalAdvance("Link slow: 00.0 frames/s, last 0.0 s ago"));
  buildPathTransferPane();
  statusBar()->addPermanentWidget(linkPane_);
  locks_ = new LockIndicators(this);
  statusBar()->addPermanentWidget(locks_->capsPane());
  statusBar()->addPermanentWidget(locks_->numPane());
  statusBar()->addPermanentWidget(locks_->scrollPane());
  // One timer drives both the link pane and the recording status, every kStatusPollMs.
  connect(&linkPaneTimer_, &QTimer::timeout, this, &CMainFrame::refreshLinkHealth);
  connect(&linkPaneTimer_, &QTimer::timeout, this, &CMainFrame::refreshRecordingStatus);
  linkPaneTimer_.start(kStatusPollMs);
  // Filled at once rather than left empty until the first tick.
  refreshLinkHealth();
}

void CMainFrame::hookStation() {
  station_.statePublisher().setRecordHandler([this](const AircraftState& s) { updateFromState(s); });

  DataConnectionHooks& hooks = station_.dataConnection().hooks();
  hooks.liveFlightOpened = [this] { liveFlightOpened(); };
  // Going idle starts the link's health over, so old frame times do not count against the next
  // link.
  hooks.becameIdle = [this] { linkHealth_.reset(); };
  hooks.wifiClosed = [this] { setPanels(kHide, kKeep, kKeep); };
  // The bar stays in sight after the end, its controls disabled, until a link opens.
  hooks.endPlayback = [this] { playbackControls_->ended(); };

  station_.downlinkDispatcher().hooks().photoTaken = [this](uint16_t photo) {
    panel_->showPhotoReport(tr("Photo Num %1").arg(photo).toStdString());
  };
  station_.downlinkDispatcher().hooks().photoDataReceived = [this](uint16_t photo) {
    panel_->showPhotoReport(tr("Photo Data %1").arg(photo).toStdString());
  };
  station_.oneMinuteData().setLogNameSink([this](const std::string& name) { currentLogName_ = name; });
}

void CMainFrame::startTimers() {
  connect(&alertTimer_, &QTimer::timeout, this, &CMainFrame::alertTick);
  // The transfer steps before the path length is shown.
  connect(&pathTimer_, &QTimer::timeout, this, [this] {
    station_.pathTick();
    refreshPathActions();
  });
  connect(&pathTimer_, &QTimer::timeout, this, &CMainFrame::pathTick);
  connect(&pathTimer_, &QTimer::timeout, this, &CMainFrame::showPathLength);
  connect(&keepAliveTimer_, &QTimer::timeout, this, &CMainFrame::sendKeepAlive);
  connect(&joystickTimer_, &QTimer::timeout, this, &CMainFrame::joystickTick);
  // The timer's tick is re-emitted as a signal, which also drives the joystick's poll.
  connect(this, &CMainFrame::joystickTick, joystick_.get(), &StationJoystick::poll);
  keepAliveTimer_.start(kKeepAliveTimerMs);
  alertTimer_.start(kAlertTimerMs);
  pathTimer_.start(kPathTimerMs);
  joystickTimer_.start(kJoystickTimerMs);
}

void CMainFrame::showPlaced(const WindowPlacement& placement) {
  switch (placement.kind) {
    case WindowPlacement::Kind::Normal:
      show();
      break;
    case WindowPlacement::Kind::Maximised:
      showMaximized();
      break;
    // Moved and resized before show so the window first appears in its stored place; every kind is
    // then activated and raised.
    case WindowPlacement::Kind::Rectangle:
      move(placement.left, placement.top);
      resize(placement.width(), placement.height());
      show();
      break;
  }
  activateWindow();
  raise();
}

void CMainFrame::setPanels(PanelChange flightData, PanelChange navPos, PanelChange dashboard) {
  applyChange(flightDataDock_, flightData);
  applyChange(navPosDock_, navPos);
  applyChange(dashboardDock_, dashboard);
}

void CMainFrame::updateFromState(const AircraftState& state) {
  wizard_->feedState(state, station_.statePublisher().showingLinkRecord());
  // The recorder takes ownership of a heap copy, so it does not depend on the caller's record
  // staying alive.
  station_.recorder().enqueue(std::make_unique<AircraftState>(state));
  // Kept for the keep-alive frames that sendKeepAlive builds.
  lastControlMode_ = state.controlMode();
  panel_->updateFromRecord(state);
  dataBar_->updateFromRecord(state);
  apVersion_ = state.apVersion();
  apStoredWaypoints_ = state.storedWaypointCount();
  station_.mapPage().call(kSetPlaneFunction, setPlaneArguments(state, station_.startupSettings().altitudeGps));
  // Each shown record counts as a frame arriving, as of now.
  linkHealth_.frameArrived(LinkHealth::Clock::now());
}

void CMainFrame::sendKeepAlive() {
  // Whether the station steers depends on both the panel's joystick switch and a joystick being
  // present.
  const bool steering = stationSteers(panel_->joystickEnabled(), joystick_->present());
  station_.sendCommand(keepAliveFrame(lastControlMode_, steering));
}

void CMainFrame::showHint(const QString& text, int milliseconds) {
  hint_->showHint(text, milliseconds);
}

void CMainFrame::liveFlightOpened() {
  // A live link replaces playback: its bar goes, the flight data and dashboard bars come back, and
  // a new log name and link health start.
  playbackBar_->hide();
  setPanels(kShow, kKeep, kShow);
  currentLogName_ = recordingNameNow();
  linkHealth_.reset();
}

void CMainFrame::openComConnection() {
  station_.openMainLink();
}

void CMainFrame::openWifiConnection() {
  station_.openWifiDataConnection();
}

void CMainFrame::closeConnection() {
  station_.closeDataConnection();
}

void CMainFrame::runPanelCommand(const QString& label, int argument) {
  // An unknown label does nothing.
  const CommandEntry* entry = findCommand(label.toStdString());
  if (!entry) return;
  CommandArguments args;
  // The one argument fills both fields; which one the command reads depends on its entry.
  args.altitudeM = argument;
  args.target = argument;
  station_.runCommand(*entry, args);
}

void CMainFrame::runMenuCommand(std::string_view label) {
  // Menu commands run with the station's default arguments.
  if (const CommandEntry* entry = findCommand(label)) station_.runCommand(*entry);
}

void CMainFrame::refreshLinkHealth() {
  linkPane_->setText(
      QString::fromStdString(linkHealth_.describe(station_.isDataConnectionOpen(), LinkHealth::Clock::now())));
}

// The recorder writes on its own thread; its status is read here, on the timer,
// from a snapshot taken under its lock.
void CMainFrame::refreshRecordingStatus() {
  RecordingStatus status = station_.recorder().status();
  // Example: seen 3 failures, then a tick finds failing false and failures 4; a failure began and
  // ended in between, so "resumed" is still shown.
  if (status.failing) {
    statusBar()->showMessage(QString::fromStdString(describeRecordingFailure(status)));
  } else if (recordingFailureShown_ || status.failures != recordingFailuresSeen_) {
    // Also for a failure that began and ended between two ticks.
    QString resumed = QString::fromUtf8(kRecordingResumedText.data(), qsizetype(kRecordingResumedText.size()));
    statusBar()->showMessage(resumed);
    // Ready returns only if the resumed text is still shown, so a newer message is not
    // overwritten.
    QTimer::singleShot(kRecordingResumedShowMs, this, [this, resumed] {
      if (statusBar()->currentMessage() == resumed) statusBar()->showMessage(tr("Ready"));
    });
  }
  recordingFailureShown_ = status.failing;
  recordingFailuresSeen_ = status.failures;
}

void CMainFrame::closeEvent(QCloseEvent* event) {
  // Answered No: the window stays, and the path editor opens on the path.
  if (!closed_ && !station_.currentPath().mayClose()) {
    event->ignore();
    openPathEditor();
    return;
  }
  shutDownStation();
  event->accept();
}

void CMainFrame::shutDownStation() {
  // A second call, from closeEvent and again after the event loop, does nothing.
  if (closed_) return;
  closed_ = true;
  // The station's pauses block the calling thread with a sleep, so the window does not repaint
  // while it drains.
  station_.shutDown([](std::chrono::milliseconds pause) { QThread::msleep(ulong(pause.count())); });
  // The view was asked for first; its answer is stored when it comes.
  mapHost_->waitForView(kViewAnswerWaitMs);
}

void CMainFrame::startMap() {
  // The host starts loading first; the events window is told afterwards.
  mapHost_->start();
  mapEventsWindow_->mapStarted();
}

}  // namespace tarsel
