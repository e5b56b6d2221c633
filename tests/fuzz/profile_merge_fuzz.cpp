// Any external text either merges into the loaded profile or leaves it exactly as it was.
#include <nlohmann/json.hpp>

#include "FuzzSupport.h"

namespace {
constexpr const char* kLocal =
    R"({"pi":{"lt":3,"et":40,"mt":5000,"pt":90000,"dt":12000,"mm":250,"ml":2,"me":4,"md":1500,"mp":30000,)"
    R"("m":1234,"e":9,"ta":"T01T03","ca":"C001C011","v":"1.0.0","nv":100,"dr":""},"tp":{"c":"T03"},)"
    R"("op":{"v":true,"a":true,"i":"ENGLISH","d":true,"m":false,"g":false},)"
    R"("pp":{"av":false,"cp":"c005","rp":"r002","va":"c000r000oc000c005r002","ig":false,"vop":"oc000"}})";
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Preparar();
  {
    game::PlayerInfo p;
    p.Carregar(kLocal);
    const int moedas = p.moedas, pontos = p.pontosTotais;
    const size_t ta = p.transportesAdquiridos.size();
    const std::string antes = p.GerarRegistro();
    bool mesclou = p.CarregarDadosExternos(fuzz::Texto(data, size));
    if (p.ocupado) __builtin_trap();
    if (!mesclou && p.GerarRegistro() != antes) __builtin_trap();
    // Merging never lowers a number or shortens a list.
    if (p.moedas < moedas || p.pontosTotais < pontos || p.transportesAdquiridos.size() < ta) __builtin_trap();
    if (!nlohmann::json::accept(p.GerarRegistro())) __builtin_trap();
  }
  fuzz::Limpar();
  return 0;
}
