/*
 * Builds the track from stage data: ground strips, block roots, obstacle slots and the obstacles
 * themselves. RegistrarObstaculos turns each entry of the data into three templates, and the
 * resulting list goes to ConstruirBloco, which stores it on the block's Cenario beside its slots.
 * Building is lazy: registration only keeps closures, and meshes are made when a template is first
 * built. Those closures hold their own copies of the settings and share ownership of the data, so
 * they stay valid after registration returns.
 */
#include "game/content/Estagio.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/ParticleSystem.h"
#include "game/content/AutoDestruir.h"
#include "game/content/Camadas.h"
#include "game/modeling/Modelagem.h"
#include "game/modeling/PecasDeDados.h"
#include "game/run/Cenario.h"
#include "game/run/Obstaculo.h"
#include "game/run/SonsPontuais.h"
#include "game/shared/ConstantesDaPista.h"
#include "game/shared/Etiquetas.h"

namespace game {

using namespace eng;
using M = Modelagem;

// Merges the whole strip into one mesh filed under `chave`. Colours and margin width are baked
// into it, so two grounds that differ in either need different keys. The patterns fit the block
// exactly, 75 dashes every 3 units and 45 cobble rows every 5 both making 225, so they run on
// evenly into the next block. Changing the block length means changing these counts.
void Estagio::ConstruirChao(GameObject& bloco, const std::string& chave, const Chao& c) {
  const float L = kComprimentoBloco;
  auto mesh = M::Fundir(chave, [&] {
    std::vector<Mesh::Part> v;
    // What lies on the track comes first, topmost first: the track under it then fails the
    // depth test there instead of being shaded and painted over.
    for (float z : {-0.75f, 0.75f})
      for (int i = 0; i < 75; ++i)
        v.push_back(M::P(Mesh::Plane(1.6f, 0.09f, 1, 1, c.faixa), {1.5f + 3.0f * i, 0.008f, z}));
    // Cobble rows across the track, alternating shades, so speed reads on the ground.
    for (int i = 0; i < 45; ++i)
      v.push_back(M::P(Mesh::Plane(2.2f, 4.6f, 1, 1, c.trilhaEscura), {2.5f + 5.0f * i, 0.004f, 0}));
    // Fog is computed per vertex on some targets: long strips get segments.
    v.push_back(M::P(Mesh::Plane(L, 4.6f, 24, 1, c.trilha), {L / 2, 0, 0}));
    // The curbs are 0.3 wide and centred at 2.45, so they fill the space from 2.3, the edge of the
    // track, to 2.6, where the margins begin. Change one of these numbers and a gap or an overlap
    // appears.
    for (float z : {-2.45f, 2.45f}) v.push_back(M::P(Mesh::Box({L, 0.22f, 0.3f}, c.meioFio), {L / 2, 0.11f, z}));
    // The margin gets one cell for every 10 units of width, and at least one. At the default 40
    // that is 4 cells, centred at 2.6 + 20 = 22.6 and reaching 42.6; a margin narrower than 10
    // would round down to zero cells without the max.
    const float m = c.larguraMargem;
    for (float lado : {-1.0f, 1.0f})
      v.push_back(M::P(Mesh::Plane(L, m, 24, std::max(1, static_cast<int>(m / 10.0f)), c.margem),
                       {L / 2, -0.02f, lado * (2.6f + m / 2)}));
    return v;
  });
  M::Peca(&bloco, "Chao", mesh, {}, {}, M::Chao());
}

// Marks the block and gives it the record that the other builders fill, so it has to run before
// Slots and before a Montar that registers parts. For a stage's own block both types are the same;
// a connection has its own type and names the stage it leads to in `pai`.
Cenario* Estagio::Raiz(GameObject& bloco, TipoCenario tipo, TipoCenario pai) {
  bloco.SetTag(Etiquetas::kCenario);
  bloco.SetLayer(Camadas::kGatilhos);
  // The trigger sits near the block's start, across the whole track and high enough for
  // every jump: entering the block places the next one far ahead.
  M::Caixa(&bloco, {8.0f, 6.0f, 0}, {2.0f, 12.0f, 7.0f}, true);
  auto* c = bloco.AddComponent<Cenario>();
  c->tipoDoCenario = tipo;
  c->tipoDoCenarioPai = pai;
  c->variarRotacao = false;
  return c;
}

// Slots are empty markers pushed in order along x: 15, 47, 79 and so on up to 15 + 32 x 6 = 207.
// From the last one to the first slot of a following block is 225 - 207 + 15 = 33 units, so the
// spacing also holds across the seam.
void Estagio::Slots(GameObject& bloco, Cenario& c) {
  for (int i = 0; i < kSlotsPorBloco; ++i) {
    GameObject* s = M::Vazio(&bloco, "SlotObstaculo", {kPrimeiroSlot + kEspacoSlots * i, 0, 0});
    c.slotsObstaculos.push_back(s->transform());
  }
}

namespace {

using EstagioDeDados::Campo;

// Any other value, or none, counts as a single lane, so the data only has to name the wider
// obstacles.
TipoObstaculo Faixas(const nlohmann::json& f) {
  return f == "tres" ? TipoObstaculo::TRES_SLOTS : f == "dois" ? TipoObstaculo::DOIS_SLOTS : TipoObstaculo::UM_SLOT;
}

}  // namespace

// Reads the block by name, then its ground, which is a second lookup: the block's "chao" names an
// entry in "chaos", and a block that names none uses the entry called "chao". That lets several
// blocks share one ground description.
void Estagio::Montar(GameObject& bloco, const EstagioDeDados::Dados& d, const std::string& nome, Cenario* c) {
  namespace D = EstagioDeDados;
  const nlohmann::json& b = Campo(Campo(d.raiz, "blocos"), nome.c_str());
  const nlohmann::json& chave = Campo(b, "chao");
  const std::string nomeChao = chave.is_string() ? chave.get<std::string>() : "chao";
  const nlohmann::json& ch = Campo(Campo(d.raiz, "chaos"), nomeChao.c_str());
  Chao chao{D::Cor(d, Campo(ch, "trilha")), D::Cor(d, Campo(ch, "trilhaEscura")), D::Cor(d, Campo(ch, "faixa")),
            D::Cor(d, Campo(ch, "meioFio")), D::Cor(d, Campo(ch, "margem"))};
  if (Campo(ch, "larguraMargem").is_number()) chao.larguraMargem = ch["larguraMargem"].get<float>();
  // The key joins stage and ground names, so blocks of a stage with the same ground use the same
  // key, while grounds of the same name in two stages stay apart.
  ConstruirChao(bloco, d.nome + "/" + nomeChao, chao);
  D::Colocar(&bloco, d, Campo(b, "conteudo"));
  // The pieces are placed whether or not there is a record; without one they just stay as they
  // are. Decorations below go to a different list, objetosVariaveis, so the two groups can be
  // handled separately.
  for (GameObject* g : D::Colocar(&bloco, d, Campo(b, "partesVariaveis")))
    if (c) c->partesVariaveis.push_back(g);
  for (GameObject* g : D::Colocar(&bloco, d, Campo(b, "decoracoes")))
    if (c) c->objetosVariaveis.push_back(g);
}

// The whole obstacle list of the stage goes into obstaculosBaixos, whatever the height of each
// one. The pointers are to registered templates, which the block does not own.
void Estagio::ConstruirBloco(GameObject& bloco, const EstagioDeDados::Dados& d, const std::string& nome,
                             TipoCenario tipo, const std::vector<const Prefab*>& obstaculos) {
  Cenario* c = Raiz(bloco, tipo, tipo);
  Montar(bloco, d, nome, c);
  Slots(bloco, *c);
  c->obstaculosBaixos = obstaculos;
}

void Estagio::ConstruirConexao(GameObject& bloco, const EstagioDeDados::Dados& d, const std::string& nome,
                               TipoCenario pai) {
  Montar(bloco, d, nome, Raiz(bloco, TipoCenario::CONEXAO, pai));
}

namespace {

// Loaded once and shared by all obstacles. A failed load is remembered as null too and not tried
// again, which is why the caller checks the result.
AudioClip* SomQuebrar() {
  static AudioClip* c = AudioClip::Load("Audio/Obstaculos/quebrar");
  return c;
}

// Chunks of the broken obstacle lying where it stood.
void ConstruirQuebrado(GameObject& g, const Estagio::Obstaculo& o) {
  g.SetLayer(Camadas::kGatilhos);
  const float largura = Estagio::LarguraZ(o.tipo, o.tamanho.z);
  const float cz = Estagio::CentroZ(o.tipo);
  // The chunks are scattered by fixed arithmetic instead of random numbers, because the merged
  // mesh is stored under one key and serves every broken copy.
  auto mesh = M::Fundir(o.caminho + "_quebrado", [&] {
    std::vector<Mesh::Part> v;
    for (int i = 0; i < 9; ++i) {
      float fx = ((i * 37) % 11) / 10.0f - 0.5f, fz = ((i * 53) % 13) / 12.0f - 0.5f;
      float s = 0.22f + 0.08f * (i % 3);
      Color cor = i % 2 ? o.corEstilhacos : o.corEstilhacos2;
      // For i = 1, fx is 4/10 - 0.5 = -0.1 and s is 0.30, so the chunk sits at x = -0.24 + 0.6 =
      // 0.36. Its centre is at s x 0.35, half its height of s x 0.7, which rests it on the ground
      // before it is tilted.
      v.push_back(M::P(Mesh::Box({s, s * 0.7f, s * 1.2f}, cor), {fx * 2.4f + 0.6f, s * 0.35f, cz + fz * largura},
                       {float(i * 31 % 40), float(i * 67 % 360), float(i * 13 % 30)}));
    }
    return v;
  });
  M::Peca(&g, "pedacos", mesh, {}, {}, o.brilha ? M::Brilho() : nullptr);
  // The destroyer clears it when it falls behind; the timer covers a run that stops.
  M::Caixa(&g, {0.6f, 0.5f, cz}, {2.0f, 1.0f, largura}, true);
  g.AddComponent<AutoDestruir>()->segundos = 15.0f;
}

// A short spray: 260 particles a second for 0.12 seconds is about 31, within the limit of 48. The
// last ones are gone after roughly 0.12 + 0.8 = 0.92 seconds, well before the object is removed at
// 1.5; a longer lifetime needs a longer timer.
void ConstruirEstilhacos(GameObject& g, const Estagio::Obstaculo& o) {
  auto* ps = g.AddComponent<ParticleSystem>();
  ps->startLifetime = 0.8f;
  ps->startSpeed = 6.0f;
  ps->startSize = 0.32f;
  ps->startColor = o.corEstilhacos;
  ps->endColor = o.corEstilhacos2.WithAlpha(0.0f);
  ps->gravityModifier = 1.6f;
  ps->emissionRate = 260.0f;
  ps->duration = 0.12f;
  ps->spreadAngle = 70.0f;
  ps->loop = false;
  ps->maxParticles = 48;
  ps->SetSharedMaterial(o.brilha ? M::Brilho() : M::Solido());
  // The crash is heard where it happens, once, as the debris flies.
  g.AddComponent<AudioSource>()->SetVolume(0.8f);
  auto* sons = g.AddComponent<game::SonsPontuais>();
  sons->tocarQuandoCriar = game::TocarSomAoCriar::NORMAL;
  for (const char* c : {"Audio/Obstaculos/quebrar", "Audio/Obstaculos/batida"})
    if (AudioClip* a = AudioClip::Load(c)) sons->audioClips.push_back(a);
  g.AddComponent<AutoDestruir>()->segundos = 1.5f;
}

void ConstruirObstaculo(GameObject& g, const Estagio::Obstaculo& o, const Prefab* quebrado, const Prefab* estilhacos) {
  g.SetTag(Etiquetas::kObstaculo);
  g.SetLayer(Camadas::kObstaculos);
  // Both values follow from the number of lanes. Two lanes are centred at 0.75 and 2.9 wide,
  // covering z from -0.7 to 2.2; three are centred on the pivot and 4.5 wide. Only a single lane
  // uses the width in `tamanho`.
  const float cz = Estagio::CentroZ(o.tipo);
  const float largura = Estagio::LarguraZ(o.tipo, o.tamanho.z);
  M::Peca(&g, "modelo", M::Fundir(o.caminho, o.malha), {}, {}, o.brilha ? M::Brilho() : nullptr);
  // A solid box, unlike the trigger on the broken version, centred at half its height so that it
  // stands on the ground.
  M::Caixa(&g, {0, o.tamanho.y * 0.5f, cz}, {o.tamanho.x, o.tamanho.y, largura});

  auto* ob = g.AddComponent<game::Obstaculo>();
  ob->tipo = o.tipo;
  ob->modeloDestruido = quebrado;
  ob->particulas = estilhacos;
  ob->offsetParticulas = {0, o.tamanho.y * 0.5f, cz};
  const int slots = o.tipo == TipoObstaculo::UM_SLOT ? 1 : (o.tipo == TipoObstaculo::DOIS_SLOTS ? 2 : 3);
  // Item slots run towards +z, one per lane covered. Three lanes start one lane to the -z side so
  // that the middle slot falls on the pivot; one and two lanes start at the pivot.
  const float z0 = o.tipo == TipoObstaculo::TRES_SLOTS ? -Pista::kLarguraFaixa : 0.0f;
  for (int i = 0; i < slots; ++i) {
    GameObject* s = M::Vazio(&g, "SlotItem", {0, o.alturaSlots, z0 + Pista::kLarguraFaixa * i});
    ob->slotItens.push_back(s->transform());
  }
  GameObject* sombra = M::Vazio(&g, "Sombra", {0.1f, 0, cz});
  auto* blob = sombra->AddComponent<BlobShadow>();
  // The blob is round, so the larger side decides its size: a 1.2 by 1.3 obstacle gets a radius of
  // 1.3 x 0.62 = 0.81.
  blob->radius = std::max(o.tamanho.x, largura) * 0.62f;
  blob->opacity = 0.35f;
  ob->sombra = sombra;
  if (AudioClip* som = SomQuebrar()) {
    auto* src = g.AddComponent<AudioSource>();
    src->SetClip(som);
    src->SetPlayOnAwake(false);
    ob->audioSrc = src;
  }
}

}  // namespace

// Returns the templates in file order. An entry without a text path or name is skipped, so
// positions in the result can differ from those in the file; data without an obstacle list gives
// an empty result.
std::vector<const Prefab*> Estagio::RegistrarObstaculos(const std::shared_ptr<const EstagioDeDados::Dados>& dados) {
  std::vector<const Prefab*> out;
  const EstagioDeDados::Dados& d = *dados;
  const nlohmann::json& lista = Campo(d.raiz, "obstaculos");
  if (!lista.is_array()) return out;
  // Each template reads its parts from the stage's data when it is first built.
  for (const nlohmann::json& j : lista) {
    if (!Campo(j, "caminho").is_string() || !Campo(j, "nome").is_string()) continue;
    Obstaculo o;
    o.caminho = j["caminho"].get<std::string>();
    o.nome = j["nome"].get<std::string>();
    o.tipo = Faixas(Campo(j, "faixas"));
    // The closure runs later, when the template is built, so it holds its own copy of the mesh
    // entry and a shared pointer to the data. Capturing `d` or `j` by reference would leave it
    // dangling.
    o.malha = [dados, malha = Campo(j, "malha"), dono = o.caminho] {
      return EstagioDeDados::Pecas(*dados, malha, dono);
    };
    o.tamanho = PecasDeDados::Vetor(Campo(j, "tamanho"), o.tamanho);
    if (Campo(j, "alturaSlots").is_number()) o.alturaSlots = j["alturaSlots"].get<float>();
    const nlohmann::json& est = Campo(j, "estilhacos");
    // Debris colours count only as a pair; any other number leaves both white.
    if (est.is_array() && est.size() == 2) {
      o.corEstilhacos = EstagioDeDados::Cor(d, est[0]);
      o.corEstilhacos2 = EstagioDeDados::Cor(d, est[1]);
    }
    o.brilha = Campo(j, "brilho") == true;
    out.push_back(RegistrarObstaculo(o));
  }
  return out;
}

// The broken version and the debris are registered first because the obstacle's builder captures
// their pointers. All three capture `o` by value, since the caller's copy is gone by the time they
// run. The path is also the mesh key, so it must be unique among obstacles.
const Prefab* Estagio::RegistrarObstaculo(const Obstaculo& o) {
  const Prefab* quebrado =
      Prefab::Register(o.caminho + "_quebrado", o.nome + "_quebrado", [o](GameObject& g) { ConstruirQuebrado(g, o); });
  const Prefab* estilhacos = Prefab::Register(o.caminho + "_estilhacos", o.nome + "_estilhacos",
                                              [o](GameObject& g) { ConstruirEstilhacos(g, o); });
  return Prefab::Register(o.caminho, o.nome,
                          [o, quebrado, estilhacos](GameObject& g) { ConstruirObstaculo(g, o, quebrado, estilhacos); });
}

}  // namespace game
