/*
 * Prints, exports and imports the stored player profile for command-line use, returning 0 on
 * success and 1 after a message on the error stream. The commands load the profile through one
 * shared helper, so they see the same state a starting game would, and the text they write comes
 * from PlayerInfo::GerarRegistro. An import validates the whole file, options included, before the
 * profile is touched, then merges, applies the options and saves, in that order.
 */
#include "game/progression/ProfileCommands.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <sstream>

#include "engine/core/Engine.h"
#include "engine/services/AtomicFile.h"
#include "engine/services/PlayerPrefs.h"
#include "game/localization/Idioma.h"
#include "game/progression/PlayerInfo.h"

namespace game {

namespace {
// Loads the profile as the game does at start, including the device language that a new
// profile takes on its first frame.
PlayerInfo& CarregarComoNoJogo() {
  PlayerInfo& p = PlayerInfo::GetPlayerInfo();
  // These two calls must follow GetPlayerInfo: loading is what instantiates the language helper
  // when the record has no usable language, and the helper needs an active frame to act.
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
  // With nothingSaved the store check is skipped, so a profile can be printed even when the store
  // is not persistent.
  if (!nothingSaved && !Aberto(err, "read")) return 1;
  out << CarregarComoNoJogo().GerarRegistro() << '\n';
  // Flushing first brings out errors of buffered output, which the stream test below would
  // otherwise miss.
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

namespace {
// The options an imported record carries: applied as a whole, or the import is refused with the
// member that cannot be used, so an edited setting is never dropped without a word.
struct OpcoesImportadas {
  // An empty optional means the record lacks the member, which is different from false: the
  // current setting then stays.
  std::optional<bool> v, a, d, m, g;
  std::optional<Idioma> i;
};

// Expects text that EhRegistro has accepted. A record without "op" gives an empty set, while
// nullopt means refusal, with the reason in porque.
std::optional<OpcoesImportadas> LerOpcoes(const std::string& texto, std::string& porque) {
  OpcoesImportadas o;
  auto j = nlohmann::json::parse(texto, nullptr, false);
  auto it = j.find("op");
  if (it == j.end()) return o;
  if (!it->is_object()) {
    porque = "\"op\" is not an object";
    return std::nullopt;
  }
  for (auto& [chave, campo] : {std::pair{"v", &o.v}, {"a", &o.a}, {"d", &o.d}, {"m", &o.m}, {"g", &o.g}}) {
    auto m = it->find(chave);
    if (m == it->end()) continue;
    if (!m->is_boolean()) {
      porque = std::string("\"op.") + chave + "\" must be true or false";
      return std::nullopt;
    }
    *campo = m->get<bool>();
  }
  if (auto m = it->find("i"); m != it->end()) {
    std::optional<Idioma> idioma;
    if (m->is_string()) {
      const std::string nome = m->get<std::string>();
      idioma = nome == "INGLES" ? Idioma::ENGLISH : IdiomaPeloNome(nome);
    }
    if (!idioma) {
      porque = "\"op.i\" is not a language the game knows";
      return std::nullopt;
    }
    o.i = idioma;
  }
  return o;
}

// Calls setters only for members that were present: {"op":{"a":false}} turns audio off and leaves
// the language and the rest alone.
void AplicarOpcoes(const OpcoesImportadas& o, Opcoes& op) {
  if (o.v) op.SetVibrar(*o.v);
  if (o.a) op.SetAudio(*o.a);
  if (o.d) op.SetDicas(*o.d);
  if (o.m) op.SetModoEconomico(*o.m);
  if (o.g) op.SetSocial(*o.g);
  if (o.i) op.SetIdioma(*o.i);
}
}  // namespace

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
  std::string porque_op;
  // CarregarDadosExternos does not read "op", so the options are taken here, ahead of the merge,
  // while refusing still costs nothing.
  const std::optional<OpcoesImportadas> opcoes = LerOpcoes(texto, porque_op);
  if (!opcoes) {
    err << "zandorinho: \"" << file << "\": " << porque_op << "; the profile was not changed\n";
    return 1;
  }
  if (!Aberto(err, "save")) return 1;
  PlayerInfo& p = CarregarComoNoJogo();
  // Numbers merge to the larger value: with 300 coins here and "m":120 in the file, 300 stays.
  // This can still fail after EhRegistro, for example on a record with more than
  // kMaxMembrosDoRegistro members.
  if (!p.CarregarDadosExternos(texto)) {
    err << "zandorinho: \"" << file << "\" could not be merged; the profile was not changed\n";
    return 1;
  }
  // Must come before Salvar, which writes the options as part of the record.
  AplicarOpcoes(*opcoes, p.GetOpcoes());
  p.Salvar(true, false);
  // Salvar returns nothing, so Save is called again here to get a result to report.
  if (!eng::PlayerPrefs::Save()) {
    err << "zandorinho: the merged profile was not saved: " << eng::PlayerPrefs::LastError() << "\n";
    return 1;
  }
  return 0;
}

}  // namespace game
