#pragma once
// Zandorinho's jointed low-poly model (hips, torso, head, upper and lower arms and legs,
// hands, sneakers; a head joint for worn parts) and the clips the controllers play, all read
// from data/Modelos/zandorinho.json.
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "game/modeling/Esqueletos.h"

namespace eng {
class GameObject;
class Material;
}  // namespace eng

namespace game {

class ModeloZandorinho {
 public:
  // Names the controllers and the visual look for.
  static constexpr const char* kNome = "zandorinho";
  static constexpr const char* kJuntaCabeca = "JuntaCabeca";
  static constexpr const char* kTagMao = "MaoDoZandorinho";
  static constexpr const char* kJuntaMao = "MaoD";  // the hand that holds the magnet, tagged kTagMao
  static constexpr const char* kArquivo = "Modelos/zandorinho";
  // How far below the body's origin the feet stand (the on-foot capsule's bottom).
  static constexpr float kAlturaDosPes = 1.055f;

  // Builds the model as the child "zandorinho" of `pai`, its front turned along +x.
  static eng::GameObject* Construir(eng::GameObject* pai);
  // The character's own material: the worn clothes and parts set its texture slots.
  static std::shared_ptr<eng::Material> Material();
  // Whether the model has a clip of that name.
  static bool TemClip(const std::string& nome);
  // Every problem of a character file: its meshes, skeleton and clips.
  static void Conferir(const nlohmann::json& dados, Esqueletos::Problemas& p);
};

}  // namespace game
