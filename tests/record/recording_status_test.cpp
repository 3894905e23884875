#include "record/recording_status.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace tarsel {
namespace {

TEST(RecordingStatusTest, FailuresAndLossesInWords) {
  struct Case {
    int error;
    uint64_t count;
    std::string failure;
    std::string loss;
  };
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

}  // namespace
}  // namespace tarsel
