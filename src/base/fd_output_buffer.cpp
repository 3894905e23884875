#include "base/fd_output_buffer.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace tarsel {

// A zero size becomes one byte, so the put area is never empty and overflow always has room to
// store its character.
FdOutputBuffer::FdOutputBuffer(int fd, size_t bufferSize) : fd_(fd), buffer_(bufferSize ? bufferSize : 1) {
  setp(buffer_.data(), buffer_.data() + buffer_.size());
}

FdOutputBuffer::~FdOutputBuffer() {
  flush();
}

// Loops over short writes; EINTR retries, and a write that returns zero counts as EIO so the loop
// cannot spin.
bool FdOutputBuffer::writeAll(const char* data, size_t size) {
  while (size > 0 && error_ == 0) {
    ssize_t n = ::write(fd_, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      error_ = n < 0 ? errno : EIO;
      break;
    }
    data += n;
    size -= size_t(n);
  }
  return error_ == 0;
}

bool FdOutputBuffer::flush() {
  const size_t pending = size_t(pptr() - pbase());
  // The put area resets before the write, so bytes buffered when a failure happens are dropped,
  // not retried.
  setp(buffer_.data(), buffer_.data() + buffer_.size());
  return error_ == 0 && writeAll(buffer_.data(), pending);
}

FdOutputBuffer::int_type FdOutputBuffer::overflow(int_type c) {
  if (!flush()) return traits_type::eof();
  // overflow(eof) is a plain flush, and not_eof tells the stream it succeeded.
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  *pptr() = traits_type::to_char_type(c);
  pbump(1);
  return c;
}

std::streamsize FdOutputBuffer::xsputn(const char* s, std::streamsize n) {
  // Reporting zero characters written makes the owning stream set badbit.
  if (error_) return 0;
  const size_t room = size_t(epptr() - pptr());
  if (size_t(n) <= room) {
    std::memcpy(pptr(), s, size_t(n));
    pbump(int(n));
    return n;
  }
  // Larger than the room left: out with the buffer, then the piece itself.
  if (!flush() || !writeAll(s, size_t(n))) return 0;
  return n;
}

int FdOutputBuffer::sync() {
  // Returning -1 makes the stream's flush set badbit.
  return flush() ? 0 : -1;
}

}  // namespace tarsel
