#pragma once
// Shapes the service accepts from outside. Every check is a whitelist with a length bound.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

namespace zan::server {

bool IsDigits(const std::string& s, size_t minLen, size_t maxLen);
bool IsToken(const std::string& s);          // a session token: 64 lower-case hex digits
bool IsDeviceId(const std::string& s);       // 16..64 of [A-Za-z0-9_-]
bool IsSecret(const std::string& s);         // 32..128 of [A-Za-z0-9_-]
bool IsLinkCode(const std::string& s);       // 8 of the code alphabet
bool IsFriendCode(const std::string& s);     // 8 of the code alphabet
bool IsAchievementId(const std::string& s);  // 1..64 of [A-Za-z0-9_.-]
// 3..16 characters: letters (Latin, with accents), digits, space, '_', '-', '.'; no space at
// either end and never two in a row.
bool IsDisplayName(const std::string& s);
bool IsMessage(const std::string& s);       // 1..200 characters of valid UTF-8, no control characters
bool IsDate(const std::string& s);          // YYYY-MM-DD, a real calendar date
int64_t DayOfDate(const std::string& ymd);  // days since 1970-01-01
inline int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }
// Parses with a nesting limit; a discarded value on any error.
nlohmann::json ParseLimitedJson(const std::string& text, int maxDepth = 16);

}  // namespace zan::server
