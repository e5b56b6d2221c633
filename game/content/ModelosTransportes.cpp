#include "game/content/ModelosTransportes.h"

#include <string>

#include "engine/animation/Animation.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "game/modeling/DescricaoTransporte.h"
#include "game/modeling/FormasDeTransporte.h"
#include "game/run/PegadasCamelo.h"
#include "game/run/SonsPontuais.h"

namespace game {

using namespace eng;
using Forma = DescricaoTransporte::Forma;
using enum DescricaoTransporte::Extra;

namespace {

const DescricaoTransporte kTransportes[] = {
    {"Camelo", Forma::CAMELO, Color::Hex(0xCFA063), Color::Hex(0x7A5432), Color::Hex(0xC0392B), NADA,
     Color::Hex(0xE8C98F)},
    {"CameloBlindado", Forma::CAMELO, Color::Hex(0xB88752), Color::Hex(0x8E99A8), Color::Hex(0x2F6FB2), ARMADURA,
     Color::Hex(0xD6DCE4)},
    {"CameloZumbi", Forma::CAMELO, Color::Hex(0x94A86A), Color::Hex(0x56633C), Color::Hex(0x6B2E5F), ZUMBI,
     Color::Hex(0xA4E06A)},
    {"KibeTunado", Forma::FOGUETE, Color::Hex(0x9C5A2B), Color::Hex(0x6A3817), Color::Hex(0xE0402F), NADA,
     Color::Hex(0xFF9A3C)},
    {"Dragao", Forma::FOGUETE, Color::Hex(0x2E9A52), Color::Hex(0xF2C94C), Color::Hex(0xC0392B), DRAGAO,
     Color::Hex(0xFF7A2C)},
    {"Nuvem", Forma::NUVEM, Color::Hex(0xFFFFFF), Color::Hex(0xCFE0F2), Color::Hex(0xFFF3B0), NADA,
     Color::Hex(0xFFFFFF)},
    {"EsfihaVoadora", Forma::NUVEM, Color::Hex(0xE6AE5C), Color::Hex(0xA8452F), Color::Hex(0xFFE08A), ESFIHA,
     Color::Hex(0xF0C27A)},
    {"SkateVoador", Forma::PRANCHA, Color::Hex(0x2A9FD6), Color::Hex(0x1B2340), Color::Hex(0x4FF2FF), NADA,
     Color::Hex(0x7FF7FF)},
    {"TapeteVoador", Forma::TAPETE, Color::Hex(0xC0392B), Color::Hex(0xF2B33D), Color::Hex(0x2F6FB2), NADA,
     Color::Hex(0xF2B33D)},
    {"TapeteDoSultao", Forma::TAPETE, Color::Hex(0x5B2A86), Color::Hex(0xFFD23F), Color::Hex(0x2EE59D), SULTAO,
     Color::Hex(0xFFD23F)},
};

// The call Zandorinho makes when he mounts the ride, and the camels' footsteps in their run.
void VozEPassos(GameObject& g, const DescricaoTransporte& d) {
  static constexpr const char* kChamadas[] = {"Audio/Falas/Transportes/camelo", "Audio/Falas/Transportes/quibe",
                                              "Audio/Falas/Transportes/nuvem", "Audio/Falas/Transportes/hoverboard",
                                              "Audio/Falas/Transportes/tapete"};
  auto* sons = g.AddComponent<SonsPontuais>();
  if (AudioClip* c = AudioClip::Load(kChamadas[static_cast<int>(d.forma)])) sons->audioClips.push_back(c);
  if (d.forma != Forma::CAMELO) return;
  auto* passos = g.AddComponent<PegadasCamelo>();
  passos->audioS = g.GetComponent<AudioSource>();
  if (AudioClip* c = AudioClip::Load("Audio/Transportes/camelo_passo_1")) passos->pegadas.push_back(c);
  passos->anim = g.GetComponent<Animation>();
}

}  // namespace

void ModelosTransportes::Registrar() {
  for (const DescricaoTransporte& d : kTransportes) {
    Prefab::Register(std::string("Transportes/") + d.prefab, d.prefab, [&d](GameObject& g) {
      FormasDeTransporte::Construir(g, d);
      VozEPassos(g, d);
    });
  }
}

}  // namespace game
