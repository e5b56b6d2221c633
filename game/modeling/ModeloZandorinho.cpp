#include "game/modeling/ModeloZandorinho.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/modeling/Modelagem.h"
#include "game/modeling/PecasDeDados.h"

namespace game {

using namespace eng;
using M = Modelagem;
namespace D = PecasDeDados;
using Json = nlohmann::json;

namespace {

// Rest pose of the joints (model space: front +z, right +x, feet at y 0).
constexpr Vector3 kQuadril{0, 0.78f, 0};
constexpr Vector3 kTronco{0, 0.06f, 0};
constexpr Vector3 kCabeca{0, 0.5f, 0};
constexpr Vector3 kOmbroE{-0.3f, 0.42f, 0}, kOmbroD{0.3f, 0.42f, 0};
constexpr Vector3 kCotovelo{0, -0.26f, 0};
constexpr Vector3 kPunho{0, -0.24f, 0};
constexpr Vector3 kCoxaE{-0.12f, -0.02f, 0}, kCoxaD{0.12f, -0.02f, 0};
constexpr Vector3 kJoelho{0, -0.36f, 0};
constexpr Vector3 kTornozelo{0, -0.34f, 0};

// The body's texture atlas (256 x 256, v down), shared with the clothes generator
// (tools/roupas): the shirt's front with its print, the fabric of the back and sleeves, the
// head (where the headgear's and glasses' blend textures lay their shadows), and white for
// skin, shorts and shoes, which the clothes leave as they are.
enum class Mapa { TRONCO, MANGA, CABECA, PELE };

Vector2 Regiao(float x0, float y0, float fu, float fv) {
  auto c = [](float f) { return std::clamp(f, 0.0f, 1.0f); };
  return {(x0 + 2 + 124 * c(fu)) / 256.0f, (y0 + 2 + 124 * c(fv)) / 256.0f};
}

constexpr const char* kArquivo = "Modelos/zandorinho";

const Json& Dados() {
  static const Json j = [] {
    Json d = D::Ler(kArquivo);
    return d.is_object() ? d : Json::object();
  }();
  return j;
}

const Json& Cores() {
  static const Json c = Dados().value("cores", Json::object());
  return c;
}

Mapa MapaDe(const std::string& nome) {
  return nome == "cabeca" ? Mapa::CABECA : nome == "tronco" ? Mapa::TRONCO : nome == "manga" ? Mapa::MANGA : Mapa::PELE;
}

// Shirt-coloured vertices turn white (the clothes texture colours them) and take the shirt's
// regions; the head is projected from the front; everything else samples white.
std::shared_ptr<Mesh> Vestivel(std::string chave, std::function<std::vector<Mesh::Part>()> f, Mapa mapa = Mapa::PELE) {
  return M::Cache(chave, [f = std::move(f), mapa, nome = chave] {
    const Color camisa = D::Cor(Json("camiseta"), Cores());
    auto m = Mesh::Merge(f());
    for (size_t i = 0; i < m->vertices.size(); ++i) {
      const Vector3 p = m->vertices[i];
      const Vector3 n = i < m->normals.size() ? m->normals[i] : Vector3{};
      Color& c = m->colors[i];
      const bool camiseta =
          std::fabs(c.r - camisa.r) < 0.01f && std::fabs(c.g - camisa.g) < 0.01f && std::fabs(c.b - camisa.b) < 0.01f;
      Vector2 uv = {192.0f / 256.0f, 192.0f / 256.0f};
      if (mapa == Mapa::CABECA) {
        uv = Regiao(0, 128, (p.x + 0.3f) / 0.6f, (0.6f - p.y) / 0.62f);
      } else if (camiseta && (mapa == Mapa::TRONCO || mapa == Mapa::MANGA)) {
        c = Color::white();
        if (mapa == Mapa::TRONCO && n.z > 0.5f)
          uv = Regiao(0, 0, (0.28f - p.x) / 0.56f, (0.49f - p.y) / 0.46f);  // his right is the print's left
        else
          uv = Regiao(128, 0, ((std::fabs(n.x) > 0.5f ? p.z : p.x) + 0.3f) / 0.6f, (0.49f - p.y) / 0.6f);
      }
      m->uv[i] = uv;
    }
    m->MarkChanged();
    m->SetName(nome);
    return m;
  });
}

// A joint's mesh from the data file ("cabeca", "tronco", ...).
std::shared_ptr<Mesh> Malha(const char* nome) {
  const Json& m = Dados()["malhas"].value(nome, Json::object());
  const Json pecas = m.value("pecas", Json::array());
  return Vestivel(
      std::string("zandorinho/") + nome, [pecas] { return D::Pecas(pecas, Cores(), kArquivo); },
      MapaDe(m.value("mapa", std::string("pele"))));
}

// A limb segment hanging down from its joint.
std::shared_ptr<Mesh> Segmento(const char* nome) {
  const Json& d = Dados()["segmentos"].value(nome, Json::object());
  const float raio = d.value("raio", 0.05f), comprimento = d.value("comprimento", 0.2f);
  const Color c = D::Cor(d.value("cor", Json("pele")), Cores());
  return Vestivel(std::string("zandorinho/") + nome, [=] {
    return std::vector<Mesh::Part>{M::P(Mesh::Capsule(raio, comprimento + raio, 8, 2, c), {0, -comprimento * 0.5f, 0})};
  });
}

GameObject* Junta(GameObject* pai, const char* nome, Vector3 pos, std::shared_ptr<Mesh> m) {
  GameObject* g = M::Vazio(pai, nome, pos);
  if (m) {
    auto* mr = AddMesh(g, std::move(m), ModeloZandorinho::Material());
    (void)mr;
  }
  return g;
}

// --- clips ---------------------------------------------------------------------------------

struct Pose {
  Vector3 quadrilPos = kQuadril;
  Vector3 quadril, tronco, cabeca;
  Vector3 bracoE{0, 0, -6}, bracoD{0, 0, 6}, antebracoE, antebracoD;
  Vector3 coxaE, coxaD, canelaE, canelaD, peE, peD;
};

void Chave(AnimationClip& c, float t, const Pose& p) {
  c.AddPositionKey("Quadril", t, p.quadrilPos);
  c.AddEulerKey("Quadril", t, p.quadril);
  c.AddEulerKey("Tronco", t, p.tronco);
  c.AddEulerKey("Cabeca", t, p.cabeca);
  c.AddEulerKey("BracoE", t, p.bracoE);
  c.AddEulerKey("BracoD", t, p.bracoD);
  c.AddEulerKey("AntebracoE", t, p.antebracoE);
  c.AddEulerKey("AntebracoD", t, p.antebracoD);
  c.AddEulerKey("CoxaE", t, p.coxaE);
  c.AddEulerKey("CoxaD", t, p.coxaD);
  c.AddEulerKey("CanelaE", t, p.canelaE);
  c.AddEulerKey("CanelaD", t, p.canelaD);
  c.AddEulerKey("PeE", t, p.peE);
  c.AddEulerKey("PeD", t, p.peD);
}

// Running: the playback speed is the body's speed / 40, so at 10 units/s a stride of this
// 0.15 s clip takes 0.6 s. The body bounces twice per stride.
std::shared_ptr<AnimationClip> ClipCorrida(const char* nome, bool comIma) {
  auto c = AnimationClip::Create(nome, WrapMode::Loop);
  const float T = 0.15f;
  for (int i = 0; i <= 4; ++i) {
    float f = i / 4.0f;
    float s = std::sin(f * 2 * Mathf::PI);  // stride phase
    float b = std::fabs(std::cos(f * 2 * Mathf::PI));
    Pose p;
    p.quadrilPos = kQuadril + Vector3{0, 0.07f * b - 0.02f, 0};
    p.quadril = {6, 8 * s, 0};
    p.tronco = {10, -10 * s, 0};
    p.cabeca = {-8, 4 * s, 0};
    p.coxaE = {-50 * s, 0, 0};
    p.coxaD = {50 * s, 0, 0};
    p.canelaE = {45 + 40 * std::max(0.0f, s), 0, 0};
    p.canelaD = {45 + 40 * std::max(0.0f, -s), 0, 0};
    // The trailing foot lifts its toes against the bent knee, as a runner's does.
    p.peE = {-45 * std::max(0.0f, -s), 0, 0};
    p.peD = {-45 * std::max(0.0f, s), 0, 0};
    p.bracoE = {55 * s, 0, -10};
    p.bracoD = {-55 * s, 0, 10};
    p.antebracoE = {-70, 0, 0};
    p.antebracoD = {-70, 0, 0};
    if (comIma) {  // the magnet hand held up in front
      p.bracoD = {-80, 0, 12};
      p.antebracoD = {-30, 0, 0};
    }
    Chave(*c, f * T, p);
  }
  return c;
}

std::shared_ptr<AnimationClip> ClipOcioso() {
  auto c = AnimationClip::Create("ocioso", WrapMode::Loop);
  for (int i = 0; i <= 4; ++i) {
    float f = i / 4.0f;
    float s = std::sin(f * 2 * Mathf::PI);
    Pose p;
    p.quadrilPos = kQuadril + Vector3{0, -0.01f * (1 - std::cos(f * 2 * Mathf::PI)), 0};
    p.tronco = {2 * s, 0, 0};
    p.cabeca = {-3, 6 * s, 3 * s};
    p.bracoE = {4 * s, 0, -8};
    p.bracoD = {-4 * s, 0, 8};
    p.antebracoE = {-12, 0, 0};
    p.antebracoD = {-12, 0, 0};
    p.coxaE = {0, 0, -2};
    p.coxaD = {0, 0, 2};
    Chave(*c, f * 2.4f, p);
  }
  return c;
}

// In the wardrobe: standing still and facing the camera, so the parts on his head hold still.
std::shared_ptr<AnimationClip> ClipVisual() {
  auto c = AnimationClip::Create("visual", WrapMode::Loop);
  for (int i = 0; i <= 2; ++i) {
    float s = i == 1 ? 1.0f : 0.0f;
    Pose p;
    p.quadrilPos = kQuadril + Vector3{0, -0.006f * s, 0};
    p.tronco = {1.5f * s, 0, 0};
    p.bracoE = {0, 0, -10};
    p.bracoD = {0, 0, 10};
    p.antebracoE = p.antebracoD = {-15, 0, 0};
    Chave(*c, i * 1.6f, p);
  }
  return c;
}

// A tucked somersault over the length of the jump's rise and hover.
std::shared_ptr<AnimationClip> ClipMortal() {
  auto c = AnimationClip::Create("pulando_mortal", WrapMode::ClampForever);
  const float T = 0.6f;
  const float giro[] = {0, 100, 200, 300, 360};
  for (int i = 0; i <= 4; ++i) {
    float f = i / 4.0f;
    float tuck = std::sin(f * Mathf::PI);  // 0 at take-off and landing, 1 mid-air
    Pose p;
    p.quadrilPos = kQuadril + Vector3{0, 0.25f * tuck, 0};
    p.quadril = {giro[i], 0, 0};
    p.tronco = {25 * tuck, 0, 0};
    p.cabeca = {20 * tuck, 0, 0};
    p.coxaE = p.coxaD = {-110 * tuck, 0, 0};
    p.canelaE = p.canelaD = {120 * tuck, 0, 0};
    p.bracoE = {-70 * tuck, 0, -10 - 20 * (1 - tuck)};
    p.bracoD = {-70 * tuck, 0, 10 + 20 * (1 - tuck)};
    p.antebracoE = p.antebracoD = {-90 * tuck, 0, 0};
    Chave(*c, f * T, p);
  }
  return c;
}

// Side jump: the body leans into the new lane, the legs split, the arms fly out.
std::shared_ptr<AnimationClip> ClipSalto(const char* nome, float lado) {
  auto c = AnimationClip::Create(nome, WrapMode::ClampForever);
  const float ts[] = {0, 0.12f, 0.3f};
  const float k[] = {0, 1, 0.2f};
  for (int i = 0; i < 3; ++i) {
    Pose p;
    float a = k[i];
    p.quadrilPos = kQuadril + Vector3{0, 0.18f * a, 0};
    p.quadril = {8 * a, 0, -22 * lado * a};
    p.tronco = {10 * a, 0, 10 * lado * a};
    p.cabeca = {0, 0, 8 * lado * a};
    p.coxaE = {-30 * a, 0, -20 * a};
    p.coxaD = {30 * a, 0, 20 * a};
    p.canelaE = {70 * a, 0, 0};
    p.canelaD = {40 * a, 0, 0};
    p.bracoE = {0, 0, -70 * a - 6};
    p.bracoD = {0, 0, 70 * a + 6};
    p.antebracoE = p.antebracoD = {-20 * a, 0, 0};
    Chave(*c, ts[i], p);
  }
  return c;
}

// Dead: thrown back, flat on the ground, arms and legs spread.
std::shared_ptr<AnimationClip> ClipMorto() {
  auto c = AnimationClip::Create("morto", WrapMode::ClampForever);
  Pose p0;
  Pose p1;
  p1.quadrilPos = {0, 0.55f, -0.3f};
  p1.quadril = {-50, 0, 0};
  p1.cabeca = {-20, 0, 0};
  p1.bracoE = {-40, 0, -60};
  p1.bracoD = {-40, 0, 60};
  p1.coxaE = {-40, 0, -10};
  p1.coxaD = {-20, 0, 10};
  p1.canelaE = p1.canelaD = {30, 0, 0};
  Pose p2 = p1;
  p2.quadrilPos = {0, 0.2f, -0.6f};
  p2.quadril = {-88, 0, 0};
  p2.tronco = {-4, 0, 0};
  p2.bracoE = {-20, 0, -100};
  p2.bracoD = {-20, 0, 100};
  p2.coxaE = {-5, 0, -18};
  p2.coxaD = {-5, 0, 18};
  p2.canelaE = p2.canelaD = {4, 0, 0};
  Chave(*c, 0, p0);
  Chave(*c, 0.25f, p1);
  Chave(*c, 0.5f, p2);
  return c;
}

// Reviving: rising upright, arms wide open, a slow float.
std::shared_ptr<AnimationClip> ClipRevivendo() {
  auto c = AnimationClip::Create("revivendo", WrapMode::Loop);
  for (int i = 0; i <= 4; ++i) {
    float f = i / 4.0f;
    float s = std::sin(f * 2 * Mathf::PI);
    Pose p;
    p.quadrilPos = kQuadril + Vector3{0, 0.05f * s, 0};
    p.tronco = {-8, 0, 0};
    p.cabeca = {-18, 0, 0};
    p.bracoE = {-10, 0, -110 - 8 * s};
    p.bracoD = {-10, 0, 110 + 8 * s};
    p.antebracoE = {0, 0, -10};
    p.antebracoD = {0, 0, 10};
    p.coxaE = {10, 0, -4};
    p.coxaD = {-6, 0, 4};
    p.canelaE = {20, 0, 0};
    p.canelaD = {10, 0, 0};
    Chave(*c, f * 1.2f, p);
  }
  return c;
}

// Riding: a seated, crouched or kneeling pose that bobs with the ride. The playback speed
// follows the run speed, so the 1 s loop bobs twice per loop.
enum class Montaria { SENTADO, INCLINADO, AJOELHADO, AGACHADO };

std::shared_ptr<AnimationClip> ClipMontado(const char* nome, Montaria m, bool comIma, bool pulando = false) {
  auto c = AnimationClip::Create(nome, pulando ? WrapMode::ClampForever : WrapMode::Loop);
  const int n = pulando ? 2 : 8;
  for (int i = 0; i <= n; ++i) {
    const float f = static_cast<float>(i) / n;
    const float b = std::fabs(std::sin(f * 2 * Mathf::PI));  // two bobs per loop
    const float s = std::sin(f * 2 * Mathf::PI);
    Pose p;
    switch (m) {
      case Montaria::SENTADO:  // astride the camel's hump, holding the reins
        p.quadrilPos = {0, 0.8f + 0.05f * b, 0};
        p.quadril = {-4, 0, 2 * s};
        p.tronco = {6 + 4 * b, 0, 0};
        p.cabeca = {-6, 3 * s, 0};
        p.coxaE = {-78, 0, -28};
        p.coxaD = {-78, 0, 28};
        p.canelaE = p.canelaD = {82, 0, 0};
        p.bracoE = {-48, 0, -10};
        p.bracoD = {-48, 0, 10};
        p.antebracoE = p.antebracoD = {-45, 0, 0};
        break;
      case Montaria::INCLINADO:  // on the rocket, leaning into the handlebar
        p.quadrilPos = {0, 0.74f + 0.02f * b, -0.05f};
        p.quadril = {-6, 0, 0};
        p.tronco = {32, 0, 0};
        p.cabeca = {-24, 0, 0};
        p.coxaE = {-72, 0, -24};
        p.coxaD = {-72, 0, 24};
        p.canelaE = p.canelaD = {96, 0, 0};
        p.bracoE = {-72, 0, -12};
        p.bracoD = {-72, 0, 12};
        p.antebracoE = p.antebracoD = {-18, 0, 0};
        break;
      case Montaria::AJOELHADO:  // kneeling upright on the cloud, arms open
        p.quadrilPos = {0, 0.46f + 0.02f * b, -0.05f};
        p.quadril = {0, 0, 0};
        p.tronco = {-4, 4 * s, 0};
        p.cabeca = {-8, -4 * s, 0};
        p.coxaE = {-8, 0, -8};
        p.coxaD = {-8, 0, 8};
        p.canelaE = p.canelaD = {98, 0, 0};
        p.bracoE = {-20, 0, -55 - 10 * b};
        p.bracoD = {-20, 0, 55 + 10 * b};
        p.antebracoE = p.antebracoD = {-25, 0, 0};
        break;
      case Montaria::AGACHADO:  // knees bent, arms out for balance, riding the board or carpet
        p.quadrilPos = {0, 0.68f - 0.03f * b, 0};
        p.quadril = {-10, 12, 0};
        p.tronco = {20, -10 + 4 * s, 0};
        p.cabeca = {-16, -2, 0};
        p.coxaE = {-40, 0, -14};
        p.coxaD = {-30, 0, 14};
        p.canelaE = {64, 0, 0};
        p.canelaD = {58, 0, 0};
        p.bracoE = {-10, 0, -68 - 8 * s};
        p.bracoD = {-10, 0, 68 + 8 * s};
        p.antebracoE = p.antebracoD = {-20, 0, 0};
        break;
    }
    if (pulando) {  // both arms up, cheering
      p.bracoE = {-160 * f, 0, -20};
      p.bracoD = {-160 * f, 0, 20};
      p.antebracoE = p.antebracoD = {-10, 0, 0};
    }
    if (comIma) {  // the magnet hand held up in front
      p.bracoD = {-80, 0, 12};
      p.antebracoD = {-30, 0, 0};
    }
    Chave(*c, pulando ? f * 0.3f : f * 1.0f, p);
  }
  return c;
}

struct Clips {
  std::vector<std::shared_ptr<AnimationClip>> todos;
  Clips() {
    todos = {ClipOcioso(),
             ClipVisual(),
             ClipCorrida("correndo", false),
             ClipCorrida("correndo_com_ima", true),
             ClipMortal(),
             ClipSalto("salto_esquerda", -1),
             ClipSalto("salto_direita", 1),
             ClipMorto(),
             ClipRevivendo(),
             ClipMontado("no_camelo", Montaria::SENTADO, false),
             ClipMontado("no_camelo_com_ima", Montaria::SENTADO, true),
             ClipMontado("no_camelo_pulando", Montaria::SENTADO, false, true),
             ClipMontado("no_kibe_tunado", Montaria::INCLINADO, false),
             ClipMontado("no_kibe_tunado_com_ima", Montaria::INCLINADO, true),
             ClipMontado("na_nuvem", Montaria::AJOELHADO, false),
             ClipMontado("na_nuvem_com_ima", Montaria::AJOELHADO, true),
             ClipMontado("no_tapete", Montaria::AGACHADO, false),
             ClipMontado("no_tapete_com_ima", Montaria::AGACHADO, true)};
  }
};

}  // namespace

std::shared_ptr<eng::Material> ModeloZandorinho::Material() {
  static auto m = eng::Material::Create(ShaderKind::Lit, Color::white(), "Zandorinho");
  return m;
}

GameObject* ModeloZandorinho::Construir(GameObject* pai) {
  GameObject* raiz = M::Vazio(pai, kNome, {0, -kAlturaDosPes, 0}, {0, 90, 0});
  GameObject* quadril = Junta(raiz, "Quadril", kQuadril, Malha("quadril"));
  GameObject* tronco = Junta(quadril, "Tronco", kTronco, Malha("tronco"));
  GameObject* cabeca = Junta(tronco, "Cabeca", kCabeca, Malha("cabeca"));
  // Worn headgear and glasses hang from this joint (the player visual puts them on).
  M::Vazio(cabeca, kJuntaCabeca, {0, 0.3f, 0});

  for (int lado = 0; lado < 2; ++lado) {
    const bool esq = lado == 0;
    GameObject* braco = Junta(tronco, esq ? "BracoE" : "BracoD", esq ? kOmbroE : kOmbroD, Malha("braco"));
    GameObject* ante = Junta(braco, esq ? "AntebracoE" : "AntebracoD", kCotovelo, Segmento("antebraco"));
    GameObject* mao = Junta(ante, esq ? "MaoE" : "MaoD", kPunho, Malha("mao"));
    if (!esq) mao->SetTag(kTagMao);
    GameObject* coxa = Junta(quadril, esq ? "CoxaE" : "CoxaD", esq ? kCoxaE : kCoxaD, Malha("coxa"));
    GameObject* canela = Junta(coxa, esq ? "CanelaE" : "CanelaD", kJoelho, Segmento("canela"));
    Junta(canela, esq ? "PeE" : "PeD", kTornozelo, Malha("pe"));
  }

  static Clips clips;
  auto* anim = raiz->AddComponent<Animation>();
  for (auto& c : clips.todos) anim->AddClip(c);
  anim->defaultClip = "ocioso";
  anim->playAutomatically = true;
  return raiz;
}

}  // namespace game
