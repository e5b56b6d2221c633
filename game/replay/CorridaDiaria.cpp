/*
 * Derives the day's seed from its date, starts the daily run and keeps its best score. Iniciar
 * leaves a pending flag that PegarPendente takes once. The score and the last day seen share one
 * JSON object in the preference store, which each writer reads, changes and stores whole, so
 * neither loses the other's keys.
 */
#include "game/replay/CorridaDiaria.h"

#include <cstdio>
#include <ctime>
#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Fnv1a.h"
#include "engine/services/PlayerPrefs.h"
#include "game/run/GameManager.h"

namespace game {

namespace {
std::string& DataForcada() {
  static std::string d;
  return d;
}

nlohmann::json Ler() {
  // Parsing without exceptions turns malformed text into a value that is not an object, which is
  // then replaced by an empty one.
  nlohmann::json j = nlohmann::json::parse(eng::PlayerPrefs::GetString(CorridaDiaria::kChave, "{}"), nullptr, false);
  return j.is_object() ? j : nlohmann::json::object();
}
void Gravar(const nlohmann::json& j) {
  eng::PlayerPrefs::SetString(CorridaDiaria::kChave, j.dump());
  eng::PlayerPrefs::Save();
}
}  // namespace

// The shape is checked first, so the conversions below see digits only. 2024-02-29 passes;
// 2023-02-29 and 2100-02-29 do not.
bool CorridaDiaria::DataValida(std::string_view d) {
  if (d.size() != 10 || d[4] != '-' || d[7] != '-') return false;
  for (size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
    if (d[i] < '0' || d[i] > '9') return false;
  const int y = std::stoi(std::string(d.substr(0, 4))), m = std::stoi(std::string(d.substr(5, 2))),
            dd = std::stoi(std::string(d.substr(8, 2)));
  static constexpr int kDias[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (y < 1970 || m < 1 || m > 12 || dd < 1) return false;
  const bool bissexto = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
  return dd <= kDias[m - 1] + (m == 2 && bissexto ? 1 : 0);
}

bool CorridaDiaria::UsarData(std::string_view d) {
  if (!DataValida(d)) return false;
  DataForcada() = std::string(d);
  return true;
}

std::string CorridaDiaria::Hoje() {
  if (!DataForcada().empty()) return DataForcada();
  std::time_t t = std::time(nullptr);
  std::tm u{};
  gmtime_r(&t, &u);
  char b[40];  // room for any int, so the compiler can see nothing is cut
  std::snprintf(b, sizeof b, "%04d-%02d-%02d", u.tm_year + 1900, u.tm_mon + 1, u.tm_mday);
  return b;
}

uint64_t CorridaDiaria::Seed(std::string_view data) {
  eng::Fnv1a h;
  h.Add("zandorinho-diaria:");
  // FNV-1a of a fixed prefix and the date text, so changing either changes every day's track.
  h.Add(data);
  // A 48-bit seed: whole, not negative and exact as a JSON number everywhere.
  return h.value & 0xFFFFFFFFFFFFull;
}

void CorridaDiaria::Iniciar() {
  // Today's track has been seen: the menu stops announcing it.
  MarcarDiaVisto();
  // Set before the scene is asked for, so that the flag is there when the scene is built.
  pendente_ = true;
  GameManager::SetTentarDeNovo(true);
  eng::Engine::Get().LoadScene("Jogo");
}

bool CorridaDiaria::PegarPendente() {
  const bool p = pendente_;
  pendente_ = false;
  return p;
}

int CorridaDiaria::Melhor(std::string_view data) {
  nlohmann::json j = Ler();
  if (j.value("data", std::string()) != data) return 0;
  return j.value("melhor", 0);
}

// Only one date is kept: a result for another date drops the stored best and starts from 0. A
// lower or equal score leaves the best as it was.
void CorridaDiaria::RegistrarResultado(std::string_view data, int pontos) {
  nlohmann::json j = Ler();
  if (j.value("data", std::string()) != data) {
    j["data"] = std::string(data);
    j["melhor"] = 0;
  }
  if (pontos > j.value("melhor", 0)) j["melhor"] = pontos;
  Gravar(j);
}

bool CorridaDiaria::DiaNovo() { return Ler().value("vista", std::string()) != Hoje(); }

void CorridaDiaria::MarcarDiaVisto() {
  nlohmann::json j = Ler();
  // Spares a write to the store when the day is already marked.
  if (j.value("vista", std::string()) == Hoje()) return;
  j["vista"] = Hoje();
  Gravar(j);
}

}  // namespace game
