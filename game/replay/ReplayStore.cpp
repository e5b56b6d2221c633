/*
 * Keeps runs as replay files in one folder, with a JSON index that lists them. Guardar reads the
 * index, writes the new run's file, decides which runs stay and rewrites the index. Lista,
 * Melhores and Exportar read the index again on each call, so no list is held in memory between
 * calls. Record holders are not stored in it: MarcarRecordes works them out afresh from the listed
 * results. Ler takes a path and opens that replay directly, without the index.
 */
#include "game/replay/ReplayStore.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/core/Log.h"
#include "engine/services/AtomicFile.h"
#include "engine/services/PlayerPrefs.h"
#include "game/replay/ReplayRecorder.h"

namespace game {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

namespace {
constexpr const char* kIndice = "index.json";
// Valor matches these names as text and treats a name it does not know as latifas, so a record
// added here needs its own branch there.
const char* const kRecordes[] = {"pontos", "distancia", "moedas", "esmeraldas", "latifas"};

int Valor(const ReplayStore::Entrada& e, std::string_view r) {
  return r == "pontos"       ? e.pontos
         : r == "distancia"  ? e.distancia
         : r == "moedas"     ? e.moedas
         : r == "esmeraldas" ? e.esmeraldas
                             : e.latifas;
}

std::vector<ReplayStore::Entrada> LerIndice() {
  std::vector<ReplayStore::Entrada> v;
  std::ifstream f(ReplayStore::Pasta() / kIndice);
  if (!f) return v;
  // Exceptions are off, so malformed JSON comes back as a discarded value, fails the array test
  // and gives an empty list, just as a missing index does.
  Json j = Json::parse(f, nullptr, false);
  if (!j.is_array()) return v;
  for (const Json& x : j) {
    if (!x.is_object()) continue;
    ReplayStore::Entrada e;
    e.numero = x.value("n", int64_t{0});
    e.arquivo = x.value("file", std::string());
    // Only plain names of our own making: the list never points outside the folder.
    if (e.arquivo.empty() || e.arquivo.find('/') != std::string::npos || e.arquivo.find('\\') != std::string::npos ||
        e.arquivo.front() == '.')
      continue;
    e.pontos = x.value("score", 0);
    e.distancia = x.value("distance", 0);
    e.moedas = x.value("coins", 0);
    e.esmeraldas = x.value("emeralds", 0);
    e.latifas = x.value("latifas", 0);
    e.diaria = x.value("daily", false);
    e.terminada = x.value("finished", false);
    e.data = x.value("date", std::string());
    e.gravadaEm = x.value("at", int64_t{0});
    v.push_back(e);
  }
  // Highest number first: Guardar takes the next number from the front, and Exportar counts its
  // runs from there.
  std::sort(v.begin(), v.end(), [](auto& a, auto& b) { return a.numero > b.numero; });
  return v;
}

// Marks the holders of each record; a tie goes to the earlier run, which set it first.
void MarcarRecordes(std::vector<ReplayStore::Entrada>& v) {
  for (auto& e : v) e.recordes.clear();
  for (const char* r : kRecordes) {
    ReplayStore::Entrada* melhor = nullptr;
    // Unfinished runs and zero results never compete, so a record can have no holder. As the list
    // is newest first, run 7 with 500 points is met before run 4 with 500; the number test then
    // hands the record to run 4.
    for (auto& e : v)
      if (e.terminada && Valor(e, r) > 0 &&
          (!melhor || Valor(e, r) > Valor(*melhor, r) ||
           (Valor(e, r) == Valor(*melhor, r) && e.numero < melhor->numero)))
        melhor = &e;
    if (melhor) melhor->recordes.push_back(r);
  }
}
}  // namespace

fs::path ReplayStore::Pasta() {
  if (!eng::PlayerPrefs::Persistent()) return {};
  return eng::PlayerPrefs::FilePath().parent_path() / "replays";
}

bool ReplayStore::Guardar(const Replay& r, std::string& erro) {
  const fs::path pasta = Pasta();
  if (pasta.empty()) {
    erro = "the profile is kept in memory only";
    return false;
  }
  std::error_code ec;
  fs::create_directories(pasta, ec);
  std::vector<Entrada> v = LerIndice();
  Entrada e;
  // One above the newest listed run, so 42 follows 41. The newest run is always kept below, which
  // stops pruning from freeing its number for reuse.
  e.numero = v.empty() ? 1 : v.front().numero + 1;
  e.arquivo = "run-" + std::to_string(e.numero) + ".zrun";
  e.pontos = r.pontos;
  e.distancia = r.distancia;
  e.moedas = r.moedas;
  e.esmeraldas = r.esmeraldas;
  e.latifas = r.latifas;
  e.diaria = r.diaria;
  e.terminada = r.terminada;
  e.data = r.data;
  e.gravadaEm = r.gravadaEm;
  // The run's file goes first: if this write fails, the index has not been touched and names no
  // file that was never written.
  if (!eng::AtomicFile::Write(pasta / e.arquivo, r.Codificar(), erro)) return false;
  v.insert(v.begin(), e);
  // Marked with the new run already in the list, because it may take a record from an older run,
  // which then loses its protection from pruning.
  MarcarRecordes(v);
  std::vector<Entrada> manter;
  std::set<std::string> apagar;
  for (size_t i = 0; i < v.size(); ++i) {
    // With 23 runs, positions 0 to 19 stay whatever they scored and 20 to 22 stay only if they
    // hold a record. Five records with one holder each limit the list to 25.
    if (static_cast<int>(i) < kUltimas || !v[i].recordes.empty())
      manter.push_back(v[i]);
    else
      apagar.insert(v[i].arquivo);
  }
  Json j = Json::array();
  for (const Entrada& x : manter)
    j.push_back({{"n", x.numero},
                 {"file", x.arquivo},
                 {"score", x.pontos},
                 {"distance", x.distancia},
                 {"coins", x.moedas},
                 {"emeralds", x.esmeraldas},
                 {"latifas", x.latifas},
                 {"daily", x.diaria},
                 {"date", x.data},
                 {"finished", x.terminada},
                 {"at", x.gravadaEm}});
  if (!eng::AtomicFile::Write(pasta / kIndice, j.dump(1) + "\n", erro)) return false;
  // Files leave only once the list no longer names them.
  for (const std::string& a : apagar) fs::remove(pasta / a, ec);
  // A file that could not be removed does not fail the save, since the new run is already written
  // and listed.
  return true;
}

std::vector<ReplayStore::Entrada> ReplayStore::Lista() {
  if (Pasta().empty()) return {};
  std::vector<Entrada> v = LerIndice();
  MarcarRecordes(v);
  return v;
}

std::vector<ReplayStore::Entrada> ReplayStore::Melhores() {
  std::vector<Entrada> v = Lista();
  std::erase_if(v, [](const Entrada& e) { return e.recordes.empty(); });
  // Ranked by score whichever record earned the place, so a run kept for its coins alone may come
  // last. The order between equal scores is not fixed.
  std::sort(v.begin(), v.end(), [](auto& a, auto& b) { return a.pontos > b.pontos; });
  return v;
}

bool ReplayStore::Ler(const fs::path& arquivo, Replay& r, std::string& erro, bool* deOutraVersao) {
  // Cleared first, so the flag is false both on success and when the file cannot be opened.
  if (deOutraVersao) *deOutraVersao = false;
  std::ifstream f(arquivo, std::ios::binary);
  if (!f) {
    erro = "cannot open " + arquivo.string();
    return false;
  }
  std::string bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  if (Replay::Decodificar(bytes, r, erro, ReplayRecorder::HashDoBuild())) return true;
  if (deOutraVersao) *deOutraVersao = Replay::DeOutraVersao(bytes, ReplayRecorder::HashDoBuild());
  return false;
}

bool ReplayStore::Exportar(int n, const fs::path& destino, std::string& erro) {
  std::vector<Entrada> v = Lista();
  // Runs count from 1 in Lista's order, so 1 is v[0]; with 20 kept, 0 and 21 are refused.
  if (n < 1 || n > static_cast<int>(v.size())) {
    erro = "there is no run " + std::to_string(n) + " (" + std::to_string(v.size()) + " kept)";
    return false;
  }
  std::ifstream f(Caminho(v[static_cast<size_t>(n - 1)]), std::ios::binary);
  if (!f) {
    erro = "the replay file of run " + std::to_string(n) + " is missing";
    return false;
  }
  // The bytes are copied without being decoded, so a run recorded by another build can be exported
  // too.
  std::string bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  return eng::AtomicFile::Write(destino, bytes, erro);
}

}  // namespace game
