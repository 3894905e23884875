/*
 * Tests the operator messages built from a recording status. The failure text gives the reason for
 * the error number and how many records wait. The loss text gives the reason, how many records
 * were lost, and the file. The count picks singular or plural English wording. With a Chinese
 * catalogue loaded, both forms map to one translated text, and reasons missing from the catalogue
 * stay in English.
 */
#include "record/recording_status.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <limits>

#include "support/test_catalogues.h"

namespace tarsel {
namespace {

TEST(RecordingStatusTest, FailuresAndLossesInWords) {
  struct Case {
    int error;
    uint64_t count;
    std::string failure;
    std::string loss;
  };
  // An error of 0 reads "unknown error". A count of 1 takes "record" and "is", any other count
  // "records" and "are".
  const Case cases[] = {
      {ENOSPC, 52, "Recording failed: disk full \u2014 52 records waiting",
       "Recording failed: disk full. 52 records could not be written to /data/Hj/x.hj and are lost."},
      {EACCES, 1, "Recording failed: permission denied \u2014 1 record waiting",
       "Recording failed: permission denied. 1 record could not be written to /data/Hj/x.hj and is lost."},
      {EROFS, 2, "Recording failed: read-only file system \u2014 2 records waiting",
       "Recording failed: read-only file system. 2 records could not be written to /data/Hj/x.hj and are lost."},
      {0, 3, "Recording failed: unknown error \u2014 3 records waiting",
       "Recording failed: unknown error. 3 records could not be written to /data/Hj/x.hj and are lost."},
  };
  for (const Case& c : cases) {
    RecordingStatus status;
    status.path = "/data/Hj/x.hj";
    status.failing = true;
    status.error = c.error;
    status.waiting = c.count;
    status.lost = c.count;
    EXPECT_EQ(describeRecordingFailure(status), c.failure);
    EXPECT_EQ(describeRecordingLoss(status), c.loss);
  }
}

// Chinese counts without a plural: both English forms become one text, and a
// reason the catalogue has is given in its words.
TEST(RecordingStatusTest, FailuresAndLossesInTheChineseEditionsWords) {
  test::ScopedCatalogue zh;
  // Entries are keyed by this context and by the English text.
  const char* c = "tarsel::RecordingStatus";
  zh.add(c, "disk full", "磁盘已满");
  zh.add(c, "unknown error", "未知错误");
  // Both English forms are added as keys, because the form picked by the count is the one looked
  // up.
  for (const char* form : {"Recording failed: %s — %llu record waiting", "Recording failed: %s — %llu records waiting"})
    zh.add(c, form, "记录失败：%s — %llu 条记录等待写入");
  for (const char* form : {"Recording failed: %s. %llu record could not be written to %s and is lost.",
                           "Recording failed: %s. %llu records could not be written to %s and are lost."})
    zh.add(c, form, "记录失败：%s。%llu 条记录无法写入 %s，已丢失。");
  zh.add(c, std::string(kRecordingResumedText), "记录已恢复：等待的记录已全部写入");
  struct Case {
    int error;
    uint64_t count;
    std::string failure;
    std::string loss;
  };
  const Case cases[] = {
      {ENOSPC, 52, "记录失败：磁盘已满 — 52 条记录等待写入",
       "记录失败：磁盘已满。52 条记录无法写入 /数据/Hj/x.hj，已丢失。"},
      {0, 1, "记录失败：未知错误 — 1 条记录等待写入", "记录失败：未知错误。1 条记录无法写入 /数据/Hj/x.hj，已丢失。"},
      // A reason the catalogue lacks keeps its English words.
      {EDQUOT, std::numeric_limits<uint64_t>::max(),
       "记录失败：disk quota exceeded — 18446744073709551615 条记录等待写入",
       "记录失败：disk quota exceeded。18446744073709551615 条记录无法写入 /数据/Hj/x.hj，已丢失。"},
  };
  for (const Case& k : cases) {
    RecordingStatus status;
    status.path = "/数据/Hj/x.hj";
    status.error = k.error;
    status.waiting = k.count;
    status.lost = k.count;
    EXPECT_EQ(describeRecordingFailure(status), k.failure);
    EXPECT_EQ(describeRecordingLoss(status), k.loss);
  }
  EXPECT_EQ(recordingResumedText(), "记录已恢复：等待的记录已全部写入");
}

TEST(RecordingStatusTest, TheResumedTextIsTheKeyWithoutACatalogue) {
  // With no catalogue, the lookup gives back the English key itself.
  EXPECT_EQ(recordingResumedText(), kRecordingResumedText);
}

}  // namespace
}  // namespace tarsel
