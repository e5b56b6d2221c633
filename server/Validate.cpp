/*
 * Checks strings from outside by their bytes or, for names and messages, by decoding UTF-8 and
 * counting code points instead of bytes. The checks keep no state and answer with a plain bool.
 * DayOfDate converts without checking, so a string must pass IsDate first.
 */
#include "server/Validate.h"

#include <cstring>

namespace zan::server {
namespace {

// strchr also matches the terminating zero, so a NUL byte inside s needs its own test. Bytes from
// 0x80 up pass only if listed in extra, whatever the locale makes isalnum say.
bool AllOf(const std::string& s, size_t lo, size_t hi, const char* extra) {
  if (s.size() < lo || s.size() > hi) return false;
  for (unsigned char c : s)
    if (!std::isalnum(c) || c >= 0x80)
      if (!std::strchr(extra, c) || c == 0) return false;
  return true;
}

bool IsCodeChar(char c) { return std::strchr("ABCDEFGHJKLMNPQRSTUVWXYZ23456789", c) && c; }

// Decodes one UTF-8 character at s[i]; -1 on malformed input (overlong, surrogate, cut).
int32_t NextCodePoint(const std::string& s, size_t& i) {
  unsigned char c = s[i++];
  if (c < 0x80) return c;
  int extra = (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : -1;
  if (extra < 0 || i + extra > s.size()) return -1;
  // The lead byte carries 5, 4 or 3 payload bits for 1, 2 or 3 following bytes. For C3 A9 it
  // leaves 3, and A9 adds 0x29: 3 * 64 + 41 = 233, or U+00E9.
  int32_t cp = c & (0x3F >> extra);
  for (int k = 0; k < extra; ++k) {
    unsigned char d = s[i++];
    if ((d & 0xC0) != 0x80) return -1;
    cp = (cp << 6) | (d & 0x3F);
  }
  static const int32_t minOf[] = {0, 0x80, 0x800, 0x10000};
  if (cp < minOf[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return -1;
  return cp;
}

}  // namespace

bool IsDigits(const std::string& s, size_t minLen, size_t maxLen) {
  if (s.size() < minLen || s.size() > maxLen) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

bool IsToken(const std::string& s) {
  if (s.size() != 64) return false;
  for (char c : s)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

bool IsDeviceId(const std::string& s) { return AllOf(s, 16, 64, "_-"); }
bool IsSecret(const std::string& s) { return AllOf(s, 32, 128, "_-"); }
bool IsAchievementId(const std::string& s) { return AllOf(s, 1, 64, "_.-"); }

bool IsLinkCode(const std::string& s) {
  if (s.size() != 8) return false;
  for (char c : s)
    if (!IsCodeChar(c)) return false;
  return true;
}
bool IsFriendCode(const std::string& s) { return IsLinkCode(s); }

bool IsDisplayName(const std::string& s) {
  if (s.size() > 64) return false;
  size_t i = 0, count = 0;
  int32_t prev = 0;
  while (i < s.size()) {
    int32_t cp = NextCodePoint(s, i);
    if (cp < 0) return false;
    bool ok = (cp >= '0' && cp <= '9') || (cp >= 'A' && cp <= 'Z') || (cp >= 'a' && cp <= 'z') || cp == ' ' ||
              cp == '_' || cp == '-' || cp == '.' ||
              (cp >= 0xC0 && cp <= 0x24F && cp != 0xD7 && cp != 0xF7);  // Latin letters with accents
    // A trailing space is known only after the loop, so the return tests prev once more.
    if (!ok || (cp == ' ' && (count == 0 || prev == ' '))) return false;
    prev = cp;
    ++count;
  }
  return count >= 3 && count <= 16 && prev != ' ';
}

bool IsMessage(const std::string& s) {
  size_t i = 0, count = 0;
  while (i < s.size()) {
    int32_t cp = NextCodePoint(s, i);
    if (cp < 0x20 || cp == 0x7F) return false;  // also rejects malformed (-1)
    ++count;
  }
  return count >= 1 && count <= 200;
}

bool IsDate(const std::string& s) {
  if (s.size() != 10 || s[4] != '-' || s[7] != '-') return false;
  // Digits are proved before std::stoi, which would throw on letters and accept a sign.
  if (!IsDigits(s.substr(0, 4), 4, 4) || !IsDigits(s.substr(5, 2), 2, 2) || !IsDigits(s.substr(8, 2), 2, 2))
    return false;
  int y = std::stoi(s.substr(0, 4)), m = std::stoi(s.substr(5, 2)), d = std::stoi(s.substr(8, 2));
  static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (y < 1970 || m < 1 || m > 12 || d < 1) return false;
  bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
  // The bool adds one day in a leap February: 2024-02-29 passes, 2100-02-29 fails.
  return d <= days[m - 1] + (m == 2 && leap);
}

int64_t DayOfDate(const std::string& ymd) {
  // Howard Hinnant's days_from_civil.
  int64_t y = std::stoi(ymd.substr(0, 4));
  unsigned m = unsigned(std::stoi(ymd.substr(5, 2))), d = unsigned(std::stoi(ymd.substr(8, 2)));
  // Years run from March, which puts the leap day last. 1970-01-01 becomes year 1969, era 4, yoe
  // 369, doy 306, doe 135080, and 4 * 146097 + 135080 - 719468 = 0.
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = unsigned(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + int64_t(doe) - 719468;
}

nlohmann::json ParseLimitedJson(const std::string& text, int maxDepth) {
  struct TooDeep {};
  try {
    return nlohmann::json::parse(
        text,
        [maxDepth](int depth, nlohmann::json::parse_event_t, nlohmann::json&) {
          // Throwing ends the parse at once; returning false would only drop this value and read
          // on. Syntax errors come back as a discarded value as well, so callers test for that and
          // catch nothing.
          if (depth > maxDepth) throw TooDeep{};
          return true;
        },
        false);
  } catch (const TooDeep&) {
    return nlohmann::json(nlohmann::json::value_t::discarded);
  }
}

}  // namespace zan::server
