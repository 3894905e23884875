// The main window's "Path Settings(&S)" menu and the path length of timer 5.
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <optional>

#include "app/station.h"
#include "path/ui/path_file_choice.h"
#include "path/ui/waypoint_table_editor.h"
#include "ui/flight_control_panel.h"
#include "ui/main_frame.h"

namespace tarsel {

// The upload action is stored so that refreshPathActions can enable it only while the station's
// path has points.
void CMainFrame::buildPathMenu() {
  QMenu* path = menuBar()->addMenu(tr("Path Settings(&S)"));
  path->setObjectName("pathMenu");
  addKeyedAction(path, QT_TR_NOOP("Load Path from File(&L)"), [this] { loadPath(); });
  addKeyedAction(path, QT_TR_NOOP("Save Path to File(&L)"), [this] { savePath(); });
  addKeyedAction(path, QT_TR_NOOP("Edit Current Path(&E)"), [this] { openPathEditor(); });
  uploadPathAction_ = addKeyedAction(path, QT_TR_NOOP("Upload Path to AP(&U)"), [this] { station_.uploadPath(); });
  addKeyedAction(path, QT_TR_NOOP("Download and Check Path(&R)"),
                 [this] { station_.pathTransfer().downloadAndCheck(); });
  // Connected before the first refresh, so the state is right both at build time and every time
  // the menu opens.
  connect(path, &QMenu::aboutToShow, this, &CMainFrame::refreshPathActions);
  refreshPathActions();
  addKeyedAction(path, QT_TR_NOOP("Delete Path on the Map(&D)"), [this] { station_.currentPath().deleteFromMap(); });
}

QString CMainFrame::askPathFile(bool forSaving) {
  // When choosePathFile_ is set, it replaces the file dialog entirely and its result is returned
  // as is.
  if (choosePathFile_) return choosePathFile_(forSaving);
  QFileDialog dialog(this);
  // The suffix is appended when the user types a name without one.
  dialog.setDefaultSuffix("skw");
  if (forSaving) {
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilter(tr("Path File(*.skw)"));
  } else {
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    // Opening accepts .skw or .rw files through two filters, while saving offers only .skw.
    dialog.setNameFilters({tr("Path File1 (*.skw)"), tr("Path File2 (*.rw)")});
  }
  // Cancel, or an accept with no selection, returns an empty string.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().first();
}

void CMainFrame::openPathEditor() {
  // Guards against re-entry. While exec runs its event loop, another request, such as one from the
  // map's events window, returns at once.
  if (pathEditorOpen_) return;
  pathEditorOpen_ = true;
  WaypointTableEditorLinks links;
  links.apVersion = station_.apVersion();
  links.upload = [this] { station_.uploadPath(); };
  links.choosePathFile = [this](bool forSaving) { return askPathFile(forSaving); };
  links.dialogs = &station_.dialogs();
  WaypointTableEditor editor(station_.currentPath(), station_.mapPage(), std::move(links), this);
  editor.exec();
  // Cleared only after the modal editor has closed.
  pathEditorOpen_ = false;
}

void CMainFrame::loadPath() {
  // askPathFile's result, which is empty on cancel, goes through chosenPathFile before load.
  station_.currentPath().load(chosenPathFile(askPathFile(false)));
}

void CMainFrame::savePath() {
  station_.currentPath().saveAs(chosenPathFile(askPathFile(true)));
}

void CMainFrame::refreshPathActions() {
  // The null check covers calls made before buildPathMenu has created the action.
  if (uploadPathAction_) uploadPathAction_->setEnabled(!station_.path().empty());
}

void CMainFrame::buildPathTransferPane() {
  // Created without a parent; addPermanentWidget below reparents it into the status bar.
  transferPane_ = new QWidget;
  transferPane_->setObjectName("pathTransferPane");
  auto* layout = new QHBoxLayout(transferPane_);
  layout->setContentsMargins(0, 0, 0, 0);
  transferText_ = new QLabel;
  transferText_->setObjectName("pathTransferText");
  transferResends_ = new QLabel;
  transferResends_->setObjectName("pathTransferResends");
  auto* cancel = new QPushButton(tr("Cancel"));
  cancel->setObjectName("pathTransferCancel");
  transferCancel_ = cancel;
  layout->addWidget(transferText_);
  layout->addWidget(transferResends_);
  layout->addWidget(cancel);
  connect(cancel, &QPushButton::clicked, this, [this] { station_.pathTransfer().cancel(); });
  statusBar()->addPermanentWidget(transferPane_);
  // Becomes the transfer's progress callback, replacing any earlier one. The refresh right after
  // sets the pane from the current state.
  station_.pathTransfer().onProgress = [this] { refreshPathTransfer(); };
  refreshPathTransfer();
}

void CMainFrame::refreshPathTransfer() {
  const PathTransfer& transfer = station_.pathTransfer();
  PathTransferProgress progress = transfer.progress();
  QString text = QString::fromStdString(progressText(progress));
  transferText_->setText(text);
  transferResends_->setText(QString::fromStdString(resendText(progress)));
  // The resend count and Cancel show only during an upload, and the whole pane hides when the
  // progress text is empty.
  transferResends_->setVisible(transfer.uploading());
  transferCancel_->setVisible(transfer.uploading());
  transferPane_->setVisible(!text.isEmpty());
}

void CMainFrame::showPathLength() {
  // One point leaves the text as it was.
  const SkywayPath& path = station_.path();
  // Needs at least two points to make a length, e.g. two points give one leg.
  if (path.size() >= 2) panel_->setPathLength(pathLengthKm(path));
}

}  // namespace tarsel
