#include "engine/services/StartupTimer.h"

#include <array>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <string>
#include <thread>
#include <vector>

namespace eng {

namespace {

using Steady = std::chrono::steady_clock;

struct Open {
  std::string_view name;
  double start = 0.0;
  double childMs = 0.0;
};

struct State {
  std::thread::id mainThread = std::this_thread::get_id();
  std::vector<std::pair<std::string, double>> phases;  // in first-opened order
  std::vector<Open> stack;
  bool shown = false;
  double toFirstFrameMs = -1.0;
};

State& S() {
  static State s;
  return s;
}

double Ms(Steady::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// How long ago the process was started, from the kernel's record of it (Linux); elsewhere
// from the first use of this timer, which runs while the program sets itself up.
double MsSinceProcessStart() {
#ifdef __linux__
  if (FILE* f = std::fopen("/proc/self/stat", "r")) {
    char buf[1024];
    size_t n = std::fread(buf, 1, sizeof buf - 1, f);
    std::fclose(f);
    buf[n] = 0;
    std::string s(buf);
    size_t close = s.rfind(')');
    if (close != std::string::npos) {
      // Fields after the command name start at 3; the start time is field 22, in ticks.
      const char* p = s.c_str() + close + 2;
      unsigned long long start = 0;
      int field = 3;
      while (*p && field < 22) {
        if (*p++ == ' ') ++field;
      }
      if (std::sscanf(p, "%llu", &start) == 1) {
        timespec ts{};
        clock_gettime(CLOCK_BOOTTIME, &ts);
        double nowMs = static_cast<double>(ts.tv_sec) * 1000.0 + static_cast<double>(ts.tv_nsec) / 1e6;
        double startMs = static_cast<double>(start) * 1000.0 / 100.0;  // USER_HZ is 100 on Linux
        if (nowMs >= startMs) return nowMs - startMs;
      }
    }
  }
#endif
  static const Steady::time_point first = Steady::now();
  return Ms(Steady::now() - first);
}

// The real clock for phases: only differences count, so the steady clock from any origin.
double SteadyMs() { return Ms(Steady::now().time_since_epoch()); }

StartupTimer::Clock g_clock = nullptr;
double Now() { return g_clock ? g_clock() : SteadyMs(); }

// Taken while the program loads, so a platform without /proc still measures from near exec.
const double kLoadedAt = MsSinceProcessStart();

double& PhaseMs(std::string_view name) {
  for (auto& [n, ms] : S().phases)
    if (n == name) return ms;
  S().phases.emplace_back(std::string(name), 0.0);
  return S().phases.back().second;
}

}  // namespace

StartupTimer::Phase::Phase(std::string_view name) {
  State& s = S();
  if (s.shown || std::this_thread::get_id() != s.mainThread) return;
  PhaseMs(name);
  s.stack.push_back(Open{name, Now()});
  open_ = true;
}

StartupTimer::Phase::~Phase() {
  if (!open_) return;
  State& s = S();
  if (s.stack.empty()) return;
  Open o = s.stack.back();
  s.stack.pop_back();
  double total = Now() - o.start;
  PhaseMs(o.name) += total - o.childMs;
  if (!s.stack.empty()) s.stack.back().childMs += total;
}

void StartupTimer::FirstFrameShown() {
  State& s = S();
  if (s.shown) return;
  s.shown = true;
  s.toFirstFrameMs = g_clock ? g_clock() : MsSinceProcessStart();
}

bool StartupTimer::firstFrameShown() { return S().shown; }

double StartupTimer::Milliseconds(std::string_view name) {
  for (auto& [n, ms] : S().phases)
    if (n == name) return ms;
  return 0.0;
}

double StartupTimer::ToFirstFrame() { return S().toFirstFrameMs; }

nlohmann::ordered_json StartupTimer::ToJson() {
  nlohmann::ordered_json j;
  const std::array<std::string_view, 6> order{kWindow, kShaders, kTexturesAndFonts, kAudio, kSceneBuild, kFirstFrame};
  double claimed = 0.0;
  // Hundredths: a small scene builds in tens of microseconds, and a phase that ran is not 0.
  auto round = [](double ms) { return static_cast<double>(static_cast<long long>(ms * 100.0 + 0.5)) / 100.0; };
  for (std::string_view n : order) {
    double ms = Milliseconds(n);
    claimed += ms;
    j[std::string(n)] = round(ms);
  }
  for (auto& [n, ms] : S().phases) {
    bool listed = false;
    for (std::string_view o : order) listed = listed || o == n;
    if (listed) continue;
    claimed += ms;
    j[n] = round(ms);
  }
  // From exec until the program's own code ran: loading and linking the libraries.
  j["process_loading"] = round(kLoadedAt);
  claimed += kLoadedAt;
  const double total = S().toFirstFrameMs;
  j["other"] = total >= 0.0 ? round(std::max(0.0, total - claimed)) : 0.0;
  j["to_first_frame"] = total >= 0.0 ? round(total) : -1.0;
  return j;
}

void StartupTimer::Reset() { S() = State{}; }

void StartupTimer::SetClock(Clock now) { g_clock = now; }

}  // namespace eng
