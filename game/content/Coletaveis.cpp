/*
 * Builds the pickup templates and names two collision layers. Coletaveis::Registrar ties each
 * prefab path to a builder, which receives a bare object and fills it: Base adds the trigger,
 * sound source and ItemColetavel, then the builder hangs the visible model below the root and
 * points a Girador at a child. The collider stays on the root, so spinning or bobbing the child
 * leaves the trigger where it is. The record and the Girador hold plain pointers to these
 * children, so a child must exist before it is assigned.
 */
#include "game/content/Coletaveis.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/content/Camadas.h"
#include "game/content/Girador.h"
#include "game/modeling/Modelagem.h"
#include "game/modeling/Paleta.h"
#include "game/run/Ima.h"
#include "game/run/ItemColetavel.h"
#include "game/shared/Etiquetas.h"

namespace game {

using namespace eng;
using M = Modelagem;
namespace P = Paleta;

// Gives names to the obstacle and ground layers. The pickups' own layer, kGatilhos, gets no name
// here and is set by number in Base.
void Camadas::Registrar() {
  LayerMask::SetLayerName(kObstaculos, "Obstaculos");
  LayerMask::SetLayerName(kChao, "Chao");
}

namespace {

// The static local is built on the first call and the same pointer is returned from then on, so an
// edit to this material reaches whatever holds it. Its base colour is white because the gold tones
// come from the mesh parts.
std::shared_ptr<Material> MaterialOuro() {
  static auto m = [] {
    auto o = Material::Create(ShaderKind::Lit, Color::white(), "Ouro");
    o->emission = Color(0.28f, 0.2f, 0.02f);  // a little shine even in the cave
    return o;
  }();
  return m;
}

// Shared in the same way as MaterialOuro, with a green emission so the gem keeps some light of its
// own in dark places.
std::shared_ptr<Material> MaterialGema() {
  static auto m = [] {
    auto o = Material::Create(ShaderKind::Lit, Color::white(), "Gema");
    o->emission = Color(0.05f, 0.35f, 0.2f);
    return o;
  }();
  return m;
}

// The pickup's root: a trigger on the layer the default casts skip, a sound source, and
// the collectible record.
ItemColetavel* Base(GameObject& g, std::string_view tag, TipoItem tipo, float raio, std::vector<const char*> sons) {
  g.SetTag(tag);
  g.SetLayer(Camadas::kGatilhos);
  auto* col = g.AddComponent<SphereCollider>();
  col->SetRadius(raio);
  col->SetIsTrigger(true);
  auto* src = g.AddComponent<AudioSource>();
  // Without this the pickup's source would be set to sound as soon as it appears, not when it is
  // collected.
  src->SetPlayOnAwake(false);
  auto* item = g.AddComponent<ItemColetavel>();
  item->tipoDoItem = tipo;
  item->audioSrc = src;
  // A clip that fails to load is left out, so audioClips holds no null but can be shorter than the
  // list, or even empty.
  for (const char* s : sons)
    if (AudioClip* c = AudioClip::Load(s)) item->audioClips.push_back(c);
  return item;
}

// The discs are rolled 90 degrees about z, which turns their flat faces along x, the direction of
// the run. Each smaller disc is thicker (radius 0.46 by 0.07, 0.42 by 0.1, 0.3 by 0.13), so it
// stands out from the one around it and no two faces lie in the same plane. The trigger radius of
// 0.55 reaches a little past the rim.
void ConstruirMoeda(GameObject& g) {
  auto* item = Base(g, Etiquetas::kMoeda, TipoItem::MOEDA, 0.55f,
                    {"Audio/Itens/moeda_1", "Audio/Itens/moeda_2", "Audio/Itens/moeda_3"});
  auto mesh = M::Fundir("coletavel/moeda", [] {
    return std::vector<Mesh::Part>{
        // A thin dark edge outlines the coin on sand for every eye.
        M::P(Mesh::Cylinder(0.46f, 0.07f, 14, P::kOuroBorda), {}, {0, 0, 90}),
        M::P(Mesh::Cylinder(0.42f, 0.1f, 14, P::kOuroEscuro), {}, {0, 0, 90}),
        M::P(Mesh::Cylinder(0.3f, 0.13f, 10, P::kOuro), {}, {0, 0, 90}),
        M::P(Mesh::Box({0.15f, 0.26f, 0.07f}, Color::Hex(0xFFF1A8)), {0, 0, 0}, {0, 90, 0}),
    };
  });
  GameObject* filho = M::Peca(&g, "filho", mesh, {}, {}, MaterialOuro());
  item->filho = filho;
  auto* gir = g.AddComponent<Girador>();
  gir->alvo = filho->transform();
  // At 200 degrees a second a full turn takes 1.8 seconds.
  gir->grausPorSegundo = 200.0f;
}

// Two six-sided cones meet at y = 0. The upper one is cut off at radius 0.26 and reaches 0.3; the
// lower one is flipped to point down and ends at -0.55. The belt, with radius 0.4 against their
// 0.38, covers the seam.
void ConstruirEsmeralda(GameObject& g) {
  auto* item = Base(g, Etiquetas::kEsmeralda, TipoItem::ESMERALDA, 0.6f, {"Audio/Itens/esmeralda"});
  auto mesh = M::Fundir("coletavel/esmeralda", [] {
    return std::vector<Mesh::Part>{
        M::P(Mesh::Cone(0.38f, 0.3f, 6, P::kEsmeraldaClara, 0.26f), {0, 0.15f, 0}),
        M::P(Mesh::Cone(0.38f, 0.55f, 6, P::kEsmeralda), {0, -0.275f, 0}, {180, 0, 0}),
        M::P(Mesh::Cylinder(0.4f, 0.06f, 6, P::kEsmeraldaCinta), {}),
    };
  });
  GameObject* filho = M::Peca(&g, "filho", mesh, {}, {}, MaterialGema());
  auto halo = M::Cache("coletavel/halo_verde", [] { return Mesh::Sphere(0.62f, 10, 6, P::kCristal.WithAlpha(0.28f)); });
  // The halo is a sibling of `filho`, not its child, so the Girador below leaves it still while
  // the gem moves inside.
  GameObject* brilho = M::Peca(&g, "brilho", halo, {}, {}, M::Halo());
  item->filho = filho;
  item->brilho = brilho;
  auto* gir = g.AddComponent<Girador>();
  gir->alvo = filho->transform();
  gir->grausPorSegundo = 90.0f;
  gir->amplitude = 0.15f;
}

// "?" drawn with blocks on a face of the box, in the face's plane (x right, y up).
void Interrogacao(std::vector<Mesh::Part>& v, const Vector3& centro, const Vector3& euler) {
  // The rotation is applied to each block's offset as well as to the block, so the glyph turns as
  // one piece. On the -x face (yaw 90), the offset {0.12, 0.12, 0} from centre {-0.43, 0, 0} lands
  // at {-0.43, 0.12, -0.12}.
  Quaternion q = Quaternion::Euler(euler);
  auto bloco = [&](Vector3 o, Vector3 s) { v.push_back(M::P(Mesh::Box(s, Color::white()), centro + q * o, euler)); };
  bloco({0, 0.2f, 0}, {0.28f, 0.08f, 0.04f});
  bloco({0.12f, 0.12f, 0}, {0.08f, 0.2f, 0.04f});
  bloco({0.04f, 0.02f, 0}, {0.16f, 0.08f, 0.04f});
  bloco({0, -0.06f, 0}, {0.08f, 0.1f, 0.04f});
  bloco({0, -0.2f, 0}, {0.08f, 0.08f, 0.04f});
  bloco({-0.12f, 0.14f, 0}, {0.08f, 0.08f, 0.04f});
}

void ConstruirCaixa(GameObject& g) {
  auto* item = Base(g, Etiquetas::kCaixaSurpresa, TipoItem::TRANSPORTE, 0.7f, {"Audio/Itens/caixa_surpresa"});
  auto mesh = M::Fundir("coletavel/caixa", [] {
    std::vector<Mesh::Part> v{
        M::P(Mesh::Box({0.8f, 0.8f, 0.8f}, P::kPresente), {}),
        M::P(Mesh::Box({0.84f, 0.84f, 0.16f}, P::kFita), {}),
        M::P(Mesh::Box({0.16f, 0.84f, 0.84f}, P::kFita), {}),
        M::P(Mesh::Torus(0.13f, 0.05f, 10, 4, P::kFita), {-0.1f, 0.47f, 0}, {90, 0, 30}),
        M::P(Mesh::Torus(0.13f, 0.05f, 10, 4, P::kFita), {0.1f, 0.47f, 0}, {90, 0, -30}),
    };
    // The ribbons end at 0.42 from the centre, and a glyph 0.04 thick centred at 0.43 ends at
    // 0.45, so it stands 0.03 proud of them. Resizing the box means moving these four centres too.
    Interrogacao(v, {0, 0, -0.43f}, {0, 0, 0});
    Interrogacao(v, {-0.43f, 0, 0}, {0, 90, 0});
    Interrogacao(v, {0, 0, 0.43f}, {0, 180, 0});
    Interrogacao(v, {0.43f, 0, 0}, {0, 270, 0});
    return v;
  });
  GameObject* filho = M::Peca(&g, "filho", mesh);
  auto halo = M::Cache("coletavel/halo_dourado", [] { return Mesh::Sphere(0.75f, 10, 6, P::kFita.WithAlpha(0.22f)); });
  GameObject* brilho = M::Peca(&g, "brilho", halo, {}, {}, M::Halo());
  item->filho = filho;
  item->brilho = brilho;
  auto* gir = g.AddComponent<Girador>();
  gir->alvo = filho->transform();
  gir->grausPorSegundo = 70.0f;
  gir->amplitude = 0.2f;
}

void ConstruirIma(GameObject& g) {
  Base(g, Etiquetas::kSemEtiqueta, TipoItem::IMA, 0.7f, {"Audio/Itens/ima"});
  auto mesh = M::Fundir("coletavel/ima", [] {
    std::vector<Mesh::Part> v;
    // The bend of the U from short blocks around a half circle.
    for (int i = 0; i <= 6; ++i) {
      // The angle runs from 0 to 180 degrees in steps of 30. The first and last blocks sit at x =
      // 0.26 and -0.26 with y = 0, right where the legs start; the middle one, i = 3, is the
      // bottom of the bend at y = -0.26.
      float a = Mathf::PI * i / 6.0f;
      v.push_back(M::P(Mesh::Box({0.16f, 0.14f, 0.16f}, P::kImaVermelho),
                       {0.26f * std::cos(a), -0.26f * std::sin(a), 0}, {0, 0, -a * Mathf::Rad2Deg}));
    }
    for (float x : {-0.26f, 0.26f}) {
      v.push_back(M::P(Mesh::Box({0.16f, 0.26f, 0.16f}, P::kImaVermelho), {x, 0.13f, 0}));
      v.push_back(M::P(Mesh::Box({0.17f, 0.14f, 0.17f}, P::kPrata), {x, 0.33f, 0}));
    }
    return v;
  });
  // Three levels keep three jobs apart: `ima` is the part that can be moved elsewhere, `giro`
  // takes the Girador's motion, and `modelo` holds the fixed 15 degree tilt, which the motion
  // would otherwise overwrite or mix with.
  GameObject* ima = M::Vazio(&g, "ima");
  GameObject* giro = M::Vazio(ima, "giro");
  GameObject* modelo = M::Peca(giro, "modelo", mesh, {}, {0, 0, 15});
  // No `filho`: collecting hides the visible model, and this one goes on to the hand.
  auto* item = g.GetComponent<ItemColetavel>();

  // Gold sparks around the runner while the magnet pulls.
  GameObject* particulas = M::Vazio(&g, "particulas", {0, 0.2f, 0});
  auto* ps = particulas->AddComponent<ParticleSystem>();
  ps->startLifetime = 0.55f;
  ps->startSpeed = 2.2f;
  ps->startSize = 0.12f;
  ps->startColor = P::kOuro;
  ps->endColor = P::kImaVermelho.WithAlpha(0.0f);
  // At 36 sparks a second living 0.55 seconds each, about 20 are alive at once, well under the cap
  // of 40. Raising the rate or lifetime means checking that cap. The negative gravity makes them
  // drift upward.
  ps->emissionRate = 36.0f;
  ps->spreadAngle = 180.0f;
  ps->gravityModifier = -0.15f;
  ps->maxParticles = 40;
  ps->SetSharedMaterial(M::Brilho());
  particulas->SetActive(false);

  auto* imaC = g.AddComponent<Ima>();
  // The magnet uses the same AudioSource that Base gave to the pickup record, so both play through
  // one source.
  imaC->audioSrc = g.GetComponent<AudioSource>();
  imaC->meshRenderer = modelo->GetComponent<MeshRenderer>();
  imaC->materialNaoRotativo = M::Solido();
  imaC->particulas = particulas;
  imaC->SetEnabled(false);  // the pickup wakes it when collected
  auto* gir = g.AddComponent<Girador>();
  gir->alvo = giro->transform();
  // The Girador gets the pickup record as its condition, and usarCondicao must be set with it for
  // the condition to count.
  gir->enquantoExistir = item;
  gir->usarCondicao = true;
  gir->grausPorSegundo = 120.0f;
  gir->amplitude = 0.12f;
}

// A latifa in need: a little girl in a floating bubble, arms up, calling for help.
void ConstruirLatifa(GameObject& g) {
  auto* item = Base(g, Etiquetas::kLatifa, TipoItem::LATIFA, 0.75f, {"Audio/Itens/latifa"});
  auto mesh = M::Fundir("coletavel/latifa", [] {
    const Color vestido = P::kVestidoLatifa, vestidoClaro = Color::Hex(0xFF9CC8);
    const Color lenco = P::kLencoLatifa;
    return std::vector<Mesh::Part>{
        M::P(Mesh::Cone(0.24f, 0.42f, 10, vestido), {0, -0.3f, 0}),
        M::P(Mesh::Cylinder(0.245f, 0.05f, 10, vestidoClaro), {0, -0.5f, 0}),
        M::P(Mesh::Cylinder(0.05f, 0.12f, 6, P::kPele), {-0.08f, -0.57f, 0}),
        M::P(Mesh::Cylinder(0.05f, 0.12f, 6, P::kPele), {0.08f, -0.57f, 0}),
        M::P(Mesh::Box({0.09f, 0.05f, 0.13f}, P::kTenis), {-0.08f, -0.64f, 0.02f}),
        M::P(Mesh::Box({0.09f, 0.05f, 0.13f}, P::kTenis), {0.08f, -0.64f, 0.02f}),
        // Arms up, waving for help.
        M::P(Mesh::Capsule(0.045f, 0.34f, 6, 2, P::kPele), {-0.2f, -0.02f, 0}, {0, 0, -35}),
        M::P(Mesh::Capsule(0.045f, 0.34f, 6, 2, P::kPele), {0.2f, -0.02f, 0}, {0, 0, 35}),
        M::P(Mesh::Sphere(0.05f, 6, 4, P::kPele), {-0.3f, 0.13f, 0}),
        M::P(Mesh::Sphere(0.05f, 6, 4, P::kPele), {0.3f, 0.13f, 0}),
        M::P(Mesh::Sphere(0.17f, 12, 8, P::kPele), {0, 0.05f, 0}),
        // A headscarf over the hair, a fringe and two big eyes.
        M::P(Mesh::Sphere(0.185f, 12, 8, lenco), {0, 0.09f, -0.03f}, {}, {1, 1, 0.95f}),
        M::P(Mesh::Cone(0.12f, 0.22f, 8, lenco), {0, -0.06f, -0.14f}, {-160, 0, 0}),
        M::P(Mesh::Box({0.26f, 0.05f, 0.05f}, P::kCabelo), {0, 0.15f, 0.13f}),
        M::P(Mesh::Sphere(0.03f, 6, 4, P::kOculos), {-0.06f, 0.06f, 0.155f}),
        M::P(Mesh::Sphere(0.03f, 6, 4, P::kOculos), {0.06f, 0.06f, 0.155f}),
        M::P(Mesh::Box({0.07f, 0.02f, 0.02f}, Color::Hex(0xC0392B)), {0, -0.03f, 0.16f}),
    };
  });
  // She faces the runner coming along +x.
  GameObject* filho = M::Vazio(&g, "filho");
  M::Peca(filho, "menina", mesh, {0, 0.05f, 0}, {0, -90, 0})->transform()->SetLocalScale({1.2f, 1.2f, 1.2f});
  auto bolha =
      M::Cache("coletavel/bolha", [] { return Mesh::Sphere(0.7f, 16, 10, Color::Hex(0xBDEBFF).WithAlpha(0.3f)); });
  // The bubble, radius 0.7, stays still while the girl moves inside it; the trigger is slightly
  // larger at 0.75.
  GameObject* brilho = M::Peca(&g, "brilho", bolha, {}, {}, M::Halo());
  item->filho = filho;
  item->brilho = brilho;
  auto* gir = g.AddComponent<Girador>();
  gir->alvo = filho->transform();
  // Turning is off because she has to keep facing the runner; just the up and down motion remains.
  gir->girar = false;
  gir->amplitude = 0.12f;
  gir->frequencia = 2.2f;
}

}  // namespace

// Pairs each path from the header with its builder. The path is the lookup key and the second
// argument a plain name, so a renamed path must be changed wherever that prefab is looked up.
void Coletaveis::Registrar() {
  Prefab::Register(kLatifa, "Latifa", ConstruirLatifa);
  Prefab::Register(kMoeda, "Moeda", ConstruirMoeda);
  Prefab::Register(kEsmeralda, "Esmeralda", ConstruirEsmeralda);
  Prefab::Register(kCaixaSurpresa, "CaixaSurpresa", ConstruirCaixa);
  Prefab::Register(kIma, "Ima", ConstruirIma);
}

}  // namespace game
