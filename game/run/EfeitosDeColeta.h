#pragma once
// What a pick-up looks like as it is taken: a coin's flash, an emerald's sparkle, a ride box
// bursting open, the magnet's red and silver sparks, a latifa's hearts and her bubble popping, and a "+1" rising from
// the runner for an emerald or a latifa. Bursts come from particle systems made once with the scene and reused: a
// steady frame allocates nothing.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/run/TipoItem.h"

namespace eng {
class Canvas;
class CanvasText;
class ParticleSystem;
}  // namespace eng

namespace game {

class EfeitosDeColeta : public eng::Behaviour {
 public:
  struct Explosao {
    eng::Ref<eng::ParticleSystem> sistema;
    int particulas = 0;
  };
  Explosao moeda, esmeralda, caixa, coracoes, bolha, ima;
  eng::Ref<eng::CanvasText> maisUm;  // hidden until an emerald or a latifa is taken
  eng::Ref<eng::Canvas> canvas;      // the "+1"'s canvas (anchored bottom-left)
  eng::Vector2 inicioMaisUm{0, 0};   // where it starts when there is no camera to place it
  float subidaMaisUm = 170.0f;       // canvas units over its life
  float duracaoMaisUm = 0.8f;
  eng::Color corEsmeralda = eng::Color::Hex(0x3BF0A0);
  eng::Color corLatifa = eng::Color::Hex(0xFF6FA3);

  // The live scene's effects for a pick-up of `tipo` taken at `onde` (nothing without them).
  static void Coletou(TipoItem tipo, const eng::Vector3& onde);
  static EfeitosDeColeta* Instancia() { return instancia_.get(); }
  // How many bursts were set off since the scene began (report and tests).
  int explosoes = 0;

  void Awake() override;
  void OnDestroy() override;
  void Update() override;

  // The "+1"'s offset and opacity `t` seconds into its life of `duracao`.
  static float Subida(float t, float duracao, float altura);
  static float Opacidade(float t, float duracao);

 private:
  void Explodir(Explosao& e, const eng::Vector3& onde);
  void MostrarMaisUm(const eng::Color& cor, const eng::Vector3& onde);
  float tempoMaisUm_ = -1.0f;
  eng::Vector2 partidaMaisUm_{0, 0};
  eng::Color corMaisUm_ = eng::Color::white();
  static inline eng::Ref<EfeitosDeColeta> instancia_;
};

}  // namespace game
