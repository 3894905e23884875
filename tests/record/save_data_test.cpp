#include "record/save_data.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "record/sample_records.h"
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

}  // namespace
}  // namespace tarsel
