#pragma once
// What the three stages share: the block's ground strip with its lanes, the trigger that
// places the next block, obstacle slots, and obstacle templates (colliders on the root,
// item slots on top, a broken version, a burst of debris, a shadow and a breaking sound).
// The stages' own pieces come from their data files (game/modeling/EstagioDeDados).
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Mesh.h"
#include "game/modeling/EstagioDeDados.h"
#include "game/run/TipoCenario.h"
#include "game/run/TipoObstaculo.h"

namespace eng {
class GameObject;
class Prefab;
}  // namespace eng

namespace game {

class Cenario;

class Estagio {
 public:
  // Length of a block along x: three trails of fifteen coins five units apart.
  static constexpr float kComprimentoBloco = 225.0f;
  // Obstacle slots of a block: every 32 units from x 15 on, seven in all (below the pool of
  // five templates x five instances / 2.5). A jump at run speed 17-20 carries him 24-28 units
  // and the body takes a few frames to settle before the next jump, so two three-lane
  // obstacles in a row must stand more than ~30 units apart to be fair.
  static constexpr int kSlotsPorBloco = 7;
  static constexpr float kPrimeiroSlot = 15.0f;
  static constexpr float kEspacoSlots = 32.0f;

  struct Chao {
    eng::Color trilha, trilhaEscura, faixa, meioFio, margem;
    // How far the margins reach beyond the curbs; inside the cave its walls stand much nearer.
    float larguraMargem = 40.0f;
  };
  // The ground strip of a block: three lanes, their lines, curbs and wide margins (one mesh).
  static void ConstruirChao(eng::GameObject& bloco, const std::string& chave, const Chao& cores);
  // The block's root: tag, the Cenario record and the trigger near its start.
  static Cenario* Raiz(eng::GameObject& bloco, TipoCenario tipo, TipoCenario pai);
  static void Slots(eng::GameObject& bloco, Cenario& c);

  struct Obstaculo {
    std::string caminho;  // "Obstaculos/Vilarejo/Carroca"
    std::string nome;
    TipoObstaculo tipo = TipoObstaculo::UM_SLOT;
    std::function<std::vector<eng::Mesh::Part>()> malha;  // pivot space, the runner comes from -x
    eng::Vector3 tamanho{1.2f, 2.0f, 1.3f};               // the collider; the lanes it covers follow `tipo`
    float alturaSlots = 2.4f;
    eng::Color corEstilhacos = eng::Color::white();
    eng::Color corEstilhacos2 = eng::Color::white();
    bool brilha = false;  // unlit, for crystals
  };
  // Registers the obstacle, its broken version and its debris; returns the obstacle.
  static const eng::Prefab* RegistrarObstaculo(const Obstaculo& o);

  // Lateral centre of an obstacle of type `t` relative to its pivot (two lanes reach to +z).
  static float CentroZ(TipoObstaculo t) { return t == TipoObstaculo::DOIS_SLOTS ? 0.75f : 0.0f; }
  static float LarguraZ(TipoObstaculo t, float umaFaixa) {
    return t == TipoObstaculo::UM_SLOT ? umaFaixa : (t == TipoObstaculo::DOIS_SLOTS ? 2.9f : 4.5f);
  }

  // The obstacles of a stage file, registered in its order.
  static std::vector<const eng::Prefab*> RegistrarObstaculos(const std::shared_ptr<const EstagioDeDados::Dados>& d);
  // The block `nome` of a stage file: its ground, its fixed content, then its variable parts
  // and decorations registered on `c` (when there is one: the menu's street has no record).
  static void Montar(eng::GameObject& bloco, const EstagioDeDados::Dados& d, const std::string& nome, Cenario* c);
  // A stage's own block: the root, the data's block, the obstacle slots and its obstacles.
  static void ConstruirBloco(eng::GameObject& bloco, const EstagioDeDados::Dados& d, const std::string& nome,
                             TipoCenario tipo, const std::vector<const eng::Prefab*>& obstaculos);
  // The block leading into stage `pai`: the root and the data's block, no slots.
  static void ConstruirConexao(eng::GameObject& bloco, const EstagioDeDados::Dados& d, const std::string& nome,
                               TipoCenario pai);
};

}  // namespace game
