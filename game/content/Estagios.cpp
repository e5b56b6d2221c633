// The three stages are built from data/Estagios (village, desert, cave): here only which
// blocks each stage has, what kind of block each one is and the order they are registered in.
#include "game/content/Estagios.h"

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "game/content/Estagio.h"
#include "game/modeling/EstagioDeDados.h"

namespace game {

using namespace eng;

namespace {

std::shared_ptr<const EstagioDeDados::Dados> Carregar(const Estagios::ArquivoDeEstagio& a) {
  return EstagioDeDados::Carregar(a.arquivo, {a.blocos.begin(), a.blocos.end()});
}

}  // namespace

void Estagios::RegistrarVilarejo() {
  auto d = Carregar(kArquivos[0]);
  auto obs = Estagio::RegistrarObstaculos(d);
  Prefab::Register(kVilarejo, "Vilarejo",
                   [d, obs](GameObject& g) { Estagio::ConstruirBloco(g, *d, "Vilarejo", TipoCenario::VILAREJO, obs); });
  // Behind the standing character: the same street, no trigger, no slots.
  Prefab::Register(kCenarioMenu, "MenuVila", [d](GameObject& g) { Estagio::Montar(g, *d, "MenuVila", nullptr); });
}

void Estagios::RegistrarDeserto() {
  auto d = Carregar(kArquivos[1]);
  auto obs = Estagio::RegistrarObstaculos(d);
  Prefab::Register(kDeserto, "Deserto",
                   [d, obs](GameObject& g) { Estagio::ConstruirBloco(g, *d, "Deserto", TipoCenario::DESERTO, obs); });
  Prefab::Register(kConexaoDeserto, "Deserto_conexao",
                   [d](GameObject& g) { Estagio::ConstruirConexao(g, *d, "Deserto_conexao", TipoCenario::DESERTO); });
}

void Estagios::RegistrarCaverna() {
  auto d = Carregar(kArquivos[2]);
  auto obs = Estagio::RegistrarObstaculos(d);
  Prefab::Register(kCaverna, "Caverna",
                   [d, obs](GameObject& g) { Estagio::ConstruirBloco(g, *d, "Caverna", TipoCenario::CAVERNA, obs); });
  Prefab::Register(kConexaoCaverna, "Caverna_conexao",
                   [d](GameObject& g) { Estagio::ConstruirConexao(g, *d, "Caverna_conexao", TipoCenario::CAVERNA); });
}

}  // namespace game
