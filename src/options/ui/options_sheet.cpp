/*
 * The Options dialog: three tabbed pages over an OptionsValues loaded at construction, with each
 * widget's edit signal writing into its page's values. OK and Apply both run applyPages, which
 * applies every page at once. On a refusal it brings forward the page and field the problem names.
 * Config opens LineSettingsDialog, whose result is written to the profile at once, apart from the
 * sheet's own apply. Messages go to services_.dialogs when set, otherwise to a QMessageBox.
 */
#include "options/ui/options_sheet.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "options/ui/enter_presses_default.h"
#include "options/ui/line_settings_dialog.h"

namespace tarsel {
namespace {

// The explicit size means the view need not end in a null.
QString toQt(std::string_view text) {
  return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// Only names the edit; its text is checked when the sheet is applied, not while typing.
QLineEdit* integerEdit(const QString& text, const char* name, QWidget* parent) {
  auto* edit = new QLineEdit(text, parent);
  edit->setObjectName(name);
  return edit;
}

}  // namespace

OptionsSheet::OptionsSheet(Services services, QWidget* parent)
    : QDialog(parent),
      services_(std::move(services)),
      values_(OptionsValues::load(services_.profile, services_.ports)) {
  // values_ is loaded from services_, the moved-in member, not from the moved-from parameter.
  setWindowTitle(tr("Options"));
  setModal(true);
  tabs_ = new QTabWidget(this);
  tabs_->addTab(buildComPage(), tr("COM port Settings"));
  tabs_->addTab(buildWaypointPage(), tr("parameter settings"));
  tabs_->addTab(buildWifiPage(), tr("WiFi Settings"));
  // The page that comes forward takes the focus in its first field, so the
  // keyboard can go on at once.
  connect(tabs_, &QTabWidget::currentChanged, this, [this](int page) {
    if (QWidget* first = firstField(page)) first->setFocus(Qt::TabFocusReason);
  });

  buttons_ = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Apply, this);
  buttons_->button(QDialogButtonBox::Ok)->setDefault(true);
  connect(buttons_, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);
  // Apply is connected on its own, since the button box's accepted and rejected signals do not
  // cover it.
  connect(buttons_->button(QDialogButtonBox::Apply), &QPushButton::clicked, this, &OptionsSheet::applyPages);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(tabs_);
  layout->addWidget(buttons_);
  tabs_->setCurrentIndex(0);
  // The first page's focus is set here directly rather than left to currentChanged.
  portBox_->setFocus();
}

QWidget* OptionsSheet::buildComPage() {
  auto* page = new QWidget;
  portBox_ = new QComboBox(page);
  portBox_->setObjectName("portBox");
  // A device the system does not list (a simulator's pseudo-terminal) can be typed.
  portBox_->setEditable(true);
  portBox_->setInsertPolicy(QComboBox::NoInsert);
  portBox_->setMinimumContentsLength(16);
  enterPressesDefault(portBox_);
  for (const std::string& name : values_.com.entries()) portBox_->addItem(QString::fromStdString(name));
  // The index is set first and the edit text after it; text() is the selected entry, or empty when
  // nothing is listed.
  if (auto selected = values_.com.selected()) portBox_->setCurrentIndex(int(*selected));
  portBox_->setEditText(QString::fromStdString(values_.com.text()));
  // activated comes only from user picks; a negative index is ignored.
  connect(portBox_, &QComboBox::activated, this, [this](int index) {
    if (index >= 0) values_.com.choose(size_t(index));
  });
  // textEdited fires only on keystrokes, so setEditText and picks from the list never mark the
  // port as typed.
  connect(portBox_->lineEdit(), &QLineEdit::textEdited, this,
          [this](const QString& text) { values_.com.type(text.toStdString()); });

  config_ = new QPushButton(tr("Config"), page);
  config_->setObjectName("configButton");
  // Not auto-default, so Enter keeps going to OK.
  config_->setAutoDefault(false);
  // Config is disabled while no port is listed.
  config_->setEnabled(values_.com.canConfigure());
  connect(config_, &QPushButton::clicked, this, &OptionsSheet::openLineSettings);

  auto* label = new QLabel(tr("&Port:"), page);
  label->setBuddy(portBox_);
  auto* row = new QHBoxLayout;
  row->addWidget(label);
  row->addWidget(portBox_, 1);
  row->addWidget(config_);
  auto* hint = new QLabel(tr("A new port is used from the next opening of the COM data connection."), page);
  hint->setWordWrap(true);
  auto* layout = new QVBoxLayout(page);
  layout->addLayout(row);
  layout->addWidget(hint);
  layout->addStretch();
  return page;
}

QWidget* OptionsSheet::buildWaypointPage() {
  auto* page = new QWidget;
  auto* group = new QGroupBox(tr("WayPoint"), page);
  auto* form = new QFormLayout(group);
  altitude_ = integerEdit(toQt(values_.waypoint.text(WaypointOptions::kAltitude)), "altitudeEdit", group);
  altitudeGps_ = integerEdit(toQt(values_.waypoint.text(WaypointOptions::kAltitudeGps)), "altitudeGpsEdit", group);
  // textChanged keeps the waypoint values in step with every change to the edit.
  connect(altitude_, &QLineEdit::textChanged, this,
          [this](const QString& t) { values_.waypoint.setText(WaypointOptions::kAltitude, t.toStdString()); });
  connect(altitudeGps_, &QLineEdit::textChanged, this,
          [this](const QString& t) { values_.waypoint.setText(WaypointOptions::kAltitudeGps, t.toStdString()); });
  auto withUnit = [group](QLineEdit* edit) {
    auto* row = new QHBoxLayout;
    row->addWidget(edit);
    row->addWidget(new QLabel(tr("m"), group));
    return row;
  };
  form->addRow(tr("Default ALT"), withUnit(altitude_));
  form->addRow(tr("GPS ALT Deviation compensation"), withUnit(altitudeGps_));
  auto* layout = new QVBoxLayout(page);
  layout->addWidget(group);
  layout->addStretch();
  return page;
}

QWidget* OptionsSheet::buildWifiPage() {
  auto* page = new QWidget;
  wifiPeer_ = new QLineEdit(toQt(values_.wifi.text(WifiOptions::kPeer)), page);
  wifiPeer_->setObjectName("wifiPeerEdit");
  wifiLocalPort_ = new QLineEdit(toQt(values_.wifi.text(WifiOptions::kLocalPort)), page);
  wifiLocalPort_->setObjectName("wifiLocalPortEdit");
  connect(wifiPeer_, &QLineEdit::textChanged, this,
          [this](const QString& t) { values_.wifi.setText(WifiOptions::kPeer, t.toStdString()); });
  connect(wifiLocalPort_, &QLineEdit::textChanged, this,
          [this](const QString& t) { values_.wifi.setText(WifiOptions::kLocalPort, t.toStdString()); });
  auto* form = new QFormLayout;
  form->addRow(tr("&Bridge address (a.b.c.d:port)"), wifiPeer_);
  form->addRow(tr("&Local port"), wifiLocalPort_);
  // The note is looked up through core's catalogue, so it follows the edition's language.
  auto* note = new QLabel(toQt(lookUpText("tarsel::WifiOptions", kWifiRestartText.data())), page);
  note->setObjectName("wifiRestartNote");
  note->setWordWrap(true);
  auto* layout = new QVBoxLayout(page);
  layout->addLayout(form);
  layout->addWidget(note);
  layout->addStretch();
  return page;
}

QLineEdit* OptionsSheet::waypointEdit(WaypointOptions::Field field) const {
  if (field == WaypointOptions::kAltitude) return altitude_;
  if (field == WaypointOptions::kAltitudeGps) return altitudeGps_;
  return nullptr;
}

QLineEdit* OptionsSheet::wifiEdit(WifiOptions::Field field) const {
  // Any field other than kPeer maps to the local port edit.
  return field == WifiOptions::kPeer ? wifiPeer_ : wifiLocalPort_;
}

QWidget* OptionsSheet::firstField(int page) const {
  switch (page) {
    case OptionsValues::kComPage:
      return portBox_;
    case OptionsValues::kWaypointPage:
      return altitude_;
    case OptionsValues::kWifiPage:
      return wifiPeer_;
    default:
      return nullptr;
  }
}

// Maps a refusal to its widget; an unknown waypoint field gives nullptr, and select then does
// nothing.
QWidget* OptionsSheet::field(const OptionsValues::Problem& problem) const {
  switch (problem.page) {
    case OptionsValues::kComPage:
      return portBox_;
    case OptionsValues::kWaypointPage:
      return waypointEdit(WaypointOptions::Field(problem.field));
    case OptionsValues::kWifiPage:
      return wifiEdit(WifiOptions::Field(problem.field));
    default:
      return nullptr;
  }
}

void OptionsSheet::showMessage(const QString& text, MessageIcon icon) {
  // When a dialogs service is given, every message goes to it and no QMessageBox is shown.
  if (services_.dialogs) {
    services_.dialogs->showMessage(text.toStdString(), icon);
    return;
  }
  if (icon == MessageIcon::Error)
    QMessageBox::critical(this, windowTitle(), text);
  else
    QMessageBox::warning(this, windowTitle(), text);
}

bool OptionsSheet::applyPages() {
  const OptionsValues::Outcome outcome = values_.apply(services_.profile);
  if (outcome.refused) {
    const OptionsValues::Problem& problem = *outcome.refused;
    // Tabs were added in Page order, so the page number is the tab index.
    tabs_->setCurrentIndex(problem.page);
    QWidget* target = field(problem);
    auto select = [target] {
      if (!target) return;
      target->setFocus(Qt::OtherFocusReason);
      if (auto* edit = qobject_cast<QLineEdit*>(target)) edit->selectAll();
      // An editable combo box has its line edit's text selected.
      if (auto* box = qobject_cast<QComboBox*>(target); box && box->lineEdit()) box->lineEdit()->selectAll();
    };
    select();
    showMessage(toQt(problem.message), MessageIcon::Warning);
    select();  // the message box had it meanwhile
    return false;
  }
  if (outcome.writeFailed) {
    showMessage(toQt(lookUpText("tarsel::OptionsValues", kOptionsWriteFailedText.data())), MessageIcon::Error);
    return false;
  }
  // The applied callback runs only after a successful write.
  if (services_.applied) services_.applied();
  return true;
}

void OptionsSheet::accept() {
  // The sheet stays open after a refusal or a failed write.
  if (applyPages()) QDialog::accept();
}

void OptionsSheet::openLineSettings() {
  // Config edits the record currently stored, not a value held by the sheet.
  const CommConfig stored = CommConfig::fromProfile(services_.profile);
  // The title takes the box's current text, which may be a typed name.
  LineSettingsDialog dialog(
      portBox_->currentText(), stored, services_.lineCapabilities,
      [this](const QString& text) { showMessage(text, MessageIcon::Warning); }, this);
  if (dialog.exec() != QDialog::Accepted) return;
  // Stored at once, as the line settings have always been: Cancel on the sheet
  // does not take them back.
  if (!dialog.result().writeToProfile(services_.profile))
    showMessage(toQt(lookUpText("tarsel::OptionsValues", kOptionsWriteFailedText.data())), MessageIcon::Error);
}

}  // namespace tarsel
