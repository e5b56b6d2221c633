#include "engine/core/Resources.h"

#include <algorithm>
#include <fstream>
#include <mutex>
#include <set>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/Prefab.h"

#ifndef ZAN_SOURCE_DATA_DIR
#define ZAN_SOURCE_DATA_DIR "data"
#endif

namespace fs = std::filesystem;

namespace eng {

namespace {
fs::path& Dir() {
  static fs::path d;
  return d;
}
// ZANDORINHO_DATA names the folder outright (a packager's own layout); otherwise the data is
// found beside the executable: data/ up its folders (the source tree) or share/zandorinho/data
// (an install). The source tree's data is a fallback only for an executable in its build
// folder: an installed game with its data missing says so, instead of playing a checkout's.
fs::path DetectDataDir() {
  if (const char* env = std::getenv("ZANDORINHO_DATA"); env && *env) return env;
#ifdef __EMSCRIPTEN__
  // Under node with the host's files, /proc/self/exe is node itself: the build's own data.
  return ZAN_SOURCE_DATA_DIR;
#endif
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return ZAN_SOURCE_DATA_DIR;  // no /proc (node, the browser): only the build's own data
  for (fs::path p = exe.parent_path(); !p.empty() && p != p.root_path(); p = p.parent_path()) {
    if (fs::is_directory(p / "data" / "XML", ec)) return p / "data";
    if (fs::is_directory(p / "share" / "zandorinho" / "data", ec)) return p / "share" / "zandorinho" / "data";
  }
#ifdef ZAN_BUILD_DIR
  const fs::path build = fs::weakly_canonical(ZAN_BUILD_DIR, ec);
  const fs::path rel = exe.lexically_relative(build);
  if (!build.empty() && !rel.empty() && *rel.begin() != "..") return ZAN_SOURCE_DATA_DIR;
#endif
  const fs::path installed = exe.parent_path().parent_path() / "share" / "zandorinho" / "data";
  Log::Error("the game's data is not installed: no " + installed.string() +
             " (ZANDORINHO_DATA can name the folder that holds it)");
  return installed;
}
void LogMissingOnce(std::string_view what, std::string_view path) {
  static std::set<std::string, std::less<>> said;
  static std::mutex lock;  // pictures may be prefetched on a worker thread
  std::string key = std::string(what) + ":" + std::string(path);
  std::lock_guard<std::mutex> hold(lock);
  if (said.insert(key).second) Log::Warning("missing " + std::string(what) + " \"" + std::string(path) + "\"");
}
}  // namespace

void Resources::SetDataDir(const fs::path& dir) { Dir() = dir; }

const fs::path& Resources::DataDir() {
  if (Dir().empty()) Dir() = DetectDataDir();
  return Dir();
}

std::optional<fs::path> Resources::FindFile(std::string_view path, const std::vector<std::string_view>& extensions) {
  // Resource paths never climb out of the data folder.
  if (path.find("..") != std::string_view::npos || (!path.empty() && path.front() == '/')) return std::nullopt;
  std::error_code ec;
  // The caller's order decides when several files share a name. LoadText puts the empty extension
  // last, so "a" finds a.xml before a bare file called a.
  for (std::string_view ext : extensions) {
    fs::path p = DataDir() / (std::string(path) + std::string(ext));
    if (fs::is_regular_file(p, ec)) return p;
  }
  return std::nullopt;
}

std::optional<std::vector<unsigned char>> Resources::LoadBytes(std::string_view path,
                                                               const std::vector<std::string_view>& extensions) {
  auto f = FindFile(path, extensions);
  if (!f) {
    LogMissingOnce("resource", path);
    return std::nullopt;
  }
  auto bytes = ReadFile(*f);
  if (!bytes) Log::Warning("cannot read resource \"" + std::string(path) + "\"");
  return bytes;
}

std::optional<std::vector<unsigned char>> Resources::ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary | std::ios::ate);
  const std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : -1;
  std::vector<unsigned char> bytes(size > 0 ? static_cast<size_t>(size) : 0);
  // One read of the whole file: a stream iterator, a byte at a time, showed in every start-up.
  if (size < 0 || !in.seekg(0) ||
      (size > 0 && !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size))))
    return std::nullopt;
  return bytes;
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
  auto f = FindFile(path, {".xml", ".json", ".txt", ""});
  if (!f) {
    LogMissingOnce("text resource", path);
    return std::nullopt;
  }
  std::ifstream in(*f, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

const Prefab* Resources::LoadPrefab(std::string_view path) {
  const Prefab* p = Prefab::Find(path);
  if (!p) LogMissingOnce("object template", path);
  return p;
}

std::vector<const Prefab*> Resources::LoadAllPrefabs(std::string_view folder) { return Prefab::FindAll(folder); }

}  // namespace eng
