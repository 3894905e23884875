/*
 * Drives a whole Station through fake serial ports, a recording WiFi datagram link, a recording
 * map page and scripted dialogs, and checks what reaches the operator, the links and the map. Each
 * fixture builds its station on a temporary data folder. The hooks it installs log connection
 * events by name, so tests can compare their order. Tests feed bytes with port().receive(), finish
 * writes with completeWrite() and read the last frame sent with written().
 */
#include "app/station.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "link/frames/command_table.h"
#include "link/frames/downlink_builders.h"
#include "link/serial/comm_config.h"
#include "support/downlink_capture.h"
#include "support/fake_recording_disk.h"
#include "support/fake_serial_port.h"
#include "support/path_echo.h"
#include "support/recording_map_page.h"
#include "support/scripted_dialogs.h"
#include "support/temp_dir.h"

namespace tarsel {
namespace {

using test::Bytes;

struct RecordingDatagrams : DatagramLink {
  // Keeps a copy of each datagram the command sender hands to the WiFi link.
  void send(std::span<const uint8_t> bytes) override { datagrams.emplace_back(bytes.begin(), bytes.end()); }
  std::vector<Bytes> datagrams;
};

class StationTest : public ::testing::Test {
 protected:
  StationTest()
      : station(programPathsFor((dir / "tarsel").string(), dir.path().string() + "/"), dialogs, Edition::English,
                maker.factory()) {
    station.setMapPage(map);
    station.commandSender().setDatagramLink(&wifi);
    // Each hook adds its name to events, so tests can check which connection steps ran and in what
    // order.
    DataConnectionHooks hooks;
    hooks.liveFlightOpened = [this] { events.push_back("live"); };
    hooks.becameIdle = [this] { events.push_back("idle"); };
    hooks.wifiClosed = [this] { events.push_back("wifi closed"); };
    hooks.stopPlaybackTimer = [this] { events.push_back("stop playback timer"); };
    hooks.endPlayback = [this] { events.push_back("end playback"); };
    station.dataConnection().setHooks(hooks);
    station.statePublisher().setRecordHandler([this](const AircraftState& s) { shown.push_back(s); });
  }

  test::FakeSerialPort& port() { return *maker.port; }
  // The last frame written to the port, or nothing when the port was never written.
  Bytes written() { return port().writes.empty() ? Bytes{} : port().writes.back(); }

  test::TempDir dir;
  test::ScriptedDialogs dialogs;
  test::FakeSerialPortMaker maker;
  // The station points at these, so they outlive it.
  test::RecordingMapPage map;
  RecordingDatagrams wifi;
  Station station;
  std::vector<std::string> events;
  std::vector<AircraftState> shown;
};

TEST_F(StationTest, APortThatWillNotOpenIsReportedAndTheLinkStaysClosed) {
  // Opening the main link ends any playback first, so "end playback" is logged even though the
  // port refuses to open.
  port().refuseOpen = true;
  EXPECT_FALSE(station.openMainLink());
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(dialogs.messages[0].text, "Failed to Open COM Port");
  EXPECT_EQ(dialogs.messages[0].icon, MessageIcon::Error);
  EXPECT_FALSE(station.isDataConnectionOpen());
  EXPECT_FALSE(station.flightLog().isReserved());
  EXPECT_EQ(events, std::vector<std::string>{"end playback"});
}

TEST_F(StationTest, OpensTheStoredPortWithTheStoredLineSettings) {
  ASSERT_TRUE(station.openMainLink());
  // With nothing stored, the main link uses /dev/ttyS0 and default line settings.
  EXPECT_EQ(port().openedPath, "/dev/ttyS0");
  EXPECT_EQ(port().openedSettings, SerialLineSettings{});
  station.closeDataConnection();

  // "com4" opens /dev/ttyS3: the COM number counts from 1 and the device number from 0.
  station.profile().writeString("Settings", "COMPORT", "com4");
  CommConfig config;
  config.setBaudRate(57600);
  config.setStopBits(CommConfig::kTwoStopBits);
  // Line settings are read from the profile again at each open.
  config.writeToProfile(station.profile());
  ASSERT_TRUE(station.openMainLink());
  EXPECT_EQ(port().openedPath, "/dev/ttyS3");
  EXPECT_EQ(port().openedSettings.baudRate, 57600u);
  EXPECT_EQ(port().openedSettings.stopBits, SerialLineSettings::StopBits::Two);
}

TEST_F(StationTest, AnOpenLinkLogsAndShowsStatusFrames) {
  ASSERT_TRUE(station.openMainLink());
  EXPECT_TRUE(station.isDataConnectionOpen());
  EXPECT_TRUE(station.flightLog().isReserved());
  EXPECT_EQ(events, (std::vector<std::string>{"end playback", "live"}));

  // setF32(4, ...) sets the latitude that latitude() reads back; each frame is logged and shown.
  port().receive(test::makeStatusFrame([](AircraftState& s) { s.setF32(4, 22.5f); }) +
                 test::makeStatusFrame([](AircraftState& s) { s.setF32(4, 22.6f); }) + test::bytesOf("$"));
  EXPECT_EQ(station.flightLog().count(), 2u);
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[1].latitude(), 22.6f);
  EXPECT_EQ(station.statePublisher().currentState().latitude(), 22.6f);
}

TEST_F(StationTest, CloseDataConnectionEndsTheSerialLinkQuietly) {
  ASSERT_TRUE(station.openMainLink());
  events.clear();
  station.closeDataConnection();  // the pending read ends as aborted
  EXPECT_FALSE(station.isDataConnectionOpen());
  EXPECT_FALSE(port().isOpen());
  EXPECT_FALSE(station.flightLog().isReserved());
  // Closing a live link stops the playback timer before it reports idle.
  EXPECT_EQ(events, (std::vector<std::string>{"stop playback timer", "idle"}));
  EXPECT_TRUE(dialogs.messages.empty());
  EXPECT_TRUE(dialogs.fatals.empty());
}

TEST_F(StationTest, OpeningOneSourceClosesTheOtherAndClearsTheTrack) {
  ASSERT_TRUE(station.openMainLink());
  port().receive(test::makeStatusFrame() + test::bytesOf("$"));
  // WiFi and serial are alternatives: opening WiFi closes the port, starts a new flight log and
  // clears the plane's track on the map once.
  station.openWifiDataConnection();
  EXPECT_FALSE(port().isOpen());
  EXPECT_TRUE(station.wifiOpen());
  EXPECT_TRUE(station.isDataConnectionOpen());
  EXPECT_TRUE(station.flightLog().isReserved());
  EXPECT_EQ(station.flightLog().count(), 0u);  // a fresh log for the new flight
  EXPECT_EQ(map.functions(), std::vector<std::string>{"clearlineStringplane"});

  events.clear();
  ASSERT_TRUE(station.openMainLink());
  EXPECT_FALSE(station.wifiOpen());
  // On switching back, WiFi is closed and idle is reported before the serial open ends playback
  // and goes live.
  EXPECT_EQ(events, (std::vector<std::string>{"wifi closed", "idle", "end playback", "live"}));

  station.closeDataConnection();
  station.openWifiDataConnection();
  station.closeDataConnection();
  EXPECT_FALSE(station.isDataConnectionOpen());
  EXPECT_FALSE(station.flightLog().isReserved());
}

TEST_F(StationTest, PlaybackTakesOverFromALinkAndOpeningALinkEndsIt) {
  std::string recording;
  for (int i = 0; i < 3; ++i) {
    AircraftState s = AircraftState::fromBytes(test::makeStatusFrame());
    s.setF32(4, 22.5f + i);
    // The checksum is sealed again after the latitude changes, so the record stays valid.
    s.sealChecksum();
    recording += std::string(reinterpret_cast<const char*>(s.bytes().data()), AircraftState::kSize);
  }
  // Three whole records plus "tail", 4 bytes that make no record; the file still opens, and a 5000
  // ms hint names the leftover.
  test::writeFile(dir / "flight.hj", recording + "tail");
  int alerts = 0;
  station.statePublisher().setAlertMonitor([&](const AircraftState&) { ++alerts; });

  ASSERT_TRUE(station.openMainLink());
  ASSERT_TRUE(station.openPlayback((dir / "flight.hj").string()));
  // Playback takes over, so the serial link and the data connection close.
  EXPECT_FALSE(port().isOpen());
  EXPECT_FALSE(station.isDataConnectionOpen());
  EXPECT_TRUE(station.playback().active());
  EXPECT_EQ(station.playback().count(), 3u);
  ASSERT_EQ(dialogs.hints.size(), 1u);
  EXPECT_NE(dialogs.hints[0].first.find("4 bytes that are not a whole record"), std::string::npos);
  EXPECT_EQ(dialogs.hints[0].second, 5000);
  // One next() hands the second record, latitude 22.5 + 1 = 23.5, to the handler.
  station.playback().next();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].latitude(), 23.5f);
  // Played records reach the record handler but not the alert monitor.
  EXPECT_EQ(alerts, 0);  // played records skip the alert monitor

  // A refused file: an error box naming it, nothing starts, the old playback ended.
  events.clear();
  // A file that cannot be opened still ends the running playback.
  EXPECT_FALSE(station.openPlayback((dir / "none.hj").string()));
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(dialogs.messages[0].icon, MessageIcon::Error);
  EXPECT_NE(dialogs.messages[0].text.find("none.hj"), std::string::npos);
  EXPECT_FALSE(station.playback().active());
  EXPECT_EQ(events, std::vector<std::string>{"end playback"});

  ASSERT_TRUE(station.openPlayback((dir / "flight.hj").string()));
  map.calls.clear();
  // Opening a link rewinds playback to record 0 and clears the track.
  ASSERT_TRUE(station.openMainLink());
  EXPECT_FALSE(station.playback().active());
  EXPECT_EQ(station.playback().cursor(), 0u);
  EXPECT_EQ(map.functions(), std::vector<std::string>{"clearlineStringplane"});
}

TEST_F(StationTest, AWifiPortHeldElsewhereIsNamedAndNothingOpensOrCloses) {
  // Another program holds the local port on loopback, which the link's bind
  // to every address collides with.
  const int holder = ::socket(AF_INET, SOCK_DGRAM, 0);
  ASSERT_GE(holder, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  // Port 0 on loopback: the system picks a free port, and getsockname reads it back.
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(::bind(holder, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  socklen_t size = sizeof address;
  ASSERT_EQ(::getsockname(holder, reinterpret_cast<sockaddr*>(&address), &size), 0);
  const uint16_t held = ntohs(address.sin_port);
  station.profile().writeString("Settings", "WifiPeer", "127.0.0.1:9");
  station.profile().writeString("Settings", "WifiLocalPort", std::to_string(held));

  // The failure is silent at start-up; only opening the WiFi connection tells the operator.
  EXPECT_FALSE(station.startWifiLink());  // start-up itself says nothing
  EXPECT_TRUE(dialogs.messages.empty());
  ASSERT_TRUE(station.openMainLink());
  events.clear();
  EXPECT_FALSE(station.openWifiDataConnection());
  ASSERT_EQ(dialogs.messages.size(), 1u);
  // The message names the port, the settings key and the system's reason.
  EXPECT_EQ(dialogs.messages[0].text, "Cannot open the WiFi data connection: local UDP port " + std::to_string(held) +
                                          " (\"Settings\"/\"WifiLocalPort\" in the settings file) cannot be used: " +
                                          std::strerror(EADDRINUSE) + ".");
  EXPECT_EQ(dialogs.messages[0].icon, MessageIcon::Error);
  EXPECT_FALSE(station.wifiOpen());
  EXPECT_TRUE(port().isOpen()) << "the open serial link stays";
  // No hook fires; the serial link opened before stays as it was.
  EXPECT_TRUE(events.empty());

  // Once the port is free, the next open takes it.
  ::close(holder);
  // The failed open holds nothing, so a later open binds the port once it is free.
  EXPECT_TRUE(station.openWifiDataConnection());
  EXPECT_TRUE(station.wifiOpen());
  EXPECT_EQ(station.wifiLink().localPort(), held);
  EXPECT_EQ(dialogs.messages.size(), 1u);
}

TEST_F(StationTest, ACommandGoesToEveryOpenLink) {
  const CommandFrame frame = plainCommand(148);
  station.sendCommand(frame);  // nothing open: dropped without a word
  EXPECT_TRUE(wifi.datagrams.empty());
  EXPECT_TRUE(dialogs.messages.empty());

  // WiFi datagrams go out through wifi, the link installed by the fixture.
  station.openWifiDataConnection();
  station.sendCommand(frame);
  ASSERT_EQ(wifi.datagrams.size(), 1u);
  EXPECT_EQ(wifi.datagrams[0], Bytes(frame.begin(), frame.end()));

  // The serial port opened under the WiFi connection: both get the frame.
  ASSERT_TRUE(station.serialLink().open("/dev/ttyS0", {}));
  station.sendCommand(frame);
  EXPECT_EQ(wifi.datagrams.size(), 2u);
  EXPECT_EQ(written(), Bytes(frame.begin(), frame.end()));

  station.closeDataConnection();
  station.sendCommand(frame);
  EXPECT_EQ(wifi.datagrams.size(), 2u);
  // Closing the connection closed both links, so the frame is dropped and the port's writes stay
  // at 1.
  EXPECT_EQ(port().writes.size(), 1u);
}

TEST_F(StationTest, AttitudeAlignmentIsRequestedOnTheSerialLinkOnly) {
  station.openWifiDataConnection();
  ASSERT_TRUE(station.serialLink().open("/dev/ttyS0", {}));
  station.serialLink().armRead();
  // The answer is queued for the question that "$SATEL$" raises.
  dialogs.answer(true);
  port().receive(test::bytesOf("$SATEL$"));
  ASSERT_EQ(dialogs.questions.size(), 1u);
  // Five tags queued: the first goes out at once, the rest from its completion.
  port().completeWrite();
  port().completeWrite();
  EXPECT_EQ(std::string(port().line.begin(), port().line.end()), "$SAHRS$SAHRS$SAHRS$SAHRS$SAHRS");
  // Only the serial link gets the alignment tags; nothing goes over WiFi.
  EXPECT_TRUE(wifi.datagrams.empty());
}

TEST_F(StationTest, ACommandAnsweredNoSendsNothing) {
  ASSERT_TRUE(station.openMainLink());
  dialogs.answer(false);
  // runCommand asks before sending; answering no writes nothing and returns false.
  EXPECT_FALSE(station.runCommand(*findCommand("Disable Engine")));
  EXPECT_TRUE(port().writes.empty());
  dialogs.answer(true);
  EXPECT_TRUE(station.runCommand(*findCommand("Disable Engine")));
  ASSERT_EQ(port().writes.size(), 1u);
  // Byte 5 holds the command's code, 124 for "Disable Engine".
  EXPECT_EQ(written()[5], 124);
}

// The point clicked on the map in target mode is where "FlyToPP" sends the
// aircraft (degrees x 10^7, latitude first as the page sends it), and its
// height goes back to the page with each "$DIN".
TEST_F(StationTest, TheClickedPointIsTheTargetOfFlyToPP) {
  ASSERT_TRUE(station.openMainLink());
  // The page message carries the latitude, longitude and height of the clicked point.
  station.mapHost().onPageMessage("5006;22.5,-113.25,40.5,");
  EXPECT_EQ(station.wifiLink().clickedPointHeight(), 40.5);
  ASSERT_TRUE(station.runCommand(*findCommand("FlyToPP")));
  const Bytes frame = written();
  ASSERT_GE(frame.size(), 23u);
  EXPECT_EQ(frame[5], 'Q');
  // Reads a little-endian signed 32-bit value at the given frame offset.
  auto le32 = [&](size_t at) {
    return int32_t(uint32_t(frame[at]) | uint32_t(frame[at + 1]) << 8 | uint32_t(frame[at + 2]) << 16 |
                   uint32_t(frame[at + 3]) << 24);
  };
  // 22.5 x 10^7 = 225000000 at offset 6, then -113.25 x 10^7 = -1132500000 at offset 10.
  EXPECT_EQ(le32(6), 225000000);
  EXPECT_EQ(le32(10), -1132500000);
}

// New points ask for the AP's own altitude once a status record told of new
// firmware; before any record the version is unknown and counts as old.
TEST_F(StationTest, NewPointsFollowTheFirmwareOfTheLastStatusRecord) {
  // No status record has come before the link opens, so this point is made for old firmware.
  station.mapHost().onPageMessage("1001;1,1,0,0,;");
  ASSERT_TRUE(station.openMainLink());
  AircraftState state;
  // Offset 96 holds the firmware version; 20910 counts as new, so the next point takes
  // kDefaultAltitude.
  state.setU16(96, 20910);
  // Logged directly, as a record arriving from the link would be.
  station.statePublisher().logState(state);
  station.mapHost().onPageMessage("1001;2,2,0,0,;");
  ASSERT_EQ(station.path().size(), 2u);
  EXPECT_EQ(station.path()[0].altitude, 100);
  EXPECT_EQ(station.path()[1].altitude, kDefaultAltitude);
  // Ctrl+Z comes to the station's map events.
  ASSERT_TRUE(station.mapEvents().undo());
  EXPECT_EQ(station.path().size(), 1u);
}

// The transfer over the station's own link: frames out through the open port,
// echoes and the AP's count back through the parser.
TEST_F(StationTest, APathUploadsOverTheOpenLink) {
  for (int i = 0; i < 2; ++i) {
    SkywayPoint p;
    p.latitude = 22.5 + i;
    p.longitude = 113.5;
    station.path().append(p);
  }
  // With no open connection, the upload is refused with kOpenConnectionFirstText, and a single
  // point cannot be sent either.
  EXPECT_FALSE(station.uploadPath());
  EXPECT_EQ(dialogs.messages.back().text, kOpenConnectionFirstText);
  EXPECT_FALSE(station.uploadPathPoint(0));
  ASSERT_TRUE(station.openMainLink());
  ASSERT_TRUE(station.uploadPath());
  // Echoes the point at index with its 1-based number, as the AP reports it.
  auto echo = [&](size_t index) { port().receive(pathEchoFrame(test::echoOf(station.path()[index], index + 1))); };
  // Each frame leaves the port before the next tick.
  auto tick = [&] {
    station.pathTick();
    if (port().writeOutstanding) port().completeWrite();
  };
  for (size_t i = 0; i < 2; ++i) {
    tick();
    Bytes frame = written();
    ASSERT_EQ(frame.size(), kCommandFrameSize);
    EXPECT_EQ(frame[5], 'S');
    // An 'S' frame carries the 1-based point number at byte 6.
    EXPECT_EQ(frame[6], i + 1);
    echo(i);
    // The matching echo marks the point checked.
    EXPECT_EQ(station.path()[i].checked, 1);
  }
  tick();
  // After the last point, a 'T' frame goes out.
  EXPECT_EQ(written()[5], 'T');
  // Offset 31 carries the AP's point count; 2 matches the two points sent, so the next tick ends
  // the upload in success.
  port().receive(test::makeStatusFrame([](AircraftState& s) { s.setU16(31, 2); }));
  tick();
  EXPECT_FALSE(station.pathTransfer().uploading());
  ASSERT_TRUE(station.pathTransfer().ended());
  EXPECT_TRUE(station.pathTransfer().ended()->success);
  EXPECT_EQ(dialogs.hints.back().first, "Path uploaded: 2 points confirmed by the AP");
  // With no upload the echo still marks its point.
  size_t writes = port().writes.size();
  // A download asks with a single 'R' frame.
  station.pathTransfer().downloadAndCheck();
  ASSERT_EQ(port().writes.size(), writes + 1);
  EXPECT_EQ(written()[5], 'R');
  echo(1);
  EXPECT_EQ(station.path()[1].checked, 1);
  // Only the echoed point is marked; point 0 keeps checked 0.
  EXPECT_EQ(station.path()[0].checked, 0);
}

TEST_F(StationTest, ClosingTheConnectionStopsAnUploadAtOnce) {
  station.path().append(SkywayPoint{});
  ASSERT_TRUE(station.openMainLink());
  ASSERT_TRUE(station.uploadPath());
  station.pathTick();
  // One frame is out and its write has completed.
  port().completeWrite();
  size_t writes = port().writes.size();
  // Closing mid-upload ends the upload and reports the closed connection in a message.
  station.closeDataConnection();
  EXPECT_FALSE(station.pathTransfer().uploading());
  ASSERT_FALSE(dialogs.messages.empty());
  EXPECT_NE(dialogs.messages.back().text.find("the data connection closed"), std::string::npos);
  station.pathTick();
  // A tick after the close writes nothing more.
  EXPECT_EQ(port().writes.size(), writes);
}

TEST_F(StationTest, StartUpReadsTheAddressListForTheNavPosBar) {
  // "%2C" in a name is decoded to a comma for display; items are numbered from kFirstAddressItem
  // in list order.
  station.profile().writeString("Options", "AddressName", "Cafe%2C Main,22.5,113.9,~`~Pier,1,2,~`~");
  station.readSettings();
  EXPECT_EQ(station.mapEvents().navPosTree().addresses,
            (std::vector<NavPosItem>{{"Cafe, Main", kFirstAddressItem}, {"Pier", kFirstAddressItem + 1}}));
  ASSERT_EQ(station.startupSettings().addresses.size(), 2u);
  EXPECT_EQ(station.startupSettings().addresses[0].name, "Cafe, Main");
}

// Closing while the disk refuses the recording: the close completes, and the
// operator is told how many records are lost and which file they belonged to.
// With everything written, closing says nothing.
TEST_F(StationTest, ClosingTellsOfRecordsTheDiskNeverTook) {
  for (bool full : {true, false}) {
    SCOPED_TRACE(full ? "full" : "space");
    test::ScriptedDialogs shown;
    test::TempDir home;
    test::FakeRecordingDisk disk;
    Station closing(programPathsFor((home / "tarsel").string(), home.path().string() + "/"), shown);
    closing.recorder().setDisk(disk);
    closing.recorder().setDrainLimit({2, std::chrono::milliseconds(1)});
    // A room of 0 refuses every write; kUnlimited takes everything.
    disk.room = full ? 0 : test::FakeRecordingDisk::kUnlimited;
    closing.startRecorder();
    // Three records are waiting when shutDown starts; with no room, all three are lost.
    for (int i = 0; i < 3; ++i) closing.recorder().enqueue(std::make_unique<AircraftState>());

    closing.shutDown([](std::chrono::milliseconds) { std::this_thread::sleep_for(std::chrono::milliseconds(1)); });
    // Shutdown finishes the recorder whether or not its records were written.
    EXPECT_TRUE(closing.recorder().finished());
    if (!full) {
      EXPECT_TRUE(shown.messages.empty());
      continue;
    }
    ASSERT_EQ(shown.messages.size(), 1u);
    EXPECT_EQ(shown.messages[0].icon, MessageIcon::Warning);
    // The warning gives the count and the recording's path under the home's "Hj" folder.
    EXPECT_EQ(shown.messages[0].text, "Recording failed: disk full. 3 records could not be written to " +
                                          home.path().string() + "/Hj/" + closing.recorder().fileName() +
                                          " and are lost.");
  }
}

// A photo data frame as the AP sends it: photo `number` at 113.96875, 22.5390625.
Bytes photoData(uint16_t number) {
  return test::makeFrame(DownlinkTag::Quza, [&](Bytes& f) {
    // Fields sit at offsets 5 (number), 7 and 11 (longitude, latitude), 15 (40 + number), and four
    // floats from 19.
    test::putU16(f, 5, number);
    test::putF32(f, 7, 113.96875f);
    test::putF32(f, 11, 22.5390625f);
    test::putI32(f, 15, 40 + number);
    test::putF32(f, 19, 1.5f);
    test::putF32(f, 23, -2.5f);
    test::putF32(f, 27, 0.5f);
    test::putF32(f, 31, 7.25f);
  });
}

std::string photoLine(uint16_t number) {
  char line[64];
  // The line the station is expected to write for photoData(number): number and 40 + number at
  // width 3, ending in CR LF.
  std::snprintf(line, sizeof line, "%3d  113.968750  22.539062 %3d 1.5 -2.5 28.6   7.2\r\n", number, 40 + number);
  return line;
}

// Over either link, each "$QUZA" leaves its line in the data folder's
// "PhotoData.txt" and its number on the panel.
TEST_F(StationTest, PhotoDataFromEitherLinkIsWrittenLineByLine) {
  std::vector<uint16_t> reported;
  station.downlinkDispatcher().hooks().photoDataReceived = [&](uint16_t n) { reported.push_back(n); };
  ASSERT_TRUE(station.openMainLink());
  // Two frames in one read produce two lines, in order.
  port().receive(photoData(1) + photoData(2) + test::bytesOf("$"));
  const std::string file = (dir / "PhotoData.txt").string();
  EXPECT_EQ(station.photoData().path(), file);
  EXPECT_EQ(test::readFile(file), photoLine(1) + photoLine(2));

  station.profile().writeString("Settings", "WifiPeer", "127.0.0.1:9");
  station.openWifiDataConnection();
  // Over WiFi, the bytes are received first and then parsed by drainAndParse.
  station.wifiLink().receiveBytes(photoData(3));
  station.wifiLink().drainAndParse();
  EXPECT_EQ(test::readFile(file), photoLine(1) + photoLine(2) + photoLine(3));
  EXPECT_EQ(reported, (std::vector<uint16_t>{1, 2, 3}));
  EXPECT_TRUE(dialogs.hints.empty());
  // Photo data only writes lines; the map gets only the track clear from the WiFi switch.
  EXPECT_EQ(map.functions(), std::vector<std::string>{"clearlineStringplane"}) << "no pin for photo data";
}

// The serial link checks the photo event's sum: a damaged one places no pin,
// and the good one behind it does.
TEST_F(StationTest, APhotoEventWithAWrongSumPlacesNoMarkOnTheSerialLink) {
  std::vector<uint16_t> taken;
  station.downlinkDispatcher().hooks().photoTaken = [&](uint16_t n) { taken.push_back(n); };
  ASSERT_TRUE(station.openMainLink());
  auto event = [](uint16_t number) {
    return test::makeFrame(DownlinkTag::Paed, [&](Bytes& f) {
      test::putU16(f, 5, number);
      test::putF32(f, 7, 113.5f);
      test::putF32(f, 11, 22.25f);
    });
  };
  Bytes damaged = event(4);
  // Flipping a bit of the last byte spoils the frame's sum.
  damaged.back() ^= 0x01;
  port().receive(damaged + event(5) + test::bytesOf("$"));
  // Only event 5 reaches the map, as setPic with its longitude, latitude and number as text.
  EXPECT_EQ(map.calls,
            (std::vector<test::RecordingMapPage::Call>{{"setPic", {"113.500000", "22.250000", "5.000000"}}}));
  EXPECT_EQ(taken, std::vector<uint16_t>{5});
  // The damaged frame counts as one checksum failure.
  EXPECT_EQ(station.downlinkParser().stats().checksumFailures, 1u);
}

// Two runs of the station on one data folder: each appends, nothing is rewritten.
TEST(StationPhotoData, TwoRunsAppendToTheSameFile) {
  test::TempDir dir;
  const std::string earlier = "  1  113.968750  22.539062  41 1.5 -2.5 28.6   7.2\r\n";
  test::writeFile(dir / "PhotoData.txt", earlier);
  for (uint16_t run : {2, 3}) {
    test::ScriptedDialogs dialogs;
    Station station(programPathsFor((dir / "tarsel").string(), dir.path().string() + "/"), dialogs);
    // No link is open; the parser is fed directly.
    station.downlinkParser().feed(photoData(run) + test::bytesOf("$"));
    EXPECT_TRUE(dialogs.hints.empty());
  }
  // The earlier line is kept, and each run's line is appended after it.
  EXPECT_EQ(test::readFile(dir / "PhotoData.txt"), earlier + photoLine(2) + photoLine(3));
}

// A data folder the station cannot write to: one hint for the run of lost
// lines, and a later frame writes once it can.
TEST(StationPhotoData, AnUnwritableFolderGivesOneHintAndIsTriedAgain) {
  test::TempDir dir;
  const std::filesystem::path home = dir / "home";
  test::ScriptedDialogs dialogs;
  // The home folder does not exist yet, so the file cannot be created.
  Station station(programPathsFor((dir / "tarsel").string(), home.string() + "/"), dialogs);
  station.downlinkParser().feed(photoData(1) + photoData(2) + test::bytesOf("$"));
  // Two lost lines give a single 5000 ms hint, not one per line.
  ASSERT_EQ(dialogs.hints.size(), 1u);
  EXPECT_EQ(dialogs.hints[0].first,
            photoDataFailureText(home.string() + "/PhotoData.txt", "No such file or directory"));
  EXPECT_EQ(dialogs.hints[0].second, 5000);
  EXPECT_TRUE(dialogs.messages.empty());

  std::filesystem::create_directory(home);
  // Once the folder exists the next frame is written; the lines lost before it are not.
  station.downlinkParser().feed(photoData(3) + test::bytesOf("$"));
  EXPECT_EQ(test::readFile(home / "PhotoData.txt"), photoLine(3));
  // A successful write adds no hint.
  EXPECT_EQ(dialogs.hints.size(), 1u);
}

TEST(StationMap, TheStationsMapIsTheHostWhichPassesCallsOnlyToAReadyPage) {
  test::TempDir dir;
  test::ScriptedDialogs dialogs;
  test::RecordingMapPage page;
  Station station(programPathsFor((dir / "tarsel").string(), dir.path().string() + "/"), dialogs);
  station.mapHost().setPage(page);
  SkywayPoint p;
  p.latitude = 22.5;
  p.longitude = 113.25;
  station.path().append(p);
  station.path().append(p);

  // Path changes made before the page is ready are not sent.
  station.currentPath().deleteFromMap();
  station.path().append(p);
  station.path().append(p);
  // A call before the page is ready returns false, and nothing reaches the page.
  EXPECT_FALSE(station.mapPage().call("setplanetomap", {}));
  EXPECT_TRUE(page.calls.empty());

  // The ready page gets the station's current path; later calls go through.
  station.mapHost().onPageMessage("1000;");
  EXPECT_EQ(page.functions(), (std::vector<std::string>{"delskyway", "setskyway", "setskyway"}));
  EXPECT_TRUE(station.mapPage().call("setplanetomap", {}));
  EXPECT_EQ(page.functions().back(), "setplanetomap");
}

}  // namespace
}  // namespace tarsel
