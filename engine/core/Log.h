#pragma once
// Log to stderr plus a ring buffer of recent lines that tests and the report read.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
  LogLevel level;
  std::string text;
};

class Log {
 public:
  static void Info(std::string_view msg);
  static void Warning(std::string_view msg);
  static void Error(std::string_view msg);
  static void Write(LogLevel level, std::string_view msg);

  // Recent entries, oldest first (at most kCapacity).
  static std::vector<LogEntry> Recent();
  static bool Contains(std::string_view fragment);
  static size_t CountContaining(std::string_view fragment);
  static size_t ErrorCount();
  static void Clear();
  // Tests silence stderr; the ring buffer still fills.
  static void SetEcho(bool echo);
  static void SetMinEchoLevel(LogLevel level);

  static constexpr size_t kCapacity = 512;
  // Longer messages are kept and printed cut, with their full length.
  static constexpr size_t kMaxMessageBytes = 2000;
};

}  // namespace eng
