/*
 * Decodes UTF-8 one character at a time with readUtf8Character and encodes code points with
 * appendUtf8. validUtf8 chains the two to rebuild a byte string in which each ill-formed run
 * becomes U+FFFD. Decoding narrows the allowed range of the second byte according to the lead
 * byte. It stops at the first byte that breaks the pattern, so the returned length counts only the
 * bytes actually consumed.
 */
#include "base/utf8_text.h"

namespace tarsel {

Utf8Character readUtf8Character(std::string_view text, size_t pos) {
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char first = byte(pos);
  // ASCII bytes are their own code point, one byte long.
  if (first < 0x80) return {first, 1};

  // Second-byte bounds exclude overlong forms, surrogates and values past U+10FFFF.
  size_t needed = 0;
  unsigned char lower = 0x80, upper = 0xBF;
  char32_t codePoint = 0;
  if (first >= 0xC2 && first <= 0xDF) {
    needed = 1;
    codePoint = first & 0x1F;
  } else if (first >= 0xE0 && first <= 0xEF) {
    needed = 2;
    codePoint = first & 0x0F;
    if (first == 0xE0) lower = 0xA0;
    if (first == 0xED) upper = 0x9F;
  } else if (first >= 0xF0 && first <= 0xF4) {
    needed = 3;
    codePoint = first & 0x07;
    if (first == 0xF0) lower = 0x90;
    if (first == 0xF4) upper = 0x8F;
  } else {
    // Continuation bytes 0x80..0xBF, the overlong leads 0xC0/0xC1 and 0xF5..0xFF cannot begin a
    // character, so each becomes one U+FFFD of length 1.
    return {kReplacementCharacter, 1};
  }

  size_t length = 1;
  for (size_t i = 0; i < needed; ++i) {
    // Text that ends mid-sequence yields one U+FFFD covering the bytes read so far, e.g. a
    // trailing E2 82 gives length 2.
    if (pos + length >= text.size()) return {kReplacementCharacter, length};
    const unsigned char next = byte(pos + length);
    // The offending byte is not counted, so the next read starts on it: E2 41 gives U+FFFD of
    // length 1, then 'A'.
    if (next < lower || next > upper) return {kReplacementCharacter, length};
    // Only the second byte has the narrowed bounds; later bytes take the plain continuation range.
    lower = 0x80;
    upper = 0xBF;
    // E2 82 AC: 0x02, then 0x82, then (0x82 << 6) | 0x2C = 0x20AC.
    codePoint = (codePoint << 6) | (next & 0x3F);
    ++length;
  }
  return {codePoint, length};
}

// The byte count is chosen by magnitude: below 0x80 one byte, below 0x800 two, below 0x10000
// three, otherwise four.
void appendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

std::string validUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  // Each read consumes at least one byte, so the loop always ends.
  for (size_t pos = 0; pos < bytes.size();) {
    const Utf8Character c = readUtf8Character(bytes, pos);
    appendUtf8(out, c.codePoint);
    pos += c.length;
  }
  return out;
}

}  // namespace tarsel
