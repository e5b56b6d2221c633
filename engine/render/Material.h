#pragma once
// Surface description: shader kind, colour, named texture slots with offsets, and an
// emission colour for things that glow. Renderers share a Material until one asks for its own.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

class Texture;

enum class ShaderKind {
  Lit,          // vertex colour × colour × main texture, lit by the sun and ambient, fogged
  Unlit,        // vertex colour × colour × main texture, no lighting (glows, sky bits)
  Transparent,  // like Unlit, alpha-blended, drawn after opaque geometry back to front
  TransparentLit,
};

class Material {
 public:
  explicit Material(ShaderKind kind = ShaderKind::Lit, const Color& c = Color::white(), std::string name = {});
  static std::shared_ptr<Material> Create(ShaderKind kind = ShaderKind::Lit, const Color& c = Color::white(),
                                          std::string name = {});
  // A copy that can change on its own; named "<name> (Instance)".
  std::shared_ptr<Material> Clone() const;

  ShaderKind shader = ShaderKind::Lit;
  Color color = Color::white();
  // Added after lighting: crystals and gems glow in the dark of the cave.
  Color emission = Color::black();
  // Renderers that share a mesh and this material are drawn in one instanced call.
  bool enableInstancing = true;
  // Transparent materials write no depth and blend; this forces depth writes off/on.
  bool doubleSided = false;
  // Order among opaque batches, lower first, before the nearest-first order. A ground drawn
  // after what stands on it (kRenderQueueGround) lets the depth test skip its hidden pixels.
  int renderQueue = kRenderQueueGeometry;
  static constexpr int kRenderQueueGeometry = 2000;
  static constexpr int kRenderQueueGround = 2450;

  const std::string& name() const { return name_; }
  void SetName(std::string n) { name_ = std::move(n); }

  // Colours by property name: "_Color" (the main colour), "_EmissionColor", "_TintColor".
  void SetColor(std::string_view property, const Color& c);
  Color GetColor(std::string_view property) const;

  // Texture slots by name: "_MainTex", "_ChapeuBlendTex", "_OculosBlendTex" are the ones the
  // shader reads (the two blend textures are laid over the main one by their alpha); other
  // names are kept so game code can read back what it stored.
  void SetTexture(std::string_view slot, std::shared_ptr<Texture> tex);
  std::shared_ptr<Texture> GetTexture(std::string_view slot) const;
  void SetMainTexture(std::shared_ptr<Texture> t) { SetTexture("_MainTex", std::move(t)); }

  Vector2 GetTextureOffset(std::string_view slot) const;
  void SetTextureOffset(std::string_view slot, const Vector2& offset);
  Vector2 mainTextureOffset() const { return GetTextureOffset("_MainTex"); }
  void SetMainTextureOffset(const Vector2& o) { SetTextureOffset("_MainTex", o); }

  // The three slots the shader samples, in this order.
  static constexpr int kShaderSlots = 3;
  const Texture* ShaderSlotTexture(int i) const { return slots_[static_cast<size_t>(i)].texture.get(); }
  Vector2 ShaderSlotOffset(int i) const { return slots_[static_cast<size_t>(i)].offset; }
  Vector2 ShaderSlotScale(int i) const { return slots_[static_cast<size_t>(i)].scale; }
  bool transparent() const { return shader == ShaderKind::Transparent || shader == ShaderKind::TransparentLit; }
  bool lit() const { return shader == ShaderKind::Lit || shader == ShaderKind::TransparentLit; }

 private:
  struct Slot {
    std::string name;
    std::shared_ptr<Texture> texture;
    Vector2 offset;
    Vector2 scale{1.0f, 1.0f};
  };
  Slot* FindSlot(std::string_view slot);
  const Slot* FindSlot(std::string_view slot) const;
  std::vector<Slot> slots_;  // the shader's three first, then any others by name
  std::string name_;
};

}  // namespace eng
