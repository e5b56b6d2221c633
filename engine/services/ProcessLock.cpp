#include "engine/services/ProcessLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace eng {

ProcessLock::Result ProcessLock::Acquire(const std::filesystem::path& file) {
  Release();
  holder_ = 0;
  error_.clear();
  int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) {
    error_ = std::strerror(errno);
    return Result::Unavailable;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int e = errno;
    if (e == EWOULDBLOCK) {
      char buf[32] = {};
      ssize_t n = ::pread(fd, buf, sizeof buf - 1, 0);
      if (n > 0) holder_ = std::strtol(buf, nullptr, 10);
      ::close(fd);
      return Result::HeldByOther;
    }
    error_ = std::strerror(e);
    ::close(fd);
    return Result::Unavailable;
  }
  // The holder's pid, for the message another process shows.
  const std::string pid = std::to_string(static_cast<long>(::getpid())) + "\n";
  if (::ftruncate(fd, 0) == 0 && ::pwrite(fd, pid.data(), pid.size(), 0) < 0) {
    // The lock holds without the pid; only the message loses its number.
  }
  fd_ = fd;
  return Result::Acquired;
}

void ProcessLock::Release() {
  if (fd_ < 0) return;
  ::flock(fd_, LOCK_UN);
  ::close(fd_);
  fd_ = -1;
}

}  // namespace eng
