#pragma once
// What the three stages share: the block's ground strip with its lanes, the trigger that
// places the next block, obstacle slots, and obstacle templates (colliders on the root,
// item slots on top, a broken version, a burst of debris, a shadow and a breaking sound).
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Mesh.h"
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

  // A decoration that the block shows or hides at random.
  static eng::GameObject* Decoracao(eng::GameObject& bloco, Cenario& c, const char* nome,
                                    std::shared_ptr<eng::Mesh> mesh, const eng::Vector3& pos, float yaw = 0.0f,
                                    bool brilha = false);
};

}  // namespace game
