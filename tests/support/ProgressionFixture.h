#pragma once
// A clean process-wide state per test: a private preference store, no profile, default
// options, an English device and the engine's own audio.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/audio/AudioListener.h"
#include "engine/services/Application.h"
#include "engine/services/PlayerPrefs.h"
#include "game/progression/Opcoes.h"
#include "game/progression/PlayerInfo.h"
#include "game/progression/SistemaConquistas.h"
#include "game/progression/Utilidades.h"
#include "support/EngineFixture.h"

namespace progtest {

inline std::filesystem::path PastaTemporaria(const std::string& nome) {
  auto p = std::filesystem::temp_directory_path() / ("zandorinho_prog_" + std::to_string(::getpid()) + "_" + nome);
  std::filesystem::create_directories(p);
  return p;
}

class ProgressionTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    eng::PlayerPrefs::Open(PastaTemporaria("store"));
    eng::PlayerPrefs::DeleteAll();
    game::PlayerInfo::Descartar();
    game::SistemaConquistas::Descartar();
    game::Opcoes::SimularPlataforma(std::nullopt);
    game::Utilidades::RestaurarAudio();
    eng::Application::SetSystemLanguageOverride(eng::SystemLanguage::English);
    eng::Application::targetFrameRate = -1;
    eng::AudioListener::SetVolume(1.0f);
    eng::AudioListener::SetPause(false);
  }
  void TearDown() override {
    EngineTest::TearDown();
    game::PlayerInfo::Descartar();
    game::SistemaConquistas::Descartar();
    game::Opcoes::SimularPlataforma(std::nullopt);
    game::Utilidades::RestaurarAudio();
    eng::Application::ClearSystemLanguageOverride();
    eng::PlayerPrefs::DeleteAll();
    eng::PlayerPrefs::Close();
  }
  // The profile as the game builds it at start from what is stored now.
  game::PlayerInfo& Perfil() { return game::PlayerInfo::GetPlayerInfo(); }
  void Guardar(const std::string& registro) { eng::PlayerPrefs::SetString(game::PlayerInfo::kChave, registro); }
};

}  // namespace progtest
