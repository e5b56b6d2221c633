#include "game/progression/ProfileCommands.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <ostream>
#include <sstream>

#include "engine/core/Engine.h"
#include "engine/services/AtomicFile.h"
#include "engine/services/PlayerPrefs.h"
#include "game/progression/PlayerInfo.h"

namespace game {

namespace {
// Loads the profile as the game does at start, including the device language that a new
// profile takes on its first frame.
PlayerInfo& CarregarComoNoJogo() {
  PlayerInfo& p = PlayerInfo::GetPlayerInfo();
  eng::Engine::Get().ProcessStarts();
  eng::Engine::Get().EndOfFrame();
  return p;
}

bool EhRegistro(const std::string& texto) {
  auto j = nlohmann::json::parse(texto, nullptr, false);
  if (j.is_discarded() || !j.is_object()) return false;
  auto it = j.find("pi");
  return it != j.end() && it->is_object();
}
}  // namespace

namespace {
// The commands act on the stored profile; a store that could not be opened holds none.
bool Aberto(std::ostream& err, const char* acao) {
  if (eng::PlayerPrefs::Persistent()) return true;
  err << "zandorinho: cannot " << acao << " the profile in " << eng::PlayerPrefs::FilePath().parent_path().string()
      << ": " << eng::PlayerPrefs::LastError() << "\n";
  return false;
}
}  // namespace

int ProfileCommands::Print(std::ostream& out, std::ostream& err, bool nothingSaved) {
  if (!nothingSaved && !Aberto(err, "read")) return 1;
  out << CarregarComoNoJogo().GerarRegistro() << '\n';
  out.flush();
  if (!out) {
    err << "zandorinho: could not write the profile to standard output\n";
    return 1;
  }
  return 0;
}

int ProfileCommands::Export(const std::string& file, std::ostream& err) {
  if (!Aberto(err, "read")) return 1;
  std::string erro;
  if (!eng::AtomicFile::Write(file, CarregarComoNoJogo().GerarRegistro() + "\n", erro)) {
    err << "zandorinho: could not write the profile to \"" << file << "\": " << erro << "\n";
    return 1;
  }
  return 0;
}

int ProfileCommands::Import(const std::string& file, std::ostream& err) {
  std::string texto, porque;
  if (!eng::ReadRegularFile(file, PlayerInfo::kMaxBytesDoRegistro, texto, porque)) {
    err << "zandorinho: cannot read \"" << file << "\" (" << porque << "); the profile was not changed\n";
    return 1;
  }
  if (!EhRegistro(texto)) {
    err << "zandorinho: \"" << file
        << "\" is not a Zandorinho save record (a JSON object with a \"pi\" object); the profile was not changed\n";
    return 1;
  }
  if (!Aberto(err, "save")) return 1;
  PlayerInfo& p = CarregarComoNoJogo();
  if (!p.CarregarDadosExternos(texto)) {
    err << "zandorinho: \"" << file << "\" could not be merged; the profile was not changed\n";
    return 1;
  }
  p.Salvar(true, false);
  if (!eng::PlayerPrefs::Save()) {
    err << "zandorinho: the merged profile was not saved: " << eng::PlayerPrefs::LastError() << "\n";
    return 1;
  }
  return 0;
}

}  // namespace game
