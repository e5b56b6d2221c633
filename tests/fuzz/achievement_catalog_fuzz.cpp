// The achievement catalog reader, the end-of-run check and the reconciling over any text.
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Preparar();
  std::string_view xml = fuzz::Texto(data, size);
  {
    game::PlayerInfo& p = game::PlayerInfo::GetPlayerInfo();
    // Nonzero figures let entries be reached: a distancia_partida of 500 is met by the 1200 here.
    p.moedasColetadas = 150;
    p.distancia = 1200;
    p.distanciaTotal = 30000;
    p.esmeraldasColetadas = 4;
    game::SistemaConquistas::SetCatalogoTexto(std::string(xml));
    auto* g = eng::GameObject::Create("tela");
    auto* s = g->AddComponent<game::SistemaConquistas>();
    size_t total = s->GetConquistas().size();
    auto alcancadas = s->ChecarSeConquistou();
    // Finding none must come back as no result, not as an empty list.
    if (alcancadas && (alcancadas->empty() || alcancadas->size() > total)) __builtin_trap();
    // A second check finds nothing new.
    if (s->ChecarSeConquistou()) __builtin_trap();
    // Reconciling may only append: from C011, C011C012 passes and C012C011 traps.
    std::string lista = p.conquistas;
    game::SistemaConquistas::SincronizarConquistas(xml);
    // Two passes may change the list; only the third must leave it as it was.
    game::SistemaConquistas::SincronizarConquistas(xml);
    std::string depois = p.conquistas;
    game::SistemaConquistas::SincronizarConquistas(xml);
    if (p.conquistas != depois || depois.compare(0, lista.size(), lista) != 0) __builtin_trap();
  }
  game::SistemaConquistas::Descartar();
  fuzz::Limpar();
  return 0;
}
