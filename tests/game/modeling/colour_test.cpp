// The colour check: the simulation of the three dichromacies, and every pick-up standing out
// from every ground under each of them.
#include <gtest/gtest.h>

#include "game/modeling/Daltonismo.h"

namespace {

namespace D = game::Daltonismo;

TEST(ColourCheck, SimulationKeepsGreysAndMergesWhatEachDeficiencyMerges) {
  for (D::Tipo t : D::kDeficiencias) {
    SCOPED_TRACE(D::Nome(t));
    for (float v : {0.0f, 0.5f, 1.0f}) EXPECT_LT(D::Distancia(D::Simular({v, v, v}, t), {v, v, v}), 1.5f) << v;
  }
  // Pairs far apart to a normal eye that each deficiency merges: a red and a dark green
  // without L cones, a red and an olive green without M cones; neither pair without S cones.
  struct Par {
    eng::Color a, b;
    D::Tipo junta;
  } pares[] = {{eng::Color::Hex(0xB03020), eng::Color::Hex(0x405020), D::Tipo::PROTANOPIA},
               {eng::Color::Hex(0xC0392B), eng::Color::Hex(0x6A8A2A), D::Tipo::DEUTERANOPIA}};
  for (const Par& p : pares) {
    SCOPED_TRACE(D::Nome(p.junta));
    EXPECT_GT(D::Distancia(p.a, p.b), 50.0f);
    EXPECT_LT(D::Distancia(D::Simular(p.a, p.junta), D::Simular(p.b, p.junta)), 8.0f);
    EXPECT_GT(D::Distancia(D::Simular(p.a, D::Tipo::TRITANOPIA), D::Simular(p.b, D::Tipo::TRITANOPIA)), 40.0f);
  }
  // Pure red without L cones, through the matrix in linear light.
  const eng::Color r = D::Simular({1, 0, 0}, D::Tipo::PROTANOPIA);
  EXPECT_NEAR(r.r, 0.429f, 0.005f);
  EXPECT_NEAR(r.g, 0.375f, 0.005f);
  EXPECT_NEAR(r.b, 0.0f, 0.005f);
}

TEST(ColourCheck, EveryPickUpStandsOutFromEveryGroundForEveryEye) {
  const auto resultados = D::ChecarColetaveis();
  ASSERT_EQ(resultados.size(), 5u * 8u * 4u);
  for (const D::Resultado& r : resultados)
    EXPECT_GE(r.distancia, D::kMinimo) << r.coletavel << " on " << r.chao << " (" << D::Nome(r.tipo) << ")";
}

}  // namespace
