#pragma once
// The banner that announces a ride mounted during the run: a band closes in, the ride's name
// slides in from the left, pauses, slides out to the right, and the band closes. The run is
// held still meanwhile (no acceleration, no control) and released when the banner ends.
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace eng {
class GUISkin;
}

namespace game {

class TextosTransportes;

class LetreiroTransporte : public eng::Behaviour {
 public:
  // One drawn element of the banner, in the 720 x 1280 reference space; x and height are
  // the animated values.
  struct Elemento {
    bool presente = true;  // authored in the scene
    bool ativo = false;
    eng::Rect rect;
  };

  static inline eng::Ref<LetreiroTransporte> instancia;
  static LetreiroTransporte* GetInstance() { return instancia.get(); }

  Elemento fundo{true, false, {0, 320, 720, 200}};
  Elemento fundao{false, false, {0, 0, 720, 1280}};
  Elemento texto{true, false, {0, 320, 720, 200}};
  float velocidadeAnim = 5.0f;
  eng::Ref<TextosTransportes> textos;
  std::string nome;  // the name shown in `texto`

  void Awake() override;
  void Start() override;
  void OnGUI() override;
  void OnDestroy() override;

  // Shows the banner for the ride driven by the controller class `pc`. Reached through the
  // live instance, so the banner's object may be inactive while idle.
  void Mostrar(std::string_view pc);
  virtual eng::Rotina MostrarLetreiro(std::string pc);
  void SetActiveUI(bool vl);
  bool Mostrando() const { return mostrando_; }
  // The name the banner shows for a controller class ("teste" for an unknown one).
  std::string NomeDoTransporte(std::string_view pc) const;

 private:
  std::shared_ptr<eng::GUISkin> skin_;
  bool mostrando_ = false;
};

}  // namespace game
