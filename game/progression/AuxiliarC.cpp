/*
 * Turns raw UTF-16 bytes into UTF-8. GetString joins byte pairs into code units, merges surrogate
 * pairs into one code point and hands each result to AcrescentarUtf8, which appends one to four
 * bytes.
 */
#include "game/progression/AuxiliarC.h"

#include <bit>

namespace game {

namespace {
// The lead byte carries the top bits and each following byte six more: U+00E7 becomes C3 A7.
void AcrescentarUtf8(std::string& out, char32_t c) {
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
}  // namespace

std::string AuxiliarC::GetString(const std::vector<uint8_t>& bytes) {
  const bool little = std::endian::native == std::endian::little;
  auto unidade = [&](size_t i) -> char16_t {
    uint8_t a = bytes[i], b = bytes[i + 1];
    return little ? static_cast<char16_t>(a | (b << 8)) : static_cast<char16_t>((a << 8) | b);
  };
  std::string out;
  size_t n = bytes.size() / 2;
  for (size_t k = 0; k < n; ++k) {
    char16_t u = unidade(2 * k);
    // The k + 1 < n test keeps a high surrogate at the very end from reading past the buffer.
    if (u >= 0xD800 && u <= 0xDBFF && k + 1 < n) {
      char16_t w = unidade(2 * (k + 1));
      if (w >= 0xDC00 && w <= 0xDFFF) {
        // Each half carries ten bits: D83D and DE00 give 0x10000 + 0xF400 + 0x200 = 0x1F600. The
        // extra ++k skips the second half.
        AcrescentarUtf8(out, 0x10000 + ((static_cast<char32_t>(u) - 0xD800) << 10) + (w - 0xDC00));
        ++k;
        continue;
      }
    }
    // Only the lone surrogate is replaced; the unit after it is decoded by itself on the next
    // round.
    AcrescentarUtf8(out, (u >= 0xD800 && u <= 0xDFFF) ? 0xFFFD : u);
  }
  return out;
}

}  // namespace game
