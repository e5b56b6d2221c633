// Any stored text must load into a usable profile and save back as a readable record.
#include <nlohmann/json.hpp>

#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Preparar();
  {
    game::PlayerInfo p;
    p.Carregar(fuzz::Texto(data, size));
    if (p.ocupado) __builtin_trap();
    if (p.coberturaPadrao.empty() || p.oculosPadrao.empty() || !p.GetTransportePadrao()) __builtin_trap();
    if (!nlohmann::json::accept(p.GerarRegistro())) __builtin_trap();
  }
  fuzz::Limpar();
  return 0;
}
