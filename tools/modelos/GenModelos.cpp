// zandorinho_gen_modelos: the ride and character models described under data/Modelos.
//   zandorinho_gen_modelos --conferir DATA       checks formas.json, transportes.json and
//                                                zandorinho.json; every problem with its file and
//                                                place (exit 1 when there is one)
//   zandorinho_gen_modelos --obj DATA OUT        checks, then writes every ride and the character
//                                                in their rest pose as OUT/<model>.obj (vertex
//                                                colours) to look at in any 3D viewer
//   zandorinho_gen_modelos --impressao DATA      one exact fingerprint per model: meshes, skeleton
//                                                and clips (a refactor must leave it unchanged)
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "Impressao.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "game/content/ModelosTransportes.h"
#include "game/modeling/Esqueletos.h"
#include "game/modeling/FormasDeTransporte.h"
#include "game/modeling/ModeloZandorinho.h"
#include "game/player/TabelaDeTransportes.h"

namespace {

using Json = nlohmann::json;
namespace E = game::Esqueletos;

// A file under DATA, parsed; a problem when it is missing or not JSON.
Json Ler(const std::filesystem::path& dados, const char* nome, E::Problemas& p) {
  const std::filesystem::path arq = dados / (std::string(nome) + ".json");
  std::ifstream in(arq);
  // A null return stands for both failures, so callers need a single is_null() test to know
  // whether there is anything to check; the reason is already in p.lista by then.
  if (!in) {
    p.lista.push_back(arq.string() + ": cannot be read");
    return nullptr;
  }
  // With exceptions switched off, a syntax error gives a discarded value instead of throwing, so
  // one broken file doesn't stop the others from being checked.
  Json j = Json::parse(in, nullptr, false);
  if (j.is_discarded()) p.lista.push_back(arq.string() + ": not valid JSON");
  return j.is_discarded() ? nullptr : j;
}

// Gives each file its own problem list and prints them together at the end, so one run reports the
// troubles of all three. The result doubles as the exit code: 0 with no problem, 1 otherwise. It
// reads through the path it is given, and the other two modes call it before they build anything.
int Conferir(const std::filesystem::path& dados) {
  E::Problemas todos;
  // Joining with an empty name leaves a trailing separator ("data" becomes "data/"), which the
  // plain string joins below rely on.
  const std::string pasta = (dados / "").string();
  E::Problemas f{pasta + game::FormasDeTransporte::kArquivo + ".json", {}};
  const Json formas = Ler(dados, game::FormasDeTransporte::kArquivo, f);
  if (!formas.is_null()) game::FormasDeTransporte::Conferir(formas, f);
  E::Problemas t{pasta + "Modelos/transportes.json", {}};
  const Json transportes = Ler(dados, "Modelos/transportes", t);
  // The rides are checked against the shapes, so both files must have been read. When the shapes
  // could not be, f already holds a problem and the run fails anyway.
  if (!transportes.is_null() && !formas.is_null()) game::FormasDeTransporte::ConferirTabela(transportes, formas, t);
  E::Problemas z{pasta + game::ModeloZandorinho::kArquivo + ".json", {}};
  const Json zandorinho = Ler(dados, game::ModeloZandorinho::kArquivo, z);
  if (!zandorinho.is_null()) {
    game::ModeloZandorinho::Conferir(zandorinho, z);
    // The clips each ride's rider plays (game/player/TabelaDeTransportes.cpp) are the character's.
    auto tem = [&](const char* nome) {
      // value() throws on anything but an object, so is_object() has to be tested first; an entry
      // of another type just doesn't match.
      for (const Json& c : zandorinho.value("clips", Json::array()))
        if (c.is_object() && c.value("nome", std::string()) == nome) return true;
      return false;
    };
    // Either clip of a row may be null, meaning there is no name to look up. Any other name has to
    // match a "nome" in the character's clips exactly.
    for (const game::LinhaDeTransporte& l : game::TabelaDeTransportes::Linhas())
      for (const char* c : {l.clipMontado, l.clipMontadoComIma})
        if (c && !tem(c))
          z.Add("clips", "no clip \"" + std::string(c) + "\" for the rider of " + std::string(l.controlador));
  }
  size_t n = 0;
  for (const E::Problemas* p : {&f, &t, &z})
    for (const std::string& s : p->lista) std::fprintf(stderr, "%s\n", s.c_str()), ++n;
  if (n) std::fprintf(stderr, "%zu problem%s\n", n, n == 1 ? "" : "s");
  return n ? 1 : 0;
}

// Every mesh below `g`, moved by its objects' rest poses, into one OBJ.
void Obj(const eng::GameObject& g, std::ofstream& out, size_t& base) {
  // Only the writing depends on this test: the walk to the children below happens in any case, so
  // an object without a mesh still leads to the meshes under it.
  if (const auto* f = g.GetComponent<eng::MeshFilter>(); f && f->mesh() && g.activeSelf()) {
    const eng::Mesh& m = *f->mesh();
    const eng::Matrix4x4 mundo = g.transform()->localToWorldMatrix();
    out << "o " << g.name() << "\n";
    for (size_t i = 0; i < m.vertices.size(); ++i) {
      const eng::Vector3 v = mundo.MultiplyPoint(m.vertices[i]);
      // The colour follows the position on the same "v" line, an OBJ extension many viewers read.
      // Vertices beyond the end of the colour list come out white.
      const eng::Color c = i < m.colors.size() ? m.colors[i] : eng::Color::white();
      out << "v " << v.x << " " << v.y << " " << v.z << " " << c.r << " " << c.g << " " << c.b << "\n";
    }
    // OBJ counts vertices from 1 and across the whole file, while a mesh counts its own from 0.
    // After a first mesh of 8 vertices base is 8, so index 0 of the second is written as 9. An
    // incomplete triple at the end is skipped.
    for (size_t i = 0; i + 2 < m.triangles.size(); i += 3)
      out << "f " << base + m.triangles[i] + 1 << " " << base + m.triangles[i + 1] + 1 << " "
          << base + m.triangles[i + 2] + 1 << "\n";
    // Moves on only after the faces are out, since they need the count of the vertices written
    // before this mesh.
    base += m.vertices.size();
  }
  for (const eng::Transform* ch : g.transform()->children()) Obj(*ch->gameObject(), out, base);
}

// Writes one file per ride prefab and one for the character, stopping at the first that fails. The
// data folder must have been set beforehand, as main does.
int Previas(const std::filesystem::path& saida) {
  std::error_code ec;
  // An error here is not reported on its own: if the folder is unusable, opening the first file
  // fails and grava tells which one.
  std::filesystem::create_directories(saida, ec);
  game::ModelosTransportes::Registrar();
  int n = 0;
  auto grava = [&](const std::string& nome, const eng::GameObject& g) {
    std::ofstream out(saida / (nome + ".obj"));
    // Starts again at 0 for each file because OBJ numbering does; after Obj it holds the file's
    // vertex total, printed below.
    size_t base = 0;
    Obj(g, out, base);
    // A stream that failed to open ignores later writes and stays failed, so this one test after
    // the walk also covers the opening.
    if (!out) {
      std::fprintf(stderr, "cannot write %s\n", (saida / (nome + ".obj")).string().c_str());
      return false;
    }
    std::printf("%s (%zu vertices)\n", (saida / (nome + ".obj")).string().c_str(), base);
    ++n;
    return true;
  };
  for (const eng::Prefab* p : eng::Prefab::FindAll("Transportes"))
    if (!grava(p->name(), *eng::Instantiate(p))) return 1;
  eng::GameObject* raiz = eng::GameObject::Create("Jogador");
  if (!grava("zandorinho", *game::ModeloZandorinho::Construir(raiz))) return 1;
  return n ? 0 : 1;
}

// Builds the same models as Previas, but prints a hash for each instead of a file, then one for
// the whole set.
int Impressoes() {
  game::ModelosTransportes::Registrar();
  uint64_t total = 0;
  auto linha = [&](const std::string& nome, const eng::GameObject& g) {
    const uint64_t h = ferramentas::Impressao(g);
    // The multiplication makes the order count: hashes 5 and 7 give 5 * 31 + 7 = 162, the other
    // way round 222. Unsigned overflow simply wraps. A ride added, removed or moved in the list
    // therefore alters the total even when the other lines stay the same.
    total = total * 31 + h;
    std::printf("%-28s %016llx\n", nome.c_str(), static_cast<unsigned long long>(h));
  };
  for (const eng::Prefab* p : eng::Prefab::FindAll("Transportes")) linha(p->name(), *eng::Instantiate(p));
  eng::GameObject* raiz = eng::GameObject::Create("Jogador");
  linha("zandorinho", *game::ModeloZandorinho::Construir(raiz));
  std::printf("%-28s %016llx\n", "total", static_cast<unsigned long long>(total));
  return 0;
}

}  // namespace

// Exit codes: 0 when all went well, 1 for a problem in the data or in writing, 2 for a wrong
// command line. With no arguments modo is empty, matches no mode and falls through to the usage
// text.
int main(int argc, char** argv) {
  const std::string modo = argc > 1 ? argv[1] : "";
  if ((modo == "--conferir" || modo == "--impressao") && argc == 3) {
    if (modo == "--conferir") return Conferir(argv[2]);
    eng::Resources::SetDataDir(argv[2]);
    // Fingerprints are printed only for data that passed the check. Problems go to stderr, so
    // stdout holds nothing but the table and can be compared between runs.
    return Conferir(argv[2]) ? 1 : Impressoes();
  }
  if (modo == "--obj" && argc == 4) {
    if (Conferir(argv[2])) return 1;
    // Has to come before Previas, which builds the models; Conferir doesn't wait for it because it
    // gets the folder as an argument.
    eng::Resources::SetDataDir(argv[2]);
    return Previas(argv[3]);
  }
  std::fprintf(stderr,
               "usage: zandorinho_gen_modelos --conferir DATA\n"
               "       zandorinho_gen_modelos --obj DATA OUT\n"
               "       zandorinho_gen_modelos --impressao DATA\n");
  return 2;
}
