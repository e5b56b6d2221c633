#pragma once
// The game in one process without a window: a clean world, the preference store in a given
// folder, a headless backend and the game registered. Tests and benchmarks play through it;
// the render benchmark hands it a window backend instead.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>

#include "engine/backend/Backend.h"
#include "game/GameBoot.h"

namespace game {

class HeadlessSession {
 public:
  HeadlessSession() = default;
  HeadlessSession(const HeadlessSession&) = delete;
  HeadlessSession& operator=(const HeadlessSession&) = delete;
  ~HeadlessSession() { Close(); }

  // False when the backend cannot start. `options.headless` is forced on.
  bool Open(const std::filesystem::path& dataDir, uint64_t seed, GameOptions options);
  // The same on a backend the caller opened (a window); `options.headless` follows it.
  bool Open(const std::filesystem::path& dataDir, uint64_t seed, GameOptions options,
            std::unique_ptr<eng::Backend> backend);
  bool LoadScene(std::string_view name = "Jogo");
  // One frame of the real loop lasting `dt` seconds.
  void Step(double dt);
  // Tears the world down and flushes and closes the preference store.
  void Close();
  eng::Backend* backend() const { return backend_.get(); }

 private:
  std::unique_ptr<eng::Backend> backend_;
};

}  // namespace game
