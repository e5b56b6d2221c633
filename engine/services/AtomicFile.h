#pragma once
// Writes a whole file or nothing: the bytes go to a temporary file beside the target, are
// synced, and only then take its name. A failed write leaves no empty or partial file.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace eng {

class AtomicFile {
 public:
  // False with `error` naming the cause (e.g. "No space left on device") when the file
  // could not be written whole. A symbolic link is written through (its target is replaced,
  // the link stays); a pipe, a device or a socket is refused, never replaced by a plain file.
  static bool Write(const std::filesystem::path& path, std::string_view bytes, std::string& error);
  // Why `path` cannot be written as a regular file (it is a folder, a pipe, a device), or
  // empty when it can (also when it does not exist yet).
  static std::string NotWritable(const std::filesystem::path& path);
};

// Reads a whole regular file of at most `maxBytes`. Pipes, devices and folders are refused
// at once (never read forever, never blocked on); `error` says why.
bool ReadRegularFile(const std::filesystem::path& path, std::uintmax_t maxBytes, std::string& out, std::string& error);

}  // namespace eng
