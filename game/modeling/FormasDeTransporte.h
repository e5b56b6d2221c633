#pragma once
// The rides' shapes, read from data/Modelos/formas.json: each shape's joints, meshes, clips,
// sounds and the extras a ride of that shape may wear. Building a template puts the joints
// under its root with what the shape's controller uses: the camel's joints and clips, the
// rockets' flames "fogo1"/"fogo2", the cloud's glow "Brilho", the carpet's "voando" wave, the
// model's own sound source, and an inactive "Explosao" burst.
#include <nlohmann/json.hpp>
#include <string>

#include "game/modeling/DescricaoTransporte.h"
#include "game/modeling/Esqueletos.h"

namespace eng {
class GameObject;
}

namespace game {

class FormasDeTransporte {
 public:
  static constexpr const char* kArquivo = "Modelos/formas";

  // Builds the shape of `d` into `raiz`.
  static void Construir(eng::GameObject& raiz, const DescricaoTransporte& d);
  // Whether the shapes file has `forma`, and whether that shape knows the extra `extra`.
  static bool Existe(const std::string& forma);
  static bool TemExtra(const std::string& forma, const std::string& extra);
  // The voice line Zandorinho says when he mounts a ride of this shape, and the footstep sound
  // of a shape that walks ("" for one that does not).
  static std::string Fala(const std::string& forma);
  static std::string Pegadas(const std::string& forma);

  // Every problem of a shapes file, and of a ride table (transportes.json) read against it.
  static void Conferir(const nlohmann::json& formas, Esqueletos::Problemas& p);
  static void ConferirTabela(const nlohmann::json& transportes, const nlohmann::json& formas, Esqueletos::Problemas& p);
};

}  // namespace game
