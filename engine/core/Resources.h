#pragma once
// Resources by path under the data folder ("XML/transportes", "Audio/Interface/som_de_clique").
// One loading policy: a missing resource gives none and one log line.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Prefab;

class Resources {
 public:
  // The data folder; found beside the executable, in the source tree, or set explicitly.
  static void SetDataDir(const std::filesystem::path& dir);
  static const std::filesystem::path& DataDir();

  // The file for `path` with the first extension that exists (".xml", ".json", … or none).
  static std::optional<std::filesystem::path> FindFile(std::string_view path,
                                                       const std::vector<std::string_view>& extensions);
  static std::optional<std::string> LoadText(std::string_view path);
  static std::optional<std::vector<unsigned char>> LoadBytes(std::string_view path,
                                                             const std::vector<std::string_view>& extensions);
  // The whole of a file in one read (none when it cannot be opened or read); no log line.
  static std::optional<std::vector<unsigned char>> ReadFile(const std::filesystem::path& file);
  // Object templates registered by path.
  static const Prefab* LoadPrefab(std::string_view path);
  static std::vector<const Prefab*> LoadAllPrefabs(std::string_view folder);
  // Resource paths of files under a data folder (without extension), sorted.
};

}  // namespace eng
