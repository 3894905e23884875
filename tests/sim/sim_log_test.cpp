/*
 * Tests how the simulator's log renders events as one JSON object per line. receivedLine describes
 * a command the SimulatedAp handled, with its decoded arguments, whether it was intact and its
 * effect. sentLine describes an outgoing frame, adding corruption, point and wrong-echo fields
 * only when they are set. open() replaces any earlier file, escapes quotes, backslashes and
 * newlines in event text, and fails with an error message when the folder does not exist. Times
 * are written with three decimals.
 */
#include "sim/sim_log.h"

#include <gtest/gtest.h>

#include "link/frames/command_table.h"
#include "sim/simulated_ap.h"
#include "support/temp_dir.h"

namespace tarsel::sim {
namespace {

TEST(SimLog, ReceivedFramesAreDecodedWithWhatTheApDid) {
  SimulatedAp ap(SimConfig{});
  // receive returns one handled entry per command frame it took, here a single path point.
  const auto handled = ap.receive(pathPointCommand({2, 22.5f, 113.25f, 120, 0, 90, 1}));
  ASSERT_EQ(handled.size(), 1u);
  EXPECT_EQ(SimLog::receivedLine(1.25, handled[0]),
            "{\"t\":1.250,\"dir\":\"rx\",\"header\":\"$WIFI\",\"family\":\"path point\",\"code\":83,"
            "\"args\":[2,22.5,113.25,120,0,90,1],\"intact\":true,\"effect\":\"path point 2 stored\"}\n");

  CommandFrame bad = plainCommand(88);
  // Setting a byte after the code to a non-zero value makes the AP refuse the frame, which is
  // logged as not intact and ignored.
  bad[20] = 1;
  const auto refused = ap.receive(bad);
  ASSERT_EQ(refused.size(), 1u);
  const std::string line = SimLog::receivedLine(0, refused[0]);
  EXPECT_NE(line.find("\"intact\":false,\"problem\":\"bytes after the code are not zero\""), std::string::npos) << line;
  EXPECT_NE(line.find("\"effect\":\"ignored: bytes after the code are not zero\""), std::string::npos) << line;
}

TEST(SimLog, SentFramesGiveTheirTagAndFaults) {
  OutgoingFrame f{DownlinkTag::Setd, DownlinkBytes(31, 0), 2, true};
  EXPECT_EQ(SimLog::sentLine(0.5, f),
            "{\"t\":0.500,\"dir\":\"tx\",\"tag\":\"$SETD\",\"length\":31,\"corrupted\":2,\"lost\":true}\n");
  // A zero corruption count and a false lost flag are left out of the line entirely.
  EXPECT_EQ(SimLog::sentLine(3, {DownlinkTag::Stp, DownlinkBytes(99, 0), 0, false}),
            "{\"t\":3.000,\"dir\":\"tx\",\"tag\":\"$STP\",\"length\":99}\n");
  OutgoingFrame echo{DownlinkTag::Setd, DownlinkBytes(31, 0), 0, true};
  echo.point = 12;
  echo.wrong = true;
  // Point and wrong come after length and before lost, while the zero corruption count is omitted.
  EXPECT_EQ(SimLog::sentLine(1, echo),
            "{\"t\":1.000,\"dir\":\"tx\",\"tag\":\"$SETD\",\"length\":31,\"point\":12,\"wrong\":true,\"lost\":true}\n");
}

TEST(SimLog, TextsAreEscapedAndTheFileStartsAfresh) {
  test::TempDir dir;
  const std::string path = (dir / "sim.log").string();
  test::writeFile(path, "old run\n");
  std::string error;
  {
    auto log = SimLog::open(path, error);
    ASSERT_TRUE(log) << error;
    log->event(0, "ready", "pty \"a\\b\"\n");
  }
  EXPECT_EQ(test::readFile(path),
            "{\"t\":0.000,\"dir\":\"sim\",\"event\":\"ready\",\"detail\":\"pty \\\"a\\\\b\\\"\\n\"}\n");
  EXPECT_FALSE(SimLog::open((dir / "no/such/folder/x.log").string(), error));
  EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace tarsel::sim
