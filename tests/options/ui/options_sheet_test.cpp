/*
 * Drives the Options sheet through Qt with a Fixture that writes a settings file into a temporary
 * directory, lists two ports and counts calls of the applied callback. Refused values must leave
 * the file unchanged and bring their page and field forward. OK and Apply write while Cancel does
 * not, and COMPORT is written only for a chosen or typed port. The Config button opens
 * LineSettingsDialog, which stores the serial record at once. Modal dialogs are driven through
 * whileModal.
 */
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <functional>

#include "base/profile.h"
#include "link/serial/comm_config.h"
#include "options/ui/line_settings_dialog.h"
#include "options/ui/options_sheet.h"
#include "support/fake_port_source.h"
#include "support/scripted_dialogs.h"
#include "support/temp_dir.h"

namespace tarsel {
namespace {

// Only Altitude, Speed, ZhiShiShiJian and FenPin exist under WayPoint, so the OK test can see
// which keys apply changes in place and which it appends.
const std::string kFile =
    "[Settings]\r\n"
    "COMPORT=ttyUSB1\r\n"
    "[Options]\r\n"
    "Map=earth\r\n"
    "HAND=2\r\n"
    "[WayPoint]\r\n"
    "Altitude=120\r\n"
    "Speed=2000\r\n"
    "ZhiShiShiJian=77\r\n"
    "FenPin=3\r\n"
    "[Voice]\r\n"
    "Rate=3\r\n";

// A sheet over a temporary settings file, with two ports listed and the
// stored one (ttyUSB1) unplugged.
struct Fixture {
  test::TempDir dir;
  Profile profile{dir / "Tarsel.ini"};
  test::FakePortSource ports;
  test::ScriptedDialogs dialogs;
  // Counts calls of the callback handed to the sheet; a refusal, Cancel and a stored line record
  // leave it unchanged.
  int applied = 0;
  std::unique_ptr<OptionsSheet> sheet;

  explicit Fixture(std::vector<std::string> listed = {"ttyS0", "ttyUSB0"}) : ports(std::move(listed)) {
    test::writeFile(dir / "Tarsel.ini", kFile);
    sheet = std::make_unique<OptionsSheet>(
        OptionsSheet::Services{profile, ports, SerialLineCapabilities{}, &dialogs, [this] { ++applied; }});
    // Shown and activated so the focus checks below see real keyboard focus.
    sheet->show();
    sheet->activateWindow();
  }
  std::string file() const { return test::readFile(dir / "Tarsel.ini"); }
  QPushButton* button(QDialogButtonBox::StandardButton which) const { return sheet->buttons()->button(which); }
  std::vector<std::string> messages() const {
    std::vector<std::string> out;
    // Only the texts of the scripted message boxes, in recorded order.
    for (const auto& m : dialogs.messages) out.push_back(m.text);
    return out;
  }
};

QWidget* focused() {
  return QApplication::focusWidget();
}

// Runs `act` on the modal dialog that `open` brings up, once it is up.
template <typename Dialog>
void whileModal(const std::function<void()>& open, const std::function<void(Dialog&)>& act) {
  bool acted = false;
  // The zero timer is queued before open runs, so it fires from inside the dialog's own event loop
  // once the dialog is up. A QVERIFY failure only returns from this lambda, which leaves acted
  // false for the check after open.
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
    QVERIFY(dialog);
    acted = true;
    act(*dialog);
    // A dialog the test left up would hold the test for ever.
    if (dialog->isVisible()) {
      // Rejecting ends the dialog's loop, so open can return and the failure be reported.
      dialog->reject();
      QFAIL("the dialog is still up");
    }
  });
  open();
  QVERIFY(acted);
}

}  // namespace

class OptionsSheetTest : public QObject {
  Q_OBJECT

 private slots:
  void pagesButtonsAndKeyboard() {
    Fixture f;
    QCOMPARE(f.sheet->windowTitle(), QString("Options"));
    QVERIFY(f.sheet->isModal());
    QStringList pages;
    for (int i = 0; i < f.sheet->tabs()->count(); ++i) pages << f.sheet->tabs()->tabText(i);
    QCOMPARE(pages, QStringList({"COM port Settings", "parameter settings", "WiFi Settings"}));
    QVERIFY(f.button(QDialogButtonBox::Ok)->isDefault());
    QVERIFY(f.button(QDialogButtonBox::Cancel));
    QVERIFY(f.button(QDialogButtonBox::Apply));
    QCOMPARE(f.sheet->tabs()->currentIndex(), 0);
    QTRY_COMPARE(focused(), f.sheet->portBox());

    // Ctrl+Tab brings each page forward with the focus in its first field.
    QWidget* firsts[] = {f.sheet->waypointEdit(WaypointOptions::kAltitude), f.sheet->wifiEdit(WifiOptions::kPeer),
                         f.sheet->portBox()};
    // Ctrl+Tab goes 0, 1, 2 and back to 0; page 1 expects firsts[0], page 2 firsts[1] and page 0
    // firsts[2].
    for (int page : {1, 2, 0}) {
      QTest::keyClick(focused(), Qt::Key_Tab, Qt::ControlModifier);
      QCOMPARE(f.sheet->tabs()->currentIndex(), page);
      QCOMPARE(focused(), firsts[page == 0 ? 2 : page - 1]);
    }

    // Typing and Enter: OK.
    QTest::keyClick(focused(), Qt::Key_Tab, Qt::ControlModifier);
    // The last Ctrl+Tab brought page 1 forward with Altitude focused, so the typed 250 replaces
    // its text.
    QLineEdit* altitude = f.sheet->waypointEdit(WaypointOptions::kAltitude);
    altitude->selectAll();
    QTest::keyClicks(altitude, "250");
    // Return in a line edit triggers OK, the default button, which accepts, writes Altitude=250
    // and calls the callback once.
    QTest::keyClick(altitude, Qt::Key_Return);
    QVERIFY(!f.sheet->isVisible());
    QCOMPARE(f.sheet->result(), int(QDialog::Accepted));
    QCOMPARE(f.profile.getInt("WayPoint", "Altitude", 0), 250);
    QCOMPARE(f.applied, 1);
  }

  // A refused value: its page comes forward, the message is shown, the field
  // keeps the focus with its text selected, and the file is byte for byte the same.
  void aRefusedValueWritesNothing() {
    struct Case {
      int page;
      std::function<QLineEdit*(OptionsSheet&)> field;
      const char* text;
      std::string message;
    } cases[] = {
        {1, [](OptionsSheet& s) { return s.waypointEdit(WaypointOptions::kAltitude); }, "4",
         "Please enter an integer between 5 and 10000."},
        {1, [](OptionsSheet& s) { return s.waypointEdit(WaypointOptions::kAltitude); }, "10001",
         "Please enter an integer between 5 and 10000."},
        {1, [](OptionsSheet& s) { return s.waypointEdit(WaypointOptions::kAltitudeGps); }, "high",
         "Please enter an integer."},
        {2, [](OptionsSheet& s) { return s.wifiEdit(WifiOptions::kPeer); }, "127.0.0.1:99999",
         std::string(kWifiPeerText)},
        {2, [](OptionsSheet& s) { return s.wifiEdit(WifiOptions::kPeer); }, "bridge", std::string(kWifiPeerText)},
        {2, [](OptionsSheet& s) { return s.wifiEdit(WifiOptions::kLocalPort); }, "0",
         "Please enter an integer between 1 and 65535."},
        {0, [](OptionsSheet& s) { return s.portBox()->lineEdit(); }, "", std::string(kBlankPortText)},
    };
    for (const Case& c : cases) {
      // Each case runs once with OK and once with Apply, each time on a fresh Fixture; neither may
      // close the sheet or write.
      for (auto which : {QDialogButtonBox::Ok, QDialogButtonBox::Apply}) {
        Fixture f;
        // A change on another page that would otherwise be written.
        f.sheet->wifiEdit(WifiOptions::kLocalPort)->setText("9100");
        // Skipped when the bad value is on the waypoint page, so that page's only edit is the bad
        // one.
        if (c.page != 1) f.sheet->waypointEdit(WaypointOptions::kAltitude)->setText("130");
        QLineEdit* edit = c.field(*f.sheet);
        // The port field is blanked by keystrokes in the combo box's editor rather than by
        // setText.
        if (c.page == 0) {
          f.sheet->portBox()->lineEdit()->selectAll();
          QTest::keyClick(f.sheet->portBox()->lineEdit(), Qt::Key_Delete);
        } else {
          edit->setText(c.text);
        }
        // Another page is put forward first; for example, case page 2 gives (2+1)%3 = 0, so the
        // check below proves the sheet brought the refused page back.
        f.sheet->tabs()->setCurrentIndex((c.page + 1) % 3);
        f.button(which)->click();
        // Exactly one message, the refusal's text.
        QCOMPARE(f.messages(), std::vector<std::string>{c.message});
        QCOMPARE(f.file(), kFile);
        QCOMPARE(f.applied, 0);
        QVERIFY(f.sheet->isVisible());
        QCOMPARE(f.sheet->tabs()->currentIndex(), c.page);
        // QTRY waits because the focus change arrives through the event loop.
        QTRY_VERIFY(edit->hasFocus());
        QCOMPARE(edit->selectedText(), edit->text());
      }
    }
  }

  // OK writes the ten "WayPoint" keys (the guide time as 0, the hidden speed
  // as loaded) and leaves every other line: no port was chosen, the bridge was
  // not changed, and nobody's keys move.
  void okWritesTheWaypointKeysAndNothingElse() {
    Fixture f;
    QCOMPARE(f.sheet->portBox()->currentText(), QString("ttyS0"));  // ttyUSB1 is not listed
    f.button(QDialogButtonBox::Ok)->click();
    QVERIFY(!f.sheet->isVisible());
    // Altitude, Speed and FenPin stay as written, and ZhiShiShiJian becomes 0 in place. The six
    // missing keys are appended after FenPin, and COMPORT stays ttyUSB1 although the box shows
    // ttyS0.
    QCOMPARE(f.file(),
             "[Settings]\r\n"
             "COMPORT=ttyUSB1\r\n"
             "[Options]\r\n"
             "Map=earth\r\n"
             "HAND=2\r\n"
             "[WayPoint]\r\n"
             "Altitude=120\r\n"
             "Speed=2000\r\n"
             "ZhiShiShiJian=0\r\n"
             "FenPin=3\r\n"
             "AltitudeGPS=100\r\n"
             "ZhuanWanLiang=100\r\n"
             "ZhiShiHangXian=90\r\n"
             "ZhiXingDuoJi=100\r\n"
             "DelayTime=100\r\n"
             "RepeatTime=100\r\n"
             "[Voice]\r\n"
             "Rate=3\r\n");
    QCOMPARE(f.applied, 1);
    QVERIFY(f.dialogs.messages.empty());
  }

  void applyWritesWithoutClosingAndCancelWritesNothing() {
    Fixture f;
    f.sheet->waypointEdit(WaypointOptions::kAltitudeGps)->setText("150");
    f.button(QDialogButtonBox::Apply)->click();
    QVERIFY(f.sheet->isVisible());
    QCOMPARE(f.applied, 1);
    QCOMPARE(f.profile.getInt("WayPoint", "AltitudeGPS", 0), 150);

    // The file as Apply left it; Cancel after further edits on two pages must leave exactly this.
    const std::string applied = f.file();
    f.sheet->waypointEdit(WaypointOptions::kAltitudeGps)->setText("170");
    f.sheet->wifiEdit(WifiOptions::kPeer)->setText("127.0.0.1:5000");
    f.button(QDialogButtonBox::Cancel)->click();
    QVERIFY(!f.sheet->isVisible());
    QCOMPARE(f.sheet->result(), int(QDialog::Rejected));
    QCOMPARE(f.file(), applied);
    QCOMPARE(f.applied, 1);
  }

  // The port is written only when the operator chose or typed one.
  void thePortIsWrittenOnlyWhenChosen() {
    // written is the COMPORT value expected after Return accepts the sheet.
    struct Case {
      std::function<void(QComboBox*)> act;
      QString written;
    } cases[] = {
        {[](QComboBox*) {}, "ttyUSB1"},
        {[](QComboBox* box) { QTest::keyClick(box, Qt::Key_Up); }, "ttyUSB0"},
        {[](QComboBox* box) {
           box->lineEdit()->selectAll();
           QTest::keyClicks(box->lineEdit(), "/dev/ttyACM0");
         },
         "/dev/ttyACM0"},
    };
    for (const Case& c : cases) {
      Fixture f;
      QCOMPARE(f.sheet->portBox()->count(), 2);
      QCOMPARE(f.sheet->portBox()->itemText(0), QString("ttyUSB0"));
      // With no action, COMPORT keeps the stored ttyUSB1. The box starts on ttyS0 at index 1, so
      // Key_Up moves to index 0, ttyUSB0. A typed path is written as typed.
      c.act(f.sheet->portBox());
      QTest::keyClick(f.sheet->portBox(), Qt::Key_Return);
      QVERIFY2(!f.sheet->isVisible(), qPrintable(c.written));
      QCOMPARE(QString::fromStdString(f.profile.getString("Settings", "COMPORT")), c.written);
      QCOMPARE(f.sheet->portBox()->count(), 2);  // a typed name is not added to the list
    }
    // With no ports listed, the box is empty and Config cannot be opened.
    Fixture none(std::vector<std::string>{});
    QCOMPARE(none.sheet->portBox()->count(), 0);
    QVERIFY(!none.sheet->configButton()->isEnabled());
  }

  // "Config" OK stores the record at once with only the edited fields changed;
  // its Cancel stores nothing; the sheet's Cancel does not take a stored one back.
  void configStoresOnlyTheEditedFields() {
    Fixture f;
    CommConfig stored;
    // A DSR flag and a byte set through overlaid are values the dialog does not edit, so the
    // byte-for-byte comparisons show they survive its OK.
    stored.setFlags(stored.flags() | CommConfig::kFDsrSensitivity);
    std::array<uint8_t, CommConfig::kSize> bytes = stored.bytes();
    bytes[48] = 0x5A;  // provider data the dialog knows nothing of
    stored = CommConfig::overlaid(bytes);
    // Stored before the sheet's Config is clicked, so the dialog starts from this record.
    QVERIFY(stored.writeToProfile(f.profile));
    const std::string before = f.file();
    QVERIFY(f.sheet->configButton()->isEnabled());

    whileModal<LineSettingsDialog>([&] { f.sheet->configButton()->click(); },
                                   [](LineSettingsDialog& d) {
                                     QCOMPARE(d.windowTitle(), QString("ttyS0 Properties"));
                                     QTest::keyClick(d.box(LineSettingsForm::kDataBits), Qt::Key_Up);  // 8 -> 7
                                     d.buttons()->button(QDialogButtonBox::Cancel)->click();
                                   });
    // Cancel in the dialog discards the 8 -> 7 edit, so the file text is unchanged.
    QCOMPARE(f.file(), before);

    whileModal<LineSettingsDialog>([&] { f.sheet->configButton()->click(); },
                                   [](LineSettingsDialog& d) {
                                     QCOMPARE(d.box(LineSettingsForm::kStopBits)->count(), 2);  // no 1.5 here
                                     QTest::keyClick(d.box(LineSettingsForm::kDataBits), Qt::Key_Up);
                                     // Return in the baud editor accepts the dialog.
                                     QTest::keyClick(d.baudBox()->lineEdit(), Qt::Key_Return);
                                   });
    // The record is written when the dialog's OK is accepted, before the sheet itself closes: the
    // stored record with only the byte size set to 7.
    CommConfig expected = stored;
    expected.setByteSize(7);
    QVERIFY(CommConfig::fromProfile(f.profile).bytes() == expected.bytes());

    // The sheet's Cancel neither undoes the stored record nor counts as an apply.
    f.button(QDialogButtonBox::Cancel)->click();
    QVERIFY(CommConfig::fromProfile(f.profile).bytes() == expected.bytes());
    QCOMPARE(f.applied, 0);
  }

  // A typed baud rate must be a positive integer; Restore Defaults gives
  // 115200 8N1 without flow control and keeps the rest of the record.
  void configBaudRateAndDefaults() {
    Fixture f;
    CommConfig stored;
    stored.setBaudRate(9600);
    // 1.5 stop bits is stored although the capabilities lack it, so the box shows it as an extra
    // item.
    stored.setStopBits(CommConfig::kOne5StopBits);
    QVERIFY(stored.writeToProfile(f.profile));
    whileModal<LineSettingsDialog>([&] { f.sheet->configButton()->click(); },
                                   [&f](LineSettingsDialog& d) {
                                     QCOMPARE(d.box(LineSettingsForm::kStopBits)->currentText(),
                                              QString("1.5 (not available here)"));
                                     d.baudBox()->lineEdit()->selectAll();
                                     QTest::keyClicks(d.baudBox()->lineEdit(), "0");
                                     QTest::keyClick(d.baudBox()->lineEdit(), Qt::Key_Return);
                                     // The refused baud keeps the dialog up with the 0 selected
                                     // for retyping.
                                     QVERIFY(d.isVisible());
                                     QCOMPARE(f.messages(), std::vector<std::string>{std::string(kBaudRateText)});
                                     QCOMPARE(d.baudBox()->lineEdit()->selectedText(), QString("0"));
                                     d.findChild<QPushButton*>("restoreDefaults")->click();
                                     QCOMPARE(d.baudBox()->currentText(), QString("115200"));
                                     QCOMPARE(d.box(LineSettingsForm::kStopBits)->currentText(), QString("1"));
                                     d.buttons()->button(QDialogButtonBox::Ok)->click();
                                   });
    // The stored record differs from a default CommConfig only in baud rate and stop bits, both
    // reset by Restore Defaults, so the result equals the default record's bytes.
    QVERIFY(CommConfig::fromProfile(f.profile).bytes() == CommConfig().bytes());
  }
};

}  // namespace tarsel

QTEST_MAIN(tarsel::OptionsSheetTest)
#include "options_sheet_test.moc"
