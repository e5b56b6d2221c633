#pragma once
// The record on every wearable's template: what it costs, what kind it is, its code, where it
// sits under the head joint and the textures it lays on the character's material.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/progression/TipoDeParteZandorinho.h"

namespace eng {
class Texture;
}

namespace game {

class VisualDoZandorinho : public eng::Behaviour {
 public:
  std::string nome;
  int preco = 0;
  TipoDeParteZandorinho tipo = TipoDeParteZandorinho::NENHUMA;
  std::string codigo;
  eng::Vector3 posicao;
  eng::Vector3 rotacao;
  bool tweetavel = false;
  std::string nomeTwitter;
  bool ocultarOculos = false;
  std::shared_ptr<eng::Texture> texturaAO;  // headgear and glasses: blend texture on the body
  std::shared_ptr<eng::Texture> textura;    // clothes: the body's main texture
  // Listed in the wardrobe only for its owners and in beta builds.
  bool exclusiva = false;
};

}  // namespace game
