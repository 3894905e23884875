#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTranslator>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "app/station.h"
#include "app/ui/qt_dialogs.h"
#include "base/text_catalogue.h"
#include "link/frames/command_table.h"
#include "support/fake_serial_port.h"
#include "support/scripted_dialogs.h"
#include "support/temp_dir.h"
#include "support/ui/chinese_texts.h"
#include "ui/flight_control_panel.h"
#include "ui/flight_data_bar.h"
#include "ui/hint_window.h"
#include "ui/main_frame.h"
#include "ui/map_events_window.h"

namespace tarsel {
namespace {

// Every text of the station in words no key matches: the mark before each text
// makes any lookup by shown text fail, in the widgets and in core alike.
const QString kMark = QString::fromUtf8("译");

class MarkingTranslator : public QTranslator {
 public:
  bool isEmpty() const override { return false; }
  QString translate(const char* context, const char* source, const char* = nullptr, int = -1) const override {
    if (!source || !*source || !QByteArray(context).startsWith("tarsel::")) return {};
    return kMark + QString::fromUtf8(source);
  }
};

class MarkingCatalogue : public TextCatalogue {
 public:
  std::string translate(const char*, const char* source) const override { return kMark.toStdString() + source; }
};

// Installs the marking edition for one scope; the English edition comes back after.
class MarkedEdition {
 public:
  MarkedEdition() {
    QCoreApplication::installTranslator(&translator_);
    setTextCatalogue(&catalogue_);
  }
  ~MarkedEdition() {
    setTextCatalogue(nullptr);
    QCoreApplication::removeTranslator(&translator_);
  }

 private:
  MarkingTranslator translator_;
  MarkingCatalogue catalogue_;
};

QString marked(std::string_view text) {
  return kMark + QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// Says Yes to every question, and remembers each.
struct YesDialogs : test::ScriptedDialogs {
  bool askYesNo(std::string_view question) override {
    questions.emplace_back(question);
    return true;
  }
};

// What one command sent, and what the operator saw on the way.
struct Run {
  std::vector<std::vector<uint8_t>> frames;
  std::vector<std::string> questions;
  std::vector<std::string> hints;
  QString shownText;
  bool found = false;
};

// A station on a fake serial port with a main window, the target point chosen
// and both number boxes filled, so that every command sends its frame.
struct Fixture {
  test::TempDir dir;
  YesDialogs dialogs;
  test::FakeSerialPortMaker ports;
  Station station{programPathsFor("/opt/tarsel/tarsel", dir.path().string()), dialogs, Edition::English,
                  ports.factory()};
  std::unique_ptr<CMainFrame> frame;

  Fixture() {
    station.profile().writeString("Settings", "COMPORT", "/dev/fake-ap");
    frame = std::make_unique<CMainFrame>(station);
    station.openMainLink();
    station.setMapTargetPoint({225000000, -1132500000});
    frame->controlPanel()->altitudeEdit()->setText("-12");
    frame->controlPanel()->targetEdit()->setText("7");
  }

  std::vector<std::vector<uint8_t>> drain() {
    test::FakeSerialPort& port = *ports.port;
    while (port.writeOutstanding) port.completeWrite();
    return port.writes;
  }

  Run press(const std::string& key, bool panel) {
    Run run;
    if (panel) {
      QPushButton* b = frame->controlPanel()->button(key);
      if (!b) return run;
      run.found = true;
      run.shownText = b->text();
      b->click();
    } else {
      QAction* a = frame->action(QString::fromStdString(key));
      if (!a) return run;
      run.found = true;
      run.shownText = a->text();
      a->trigger();
    }
    run.frames = drain();
    run.questions = dialogs.questions;
    for (const auto& [text, ms] : dialogs.hints) run.hints.push_back(text);
    return run;
  }
};

// The frames a command must send with the fixture's numbers and target point.
std::vector<std::vector<uint8_t>> expectedFrames(const CommandEntry& entry) {
  CommandArguments args;
  args.altitudeM = -12;
  args.target = 7;
  args.targetPoint1 = 225000000;
  args.targetPoint2 = -1132500000;
  CommandFrame frame = buildCommand(entry, args);
  return {std::vector<uint8_t>(frame.begin(), frame.end())};
}

// The texts of a modal dialog that the next action opens, then closes it.
QStringList latinTextsOfNextModal(const std::function<void()>& open, QString* title = nullptr) {
  QStringList found;
  bool seen = false;
  QTimer::singleShot(0, [&] {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal) return;
    seen = true;
    found = latinTextsIn(modal);
    if (title) *title = modal->windowTitle();
    if (auto* d = qobject_cast<QDialog*>(modal)) d->reject();
  });
  open();
  if (!seen) found << "no dialog opened";
  return found;
}

Run runOnce(const std::string& key, bool panel, bool markedEdition) {
  std::unique_ptr<MarkedEdition> edition;
  if (markedEdition) edition = std::make_unique<MarkedEdition>();
  Fixture f;
  return f.press(key, panel);
}

}  // namespace

class UiChineseTest : public QObject {
  Q_OBJECT

 private slots:
  // Each panel button and each Settings item of the command table sends in a
  // translated edition exactly the frames of the English edition, and asks its
  // question and shows its hint in the edition's words.
  void everyCommandSendsTheEnglishEditionsFrames_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("panel");
    for (const CommandEntry& e : flightPanelCommands())
      QTest::newRow(std::string(e.label).c_str()) << QString::fromUtf8(e.label.data(), e.label.size()) << true;
    for (const CommandEntry& e : settingsMenuCommands())
      QTest::newRow(std::string(e.label).c_str()) << QString::fromUtf8(e.label.data(), e.label.size()) << false;
  }
  void everyCommandSendsTheEnglishEditionsFrames() {
    QFETCH(QString, key);
    QFETCH(bool, panel);
    const std::string label = key.toStdString();
    const CommandEntry* entry = findCommand(label);
    QVERIFY(entry);

    Run english = runOnce(label, panel, false);
    Run translated = runOnce(label, panel, true);
    QVERIFY(english.found);
    QVERIFY(translated.found);
    QVERIFY(english.frames == expectedFrames(*entry));
    QVERIFY(english.frames == translated.frames);

    QCOMPARE(english.shownText, key);
    QCOMPARE(translated.shownText, marked(entry->label));
    QCOMPARE(english.questions.size(), translated.questions.size());
    // The one-minute dump asks its own question, in the recorder's words.
    if (label != "1 Minute Data(&D)")
      for (size_t i = 0; i < english.questions.size(); ++i)
        QCOMPARE(QString::fromStdString(translated.questions[i]), marked(english.questions[i]));
    if (!entry->followUp.empty()) {
      QCOMPARE(english.hints.size(), size_t(1));
      QCOMPARE(QString::fromStdString(translated.hints.at(0)), marked(entry->followUp));
    }
  }

  // The items that open a dialog and the File, View and Path menus are found
  // by their English key and shown in the edition's words.
  void actionsAreFoundByKeyInEitherEdition() {
    MarkedEdition edition;
    Fixture f;
    for (const char* key :
         {"Open Com Data Connetion(&R)", "Open Wifi Data Connetion(&W)", "Close Data Connection(&C)", "Quit(&X)",
          "ToolBar(&T)", "Status bar", "Flight Data(&F)", "Dashboard(&K)", "NAV POS Bar(&P)", "Focus Aircraft(&C)",
          "Parameters(&P)", "Mixing Define(&E)", "Mangnetic Compass (&M)", "Options(&O)", "Upload Path to AP(&U)",
          "About (&A)...", "Realtime Waypoint", "Fly to e.g.,Hotels near JFK(&G)"}) {
      QAction* a = f.frame->action(key);
      QVERIFY2(a, key);
      QVERIFY2(a->text() != QString(key), key);
    }
    QCOMPARE(f.frame->windowTitle(), marked(kMainWindowTitle));
    QStringList menus;
    for (QAction* a : f.frame->menuBar()->actions()) menus << a->text();
    for (const QString& menu : menus) QVERIFY2(menu.startsWith(kMark), qPrintable(menu));
    // The connection item, translated, still opens the connection.
    f.station.closeDataConnection();
    QVERIFY(!f.station.isDataConnectionOpen());
    f.frame->action("Open Com Data Connetion(&R)")->trigger();
    QVERIFY(f.station.isDataConnectionOpen());
  }

  // The fields that show words fit the edition's wording.
  void wordReadoutsFitTheirTranslation() {
    MarkedEdition edition;
    FlightControlPanel panel;
    QCOMPARE(panel.joystickBox()->text(), marked(kEnableJoystickText));
    QCOMPARE(panel.button("Change Altitude")->text(), marked("Change Altitude"));
    panel.setPathLength(12.34);
    auto* length = panel.findChild<QLabel*>("pathLength");
    QCOMPARE(length->text(), marked("Path Length 12.3 km"));
    QVERIFY(length->width() >= length->fontMetrics().horizontalAdvance(length->text()));
  }

  // Last: the Chinese catalogue stays installed for the rest of the process.
  // The main window, its bars, menus and pop-ups, the about box, the hint
  // window, a question and the map's input dialogs keep no English word, and
  // every command still sends its own frame.
  void theChineseEditionShowsChineseAndSendsTheSameFrames() {
    QVERIFY(installChineseCatalogue());
    Fixture f;
    CMainFrame& frame = *f.frame;
    frame.show();
    QCOMPARE(frame.windowTitle(), QString::fromUtf8("Verra 多旋翼地面站"));
    QStringList menus;
    for (QAction* a : frame.menuBar()->actions()) menus << a->text();
    QCOMPARE(menus, QString::fromUtf8("文件(&F) 视图(&V) 航线设置(&S) 工具(&T) 设置(&S) 帮助(&H)").split(' '));
    frame.setPanels(CMainFrame::kShow, CMainFrame::kShow, CMainFrame::kShow);
    // A record fills the readouts with their words: the sticks centred, RC
    // and the motor balance.
    AircraftState state;
    std::memcpy(state.bytes().data(), "$STP", 4);
    state.sealChecksum();
    frame.updateFromState(state);
    QCOMPARE(frame.flightDataBar()->findChild<QLabel*>("rudder")->text(), QString::fromUtf8("中位"));
    QStringList latin = latinTextsIn(&frame);
    QVERIFY2(latin.isEmpty(), qPrintable(latin.join('\n')));

    // The about box, from its toolbar button.
    QVERIFY(latinTextsOfNextModal([&] { frame.action("About (&A)...")->trigger(); }).isEmpty());

    // A question of the Qt dialogs port, captioned with the station's name.
    QtDialogs dialogs;
    dialogs.setParent(&frame);
    QCoreApplication::setApplicationName(QString::fromUtf8(kMainWindowTitle));
    QString caption;
    QVERIFY(latinTextsOfNextModal([&] { dialogs.askYesNo(commandText("Zero Gyro?")); }, &caption).isEmpty());
    QCOMPARE(caption, QString::fromUtf8("Verra 多旋翼地面站"));

    // The map's pop-up menus and input dialogs.
    MapEventsWindow* events = frame.mapEventsWindow();
    events->showWaypointMenu(0, 10, 10);
    events->showPlaceMarkMenu("Home", 10, 10);
    for (const char* name : {"wp", "PlaceMark"}) {
      auto* menu = frame.findChild<QMenu*>(name);
      QVERIFY2(menu, name);
      QVERIFY(!menu->actions().isEmpty());
      for (QAction* a : menu->actions()) QVERIFY2(!hasLatinWord(a->text()), qPrintable(a->text()));
    }
    QVERIFY(latinTextsOfNextModal([&] { events->askPlaceMarkName("Home"); }).isEmpty());
    QVERIFY(latinTextsOfNextModal([&] { events->askPlaceSearch(); }).isEmpty());

    // Each command, its button or Settings item in Chinese, sends the frame the
    // English edition sends (the table above holds the English edition to it).
    for (auto [table, panel] : {std::pair{flightPanelCommands(), true}, std::pair{settingsMenuCommands(), false}})
      for (const CommandEntry& entry : table) {
        Fixture chinese;
        Run run = chinese.press(std::string(entry.label), panel);
        QVERIFY2(run.found, entry.label.data());
        QVERIFY2(!hasLatinWord(run.shownText), qPrintable(run.shownText));
        QVERIFY2(run.frames == expectedFrames(entry), entry.label.data());
      }
  }
};

}  // namespace tarsel

QTEST_MAIN(tarsel::UiChineseTest)
#include "ui_chinese_test.moc"
