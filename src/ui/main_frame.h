#pragma once

#include <QMainWindow>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "app/startup_settings.h"
#include "config/ui/parameter_links.h"
#include "link/aircraft_state.h"
#include "link/link_health.h"

class QAction;
class QDockWidget;
class QLabel;
class QMenu;
class QToolBar;

namespace tarsel {

class CSheetWizard;
class FlightControlPanel;
class FlightDataBar;
class HintWindow;
class LockIndicators;
class MapEventsWindow;
class MapHost;
class PlaybackBar;
class PortSource;
class Station;
class StationJoystick;

inline constexpr const char* kMainWindowTitle = QT_TRANSLATE_NOOP("tarsel::CMainFrame", "Verra GCS for Multi-Rotor");

// Menu and toolbar actions carry their English text under this property as
// their key: CMainFrame::action() finds them by it whatever the edition shows.
inline constexpr const char* kActionKeyProperty = "tarselKey";
QAction* setActionKey(QAction* action, std::string_view key);

// The station's single top-level window: the map in the centre, the dashboard
// bar (right), the flight data bar (bottom) and the NAV POS bar (left) docked
// around it, the menu, toolbar and status bar, the station's periodic timers,
// and the per-record handler through which every shown record reaches the
// recorder, the panels and the map.
class CMainFrame : public QMainWindow {
  Q_OBJECT
 public:
  // What set-panels does with each bar.
  enum PanelChange { kHide = 0, kShow = 1, kKeep = 2 };

  // The periods of the station's timers.
  static constexpr int kAlertTimerMs = 1000;      // timer 3: the alert monitor's tick
  static constexpr int kPathTimerMs = 600;        // timer 5: path upload step and path length
  static constexpr int kKeepAliveTimerMs = 1000;  // timer 8: the link keep-alive
  static constexpr int kJoystickTimerMs = 50;     // timer 50: joystick poll and stick frame
  // While closing, the WiFi receiver and the recorder are asked to stop and
  // polled this often until they report that they have ended.
  static constexpr int kStopPollMs = 100;
  // The status bar's panes are refreshed this often: the link's health, and the
  // recorder's failures, which must show within a second.
  static constexpr int kStatusPollMs = 500;
  // How long "Recording resumed" stays before the bar says "Ready" again.
  static constexpr int kRecordingResumedShowMs = 10000;

  explicit CMainFrame(Station& station, QWidget* parent = nullptr);
  // Writes the placement that makes every later start maximised.
  ~CMainFrame() override;

  // The station's close sequence (the recorder drains), once: from the
  // window's close, or after the event loop ended without it, as when a fatal
  // failure asked the program to quit. Asks nothing.
  void shutDownStation();

  // Puts the map page in the centre and starts loading it.
  void startMap();
  MapHost* mapHost() const { return mapHost_; }
  MapEventsWindow* mapEventsWindow() const { return mapEventsWindow_; }
  // Closing waits this long, events running, for the page's answer to "getLookAt".
  static constexpr int kViewAnswerWaitMs = 1000;

  // Shows the window where "Options"/"Position" put it.
  void showPlaced(const WindowPlacement& placement);

  // set-panels(f, n, d): the flight data bar, the NAV POS bar, the dashboard bar.
  void setPanels(PanelChange flightData, PanelChange navPos, PanelChange dashboard);

  // The per-record handler: every record that is shown comes through here.
  void updateFromState(const AircraftState& state);

  // Timer 8's work, also callable directly.
  void sendKeepAlive();

  // A pop-up hint in the information window.
  void showHint(const QString& text, int milliseconds);

  const std::string& currentLogName() const { return currentLogName_; }
  void setCurrentLogName(std::string name) { currentLogName_ = std::move(name); }
  // From the last status record: the AP version number and its stored point count.
  int apVersion() const { return apVersion_; }
  int apStoredWaypoints() const { return apStoredWaypoints_; }

  FlightControlPanel* controlPanel() const { return panel_; }
  FlightDataBar* flightDataBar() const { return dataBar_; }
  QDockWidget* dashboardDock() const { return dashboardDock_; }
  QDockWidget* flightDataDock() const { return flightDataDock_; }
  QDockWidget* navPosDock() const { return navPosDock_; }
  QToolBar* playbackBar() const { return playbackBar_; }
  PlaybackBar* playbackControls() const { return playbackControls_; }
  HintWindow* hintWindow() const { return hint_; }
  // By key (the English edition's text of the item); an action without one by its text.
  QAction* action(const QString& key) const;
  QTimer& keepAliveTimer() { return keepAliveTimer_; }

  // Asks the operator for a path file to save to (true) or load from (false);
  // empty when cancelled. The file dialogs unless replaced (tests answer without one).
  using PathFileChooser = std::function<QString(bool forSaving)>;
  void setPathFileChooser(PathFileChooser chooser) { choosePathFile_ = std::move(chooser); }
  // "Edit Current Path(&E)": the path editor, modal; also for "1002;" and the
  // No of the close question. Once at a time.
  void openPathEditor();
  // "Flight playback(&T)" once a file was chosen (and --play): every source
  // closes and the file plays, or an error box says why not.
  bool playFile(const QString& file);
  // Asks for the recording to play; empty when cancelled. The file dialog
  // unless replaced (tests answer without one).
  using PlaybackFileChooser = std::function<QString()>;
  void setPlaybackFileChooser(PlaybackFileChooser chooser) { choosePlaybackFile_ = std::move(chooser); }

  // Timer 5's second half: the path length in the panel, for two points or more.
  void showPathLength();
  // "Tools(&T)": "Options(&O)" and the tools other parts add.
  QMenu* toolsMenu() const { return toolsMenu_; }
  // The joystick opened with the main frame; joystickTick polls it.
  StationJoystick& joystick() { return *joystick_; }
  // "Options(&O)": the modal options sheet, created for this use.
  void openOptions();
  // The serial ports the options sheet lists: the system's unless replaced (tests).
  void setOptionsPortSource(const PortSource* source) { optionsPorts_ = source; }

  // "Installation Guide(&I)": the wizard made with the frame, run modally.
  void openInstallationWizard();
  CSheetWizard* installationWizard() const { return wizard_; }

  // The status-bar pane of the path transfer: its progress, resend count and Cancel.
  QWidget* pathTransferPane() const { return transferPane_; }

 signals:
  // Slots for the parts that own these keys and ticks.
  void undoRequested();
  void redoRequested();
  void focusAircraftRequested();
  void alertTick();
  void pathTick();
  void joystickTick();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void buildMenus();
  // A menu item shown in the edition's words, keyed by its source text.
  QAction* addKeyedAction(QMenu* menu, const char* key, std::function<void()> run);
  void buildPathMenu();
  void buildToolsMenu();
  void buildToolBars();
  void buildPlaybackBar();
  QString askPlaybackFile();
  void openPlaybackFile();
  void buildStatusBar();
  void buildBars();
  void startTimers();
  void hookStation();

  void openComConnection();
  void openWifiConnection();
  void closeConnection();
  void liveFlightOpened();
  void runPanelCommand(const QString& label, int argument);
  void runMenuCommand(std::string_view label);
  ParameterLinks parameterLinks();
  void openParametersDialog();
  void openMixingDialog();
  void openCompassDialog();
  void showAbout();
  QString askPathFile(bool forSaving);
  void loadPath();
  void savePath();
  void refreshLinkHealth();
  void refreshRecordingStatus();
  void buildPathTransferPane();
  void refreshPathTransfer();
  void refreshPathActions();

  Station& station_;
  FlightControlPanel* panel_ = nullptr;
  FlightDataBar* dataBar_ = nullptr;
  QDockWidget* dashboardDock_ = nullptr;
  QDockWidget* flightDataDock_ = nullptr;
  QDockWidget* navPosDock_ = nullptr;
  QToolBar* toolBar_ = nullptr;
  QToolBar* playbackBar_ = nullptr;
  PlaybackBar* playbackControls_ = nullptr;
  HintWindow* hint_ = nullptr;
  MapHost* mapHost_ = nullptr;
  MapEventsWindow* mapEventsWindow_ = nullptr;
  LockIndicators* locks_ = nullptr;
  QLabel* linkPane_ = nullptr;
  QAction* closeConnectionAction_ = nullptr;
  QAction* uploadPathAction_ = nullptr;
  QMenu* toolsMenu_ = nullptr;
  const PortSource* optionsPorts_ = nullptr;
  QWidget* transferPane_ = nullptr;
  CSheetWizard* wizard_ = nullptr;
  QLabel* transferText_ = nullptr;
  QLabel* transferResends_ = nullptr;
  QWidget* transferCancel_ = nullptr;

  QTimer alertTimer_;
  QTimer pathTimer_;
  QTimer keepAliveTimer_;
  QTimer joystickTimer_;
  std::unique_ptr<StationJoystick> joystick_;
  QTimer linkPaneTimer_;
  PathFileChooser choosePathFile_;
  PlaybackFileChooser choosePlaybackFile_;

  std::string currentLogName_;
  uint8_t lastControlMode_ = 0;
  int apVersion_ = 0;
  int apStoredWaypoints_ = 0;
  LinkHealth linkHealth_;
  uint64_t recordingFailuresSeen_ = 0;
  bool recordingFailureShown_ = false;
  bool closed_ = false;
  bool pathEditorOpen_ = false;
};

}  // namespace tarsel
