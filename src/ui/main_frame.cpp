#include "ui/main_frame.h"

#include <QCloseEvent>

#include "app/station.h"

namespace tarsel {

CMainFrame::CMainFrame(Station& station, QWidget* parent) : QMainWindow(parent), station_(station) {
  setWindowTitle(QString::fromUtf8(kMainWindowTitle));
  // The map page takes the centre; until it exists the pane stays empty.
  setCentralWidget(new QWidget(this));
  resize(1024, 720);
}

CMainFrame::~CMainFrame() {
  station_.profile().writeBinary("Options", "Position", maximisedPlacement());
}

void CMainFrame::showPlaced(const WindowPlacement& placement) {
  switch (placement.kind) {
    case WindowPlacement::Kind::Normal: show(); break;
    case WindowPlacement::Kind::Maximised: showMaximized(); break;
    case WindowPlacement::Kind::Rectangle:
      move(placement.left, placement.top);
      resize(placement.width(), placement.height());
      show();
      break;
  }
  activateWindow();
  raise();
}

void CMainFrame::closeEvent(QCloseEvent* event) { event->accept(); }

}  // namespace tarsel
