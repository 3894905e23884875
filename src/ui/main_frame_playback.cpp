// The main window's "Flight playback(&T)" and its playback bar.
#include <QFile>
#include <QFileDialog>
#include <QToolBar>

#include "app/station.h"
#include "record/recording_name.h"
#include "record/ui/playback_bar.h"
#include "ui/main_frame.h"

namespace tarsel {

void CMainFrame::buildPlaybackBar() {
  // The altitude callback reads startupSettings().altitudeGps on every call, so later changes to
  // it are seen.
  playbackControls_ = new PlaybackBar(
      station_.playback(), [this] { return double(station_.startupSettings().altitudeGps); }, playbackBar_);
  playbackBar_->addWidget(playbackControls_);
  // A file shortened under the playback ends it as a closing source would.
  station_.playback().setEndedListener([this] { playbackControls_->ended(); });
}

QString CMainFrame::askPlaybackFile() {
  // When choosePlaybackFile_ is set, it replaces the dialog.
  if (choosePlaybackFile_) return choosePlaybackFile_();
  // The start folder is the data folder followed directly by kRecordingFolderName; no separator is
  // added here.
  const QString folder = QFile::decodeName(station_.paths().dataFolder.c_str()) +
                         QString::fromLatin1(kRecordingFolderName.data(), qsizetype(kRecordingFolderName.size()));
  QFileDialog dialog(this, QString(), folder);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setDefaultSuffix("hj");
  dialog.setNameFilters({tr("FlightData File(*.hj)"), tr("All Files(*.*)")});
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().first();
}

void CMainFrame::openPlaybackFile() {
  const QString file = askPlaybackFile();
  if (!file.isEmpty()) playFile(file);
}

bool CMainFrame::playFile(const QString& file) {
  // encodeName converts the path to the local file-name encoding. On failure the bar stays hidden
  // and the panels stay unchanged.
  if (!station_.openPlayback(QFile::encodeName(file).toStdString())) return false;
  playbackControls_->started();
  playbackBar_->show();
  // The panels change only after playback has opened and the bar is shown.
  setPanels(kShow, kHide, kShow);
  return true;
}

}  // namespace tarsel
