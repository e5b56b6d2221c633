/*
 * Stores a surface's colours and its named texture slots. The constructor seeds the slots the
 * shader samples, and every later get or set finds its slot by name through FindSlot. Setting an
 * unknown slot name appends a new slot, while reading one gives a null texture or a zero offset.
 */
#include "engine/render/Material.h"

#include "engine/core/Log.h"
#include "engine/render/Texture.h"

namespace eng {

namespace {
// The order matters: ShaderSlotTexture and its siblings index slots_ by position, so these entries
// must stay first and new slots may only go behind them.
constexpr const char* kSlotNames[Material::kShaderSlots] = {"_MainTex", "_ChapeuBlendTex", "_OculosBlendTex"};
}

Material::Material(ShaderKind kind, const Color& c, std::string name) : shader(kind), color(c), name_(std::move(name)) {
  slots_.reserve(4);
  for (const char* n : kSlotNames) slots_.push_back(Slot{n, nullptr, {}, {1.0f, 1.0f}});
}

std::shared_ptr<Material> Material::Create(ShaderKind kind, const Color& c, std::string name) {
  return std::make_shared<Material>(kind, c, std::move(name));
}

// The member-wise copy shares the textures but owns its colours and slot list. Cloning a clone of
// "Rock" gives "Rock (Instance) (Instance)".
std::shared_ptr<Material> Material::Clone() const {
  auto m = std::make_shared<Material>(*this);
  m->name_ = name_ + " (Instance)";
  return m;
}

// The pointer is good only until the next push_back on slots_, which may reallocate.
Material::Slot* Material::FindSlot(std::string_view slot) {
  for (Slot& s : slots_)
    if (s.name == slot) return &s;
  return nullptr;
}
const Material::Slot* Material::FindSlot(std::string_view slot) const {
  for (const Slot& s : slots_)
    if (s.name == slot) return &s;
  return nullptr;
}

void Material::SetColor(std::string_view property, const Color& c) {
  if (property == "_Color" || property == "_TintColor")
    color = c;
  else if (property == "_EmissionColor")
    emission = c;
  else
    Log::Warning("material \"" + name_ + "\" has no colour named \"" + std::string(property) + "\"");
}

Color Material::GetColor(std::string_view property) const {
  if (property == "_EmissionColor") return emission;
  if (property != "_Color" && property != "_TintColor")
    Log::Warning("material \"" + name_ + "\" has no colour named \"" + std::string(property) + "\"");
  // An unknown name logs a warning and still gets the main colour.
  return color;
}

void Material::SetTexture(std::string_view slot, std::shared_ptr<Texture> tex) {
  if (Slot* s = FindSlot(slot)) {
    s->texture = std::move(tex);
    return;
  }
  slots_.push_back(Slot{std::string(slot), std::move(tex), {}, {1.0f, 1.0f}});
}

std::shared_ptr<Texture> Material::GetTexture(std::string_view slot) const {
  const Slot* s = FindSlot(slot);
  return s ? s->texture : nullptr;
}

Vector2 Material::GetTextureOffset(std::string_view slot) const {
  const Slot* s = FindSlot(slot);
  return s ? s->offset : Vector2{};
}

void Material::SetTextureOffset(std::string_view slot, const Vector2& offset) {
  if (Slot* s = FindSlot(slot)) {
    s->offset = offset;
    return;
  }
  // An offset may arrive before its texture: SetTexture later fills this slot and keeps the
  // offset.
  slots_.push_back(Slot{std::string(slot), nullptr, offset, {1.0f, 1.0f}});
}

}  // namespace eng
