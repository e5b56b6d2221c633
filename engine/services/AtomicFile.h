#pragma once
// Writes a whole file or nothing: the bytes go to a temporary file beside the target, are
// synced, and only then take its name. A failed write leaves no empty or partial file.
#include <filesystem>
#include <string>
#include <string_view>

namespace eng {

class AtomicFile {
 public:
  // False with `error` naming the cause (e.g. "No space left on device") when the file
  // could not be written whole.
  static bool Write(const std::filesystem::path& path, std::string_view bytes, std::string& error);
};

}  // namespace eng
