#include "engine/services/ProcessLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace eng {

namespace {
long ReadHolder(const std::filesystem::path& file) {
  int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return 0;
  char buf[32] = {};
  ssize_t n = ::pread(fd, buf, sizeof buf - 1, 0);
  ::close(fd);
  return n > 0 ? std::strtol(buf, nullptr, 10) : 0;
}
}  // namespace

ProcessLock::Result ProcessLock::Acquire(const std::filesystem::path& file) {
  Release();
  holder_ = 0;
  error_.clear();
  // The folder itself is locked too: deleting or replacing the lock file cannot let a second
  // process in while the first still runs (the file only carries the holder's pid).
  const std::filesystem::path folder = file.parent_path().empty() ? "." : file.parent_path();
  int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd >= 0 && ::flock(dirFd, LOCK_EX | LOCK_NB) != 0) {
    const int e = errno;
    ::close(dirFd);
    if (e == EWOULDBLOCK) {
      holder_ = ReadHolder(file);
      return Result::HeldByOther;
    }
    dirFd = -1;  // a file system without folder locks still has the lock file
  }
  auto fail = [&](int e) {
    error_ = std::strerror(e);
    if (dirFd >= 0) ::close(dirFd);
    return Result::Unavailable;
  };
  int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return fail(errno);
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int e = errno;
    ::close(fd);
    if (e == EWOULDBLOCK) {
      if (dirFd >= 0) ::close(dirFd);
      holder_ = ReadHolder(file);
      return Result::HeldByOther;
    }
    return fail(e);
  }
  // The holder's pid, for the message another process shows.
  const std::string pid = std::to_string(static_cast<long>(::getpid())) + "\n";
  if (::ftruncate(fd, 0) == 0 && ::pwrite(fd, pid.data(), pid.size(), 0) < 0) {
    // The lock holds without the pid; only the message loses its number.
  }
  fd_ = fd;
  dirFd_ = dirFd;
  return Result::Acquired;
}

void ProcessLock::Release() {
  for (int* f : {&fd_, &dirFd_}) {
    if (*f < 0) continue;
    ::flock(*f, LOCK_UN);
    ::close(*f);
    *f = -1;
  }
}

}  // namespace eng
