/*
 * Checks SerialLink over a fake port. Once a read is armed, received bytes go to the
 * DownlinkParser one pass per byte; bytes arriving while a frame handler runs are held and parsed
 * after it. Writes go out one at a time through a queue, and the first read or write failure
 * closes the port and shows a single fatal message. Opening resets the parser and the queue.
 */
#include "link/serial/serial_link.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "link/frames/downlink_parser.h"
#include "support/downlink_capture.h"
#include "support/fake_serial_port.h"
#include "support/scripted_dialogs.h"

namespace tarsel {
namespace {

using test::Bytes;

// Records the tags handed over and how deeply onFrame calls nest, so a test can show that no frame
// is delivered from inside another frame's handler.
struct RecordingSink : DownlinkFrameSink {
  void onFrame(DownlinkTag tag, std::span<const uint8_t> frame, uint64_t) override {
    ++depth;
    maxDepth = std::max(maxDepth, depth);
    tags.push_back(tag);
    // onEach runs inside the handler, so a test can make the port deliver bytes there as a nested
    // event loop would.
    if (onEach) onEach(tag);
    --depth;
  }
  std::vector<DownlinkTag> tags;
  std::function<void(DownlinkTag)> onEach;
  int depth = 0;
  int maxDepth = 0;
};

class SerialLinkTest : public ::testing::Test {
 protected:
  // Members are built in declaration order, so the sink, parser, dialogs and port maker exist
  // before the link that uses them, and port is bound only after the link is built.
  SerialLinkTest() : link(maker.factory(), parser, dialogs), port(*maker.port) {}

  void openLink() {
    ASSERT_TRUE(link.open("/dev/ttyS0", {}));
    link.armRead();
  }

  RecordingSink sink;
  DownlinkParser parser{sink};
  test::ScriptedDialogs dialogs;
  test::FakeSerialPortMaker maker;
  SerialLink link;
  test::FakeSerialPort& port;
};

TEST_F(SerialLinkTest, ReceivedBytesAreParsedOnePassPerByte) {
  openLink();
  const Bytes stream = test::bytesOf("xx") + test::makeStatusFrame() + test::bytesOf("$DOCAP") + test::bytesOf("$");
  port.receive(stream);
  EXPECT_EQ(sink.tags, (std::vector<DownlinkTag>{DownlinkTag::Stp, DownlinkTag::Docap}));
  EXPECT_EQ(parser.bytesReceived(), stream.size());
  // The read stays armed after the bytes are parsed, and nothing is left held.
  EXPECT_TRUE(link.readArmed());
  EXPECT_EQ(link.heldInput(), 0u);
}

TEST_F(SerialLinkTest, NothingIsParsedBeforeTheReadIsArmed) {
  ASSERT_TRUE(link.open("/dev/ttyS0", {}));
  port.receive(test::makeStatusFrame());
  EXPECT_TRUE(sink.tags.empty());
  link.armRead();
  // Arming the read parses what the port had already received.
  EXPECT_EQ(sink.tags, std::vector<DownlinkTag>{DownlinkTag::Stp});
}

TEST_F(SerialLinkTest, BytesArrivingDuringAPassWaitForItsEnd) {
  // A handler's modal box runs a nested event loop, in which the port delivers
  // more bytes; they are parsed after the pass, in order, one pass each.
  openLink();
  bool nested = false;
  sink.onEach = [&](DownlinkTag) {
    if (nested) return;
    nested = true;
    port.receive(test::makeStatusFrame());
    // The bytes delivered inside the handler are not parsed while that handler runs.
    EXPECT_TRUE(sink.tags.size() == 1);
  };
  port.receive(test::makeStatusFrame() + test::bytesOf("$DOCAP$"));
  EXPECT_EQ(sink.tags, (std::vector<DownlinkTag>{DownlinkTag::Stp, DownlinkTag::Docap, DownlinkTag::Stp}));
  // A depth of 1 means every frame came in its own top-level call.
  EXPECT_EQ(sink.maxDepth, 1);
}

TEST_F(SerialLinkTest, InputHeldDuringAPassIsBounded) {
  openLink();
  bool nested = false;
  sink.onEach = [&](DownlinkTag) {
    if (nested) return;
    nested = true;
    port.receive(Bytes(SerialLink::kHeldInputLimit + 10, 'x'));
    // Only kHeldInputLimit bytes are held; the 10 beyond it are dropped and counted.
    EXPECT_EQ(link.heldInput(), SerialLink::kHeldInputLimit);
  };
  port.receive(test::makeStatusFrame());
  EXPECT_EQ(link.droppedInput(), 10u);
  EXPECT_EQ(link.heldInput(), 0u);
}

TEST_F(SerialLinkTest, WritesGoThroughTheQueueOnlyWhileOpen) {
  const Bytes frame(30, 7);
  link.write(frame);
  // While closed, a write is neither sent nor kept for later.
  EXPECT_TRUE(port.writes.empty());

  openLink();
  link.write(frame);
  link.write(frame);
  // Only one write is outstanding at a time; the second starts when the first completes.
  ASSERT_EQ(port.writes.size(), 1u);
  port.completeWrite();
  ASSERT_EQ(port.writes.size(), 2u);
  port.completeWrite();
  // Both 30-byte frames reach the line, 60 bytes in all.
  EXPECT_EQ(port.line.size(), 60u);
  EXPECT_TRUE(dialogs.fatals.empty());
}

TEST_F(SerialLinkTest, AFailureClosesThePortAndIsShownOnce) {
  // A vanished device fails its read and its write together, in either order.
  const std::string read = "串口读操作失败！请重新运行程序！";
  const std::string write = "串口写操作失败！请重新运行程序！";
  struct Case {
    const char* name;
    std::vector<char> failures;  // 'r' a read, 'w' a write
    std::string shown;
  };
  for (const Case& c : {Case{"read twice", {'r', 'r'}, read}, Case{"read then write", {'r', 'w'}, read},
                        Case{"write then read", {'w', 'r'}, write}}) {
    SCOPED_TRACE(c.name);
    dialogs.fatals.clear();
    port.writes.clear();
    openLink();
    link.write(Bytes(30, 1));  // outstanding when the device goes
    const int closesBefore = port.closeCount;
    // The box is modal: what the port reports while it is up comes inside it.
    dialogs.onFatal = [&] {
      EXPECT_FALSE(link.isOpen()) << "the port is closed before the box";
      for (char f : c.failures) f == 'r' ? port.failRead() : port.failWrite();
    };
    for (char f : c.failures) f == 'r' ? port.failRead() : port.failWrite();
    dialogs.onFatal = nullptr;
    // Whichever failure comes first decides the message, and it is shown exactly once.
    EXPECT_EQ(dialogs.fatals, std::vector<std::string>{c.shown});
    EXPECT_EQ(port.closeCount, closesBefore + 1);
    // A keep-alive queued afterwards goes nowhere, and nothing more is parsed.
    link.write(Bytes(8, 2));
    // Still only the write queued before the failure; the later one started nothing.
    EXPECT_EQ(port.writes.size(), 1u);
    port.receive(test::makeStatusFrame());
    EXPECT_TRUE(sink.tags.empty());
  }
}

TEST_F(SerialLinkTest, WriteFailuresAreFatal) {
  openLink();
  port.refuseWrite = true;
  link.write(Bytes(30, 1));
  EXPECT_EQ(dialogs.fatals, std::vector<std::string>{"串口写操作失败！请重新运行程序！"});
}

TEST_F(SerialLinkTest, AFailedCompletionOrRestartIsFatal) {
  for (int way = 0; way < 2; ++way) {
    SCOPED_TRACE(way);
    dialogs.fatals.clear();
    openLink();
    link.write(Bytes(30, 1));
    if (way == 0) {
      port.failWrite();
    } else {
      port.refuseWrite = true;
      // Ten bytes complete, and restarting the rest is refused, which counts as a write failure.
      port.completeWrite(10);  // the rest cannot be written
      port.refuseWrite = false;
    }
    EXPECT_EQ(dialogs.fatals, std::vector<std::string>{"串口写操作失败！请重新运行程序！"});
    link.close();
  }
}

TEST_F(SerialLinkTest, ClosingWithAReadPendingShowsNothing) {
  openLink();
  link.write(Bytes(30, 1));
  link.close();  // the fake ends its pending read as aborted
  // An aborted write and an error completing after close are both silent.
  port.failWrite(IoFailure::Aborted);
  port.failRead(IoFailure::Error);  // a late completion of the closed port
  EXPECT_FALSE(link.isOpen());
  EXPECT_TRUE(dialogs.messages.empty());
  EXPECT_TRUE(dialogs.fatals.empty());
}

TEST_F(SerialLinkTest, OpeningResetsTheReceiveStateAndTheQueue) {
  openLink();
  port.receive(test::bytesOf("$STP partial"));
  link.write(Bytes(30, 1));
  EXPECT_GT(parser.fillCount(), 0u);
  link.close();
  openLink();
  EXPECT_EQ(parser.fillCount(), 0u);
  // The queue's tail back at 0 means the write left from before is gone.
  EXPECT_EQ(link.queue().tail(), 0u);
  port.receive(test::makeStatusFrame());
  // The leftover partial bytes are not joined to the new ones, so the status frame is found on its
  // own.
  EXPECT_EQ(sink.tags, std::vector<DownlinkTag>{DownlinkTag::Stp});
}

TEST_F(SerialLinkTest, APortThatWillNotOpenLeavesTheLinkClosed) {
  port.refuseOpen = true;
  EXPECT_FALSE(link.open("/dev/nothing", {}));
  EXPECT_FALSE(link.isOpen());
  // With the port not open, armRead does nothing.
  link.armRead();
  EXPECT_FALSE(link.readArmed());
}

}  // namespace
}  // namespace tarsel
