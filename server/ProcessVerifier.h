#pragma once
// Runs the game's headless replay check as a child process per job, at most `workers` at a
// time, each with a wall-time and memory limit. The command is a setting, so a new game build
// plugs in without relinking the service.
#include <condition_variable>
#include <mutex>

#include "server/ReplayVerifier.h"

namespace zan::server {

class ProcessVerifier : public ReplayVerifier {
 public:
  explicit ProcessVerifier(ProcessVerifierSettings s);
  ~ProcessVerifier() override;
  Verdict Verify(const std::string& replayBytes) override;

 private:
  Verdict RunOne(const std::string& replayBytes);
  ProcessVerifierSettings s_;
  std::string workDir_;
  std::mutex mu_;
  std::condition_variable cv_;
  int busy_ = 0;
  uint64_t seq_ = 0;
};

}  // namespace zan::server
