/*
 * Gives each live Object a numbered slot, so that weak handles can be checked without touching the
 * target's memory. Construction reuses a freed slot or appends one and copies its generation;
 * destruction clears the pointer and raises the generation, so older handles to that slot stop
 * matching even after reuse.
 */
#include "engine/core/Object.h"

namespace eng {

std::vector<ObjectRegistry::Slot>& ObjectRegistry::Slots() {
  static std::vector<Slot> slots = [] {
    std::vector<Slot> s;
    s.reserve(4096);
    s.push_back({});  // index 0 is never used, so a zeroed Ref is never alive
    return s;
  }();
  return slots;
}

std::vector<uint32_t>& ObjectRegistry::FreeList() {
  static std::vector<uint32_t> free;
  return free;
}

bool ObjectRegistry::Alive(uint32_t index, uint32_t generation) {
  auto& s = Slots();
  return index != 0 && index < s.size() && s[index].generation == generation && s[index].ptr != nullptr;
}

// The subtracted 1 is the reserved slot 0.
size_t ObjectRegistry::LiveCount() { return Slots().size() - 1 - FreeList().size(); }

Object::Object() {
  auto& slots = ObjectRegistry::Slots();
  auto& free = ObjectRegistry::FreeList();
  // Reusing the most recently freed slot keeps the table from growing.
  if (!free.empty()) {
    index_ = free.back();
    free.pop_back();
  } else {
    index_ = static_cast<uint32_t>(slots.size());
    slots.push_back({});
  }
  slots[index_].ptr = this;
  generation_ = slots[index_].generation;
}

Object::~Object() {
  auto& slots = ObjectRegistry::Slots();
  slots[index_].ptr = nullptr;
  ++slots[index_].generation;
  ObjectRegistry::FreeList().push_back(index_);
}

}  // namespace eng
