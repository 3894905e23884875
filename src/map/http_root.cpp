/*
 * Opens files of the served folder so that no name resolves outside it. open resolves the folder
 * once and holds a directory descriptor. Every later open goes through openBeneath relative to
 * that descriptor: it uses openat2 with RESOLVE_BENEATH where the kernel has it, and otherwise
 * compares the opened file's real path with the folder's. openFile tries the exact name first,
 * then rebuilds it one segment at a time with findNoCase, which opens each folder through
 * openBeneath too.
 */
#include "map/http_root.h"

#include <dirent.h>
#include <fcntl.h>
#include <linux/openat2.h>
#include <strings.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>

namespace tarsel {
namespace {

// Shared by every HttpRoot and thread: once openat2 reports ENOSYS, all later opens go straight to
// the fallback.
std::atomic<bool> openat2Missing{false};

}  // namespace

HttpRoot::~HttpRoot() {
  if (fd_ >= 0) ::close(fd_);
}

bool HttpRoot::open(const std::string& folder) {
  char resolved[PATH_MAX];
  if (!::realpath(folder.c_str(), resolved)) return false;
  int fd = ::open(resolved, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  // The old descriptor is replaced only after the new folder has opened, so a failed open leaves
  // the previous root in use.
  if (fd_ >= 0) ::close(fd_);
  fd_ = fd;
  realPath_ = resolved;
  if (realPath_.back() != '/') realPath_ += '/';
  return true;
}

int HttpRoot::openBeneath(const std::string& relative, int flags) const {
  if (!openat2Missing) {
    open_how how{};
    how.flags = static_cast<uint64_t>(flags | O_CLOEXEC);
    how.resolve = RESOLVE_BENEATH | RESOLVE_NO_MAGICLINKS;
    long fd = ::syscall(SYS_openat2, fd_, relative.c_str(), &how, sizeof how);
    // Any result other than ENOSYS is final, including EXDEV for a name that would leave the
    // folder.
    if (fd >= 0 || errno != ENOSYS) return static_cast<int>(fd);
    openat2Missing = true;
  }
  // Older kernels: open, then ask the system where the opened file really is.
  int fd = ::openat(fd_, relative.c_str(), flags | O_CLOEXEC);
  if (fd < 0) return fd;
  char link[PATH_MAX];
  std::string proc = "/proc/self/fd/" + std::to_string(fd);
  ssize_t n = ::readlink(proc.c_str(), link, sizeof link - 1);
  // The added '/' lets the folder itself match: realPath_ "/srv/www/" accepts "/srv/www" and
  // "/srv/www/a" but not "/srv/www2/a".
  std::string where(link, n > 0 ? static_cast<size_t>(n) : 0);
  where += '/';
  if (n <= 0 || !where.starts_with(realPath_)) {
    ::close(fd);
    // openFile reports this like a missing file: NotFound.
    errno = EXDEV;
    return -1;
  }
  return fd;
}

bool HttpRoot::findNoCase(std::string_view relative, std::string& onDisk) const {
  onDisk.clear();
  size_t from = 0;
  while (from < relative.size()) {
    size_t slash = relative.find('/', from);
    if (slash == std::string_view::npos) slash = relative.size();
    std::string segment(relative.substr(from, slash - from));
    from = slash + 1;

    // Each folder on the way is reopened beneath the root, so a link met midway is held to the
    // same bound.
    int dir = openBeneath(onDisk.empty() ? "." : onDisk, O_RDONLY | O_DIRECTORY);
    if (dir < 0) return false;
    struct stat st;
    std::string found;
    // An exact name wins even when other names match it without regard to case.
    if (::fstatat(dir, segment.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
      found = segment;
      ::close(dir);
    } else {
      // fdopendir takes over dir, and closedir below closes it.
      DIR* d = ::fdopendir(dir);
      if (!d) {
        ::close(dir);
        return false;
      }
      // Of several names that differ only in case, the smallest, so the answer
      // does not depend on the folder's order.
      while (dirent* e = ::readdir(d))
        if (::strcasecmp(e->d_name, segment.c_str()) == 0 && (found.empty() || found > e->d_name)) found = e->d_name;
      ::closedir(d);
      if (found.empty()) return false;
    }
    if (!onDisk.empty()) onDisk += '/';
    onDisk += found;
  }
  return !onDisk.empty();
}

HttpRoot::File HttpRoot::openFile(std::string_view relative) const {
  File file;
  // Status stays NotFound for these, and below for anything that is not a regular file.
  if (fd_ < 0 || relative.empty() || relative.front() == '/' || relative.find('\0') != std::string_view::npos)
    return file;
  // Non-blocking, so that a FIFO put in the folder does not hold the server.
  const int flags = O_RDONLY | O_NONBLOCK | O_NOCTTY;
  file.relative = std::string(relative);
  int fd = openBeneath(file.relative, flags);
  // Only a missing name or folder triggers the case-blind search; a refusal or an escape is final.
  // Example: "Maps/Tile.PNG" can find "maps/tile.png".
  if (fd < 0 && (errno == ENOENT || errno == ENOTDIR)) {
    std::string onDisk;
    if (findNoCase(relative, onDisk)) {
      file.relative = onDisk;
      fd = openBeneath(file.relative, flags);
    }
  }
  if (fd < 0) {
    file.status = (errno == EACCES || errno == EPERM) ? File::Status::Unreadable : File::Status::NotFound;
    return file;
  }
  if (::fstat(fd, &file.info) != 0 || !S_ISREG(file.info.st_mode)) {
    ::close(fd);
    return file;
  }
  file.fd = fd;
  file.status = File::Status::Found;
  return file;
}

}  // namespace tarsel
