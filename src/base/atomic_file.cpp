/*
 * Implements atomic replacement: a temporary file from mkstemp is written by the caller's
 * function, then flushed, fsynced and closed, and finally renamed over the target. Every failure
 * after mkstemp removes the temporary file and reports the errno of the first step that failed.
 */
#include "base/atomic_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace tarsel {
namespace {

bool fail(std::string* error, const std::string& what, int code) {
  if (error) *error = what + ": " + std::strerror(code);
  return false;
}

}  // namespace

bool writeFileAtomically(const std::string& path, const std::function<bool(std::FILE*)>& write, std::string* error) {
  // Beside the target, so that the rename stays on one file system.
  std::string name = path + ".XXXXXX";
  // mkstemp rewrites the XXXXXX in place, so it needs a mutable, null-terminated copy.
  std::vector<char> temp(name.begin(), name.end());
  temp.push_back('\0');
  int fd = mkstemp(temp.data());
  if (fd < 0) return fail(error, "cannot create " + path, errno);
  // mkstemp makes the file private; the result should look like any file we write.
  struct stat old;
  // An existing target's permission bits carry over, so a target at 0600 stays 0600; a new file
  // gets 0644.
  fchmod(fd, ::stat(path.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644);

  // Every failure path from here on goes through this lambda, so the temporary file is always
  // unlinked.
  auto discard = [&](const std::string& what, int code) {
    unlink(temp.data());
    return fail(error, what, code);
  };
  std::FILE* file = fdopen(fd, "wb");
  if (!file) {
    int code = errno;
    // fdopen failed, so the descriptor is still this function's to close.
    close(fd);
    return discard("cannot write " + path, code);
  }
  // errno is cleared so that a writer returning false without a failing call is reported as EIO.
  errno = 0;
  bool written = write(file);
  int code = errno ? errno : EIO;
  // fsync before the rename puts the data on disk before the name points at it.
  if (written && (std::fflush(file) != 0 || std::ferror(file) || fsync(fileno(file)) != 0)) {
    written = false;
    code = errno ? errno : EIO;
  }
  // fclose's errno counts only when every step before it succeeded, so the first failure's reason
  // wins.
  if (std::fclose(file) != 0 && written) {
    written = false;
    code = errno;
  }
  if (!written) return discard("cannot write " + path, code);
  if (std::rename(temp.data(), path.c_str()) != 0) return discard("cannot replace " + path, errno);
  return true;
}

}  // namespace tarsel
