/*
 * Checks a replay by running the configured command on it in a child process and turning the
 * outcome into a Verdict. Verify first takes one of the worker slots, then RunOne writes the
 * replay to a private folder, forks, limits and times the child, and reads its report. A result
 * that speaks against the replay goes through Refuse, while trouble on the service's side goes
 * through Unavailable, and callers answer the two differently. The mutex guards the busy count and
 * the sequence number but is not held while a child runs.
 */
#include "server/ProcessVerifier.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string_view>
#include <thread>

extern char** environ;

namespace zan::server {
namespace {

constexpr size_t kMaxReportBytes = 1 << 20;

// The verdict's verified flag keeps its default of false, so setting a reason is enough to refuse.
Verdict Refuse(std::string reason) {
  Verdict v;
  v.reason = std::move(reason);
  return v;
}

Verdict Unavailable(std::string reason) {
  Verdict v = Refuse(std::move(reason));
  v.unavailable = true;
  return v;
}

// Reads up to one byte more than max, so that the caller can tell a file of exactly max bytes from
// a larger one. A file that cannot be opened gives an empty string.
std::string ReadSmallFile(const std::string& path, size_t max) {
  std::ifstream in(path, std::ios::binary);
  std::string data(max + 1, '\0');
  in.read(data.data(), std::streamsize(data.size()));
  data.resize(size_t(in.gcount()));
  return data;
}

std::string FirstLine(std::string s) {
  auto nl = s.find('\n');
  if (nl != std::string::npos) s.resize(nl);
  if (s.size() > 200) s.resize(200);
  // Without the cast, bytes from 0x80 up would be negative where char is signed and would be
  // blanked as control characters.
  for (char& c : s)
    if (static_cast<unsigned char>(c) < 0x20) c = ' ';
  return s;
}

bool IsOwnerTag(const std::string& s) {
  if (s.size() != 32) return false;
  for (char c : s)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

bool IsDate(const std::string& s) {
  // The length is tested first, so the fixed indexes below exist.
  if (s.size() != 10 || s[4] != '-' || s[7] != '-') return false;
  for (int i : {0, 1, 2, 3, 5, 6, 8, 9})
    if (s[i] < '0' || s[i] > '9') return false;
  return true;
}

// Reads the game's report: its "replay" object says whether the re-run reached the recorded
// end state, and what the run scored.
Verdict ParseReport(const std::string& text) {
  if (text.size() > kMaxReportBytes) return Refuse("the re-run's report is too large");
  // With exceptions off, broken JSON yields a discarded value, which fails the is_object test
  // below and becomes a refusal.
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (!j.is_object() || !j.contains("replay") || !j["replay"].is_object())
    return Refuse("the re-run wrote no replay report");
  const auto& r = j["replay"];
  if (!r.contains("verified") || !r["verified"].is_boolean() || !r["verified"].get<bool>())
    return Refuse("the replay does not reach its recorded end state");
  if (!r.contains("score") || !r["score"].is_number_integer() || !r.contains("distance") ||
      !(r["distance"].is_number_integer() || r["distance"].is_number_float()))
    return Refuse("the re-run's report has no score or distance");
  Verdict v;
  v.verified = true;
  v.score = r["score"].get<int64_t>();
  // A fractional distance is cut toward zero: 1234.9 becomes 1234, and that integer is compared
  // with the claim.
  v.distance = r["distance"].is_number_integer() ? r["distance"].get<int64_t>() : int64_t(r["distance"].get<double>());
  if (r.contains("end_hash") && r["end_hash"].is_string()) v.endHash = r["end_hash"].get<std::string>();
  if (r.contains("owner") && r["owner"].is_string() && IsOwnerTag(r["owner"].get<std::string>()))
    v.owner = r["owner"].get<std::string>();
  // Seed and salt stay empty unless they are non-negative integers; a run outside the daily mode
  // is later refused without them.
  if (r.contains("seed") && r["seed"].is_number_unsigned()) v.seed = r["seed"].get<uint64_t>();
  if (r.contains("salt") && r["salt"].is_number_unsigned()) v.salt = r["salt"].get<uint64_t>();
  // The day is looked for in three places, and the first well-formed one wins: replay.daily_date,
  // then replay.date, then run.date. The last two count only beside a true "daily" flag.
  if (r.contains("daily_date") && r["daily_date"].is_string() && IsDate(r["daily_date"].get<std::string>()))
    v.dailyDate = r["daily_date"].get<std::string>();
  else if (r.value("daily", false) && r.contains("date") && r["date"].is_string() &&
           IsDate(r["date"].get<std::string>()))
    v.dailyDate = r["date"].get<std::string>();  // the game's replay object: "daily" and its "date"
  else if (j.contains("run") && j["run"].is_object() && j["run"].value("daily", false) && j["run"].contains("date") &&
           j["run"]["date"].is_string() && IsDate(j["run"]["date"].get<std::string>()))
    v.dailyDate = j["run"]["date"].get<std::string>();
  if (v.score < 0 || v.distance < 0) return Refuse("the re-run reports a negative result");
  return v;
}

}  // namespace

ProcessVerifier::ProcessVerifier(ProcessVerifierSettings s) : s_(std::move(s)) {
  std::string tmpl = (std::filesystem::temp_directory_path() / "zandorinho-verify-XXXXXX").string();
  // mkdtemp replaces the X characters inside the string itself, so tmpl then holds the real folder
  // name.
  if (!mkdtemp(tmpl.data())) throw std::runtime_error("cannot make the verifier's work folder");
  workDir_ = tmpl;
}

ProcessVerifier::~ProcessVerifier() {
  // The error_code overload reports failure without throwing, which a destructor must not do.
  std::error_code ec;
  std::filesystem::remove_all(workDir_, ec);
}

Verdict ProcessVerifier::Verify(const std::string& replayBytes) {
  if (s_.command.empty()) return Unavailable("no verifier command is set (--verifier)");
  {
    std::unique_lock lk(mu_);
    // The predicate is checked under the lock, so two waiters cannot take the same slot. When the
    // wait runs out, no slot has been counted and none is given back.
    if (!cv_.wait_for(lk, std::chrono::milliseconds(s_.queueWaitMs), [&] { return busy_ < s_.workers; }))
      return Unavailable("every verifier worker is busy");
    ++busy_;
  }
  Verdict v;
  try {
    v = RunOne(replayBytes);
  } catch (const std::exception& e) {
    // Turning the exception into a verdict lets control reach the decrement below; otherwise the
    // slot would be lost for good.
    v = Unavailable(std::string("verifier failed: ") + e.what());
  }
  {
    std::lock_guard lk(mu_);
    --busy_;
  }
  cv_.notify_one();
  return v;
}

Verdict ProcessVerifier::RunOne(const std::string& replayBytes) {
  uint64_t n;
  {
    std::lock_guard lk(mu_);
    // The number is drawn under the lock, so parallel jobs get different file names.
    n = ++seq_;
  }
  const std::string base = workDir_ + "/" + std::to_string(getpid()) + "-" + std::to_string(n);
  const std::string replayPath = base + ".zrun", reportPath = base + ".json", errPath = base + ".err";
  // Removes the job's three files on every return below. Unlinking one that was never created
  // simply fails.
  struct Cleanup {
    std::string a, b, c;
    ~Cleanup() {
      unlink(a.c_str());
      unlink(b.c_str());
      unlink(c.c_str());
    }
  } cleanup{replayPath, reportPath, errPath};

  int fd = open(replayPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) return Unavailable("cannot write the replay for the verifier");
  size_t off = 0;
  // write may accept only part of the data, so the loop goes on from the offset reached.
  while (off < replayBytes.size()) {
    ssize_t w = write(fd, replayBytes.data() + off, replayBytes.size() - off);
    if (w <= 0) {
      close(fd);
      return Unavailable("cannot write the replay for the verifier");
    }
    off += size_t(w);
  }
  close(fd);

  // Everything the child needs is prepared before fork: after it, only async-signal-safe calls.
  std::vector<std::string> args = {s_.command, "--headless", "--replay", replayPath, "--report", reportPath};
  // These pointers lead into the strings of args, which must not change or go away before execve.
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
#ifdef ZAN_SANITIZED
  constexpr bool kSanitized = true;
#else
  constexpr bool kSanitized = false;
#endif
  rlimit mem{rlim_t(s_.memoryMb) << 20, rlim_t(s_.memoryMb) << 20};
  // A whole-second backstop behind the wall clock: 5000 ms gives 5 + 2 = 7 seconds. It counts the
  // CPU time of all the child's threads together.
  rlim_t cpuSeconds = rlim_t(s_.timeoutMs / 1000 + 2);
  rlimit cpu{cpuSeconds, cpuSeconds};
  rlimit fsize{rlim_t(16) << 20, rlim_t(16) << 20};

  // The game's threads (sound decoding) each reserve a malloc arena of 64 MiB address space:
  // with one arena the re-run fits the address-space limit by its real use (~80 MiB resident).
  std::vector<std::string> env;
  // An inherited setting is left out, so the one added below is the only one.
  for (char** e = environ; e && *e; ++e)
    if (std::string_view(*e).rfind("MALLOC_ARENA_MAX=", 0) != 0) env.emplace_back(*e);
  env.emplace_back("MALLOC_ARENA_MAX=1");
  std::vector<char*> envp;
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);

  pid_t pid = fork();
  if (pid < 0) return Unavailable("cannot start the verifier");
  if (pid == 0) {
    // The child leads its own process group, so one kill can reach its descendants too.
    setpgid(0, 0);
    sigset_t none;  // the service blocks its stop signals in every thread; the re-run must not
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    // AddressSanitizer's shadow memory needs terabytes of address space: sanitized builds run uncapped.
    if (!kSanitized) setrlimit(RLIMIT_AS, &mem);
    setrlimit(RLIMIT_CPU, &cpu);
    setrlimit(RLIMIT_FSIZE, &fsize);
    int devnull = open("/dev/null", O_RDWR);
    int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(devnull, 0);
    dup2(devnull, 1);
    // The first line of this error file may become the reason for a refusal.
    dup2(err >= 0 ? err : devnull, 2);
    // Closes the service's inherited descriptors from 3 up. It must follow the dup2 calls, which
    // still need devnull and err.
    syscall(SYS_close_range, 3U, ~0U, 0U);
    execve(argv[0], argv.data(), envp.data());
    // _exit skips the exit handlers and buffered output copied from the parent. The parent reads
    // 127 as a command that did not start.
    _exit(127);
  }
  setpgid(pid, pid);  // also from here, so the kill below never misses the group

  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(s_.timeoutMs);
  int status = 0;
  bool done = false;
  auto nap = std::chrono::microseconds(200);
  while (!done) {
    pid_t r = waitpid(pid, &status, WNOHANG);
    if (r == pid) {
      done = true;
      break;
    }
    if (r < 0 && errno != EINTR) break;
    if (std::chrono::steady_clock::now() >= deadline) break;
    std::this_thread::sleep_for(nap);
    // Polling starts fine and grows coarser: 200, 400, 800, 1600, 3200, then 5000 microseconds, so
    // short runs are noticed quickly.
    nap = std::min(nap * 2, std::chrono::microseconds(5000));
  }
  kill(-pid, SIGKILL);  // the re-run and anything it started
  if (!done) {
    // Reaps the killed child so that no zombie stays behind, and starts again if a signal
    // interrupts the wait.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return Refuse("the re-run took longer than " + std::to_string(s_.timeoutMs) + " ms");
  }
  if (WIFSIGNALED(status)) return Refuse("the re-run stopped on signal " + std::to_string(WTERMSIG(status)));
  int code = WEXITSTATUS(status);
  if (code == 127) return Unavailable("the verifier command could not be started: " + s_.command);
  if (code != 0) {
    std::string why = FirstLine(ReadSmallFile(errPath, 4096));
    return Refuse(why.empty() ? "the replay was refused (exit " + std::to_string(code) + ")" : why);
  }
  return ParseReport(ReadSmallFile(reportPath, kMaxReportBytes));
}

}  // namespace zan::server
