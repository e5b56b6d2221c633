#pragma once
// One achievement of the catalog "XML/conquistas".
#include <memory>
#include <string>

#include "engine/render/Texture.h"

namespace game {

class Conquista {
 public:
  std::string codigo;     // "C001" … "C034"
  std::string nome;       // screens look names up by code
  std::string descricao;  // likewise
  std::string tipo;       // "moedas_partida", "distancia_carreira", …
  int valor = 0;
  std::shared_ptr<eng::Texture> img;  // "GUI/Conquistas/<codigo>", none when missing
  int premio = 0;
  bool conquistada = false;
  bool escondida = false;
  std::string codigoGooglePlay;
  std::string codigoGameCenter;

  void SetCodigoSocial(std::string c) { codigoGooglePlay = std::move(c); }
  const std::string& GetCodigoSocial() const { return codigoGooglePlay; }
};

}  // namespace game
