/*
 * Stores messages in a fixed ring of entries and optionally echoes them to stderr. Info, Warning
 * and Error all pass through Write, which shortens long text, fills the next slot and prints.
 * Recent copies the ring out under the lock, and the text searches work on that copy, so they
 * don't hold the lock while matching.
 */
#include "engine/core/Log.h"

#include <array>
#include <cstdio>
#include <mutex>
#include <string>

namespace eng {

namespace {
// next is the slot to be written; count stops at the capacity. errors keeps counting after old
// entries are overwritten.
struct Ring {
  std::array<LogEntry, Log::kCapacity> entries;
  size_t next = 0;
  size_t count = 0;
  size_t errors = 0;
  bool echo = true;
  LogLevel minEcho = LogLevel::Info;
  std::mutex lock;  // helper threads of the start-up may log too
};
Ring& R() {
  static Ring r;
  return r;
}
const char* Prefix(LogLevel l) {
  switch (l) {
    case LogLevel::Warning:
      return "[warn] ";
    case LogLevel::Error:
      return "[error] ";
    default:
      return "";
  }
}
}  // namespace

void Log::Write(LogLevel level, std::string_view whole) {
  // A message carrying outside text (a ride code, a control name from a script) is cut: the
  // log stays readable and a huge value is not copied out at every start.
  std::string cut;
  std::string_view msg = whole;
  // For example, if a three-byte letter starts at byte 1999, n steps back from 2000 to 1999 and
  // the letter is dropped whole.
  if (whole.size() > kMaxMessageBytes) {
    size_t n = kMaxMessageBytes;
    while (n > 0 && (static_cast<unsigned char>(whole[n]) & 0xC0) == 0x80) --n;  // not inside a UTF-8 letter
    cut.assign(whole.substr(0, n));
    cut += "… (" + std::to_string(whole.size()) + " bytes)";
    msg = cut;
  }
  Ring& r = R();
  std::lock_guard<std::mutex> hold(r.lock);
  LogEntry& e = r.entries[r.next];
  e.level = level;
  e.text.assign(msg);
  r.next = (r.next + 1) % kCapacity;
  if (r.count < kCapacity) ++r.count;
  if (level == LogLevel::Error) ++r.errors;
  if (r.echo && level >= r.minEcho) {
    // The view need not end in a null byte, so its length is passed explicitly.
    std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(msg.size()), msg.data());
  }
}

void Log::Info(std::string_view msg) { Write(LogLevel::Info, msg); }
void Log::Warning(std::string_view msg) { Write(LogLevel::Warning, msg); }
void Log::Error(std::string_view msg) { Write(LogLevel::Error, msg); }

std::vector<LogEntry> Log::Recent() {
  Ring& r = R();
  std::lock_guard<std::mutex> hold(r.lock);
  std::vector<LogEntry> out;
  out.reserve(r.count);
  // Adding kCapacity first keeps the unsigned sum from going below zero. After 515 messages next
  // is 3 and count 512, so reading starts at slot 3, the oldest.
  size_t start = (r.next + kCapacity - r.count) % kCapacity;
  for (size_t i = 0; i < r.count; ++i) out.push_back(r.entries[(start + i) % kCapacity]);
  return out;
}

bool Log::Contains(std::string_view fragment) { return CountContaining(fragment) > 0; }

size_t Log::CountContaining(std::string_view fragment) {
  size_t n = 0;
  for (const auto& e : Recent())
    if (e.text.find(fragment) != std::string::npos) ++n;
  return n;
}

size_t Log::ErrorCount() {
  std::lock_guard<std::mutex> hold(R().lock);
  return R().errors;
}

void Log::Clear() {
  Ring& r = R();
  std::lock_guard<std::mutex> hold(r.lock);
  r.count = 0;
  r.next = 0;
  r.errors = 0;
}

void Log::SetEcho(bool echo) { R().echo = echo; }
void Log::SetMinEchoLevel(LogLevel level) { R().minEcho = level; }

}  // namespace eng
