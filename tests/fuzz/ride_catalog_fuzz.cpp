// Both ride catalog readers over any text: no crash, and the two agree on what they find.
#include "FuzzSupport.h"
#include "game/progression/Transporte.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Preparar();
  std::string_view xml = fuzz::Texto(data, size);
  std::vector<game::TransportePtr> lista = game::Transporte::LerCatalogo(xml);
  for (const char* codigo : {"T01", "T05", "T10"}) {
    game::TransportePtr t = game::Transporte::ProcurarNoCatalogo(xml, codigo);
    game::TransportePtr primeiro;
    // Stops at the first match: when a code repeats, the single lookup must agree with the
    // earliest entry.
    for (auto& e : lista)
      if (e->codigo == codigo) {
        primeiro = e;
        break;
      }
    if (static_cast<bool>(t) != static_cast<bool>(primeiro)) __builtin_trap();
    // The presence check above guarantees primeiro is set whenever t is, so it can be dereferenced
    // here.
    if (t && (t->preco != primeiro->preco || t->caminhoDoModelo != primeiro->caminhoDoModelo || t->yPosLoja != 0.0f))
      __builtin_trap();
  }
  // An empty code must match nothing, whatever the text holds.
  if (game::Transporte::ProcurarNoCatalogo(xml, "")) __builtin_trap();
  eng::Log::Clear();
  return 0;
}
