/*
 * Runs a real HttpServer on a loopback port chosen by the system, over a temporary root that holds
 * pages, scripts and symlinks, with a secret file just outside it. The tests talk to it through
 * the test HTTP client. They cover escapes from the root, case-insensitive lookup, redirects,
 * keep-alive, CGI programs and their limits, connection limits, deadlines and stopping.
 * threadCount and the process checks read /proc, so these tests assume Linux.
 */
#include "map/http_server.h"

#include <dirent.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "map/http_response.h"
#include "support/http_client.h"
#include "support/temp_dir.h"

namespace tarsel {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using test::get;
using test::HttpAnswer;
using test::HttpClient;

// This text sits outside the root, and no answer body may ever contain it.
constexpr const char* kSecret = "secret outside the root";

int threadCount() {
  int n = 0;
  // Each thread of this process has an entry here. Names starting with a dot are the . and ..
  // entries, and 0 is returned if the folder cannot be opened.
  if (DIR* d = opendir("/proc/self/task")) {
    while (dirent* e = readdir(d))
      if (e->d_name[0] != '.') ++n;
    closedir(d);
  }
  return n;
}

void writeScript(const fs::path& path, const std::string& text, bool executable = true) {
  test::writeFile(path, text);
  fs::permissions(path, executable ? fs::perms::owner_all : fs::perms::owner_read | fs::perms::owner_write);
}

// A process that is gone, or a zombie no one has reaped yet: not running.
bool runningNow(pid_t pid) {
  // Signal 0 sends nothing; the call only checks that the process exists and may be signalled.
  if (::kill(pid, 0) != 0) return false;
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  std::getline(stat, line);
  // The state letter comes after the last ')' and a space, because the command name in parentheses
  // may itself hold ')'. In "123 (sh) Z" the ')' is at 7 and the letter at 9. An unreadable or
  // short line counts as running.
  size_t close = line.rfind(')');
  return close == std::string::npos || line.size() < close + 3 || line[close + 2] != 'Z';
}

// A killed process takes a moment to end: still running two seconds on, it was
// not killed.
bool running(pid_t pid) {
  for (int i = 0; i < 200 && runningNow(pid); ++i) std::this_thread::sleep_for(10ms);
  return runningNow(pid);
}

class HttpServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // out.txt and outdir are symlinks leading out of the root to the secret, while inside.htm
    // points within it. hidden.blsp is a file no request may read.
    root = dir / "root";
    fs::create_directories(root / "Sub");
    test::writeFile(dir / "x.txt", kSecret);
    test::writeFile(root / "maps.htm", "<p>maps</p>");
    test::writeFile(root / "petrel.html", "<p>petrel</p>");
    test::writeFile(root / "Sub" / "map.js", "var x = 1;");
    test::writeFile(root / "style.css", "p{}");
    test::writeFile(root / "tile.png", std::string("\x89PNG\r\n", 6));
    test::writeFile(root / "data.bin", "bin");
    test::writeFile(root / "hidden.blsp", "never");
    fs::create_symlink(dir / "x.txt", root / "out.txt");
    fs::create_directory_symlink(dir.path(), root / "outdir");
    fs::create_symlink("maps.htm", root / "inside.htm");
  }

  void start(HttpServerConfig config = {}) {
    config.root = root.string();
    config.address = INADDR_LOOPBACK;
    // Port 0 lets the system pick a free port, and the real one is read back afterwards.
    config.port = 0;
    server = std::make_unique<HttpServer>(config);
    ASSERT_TRUE(server->start()) << server->error();
    port = server->port();
  }

  test::TempDir dir;
  fs::path root;
  std::unique_ptr<HttpServer> server;
  uint16_t port = 0;
};

TEST_F(HttpServerTest, TargetsLeavingTheRootNeverGetTheFile) {
  start();
  struct Case {
    const char* target;
    int status;
  } cases[] = {
      {"/../x.txt", 404},        {"/%2e%2e/x.txt", 404}, {"/a/..%2fx.txt", 404}, {"/a%5c..%5cx.txt", 404},
      {"//etc/ld.so.conf", 404}, {"/out.txt", 404},      {"/outdir/x.txt", 404}, {"/a%00.txt", 400},
      {"/%zz.txt", 400},         {"/Sub", 302},          {"/..\\x.txt", 404},    {"/hidden.BLSP", 0},
  };
  // Encoded dots, encoded slashes, backslashes, a doubled leading slash and symlinks out of the
  // root all end in 404. Bad escapes and NUL end in 400, and /Sub is a folder, so it redirects.
  // The .blsp file, asked for in other case, is expected to give status 0, and its text never
  // appears.
  for (const Case& c : cases) {
    HttpAnswer a = get(port, c.target);
    EXPECT_EQ(a.status, c.status) << c.target;
    EXPECT_EQ(a.body.find(kSecret), std::string::npos) << c.target;
    EXPECT_EQ(a.body.find("never"), std::string::npos) << c.target;
  }
}

TEST_F(HttpServerTest, FilesAreFoundWithoutRegardToCaseWithTheirTypes) {
  start();
  struct Case {
    const char* target;
    const char* body;
    const char* type;
  } cases[] = {
      {"/MAPS.HTM", "<p>maps</p>", "text/html"},
      {"/sub/MAP.JS", "var x = 1;", "text/javascript"},
      {"/Sub/map.js?v=2", "var x = 1;", "text/javascript"},
      {"/style.css", "p{}", "text/css"},
      {"/tile.png", "\x89PNG\r\n", "image/png"},
      {"/data.bin", "bin", "application/octet-stream"},
      {"/inside.htm", "<p>maps</p>", "text/html"},
  };
  // Lookup ignores case in both folder and file names, drops the query, follows a symlink that
  // stays inside the root, and takes the type from the extension.
  for (const Case& c : cases) {
    HttpAnswer a = get(port, c.target);
    EXPECT_EQ(a.status, 200) << c.target;
    EXPECT_EQ(a.body, c.body) << c.target;
    EXPECT_EQ(a.headers["Content-Type"], c.type) << c.target;
    EXPECT_EQ(a.headers["Content-Length"], std::to_string(a.body.size())) << c.target;
    EXPECT_TRUE(a.headers["Last-Modified"].ends_with(" GMT")) << c.target;
  }
}

TEST_F(HttpServerTest, TheRootTargetRedirectsToTheDefaultPageOnThisHost) {
  start();
  HttpAnswer a = get(port, "/");
  EXPECT_EQ(a.statusLine, "HTTP/1.1 302 Redirect Page");
  // The Location is built from the request's Host. An HTTP/1.0 request with no Host gets a
  // relative /petrel.html, a foreign Referer is ignored, and a Host holding a quote is refused
  // with 400.
  EXPECT_EQ(a.headers["Location"], "http://127.0.0.1:" + std::to_string(port) + "/petrel.html");
  EXPECT_EQ(a.headers["Content-Length"], "0");
  EXPECT_TRUE(a.body.empty());
  EXPECT_NE(a.head.find("\r\nLocation:http://"), std::string::npos);

  EXPECT_EQ(test::fetch(port, "GET / HTTP/1.0\r\n\r\n").headers["Location"], "/petrel.html");
  EXPECT_EQ(get(port, "/", "Referer: http://evil.example/\r\n").headers["Location"],
            "http://127.0.0.1:" + std::to_string(port) + "/petrel.html");
  EXPECT_EQ(test::fetch(port, "GET / HTTP/1.1\r\nHost: a\"b\r\n\r\n").status, 400);
}

TEST_F(HttpServerTest, HeadAndOtherMethodsAreClosedWithoutAByte) {
  start();
  for (const char* request : {"HEAD /maps.htm HTTP/1.1\r\nHost: h\r\n\r\n", "DELETE /maps.htm HTTP/1.1\r\n\r\n"}) {
    HttpClient client(port);
    client.send(request);
    std::string got = "unset";
    // got starts non-empty, so the expected empty string shows the server sent no byte before
    // closing.
    EXPECT_TRUE(client.closedWithin(3s, &got)) << request;
    EXPECT_EQ(got, "") << request;
  }
}

TEST_F(HttpServerTest, NotFoundAnswersItsPageByteForByte) {
  start();
  HttpAnswer missing = get(port, "/nothing.htm");
  EXPECT_EQ(missing.statusLine, "HTTP/1.1 404 未找到");
  EXPECT_EQ(missing.body, errorPageBody(404));
  EXPECT_EQ(missing.headers["Content-Type"], "text/html; charset=utf-8");
  EXPECT_EQ(missing.headers["Content-Length"], std::to_string(missing.body.size()));
}

TEST_F(HttpServerTest, AnUnreadableFileAnswers500) {
  start();
  // Permission bits do not stop root; the test is for ordinary users.
  if (::geteuid() == 0) GTEST_SKIP() << "unreadable files are checked through tarsel-tool serve as another user";
  test::writeFile(root / "locked.htm", "locked");
  fs::permissions(root / "locked.htm", fs::perms::none);
  HttpAnswer locked = get(port, "/locked.htm");
  EXPECT_EQ(locked.statusLine, "HTTP/1.1 500 内部错误");
  EXPECT_EQ(locked.body, errorPageBody(500));
}

TEST_F(HttpServerTest, AKeptConnectionAnswersInTurnAndClosesWhenAsked) {
  start();
  HttpClient client(port);
  // Both requests go out in one send, so the server must answer pipelined requests in order.
  // Answers on a kept connection carry no Connection header.
  ASSERT_TRUE(client.send("GET /maps.htm HTTP/1.1\r\nHost: h\r\n\r\nGET /style.css HTTP/1.1\r\nHost: h\r\n\r\n"));
  test::HttpAnswer first = test::parseAnswer(client.readAnswer());
  EXPECT_EQ(first.body, "<p>maps</p>");
  EXPECT_EQ(first.headers.count("Connection"), 0u);
  EXPECT_EQ(test::parseAnswer(client.readAnswer()).body, "p{}");
  // Asking to close makes the server send Connection: close with its last answer and then close.
  // HTTP/1.0 without keep-alive is closed the same way.
  ASSERT_TRUE(client.send("GET /maps.htm HTTP/1.1\r\nHost: h\r\nConnection: close\r\n\r\n"));
  std::string last;
  EXPECT_TRUE(client.closedWithin(3s, &last));
  EXPECT_EQ(test::parseAnswer(last).headers["Connection"], "close");

  HttpAnswer old = test::fetch(port, "GET /maps.htm HTTP/1.0\r\n\r\n");
  EXPECT_EQ(old.body, "<p>maps</p>");
  EXPECT_EQ(old.headers["Connection"], "close");
}

TEST_F(HttpServerTest, ALargeFileArrivesWhole) {
  std::string big(3 * 1024 * 1024 + 17, '\0');
  // 251 is prime, so the pattern never repeats at a power-of-two offset, and a block that is
  // dropped, doubled or shifted changes the bytes. The extra 17 bytes keep the end off any round
  // buffer size.
  for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i * 7 % 251);
  test::writeFile(root / "big.bin", big);
  start();
  HttpAnswer a = get(port, "/big.bin");
  EXPECT_EQ(a.status, 200);
  EXPECT_EQ(a.headers["Content-Length"], std::to_string(big.size()));
  EXPECT_TRUE(a.body == big);
}

TEST_F(HttpServerTest, CgiProgramsAnswerWithTheirBodyAndType) {
  // A CGI answer is its header lines, a blank line, then the body. The server keeps the program's
  // Content-Type and sets Content-Length from the body, 5 for hello.
  writeScript(root / "hello.cgi", "#!/bin/sh\necho 'Content-Type: text/html'\necho\nprintf hello\n");
  // This script ends its header with CRLF and copies its standard input, so the answer shows the
  // POST body arrives unchanged.
  writeScript(root / "echo.cgi", "#!/bin/sh\nprintf 'Content-Type: text/plain\\r\\n\\r\\n'\ncat\n");
  // The leading newline gives an empty header block before the method, query, length and working
  // folder are printed.
  writeScript(root / "env.cgi",
              "#!/bin/sh\nprintf '\\n%s|%s|%s|%s' \"$REQUEST_METHOD\" \"$QUERY_STRING\" \"$CONTENT_LENGTH\" "
              "\"$(pwd)\"\n");
  // This script writes 200 KiB of output, which is accepted, while the 2,000,000 bytes of
  // flood.cgi below are refused.
  writeScript(root / "big.cgi", "#!/bin/sh\nprintf '\\n'\nhead -c 204800 /dev/zero | tr '\\000' a\n");
  start();

  HttpAnswer hello = get(port, "/hello.cgi");
  EXPECT_EQ(hello.status, 200);
  EXPECT_EQ(hello.body, "hello");
  EXPECT_EQ(hello.headers["Content-Length"], "5");
  EXPECT_EQ(hello.headers["Content-Type"], "text/html");

  std::string body = "First Line\nSECOND line\n\nlast";
  HttpAnswer echo = test::fetch(port, "POST /echo.cgi HTTP/1.1\r\nHost: h\r\nConnection: close\r\nContent-Length: " +
                                          std::to_string(body.size()) + "\r\n\r\n" + body);
  EXPECT_EQ(echo.status, 200);
  EXPECT_EQ(echo.body, body);
  EXPECT_EQ(echo.headers["Content-Type"], "text/plain");

  HttpAnswer env = test::fetch(port,
                               "post /ENV.cgi?Name=Ab%20c&X=1 HTTP/1.1\r\nConnection: close\r\n"
                               "Content-Length: 3\r\n\r\nabc");
  // The method is sent lowercase and the name in capitals, yet the program sees POST and is found
  // as env.cgi. It gets the query still percent-encoded and runs in the canonical root.
  EXPECT_EQ(env.body, "POST|Name=Ab%20c&X=1|3|" + fs::canonical(root).string());
  EXPECT_EQ(get(port, "/env.cgi").body, "GET|||" + fs::canonical(root).string());

  HttpAnswer big = get(port, "/big.cgi");
  EXPECT_EQ(big.status, 200);
  EXPECT_EQ(big.body, std::string(204800, 'a'));
}

TEST_F(HttpServerTest, CgiProgramsThatCannotRunOrOverrunAre500) {
  // A script that is not executable, not a valid program, or over the output limit ends in the 500
  // page, not in its text or partial output.
  writeScript(root / "plain.cgi", "#!/bin/sh\necho SOURCE TEXT\n", false);
  writeScript(root / "garbage.cgi", "not a program at all\n");
  writeScript(root / "flood.cgi", "#!/bin/sh\nprintf '\\n'\nhead -c 2000000 /dev/zero\n");
  start();
  for (const char* target : {"/plain.cgi", "/garbage.cgi", "/flood.cgi"}) {
    HttpAnswer a = get(port, target);
    EXPECT_EQ(a.statusLine, "HTTP/1.1 500 内部错误") << target;
    EXPECT_EQ(a.body, errorPageBody(500)) << target;
  }
}

TEST_F(HttpServerTest, ASleepingCgiIsKilledWithItsChildrenAfterItsTime) {
  // The shell starts a background sleep, writes its own pid and the child's, and waits. The kill
  // at the time limit must reach both.
  writeScript(root / "sleep.cgi", "#!/bin/sh\nsleep 30 &\necho $$ $! > pids\nwait\n");
  start();
  auto started = std::chrono::steady_clock::now();
  HttpAnswer a = get(port, "/sleep.cgi");
  auto took = std::chrono::steady_clock::now() - started;
  EXPECT_EQ(a.status, 500);
  // The lower bound shows the program had its time before being killed; the upper bound shows it
  // was not left for its 30 seconds.
  EXPECT_GE(took, 900ms);
  EXPECT_LT(took, 5s);
  std::ifstream pids(root / "pids");
  pid_t shell = 0, child = 0;
  ASSERT_TRUE(pids >> shell >> child);
  EXPECT_FALSE(running(shell));
  EXPECT_FALSE(running(child));
}

TEST_F(HttpServerTest, AnOversizedHeadIs431) {
  start();
  // 9 KiB of header passes the default head limit and gives 431. A Content-Length of 70000 passes
  // the body limit and gives 413 before any body is sent.
  HttpAnswer a = test::fetch(port, "GET /maps.htm HTTP/1.1\r\nX-Big: " + std::string(9 * 1024, 'a') + "\r\n\r\n");
  EXPECT_EQ(a.status, 431);
  HttpAnswer body = test::fetch(port, "POST /x.cgi HTTP/1.1\r\nContent-Length: 70000\r\n\r\n");
  EXPECT_EQ(body.status, 413);
}

TEST_F(HttpServerTest, TheConnectionPastTheLimitIsClosedUnansweredWhileTheOthersAreHeld) {
  start();
  std::vector<std::unique_ptr<HttpClient>> held;
  // These 100 open connections fill the server's limit, so the next one is closed without a byte
  // while the held ones still work.
  for (int i = 0; i < 100; ++i) {
    held.push_back(std::make_unique<HttpClient>(port));
    ASSERT_TRUE(held.back()->connected());
  }
  // The first one answers, so the server has taken the connections before it.
  ASSERT_TRUE(held.front()->send("GET /maps.htm HTTP/1.1\r\nHost: h\r\n\r\n"));
  EXPECT_EQ(test::parseAnswer(held.front()->readAnswer()).status, 200);

  HttpClient extra(port);
  ASSERT_TRUE(extra.connected());
  extra.send("GET /maps.htm HTTP/1.1\r\nHost: h\r\n\r\n");
  std::string got = "unset";
  EXPECT_TRUE(extra.closedWithin(3s, &got));
  EXPECT_EQ(got, "");

  ASSERT_TRUE(held.back()->send("GET /style.css HTTP/1.1\r\nHost: h\r\n\r\n"));
  EXPECT_EQ(test::parseAnswer(held.back()->readAnswer()).body, "p{}");
}

TEST_F(HttpServerTest, SilentAndTricklingClientsAreClosedAtTheirDeadlineWithoutDelayingOthers) {
  HttpServerConfig config;
  // Short deadlines keep the test quick: 600 ms for a whole request and 300 ms for a kept
  // connection with nothing new.
  config.requestTimeout = 600ms;
  config.idleTimeout = 300ms;
  start(config);
  auto started = std::chrono::steady_clock::now();
  HttpClient silent(port);
  HttpClient trickle(port);
  ASSERT_TRUE(trickle.send("GET /maps.htm HTTP/1.1\r\n"));

  // Another client is answered at once, while the slow ones are still held.
  HttpAnswer other = get(port, "/maps.htm");
  EXPECT_EQ(other.status, 200);
  EXPECT_TRUE(silent.openAndQuiet());
  EXPECT_TRUE(trickle.openAndQuiet());

  bool trickleClosed = false;
  // Trickle sends a byte every 50 ms. For up to 30 rounds, about 1.5 s, the loop watches for the
  // close, seen as a failed send or a socket no longer open and quiet.
  for (int i = 0; i < 30 && !trickleClosed; ++i) {
    trickleClosed = !trickle.send("X");
    std::this_thread::sleep_for(50ms);
    if (!trickle.openAndQuiet()) trickleClosed = true;
  }
  EXPECT_TRUE(trickleClosed);
  std::string got = "unset";
  EXPECT_TRUE(silent.closedWithin(3s, &got));
  EXPECT_EQ(got, "");
  // Neither slow client may be closed before the 600 ms request deadline.
  EXPECT_GE(std::chrono::steady_clock::now() - started, 600ms);

  // A kept connection with no new request goes after the idle time.
  HttpClient kept(port);
  ASSERT_TRUE(kept.send("GET /maps.htm HTTP/1.1\r\nHost: h\r\n\r\n"));
  EXPECT_EQ(test::parseAnswer(kept.readAnswer()).status, 200);
  EXPECT_TRUE(kept.closedWithin(3s));
}

TEST_F(HttpServerTest, AClientThatReadsNothingIsClosedAfterTheSendTime) {
  // A 32 MiB file cannot fit in socket buffers, so a client that reads nothing stalls the send
  // until the 500 ms send timeout. Another client is still served meanwhile, and the lazy one gets
  // less than the whole file.
  test::writeFile(root / "huge.bin", std::string(32 * 1024 * 1024, 'z'));
  HttpServerConfig config;
  config.sendTimeout = 500ms;
  start(config);
  HttpClient lazy(port);
  ASSERT_TRUE(lazy.send("GET /huge.bin HTTP/1.1\r\nHost: h\r\n\r\n"));
  std::this_thread::sleep_for(1500ms);
  EXPECT_EQ(get(port, "/style.css").body, "p{}");
  std::string got;
  EXPECT_TRUE(lazy.closedWithin(10s, &got)) << got.size();
  EXPECT_LT(got.size(), 32u * 1024 * 1024);
}

TEST_F(HttpServerTest, ManyConnectionsLeaveTheThreadCountUnchanged) {
  start();
  int before = threadCount();
  // Of the 1000 connections, most close without a request and one in ten after a single request.
  // An unchanged thread count shows no thread outlives its connection.
  for (int i = 0; i < 1000; ++i) {
    HttpClient c(port);
    ASSERT_TRUE(c.connected());
    if (i % 10 == 0) {
      c.send("GET /maps.htm HTTP/1.1\r\nHost: h\r\nConnection: close\r\n\r\n");
      c.readToClose();
    }
  }
  EXPECT_EQ(get(port, "/maps.htm").status, 200);
  EXPECT_EQ(threadCount(), before);
}

TEST_F(HttpServerTest, StoppingEndsEveryThreadAndRunningProgramWithinASecond) {
  // exec lets sleep take over the shell's pid, so the pid file names the very process to check.
  writeScript(root / "sleep.cgi", "#!/bin/sh\necho $$ > pid\nexec sleep 30\n");
  int before = threadCount();
  start();
  EXPECT_GT(threadCount(), before);
  HttpClient c(port);
  c.send("GET /sleep.cgi HTTP/1.1\r\nHost: h\r\n\r\n");
  for (int i = 0; i < 100 && !fs::exists(root / "pid"); ++i) std::this_thread::sleep_for(10ms);
  std::ifstream pidFile(root / "pid");
  pid_t pid = 0;
  ASSERT_TRUE(pidFile >> pid);
  auto started = std::chrono::steady_clock::now();
  // stop must return within a second while a program is mid-run, leave no extra threads, and end
  // that program.
  server->stop();
  EXPECT_LT(std::chrono::steady_clock::now() - started, 1s);
  EXPECT_FALSE(server->running());
  EXPECT_EQ(threadCount(), before);
  EXPECT_FALSE(running(pid));
}

TEST_F(HttpServerTest, APortInUseIsReportedAndTheServerDoesNotRun) {
  start();
  HttpServerConfig config;
  config.root = root.string();
  config.address = INADDR_LOOPBACK;
  config.port = port;
  HttpServer second(config);
  // A second server on a busy port reports EADDRINUSE and does not run. A missing root fails start
  // with an error naming the folder.
  EXPECT_FALSE(second.start());
  EXPECT_EQ(second.errorCode(), EADDRINUSE);
  EXPECT_FALSE(second.running());
  config.port = 0;
  config.root = (dir / "missing").string();
  HttpServer noRoot(config);
  EXPECT_FALSE(noRoot.start());
  EXPECT_NE(noRoot.error().find("missing"), std::string::npos);
}

}  // namespace
}  // namespace tarsel
