/*
 * Runs a Station's HTTP server on a real socket. The server serves files from the program's html
 * folder, and shutting the station down stops it and its threads. A port that cannot be bound
 * leaves no server and gives a single hint.
 */
#include <dirent.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "app/station.h"
#include "link/wifi/tcp_socket.h"
#include "support/http_client.h"
#include "support/scripted_dialogs.h"
#include "support/temp_dir.h"

namespace tarsel {
namespace {

// Counts one entry per thread under /proc/self/task, skipping "." and ".."; gives 0 when the
// folder cannot be opened.
int threadCount() {
  int n = 0;
  if (DIR* d = opendir("/proc/self/task")) {
    while (dirent* e = readdir(d))
      if (e->d_name[0] != '.') ++n;
    closedir(d);
  }
  return n;
}

// Whatever pause the shutdown asks for, this waits 1 ms to keep the test short.
void noPause(std::chrono::milliseconds) {
  std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

class StationHttpTest : public ::testing::Test {
 protected:
  // The program sits at dir/tarsel and the home is dir, so pages come from dir/html.
  StationHttpTest() : station(programPathsFor((dir / "tarsel").string(), dir.path().string() + "/"), dialogs) {
    std::filesystem::create_directories(dir / "html");
    test::writeFile(dir / "html" / "maps.htm", "<p>maps</p>");
  }

  test::TempDir dir;
  test::ScriptedDialogs dialogs;
  Station station;
};

TEST_F(StationHttpTest, ServesThePagesFolderOnTheConfiguredAddressAndStopsOnClose) {
  // Port 0 lets the system pick a free port, which port() reads back.
  station.profile().writeString("Settings", "HttpServer", "127.0.0.1:0");
  // Counted before the start, so that the comparison after shutDown shows every server thread has
  // ended.
  int before = threadCount();
  ASSERT_TRUE(station.startHttpServer());
  ASSERT_NE(station.httpServer(), nullptr);
  uint16_t port = station.httpServer()->port();
  // The upper-case request still finds maps.htm.
  EXPECT_EQ(test::get(port, "/MAPS.HTM").body, "<p>maps</p>");
  EXPECT_TRUE(dialogs.hints.empty());

  station.shutDown(noPause);
  EXPECT_FALSE(station.httpServer()->running());
  EXPECT_EQ(threadCount(), before);
  EXPECT_FALSE(test::HttpClient(port).connected());
}

TEST_F(StationHttpTest, APortInUseLeavesTheStationRunningAndSaysSoOnce) {
  // Whoever holds port 8001 on every address (this test or another program),
  // the station's default cannot have it.
  TcpSocket holder;
  holder.create(SOCK_STREAM);
  // The bind fails when something else already holds 8001; either way the port is taken, so the
  // error is ignored.
  try {
    holder.bind(TcpSocket::address(INADDR_ANY, 8001));
    holder.listen();
  } catch (const MySocketException&) {
  }
  EXPECT_FALSE(station.startHttpServer());
  EXPECT_EQ(station.httpServer(), nullptr);
  ASSERT_EQ(dialogs.hints.size(), 1u);
  // The station shows a hint rather than a message box, and keeps running.
  EXPECT_EQ(dialogs.hints[0].first, "HTTP server not started: port 8001 is in use");
  EXPECT_TRUE(dialogs.messages.empty());
  station.shutDown(noPause);
}

}  // namespace
}  // namespace tarsel
