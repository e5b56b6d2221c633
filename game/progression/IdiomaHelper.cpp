/*
 * Maps the device language to one of four supported translations, stores it in the settings and
 * switches the texts. Start triggers this once, and the object destroys itself whether or not a
 * language matched.
 */
#include "game/progression/IdiomaHelper.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "game/localization/Textos.h"
#include "game/progression/Opcoes.h"

namespace game {

void IdiomaHelper::RegistrarModelo() {
  if (!eng::Prefab::Find(kModelo))
    eng::Prefab::Register(kModelo, "IdiomaHelper", [](eng::GameObject& g) { g.AddComponent<IdiomaHelper>(); });
}

void IdiomaHelper::Start() { AlterarIdioma(eng::Application::systemLanguage()); }

void IdiomaHelper::AlterarIdioma(eng::SystemLanguage idiomaDoDispositivo) {
  std::optional<Idioma> novo;
  switch (idiomaDoDispositivo) {
    case eng::SystemLanguage::French:
      novo = Idioma::FRENCH;
      break;
    case eng::SystemLanguage::German:
      novo = Idioma::GERMAN;
      break;
    case eng::SystemLanguage::Portuguese:
      novo = Idioma::PORTUGUESE;
      break;
    case eng::SystemLanguage::Spanish:
      novo = Idioma::SPANISH;
      break;
    // Any other device language leaves the settings and texts as they are.
    default:
      break;
  }
  if (novo) {
    // The setting is stored first because the next line reads the language back from it.
    Opcoes::GetOpcoes().SetIdioma(*novo);
    Textos::TrocarIdioma(Opcoes::GetOpcoes().GetIdioma());
  }
  eng::Destroy(gameObject());
}

}  // namespace game
