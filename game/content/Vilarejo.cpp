// The village: whitewashed houses with blue doors and terracotta roofs, palms and pots,
// sandy cobbles; carts, fences, barrels, fruit stalls and crates on the track.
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

// A house with its front toward the track (-z side faces +z and so on: `lado` is the sign
// of its z, the door looks toward z 0).
std::shared_ptr<Mesh> Casa(int variante) {
  // The variant is part of the mesh name because width, height and roof differ between variants.
  return M::Fundir("vilarejo/casa" + std::to_string(variante), [variante] {
    // Variants 0, 1 and 2 are 5.0, 6.2 and 7.4 wide and 3.2, 4.8 and 3.2 high, so only the middle
    // one is tall.
    const float w = 5.0f + variante * 1.2f, h = 3.2f + (variante % 2) * 1.6f, d = 4.0f;
    // Pieces are placed by their centres, so a wall h high sits at h / 2 to stand on the ground.
    // The door's centre lies 0.03 outside the wall and it is 0.1 thick: it sinks 0.02 into the
    // wall and stands out 0.08, which keeps the two faces from sharing a plane.
    std::vector<Mesh::Part> v{
        M::P(Mesh::Box({w, h, d}, P::kParede), {0, h / 2, 0}),
        M::P(Mesh::Box({w + 0.1f, 0.3f, d + 0.1f}, P::kParedeSombra), {0, 0.15f, 0}),
        // Roof: a four-sided pyramid or a flat top with a parapet.
        variante == 1 ? M::P(Mesh::Box({w + 0.2f, 0.35f, d + 0.2f}, P::kParedeSombra), {0, h + 0.17f, 0})
                      : M::P(Mesh::Cone(0.5f, 1.0f, 4, P::kTerracota), {0, h + 0.8f, 0}, {0, 45, 0},
                             {w * 0.78f, 1.6f, d * 0.78f}),
        // Door and shutters on the side facing the track (local -z).
        M::P(Mesh::Box({1.0f, 1.9f, 0.1f}, P::kAzulPorta), {-w * 0.2f, 0.95f, -d / 2 - 0.03f}),
        M::P(Mesh::Box({0.9f, 0.8f, 0.1f}, P::kAzulPorta), {w * 0.22f, 1.7f, -d / 2 - 0.03f}),
        M::P(Mesh::Box({1.1f, 0.12f, 0.25f}, P::kTerracotaEscura), {w * 0.22f, 1.22f, -d / 2 - 0.1f}),
    };
    // Only variant 1, at 4.8, gets the upper shutters. They reach from 3.1 to 3.9 and would stick
    // out above a wall of 3.2.
    if (h > 4.0f) {
      v.push_back(M::P(Mesh::Box({0.8f, 0.8f, 0.1f}, P::kAzulPorta), {-w * 0.2f, 3.5f, -d / 2 - 0.03f}));
      v.push_back(M::P(Mesh::Box({0.8f, 0.8f, 0.1f}, P::kAzulPorta), {w * 0.22f, 3.5f, -d / 2 - 0.03f}));
    }
    if (variante == 1) {  // flower pots on the flat roof
      // The roof slab ends at h + 0.345 and the pot starts at h + 0.325, slightly sunk so no gap
      // shows.
      v.push_back(M::P(Mesh::Cone(0.3f, 0.45f, 6, P::kTerracota, 0.4f), {-w * 0.3f, h + 0.55f, -d * 0.3f}));
      v.push_back(M::P(Mesh::Sphere(0.35f, 6, 4, P::kPalmeira), {-w * 0.3f, h + 0.9f, -d * 0.3f}));
    }
    return v;
  });
}

std::shared_ptr<Mesh> Palmeira() {
  return M::Fundir("vilarejo/palmeira", [] {
    std::vector<Mesh::Part> v;
    // Five trunk pieces 1.1 long with centres 1.05 apart, so neighbours overlap a little. Each is
    // thinner than the one below, shifted by 0.08 and tilted 3 degrees further, which bends the
    // trunk.
    for (int i = 0; i < 5; ++i)
      v.push_back(
          M::P(Mesh::Cylinder(0.22f - i * 0.02f, 1.1f, 6, i % 2 ? P::kTronco : Modelagem::Tom(P::kTronco, 1.15f)),
               {0.08f * i, 0.55f + 1.05f * i, 0}, {0, 0, -3.0f * i}));
    // Six leaves turned in steps of 60 degrees about one point near the top of the leaning trunk,
    // whose last piece is centred at x 0.32.
    for (int i = 0; i < 6; ++i) {
      float a = i * 60.0f;
      v.push_back(M::P(Mesh::Box({2.4f, 0.08f, 0.6f}, i % 2 ? P::kPalmeira : P::kPalmeiraClara), {0.4f, 5.4f, 0},
                       {0, a, -22}, {1, 1, 1}));
    }
    for (int i = 0; i < 3; ++i)
      v.push_back(M::P(Mesh::Sphere(0.16f, 6, 4, P::kTronco), {0.45f + 0.15f * i, 5.2f, 0.1f * i}));
    return v;
  });
}

// The plant's sphere reaches down to 0.5, inside the pot that ends at 0.7, so it does not appear
// to float.
std::shared_ptr<Mesh> Vaso() {
  return M::Fundir("vilarejo/vaso", [] {
    return std::vector<Mesh::Part>{
        M::P(Mesh::Cone(0.35f, 0.7f, 8, P::kTerracota, 0.5f), {0, 0.35f, 0}),
        M::P(Mesh::Sphere(0.45f, 8, 5, P::kPalmeiraClara), {0, 0.95f, 0}),
        M::P(Mesh::Sphere(0.1f, 5, 3, Color::Hex(0xE84A7A)), {0.2f, 1.2f, -0.2f}),
        M::P(Mesh::Sphere(0.1f, 5, 3, Color::Hex(0xFFD23F)), {-0.2f, 1.15f, -0.15f}),
    };
  });
}

// Arm and lamp reach toward +z. A post at negative z therefore overhangs the track unturned, while
// one at positive z needs a half turn.
std::shared_ptr<Mesh> Poste() {
  return M::Fundir("vilarejo/poste", [] {
    return std::vector<Mesh::Part>{
        M::P(Mesh::Cylinder(0.08f, 3.2f, 6, P::kOculos), {0, 1.6f, 0}),
        M::P(Mesh::Box({0.7f, 0.06f, 0.06f}, P::kOculos), {0, 3.1f, 0.3f}, {0, 90, 0}),
        M::P(Mesh::Box({0.3f, 0.4f, 0.3f}, Color::Hex(0xFFE9A8)), {0, 2.8f, 0.6f}),
    };
  });
}

// The backrest is on the +z side, so an unturned bench at positive z has its back to the houses
// and its seat open to the track.
std::shared_ptr<Mesh> Banco() {
  return M::Fundir("vilarejo/banco", [] {
    return std::vector<Mesh::Part>{
        M::P(Mesh::Box({1.8f, 0.1f, 0.5f}, P::kMadeira), {0, 0.5f, 0}),
        M::P(Mesh::Box({1.8f, 0.5f, 0.08f}, P::kMadeira), {0, 0.8f, 0.24f}),
        M::P(Mesh::Box({0.1f, 0.5f, 0.45f}, P::kOculos), {-0.75f, 0.25f, 0}),
        M::P(Mesh::Box({0.1f, 0.5f, 0.45f}, P::kOculos), {0.75f, 0.25f, 0}),
    };
  });
}

// The canopy starts at 2.4 and the pole ends at 2.6, so the pole's tip is hidden inside the cone.
std::shared_ptr<Mesh> Guardasol() {
  return M::Fundir("vilarejo/guardasol", [] {
    return std::vector<Mesh::Part>{
        M::P(Mesh::Cylinder(0.06f, 2.6f, 6, P::kParede), {0, 1.3f, 0}),
        M::P(Mesh::Cone(1.4f, 0.6f, 8, P::kTerracota), {0, 2.7f, 0}),
        M::P(Mesh::Cylinder(0.5f, 0.7f, 8, P::kMadeira), {0, 0.35f, 0}),
    };
  });
}

// The larger crown sphere reaches down to 1.1 and swallows the trunk's upper end at 1.6.
std::shared_ptr<Mesh> Arvore() {
  return M::Fundir("vilarejo/arvore", [] {
    return std::vector<Mesh::Part>{
        M::P(Mesh::Cylinder(0.2f, 1.6f, 6, P::kTronco), {0, 0.8f, 0}),
        M::P(Mesh::Sphere(1.1f, 7, 5, P::kPalmeira), {0, 2.2f, 0}),
        M::P(Mesh::Sphere(0.8f, 7, 5, P::kPalmeiraClara), {0.4f, 2.8f, -0.3f}),
    };
  });
}

// The houses along both sides, in one of two layouts.
void FileiraDeCasas(GameObject& pai, int layout) {
  int i = 0;
  // The step uses i before it is raised, so the gaps run 13, 15.5, 18 and repeat. Layout 0 puts
  // houses at x 8, 21, 36.5 and so on; layout 1 starts at 14.
  for (float x = 8.0f + layout * 6.0f; x < L - 4.0f; x += 13.0f + (i % 3) * 2.5f, ++i) {
    for (int lado = -1; lado <= 1; lado += 2) {
      // The house at positive z takes the next variant, so two houses facing each other always
      // differ.
      int var = (i + (lado > 0 ? 1 : 0) + layout) % 3;
      // Rows alternate between 8 and 9.5 from the centre. With houses 4 deep, the nearest walls
      // stand at 6, behind the props near the curb.
      float z = lado * (8.0f + ((i + layout) % 2) * 1.5f);
      // The door side (-z of the mesh) must face the track.
      M::Peca(&pai, "Casa", Casa(var), {x, 0, z}, {0, lado < 0 ? 180.0f : 0.0f, 0});
    }
  }
}

void Decorar(GameObject& g, Cenario& c) {
  // Thirty props near the curbs and between the houses; each shows half of the time.
  for (int i = 0; i < 30; ++i) {
    // Spacing is even from x 4, and the last prop stands one step short of L - 4.
    float x = 4.0f + i * (L - 8.0f) / 30.0f;
    // Sides alternate with i while kinds repeat every six, an even number, so each kind keeps to
    // one side: palms, posts and parasols at negative z, pots, benches and trees at positive z.
    float lado = i % 2 ? 1.0f : -1.0f;
    switch (i % 6) {
      case 0:
        // The turn depends on i, so palms six steps apart, at 0 and 282 degrees for instance, do
        // not look like copies.
        Estagio::Decoracao(g, c, "Palmeira", Palmeira(), {x, 0, lado * 4.2f}, i * 47.0f);
        break;
      case 1:
        Estagio::Decoracao(g, c, "Vaso", Vaso(), {x, 0, lado * 3.3f});
        break;
      case 2:
        Estagio::Decoracao(g, c, "Poste", Poste(), {x, 0, lado * 3.2f}, lado > 0 ? 180.0f : 0.0f);
        break;
      case 3:
        Estagio::Decoracao(g, c, "Banco", Banco(), {x, 0, lado * 4.6f}, lado > 0 ? 0.0f : 180.0f);
        break;
      case 4:
        Estagio::Decoracao(g, c, "Guardasol", Guardasol(), {x, 0, lado * 5.0f});
        break;
      default:
        // Trees stand behind the houses: the farthest back wall is at 11.5 and the crown comes in
        // to 11.9.
        Estagio::Decoracao(g, c, "Arvore", Arvore(), {x, 0, lado * 13.0f});
        break;
    }
  }
}

// Used for both the running block and the menu street, under the same mesh name, so a change here
// shows in both.
const Estagio::Chao kChao{P::kPedras, P::kPedrasEscuras, Color::Hex(0xF6EBD0), P::kParedeSombra, P::kMargemVilarejo};

void ConstruirBloco(GameObject& g, const std::vector<const Prefab*>& obstaculos) {
  // The Cenario comes first because the steps below fill it in.
  Cenario* c = Estagio::Raiz(g, TipoCenario::VILAREJO, TipoCenario::VILAREJO);
  Estagio::ConstruirChao(g, "vilarejo/chao", kChao);
  // The layouts cut into each other: at negative z, the house at x 21 of layout 0 ends at 24.1 and
  // the one at 27 of layout 1 begins at 23.3. Each therefore has its own parent in
  // partesVariaveis.
  for (int layout = 0; layout < 2; ++layout) {
    GameObject* parte = M::Vazio(&g, "Casas");
    FileiraDeCasas(*parte, layout);
    c->partesVariaveis.push_back(parte);
  }
  Decorar(g, *c);
  Estagio::Slots(g, *c);
  c->obstaculosBaixos = obstaculos;
}

// Behind the standing character: the same street, no trigger, no slots.
void ConstruirCenarioMenu(GameObject& g) {
  Estagio::ConstruirChao(g, "vilarejo/chao", kChao);
  GameObject* casas = M::Vazio(&g, "Casas");
  FileiraDeCasas(*casas, 0);
  // Palms stand every 25 units from x 20 to 195 on alternating sides, each with a pot 9 units
  // further on across the street.
  for (int i = 0; i < 8; ++i) {
    float x = 20.0f + i * 25.0f;
    float lado = i % 2 ? 1.0f : -1.0f;
    M::Peca(&g, "Palmeira", Palmeira(), {x, 0, lado * 4.2f}, {0, i * 40.0f, 0});
    M::Peca(&g, "Vaso", Vaso(), {x + 9.0f, 0, -lado * 3.3f});
  }
}

// --- obstacles ------------------------------------------------------------------------------

std::vector<Mesh::Part> Carroca() {
  // The wheels are cylinders turned 90 degrees to lie along z. Their radius equals their height
  // above the ground, 0.45, so they just touch it. The fruit is sunk into the cart body, which
  // ends at 1.5.
  return {
      M::P(Mesh::Box({1.6f, 0.9f, 1.2f}, P::kMadeira), {0, 1.05f, 0}),
      M::P(Mesh::Box({1.7f, 0.12f, 1.3f}, P::kMadeiraEscura), {0, 0.6f, 0}),
      M::P(Mesh::Cylinder(0.45f, 0.12f, 10, P::kMadeiraEscura), {0, 0.45f, -0.68f}, {90, 0, 0}),
      M::P(Mesh::Cylinder(0.45f, 0.12f, 10, P::kMadeiraEscura), {0, 0.45f, 0.68f}, {90, 0, 0}),
      M::P(Mesh::Sphere(0.32f, 7, 4, Color::Hex(0xF28C28)), {-0.35f, 1.65f, -0.25f}),
      M::P(Mesh::Sphere(0.32f, 7, 4, Color::Hex(0xE8463C)), {0.3f, 1.65f, 0.2f}),
      M::P(Mesh::Sphere(0.3f, 7, 4, Color::Hex(0xFFD23F)), {0.0f, 1.75f, -0.1f}),
      M::P(Mesh::Box({1.5f, 0.08f, 0.08f}, P::kMadeiraEscura), {-1.4f, 0.7f, 0.35f}, {0, 0, 12}),
      M::P(Mesh::Box({1.5f, 0.08f, 0.08f}, P::kMadeiraEscura), {-1.4f, 0.7f, -0.35f}, {0, 0, 12}),
  };
}

std::vector<Mesh::Part> Cerca() {
  std::vector<Mesh::Part> v;
  // Nine pickets 0.525 apart run from z -2.1 to 2.1; changing the count means changing the start
  // or the step too.
  for (int i = 0; i < 9; ++i)
    v.push_back(M::P(Mesh::Box({0.14f, 1.25f, 0.2f}, P::kParede), {0, 0.62f, -2.1f + i * 0.525f}));
  // The rails are 0.18 thick against 0.14 for the pickets, so they show on both faces.
  v.push_back(M::P(Mesh::Box({0.18f, 0.16f, 4.5f}, P::kAzulPorta), {0, 1.0f, 0}));
  v.push_back(M::P(Mesh::Box({0.18f, 0.16f, 4.5f}, P::kAzulPorta), {0, 0.45f, 0}));
  for (float z : {-2.25f, 2.25f}) v.push_back(M::P(Mesh::Box({0.3f, 1.4f, 0.3f}, P::kParedeSombra), {0, 0.7f, z}));
  return v;
}

std::vector<Mesh::Part> Barris() {
  std::vector<Mesh::Part> v;
  // Centres are 0.8 apart and barrels 0.9 across, so neighbours press slightly into each other.
  for (float z : {-0.05f, 0.75f, 1.55f}) {
    v.push_back(M::P(Mesh::Cylinder(0.45f, 1.3f, 10, P::kMadeira), {0, 0.65f, z}));
    // The hoops are 0.02 wider in radius than the barrel, or they would vanish inside it.
    for (float y : {0.25f, 1.05f}) v.push_back(M::P(Mesh::Cylinder(0.47f, 0.08f, 10, P::kFerro), {0, y, z}));
  }
  // The lying barrel is centred at z 0.35, midway between the first two, and dips 0.07 below their
  // tops at 1.3 so that it seems to rest in place.
  v.push_back(M::P(Mesh::Cylinder(0.42f, 1.1f, 10, Modelagem::Tom(P::kMadeira, 1.15f)), {0, 1.65f, 0.35f}, {90, 0, 0}));
  return v;
}

std::vector<Mesh::Part> Banca() {
  // The light slab over the roof has the same tilt but half its width in x, and rises about 0.05
  // above it, which gives a stripe.
  return {
      M::P(Mesh::Box({1.2f, 1.1f, 1.3f}, P::kMadeira), {0, 0.55f, 0}),
      M::P(Mesh::Box({1.25f, 0.25f, 1.35f}, Color::Hex(0xFFD23F)), {0, 1.2f, 0}),
      M::P(Mesh::Cylinder(0.05f, 1.5f, 5, P::kMadeiraEscura), {-0.55f, 2.0f, -0.6f}),
      M::P(Mesh::Cylinder(0.05f, 1.5f, 5, P::kMadeiraEscura), {-0.55f, 2.0f, 0.6f}),
      M::P(Mesh::Box({1.5f, 0.12f, 1.5f}, P::kTerracota), {0, 2.8f, 0}, {0, 0, 12}),
      M::P(Mesh::Box({1.5f, 0.1f, 1.5f}, P::kParede), {0.02f, 2.86f, 0}, {0, 0, 12}, {0.5f, 1, 1}),
      M::P(Mesh::Sphere(0.2f, 6, 4, Color::Hex(0x7BC043)), {0.2f, 1.45f, -0.3f}),
      M::P(Mesh::Sphere(0.2f, 6, 4, Color::Hex(0xE8463C)), {0.2f, 1.45f, 0.2f}),
  };
}

std::vector<Mesh::Part> Caixotes() {
  std::vector<Mesh::Part> v;
  // Three crates on the ground and two on top, placed near the joints between the lower ones.
  const Vector3 pos[] = {{0, 0.5f, 0}, {0, 0.5f, 1.05f}, {0.05f, 1.5f, 0.5f}, {0, 0.5f, 2.0f}, {0.02f, 1.5f, 1.6f}};
  for (int i = 0; i < 5; ++i) {
    // The turn comes from the index, giving -6, 1, -4, 3 and -2 degrees: uneven to the eye but the
    // same on every build. The band below must use the same formula to stay aligned with its
    // crate.
    v.push_back(M::P(Mesh::Box({1.0f, 1.0f, 1.0f}, i % 2 ? P::kMadeira : Modelagem::Tom(P::kMadeira, 1.15f)), pos[i],
                     {0, float(i * 7 % 12) - 6, 0}));
    v.push_back(M::P(Mesh::Box({1.04f, 0.14f, 1.04f}, P::kMadeiraEscura), pos[i] + Vector3{0, 0.0f, 0},
                     {0, float(i * 7 % 12) - 6, 0}));
  }
  return v;
}

}  // namespace

// Obstacles are registered first because the block's builder needs their templates.
void Estagios::RegistrarVilarejo() {
  std::vector<const Prefab*> obs;
  // The size matches the cart's deck, 1.7 long in x; the two shafts reach past x -2 and lie
  // outside it.
  obs.push_back(Estagio::RegistrarObstaculo({"Obstaculos/Vilarejo/Carroca",
                                             "Carroca",
                                             TipoObstaculo::UM_SLOT,
                                             Carroca,
                                             {1.7f, 2.0f, 1.35f},
                                             2.45f,
                                             P::kMadeira,
                                             Color::Hex(0xF28C28)}));
  obs.push_back(Estagio::RegistrarObstaculo({"Obstaculos/Vilarejo/Cerca",
                                             "Cerca",
                                             TipoObstaculo::TRES_SLOTS,
                                             Cerca,
                                             {0.35f, 1.3f, 4.5f},
                                             2.0f,
                                             P::kParede,
                                             P::kAzulPorta}));
  // Barrels and crates, the two-slot obstacles, start near z -0.5 and extend toward +z, whereas
  // the one-slot and three-slot meshes are centred on z 0. Keep this when reshaping them.
  obs.push_back(Estagio::RegistrarObstaculo({"Obstaculos/Vilarejo/Barris",
                                             "Barris",
                                             TipoObstaculo::DOIS_SLOTS,
                                             Barris,
                                             {1.0f, 2.1f, 2.9f},
                                             2.6f,
                                             P::kMadeira,
                                             P::kFerro}));
  obs.push_back(Estagio::RegistrarObstaculo({"Obstaculos/Vilarejo/Banca",
                                             "Banca",
                                             TipoObstaculo::UM_SLOT,
                                             Banca,
                                             {1.3f, 2.9f, 1.35f},
                                             3.4f,
                                             Color::Hex(0xFFD23F),
                                             P::kTerracota}));
  obs.push_back(Estagio::RegistrarObstaculo({"Obstaculos/Vilarejo/Caixotes",
                                             "Caixotes",
                                             TipoObstaculo::DOIS_SLOTS,
                                             Caixotes,
                                             {1.1f, 2.0f, 2.9f},
                                             2.6f,
                                             P::kMadeira,
                                             P::kMadeiraEscura}));
  // The list is captured by value because the local one is gone by the time a block is built
  // later.
  Prefab::Register(kVilarejo, "Vilarejo", [obs](GameObject& g) { ConstruirBloco(g, obs); });
  Prefab::Register(kCenarioMenu, "MenuVila", ConstruirCenarioMenu);
}

}  // namespace game
