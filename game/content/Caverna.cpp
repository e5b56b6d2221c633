// The cave: dark stone walls and ceiling, stalactites, glowing emerald crystals and
// torches; stalagmites, rock falls, mine carts, timber beams and crystal clusters.
#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "game/content/Estagio.h"
#include "game/content/Estagios.h"
#include "game/modeling/Modelagem.h"
#include "game/modeling/Paleta.h"
#include "game/run/Cenario.h"

namespace game {

using namespace eng;
using M = Modelagem;
namespace P = Paleta;

namespace {

constexpr float L = Estagio::kComprimentoBloco;
// Height where the stalactites' bases meet the ceiling. The ceiling slab is centred at 12.9 and 1
// m thick, so before its tilt it starts at 12.4 and swallows those bases.
constexpr float kTeto = 12.5f;

// Walls and ceiling of 9.4 m stretches [primeiro, ultimo) of a block: rough slabs leaning in.
std::shared_ptr<Mesh> Paredes(int layout, int primeiro, int ultimo) {
  // The key spells out all three arguments the lambda reads, so two different pieces never share a
  // name. The underscores keep the numbers apart: layout 1, stretches 0 to 6 gives
  // "caverna/paredes1_0_6".
  const std::string chave =
      "caverna/paredes" + std::to_string(layout) + "_" + std::to_string(primeiro) + "_" + std::to_string(ultimo);
  return M::Fundir(chave, [layout, primeiro, ultimo] {
    std::vector<Mesh::Part> v;
    for (int i = primeiro; i < ultimo; ++i) {
      // Centre of the stretch, measured from the start of the walls and not of the piece: stretch
      // 0 sits at 4.7, stretch 6 at 61.1. Pieces can therefore all hang at their parent's origin
      // and still line up.
      float x = 4.7f + i * 9.4f;
      // What stands in front comes first (stalactites, then the rocks at the foot of the walls),
      // so the slabs and the ceiling behind fail the depth test there instead of being shaded.
      // Stalactites hang from the ceiling, clear of the jump's top.
      for (int s = 0; s < 2; ++s) {
        // A repeatable scatter over nine positions from -4.4 to 4.4, with no random numbers.
        // Stretch 2, s = 1, layout 0 gives 29 % 9 = 2, so z = -2.2.
        float z = ((i * 11 + s * 7 + layout) % 9 - 4) * 1.1f;
        // Lengths are 1.4, 2.0 or 2.6 m, so the lowest tip hangs at 12.5 - 2.6 = 9.9 m.
        float h = 1.4f + ((i + s) % 3) * 0.6f;
        v.push_back(
            M::P(Mesh::Cone(0.45f, h, 6, P::kPedraCavernaClara), {x + s * 4.0f, kTeto - h / 2, z}, {180, 0, 0}));
      }
      // The lean and size of each side's slab and rock.
      auto kDe = [&](int lado) { return float((i * 7 + layout * 3 + (lado > 0 ? 5 : 0)) % 5); };
      for (int lado = -1; lado <= 1; lado += 2) {
        // k is a whole number from 0 to 4, which takes the rock's radius from 1.6 to 2.8 m.
        const float k = kDe(lado);
        v.push_back(M::P(Mesh::Sphere(1.6f + 0.3f * k, 6, 3, P::kPedraCavernaClara), {x + 2, 0.3f, lado * 4.6f},
                         {0, k * 40, 0}, {1.4f, 0.7f, 1}));
      }
      for (int lado = -1; lado <= 1; lado += 2) {
        const float k = kDe(lado);
        // For i = 0 and lado = -1 the remainder is -1, which still counts as true. Both walls of a
        // stretch thus get the same colour, the one its ceiling has too, and the colour alternates
        // from stretch to stretch.
        Color c = (i + lado) % 2 ? P::kPedraCaverna : P::kPedraCavernaEscura;
        // The box is 3 m thick and its centre is at least 6.2 m out, so before turning its inner
        // face stays 4.7 m or more from the middle. Its 9.8 m length overlaps the next stretch, to
        // cover the gaps the turns would open.
        v.push_back(M::P(Mesh::Box({9.8f, kTeto + 1, 3.0f}, c), {x, kTeto / 2, lado * (6.2f + k * 0.35f)},
                         {0, k * 3 - 6, lado * (4 + k)}));
      }
      v.push_back(M::P(Mesh::Box({9.8f, 1.0f, 16.0f}, i % 2 ? P::kPedraCavernaEscura : P::kPedraCaverna),
                       {x, kTeto + 0.4f, 0}, {0, 0, float((i * 5) % 7) - 3}));
    }
    return v;
  });
}

// A block's walls in pieces of a few stretches: the camera's frustum and the fog drop the
// pieces behind it and far ahead, where one block-long mesh was always shaded whole.
void PecasDeParedes(GameObject* pai, int layout, int trechos) {
  constexpr int kTrechosPorPeca = 6;
  // The last piece takes what is left: 24 stretches give four pieces of six, while 21 give three
  // of six and one of three.
  for (int i = 0; i < trechos; i += kTrechosPorPeca)
    M::Peca(pai, "Rocha", Paredes(layout, i, std::min(trechos, i + kTrechosPorPeca)));
}

std::shared_ptr<Mesh> Cristais(int v) {
  return M::Fundir("caverna/cristais" + std::to_string(v), [v] {
    std::vector<Mesh::Part> p;
    // The height cycles through 1.2, 1.55 and 1.9 m with (i + v) % 3, so v = 3 would repeat v = 0;
    // callers pass i % 3 for that reason.
    for (int i = 0; i < 4; ++i)
      p.push_back(
          M::P(Mesh::Cone(0.25f + 0.08f * i, 1.2f + 0.35f * ((i + v) % 3), 5, i % 2 ? P::kCristal : P::kEsmeraldaClara),
               {0.2f * i - 0.3f, 0.5f, 0.15f * ((i * 3) % 4) - 0.2f},
               {float(i * 17 % 30) - 15, i * 60.0f, float(i * 23 % 40) - 20}));
    return p;
  });
}

// Kept apart from the flame because the two are drawn with different materials. Both meshes
// measure from the foot of the stick.
std::shared_ptr<Mesh> TochaHaste() {
  return M::Fundir("caverna/tocha_haste", [] {
    return std::vector<Mesh::Part>{
        M::P(Mesh::Cylinder(0.07f, 1.4f, 5, P::kMadeiraEscura), {0, 0.7f, 0}),
        M::P(Mesh::Cylinder(0.14f, 0.25f, 6, P::kFerro), {0, 1.45f, 0}),
    };
  });
}

// The outer cone starts at 1.525 m, just inside the iron cup that ends at 1.575 m, so no gap shows
// between them.
std::shared_ptr<Mesh> TochaChama() {
  return M::Fundir("caverna/tocha_chama", [] {
    return std::vector<Mesh::Part>{
        M::P(Mesh::Cone(0.2f, 0.55f, 6, P::kTocha), {0, 1.8f, 0}),
        M::P(Mesh::Cone(0.11f, 0.35f, 5, Color::Hex(0xFFE27A)), {0, 1.75f, 0}),
    };
  });
}

// Each cap is a sphere squashed to half height, and its stalk ends inside it.
std::shared_ptr<Mesh> Cogumelos() {
  return M::Fundir("caverna/cogumelos", [] {
    return std::vector<Mesh::Part>{
        M::P(Mesh::Cylinder(0.06f, 0.4f, 5, Color::Hex(0xCFC7E8)), {0, 0.2f, 0}),
        M::P(Mesh::Sphere(0.22f, 6, 3, Color::Hex(0x9B6BFF)), {0, 0.42f, 0}, {}, {1, 0.5f, 1}),
        M::P(Mesh::Cylinder(0.05f, 0.3f, 5, Color::Hex(0xCFC7E8)), {0.3f, 0.15f, 0.1f}),
        M::P(Mesh::Sphere(0.17f, 6, 3, Color::Hex(0x6BC8FF)), {0.3f, 0.32f, 0.1f}, {}, {1, 0.5f, 1}),
    };
  });
}

// A larger v gives a wider boulder and a longer spike. The spike's centre stays at 0.5 m, so the
// extra length goes half into the ground: for v = 2 it runs from -0.5 to 1.5 m.
std::shared_ptr<Mesh> Rochas(int v) {
  return M::Fundir("caverna/rochas" + std::to_string(v), [v] {
    return std::vector<Mesh::Part>{
        M::P(Mesh::Sphere(0.6f + 0.15f * v, 5, 3, P::kPedraCavernaClara), {0, 0.2f, 0}, {0, v * 40.0f, 0},
             {1.3f, 0.8f, 1}),
        M::P(Mesh::Cone(0.35f, 1.2f + 0.4f * v, 5, P::kPedraCaverna), {0.6f, 0.5f, 0.3f}),
    };
  });
}

std::shared_ptr<Mesh> Trilhos() {
  return M::Fundir("caverna/trilhos", [] {
    std::vector<Mesh::Part> v;
    for (float z : {-3.3f, -3.9f}) v.push_back(M::P(Mesh::Box({L, 0.08f, 0.08f}, P::kFerro), {L / 2, 0.1f, z}));
    // The sleepers run from 1.5 to 223.5 m by a fixed count, while the rails above follow L. A
    // change of block length needs a new count here.
    for (int i = 0; i < 75; ++i)
      v.push_back(M::P(Mesh::Box({0.3f, 0.06f, 1.1f}, P::kMadeiraEscura), {1.5f + i * 3.0f, 0.04f, -3.6f}));
    return v;
  });
}

// Must stay above kChaoDentro, which copies these colours: globals in one source file are
// initialised from top to bottom.
const Estagio::Chao kChao{P::kChaoCaverna, Modelagem::Tom(P::kChaoCaverna, 0.9f), Color::Hex(0x8C84A0),
                          P::kPedraCavernaEscura, P::kPedraCavernaEscura};
// Inside, the walls close the view a few metres past the curbs: the margins stop under them
// instead of reaching 40 m out where only the depth test ever met them.
const Estagio::Chao kChaoDentro{kChao.trilha, kChao.trilhaEscura, kChao.faixa, kChao.meioFio, kChao.margem, 10.0f};

void Decorar(GameObject& g, Cenario& c) {
  for (int i = 0; i < 32; ++i) {
    // The first and last 3.5 m of the block stay free of decoration centres, whatever its length.
    float x = 3.5f + i * (L - 7.0f) / 32.0f;
    // The side follows the parity of i and the kind follows i % 4, so the two are tied: crystals
    // and mushrooms stand on the negative side, torches and rocks on the positive one. i = 5 is a
    // torch at z = 4.9.
    float lado = i % 2 ? 1.0f : -1.0f;
    switch (i % 4) {
      case 0:
        Estagio::Decoracao(g, c, "Cristais", Cristais(i % 3), {x, 0, lado * 4.4f}, i * 40.0f, true);
        break;
      case 1: {
        // A torch on the wall: the stick is lit, the flame glows.
        GameObject* t = Estagio::Decoracao(g, c, "Tocha", TochaHaste(), {x, 1.0f, lado * 4.9f});
        // A child of the stick with no offset, so the flame moves with the torch.
        M::Peca(t, "chama", TochaChama(), {}, {}, M::Brilho());
        break;
      }
      case 2:
        Estagio::Decoracao(g, c, "Cogumelos", Cogumelos(), {x, 0, lado * 3.4f}, 0, true);
        break;
      default:
        Estagio::Decoracao(g, c, "Rochas", Rochas(i % 3), {x, 0, lado * 3.9f}, i * 25.0f);
        break;
    }
  }
}

// Both wall layouts are built in the same place, each under its own parent, and handed to the
// Cenario as separate variable parts. Whatever belongs to one layout only must hang from that
// parent, as the rails do; decorations are common to both.
void ConstruirBloco(GameObject& g, const std::vector<const Prefab*>& obstaculos) {
  Cenario* c = Estagio::Raiz(g, TipoCenario::CAVERNA, TipoCenario::CAVERNA);
  Estagio::ConstruirChao(g, "caverna/chao_dentro", kChaoDentro);
  for (int layout = 0; layout < 2; ++layout) {
    GameObject* parte = M::Vazio(&g, "Paredes");
    PecasDeParedes(parte, layout, 24);
    if (layout == 1) M::Peca(parte, "Trilhos", Trilhos());
    c->partesVariaveis.push_back(parte);
  }
  Decorar(g, *c);
  Estagio::Slots(g, *c);
  c->obstaculosBaixos = obstaculos;
}

// From the desert into the cave: the sand runs into a huge rock face with a dark mouth.
std::shared_ptr<Mesh> Boca() {
  return M::Fundir("caverna/boca", [] {
    std::vector<Mesh::Part> v;
    for (int i = 0; i < 7; ++i) {
      float z = (i - 3) * 6.0f;
      // The middle column is left out to form the mouth. The neighbours at z = -6 and 6 are 6.5 m
      // wide, which leaves about 5.5 m between them.
      if (i == 3) continue;
      v.push_back(M::P(Mesh::Box({8, 26, 6.5f}, i % 2 ? P::kRocha : P::kRochaEscura), {0, 13, z},
                       {0, float(i * 13 % 20) - 10, 0}));
    }
    // The lintel spans 12.5 to 26.5 m, so the opening ends level with the cave's ceiling.
    v.push_back(M::P(Mesh::Box({8, 14, 7}, P::kRochaEscura), {0, 19.5f, 0}));
    v.push_back(M::P(Mesh::Cone(3.6f, 2.5f, 6, P::kRocha), {-2, 12.0f, 0}, {180, 0, 0}));
    return v;
  });
}

// Uses the full-width ground, since the stretch before the mouth is still in the open. No slots or
// obstacles are set up here.
void ConstruirConexao(GameObject& g) {
  Estagio::Raiz(g, TipoCenario::CONEXAO, TipoCenario::CAVERNA);
  // The mouth stands just past the trigger, so the fog has turned dark as he runs in.
  Estagio::ConstruirChao(g, "caverna/chao", kChao);
  M::Peca(&g, "Boca", Boca(), {22, 0, 0});
  GameObject* dentro = M::Vazio(&g, "Paredes", {26, 0, 0});
  // The walls begin at 26, the back of the 8 m deep rock face centred at 22. With 21 stretches
  // they end at 26 + 197.4 = 223.4 m, close to the 225.6 m of a normal block.
  PecasDeParedes(dentro, 0, 21);
  for (int i = 0; i < 14; ++i)
    M::Peca(&g, "Cristais", Cristais(i % 3), {34.0f + i * 13.0f, 0, (i % 2 ? 1 : -1) * 4.4f}, {0, i * 30.0f, 0},
            M::Brilho());
}

// --- obstacles ------------------------------------------------------------------------------

std::vector<Mesh::Part> Estalagmite() {
  return {
      M::P(Mesh::Cone(0.6f, 2.9f, 7, P::kPedraCavernaClara), {0, 1.45f, 0}),
      M::P(Mesh::Cone(0.35f, 1.5f, 6, P::kPedraCaverna), {0.1f, 0.75f, 0.45f}),
      M::P(Mesh::Cone(0.3f, 1.1f, 6, P::kPedraCaverna), {-0.1f, 0.55f, -0.45f}),
  };
}

std::vector<Mesh::Part> Desmoronamento() {
  std::vector<Mesh::Part> v;
  // The pile starts around the origin and spreads towards positive z instead of being centred, as
  // does the other two-slot obstacle, Aglomerado. The loop below reads exactly these five
  // positions.
  const Vector3 p[] = {{0, 0.6f, 0}, {0.2f, 0.6f, 1.4f}, {-0.1f, 1.5f, 0.6f}, {0.1f, 0.5f, 2.0f}, {0, 1.6f, -0.1f}};
  for (int i = 0; i < 5; ++i)
    v.push_back(M::P(Mesh::Sphere(0.75f - 0.08f * i, 6, 3, i % 2 ? P::kPedraCaverna : P::kPedraCavernaClara), p[i],
                     {float(i * 19), float(i * 47), 0}, {1.1f, 0.9f, 1.0f}));
  return v;
}

std::vector<Mesh::Part> Vagonete() {
  return {
      M::P(Mesh::Box({1.5f, 1.0f, 1.2f}, P::kFerro), {0, 0.95f, 0}),
      M::P(Mesh::Box({1.6f, 0.12f, 1.3f}, Modelagem::Tom(P::kFerro, 0.7f)), {0, 1.45f, 0}),
      M::P(Mesh::Sphere(0.3f, 5, 3, P::kCristal), {-0.2f, 1.6f, 0.1f}),
      M::P(Mesh::Sphere(0.35f, 5, 3, P::kPedraCavernaClara), {0.3f, 1.55f, -0.2f}),
      M::P(Mesh::Cylinder(0.28f, 0.1f, 8, P::kPedraCavernaEscura), {-0.45f, 0.3f, -0.62f}, {90, 0, 0}),
      M::P(Mesh::Cylinder(0.28f, 0.1f, 8, P::kPedraCavernaEscura), {0.45f, 0.3f, -0.62f}, {90, 0, 0}),
      M::P(Mesh::Cylinder(0.28f, 0.1f, 8, P::kPedraCavernaEscura), {-0.45f, 0.3f, 0.62f}, {90, 0, 0}),
      M::P(Mesh::Cylinder(0.28f, 0.1f, 8, P::kPedraCavernaEscura), {0.45f, 0.3f, 0.62f}, {90, 0, 0}),
  };
}

// The yellow band is slightly larger than the beam, and its 0.01 shift puts its near face at
// -0.26, in front of the posts' -0.25. Faces in the same plane would flicker.
std::vector<Mesh::Part> Viga() {
  return {
      M::P(Mesh::Box({0.45f, 0.45f, 4.5f}, P::kMadeira), {0, 0.9f, 0}),
      M::P(Mesh::Box({0.5f, 1.3f, 0.45f}, P::kMadeiraEscura), {0, 0.65f, -2.0f}),
      M::P(Mesh::Box({0.5f, 1.3f, 0.45f}, P::kMadeiraEscura), {0, 0.65f, 2.0f}),
      M::P(Mesh::Box({0.5f, 0.2f, 4.6f}, Color::Hex(0xFFD23F)), {-0.01f, 1.0f, 0}, {}, {1, 1, 1}),
      M::P(Mesh::Box({0.3f, 0.3f, 0.3f}, P::kTocha), {-0.2f, 1.25f, -1.6f}),
  };
}

std::vector<Mesh::Part> Aglomerado() {
  std::vector<Mesh::Part> v;
  for (int i = 0; i < 6; ++i)
    v.push_back(M::P(
        Mesh::Cone(0.35f + 0.05f * (i % 3), 1.6f + 0.25f * (i % 3), 5, i % 2 ? P::kCristal : P::kEsmeraldaClara),
        {0.15f * (i % 2), 0.75f, -0.3f + 0.5f * i}, {float(i * 13 % 24) - 12, i * 50.0f, float(i * 29 % 30) - 15}));
  // A flattened, stretched sphere joins the feet of the six crystals into one cluster.
  v.push_back(M::P(Mesh::Sphere(0.7f, 6, 3, P::kCristal), {0, 0.2f, 0.75f}, {}, {1, 0.4f, 2.0f}));
  return v;
}

}  // namespace

// The obstacles are registered first because the block's builder needs their prefabs. Each size
// triple mirrors its mesh, such as 2.9 for the tall stalagmite cone, so reshaping a mesh means
// revisiting its numbers.
void Estagios::RegistrarCaverna() {
  std::vector<const Prefab*> obs;
  obs.push_back(Estagio::RegistrarObstaculo({"Obstaculos/Caverna/Estalagmite",
                                             "Estalagmite",
                                             TipoObstaculo::UM_SLOT,
                                             Estalagmite,
                                             {0.9f, 2.9f, 1.3f},
                                             3.4f,
                                             P::kPedraCavernaClara,
                                             P::kPedraCaverna}));
  obs.push_back(Estagio::RegistrarObstaculo({"Obstaculos/Caverna/Desmoronamento",
                                             "Desmoronamento",
                                             TipoObstaculo::DOIS_SLOTS,
                                             Desmoronamento,
                                             {1.5f, 2.2f, 2.9f},
                                             2.7f,
                                             P::kPedraCaverna,
                                             P::kPedraCavernaClara}));
  obs.push_back(Estagio::RegistrarObstaculo({"Obstaculos/Caverna/Vagonete",
                                             "Vagonete",
                                             TipoObstaculo::UM_SLOT,
                                             Vagonete,
                                             {1.6f, 1.8f, 1.35f},
                                             2.3f,
                                             P::kFerro,
                                             P::kCristal}));
  obs.push_back(Estagio::RegistrarObstaculo({"Obstaculos/Caverna/Viga",
                                             "Viga",
                                             TipoObstaculo::TRES_SLOTS,
                                             Viga,
                                             {0.5f, 1.3f, 4.5f},
                                             2.0f,
                                             P::kMadeira,
                                             P::kMadeiraEscura}));
  obs.push_back(Estagio::RegistrarObstaculo({"Obstaculos/Caverna/Cristais",
                                             "Cristais",
                                             TipoObstaculo::DOIS_SLOTS,
                                             Aglomerado,
                                             {1.0f, 2.2f, 2.9f},
                                             2.7f,
                                             P::kCristal,
                                             P::kEsmeraldaClara,
                                             true}));
  // The list is captured by value because the builder can run after this function has returned and
  // obs is gone.
  Prefab::Register(kCaverna, "Caverna", [obs](GameObject& g) { ConstruirBloco(g, obs); });
  Prefab::Register(kConexaoCaverna, "Caverna_conexao", ConstruirConexao);
}

}  // namespace game
