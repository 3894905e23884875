#pragma once

#include <array>
#include <charconv>
#include <cstddef>
#include <ostream>
#include <string_view>

namespace tarsel {

// The text of an export, built in a fixed buffer and handed to the stream in
// large pieces. Numbers come out exactly as printf writes them in the "C" locale
// (std::to_chars is defined so), whatever the program's locale, and without
// printf's cost: a recording of hours has millions of them.
// printf's "%.<decimals>f" for the values exports mostly hold (below 10^9 in
// magnitude, at most 9 decimals), by exact integer arithmetic on the binary value,
// several times faster than the general conversion. Returns the end of the text,
// or null for a value it leaves to std::to_chars.
char* putFixedExactly(char* to, double value, int decimals);

class ExportText {
 public:
  explicit ExportText(std::ostream& out) : out_(out) {}
  ~ExportText() { flush(); }
  ExportText(const ExportText&) = delete;
  ExportText& operator=(const ExportText&) = delete;

  void text(std::string_view s) {
    if (s.size() > room()) {
      flush();
      if (s.size() > buffer_.size()) {
        out_.write(s.data(), std::streamsize(s.size()));
        return;
      }
    }
    s.copy(buffer_.data() + used_, s.size());
    used_ += s.size();
  }
  void character(char c) {
    reserve(1);
    buffer_[used_++] = c;
  }
  // printf's "%.<decimals>f".
  void fixed(double value, int decimals) {
    reserve(kLongestNumber);
    char* to = putFixedExactly(at(), value, decimals);
    if (!to) to = std::to_chars(at(), end(), value, std::chars_format::fixed, decimals).ptr;
    advance(to);
  }
  // printf's "%.<digits>g".
  void general(double value, int digits) {
    reserve(kLongestNumber);
    used_ = size_t(std::to_chars(at(), end(), value, std::chars_format::general, digits).ptr - buffer_.data());
  }
  // printf's "%d" and "%u".
  void integer(long long value) {
    reserve(kLongestNumber);
    used_ = size_t(std::to_chars(at(), end(), value).ptr - buffer_.data());
  }
  // Room for n characters written by the caller at at(); then advance(end).
  char* reserve(size_t n) {
    if (n > room()) flush();
    return at();
  }
  void advance(char* end) { used_ = size_t(end - buffer_.data()); }

  void flush() {
    if (used_) out_.write(buffer_.data(), std::streamsize(used_));
    used_ = 0;
  }

 private:
  // A double in fixed notation with its decimals: 309 digits, a sign, a point
  // and the decimals the writers ask for.
  static constexpr size_t kLongestNumber = 340;

  size_t room() const { return buffer_.size() - used_; }
  char* at() { return buffer_.data() + used_; }
  char* end() { return buffer_.data() + buffer_.size(); }

  std::ostream& out_;
  std::array<char, 32 * 1024> buffer_;
  size_t used_ = 0;
};

}  // namespace tarsel
