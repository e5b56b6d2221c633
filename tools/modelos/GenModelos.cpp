// zandorinho_gen_modelos: the ride and character models described under data/Modelos.
//   zandorinho_gen_modelos --impressao DATA   one exact fingerprint per model (rides and the
//                                             character): meshes, skeleton and clips
#include <cstdio>
#include <cstring>
#include <string>

#include "Impressao.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Resources.h"
#include "game/content/ModelosTransportes.h"
#include "game/modeling/ModeloZandorinho.h"

namespace {

int Impressoes() {
  game::ModelosTransportes::Registrar();
  uint64_t total = 0;
  auto linha = [&](const std::string& nome, const eng::GameObject& g) {
    const uint64_t h = ferramentas::Impressao(g);
    total = total * 31 + h;
    std::printf("%-28s %016llx\n", nome.c_str(), static_cast<unsigned long long>(h));
  };
  for (const eng::Prefab* p : eng::Prefab::FindAll("Transportes")) {
    eng::GameObject* g = eng::Instantiate(p);
    linha(p->name(), *g);
  }
  eng::GameObject* raiz = eng::GameObject::Create("Jogador");
  linha("zandorinho", *game::ModeloZandorinho::Construir(raiz));
  std::printf("%-28s %016llx\n", "total", static_cast<unsigned long long>(total));
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--impressao") == 0) {
    eng::Resources::SetDataDir(argv[2]);
    return Impressoes();
  }
  std::fprintf(stderr, "usage: zandorinho_gen_modelos --impressao DATA\n");
  return 2;
}
