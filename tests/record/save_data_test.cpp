#include "record/save_data.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "record/sample_records.h"
#include "support/fake_recording_disk.h"
#include "support/temp_dir.h"

namespace tarsel {
namespace {

namespace fs = std::filesystem;
using test::bytesOf;
using test::readFile;
using test::sampleState;
using test::TempDir;
using test::writeFile;

constexpr size_t kRecord = AircraftState::kSize;

CSaveData::Record copyOf(const AircraftState& s) {
  return std::make_unique<AircraftState>(s);
}

std::string expectedBytes(int first, int count) {
  std::string out;
  for (int i = first; i < first + count; ++i) out += bytesOf(sampleState(i));
  return out;
}

// Generous: the machine is shared; this only keeps a broken writer from hanging the run.
bool waitFinished(const CSaveData& recorder) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!recorder.finished()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

// Generous, like waitFinished: the writer is another thread on a shared machine.
template <typename Condition>
bool waitUntil(Condition condition) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

class SaveDataTest : public ::testing::Test {
 protected:
  SaveDataTest() { recorder.setBaseFolder(dir.path().string() + "/"); }
  fs::path file(const std::string& name) const { return dir / "Hj" / name; }
  void enqueue(int first, int count) {
    for (int i = first; i < first + count; ++i) recorder.enqueue(copyOf(sampleState(i)));
  }

  TempDir dir;
  CSaveData recorder{"20091023143005.hj"};
};

// The same recorder writing through a disk the test fills and frees.
class SaveDataOnFakeDiskTest : public SaveDataTest {
 protected:
  SaveDataOnFakeDiskTest() { recorder.setDisk(disk); }
  std::string recording() const { return readFile(file("20091023143005.hj")); }

  test::FakeRecordingDisk disk;
};

TEST_F(SaveDataTest, WriterThreadAppendsPlainRecords) {
  recorder.start();
  EXPECT_FALSE(recorder.finished());
  enqueue(0, 25);
  recorder.stop();
  ASSERT_TRUE(waitFinished(recorder));

  std::string content = readFile(file("20091023143005.hj"));
  EXPECT_EQ(content.size(), 25 * kRecord);
  EXPECT_EQ(content.substr(0, 4), "$STP");
  EXPECT_EQ(content, expectedBytes(0, 25));
  EXPECT_EQ(recorder.recordsWritten(), 25u);
}

TEST_F(SaveDataTest, RunWithoutTelemetryLeavesNoFile) {
  recorder.start();
  std::this_thread::sleep_for(std::chrono::milliseconds(5));
  recorder.stop();
  ASSERT_TRUE(waitFinished(recorder));
  EXPECT_FALSE(fs::exists(dir / "Hj"));
}

TEST_F(SaveDataTest, OneNameAcrossConnectionsAppendingToWhatIsThere) {
  // An earlier program run left a record under the same name: it is kept.
  fs::create_directory(dir / "Hj");
  writeFile(file("20091023143005.hj"), bytesOf(sampleState(100)));

  enqueue(0, 3);  // first connection
  EXPECT_EQ(recorder.flush(), 3u);
  EXPECT_EQ(recorder.flush(), 0u);  // idle between connections
  enqueue(3, 2);                    // second connection
  EXPECT_EQ(recorder.flush(), 2u);

  EXPECT_EQ(readFile(file("20091023143005.hj")), bytesOf(sampleState(100)) + expectedBytes(0, 5));
  EXPECT_EQ(std::distance(fs::directory_iterator(dir / "Hj"), fs::directory_iterator()), 1);
}

TEST_F(SaveDataTest, NewNameTakesQueuedRecordsToo) {
  enqueue(0, 2);
  recorder.setFileName("second.hj");
  enqueue(2, 1);
  EXPECT_EQ(recorder.flush(), 3u);
  EXPECT_EQ(recorder.fileName(), "second.hj");
  EXPECT_EQ(readFile(file("second.hj")), expectedBytes(0, 3));
  EXPECT_FALSE(fs::exists(file("20091023143005.hj")));
}

TEST_F(SaveDataTest, OnlyTheExactOneMinuteNameStartsItsFileAfresh) {
  struct Case {
    std::string name;
    bool startsAfresh;
  };
  const Case cases[] = {{"T-1min.hj", true}, {"t-1min.hj", false}, {"T-1min.HJ", false}, {"old.hj", false}};
  fs::create_directory(dir / "Hj");
  for (const Case& c : cases) {
    writeFile(file(c.name), bytesOf(sampleState(100)));
    recorder.setFileName(c.name);
    EXPECT_EQ(recorder.flush(), 0u);  // an empty pass does not spend the delete
    enqueue(0, 2);
    EXPECT_EQ(recorder.flush(), 2u);
    enqueue(2, 1);
    EXPECT_EQ(recorder.flush(), 1u);  // deleted once, then appended to
    std::string old = c.startsAfresh ? "" : bytesOf(sampleState(100));
    EXPECT_EQ(readFile(file(c.name)), old + expectedBytes(0, 3)) << c.name;
  }
}

// The dump's first pass cannot reach the folder: the old dump is still deleted by
// the pass that can, so the new one does not append to it.
TEST_F(SaveDataTest, OneMinuteFileStartsAfreshEvenAfterAFailedPass) {
  recorder.setBaseFolder((dir / "data").string() + "/");  // not there yet
  recorder.setFileName("T-1min.hj");
  enqueue(0, 2);
  EXPECT_EQ(recorder.flush(), 0u);
  EXPECT_EQ(recorder.status().error, ENOENT);

  fs::create_directories(dir / "data" / "Hj");
  writeFile(dir / "data" / "Hj" / "T-1min.hj", bytesOf(sampleState(100)));
  EXPECT_EQ(recorder.flush(), 2u);
  EXPECT_EQ(readFile(dir / "data" / "Hj" / "T-1min.hj"), expectedBytes(0, 2));
}

TEST_F(SaveDataTest, FailedOpenKeepsRecordsForTheNextPass) {
  writeFile(dir / "Hj", "a plain file where the folder should be");
  enqueue(0, 3);
  EXPECT_EQ(recorder.flush(), 0u);
  enqueue(3, 1);
  EXPECT_EQ(recorder.flush(), 0u);

  fs::remove(dir / "Hj");
  enqueue(4, 2);
  EXPECT_EQ(recorder.flush(), 6u);
  EXPECT_EQ(readFile(file("20091023143005.hj")), expectedBytes(0, 6));
}

// The file size limit makes the disk take part of a record and refuse the rest,
// as a full disk does.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    oldHandler_ = signal(SIGXFSZ, SIG_IGN);
    rlimit limit = saved_;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    signal(SIGXFSZ, oldHandler_);
  }

 private:
  rlimit saved_{};
  sighandler_t oldHandler_;
};

TEST_F(SaveDataTest, WriteThatStopsMidRecordIsCutBackAndRetried) {
  enqueue(0, 5);
  {
    FileSizeLimit limit(3 * kRecord + 50);
    EXPECT_EQ(recorder.flush(), 3u);
    EXPECT_EQ(fs::file_size(file("20091023143005.hj")), 3 * kRecord);
  }
  EXPECT_EQ(recorder.flush(), 2u);
  EXPECT_EQ(readFile(file("20091023143005.hj")), expectedBytes(0, 5));
}

TEST_F(SaveDataTest, StopWritesEverythingStillQueued) {
  enqueue(0, 5000);
  recorder.start();
  recorder.stop();
  ASSERT_TRUE(waitFinished(recorder));
  EXPECT_EQ(readFile(file("20091023143005.hj")), expectedBytes(0, 5000));
  EXPECT_EQ(recorder.recordsAbandoned(), 0u);
}

TEST_F(SaveDataTest, StopGivesUpOnARefusingDiskWithinItsLimit) {
  writeFile(dir / "Hj", "not a folder");
  recorder.setDrainLimit({3, std::chrono::milliseconds(1)});
  enqueue(0, 4);
  recorder.start();
  recorder.stop();
  ASSERT_TRUE(waitFinished(recorder));
  EXPECT_EQ(recorder.recordsAbandoned(), 4u);
  EXPECT_EQ(recorder.recordsWritten(), 0u);
}

TEST_F(SaveDataTest, NeverStartedCountsAsFinished) {
  EXPECT_TRUE(recorder.finished());
  recorder.stop();
  EXPECT_TRUE(recorder.finished());
}

TEST_F(SaveDataTest, NullRecordIsIgnored) {
  recorder.enqueue(nullptr);
  EXPECT_EQ(recorder.flush(), 0u);
}

// Records arriving while the writer works and the name changes under it: every
// record lands once, in order, in the file named when it was flushed.
TEST_F(SaveDataTest, EnqueueAndRenameWhileTheWriterRuns) {
  recorder.start();
  constexpr int kPerFile = 3000;
  for (int i = 0; i < 2 * kPerFile; ++i) {
    if (i == kPerFile) {
      // Let the first file's records reach the disk before the name changes.
      while (recorder.recordsWritten() < uint64_t(kPerFile)) std::this_thread::yield();
      recorder.setFileName("second.hj");
    }
    recorder.enqueue(copyOf(sampleState(i)));
  }
  recorder.stop();
  ASSERT_TRUE(waitFinished(recorder));
  EXPECT_EQ(readFile(file("20091023143005.hj")), expectedBytes(0, kPerFile));
  EXPECT_EQ(readFile(file("second.hj")), expectedBytes(kPerFile, kPerFile));
}

// A full disk: the records wait and the status says why and how many; once space
// returns they are written, oldest first, each once.
TEST_F(SaveDataOnFakeDiskTest, FullDiskKeepsRecordsWaitingUntilSpaceReturns) {
  EXPECT_FALSE(recorder.status().failing);
  disk.fill();
  enqueue(0, 50);
  EXPECT_EQ(recorder.flush(), 0u);
  enqueue(50, 2);  // shown while the disk is full: they queue behind the waiting ones

  RecordingStatus status = recorder.status();
  EXPECT_TRUE(status.failing);
  EXPECT_EQ(status.error, ENOSPC);
  EXPECT_EQ(status.waiting, 52u);
  EXPECT_EQ(status.failures, 1u);
  EXPECT_EQ(status.path, dir.path().string() + "/Hj/20091023143005.hj");
  EXPECT_EQ(describeRecordingFailure(status), "Recording failed: disk full \u2014 52 records waiting");
  EXPECT_EQ(recorder.flush(), 0u);
  EXPECT_EQ(recorder.status().failures, 1u);  // still the same failure

  disk.free();
  enqueue(52, 3);
  EXPECT_EQ(recorder.flush(), 55u);
  status = recorder.status();
  EXPECT_FALSE(status.failing);
  EXPECT_EQ(status.waiting, 0u);
  EXPECT_EQ(status.failures, 1u);
  EXPECT_EQ(recording(), expectedBytes(0, 55));
}

// A disk that fills in the middle of a record, and a cut-back that fails too:
// the piece is dropped before the next write, so the file holds every record
// once, whole, in order.
TEST_F(SaveDataOnFakeDiskTest, RecordCutByAFullDiskIsNeverLeftOrWrittenTwice) {
  struct Case {
    const char* what;
    bool truncateFails;
  };
  for (Case c : {Case{"cut back at once", false}, Case{"cut back by the next pass", true}}) {
    SCOPED_TRACE(c.what);
    fs::remove_all(dir / "Hj");
    disk.room = 2 * kRecord + 40;
    disk.truncateFails = c.truncateFails;
    enqueue(0, 5);
    EXPECT_EQ(recorder.flush(), 2u);
    EXPECT_EQ(fs::file_size(file("20091023143005.hj")), 2 * kRecord + (c.truncateFails ? 40 : 0));
    EXPECT_TRUE(recorder.status().failing);
    EXPECT_EQ(recorder.status().waiting, 3u);

    disk.truncateFails = false;
    disk.free();
    EXPECT_EQ(recorder.flush(), 3u);
    EXPECT_FALSE(recorder.status().failing);
    EXPECT_EQ(recording(), expectedBytes(0, 5));
  }
}

TEST_F(SaveDataOnFakeDiskTest, EachRefusalIsToldInWords) {
  struct Case {
    int openError;
    std::string reason;
  };
  const Case cases[] = {
      {EACCES, "permission denied"}, {EROFS, "read-only file system"}, {EDQUOT, "disk quota exceeded"}};
  for (const Case& c : cases) {
    disk.openError = c.openError;
    enqueue(0, 1);
    EXPECT_EQ(recorder.flush(), 0u);
    EXPECT_EQ(describeRecordingFailure(recorder.status()),
              "Recording failed: " + c.reason + " \u2014 1 record waiting");
    disk.openError = 0;
    EXPECT_EQ(recorder.flush(), 1u);
  }
  EXPECT_EQ(recorder.status().failures, 3u);

  // Not the fake: a plain file where the folder should be.
  fs::remove_all(dir / "Hj");
  writeFile(dir / "Hj", "not a folder");
  enqueue(1, 1);
  EXPECT_EQ(recorder.flush(), 0u);
  EXPECT_EQ(describeRecordingFailure(recorder.status()), "Recording failed: not a directory \u2014 1 record waiting");
}

// The writer thread: a failure shows in the status, the writer retries on its own
// (no new record needed) once space returns, and everything lands in order.
TEST_F(SaveDataOnFakeDiskTest, WriterRetriesByItselfOnceSpaceReturns) {
  recorder.start();
  disk.fill();
  enqueue(0, 40);
  ASSERT_TRUE(waitUntil([&] { return recorder.status().failing; }));
  enqueue(40, 12);
  ASSERT_TRUE(waitUntil([&] { return recorder.status().waiting == 52; }));
  EXPECT_EQ(recorder.recordsWritten(), 0u);

  disk.free();
  ASSERT_TRUE(waitUntil([&] { return recorder.recordsWritten() == 52; }));
  EXPECT_FALSE(recorder.status().failing);
  enqueue(52, 3);
  recorder.stop();
  ASSERT_TRUE(waitFinished(recorder));
  EXPECT_EQ(recording(), expectedBytes(0, 55));
  EXPECT_EQ(recorder.status().lost, 0u);
}

// Stopping while the disk still refuses: what could not be written is counted as
// lost, and the operator can be told how many and which file.
TEST_F(SaveDataOnFakeDiskTest, StopWhileFullCountsTheLostRecords) {
  recorder.setDrainLimit({3, std::chrono::milliseconds(1)});
  recorder.start();
  disk.room = 3 * kRecord;
  enqueue(0, 7);
  ASSERT_TRUE(waitUntil([&] { return recorder.status().failing; }));
  recorder.stop();
  ASSERT_TRUE(waitFinished(recorder));

  RecordingStatus status = recorder.status();
  EXPECT_EQ(status.lost, 4u);
  EXPECT_EQ(status.waiting, 0u);
  EXPECT_EQ(recorder.recordsAbandoned(), 4u);
  EXPECT_EQ(recording(), expectedBytes(0, 3));
  EXPECT_EQ(describeRecordingLoss(status), "Recording failed: disk full. 4 records could not be written to " +
                                               dir.path().string() + "/Hj/20091023143005.hj and are lost.");
}

}  // namespace
}  // namespace tarsel
