#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "base/fd_output_buffer.h"

namespace tarsel {

// Replaces a file so that a reader, a crash or a full disk only ever leaves the
// old contents or the whole new ones: the bytes go to a temporary file beside the
// target, reach the disk (fsync), and the temporary file is renamed over the
// target at the end. Whatever fails, the target stays as it was and no temporary
// file is left behind. A target reached through a symbolic link is replaced where
// the link points, so the link stays. A target that exists and is not a regular
// file (a terminal, /dev/null, a pipe) cannot be replaced and is written in place.
class AtomicFile {
 public:
  explicit AtomicFile(std::filesystem::path target);
  // Without a commit, the temporary file goes and the target stays untouched.
  ~AtomicFile();
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;

  // Creates the temporary file. False, with error(), when it cannot.
  bool open();
  // Where the new contents go, once open() succeeded.
  std::ostream& stream() { return *stream_; }
  // Puts the new contents in place. False, with error(), when any write, the
  // sync or the rename failed; the target is then unchanged.
  bool commit();
  // Why the last step failed, with the system's reason.
  const std::string& error() const { return error_; }

 private:
  bool fail(const std::string& what, int err);
  void discard();

  std::filesystem::path target_;
  std::filesystem::path temporary_;  // empty when writing in place
  int fd_ = -1;
  std::unique_ptr<FdOutputBuffer> buffer_;
  std::unique_ptr<std::ostream> stream_;
  std::string error_;
};

// The whole cycle for a caller that writes in one go. Returns false with the
// reason when the file could not be written; write's own verdict (false to give
// up, the target then unchanged) comes first.
bool writeFileAtomically(const std::filesystem::path& target, const std::function<bool(std::ostream&)>& write,
                         std::string& error);

}  // namespace tarsel
