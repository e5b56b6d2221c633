#include "engine/services/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace eng {

namespace {

std::string KindOf(mode_t m) {
  if (S_ISDIR(m)) return "it is a folder";
  if (S_ISFIFO(m)) return "it is a pipe, not a regular file";
  if (S_ISCHR(m) || S_ISBLK(m)) return "it is a device, not a regular file";
  if (S_ISSOCK(m)) return "it is a socket, not a regular file";
  return "it is not a regular file";
}

// The file a path names once symbolic links are followed (a dangling link names its target).
std::filesystem::path Target(const std::filesystem::path& path) {
  std::error_code ec;
  std::filesystem::path p = path;
  for (int hops = 0; hops < 40 && std::filesystem::is_symlink(p, ec); ++hops) {
    std::filesystem::path to = std::filesystem::read_symlink(p, ec);
    if (ec) break;
    p = to.is_absolute() ? to : p.parent_path() / to;
  }
  return p;
}

}  // namespace

std::string AtomicFile::NotWritable(const std::filesystem::path& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return {};  // absent (or a dangling link): it is created
  if (S_ISREG(st.st_mode)) return {};
  return KindOf(st.st_mode);
}

bool AtomicFile::Write(const std::filesystem::path& path, std::string_view bytes, std::string& error) {
  if (path.empty()) {
    error = "no file name was given";
    return false;
  }
  if (std::string why = NotWritable(path); !why.empty()) {
    error = why;
    return false;
  }
  // Through a link to what it points at: the temporary file must sit beside the real target
  // for the rename to replace it and not the link.
  const std::filesystem::path target = Target(path);
  std::filesystem::path tmp = target;
  tmp += ".tmp-" + std::to_string(static_cast<long>(::getpid()));
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = std::strerror(errno);
    return false;
  }
  auto fail = [&](int e) {
    error = std::strerror(e);
    ::close(fd);
    ::unlink(tmp.c_str());
    return false;
  };
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return fail(errno);
    }
    done += static_cast<size_t>(n);
  }
  if (::fsync(fd) != 0) return fail(errno);
  if (::close(fd) != 0) {
    error = std::strerror(errno);
    ::unlink(tmp.c_str());
    return false;
  }
  if (::rename(tmp.c_str(), target.c_str()) != 0) {
    error = std::strerror(errno);
    ::unlink(tmp.c_str());
    return false;
  }
  return true;
}

bool ReadRegularFile(const std::filesystem::path& path, std::uintmax_t maxBytes, std::string& out, std::string& error) {
  out.clear();
  // Non-blocking, so opening a pipe with no writer returns at once and is then refused.
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    error = std::strerror(errno);
    return false;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    error = ::fstat(fd, &st) != 0 ? std::string(std::strerror(errno)) : KindOf(st.st_mode);
    ::close(fd);
    return false;
  }
  auto tooBig = [&] {
    error = "it is larger than " + std::to_string(maxBytes / (1024 * 1024)) + " MB";
    ::close(fd);
    out.clear();
    return false;
  };
  if (static_cast<std::uintmax_t>(st.st_size) > maxBytes) return tooBig();
  out.reserve(static_cast<size_t>(st.st_size));
  char buf[65536];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      error = std::strerror(errno);
      ::close(fd);
      out.clear();
      return false;
    }
    if (n == 0) break;
    out.append(buf, static_cast<size_t>(n));
    // A file that grows while it is read is held to the same cap.
    if (out.size() > maxBytes) return tooBig();
  }
  ::close(fd);
  return true;
}

}  // namespace eng
