#include "base/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

namespace tarsel {
namespace {

namespace fs = std::filesystem;

// Tries before giving up on finding a free temporary name: each try names a file
// no other process or thread of ours can pick, so only leftovers collide.
constexpr int kNameTries = 100;

std::string temporaryName(const fs::path& target, int attempt) {
  static std::atomic<unsigned> counter{0};
  return "." + target.filename().string() + "." + std::to_string(::getpid()) + "-" +
         std::to_string(counter.fetch_add(1)) + "-" + std::to_string(attempt) + ".tmp";
}

}  // namespace

AtomicFile::AtomicFile(fs::path target) : target_(std::move(target)) {}

AtomicFile::~AtomicFile() {
  discard();
}

bool AtomicFile::fail(const std::string& what, int err) {
  error_ = what + ": " + std::strerror(err);
  return false;
}

void AtomicFile::discard() {
  stream_.reset();
  buffer_.reset();
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (!temporary_.empty()) ::unlink(temporary_.c_str());
  temporary_.clear();
}

bool AtomicFile::open() {
  discard();
  error_.clear();
  std::error_code ec;
  if (fs::is_symlink(target_, ec)) {
    fs::path resolved = fs::weakly_canonical(target_, ec);
    if (!ec) target_ = resolved;
  }
  struct stat existing {};
  const bool exists = ::stat(target_.c_str(), &existing) == 0;
  if (exists && S_ISDIR(existing.st_mode)) return fail("cannot write " + target_.string(), EISDIR);
  if (exists && !S_ISREG(existing.st_mode)) {
    fd_ = ::open(target_.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (fd_ < 0) return fail("cannot open " + target_.string(), errno);
  } else {
    const fs::path folder = target_.has_parent_path() ? target_.parent_path() : fs::path(".");
    for (int attempt = 0; fd_ < 0 && attempt < kNameTries; ++attempt) {
      temporary_ = folder / temporaryName(target_, attempt);
      // 0666 under the umask, as a plain new file gets; a replaced file keeps its mode.
      fd_ = ::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
      if (fd_ < 0 && errno != EEXIST) break;
    }
    if (fd_ < 0) {
      const int err = errno;
      temporary_.clear();
      return fail("cannot create a file beside " + target_.string(), err);
    }
    if (exists) ::fchmod(fd_, existing.st_mode & 07777);
  }
  buffer_ = std::make_unique<FdOutputBuffer>(fd_);
  stream_ = std::make_unique<std::ostream>(buffer_.get());
  return true;
}

bool AtomicFile::commit() {
  if (fd_ < 0) {
    if (error_.empty()) error_ = "cannot write " + target_.string() + ": not open";
    return false;
  }
  bool ok = buffer_->flush();
  if (!ok) fail("cannot write " + target_.string(), buffer_->error());
  // A device or a pipe has nothing to sync; a file must be on the disk before the rename makes it the target.
  if (ok && !temporary_.empty() && ::fsync(fd_) != 0) ok = fail("cannot write " + target_.string(), errno);
  stream_.reset();
  buffer_.reset();
  const int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0 && ok) ok = fail("cannot write " + target_.string(), errno);
  if (ok && !temporary_.empty()) {
    if (::rename(temporary_.c_str(), target_.c_str()) != 0) {
      ok = fail("cannot replace " + target_.string(), errno);
    } else {
      temporary_.clear();
      // The rename itself reaches the disk with the folder.
      const fs::path folder = target_.has_parent_path() ? target_.parent_path() : fs::path(".");
      int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
      if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
      }
    }
  }
  if (!ok) discard();
  return ok;
}

bool writeFileAtomically(const fs::path& target, const std::function<bool(std::ostream&)>& write, std::string& error) {
  AtomicFile file(target);
  if (!file.open()) {
    error = file.error();
    return false;
  }
  // A writer that gave up because its stream failed gets the stream's reason from the commit.
  if (!write(file.stream()) && file.stream().good()) {
    error = "not written: " + target.string();
    return false;
  }
  if (!file.commit()) {
    error = file.error();
    return false;
  }
  return true;
}

}  // namespace tarsel
