/*
 * Decodes sRGB colours to linear light, multiplies them by a matrix for the chosen dichromacy, and
 * measures how far two colours lie apart in L*a*b*. ChecarColetaveis passes a pick-up's colour and
 * the ground through Simular with the same Tipo before Distancia compares them, so each figure
 * describes one viewer. It returns bare distances; comparing them with kMinimo is left to the
 * caller.
 */
#include "game/modeling/Daltonismo.h"

#include <algorithm>
#include <cmath>

#include "game/modeling/Paleta.h"

namespace game::Daltonismo {

namespace {
using Matriz = std::array<std::array<float, 3>, 3>;
// Each row makes one output channel from linear r, g and b. The rows sum to about 1 (0.152286 +
// 1.052583 - 0.204868), which keeps greys grey; edited coefficients should keep that sum.
constexpr Matriz kProtanopia = {
    {{0.152286f, 1.052583f, -0.204868f}, {0.114503f, 0.786281f, 0.099216f}, {-0.003882f, -0.048116f, 1.051998f}}};
constexpr Matriz kDeuteranopia = {
    {{0.367322f, 0.860646f, -0.227968f}, {0.280085f, 0.672501f, 0.047413f}, {-0.011820f, 0.042940f, 0.968881f}}};
constexpr Matriz kTritanopia = {
    {{1.255528f, -0.076749f, -0.178779f}, {-0.078411f, 0.930809f, 0.147602f}, {0.004733f, 0.691367f, 0.303900f}}};

float Linear(float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }
float Srgb(float c) { return c <= 0.0031308f ? 12.92f * c : 1.055f * std::pow(c, 1.0f / 2.4f) - 0.055f; }

// x and z are divided by the D65 white point, whose y is 1, so white comes out near L 100 with a
// and b near 0.
std::array<float, 3> Lab(eng::Color c) {
  const float r = Linear(c.r), g = Linear(c.g), b = Linear(c.b);
  const float x = (0.4124f * r + 0.3576f * g + 0.1805f * b) / 0.95047f;
  const float y = 0.2126f * r + 0.7152f * g + 0.0722f * b;
  const float z = (0.0193f * r + 0.1192f * g + 0.9505f * b) / 1.08883f;
  // The straight piece replaces the cube root near black, where the root is too steep; t = 0 gives
  // 16/116 and so L = 0.
  auto f = [](float t) { return t > 0.008856f ? std::cbrt(t) : 7.787f * t + 16.0f / 116.0f; };
  const float fx = f(x), fy = f(y), fz = f(z);
  return {116.0f * fy - 16.0f, 500.0f * (fx - fy), 200.0f * (fy - fz)};
}
}  // namespace

const char* Nome(Tipo t) {
  switch (t) {
    case Tipo::NORMAL:
      return "normal";
    case Tipo::PROTANOPIA:
      return "protanopia";
    case Tipo::DEUTERANOPIA:
      return "deuteranopia";
    case Tipo::TRITANOPIA:
      return "tritanopia";
  }
  return "?";
}

eng::Color Simular(eng::Color c, Tipo t) {
  if (t == Tipo::NORMAL) return c;
  const Matriz& m = t == Tipo::PROTANOPIA ? kProtanopia : t == Tipo::DEUTERANOPIA ? kDeuteranopia : kTritanopia;
  const float v[3] = {Linear(c.r), Linear(c.g), Linear(c.b)};
  float o[3];
  // The matrices can leave the range: pure green under protanopia gives a red of 1.052583, clamped
  // to 1 before encoding.
  for (int i = 0; i < 3; ++i)
    o[i] = std::clamp(
        m[static_cast<size_t>(i)][0] * v[0] + m[static_cast<size_t>(i)][1] * v[1] + m[static_cast<size_t>(i)][2] * v[2],
        0.0f, 1.0f);
  return eng::Color(Srgb(o[0]), Srgb(o[1]), Srgb(o[2]), c.a);
}

float Distancia(eng::Color a, eng::Color b) {
  const auto la = Lab(a), lb = Lab(b);
  return std::sqrt((la[0] - lb[0]) * (la[0] - lb[0]) + (la[1] - lb[1]) * (la[1] - lb[1]) +
                   (la[2] - lb[2]) * (la[2] - lb[2]));
}

std::vector<Resultado> ChecarColetaveis() {
  namespace P = Paleta;
  struct Item {
    const char* nome;
    std::vector<eng::Color> cores;
  };
  const Item coletaveis[] = {
      {"coin", {P::kOuro, P::kOuroBorda}},
      {"emerald", {P::kEsmeralda, P::kEsmeraldaClara, P::kEsmeraldaCinta}},
      {"magnet", {P::kImaVermelho, P::kPrata}},
      {"gift box", {P::kPresente, P::kFita}},
      {"latifa", {P::kVestidoLatifa, P::kLencoLatifa}},
  };
  const Item chaos[] = {
      {"village cobbles", {P::kPedras}},       {"village cobbles, dark", {P::kPedrasEscuras}},
      {"village verge", {P::kMargemVilarejo}}, {"desert dune", {P::kDuna}},
      {"desert dune, light", {P::kDunaClara}}, {"desert trail", {P::kTrilhaDeserto}},
      {"cave floor", {P::kChaoCaverna}},       {"cave stone", {P::kPedraCaverna}},
  };
  std::vector<Resultado> r;
  for (const Item& c : coletaveis)
    for (const Item& chao : chaos)
      for (Tipo t : {Tipo::NORMAL, Tipo::PROTANOPIA, Tipo::DEUTERANOPIA, Tipo::TRITANOPIA}) {
        // One colour that stands out is enough, so the largest distance is kept, not the mean.
        float melhor = 0.0f;
        for (eng::Color cor : c.cores) melhor = std::max(melhor, Distancia(Simular(cor, t), Simular(chao.cores[0], t)));
        r.push_back({c.nome, chao.nome, t, melhor});
      }
  return r;
}

}  // namespace game::Daltonismo
