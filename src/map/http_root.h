#pragma once

#include <sys/stat.h>

#include <string>
#include <string_view>

namespace tarsel {

// The folder the HTTP server serves, held open so that every file is opened
// beneath it: a target, or a symbolic link inside the folder, can never lead a
// request to a file outside it.
class HttpRoot {
 public:
  HttpRoot() = default;
  ~HttpRoot();
  HttpRoot(const HttpRoot&) = delete;
  HttpRoot& operator=(const HttpRoot&) = delete;

  // False (with errno) when the folder cannot be opened.
  bool open(const std::string& folder);
  bool isOpen() const { return fd_ >= 0; }
  // The folder's own path with every link resolved, with a trailing "/".
  const std::string& realPath() const { return realPath_; }

  struct File {
    enum class Status { Found, NotFound, Unreadable };
    Status status = Status::NotFound;
    int fd = -1;  // open for reading when Found; the caller closes it
    struct stat info {};
    std::string relative;  // the name as it is on disk
  };
  // relative is a checked target (no "." or ".." segment, no NUL). Names are
  // found without regard to ASCII letter case, as the pages were first served
  // from a file system that ignores it: the exact name first, then each segment
  // matched against its folder. Only regular files are found.
  File openFile(std::string_view relative) const;

 private:
  int openBeneath(const std::string& relative, int flags) const;
  bool findNoCase(std::string_view relative, std::string& onDisk) const;

  int fd_ = -1;
  std::string realPath_;
};

}  // namespace tarsel
