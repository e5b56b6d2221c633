#pragma once
// An exclusive lock on a file that only one process holds at a time. The kernel releases it
// when the holder exits or is killed, so a crash never leaves a stale lock behind. The file's
// folder is locked with it, so deleting the file does not open the way to a second holder.
#include <filesystem>
#include <string>

namespace eng {

class ProcessLock {
 public:
  enum class Result { Acquired, HeldByOther, Unavailable };

  ProcessLock() = default;
  ProcessLock(const ProcessLock&) = delete;
  ProcessLock& operator=(const ProcessLock&) = delete;
  ~ProcessLock() { Release(); }

  // Takes the lock on `file` (created when missing) without waiting. On HeldByOther,
  // holder() names the process that has it; on Unavailable, error() says why.
  Result Acquire(const std::filesystem::path& file);
  void Release();
  bool held() const { return fd_ >= 0; }
  long holder() const { return holder_; }
  const std::string& error() const { return error_; }

 private:
  int fd_ = -1;
  int dirFd_ = -1;  // the folder, locked as well
  long holder_ = 0;
  std::string error_;
};

}  // namespace eng
