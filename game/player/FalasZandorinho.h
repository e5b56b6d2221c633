#pragma once
// Zandorinho's voice: one audio source through which every spoken line plays, one at a time.
// A line is asked for by kind and drawn at random from that kind's clips, politely (only when
// silent), at once (cutting the current line) or protected (no cut for the next 5 seconds).
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"
#include "game/player/TipoDeFalaZandorinho.h"

namespace eng {
class GUISkin;
class GameObject;
class AudioClip;
class AudioSource;
}  // namespace eng

namespace game {

// One request for a line, as the report lists it.
struct PedidoDeFala {
  double t = 0;
  const char* op = "";
  const char* tipo = nullptr;            // none: a specific clip, or a kind nobody knows
  const eng::AudioClip* clip = nullptr;  // none: nothing was said
};

class FalasZandorinho : public eng::Behaviour {
 public:
  using Clips = std::vector<eng::AudioClip*>;
  static constexpr float kProtecao = 5.0f;  // seconds a protected line cannot be cut

  // The recorded lines of each kind, set in the scene.
  Clips pisouNoObstaculo, fimDeJogo, morrendo, bater, pegarEsmeraldas, pular, pegandoMoedas, reviver, colisaoHorizontal,
      inicioPartida, chegouDeserto, chegouCaverna, salvouLatifa;
  eng::Ref<eng::AudioSource> audioSrc;
  bool naoInterromper = false;

  static FalasZandorinho* GetInstance() { return falasZandorinho.get(); }
  static bool Falando();
  static void Rimar();

  void Awake() override;
  void OnDestroy() override;
  // The playing line's subtitle at the bottom of the screen, while subtitles are on.
  void OnGUI() override;
  // The subtitle shown now, in the options' language: empty while silent, with subtitles
  // off, or for a clip without a text.
  std::string LegendaAtual() const;
  // Asks the voice-line player on `alvo` for a line of kind `tipo`; false when that object
  // has none (the line is then not said).
  static bool Pedir(eng::GameObject* alvo, ModoDeFala modo, TipoDeFalaZandorinho tipo);
  void Pedir(ModoDeFala modo, TipoDeFalaZandorinho tipo);

  void Falar(TipoDeFalaZandorinho tipo) { Falar(tipo, 1.0f); }
  virtual void Falar(TipoDeFalaZandorinho tipo, float volume);
  virtual void FalarImediatamente(TipoDeFalaZandorinho tipo);
  virtual void FalarImediatamenteSomEspecifico(eng::AudioClip* som);
  virtual eng::Rotina FalarSemInterrupcoes(TipoDeFalaZandorinho tipo);
  virtual void ExecutarSomEspecifico(eng::AudioClip* som);
  virtual void ExecutarSom(TipoDeFalaZandorinho tipo, float volume);

  // The list a kind draws from; none for kinds without one.
  const Clips* ListaDe(TipoDeFalaZandorinho tipo) const;
  // A clip at a uniform index of the list; none for an empty list.
  static eng::AudioClip* SorteiaFala(const Clips& lista);

  // The last requests, oldest first, for the report.
  using Pedido = PedidoDeFala;
  static constexpr size_t kPedidosGuardados = 200;
  template <class F>
  static void ForEachPedido(F&& f) {
    const size_t n = totalPedidos_ < kPedidosGuardados ? totalPedidos_ : kPedidosGuardados;
    for (size_t i = 0; i < n; ++i) f(pedidos_[(totalPedidos_ - n + i) % kPedidosGuardados]);
  }
  static void EsquecerPedidos() { totalPedidos_ = 0; }

 private:
  static inline eng::Ref<FalasZandorinho> falasZandorinho;
  static inline std::array<Pedido, kPedidosGuardados> pedidos_{};
  static inline size_t totalPedidos_ = 0;
  static void Registrar(const char* op, const char* tipo, const eng::AudioClip* clip);
  // The clip a kind would say now (none for silence), drawn as ExecutarSom draws it.
  eng::AudioClip* Escolher(TipoDeFalaZandorinho tipo) const;
  bool Tocando() const;
  eng::AudioClip* ultimoTocado_ = nullptr;
  float volumeDaFala_ = 1.0f;
  std::shared_ptr<eng::GUISkin> skin_;
};

}  // namespace game
