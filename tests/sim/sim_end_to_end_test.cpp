// The station's core against the real tarsel-sim process, over a pseudo-terminal
// and over UDP loopback: what an operator does first with a new aircraft.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <functional>
#include <numeric>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "app/station.h"
#include "config/compass_alignment.h"
#include "link/frames/command_decoder.h"
#include "link/frames/command_table.h"
#include "link/frames/downlink_builders.h"
#include "link/frames/downlink_parser.h"
#include "support/recording_map_page.h"
#include "support/recording_voice.h"
#include "support/scripted_dialogs.h"
#include "support/sim_process.h"
#include "support/temp_dir.h"
#include "voice/alert_monitor.h"

namespace tarsel {
namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

using test::freeUdpPort;
using test::SimProcess;
using test::TtySerialPort;

// Derives two fields from the point number, so each point's echo differs from the others': point 2
// gets 22 and 20 in the fourth and fifth fields, while the last two are the same for every point.
PathPointFrameFields pathPoint(uint8_t number, float latitude, float longitude) {
  return {number, latitude, longitude, int32_t(20 + number), uint16_t(number * 10), 150, 1};
}

// A station with its data in a temporary folder, and a way to let its links run.
class StationOnSim : public ::testing::Test {
 protected:
  // Builds the station on the temporary folder and registers two reply consumers. One keeps every
  // echo of a path point and the other keeps whole parameter replies, so the test can wait on the
  // growth of `echoed` and `parameters`.
  void makeStation(SerialPortFactory ports = {}) {
    station = std::make_unique<Station>(programPathsFor("/opt/tarsel/tarsel", dir.path().string()), dialogs,
                                        Edition::English, std::move(ports));
    echoes = station->replyConsumers().add(
        DownlinkTag::Setd, open, [this](std::span<const uint8_t> f) { echoed.emplace_back(f.begin(), f.end()); });
    // Over WiFi the station hands a "$PAR" on without testing its sum; this
    // test only takes the replies that arrived whole.
    parameterReplies = station->replyConsumers().add(DownlinkTag::Par, open, [this](std::span<const uint8_t> f) {
      // Keeps only 45-byte replies whose last byte equals sumBytes over the leading bytes; a
      // damaged reply is dropped rather than compared.
      if (f.size() == 45 && sumBytes(f, 0, 43) == f[44]) parameters.emplace_back(f.begin(), f.end());
    });
  }

  // Lets the links run until the condition holds; false after `limit`.
  bool pumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = 10s) {
    // Pumps, then checks, then sleeps 2 ms, until the deadline. A condition that holds right after
    // the last pump still returns true.
    for (auto deadline = Clock::now() + limit; Clock::now() < deadline;) {
      pump();
      if (done()) return true;
      std::this_thread::sleep_for(2ms);
    }
    return false;
  }

  const AircraftState& state() { return station->statePublisher().currentState(); }

  // What an operator does first: watch the status, upload a path and check its
  // echoes, write and read back the parameters, capture the sticks' centre.
  void flyTheFirstSession(bool resendLostEchoes) {
    // Waits for ten status records before reading the state, so the fields checked come from a
    // received frame.
    ASSERT_TRUE(pumpUntil([&] { return station->flightLog().count() >= 10; })) << "no status frames";
    EXPECT_TRUE(state().isValidFrame());
    EXPECT_EQ(state().apVersion(), 121018);
    EXPECT_GT(state().serialNumber(), 10000);

    // A path of three points: each echoed as it was sent, then the count.
    const PathPointFrameFields points[] = {pathPoint(1, 22.5420f, 113.9625f), pathPoint(2, 22.5421f, 113.9630f),
                                           pathPoint(3, 22.5416f, 113.9631f)};
    for (const auto& p : points) {
      const size_t before = echoed.size();
      bool confirmed = false;
      // When resending is on, each point gets up to ten sends with 2 s waits each; otherwise it
      // gets one. The wait compares against `before`, so an echo of any earlier send also counts.
      for (int attempt = 0; attempt < (resendLostEchoes ? 10 : 1) && !confirmed; ++attempt) {
        station->sendCommand(pathPointCommand(p));
        confirmed = pumpUntil([&] { return echoed.size() > before; }, 2s);
      }
      ASSERT_TRUE(confirmed) << "no echo of point " << int(p.pointNumber);
      // Checks the newest echo, which belongs to the point just sent because every earlier point
      // was already confirmed.
      expectEchoOf(p, echoed.back());
    }
    station->sendCommand(pathCountCommand(3));
    EXPECT_TRUE(pumpUntil([&] { return state().storedWaypointCount() == 3; }));

    // The parameters written come back in the reply's order.
    std::array<uint8_t, kParameterGroupSize> block;
    // Fills each byte with a different value (30, 33, 36, ...), so a byte landing at the wrong
    // reply position shows up as a mismatch.
    for (size_t k = 0; k < block.size(); ++k) block[k] = uint8_t(30 + 3 * k);
    station->sendCommand(parameterGroupCommand(block));
    // The group is written once; only the read is repeated until a whole reply arrives.
    for (int attempt = 0; attempt < (resendLostEchoes ? 10 : 1) && parameters.empty(); ++attempt) {
      station->sendCommand(plainCommand(kParameterReadCode));
      pumpUntil([&] { return !parameters.empty(); }, 2s);
    }
    ASSERT_FALSE(parameters.empty()) << "no parameter reply";
    for (size_t k = 0; k < block.size(); ++k)
      EXPECT_EQ(parameters.back()[kReplyByteOfBlockByte[k]], block[k]) << "block byte " << k;

    // A capture, confirmed with the station's own message.
    auto captured = [&] {
      for (const auto& m : dialogs.messages)
        if (m.text == " Neutral Position captured successfully") return true;
      return false;
    };
    for (int attempt = 0; attempt < (resendLostEchoes ? 10 : 1) && !captured(); ++attempt) {
      // Queues a Yes for the command's confirmation prompt before each run.
      dialogs.answer(true);
      ASSERT_TRUE(runCommand(*findCommand("Capture Transmitter Centre point(&N)"), dialogs, station->commandSender()));
      pumpUntil(captured, 2s);
    }
    EXPECT_TRUE(captured()) << "no confirmation";
    EXPECT_TRUE(dialogs.fatals.empty());
  }

  // The fields the station's path check compares, as the point went out.
  static void expectEchoOf(const PathPointFrameFields& p, const DownlinkBytes& e) {
    SCOPED_TRACE("point " + std::to_string(p.pointNumber));
    // The echo must be 31 bytes. The number is at byte 5, latitude at 6, longitude at 10, altitude
    // at 14 and snapshot at 18; memcpy reads these in host byte order.
    ASSERT_EQ(e.size(), 31u);
    float latitude, longitude;
    int32_t altitude, snapshot;
    std::memcpy(&latitude, &e[6], 4);
    std::memcpy(&longitude, &e[10], 4);
    std::memcpy(&altitude, &e[14], 4);
    std::memcpy(&snapshot, &e[18], 4);
    EXPECT_EQ(e[5], p.pointNumber);
    EXPECT_EQ(latitude, p.latitude);
    EXPECT_EQ(longitude, p.longitude);
    EXPECT_EQ(altitude, p.altitude);
    EXPECT_EQ(snapshot, p.snapshotLow);
    EXPECT_EQ(e[24], p.speedCode);
    // Circle time is two bytes, low first: 0x2C then 0x01 gives 300.
    EXPECT_EQ(e[25] | e[26] << 8, p.circleTime);
  }

  // The simulator saw the station's frames as the station built them.
  void expectLogged(const std::string& logPath) {
    const std::string log = test::readFile(logPath);
    size_t points = 0;
    // Starts the next search one past each match so every occurrence is counted once; at least
    // three path points must appear.
    for (size_t at = 0; (at = log.find("\"family\":\"path point\"", at)) != std::string::npos; ++at) ++points;
    EXPECT_GE(points, 3u);
    EXPECT_NE(log.find("\"family\":\"parameter group\""), std::string::npos);
    // The capture command must be logged as intact with its effect, and its $DOCAP answer must be
    // logged as sent.
    EXPECT_NE(log.find("\"code\":102,\"args\":[],\"intact\":true,\"effect\":\"stick centres captured\""),
              std::string::npos);
    EXPECT_NE(log.find("\"dir\":\"tx\",\"tag\":\"$DOCAP\""), std::string::npos);
  }

  test::TempDir dir;
  test::ScriptedDialogs dialogs;
  test::RecordingMapPage map;
  std::unique_ptr<Station> station;
  // Does nothing until connect() replaces it with the link's own pump.
  std::function<void()> pump = [] {};
  bool open = true;
  ReplyConsumers::Registration echoes, parameterReplies;
  std::vector<DownlinkBytes> echoed, parameters;
};

// The compass alignment on the station's reply consumers, open for the whole
// test, and every status text it showed, in order.
struct CompassOnStation {
  // The alignment sends its command frames through the station.
  explicit CompassOnStation(Station& station)
      : alignment([&station](std::span<const uint8_t> f) { station.sendCommand(f); }) {
    // Forwards every Par and magnetometer reply to the alignment, then records the status it ends
    // with.
    for (DownlinkTag tag : {DownlinkTag::Par, DownlinkTag::Mg1, DownlinkTag::Mg2, DownlinkTag::Mg3})
      registrations.push_back(
          station.replyConsumers().add(tag, open, [this, tag](std::span<const uint8_t> f) { handle(tag, f); }));
  }
  static int64_t nowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now().time_since_epoch()).count();
  }
  void handle(DownlinkTag tag, std::span<const uint8_t> f) {
    alignment.onFrame(tag, f);
    note();
  }
  void note() {
    // Appends only when the status changes, so `seen` holds the distinct statuses in the order
    // they appeared.
    if (seen.empty() || seen.back() != alignment.status()) seen.push_back(alignment.status());
  }
  void tick() {
    // Time-driven steps of the alignment are advanced with the current steady-clock time in
    // milliseconds.
    alignment.tick(nowMs());
    note();
  }
  bool saw(const std::string& text) const { return std::find(seen.begin(), seen.end(), text) != seen.end(); }

  bool open = true;
  CompassAlignment alignment;
  std::vector<ReplyConsumers::Registration> registrations;
  std::vector<std::string> seen;
};

// The lines of the simulator's log that match, as the text of each.
std::vector<std::string> logLines(const std::filesystem::path& log, const std::string& pattern) {
  std::vector<std::string> out;
  const std::string text = test::readFile(log);
  const std::regex re(pattern);
  // Splits on newlines; a final line without one runs to the end of the text, and the loop ends
  // when `at` passes the size.
  for (size_t at = 0, end; at < text.size(); at = end + 1) {
    end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(at, end - at);
    if (std::regex_search(line, re)) out.push_back(std::move(line));
  }
  return out;
}
double logTime(const std::string& line) {
  // stod stops at the comma after the number, so a line starting {"t":1.250, gives 1.25.
  return std::stod(line.substr(line.find("\"t\":") + 4));
}

class SimOverPty : public StationOnSim {
 protected:
  // Starts the simulator on a pty and opens the station's main link on it.
  void connect(std::vector<std::string> extra = {}) {
    // The simulator is given a fixed seed of 11 and creates `link` in the temporary folder; the
    // first session test checks that stopping it removes that link.
    const std::string link = (dir / "ap").string();
    std::vector<std::string> args = {"--pty", link, "--log", (dir / "sim.log").string(), "--seed", "11"};
    args.insert(args.end(), extra.begin(), extra.end());
    const std::string ready = sim.start(args);
    // rfind(prefix, 0) == 0 is a starts-with test on the simulator's ready line.
    ASSERT_EQ(ready.rfind("tarsel-sim ready: pty " + link + " -> /dev/pts/", 0), 0u) << ready;
    // The factory keeps a raw pointer to the port it hands to the station, so `pump` can drive it
    // later.
    makeStation([this](SerialPortEvents& events) {
      auto made = std::make_unique<TtySerialPort>(events);
      port = made.get();
      return made;
    });
    // The serial port name must be in the profile before the main link is opened, since the link
    // is opened on that name.
    ASSERT_TRUE(station->profile().writeString("Settings", "COMPORT", link));
    ASSERT_TRUE(station->openMainLink());
    pump = [this] { port->pump(); };
  }

  SimProcess sim;
  TtySerialPort* port = nullptr;
};

TEST_F(SimOverPty, TheStationFliesItsFirstSession) {
  connect();
  flyTheFirstSession(false);
  // A clean pseudo-terminal must give no checksum failures.
  EXPECT_EQ(station->downlinkParser().stats().checksumFailures, 0u);
  station->closeDataConnection();
  EXPECT_EQ(sim.stop(), 0) << "exits cleanly on SIGTERM";
  // symlink_status is used so that a dangling link would still count as present.
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(dir / "ap"))) << "the link is removed";
  expectLogged((dir / "sim.log").string());
}

TEST_F(SimOverPty, ParameterTableArrivesAsAByteIdenticalParameterSetFile) {
  test::TempDir elsewhere;
  std::string table;
  for (int line = 0, value = 0; line < 8; ++line) {
    // Eight lines of 6, 9, 10, 10, 10, 10, 11 and 12 values, 78 in all, each value (n * 37) % 256,
    // separated by single spaces and ended with CR LF. The saved file must match these bytes
    // exactly.
    const int count = std::array{6, 9, 10, 10, 10, 10, 11, 12}[size_t(line)];
    for (int i = 0; i < count; ++i, ++value) table += (i ? " " : "") + std::to_string((value * 37) % 256);
    table += "\r\n";
  }
  test::writeFile(elsewhere / "table.txt", table);
  connect({"--parameter-table", (elsewhere / "table.txt").string()});
  const auto saved = dir / "ParameterSet.txt";
  ASSERT_FALSE(std::filesystem::exists(saved));
  // Nothing comes before the station has said something.
  station->sendCommand(plainCommand(kParameterReadCode));
  ASSERT_TRUE(pumpUntil([&] { return std::filesystem::exists(saved); }));
  EXPECT_EQ(test::readFile(saved), table);
  ASSERT_FALSE(dialogs.messages.empty());
  EXPECT_EQ(dialogs.messages.back().text, "Parameter is successfuly Saved!");
}

// NMEA sentences mixed into the line make records with 0 satellites, control
// mode 0 and engine 0: the monitor hears only the status frames.
TEST_F(SimOverPty, VoiceAlertsForAGpsLossAndADisabledRemoteControl) {
  connect({"--nmea", "--gps-loss-at", "5"});
  test::RecordingVoice voice;
  VoiceSettings settings;
  settings.rcState = settings.umState = settings.zhuanSuState = settings.gpsStarState = settings.highState = true;
  // The monitor reads the station's startup fenPin setting each time it needs it.
  AlertMonitor monitor(voice, settings, [this] { return station->startupSettings().fenPin; });
  station->statePublisher().setAlertMonitor([&monitor](const AircraftState& s) { monitor.onState(s); });
  auto times = [&voice](const std::string& text) { return std::count(voice.said.begin(), voice.said.end(), text); };
  size_t nmeaRecords = 0;
  // Records without a tag are the ones made from NMEA sentences, counted to show they keep
  // arriving.
  station->statePublisher().setRecordHandler([&nmeaRecords](const AircraftState& s) { nmeaRecords += !s.hasTag(); });

  ASSERT_TRUE(pumpUntil([&] { return times(",GPS Satellites is 3") > 0; }, 15s));
  // Frames with 3 satellites go on coming, and NMEA records between them.
  const size_t nmeaBefore = nmeaRecords;
  // A condition that never holds just lets 2 s pass. The announcement must still have been made
  // only once although frames kept coming.
  pumpUntil([] { return false; }, 2s);
  EXPECT_GT(nmeaBefore, 0u);
  EXPECT_EQ(times(",GPS Satellites is 3"), 1);

  dialogs.answer(true);
  ASSERT_TRUE(runCommand(*findCommand("Disable   RC "), dialogs, station->commandSender()));
  ASSERT_TRUE(pumpUntil([&] { return times(",RC Disable") > 0; }, 5s));
  pumpUntil([] { return false; }, 1s);
  EXPECT_EQ(times(",RC Disable"), 1);
  // One RC Able comes from the first status frame, and the disable adds exactly one RC Disable.
  EXPECT_EQ(times(",RC Able"), 1);  // the first frame's
  // The NMEA records carry 0 satellites and engine 0, yet no such alert is heard, because only
  // status frames reach the monitor.
  EXPECT_EQ(times(",GPS Satellites is 0"), 0);
  EXPECT_EQ(times(",Engine Off"), 0);
  // The handler captures `monitor` by reference, so it is detached before `monitor` goes out of
  // scope.
  station->statePublisher().setAlertMonitor(nullptr);
}

TEST_F(SimOverPty, CorruptBytesAreSurvived) {
  connect({"--corrupt", "0.003"});
  flyTheFirstSession(true);
  EXPECT_GT(station->downlinkParser().stats().checksumFailures, 0u);
  // Whatever the corruption, every record that reached the flight log must be a valid frame.
  for (const AircraftState& s : station->flightLog().records()) EXPECT_TRUE(s.isValidFrame());
  EXPECT_NE(test::readFile(dir / "sim.log").find("\"corrupted\":"), std::string::npos);
}

class SimOverUdp : public StationOnSim {
 protected:
  // The station listens before the simulator starts, so it hears its first frames.
  void connect(std::vector<std::string> extra = {}) {
    const uint16_t stationPort = freeUdpPort(), simPort = freeUdpPort();
    makeStation();
    ASSERT_TRUE(station->profile().writeString("Settings", "WifiPeer", "127.0.0.1:" + std::to_string(simPort)));
    ASSERT_TRUE(station->profile().writeInt("Settings", "WifiLocalPort", stationPort));
    // The Wi-Fi link is started on the local port before the simulator runs, so the simulator's
    // first frames have a listener.
    ASSERT_TRUE(station->startWifiLink());
    std::vector<std::string> args = {"--udp",
                                     "--listen",
                                     "127.0.0.1:" + std::to_string(simPort),
                                     "--station",
                                     "127.0.0.1:" + std::to_string(stationPort),
                                     "--log",
                                     (dir / "sim.log").string()};
    args.insert(args.end(), extra.begin(), extra.end());
    const std::string ready = sim.start(args);
    // The ready line must name the port the simulator listens on and the station's port it sends
    // to.
    ASSERT_EQ(ready.rfind("tarsel-sim ready: udp listening on 127.0.0.1:" + std::to_string(simPort), 0), 0u) << ready;
    EXPECT_NE(ready.find("sending to 127.0.0.1:" + std::to_string(stationPort)), std::string::npos) << ready;
    station->openWifiDataConnection();
    // Over UDP, pumping means draining the Wi-Fi link's received datagrams through the parser.
    pump = [this] { station->wifiLink().drainAndParse(); };
  }

  SimProcess sim;
};

TEST_F(SimOverUdp, TheStationFliesItsFirstSession) {
  connect();
  flyTheFirstSession(false);
  station->closeDataConnection();
  EXPECT_EQ(sim.stop(), 0);
  expectLogged((dir / "sim.log").string());
}

TEST_F(SimOverUdp, CorruptBytesAreSurvived) {
  connect({"--corrupt", "0.003"});
  flyTheFirstSession(true);
  for (const AircraftState& s : station->flightLog().records()) EXPECT_TRUE(s.isValidFrame());
  EXPECT_NE(test::readFile(dir / "sim.log").find("\"corrupted\":"), std::string::npos);
}

// A camera that takes a photo every second, for five seconds: each photo's
// pin on the map and its line in "PhotoData.txt", numbered from 1 upwards.
TEST_F(SimOverUdp, PhotosReachTheMapAndThePhotoDataFile) {
  connect({"--photo-every", "1"});
  station->setMapPage(map);
  // Five seconds at one photo per second; the bounds below allow four to six photos, for timing at
  // either end.
  pumpUntil([] { return false; }, 5s);
  EXPECT_EQ(sim.stop(), 0);
  // Pumps once more after the simulator stops, to take datagrams already sent.
  pumpUntil([] { return false; }, 200ms);  // what was still on its way

  const std::string text = test::readFile(dir / "PhotoData.txt");
  std::vector<std::string> lines;
  // Splits on CR LF and drops any text after the last CR LF, so the size check below catches a
  // line without that ending.
  for (size_t at = 0, end; (end = text.find("\r\n", at)) != std::string::npos; at = end + 2)
    lines.push_back(text.substr(at, end - at));
  EXPECT_EQ(text.size(), std::accumulate(lines.begin(), lines.end(), size_t(0),
                                         [](size_t n, const std::string& l) { return n + l.size() + 2; }))
      << "every line ends with CR LF";
  EXPECT_GE(lines.size(), 4u);
  EXPECT_LE(lines.size(), 6u);
  ASSERT_EQ(map.calls.size(), lines.size()) << "one pin per photo";

  // Each line holds a right-aligned photo number, two coordinates with six decimals, an integer
  // and four values with one decimal.
  const std::regex wellFormed(
      R"( *(\d+) +(-?\d+\.\d{6}) +(-?\d+\.\d{6}) +-?\d+ -?\d+\.\d -?\d+\.\d +-?\d+\.\d +-?\d+\.\d)");
  for (size_t i = 0; i < lines.size(); ++i) {
    SCOPED_TRACE(lines[i]);
    std::smatch field;
    ASSERT_TRUE(std::regex_match(lines[i], field, wellFormed));
    EXPECT_EQ(field[1], std::to_string(i + 1));
    // Each pin is a setPic call with the line's two coordinates and the photo number written with
    // six decimals, such as 1.000000.
    EXPECT_EQ(map.calls[i],
              (test::RecordingMapPage::Call{"setPic", {field[2], field[3], std::to_string(i + 1) + ".000000"}}));
  }
  EXPECT_TRUE(dialogs.hints.empty());
}

// --serial on a terminal device: here the far end of a pseudo-terminal this test
// holds, as a USB serial adapter's would be the aircraft's radio.
TEST(SimOverSerialDevice, SendsStatusAndAnswersCommands) {
  // Opens a non-blocking pseudo-terminal master; the simulator opens the matching slave device as
  // if it were a serial adapter.
  const int master = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
  ASSERT_GE(master, 0);
  ASSERT_EQ(grantpt(master), 0);
  ASSERT_EQ(unlockpt(master), 0);
  const std::string device = ptsname(master);
  SimProcess sim;
  const std::string ready = sim.start({"--serial", device, "--baud", "57600"});
  ASSERT_EQ(ready, "tarsel-sim ready: serial " + device + " at 57600 baud");

  struct Sink : DownlinkFrameSink {
    void onFrame(DownlinkTag tag, std::span<const uint8_t>, uint64_t) override { tags.push_back(tag); }
    std::vector<DownlinkTag> tags;
  } sink;
  DownlinkParser parser(sink);
  auto seen = [&](DownlinkTag tag) { return std::count(sink.tags.begin(), sink.tags.end(), tag); };
  auto readFor = [&](std::chrono::milliseconds limit, const std::function<bool()>& done) {
    for (auto deadline = Clock::now() + limit; Clock::now() < deadline && !done();) {
      uint8_t buffer[1024];
      // The non-blocking read returns no bytes when nothing is waiting, and the loop then sleeps 2
      // ms.
      const ssize_t n = read(master, buffer, sizeof buffer);
      if (n > 0)
        parser.feed({buffer, size_t(n)});
      else
        std::this_thread::sleep_for(2ms);
    }
    return done();
  };
  EXPECT_TRUE(readFor(5s, [&] { return seen(DownlinkTag::Stp) >= 5; }));
  const CommandFrame read = plainCommand(kParameterReadCode);
  ASSERT_EQ(write(master, read.data(), read.size()), ssize_t(read.size()));
  // Exactly one parameter reply must answer the single read command written raw to the terminal.
  EXPECT_TRUE(readFor(5s, [&] { return seen(DownlinkTag::Par) == 1; }));
  EXPECT_EQ(parser.stats().checksumFailures, 0u);
  EXPECT_EQ(sim.stop(), 0);
  close(master);
}

// Horizontal, Vertical and Save against the real simulator: the step frames
// and the reads half a second later in its log, the rings filling, one end code.
TEST_F(SimOverPty, CompassAlignmentBothStepsAndSave) {
  connect();
  CompassOnStation c(*station);
  // Ticks the alignment on every poll so its timed steps move while the link is pumped.
  auto drive = [&](const std::function<bool()>& done, std::chrono::milliseconds limit = 10s) {
    return pumpUntil(
        [&] {
          c.tick();
          return done();
        },
        limit);
  };
  ASSERT_TRUE(c.alignment.press(CompassButton::Horizontal, c.nowMs()));
  ASSERT_TRUE(drive([&] { return c.alignment.xySamples().size() >= 8; }));
  EXPECT_TRUE(c.saw("Horizontal Alignment Mode"));
  EXPECT_EQ(c.alignment.step(), 1);
  // The status counts XY samples, with two spaces before the ZY count.
  EXPECT_EQ(c.alignment.status(), "XY=" + std::to_string(c.alignment.xySamples().size()) + "  ZY=0");

  ASSERT_TRUE(c.alignment.press(CompassButton::Vertical, c.nowMs()));
  ASSERT_TRUE(drive([&] { return c.alignment.zySamples().size() >= 8; }));
  EXPECT_TRUE(c.saw("Vertical Alignment Mode"));
  EXPECT_EQ(c.alignment.step(), 2);
  EXPECT_TRUE(c.alignment.hasPlotValues());

  ASSERT_TRUE(c.alignment.press(CompassButton::Save, c.nowMs()));
  ASSERT_TRUE(drive([&] { return c.alignment.status() == "Save Alignment Successful"; }));
  EXPECT_TRUE(c.alignment.xySamples().empty());
  EXPECT_TRUE(c.alignment.zySamples().empty());
  EXPECT_EQ(c.alignment.step(), 0);
  drive([] { return false; }, 700ms);
  station->closeDataConnection();
  EXPECT_EQ(sim.stop(), 0);

  const auto log = dir / "sim.log";
  // The log must show exactly one received end code 200 and three step frames, [9,87], [9,88] and
  // [9,89], in that order.
  EXPECT_EQ(logLines(log, R"("dir":"rx".*"code":200,)").size(), 1u);
  const auto steps = logLines(log, R"("dir":"rx".*"code":105,"args":\[9,(87|88|89)\])");
  const auto reads = logLines(log, R"("dir":"rx".*"code":104,)");
  ASSERT_EQ(steps.size(), 3u);
  ASSERT_EQ(reads.size(), 3u);
  EXPECT_NE(steps[0].find("[9,87]"), std::string::npos);
  EXPECT_NE(steps[1].find("[9,88]"), std::string::npos);
  EXPECT_NE(steps[2].find("[9,89]"), std::string::npos);
  for (size_t i = 0; i < 3; ++i) {
    // Pairs the i-th step with the i-th read: each read must follow its step by 0.45 s to under
    // 1.5 s.
    const double gap = logTime(reads[i]) - logTime(steps[i]);
    EXPECT_GE(gap, 0.45) << i;
    EXPECT_LT(gap, 1.5) << i;
  }
}

// Damaged sample frames never become samples: never more than the whole ones sent.
TEST_F(SimOverPty, CompassSamplesSurviveCorruption) {
  connect({"--corrupt", "0.02"});
  CompassOnStation c(*station);
  ASSERT_TRUE(c.alignment.press(CompassButton::Horizontal, c.nowMs()));
  bool stepped = pumpUntil(
      [&] {
        c.tick();
        // A damaged reply can leave the alignment idle outside step 1, so Horizontal is pressed
        // again whenever it is not waiting.
        if (!c.alignment.waiting() && c.alignment.step() != 1) c.alignment.press(CompassButton::Horizontal, c.nowMs());
        return c.alignment.xySamples().size() >= 30;
      },
      20s);
  ASSERT_TRUE(stepped);
  station->closeDataConnection();
  EXPECT_EQ(sim.stop(), 0);
  const auto log = dir / "sim.log";
  const auto sent = logLines(log, R"("dir":"tx","tag":"\$MG2")");
  size_t whole = 0;
  for (const auto& l : sent) whole += l.find("\"corrupted\"") == std::string::npos;
  // Samples can only come from intact MG2 frames, so there can be no more samples than intact
  // frames sent.
  EXPECT_LE(c.alignment.xySamples().size(), whole);
  // At least one sample frame must have been damaged, or the test proves nothing.
  EXPECT_LT(whole, sent.size()) << "no sample was damaged";
}

// The simulator ignores every step: Horizontal ends not running, never saved.
TEST_F(SimOverPty, ALostCompassStepIsNeverASuccess) {
  connect({"--lose-writes", "1"});
  CompassOnStation c(*station);
  ASSERT_TRUE(c.alignment.press(CompassButton::Horizontal, c.nowMs()));
  EXPECT_TRUE(pumpUntil([&] {
    c.tick();
    return c.alignment.status() == "Compass alignment is not running";
  }));
  EXPECT_FALSE(c.saw("Save Alignment Successful"));
  EXPECT_EQ(c.alignment.step(), 0);
  station->closeDataConnection();
  sim.stop();
  // With every write lost, the simulator logs exactly one lost compass step.
  EXPECT_EQ(logLines(dir / "sim.log", R"("effect":"lost: compass step")").size(), 1u);
}

// Each Settings command: Yes sends its code once, No nothing; the captures are
// confirmed in their own words; Adjust Transmitter hints while the sticks sweep.
TEST_F(SimOverPty, EachSettingsCommandAgainstTheAp) {
  connect();
  ASSERT_TRUE(pumpUntil([&] { return station->flightLog().count() >= 3; }));
  struct Case {
    const char* label;
    int code;
    const char* confirmation;  // "" for none
  };
  const Case cases[] = {
      {"Zero Gyro(&G)", 100, ""},
      {"Capture Transmitter Centre point(&N)", 102, " Neutral Position captured successfully"},
      {"Adjust Transmitter(&C)", 117, ""},
      {"Alignment", 144, ""},
      {"Capture Roll", 145, "Steadicam Roll captured successfully"},
      {"Capture Pitch", 146, "Steadicam Pitch captured successfully"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.label);
    const CommandEntry* entry = findCommand(k.label);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->code, k.code);
    // Commands with a prompt are first answered No, which must return false and send nothing; then
    // a Yes is queued for the real run.
    if (!entry->prompt.empty()) {
      dialogs.answer(false);
      EXPECT_FALSE(runCommand(*entry, dialogs, station->commandSender()));
      dialogs.answer(true);
    }
    // The message count is noted beforehand so that only a confirmation caused by this command is
    // waited for.
    const size_t shown = dialogs.messages.size();
    ASSERT_TRUE(runCommand(*entry, dialogs, station->commandSender()));
    if (*k.confirmation) {
      EXPECT_TRUE(pumpUntil([&] { return dialogs.messages.size() > shown; }, 3s));
      ASSERT_EQ(dialogs.messages.size(), shown + 1);
      EXPECT_EQ(dialogs.messages.back().text, k.confirmation);
    }
    if (k.code == 117) {
      ASSERT_FALSE(dialogs.hints.empty());
      EXPECT_EQ(dialogs.hints.back(),
                std::make_pair(
                    std::string("Collecting rocker trip, please shake the two operating rod to maximum stroke"), 5000));
      // Starting low at 255 and high at 0 lets the first rudder reading set both; the sticks must
      // sweep at least 60 apart.
      int low = 255, high = 0;
      pumpUntil(
          [&] {
            low = std::min<int>(low, state().rudder());
            high = std::max<int>(high, state().rudder());
            return high - low >= 60;
          },
          3s);
      EXPECT_GE(high - low, 60) << "the sticks did not sweep";
    }
  }
  pumpUntil([] { return false; }, 300ms);
  station->closeDataConnection();
  EXPECT_EQ(sim.stop(), 0);
  // Each code must be received exactly once. Together with the No answers above, this shows a
  // refused prompt sends nothing.
  for (const Case& k : cases)
    EXPECT_EQ(logLines(dir / "sim.log", "\"dir\":\"rx\".*\"code\":" + std::to_string(k.code) + ",").size(), 1u)
        << k.label;
  // Only Adjust Transmitter gives a hint in the whole run.
  EXPECT_EQ(dialogs.hints.size(), 1u);
}

// Over UDP the reply comes unchecked: no damaged one moves the step or the status.
TEST_F(SimOverUdp, DamagedCompassRepliesChangeNothing) {
  connect({"--corrupt", "0.02"});
  CompassOnStation c(*station);
  ASSERT_TRUE(c.alignment.press(CompassButton::Horizontal, c.nowMs()));
  ASSERT_TRUE(pumpUntil(
      [&] {
        c.tick();
        if (!c.alignment.waiting() && c.alignment.step() != 1) c.alignment.press(CompassButton::Horizontal, c.nowMs());
        // A damaged reply can leave the alignment outside step 1, so Horizontal is pressed again
        // until step 1 is reached.
        return c.alignment.step() == 1;
      },
      20s));
  // Presses Horizontal up to 30 times, 700 ms apart, until the alignment has counted a damaged
  // reply.
  for (int i = 0; i < 30 && c.alignment.damagedReplies() == 0; ++i) {
    ASSERT_TRUE(c.alignment.press(CompassButton::Horizontal, c.nowMs()));
    pumpUntil(
        [&] {
          c.tick();
          return false;
        },
        700ms);
  }
  EXPECT_GT(c.alignment.damagedReplies(), 0);
  EXPECT_EQ(c.alignment.step(), 1);
  // Every status seen must be empty, the horizontal mode text or an XY count; no other status came
  // from a damaged reply.
  for (const std::string& s : c.seen)
    EXPECT_TRUE(s.empty() || s == "Horizontal Alignment Mode" || s.rfind("XY=", 0) == 0) << s;
  station->closeDataConnection();
  sim.stop();
}

}  // namespace
}  // namespace tarsel
