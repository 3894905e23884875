// The main window's "Path Settings(&S)" menu and the path length of timer 5.
#include <QFile>
#include <QFileDialog>
#include <QMenuBar>
#include <optional>

#include "app/station.h"
#include "ui/flight_control_panel.h"
#include "ui/main_frame.h"

namespace tarsel {

void CMainFrame::buildPathMenu() {
  QMenu* path = menuBar()->addMenu("Path Settings(&S)");
  // Editing and the transfer to the AP take their places between Save and Delete.
  path->setObjectName("pathMenu");
  path->addAction("Load Path from File(&L)", this, &CMainFrame::loadPath);
  path->addAction("Save Path to File(&L)", this, &CMainFrame::savePath);
  path->addAction("Delete Path on the Map(&D)", this, [this] { station_.currentPath().deleteFromMap(); });
}

QString CMainFrame::askPathFile(bool forSaving) {
  if (choosePathFile_) return choosePathFile_(forSaving);
  QFileDialog dialog(this);
  dialog.setDefaultSuffix("skw");
  if (forSaving) {
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilter("Path File(*.skw)");
  } else {
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters({"Path File1 (*.skw)", "Path File2 (*.rw)"});
  }
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().first();
}

void CMainFrame::loadPath() {
  QString file = askPathFile(false);
  station_.currentPath().load(file.isEmpty() ? std::nullopt
                                             : std::optional<std::string>(QFile::encodeName(file).toStdString()));
}

void CMainFrame::savePath() {
  QString file = askPathFile(true);
  if (file.isEmpty())
    station_.currentPath().saveCancelled();
  else
    station_.currentPath().save(QFile::encodeName(file).toStdString());
}

void CMainFrame::showPathLength() {
  // One point leaves the text as it was.
  const SkywayPath& path = station_.path();
  if (path.size() >= 2) panel_->setPathLength(pathLengthKm(path));
}

}  // namespace tarsel
