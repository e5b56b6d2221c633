#pragma once
// The kinds of wearable part; the profile keeps one worn code per kind.
namespace game {
enum class TipoDeParteZandorinho : int { NENHUMA = 0, COBERTURA = 1, ROUPA = 2, OCULOS = 3, SAPATOS = 4 };
}  // namespace game
