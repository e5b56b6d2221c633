// The desert: dunes and red rocks under a warm sky, striped tents and oasis palms; cactus
// clusters, boulders, a sandstone ridge, clay jars and a market tent on the track.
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

// Used by Decorar to spread the roadside pieces over the length of a block.
constexpr float L = Estagio::kComprimentoBloco;

// The variant picks size, tint and turn, and is part of the key because the geometry depends on
// it. The unit sphere is centred at y = -0.5, so its lower half lies under the sand: variant 0
// rises to 4.5 and variant 2, scaled 9 high, to 8.5. Paisagem passes 0 to 2.
std::shared_ptr<Mesh> Duna(int v) {
  return M::Fundir("deserto/duna" + std::to_string(v), [v] {
    return std::vector<Mesh::Part>{
        M::P(Mesh::Sphere(1.0f, 10, 5, v % 2 ? P::kDuna : P::kDunaClara), {0, -0.5f, 0}, {0, 20.0f * v, 0},
             {14.0f + 4 * v, 5.0f + 2 * v, 9.0f}),
        M::P(Mesh::Sphere(1.0f, 8, 4, P::kDunaClara), {6, -0.6f, 3}, {0, 0, 0}, {8, 3.5f, 6}),
    };
  });
}

// The dark cap spans 4.8 to 5.6 and so sinks 0.2 into the main column, which is 5 high, leaving no
// gap. It is also wider, 3.3 against 3.0, which gives the overhang. The smaller stack beside it
// breaks the outline.
std::shared_ptr<Mesh> Mesa() {
  return M::Fundir("deserto/mesa", [] {
    return std::vector<Mesh::Part>{
        M::P(Mesh::Cylinder(3.0f, 5.0f, 7, P::kRocha), {0, 2.5f, 0}),
        M::P(Mesh::Cylinder(3.3f, 0.8f, 7, P::kRochaEscura), {0, 5.2f, 0}, {0, 20, 0}),
        M::P(Mesh::Cylinder(2.0f, 2.5f, 6, P::kRocha), {2.5f, 1.25f, 2}, {0, 10, 0}),
    };
  });
}

// The pale skirt wraps the foot of the red cone up to y = 0.9. There the cone has narrowed to
// about 1.5 while the skirt is still 1.95 wide, so the skirt hides it. The pole runs from 2.6 to
// 3.4 and passes through the tip at 2.8, so it looks planted in the tent.
std::shared_ptr<Mesh> Tenda() {
  return M::Fundir("deserto/tenda", [] {
    std::vector<Mesh::Part> v{
        M::P(Mesh::Cone(2.2f, 2.8f, 6, P::kTendaVermelha), {0, 1.4f, 0}),
        M::P(Mesh::Cone(2.25f, 0.9f, 6, P::kTendaClara, 1.95f), {0, 0.45f, 0}),
        M::P(Mesh::Box({0.9f, 1.3f, 0.1f}, Color::Hex(0x5A2A1A)), {0, 0.65f, -1.9f}),
        M::P(Mesh::Cylinder(0.05f, 0.8f, 4, P::kMadeiraEscura), {0, 3.0f, 0}),
        M::P(Mesh::Box({0.5f, 0.3f, 0.02f}, P::kFita), {0.25f, 3.25f, 0}),
    };
    return v;
  });
}

std::shared_ptr<Mesh> PalmeiraOasis() {
  return M::Fundir("deserto/palmeira", [] {
    std::vector<Mesh::Part> v;
    // Segments are 1.1 tall but placed 1.05 apart, so they overlap and the leaning trunk shows no
    // gaps. Each one is 0.02 thinner, 0.1 further along -x and 4 degrees more tilted; the last, i
    // = 4, has radius 0.14 and sits at {-0.4, 4.75, 0}, just below the crown at {-0.5, 5.4, 0}.
    for (int i = 0; i < 5; ++i)
      v.push_back(
          M::P(Mesh::Cylinder(0.22f - i * 0.02f, 1.1f, 6, i % 2 ? P::kTronco : Modelagem::Tom(P::kTronco, 1.2f)),
               {-0.1f * i, 0.55f + 1.05f * i, 0}, {0, 0, 4.0f * i}));
    // Seven leaves 51 degrees apart cover 357 degrees, close to a full turn. The tilt about z
    // comes with each leaf's yaw, so the leaves slant outward around the crown and not all to one
    // side.
    for (int i = 0; i < 7; ++i)
      v.push_back(M::P(Mesh::Box({2.6f, 0.08f, 0.55f}, i % 2 ? P::kPalmeira : P::kPalmeiraClara), {-0.5f, 5.4f, 0},
                       {0, i * 51.0f, -25}));
    return v;
  });
}

// The water's top is at 0.07 and the grass disc's at 0.04, so the water shows above the grass
// without the two surfaces sharing a plane. The grass is wider, 4.4 against 4.0, and appears as a
// rim. Both are stretched 1.4 times along x and must keep the same stretch.
std::shared_ptr<Mesh> Oasis() {
  return M::Fundir("deserto/oasis", [] {
    return std::vector<Mesh::Part>{
        M::P(Mesh::Cylinder(4.0f, 0.1f, 12, P::kAgua), {0, 0.02f, 0}, {}, {1.4f, 1, 1}),
        M::P(Mesh::Cylinder(4.4f, 0.08f, 12, Color::Hex(0x7DBA5C)), {0, 0.0f, 0}, {}, {1.4f, 1, 1}),
        M::P(Mesh::Sphere(0.7f, 6, 4, P::kPalmeira), {3.5f, 0.3f, 2.5f}),
        M::P(Mesh::Sphere(0.6f, 6, 4, P::kPalmeiraClara), {-4.0f, 0.3f, -2.0f}),
    };
  });
}

// The main stone grows from radius 0.6 at variant 0 to 1.0 at variant 2, with tint and turn
// changing too, hence the variant in the key. It is flattened to 0.8 of its height and sits partly
// in the ground.
std::shared_ptr<Mesh> Pedra(int v) {
  return M::Fundir("deserto/pedra" + std::to_string(v), [v] {
    return std::vector<Mesh::Part>{
        M::P(Mesh::Sphere(0.6f + 0.2f * v, 6, 3, v % 2 ? P::kRocha : P::kRochaEscura), {0, 0.2f, 0}, {0, v * 30.0f, 0},
             {1.3f, 0.8f, 1.0f}),
        M::P(Mesh::Sphere(0.35f, 5, 3, P::kRocha), {0.7f, 0.1f, 0.3f}),
    };
  });
}

// Roadside scenery, with its one arm along x. The obstacle model, Cactos, has arms on both sides
// along z, across the track.
std::shared_ptr<Mesh> CactoDeco() {
  return M::Fundir("deserto/cacto_deco", [] {
    return std::vector<Mesh::Part>{
        M::P(Mesh::Capsule(0.25f, 2.4f, 8, 2, P::kCacto), {0, 1.2f, 0}),
        M::P(Mesh::Capsule(0.16f, 0.9f, 6, 2, P::kCacto), {0.45f, 1.5f, 0}),
        M::P(Mesh::Box({0.4f, 0.25f, 0.25f}, P::kCacto), {0.3f, 1.1f, 0}),
    };
  });
}

std::shared_ptr<Mesh> Arbusto() {
  return M::Fundir("deserto/arbusto", [] {
    return std::vector<Mesh::Part>{
        M::P(Mesh::Sphere(0.5f, 6, 3, Color::Hex(0xA08A4A)), {0, 0.25f, 0}, {}, {1, 0.6f, 1}),
        M::P(Mesh::Sphere(0.35f, 6, 3, Color::Hex(0x8C7A3E)), {0.4f, 0.2f, 0.2f}, {}, {1, 0.6f, 1}),
    };
  });
}

// Places nine stations 26 units apart along x, with a dune on either side and, by turns, a mesa, a
// tent or neither. `layout` shifts the stations by 9 and rotates the choices, so the two layouts
// look different. For layout 1 and i = 3, x is 99, the dunes stand at z = -21 and 21, and a tent
// at x = 103, z = -8. The remainders pick variants, so `layout` must not be negative.
void Paisagem(GameObject& pai, int layout) {
  for (int i = 0; i < 9; ++i) {
    float x = 12.0f + i * 26.0f + layout * 9.0f;
    for (int lado = -1; lado <= 1; lado += 2) {
      // The inner edge of this scenery is decided by z alone: dune centres are 17, 21 or 25 out,
      // mesas 26 and tents 8.
      float z = lado * (17.0f + ((i + layout) % 3) * 4.0f);
      M::Peca(&pai, "Duna", Duna((i + layout + (lado > 0)) % 3), {x, 0, z}, {0, i * 23.0f, 0});
    }
    if ((i + layout) % 3 == 0) M::Peca(&pai, "Mesa", Mesa(), {x + 8, 0, (i % 2 ? 1 : -1) * 26.0f});
    if ((i + layout) % 3 == 1)
      M::Peca(&pai, "Tenda", Tenda(), {x + 4, 0, (i % 2 ? -1 : 1) * 8.0f}, {0, i % 2 ? 0.0f : 180.0f, 0});
  }
}

void Decorar(GameObject& g, Cenario& c) {
  for (int i = 0; i < 30; ++i) {
    // Thirty evenly spaced places that begin 5 units into the block and end before its last 5, so
    // pieces keep clear of the joins between blocks.
    float x = 5.0f + i * (L - 10.0f) / 30.0f;
    float lado = i % 2 ? 1.0f : -1.0f;
    // The kind repeats every five places and the side every two, so each kind alternates sides and
    // the whole pattern repeats after ten. A palm stands on the -z side at i = 0 and on the +z
    // side at i = 5.
    switch (i % 5) {
      case 0:
        Estagio::Decoracao(g, c, "Palmeira", PalmeiraOasis(), {x, 0, lado * 5.0f}, i * 31.0f);
        break;
      case 1:
        Estagio::Decoracao(g, c, "Pedra", Pedra(i % 3), {x, 0, lado * 3.8f}, i * 17.0f);
        break;
      case 2:
        Estagio::Decoracao(g, c, "Cacto", CactoDeco(), {x, 0, lado * 6.5f}, i * 50.0f);
        break;
      case 3:
        Estagio::Decoracao(g, c, "Arbusto", Arbusto(), {x, 0, lado * 3.6f});
        break;
      default:
        // Pools lie furthest out because they are wide: centred at 11 with a grass edge of 4.4
        // across z, they come no nearer than 6.6, beyond the palms at 5.
        Estagio::Decoracao(g, c, "Oasis", Oasis(), {x, 0, lado * 11.0f});
        break;
    }
  }
}

// Used for the ground of both the block and the connection, under the same mesh key, so a change
// here recolours both and keeps them matching where they meet.
const Estagio::Chao kChao{P::kTrilhaDeserto, Modelagem::Tom(P::kTrilhaDeserto, 0.93f), P::kDunaClara, P::kRocha,
                          P::kDuna};

// Raiz comes first because the later steps fill the Cenario it returns. Both landscape layouts are
// built as separate children and recorded in partesVariaveis in order, so that they can be handled
// as alternatives; the ground and roadside pieces are common to both.
void ConstruirBloco(GameObject& g, const std::vector<const Prefab*>& obstaculos) {
  Cenario* c = Estagio::Raiz(g, TipoCenario::DESERTO, TipoCenario::DESERTO);
  Estagio::ConstruirChao(g, "deserto/chao", kChao);
  for (int layout = 0; layout < 2; ++layout) {
    GameObject* parte = M::Vazio(&g, "Paisagem");
    Paisagem(*parte, layout);
    c->partesVariaveis.push_back(parte);
  }
  Decorar(g, *c);
  Estagio::Slots(g, *c);
  c->obstaculosBaixos = obstaculos;
}

// From the village into the desert: a whitewashed gate arch, then the sand opens.
std::shared_ptr<Mesh> Portal() {
  // The pillars' inner faces are at z = -3.2 and 3.2, leaving a passage 6.4 wide and 7 high under
  // the lintel. The blue panel sticks out on the -x side, the one a runner going along +x sees.
  return M::Fundir("deserto/portal", [] {
    return std::vector<Mesh::Part>{
        M::P(Mesh::Box({1.6f, 7.0f, 1.6f}, P::kParede), {0, 3.5f, -4.0f}),
        M::P(Mesh::Box({1.6f, 7.0f, 1.6f}, P::kParede), {0, 3.5f, 4.0f}),
        M::P(Mesh::Box({1.8f, 1.6f, 9.6f}, P::kParede), {0, 7.8f, 0}),
        M::P(Mesh::Box({1.9f, 0.4f, 9.8f}, P::kTerracota), {0, 8.8f, 0}),
        M::P(Mesh::Box({0.2f, 1.0f, 3.0f}, P::kAzulPorta), {-0.95f, 7.8f, 0}),
    };
  });
}

// Unlike a block, this piece has one fixed landscape, layout 1, and is given no slots or obstacle
// list, so nothing from this file's obstacles is set on it.
void ConstruirConexao(GameObject& g) {
  Cenario* c = Estagio::Raiz(g, TipoCenario::CONEXAO, TipoCenario::DESERTO);
  (void)c;
  Estagio::ConstruirChao(g, "deserto/chao", kChao);
  M::Peca(&g, "Portal", Portal(), {30, 0, 0});
  GameObject* paisagem = M::Vazio(&g, "Paisagem");
  Paisagem(*paisagem, 1);
  // The palms start at x = 40, past the gate at 30, and alternate sides every 18 units up to x =
  // 202.
  for (int i = 0; i < 10; ++i)
    M::Peca(&g, "Palmeira", PalmeiraOasis(), {40.0f + i * 18.0f, 0, (i % 2 ? 1 : -1) * 4.6f}, {0, i * 40.0f, 0});
}

// --- obstacles ------------------------------------------------------------------------------

std::vector<Mesh::Part> Cactos() {
  return {
      M::P(Mesh::Capsule(0.32f, 2.7f, 8, 2, P::kCacto), {0, 1.35f, 0}),
      M::P(Mesh::Capsule(0.2f, 1.1f, 6, 2, P::kCacto), {0, 1.7f, -0.55f}),
      M::P(Mesh::Box({0.25f, 0.25f, 0.45f}, P::kCacto), {0, 1.25f, -0.35f}),
      M::P(Mesh::Capsule(0.2f, 1.0f, 6, 2, Modelagem::Tom(P::kCacto, 1.15f)), {0, 1.4f, 0.55f}),
      M::P(Mesh::Box({0.25f, 0.25f, 0.4f}, P::kCacto), {0, 1.0f, 0.35f}),
      M::P(Mesh::Sphere(0.14f, 5, 3, Color::Hex(0xE84A7A)), {0, 2.75f, 0}),
      M::P(Mesh::Sphere(0.4f, 6, 3, P::kRocha), {0.1f, 0.1f, 0.3f}, {}, {1, 0.5f, 1}),
  };
}

// The stones reach from about -1 to 2.25 along z, so this two-slot model is centred near 0.6 and
// not on its origin. TendaMercado leans to +z the same way; the one-slot models and the three-slot
// Crista sit around z = 0.
std::vector<Mesh::Part> Rochedo() {
  return {
      M::P(Mesh::Sphere(1.0f, 7, 4, P::kRocha), {0, 0.8f, -0.05f}, {10, 20, 0}, {1.0f, 0.95f, 0.95f}),
      M::P(Mesh::Sphere(0.85f, 7, 4, P::kRochaEscura), {0.1f, 0.7f, 1.4f}, {0, 50, 10}),
      M::P(Mesh::Sphere(0.55f, 6, 3, P::kRocha), {-0.1f, 1.55f, 0.8f}, {0, 10, 0}),
  };
}

// A low box 4.5 wide gives the solid ridge, and five flattened stones from z = -1.9 to 1.9 hide
// its straight top edge. They reach about 1.12 high, within the 1.2 given when it is registered.
std::vector<Mesh::Part> Crista() {
  std::vector<Mesh::Part> v{M::P(Mesh::Box({0.8f, 0.8f, 4.5f}, P::kRocha), {0, 0.4f, 0})};
  for (int i = 0; i < 5; ++i)
    v.push_back(M::P(Mesh::Sphere(0.45f, 6, 3, i % 2 ? P::kRochaEscura : P::kRocha), {0, 0.85f, -1.9f + i * 0.95f},
                     {0, i * 40.0f, 0}, {1.1f, 0.6f, 1.2f}));
  return v;
}

// The tilted cloth slab at y = 0.9 lies over the two lower jars, and the third jar rests above it,
// topping out at 1.7, the height registered for this obstacle.
std::vector<Mesh::Part> Jarros() {
  return {
      M::P(Mesh::Sphere(0.5f, 8, 5, P::kTerracota), {0, 0.55f, -0.15f}, {}, {1, 1.1f, 1}),
      M::P(Mesh::Cylinder(0.22f, 0.4f, 8, P::kTerracotaEscura), {0, 1.2f, -0.15f}),
      M::P(Mesh::Sphere(0.4f, 8, 5, Modelagem::Tom(P::kTerracota, 1.1f)), {0, 0.45f, 0.45f}),
      M::P(Mesh::Sphere(0.35f, 8, 5, P::kTerracota), {0.0f, 1.35f, 0.3f}),
      M::P(Mesh::Box({0.9f, 0.06f, 1.2f}, P::kTendaClara), {0, 0.9f, 0.15f}, {0, 0, 8}),
  };
}

std::vector<Mesh::Part> TendaMercado() {
  std::vector<Mesh::Part> v{
      M::P(Mesh::Box({1.1f, 1.0f, 2.8f}, P::kMadeira), {0, 0.5f, 0.75f}),
      M::P(Mesh::Box({1.3f, 0.15f, 3.0f}, P::kTendaClara), {0, 1.05f, 0.75f}),
  };
  for (float z : {-0.6f, 2.1f}) v.push_back(M::P(Mesh::Cylinder(0.06f, 1.6f, 5, P::kMadeiraEscura), {-0.5f, 1.8f, z}));
  // The strips are 0.76 wide and 0.76 apart, so they join edge to edge into one striped awning
  // from z = -0.78 to 2.26, just past the counter's ends. Changing the width means changing the
  // step.
  for (int i = 0; i < 4; ++i)
    v.push_back(M::P(Mesh::Box({1.6f, 0.1f, 0.76f}, i % 2 ? P::kTendaVermelha : P::kTendaClara),
                     {0.05f, 2.55f, -0.4f + 0.76f * i}, {0, 0, 14}));
  v.push_back(M::P(Mesh::Sphere(0.25f, 6, 4, Color::Hex(0xF28C28)), {0.1f, 1.35f, 0.2f}));
  v.push_back(M::P(Mesh::Sphere(0.25f, 6, 4, P::kFita), {0.1f, 1.35f, 1.3f}));
  return v;
}

}  // namespace

// Obstacles are registered before the block because each call returns the prefab pointer that the
// block's list needs. Each entry gives the path, name, number of slots taken, part builder, size
// and colours; the size follows the model, so reshape the two together.
void Estagios::RegistrarDeserto() {
  std::vector<const Prefab*> obs;
  obs.push_back(Estagio::RegistrarObstaculo({"Obstaculos/Deserto/Cactos",
                                             "Cactos",
                                             TipoObstaculo::UM_SLOT,
                                             Cactos,
                                             {0.8f, 2.8f, 1.3f},
                                             3.3f,
                                             P::kCacto,
                                             Color::Hex(0xE84A7A)}));
  obs.push_back(Estagio::RegistrarObstaculo({"Obstaculos/Deserto/Rochedo",
                                             "Rochedo",
                                             TipoObstaculo::DOIS_SLOTS,
                                             Rochedo,
                                             {1.8f, 2.0f, 2.9f},
                                             2.5f,
                                             P::kRocha,
                                             P::kRochaEscura}));
  obs.push_back(Estagio::RegistrarObstaculo({"Obstaculos/Deserto/Crista",
                                             "Crista",
                                             TipoObstaculo::TRES_SLOTS,
                                             Crista,
                                             {0.9f, 1.2f, 4.5f},
                                             2.0f,
                                             P::kRocha,
                                             P::kDuna}));
  obs.push_back(Estagio::RegistrarObstaculo({"Obstaculos/Deserto/Jarros",
                                             "Jarros",
                                             TipoObstaculo::UM_SLOT,
                                             Jarros,
                                             {1.0f, 1.7f, 1.3f},
                                             2.3f,
                                             P::kTerracota,
                                             P::kTendaClara}));
  obs.push_back(Estagio::RegistrarObstaculo({"Obstaculos/Deserto/TendaMercado",
                                             "TendaMercado",
                                             TipoObstaculo::DOIS_SLOTS,
                                             TendaMercado,
                                             {1.3f, 2.7f, 2.9f},
                                             3.2f,
                                             P::kTendaVermelha,
                                             P::kTendaClara}));
  // The list is captured by value: the builder can run after this function has returned, when a
  // reference to the local vector would be dangling.
  Prefab::Register(kDeserto, "Deserto", [obs](GameObject& g) { ConstruirBloco(g, obs); });
  Prefab::Register(kConexaoDeserto, "Deserto_conexao", ConstruirConexao);
}

}  // namespace game
