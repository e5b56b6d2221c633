#pragma once
// How a colour looks to a player with one of the three dichromacies (Machado, Oliveira and
// Fernandes 2009, full severity, applied in linear RGB), and how far apart two colours look
// (CIE76 distance in L*a*b*). The colour check of the pick-ups and the colour-blind tool use it.
#include <array>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace game::Daltonismo {

enum class Tipo { NORMAL, PROTANOPIA, DEUTERANOPIA, TRITANOPIA };
inline constexpr std::array<Tipo, 3> kDeficiencias = {Tipo::PROTANOPIA, Tipo::DEUTERANOPIA, Tipo::TRITANOPIA};
const char* Nome(Tipo t);

// sRGB in, sRGB out (0..1); alpha is kept.
eng::Color Simular(eng::Color c, Tipo t);
// The CIE76 distance between two sRGB colours: about 2 is just noticeable, 20 plainly apart.
float Distancia(eng::Color a, eng::Color b);

// The pick-ups against the grounds they lie over: a pick-up is seen when at least one of its
// colours is kMinimo apart from the ground under every simulation. Shape tells the pick-ups
// from each other (disc, gem, box, magnet, figure in a bubble); colour must still lift them
// off the track.
inline constexpr float kMinimo = 20.0f;
struct Resultado {
  std::string coletavel, chao;
  Tipo tipo;
  float distancia;  // the best of the pick-up's colours against that ground
};
// Every pick-up x ground x vision, the model's colours as the models draw them.
std::vector<Resultado> ChecarColetaveis();

}  // namespace game::Daltonismo
