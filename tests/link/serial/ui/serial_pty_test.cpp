// The station's serial link end to end: a pseudo-terminal stands in for the AP,
// the real QSerialPort adapter carries the bytes.
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <QtTest>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/station.h"
#include "link/frames/command_frame.h"
#include "link/serial/ui/qt_serial_port.h"
#include "support/downlink_capture.h"
#include "support/temp_dir.h"

namespace tarsel {
namespace {

// Keeps every message and question the station shows, and answers every yes/no question with no.
// Fatal reports go in their own list.
struct RecordingDialogs : Dialogs {
  void showMessage(std::string_view text, MessageIcon) override { messages.emplace_back(text); }
  bool askYesNo(std::string_view question) override {
    messages.emplace_back(question);
    return false;
  }
  void reportFatal(std::string_view text) override { fatals.emplace_back(text); }
  std::vector<std::string> messages;
  std::vector<std::string> fatals;
};

// The AP's end of the line: the master side of a pseudo-terminal in raw mode.
class FakeAp {
 public:
  // The master is non-blocking, so received() returns when nothing is waiting instead of hanging.
  // Raw mode passes bytes unchanged. If any setup step fails, slavePath_ stays empty and ok()
  // reports false.
  FakeAp() {
    master_ = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) return;
    termios t{};
    tcgetattr(master_, &t);
    cfmakeraw(&t);
    tcsetattr(master_, TCSANOW, &t);
    slavePath_ = ptsname(master_);
  }
  ~FakeAp() { hangUp(); }
  bool ok() const { return master_ >= 0 && !slavePath_.empty(); }
  const std::string& slavePath() const { return slavePath_; }

  // Retries partial writes until every byte is written. When a write returns nothing, for example
  // because the non-blocking master is full, qWait(1) runs the event loop so the station can drain
  // the line.
  void send(const std::vector<uint8_t>& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
      const ssize_t n = ::write(master_, bytes.data() + done, bytes.size() - done);
      if (n > 0)
        done += size_t(n);
      else
        QTest::qWait(1);
    }
  }
  // Everything the station has written so far.
  const std::vector<uint8_t>& received() {
    // Reads until the non-blocking master has nothing more, then appends the new bytes to
    // everything received earlier. Repeated calls therefore return a growing history.
    uint8_t buf[4096];
    ssize_t n;
    while ((n = ::read(master_, buf, sizeof buf)) > 0) received_.insert(received_.end(), buf, buf + n);
    return received_;
  }
  // Setting master_ to -1 stops the destructor, or a second call, from closing the descriptor
  // again.
  void hangUp() {
    if (master_ >= 0) ::close(master_);
    master_ = -1;
  }

 private:
  int master_ = -1;
  std::string slavePath_;
  std::vector<uint8_t> received_;
};

}  // namespace

class SerialPtyTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<test::TempDir> dir_;
  std::unique_ptr<RecordingDialogs> dialogs_;
  std::unique_ptr<FakeAp> ap_;
  std::unique_ptr<Station> station_;
  std::vector<AircraftState> shown_;

 private slots:
  // Each test gets a fresh temporary directory, dialogs, fake AP and station. The profile's
  // COMPORT points at the pty slave before openMainLink runs. The record handler collects every
  // shown state into shown_.
  void init() {
    dir_ = std::make_unique<test::TempDir>();
    dialogs_ = std::make_unique<RecordingDialogs>();
    ap_ = std::make_unique<FakeAp>();
    QVERIFY(ap_->ok());
    station_ = std::make_unique<Station>(programPathsFor((*dir_ / "tarsel").string(), dir_->path().string() + "/"),
                                         *dialogs_, Edition::English, QtSerialPort::factory());
    station_->profile().writeString("Settings", "COMPORT", ap_->slavePath());
    shown_.clear();
    station_->statePublisher().setRecordHandler([this](const AircraftState& s) { shown_.push_back(s); });
    QVERIFY(station_->openMainLink());
  }

  // The station goes first because it holds a reference to dialogs_ and uses files under dir_. The
  // AP is removed after the station, so the pty still exists while the station shuts down.
  void cleanup() {
    station_.reset();
    ap_.reset();
    dialogs_.reset();
    dir_.reset();
  }

  // The noise before the frames and the lone "$" after them must be skipped. Exactly two states
  // are shown and logged, and the second carries latitude 22.75.
  void statusFramesFromTheApArePublished() {
    ap_->send(test::bytesOf("noise") + test::makeStatusFrame([](AircraftState& s) { s.setF32(4, 22.5f); }) +
              test::makeStatusFrame([](AircraftState& s) { s.setF32(4, 22.75f); }) + test::bytesOf("$"));
    QTRY_COMPARE_WITH_TIMEOUT(shown_.size(), size_t(2), 10000);
    QCOMPARE(shown_[1].latitude(), 22.75f);
    QCOMPARE(station_->flightLog().count(), size_t(2));
    QVERIFY(dialogs_->messages.empty());
  }

  void confirmationsAreShown() {
    ap_->send(test::bytesOf("$DOCAP$"));
    QTRY_COMPARE_WITH_TIMEOUT(dialogs_->messages.size(), size_t(1), 10000);
    // The expected text begins with a space, and the comparison requires the exact string.
    QCOMPARE(dialogs_->messages[0], std::string(" Neutral Position captured successfully"));
  }

  void commandsReachTheAp() {
    std::vector<uint8_t> expected;
    // A burst of commands: the first goes out at once, the rest from the
    // write completions.
    for (uint8_t code : {148, 151, 152, 210, 147, 86, 87, 88, 100, 124}) {
      const CommandFrame frame = plainCommand(code);
      station_->sendCommand(frame);
      expected.insert(expected.end(), frame.begin(), frame.end());
    }
    QTRY_COMPARE_WITH_TIMEOUT(ap_->received().size(), expected.size(), 10000);
    QVERIFY(ap_->received() == expected);
    QTRY_VERIFY_WITH_TIMEOUT(!station_->serialLink().queue().writing(), 10000);
    QVERIFY(dialogs_->fatals.empty());
  }

  void closingShowsNothing() {
    // Half a frame is already in the station when it closes. A whole status frame sent after
    // closing must then produce no state and no dialog.
    ap_->send(test::bytesOf("$ST"));  // a frame in the middle
    QTest::qWait(50);
    station_->closeDataConnection();
    QVERIFY(!station_->isDataConnectionOpen());
    ap_->send(test::makeStatusFrame());
    QTest::qWait(100);
    QVERIFY(shown_.empty());
    QVERIFY(dialogs_->messages.empty());
    QVERIFY(dialogs_->fatals.empty());
  }

  void aLineThatGoesAwayIsClosedAndFatalOnce() {
    std::vector<uint8_t> frames;
    // Twenty frames carrying latitudes 0 to 19 are sent, and all must be shown before the hang-up.
    for (int i = 0; i < 20; ++i) frames = frames + test::makeStatusFrame([i](AircraftState& s) { s.setF32(4, float(i)); });
    ap_->send(frames);
    QTRY_COMPARE_WITH_TIMEOUT(shown_.size(), size_t(20), 10000);
    // The AP goes while a command is on its way: the read and the write fail.
    ap_->hangUp();
    station_->sendCommand(plainCommand(148));
    station_->sendCommand(plainCommand(151));
    // The hang-up must be reported exactly once, whether the read or the pending write detects it
    // first.
    QTRY_COMPARE_WITH_TIMEOUT(dialogs_->fatals.size(), size_t(1), 10000);
    // Whichever the port noticed first.
    QVERIFY2(dialogs_->fatals[0] == kSerialReadFailedText || dialogs_->fatals[0] == kSerialWriteFailedText,
             dialogs_->fatals[0].c_str());
    QVERIFY(!station_->serialLink().isOpen());
    // Keep-alives while the box is up are not even queued, and bring no second box.
    const size_t queued = station_->serialLink().queue().tail();
    station_->sendCommand(plainCommand(148));
    QTest::qWait(300);
    QCOMPARE(dialogs_->fatals.size(), size_t(1));
    QCOMPARE(station_->serialLink().queue().tail(), queued);
    QCOMPARE(station_->flightLog().count(), size_t(20));
  }

  void aPortThatDoesNotExistIsReported() {
    // A path inside the temporary directory that does not exist. The open must fail with a single
    // message, and the data connection must stay closed.
    station_->profile().writeString("Settings", "COMPORT", (*dir_ / "no-such-port").string());
    QVERIFY(!station_->openMainLink());
    QCOMPARE(dialogs_->messages, std::vector<std::string>{"Failed to Open COM Port"});
    QVERIFY(!station_->isDataConnectionOpen());
  }
};

}  // namespace tarsel

// QTEST_MAIN builds the application object that gives these tests an event loop for QtSerialPort
// and the timed waits.
QTEST_MAIN(tarsel::SerialPtyTest)
#include "serial_pty_test.moc"
