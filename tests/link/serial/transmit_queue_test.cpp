/*
 * Tests TransmitQueue against RecordingTarget, a WriteTarget that records each started write or
 * refuses it on demand. The first write goes straight to the target, and later writes wait behind
 * it. onWriteCompleted(n) reports how many bytes went out, and the queue then starts one write of
 * everything still pending. It moves that rest to the front, so head returns to 0 and tail counts
 * the bytes held. Writes that would pass kCapacity are refused whole and counted, and a target
 * that will not start a write makes the call fail.
 */
#include "link/serial/transmit_queue.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

namespace tarsel {
namespace {

using Bytes = std::vector<uint8_t>;

struct RecordingTarget : WriteTarget {
  bool startWrite(std::span<const uint8_t> bytes) override {
    if (refuse) return false;
    writes.emplace_back(bytes.begin(), bytes.end());
    return true;
  }
  std::vector<Bytes> writes;
  bool refuse = false;
};

// Builds n consecutive byte values from `first`; for example, run(1, 3) is {1, 2, 3}. Values wrap
// past 255 because the element type is uint8_t.
Bytes run(uint8_t first, size_t n) {
  Bytes b(n);
  std::iota(b.begin(), b.end(), first);
  return b;
}

class TransmitQueueTest : public ::testing::Test {
 protected:
  RecordingTarget port;
  TransmitQueue queue{port};
};

TEST_F(TransmitQueueTest, SecondWriteWaitsForTheFirstAndGoesOutFromItsCompletion) {
  const Bytes a = run(1, 30), b = run(100, 30);
  EXPECT_EQ(queue.write(a), TransmitQueue::WriteResult::Queued);
  EXPECT_EQ(queue.write(b), TransmitQueue::WriteResult::Queued);
  ASSERT_EQ(port.writes.size(), 1u);
  EXPECT_EQ(port.writes[0], a);
  // 60 is a's 30 bytes in flight plus b's 30 waiting behind them.
  EXPECT_EQ(queue.tail(), 60u);

  EXPECT_TRUE(queue.onWriteCompleted(30));
  ASSERT_EQ(port.writes.size(), 2u);
  EXPECT_EQ(port.writes[1], b);
  // Completing all 30 of a's bytes moves b to the front: head is 0 and tail is 30.
  EXPECT_EQ(queue.head(), 0u);
  EXPECT_EQ(queue.tail(), 30u);

  EXPECT_TRUE(queue.onWriteCompleted(30));
  EXPECT_FALSE(queue.writing());
  EXPECT_EQ(port.writes.size(), 2u);
}

TEST_F(TransmitQueueTest, PartialWriteMovesTheRestToTheFrontAndWritesIt) {
  const Bytes a = run(1, 30);
  queue.write(a);
  // Only 12 of 30 went out. The remaining 18 are moved to the front and written again as one
  // piece, giving tail 18.
  EXPECT_TRUE(queue.onWriteCompleted(12));
  ASSERT_EQ(port.writes.size(), 2u);
  EXPECT_EQ(port.writes[1], Bytes(a.begin() + 12, a.end()));
  EXPECT_EQ(queue.head(), 0u);
  EXPECT_EQ(queue.tail(), 18u);

  // Bytes queued during the second write follow it.
  const Bytes b = run(200, 5);
  queue.write(b);
  // b only joins the queue, because the 18-byte write is still in flight.
  EXPECT_EQ(port.writes.size(), 2u);
  EXPECT_TRUE(queue.onWriteCompleted(18));
  ASSERT_EQ(port.writes.size(), 3u);
  EXPECT_EQ(port.writes[2], b);
}

TEST_F(TransmitQueueTest, AnIdleQueueStartsAgainAtTheFront) {
  queue.write(run(1, 30));
  queue.onWriteCompleted(30);
  // With everything written, head equals tail at 30. Nothing resets it until the next write
  // arrives.
  EXPECT_EQ(queue.head(), 30u);  // idle, reset by the next write
  queue.write(run(50, 10));
  EXPECT_EQ(queue.head(), 0u);
  EXPECT_EQ(queue.tail(), 10u);
  ASSERT_EQ(port.writes.size(), 2u);
  EXPECT_EQ(port.writes[1], run(50, 10));
}

TEST_F(TransmitQueueTest, AWriteThatWouldOverflowIsRefusedWholeAndCounted) {
  queue.write(run(0, 30));  // in progress
  // After this fill, 30 + (kCapacity - 40) = kCapacity - 10 bytes are held, so exactly 10 bytes of
  // room remain.
  const Bytes fill(TransmitQueue::kCapacity - 30 - 10, 0xAA);
  EXPECT_EQ(queue.write(fill), TransmitQueue::WriteResult::Queued);
  // 11 bytes exceed the 10 free, so the whole write is refused and tail stays put.
  EXPECT_EQ(queue.write(run(0, 11)), TransmitQueue::WriteResult::Refused);
  EXPECT_EQ(queue.tail(), TransmitQueue::kCapacity - 10);
  EXPECT_EQ(queue.refusedWrites(), 1u);
  EXPECT_EQ(queue.refusedBytes(), 11u);
  // Exactly to the end still fits.
  EXPECT_EQ(queue.write(run(0, 10)), TransmitQueue::WriteResult::Queued);
  EXPECT_EQ(queue.tail(), TransmitQueue::kCapacity);
  EXPECT_EQ(queue.write(run(0, 1)), TransmitQueue::WriteResult::Refused);
  // Nothing refused reached the port; the queued bytes go out in order.
  queue.onWriteCompleted(30);
  ASSERT_EQ(port.writes.size(), 2u);
  // The second write carries everything after the first 30 bytes: the fill plus the 10-byte run,
  // which is kCapacity - 40 + 10 = kCapacity - 30.
  EXPECT_EQ(port.writes[1].size(), TransmitQueue::kCapacity - 30);
}

TEST_F(TransmitQueueTest, OneWriteLargerThanTheQueueIsRefused) {
  EXPECT_EQ(queue.write(Bytes(TransmitQueue::kCapacity + 1, 1)), TransmitQueue::WriteResult::Refused);
  EXPECT_TRUE(port.writes.empty());
  EXPECT_EQ(queue.tail(), 0u);
}

TEST_F(TransmitQueueTest, APortThatCannotStartAWriteFailsIt) {
  port.refuse = true;
  // startWrite returned false, so the write reports Failed and the queue is not left writing.
  EXPECT_EQ(queue.write(run(0, 30)), TransmitQueue::WriteResult::Failed);
  EXPECT_FALSE(queue.writing());

  port.refuse = false;
  queue.write(run(0, 30));
  port.refuse = true;
  // The completion of 10 bytes tries to restart the remaining 20. The target refuses, so
  // onWriteCompleted returns false.
  EXPECT_FALSE(queue.onWriteCompleted(10));
}

}  // namespace
}  // namespace tarsel
