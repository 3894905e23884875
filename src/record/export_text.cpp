#include "record/export_text.h"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace tarsel {
namespace {

constexpr uint64_t kPowersOfTen[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000, 1000000000};
constexpr int kMostDecimals = 9;
// Below this the value times 10^9 stays within 64 bits.
constexpr double kLargestValue = 1e9;

}  // namespace

char* putFixedExactly(char* to, double value, int decimals) {
  if (decimals < 0 || decimals > kMostDecimals || !(std::fabs(value) < kLargestValue)) return nullptr;
  uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  const bool negative = bits >> 63;
  const int biased = int(bits >> 52 & 0x7FF);
  uint64_t mantissa = bits & ((uint64_t(1) << 52) - 1);
  int exponent = -1074;  // subnormal
  if (biased != 0) {
    mantissa |= uint64_t(1) << 52;
    exponent = biased - 1075;
  }
  // value = mantissa * 2^exponent with exponent < 0 below 2^52: the decimals
  // wanted are mantissa * 10^decimals / 2^-exponent, rounded to the nearest, ties
  // to even, as printf rounds the exact binary value.
  const unsigned __int128 scaled = static_cast<unsigned __int128>(mantissa) * kPowersOfTen[decimals];
  const int shift = -exponent;
  uint64_t whole = 0;
  if (shift < 128) {
    whole = uint64_t(scaled >> shift);
    const unsigned __int128 rest = scaled - (static_cast<unsigned __int128>(whole) << shift);
    const unsigned __int128 half = static_cast<unsigned __int128>(1) << (shift - 1);
    if (rest > half || (rest == half && (whole & 1))) ++whole;
  }  // else below 2^-74 times 10^9: rounds to 0

  char digits[24];
  const int count = int(std::to_chars(digits, digits + sizeof digits, whole).ptr - digits);
  if (negative) *to++ = '-';
  if (decimals == 0) {
    std::memcpy(to, digits, size_t(count));
    return to + count;
  }
  if (count <= decimals) {
    *to++ = '0';
    *to++ = '.';
    std::memset(to, '0', size_t(decimals - count));
    to += decimals - count;
    std::memcpy(to, digits, size_t(count));
    return to + count;
  }
  std::memcpy(to, digits, size_t(count - decimals));
  to += count - decimals;
  *to++ = '.';
  std::memcpy(to, digits + count - decimals, size_t(decimals));
  return to + decimals;
}

}  // namespace tarsel
