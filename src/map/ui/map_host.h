#pragma once

#include <QObject>
#include <QString>
#include <string>

class QMainWindow;

namespace tarsel {

class CHtmlCtrl;
class MapHostState;

// Binds the browser control to the station: the control in the centre of the
// main window, its page messages and loads to the station's map state, and the
// state's hooks (timers, loads, the caption) to the control and the window.
class MapHost : public QObject {
  Q_OBJECT
 public:
  // pageFolder holds the "html" and "OffLine" folders (the program folder).
  MapHost(MapHostState& state, std::string pageFolder, QMainWindow& window);
  ~MapHost() override;

  // Creates the control, makes it the window's centre and loads the page of the
  // current mode. Until then the station's map calls do nothing.
  void start();
  bool started() const { return view_ != nullptr; }

  // "Goole Earth(&E)" / "Goole Maps(&M)": the mode's page is loaded again (the
  // offline one once the station has gone offline).
  void setEarthMode(bool earth);
  bool earthMode() const;
  bool ready() const;
  bool offline() const;

  // The page's view was asked for ("getLookAt"): waits, events running, until
  // its answer has been handled or the time is up. False when none came.
  bool waitForView(int milliseconds);

  CHtmlCtrl* view() const { return view_; }

 private:
  void onMessage(const QString& text);

  MapHostState& state_;
  std::string pageFolder_;
  QMainWindow& window_;
  CHtmlCtrl* view_ = nullptr;
  int viewAnswers_ = 0;
};

}  // namespace tarsel
