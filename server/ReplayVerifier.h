#pragma once
// Re-runs a replay and says what it really scored. The service ranks a run only when the
// verifier's result equals what the client claimed.
#include <cstdint>
#include <optional>
#include <string>

namespace zan::server {

struct Verdict {
  bool verified = false;
  std::string reason;  // why a replay was refused (empty when verified)
  int64_t score = 0;
  int64_t distance = 0;
  std::optional<std::string> dailyDate;  // "YYYY-MM-DD" when the replay is that day's daily run
  std::string endHash;
  std::string owner;                   // the recording device's owner tag (32 hex digits), empty when it names none
  std::optional<uint64_t> seed, salt;  // the run's seed and the salt it was drawn with
  bool unavailable = false;            // the verifier could not run (busy, missing): not the replay's fault
};

class ReplayVerifier {
 public:
  virtual ~ReplayVerifier() = default;
  // Blocks until the replay has been re-run or refused; never throws for a bad replay.
  virtual Verdict Verify(const std::string& replayBytes) = 0;
};

struct ProcessVerifierSettings {
  std::string command;      // executable run as: COMMAND --headless --replay FILE --report OUT
  int workers = 4;          // re-runs at once (one process each)
  int timeoutMs = 5000;     // wall time per re-run, then the process group is killed
  int memoryMb = 512;       // address-space limit of the re-run
  int queueWaitMs = 10000;  // how long a request waits for a free worker before "busy"
};

}  // namespace zan::server
