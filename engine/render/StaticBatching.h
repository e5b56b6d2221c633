#pragma once
// Merges the still meshes under a root into one mesh per material, so a block's dozens of
// decorations become a few draws. The merged renderers are disabled, not destroyed.
namespace eng {

class GameObject;

class StaticBatching {
 public:
  // Returns how many renderers were merged. Renderers with a material that is transparent
  // or opted out of batching, and objects tagged "NaoAgrupar", are left alone.
  static int Combine(GameObject* root);
};

}  // namespace eng
