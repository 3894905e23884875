#pragma once

#include <cstddef>
#include <streambuf>
#include <vector>

namespace tarsel {

// A stream buffer over a file descriptor that remembers why a write failed: a
// standard stream only says that it did, and a tool that lost its output must
// tell the operator the reason ("No space left on device"). After the first
// failure nothing more is written and the stream goes bad, so a long writer can
// stop early. The descriptor stays the caller's.
class FdOutputBuffer : public std::streambuf {
 public:
  explicit FdOutputBuffer(int fd, size_t bufferSize = 64 * 1024);
  ~FdOutputBuffer() override;
  FdOutputBuffer(const FdOutputBuffer&) = delete;
  FdOutputBuffer& operator=(const FdOutputBuffer&) = delete;

  int fd() const { return fd_; }
  // errno of the first failed write; 0 while every byte went out.
  int error() const { return error_; }
  // Writes out what is buffered; false when this or an earlier write failed.
  bool flush();

 protected:
  int_type overflow(int_type c) override;
  std::streamsize xsputn(const char* s, std::streamsize n) override;
  int sync() override;

 private:
  bool writeAll(const char* data, size_t size);

  int fd_;
  int error_ = 0;
  std::vector<char> buffer_;
};

}  // namespace tarsel
