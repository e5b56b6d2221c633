/*
 * Builds a cheering crowd and its dust from one data file, read on first use. Each place in the
 * file's list gives one fan, and the fan's index ties everything together: his place, his colours,
 * his mesh keys and the object name the clip's paths refer to. Meshes and the clip are made once
 * and shared by later crowds, while the objects and the particle system are new on each call. With
 * no data the root, the empty group and a default dust cloud are still built.
 */
#include "game/modeling/ModeloFanaticos.h"

#include <string>

#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/modeling/Modelagem.h"
#include "game/modeling/PecasDeDados.h"

namespace game {

using namespace eng;
using M = Modelagem;
using Json = nlohmann::json;
namespace D = PecasDeDados;

namespace {

constexpr const char* kArquivo = "Modelos/fanaticos";

// Anything but an object is replaced by an empty one, because value() throws on other types; the
// readers below then fall back to their defaults.
const Json& Dados() {
  static const Json j = [] {
    Json d = D::Ler(kArquivo);
    return d.is_object() ? d : Json::object();
  }();
  return j;
}

size_t Quantos() {
  const Json& l = Dados().value("lugares", Json::array());
  return l.is_array() ? l.size() : 0;
}

// Call it only with `i` below Quantos(), which also proves that the list exists: the const
// operator[] must not be given a missing key.
Vector3 Lugar(size_t i) { return D::Vetor(Dados()["lugares"][i]); }

// The fan's own colours: the shared ones, the shirt, and skin and hair taken in turn.
Json CoresDoFa(size_t i) {
  const Json& d = Dados();
  Json cores = d.value("cores", Json::object());
  // The index wraps round the list: with three entries, fan 4 takes entry 1. A missing or empty
  // list leaves the shared colour of that name, if there is one.
  auto daLista = [&](const char* lista, const char* nome) {
    const Json& l = d.value(lista, Json::array());
    if (l.is_array() && !l.empty()) cores[nome] = l[i % l.size()];
  };
  daLista("camisas", "camisa");
  daLista("peles", "pele");
  daLista("cabelos", "cabelo");
  return cores;
}

// The fan's number is part of the key because his colours are baked into the vertices. His arms
// all use the same "braco" mesh.
std::shared_ptr<Mesh> Malha(const char* parte, size_t i) {
  return M::Fundir(std::string("fa/") + parte + std::to_string(i),
                   [parte, i] { return D::Pecas(Dados().value(parte, Json::array()), CoresDoFa(i), kArquivo); });
}

// Every fan waves both arms above the head and bobs, each a little out of step.
std::shared_ptr<AnimationClip> ClipTorcendo() {
  auto c = AnimationClip::Create("torcendo", WrapMode::Loop);
  const Json& t = Dados().value("torcida", Json::object());
  const float T = t.value("periodo", 0.6f), bracos = t.value("bracos", 40.0f), aceno = t.value("aceno", 25.0f);
  const float pulo = t.value("pulo", 0.12f), balanco = t.value("balanco", 6.0f), defasagem = t.value("defasagem", 1.3f);
  // At least one step, since the key times divide by this number.
  const int chaves = std::max(1, t.value("chaves", 4));
  const Vector3 rumo = D::Vetor(Dados().value("rumo", Json()));
  for (size_t f = 0; f < Quantos(); ++f) {
    const std::string base = "Fa" + std::to_string(f);
    // The loop includes k == chaves, one full turn after the first key, so the pose at the end
    // equals the start and the loop does not jump. With the defaults the keys fall at 0, 0.15,
    // 0.3, 0.45 and 0.6; fan 0 at 0.15 has s = 1, which puts the arms at 65 and -15 degrees, both
    // swung the same way.
    for (int k = 0; k <= chaves; ++k) {
      float tk = k / static_cast<float>(chaves);
      float fase = tk * 2 * Mathf::PI + static_cast<int>(f) * defasagem;
      float s = std::sin(fase);
      c->AddEulerKey(base + "/BracoE", tk * T, {0, 0, bracos + aceno * s});
      c->AddEulerKey(base + "/BracoD", tk * T, {0, 0, -bracos + aceno * s});
      // The key holds the whole local position, so the fan's place is added to the hop. The
      // absolute cosine gives two hops per period.
      c->AddPositionKey(base, tk * T, Lugar(f) + Vector3{0, pulo * std::fabs(std::cos(fase)), 0});
      c->AddEulerKey(base, tk * T, {balanco * s, rumo.y, rumo.z});
    }
  }
  return c;
}

void Poeira(GameObject* raiz) {
  const Json& p = Dados().value("poeira", Json::object());
  GameObject* poeira = M::Vazio(raiz, ModeloFanaticos::kPoeira, D::Vetor(p.value("posicao", Json())),
                                D::Vetor(p.value("euler", Json())));
  auto* ps = poeira->AddComponent<ParticleSystem>();
  ps->startLifetime = p.value("vida", 1.4f);
  ps->startSpeed = p.value("velocidade", 2.5f);
  ps->startSize = p.value("tamanho", 0.7f);
  ps->endSizeFactor = p.value("crescimento", 2.6f);
  const Color cor = D::Cor(p.value("cor", Json("#E8D3A8")), Json());
  ps->startColor = Color{cor.r, cor.g, cor.b, p.value("alfaInicial", 0.75f)};
  // Same hue with alpha 0, so the dust fades out without changing colour.
  ps->endColor = Color{cor.r, cor.g, cor.b, 0.0f};
  ps->emissionRate = p.value("taxa", 30.0f);
  ps->spreadAngle = p.value("abertura", 60.0f);
  ps->gravityModifier = p.value("gravidade", -0.05f);
  // At the default rate and lifetime about 30 * 1.4 = 42 particles are alive, under this cap.
  ps->maxParticles = p.value("maximo", 60);
  ps->SetSharedMaterial(M::Halo());
  const float raio = p.value("raio", 0.5f);
  const int segmentos = p.value("segmentos", 6), aneis = p.value("aneis", 4);
  ps->particleMesh = M::Cache("fa/poeira", [=] { return Mesh::Sphere(raio, segmentos, aneis, Color::white()); });
}

}  // namespace

GameObject* ModeloFanaticos::Construir() {
  GameObject* raiz = GameObject::Create("Fanaticos");
  GameObject* malha = M::Vazio(raiz, kMalha);
  const Vector3 rumo = D::Vetor(Dados().value("rumo", Json()));
  const Json& bracos = Dados().value("bracos", Json::array());
  for (size_t i = 0; i < Quantos(); ++i) {
    // The name must match the clip's "Fa" + index paths, and the arms' names from the data must be
    // "BracoE" and "BracoD" to be moved.
    GameObject* fa = M::Peca(malha, "Fa" + std::to_string(i), Malha("corpo", i), Lugar(i), rumo);
    for (const Json& b : bracos)
      M::Peca(fa, b.value("nome", std::string("Braco")), Malha("braco", i), D::Vetor(b.value("posicao", Json())),
              D::Vetor(b.value("euler", Json())));
  }
  static auto clip = ClipTorcendo();
  // The animation sits on the group and not on the root, because the clip's paths start at the
  // fans.
  auto* anim = malha->AddComponent<Animation>();
  anim->AddClip(clip);
  anim->defaultClip = "torcendo";
  anim->playAutomatically = true;
  Poeira(raiz);
  return raiz;
}

}  // namespace game
