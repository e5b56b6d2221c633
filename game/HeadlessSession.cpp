/*
 * Swaps the process-wide engine state for a fresh, seeded one and tears it down again. That state
 * is shared, so only one session should be open at a time; backend_ marks whether this one is.
 */
#include "game/HeadlessSession.h"

#include "engine/backend/Backend.h"
#include "engine/backend/FrameLoop.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/services/PlayerPrefs.h"
#include "game/progression/PlayerInfo.h"

namespace game {

bool HeadlessSession::Open(const std::filesystem::path& dataDir, uint64_t seed, GameOptions options) {
  return Open(dataDir, seed, options, eng::CreateHeadlessBackend());
}

bool HeadlessSession::Open(const std::filesystem::path& dataDir, uint64_t seed, GameOptions options,
                           std::unique_ptr<eng::Backend> backend) {
  Close();
  if (!backend) return false;
  // World, clock, input and random state start afresh, so nothing from an earlier session leaks
  // into this one.
  eng::Engine::Get().Reset();
  eng::Time::Reset();
  eng::Input::Reset();
  eng::Random::InitState(seed);
  eng::PlayerPrefs::Open(dataDir);
  PlayerInfo::Descartar();  // the profile is read again from this store
  backend_ = std::move(backend);
  if (!backend_->Init()) {
    backend_.reset();
    return false;
  }
  options.headless = backend_->headless();
  SetOptions(options);
  RegisterGame();
  return true;
}

bool HeadlessSession::LoadScene(std::string_view name) { return eng::Engine::Get().LoadSceneNow(name); }

void HeadlessSession::Step(double dt) {
  if (backend_) eng::FrameLoop::Step(*backend_, dt);
}

void HeadlessSession::Close() {
  if (!backend_) return;
  // The world goes first, while the backend is still up and the preference store still open for
  // whatever its teardown touches.
  eng::Engine::Get().Reset();
  backend_->Shutdown();
  backend_.reset();
  eng::PlayerPrefs::Close();
  PlayerInfo::Descartar();
  SetOptions({});
}

}  // namespace game
