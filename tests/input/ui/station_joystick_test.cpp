/*
 * Tests drive the station's joystick with SDL virtual sticks and read what it writes to a fake
 * serial port. Fixture builds a station whose port comes from a fake factory; the frame is built
 * only in build(), so a test can attach a stick or write Tarsel.ini first. tick() emits the
 * frame's joystickTick signal and completes every queued write. stickFrames() then picks the $IWFI
 * frames out of everything the port has carried. The tests cover the correction window's display,
 * the send rate, a lost and returning device, no device, per-type axis mapping, and the window's
 * Save checks and saved keys. A message handler counts the lost-device debug message.
 */
#include <SDL.h>

#include <QAction>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QTimer>

#include "app/station.h"
#include "input/stick_correction.h"
#include "input/ui/joystick_correction_window.h"
#include "input/ui/sdl_runtime.h"
#include "input/ui/station_joystick.h"
#include "link/keep_alive.h"
#include "support/fake_serial_port.h"
#include "support/scripted_dialogs.h"
#include "support/temp_dir.h"
#include "ui/flight_control_panel.h"
#include "ui/main_frame.h"

namespace tarsel {
namespace {

// countLost matches this debug text exactly, so it is kept as the station logs it.
constexpr const char* kLostText = "丢失设备，轮循失败 - in CJoystick::PollDevice";
int lostMessages = 0;
QtMessageHandler previousHandler = nullptr;
// Only this one debug message is swallowed and counted. Every other message goes on to the
// previously installed handler, so normal test output still shows.
void countLost(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (type == QtDebugMsg && text == QString::fromUtf8(kLostText)) {
    ++lostMessages;
    return;
  }
  if (previousHandler) previousHandler(type, context, text);
}

// A joystick SDL makes up, with no hardware behind it.
class VirtualStick {
 public:
  // The stick is attached with 4 buttons and no hats. If attaching or opening fails, handle_ stays
  // null and ok() reports false.
  VirtualStick(SDL_JoystickType type, int axes) {
    index_ = SDL_JoystickAttachVirtual(type, axes, 4, 0);
    if (index_ >= 0) handle_ = SDL_JoystickOpen(index_);
  }
  ~VirtualStick() { detach(); }
  bool ok() const { return handle_ != nullptr; }
  void set(int axis, int16_t value) { SDL_JoystickSetVirtualAxis(handle_, axis, value); }
  // A null handle makes a second call a no-op, so both an explicit detach and the destructor may
  // run it. The device is removed by index, as if unplugged, and only then is its handle closed.
  void detach() {
    if (!handle_) return;
    SDL_JoystickDetachVirtual(index_);
    SDL_JoystickClose(handle_);
    handle_ = nullptr;
  }

 private:
  int index_ = -1;
  SDL_Joystick* handle_ = nullptr;
};

// Member order matters. The SDL lease is built first and destroyed last, around the station and
// frame, and dir comes before station because the station's paths are taken from it. The frame,
// built last, is destroyed first.
struct Fixture {
  SdlLease sdl{SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER};
  test::TempDir dir;
  test::ScriptedDialogs dialogs;
  test::FakeSerialPortMaker ports;
  Station station{programPathsFor("/opt/tarsel/tarsel", dir.path().string()), dialogs, Edition::English,
                  ports.factory()};
  std::unique_ptr<CMainFrame> frame;

  // COMPORT names a fake device; openMainLink then gets its port from the fake factory.
  Fixture() { station.profile().writeString("Settings", "COMPORT", "/dev/fake-ap"); }
  CMainFrame& build() {
    frame = std::make_unique<CMainFrame>(station);
    // The test's ticks only, unless it runs the event loop on purpose.
    return *frame;
  }
  // ports.port is the port the factory made while the link opened.
  test::FakeSerialPort& openSerial() {
    station.openMainLink();
    return *ports.port;
  }
  // Lets every queued write go out on the line.
  void drain() {
    while (ports.port && ports.port->writeOutstanding) ports.port->completeWrite();
  }
  // The frames on the line that carry sticks.
  std::vector<std::vector<uint8_t>> stickFrames() {
    drain();
    std::vector<std::vector<uint8_t>> out;
    const auto& line = ports.port->line;
    // The line is read in whole kCommandFrameSize steps from its start. A frame is kept only where
    // a step begins with the five bytes $IWFI, and a partial frame at the end is skipped. The line
    // is never cleared, so each call returns every stick frame sent so far.
    for (size_t i = 0; i + kCommandFrameSize <= line.size(); i += kCommandFrameSize)
      if (std::equal(line.begin() + long(i), line.begin() + long(i) + 5, "$IWFI"))
        out.emplace_back(line.begin() + long(i), line.begin() + long(i + kCommandFrameSize));
    return out;
  }
  // Emitting the signal directly stands in for the frame's timer, giving one poll per call with no
  // event loop.
  void tick() {
    emit frame->joystickTick();
    drain();
  }
};

// This copies a frame into a byte vector so it compares directly with what stickFrames() returns.
std::vector<uint8_t> bytes(const CommandFrame& f) {
  return {f.begin(), f.end()};
}

class StationJoystickTest : public QObject {
  Q_OBJECT
 private slots:
  // The handler is installed once for every test in the class and restored afterwards.
  void initTestCase() { previousHandler = qInstallMessageHandler(countLost); }
  void cleanupTestCase() { qInstallMessageHandler(previousHandler); }

  void axesShowInTheWindowAndGoOutAsFrames() {
    Fixture f;
    VirtualStick stick(SDL_JOYSTICK_TYPE_FLIGHT_STICK, 4);
    QVERIFY(stick.ok());
    CMainFrame& frame = f.build();
    QVERIFY(frame.joystick().present());
    QVERIFY(!frame.joystick().gameGan().isGameController());
    test::FakeSerialPort& port = f.openSerial();
    (void)port;

    // Default axis keys: X axis 0, Y axis 1, Rz axis 2, slider axis 3.
    const StickAxes raw = {32767, -16384, -32768, 8000};  // X Y slider Rz
    stick.set(0, int16_t(raw[kStickX]));
    stick.set(1, int16_t(raw[kStickY]));
    stick.set(3, int16_t(raw[kStickSlider]));
    stick.set(2, int16_t(raw[kStickRz]));
    // The expected reading comes from readSticks with default settings; full right X maps to 2000
    // pulses.
    const StickReading expected = readSticks(raw, GameGanSettings{});
    QCOMPARE(expected.pulses[kStickX], 2000);

    QAction* open = nullptr;
    // The action is found by its menu text, including the accelerator mark.
    for (QAction* a : frame.toolsMenu()->actions())
      if (a->text() == "Joystick Correction(&G)") open = a;
    QVERIFY(open);
    JoystickCorrectionWindow* window = frame.joystick().window();
    QVERIFY(!window->isVisible());
    open->trigger();
    QVERIFY(window->isVisible());
    QVERIFY(!window->isModal());

    // Box clear: the window follows the stick, nothing is sent.
    f.tick();
    for (int axis = 0; axis < kStickAxisCount; ++axis) {
      QCOMPARE(window->joystickField(axis)->text(), QString::number(expected.axes[size_t(axis)]));
      QCOMPARE(window->steeringField(axis)->text(), QString::number(expected.pulses[size_t(axis)]));
    }
    QVERIFY(f.stickFrames().empty());

    frame.controlPanel()->joystickBox()->setChecked(true);
    f.tick();
    // One tick with the box ticked gives exactly one frame, built from the same pulses the window
    // showed.
    const auto frames = f.stickFrames();
    QCOMPARE(frames.size(), size_t(1));
    QVERIFY(frames[0] == bytes(stickFrame(expected.pulses)));
    QVERIFY(frame.joystick().steering());

    // Steering: the keep-alive leaves the sticks to the joystick even in control mode 1.
    QVERIFY(keepAliveFrame(1, stationSteers(true, frame.joystick().present())) == CommandFrame{});

    if (qEnvironmentVariableIsSet("TARSEL_SCREENSHOTS"))
      window->grab().save(qEnvironmentVariable("TARSEL_SCREENSHOTS") + "/joystick_correction.png");

    // Enter and Esc leave the window open.
    QTest::keyClick(window, Qt::Key_Escape);
    QTest::keyClick(window, Qt::Key_Return);
    QVERIFY(window->isVisible());
  }

  // This test runs real timers instead of ticks. The drainer completes writes every 5 ms so the
  // port never backs up during the 3 s wait.
  void tickedBoxSendsTwentyFramesASecond() {
    Fixture f;
    VirtualStick stick(SDL_JOYSTICK_TYPE_FLIGHT_STICK, 4);
    QVERIFY(stick.ok());
    CMainFrame& frame = f.build();
    f.openSerial();
    stick.set(0, 20000);
    frame.controlPanel()->joystickBox()->setChecked(true);
    QTimer drainer;
    QObject::connect(&drainer, &QTimer::timeout, [&f] { f.drain(); });
    drainer.start(5);
    // The first call drains whatever was already queued. The count taken next is the baseline, and
    // only frames sent during the wait go into the rate. For example, 60 new frames in 3.0 s give
    // 20 a second.
    f.stickFrames();
    const size_t before = f.stickFrames().size();
    QElapsedTimer clock;
    clock.start();
    QTest::qWait(3000);
    const double seconds = clock.elapsed() / 1000.0;
    const double rate = double(f.stickFrames().size() - before) / seconds;
    QVERIFY2(rate >= 18.0 && rate <= 22.0, qPrintable(QString("%1 frames a second").arg(rate)));
  }

  // Frame 1 is the full-right frame. After the device is lost, frame 2 must be neutral and no
  // later tick may add another until a stick returns.
  void aDeviceLostWhileSteeringSendsNeutralOnceThenNothingUntilItReturns() {
    Fixture f;
    auto stick = std::make_unique<VirtualStick>(SDL_JOYSTICK_TYPE_FLIGHT_STICK, 4);
    QVERIFY(stick->ok());
    CMainFrame& frame = f.build();
    f.openSerial();
    stick->set(0, 32767);
    frame.controlPanel()->joystickBox()->setChecked(true);
    f.tick();
    QCOMPARE(f.stickFrames().size(), size_t(1));

    // The counter is reset just before the loss, so it counts only the messages this loss
    // produces.
    lostMessages = 0;
    stick->detach();
    f.tick();
    auto frames = f.stickFrames();
    QCOMPARE(frames.size(), size_t(2));
    QVERIFY(frames[1] == bytes(neutralStickFrame()));
    QCOMPARE(frame.statusBar()->currentMessage(), QString(kJoystickLostText));
    QVERIFY(!frame.joystick().present());
    QVERIFY(!frame.joystick().steering());
    // Five more polls with no device add no frames, and the lost message is logged only once.
    for (int i = 0; i < 5; ++i) f.tick();
    QCOMPARE(f.stickFrames().size(), size_t(2));
    QCOMPARE(lostMessages, 1);
    QCOMPARE(frame.statusBar()->currentMessage(), QString(kJoystickLostText));

    // The keep-alive takes over with neutral sticks under station control.
    QVERIFY(keepAliveFrame(1, stationSteers(true, frame.joystick().present())) == neutralStickFrame());

    // Attached again: taken at the next poll, steering resumes.
    stick = std::make_unique<VirtualStick>(SDL_JOYSTICK_TYPE_FLIGHT_STICK, 4);
    QVERIFY(stick->ok());
    stick->set(0, -32768);
    // Two ticks are given, one to pick up the device and one to steer. Only the last frame is
    // checked: X at -32768 gives 1000 pulses, with the other channels at the centre of 1500.
    f.tick();
    f.tick();
    frames = f.stickFrames();
    QVERIFY(frames.size() >= 3);
    QVERIFY(frame.joystick().steering());
    QVERIFY(frames.back() == bytes(stickFrame({1000, 1500, 1500, 1500})));
    QVERIFY(frame.statusBar()->currentMessage().isEmpty());
  }

  // With no stick attached, ticking the box sends nothing, shows kNoJoystickText and leaves
  // steering off.
  void noDeviceSaysSoAndSendsNothing() {
    Fixture f;
    CMainFrame& frame = f.build();
    f.openSerial();
    QVERIFY(!frame.joystick().present());
    frame.controlPanel()->joystickBox()->setChecked(true);
    for (int i = 0; i < 3; ++i) f.tick();
    QVERIFY(f.stickFrames().empty());
    QCOMPARE(frame.statusBar()->currentMessage(), QString(kNoJoystickText));
    QVERIFY(!frame.joystick().steering());
  }

  // values holds what each device axis is set to. raw holds what the station should read for X, Y,
  // slider and Rz, which is fed to readSticks for the expected window fields.
  void deviceTypes_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("axes");
    QTest::addColumn<QString>("axisKeys");
    QTest::addColumn<QList<int>>("values");  // per device axis
    QTest::addColumn<QList<int>>("raw");     // X Y slider Rz as read
    // SDL's virtual game controller: 0 left X, 1 left Y, 2 right X, 3 right Y,
    // 4 and 5 the triggers, which rest at -32768 and are never read.
    QTest::newRow("game controller, Mode 2")
        << int(SDL_JOYSTICK_TYPE_GAMECONTROLLER) << 6 << QString()
        << QList<int>{8000, 16000, 24000, 32000, -32768, -32768} << QList<int>{24000, 32000, 16000, 8000};
    // With the default keys (X 0, Y 1, Rz 2, slider 3), the reads are 8000, 16000, 32000 for the
    // slider, and 24000 for Rz.
    QTest::newRow("flight stick, default axis keys")
        << int(SDL_JOYSTICK_TYPE_FLIGHT_STICK) << 4 << QString() << QList<int>{8000, 16000, 24000, 32000}
        << QList<int>{8000, 16000, 32000, 24000};
    // The own keys map X to axis 3 (32000), Y to axis 2 (24000) and Rz to axis 0 (8000). The
    // slider's key 9 is past the stick's 4 axes, so the slider reads 0.
    QTest::newRow("flight stick, own axis keys, one past its axes")
        << int(SDL_JOYSTICK_TYPE_FLIGHT_STICK) << 4 << QString("AxisX=3\r\nAxisY=2\r\nAxisSlider=9\r\nAxisRz=0\r\n")
        << QList<int>{8000, 16000, 24000, 32000} << QList<int>{32000, 24000, 0, 8000};
  }
  void deviceTypes() {
    QFETCH(int, type);
    QFETCH(int, axes);
    QFETCH(QString, axisKeys);
    QFETCH(QList<int>, values);
    QFETCH(QList<int>, raw);
    Fixture f;
    // The ini is written only for rows with their own keys, before the frame loads the settings.
    // Zero1=0 comes first in the section.
    if (!axisKeys.isEmpty()) test::writeFile(f.dir / "Tarsel.ini", "[GameGan]\r\nZero1=0\r\n" + axisKeys.toStdString());
    VirtualStick stick(SDL_JoystickType(type), axes);
    QVERIFY(stick.ok());
    for (int i = 0; i < values.size(); ++i) stick.set(i, int16_t(values[i]));
    CMainFrame& frame = f.build();
    // Only the game-controller device type is treated as a game controller.
    QCOMPARE(frame.joystick().gameGan().isGameController(), type == SDL_JOYSTICK_TYPE_GAMECONTROLLER);
    frame.joystick().openWindow();
    f.tick();
    // The expected text comes from the settings actually loaded, so it covers both the default
    // keys and the row's own keys.
    const StickAxes expected = readSticks({raw[0], raw[1], raw[2], raw[3]}, frame.joystick().gameGan().settings()).axes;
    for (int axis = 0; axis < kStickAxisCount; ++axis)
      QCOMPARE(frame.joystick().window()->joystickField(axis)->text(), QString::number(expected[size_t(axis)]));
  }

  // Each row puts one bad value in one axis's group. badMax says whether the bad value is Max
  // Value itself rather than Dead Zone.
  void saveChecksEveryFieldAndRebuildsTheDevice_data() {
    QTest::addColumn<int>("axis");
    QTest::addColumn<QString>("maxValue");
    QTest::addColumn<QString>("deadZone");
    QTest::addColumn<bool>("badMax");
    // These four rows reject Max Value when it is zero, negative, above 1000000 or not a number.
    QTest::newRow("Max Value 0") << 0 << "0"
                                 << "0" << true;
    QTest::newRow("Max Value negative") << 1 << "-100"
                                        << "0" << true;
    QTest::newRow("Max Value too large") << 3 << "1000001"
                                         << "0" << true;
    QTest::newRow("Max Value not a number") << 2 << "abc"
                                            << "0" << true;
    // These two rows reject a Dead Zone above a valid Max Value of 500, and a negative Dead Zone.
    QTest::newRow("Dead Zone above Max Value") << 0 << "500"
                                               << "501" << false;
    QTest::newRow("Dead Zone negative") << 3 << "500"
                                        << "-1" << false;
  }
  void saveChecksEveryFieldAndRebuildsTheDevice() {
    QFETCH(int, axis);
    QFETCH(QString, maxValue);
    QFETCH(QString, deadZone);
    QFETCH(bool, badMax);
    Fixture f;
    CMainFrame& frame = f.build();
    JoystickCorrectionWindow* window = frame.joystick().window();
    frame.joystick().openWindow();
    // Every group opens with the default Max Value of 2000.
    QCOMPARE(window->maxValueField(axis)->text(), QString("2000"));
    window->maxValueField(axis)->setText(maxValue);
    window->deadZoneField(axis)->setText(deadZone);
    QTest::mouseClick(window->saveButton(), Qt::LeftButton);
    QCOMPARE(f.dialogs.messages.size(), size_t(1));
    // Focus goes to the Max Value field when it holds the bad value, or when the axis is the
    // slider, whose Dead Zone field is hidden. Otherwise it goes to the Dead Zone field.
    QCOMPARE(window->focusWidget(),
             badMax || axis == kStickSlider ? window->maxValueField(axis) : window->deadZoneField(axis));
    // A rejected Save writes nothing, so MaxValue1 falls back to the default passed to getString.
    QCOMPARE(f.station.profile().getString("GameGan", "MaxValue1", "none"), std::string("none"));
    QVERIFY(window->isVisible());
  }

  void saveWritesTheTwelveKeysAndTakesThemAtOnce() {
    Fixture f;
    VirtualStick stick(SDL_JOYSTICK_TYPE_FLIGHT_STICK, 4);
    QVERIFY(stick.ok());
    // The numbers in the keys run 1 to 4 over X, Y, slider and Rz. Here the slider's Zero3 and the
    // Y reverse flag ID2 are preset.
    test::writeFile(f.dir / "Tarsel.ini", "[GameGan]\r\nZero3=77\r\nID2=1\r\n");
    CMainFrame& frame = f.build();
    JoystickCorrectionWindow* window = frame.joystick().window();
    frame.joystick().openWindow();
    // Each group loads its own keys, the slider its hidden "Zero3".
    QCOMPARE(window->deadZoneField(kStickSlider)->text(), QString("77"));
    QVERIFY(!window->deadZoneField(kStickSlider)->isVisible());
    QVERIFY(window->reverseBox(kStickY)->isChecked());
    // The slider's reverse box is labelled "Vertical  Reverse", with two spaces.
    QCOMPARE(window->reverseBox(kStickSlider)->text(), QString("Vertical  Reverse"));

    window->maxValueField(kStickX)->setText("1000");
    window->deadZoneField(kStickX)->setText("0");
    window->reverseBox(kStickX)->setChecked(true);
    QElapsedTimer clock;
    clock.start();
    QVERIFY(window->save());
    // Save must rebuild the device and return within 100 ms.
    QVERIFY2(clock.elapsed() < 100, "the device is rebuilt without a pause on the GUI thread");
    QVERIFY(f.dialogs.messages.empty());
    Profile& p = f.station.profile();
    // All twelve keys are written. X holds the new values, reversed as ID1=1, while the preset
    // Zero3=77 and ID2=1 are kept. Every other key gets its default: 2000, 200 or 0.
    const std::pair<const char*, const char*> keys[] = {
        {"MaxValue1", "1000"}, {"Zero1", "0"},  {"ID1", "1"}, {"MaxValue2", "2000"}, {"Zero2", "200"}, {"ID2", "1"},
        {"MaxValue3", "2000"}, {"Zero3", "77"}, {"ID3", "0"}, {"MaxValue4", "2000"}, {"Zero4", "200"}, {"ID4", "0"},
    };
    for (auto [key, value] : keys) QCOMPARE(p.getString("GameGan", key, "none"), std::string(value));
    QVERIFY(frame.joystick().present());

    // The window shows -500, the half-right reading on a 1000 half-range with its sign reversed.
    // The steering field shows 1250, halfway between the centre 1500 and 1000.
    stick.set(0, 16384);  // half right, reversed, on a half-range of 1000
    f.tick();
    QCOMPARE(window->joystickField(kStickX)->text(), QString("-500"));
    QCOMPARE(window->steeringField(kStickX)->text(), QString("1250"));
  }
};

}  // namespace
}  // namespace tarsel

QTEST_MAIN(tarsel::StationJoystickTest)
#include "station_joystick_test.moc"
