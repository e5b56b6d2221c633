#pragma once
// Base of everything the engine owns, and Ref<T>: a weak handle (slot index + generation)
// that tests false once its target is destroyed.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace eng {

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  uint32_t handleIndex() const { return index_; }
  uint32_t handleGeneration() const { return generation_; }
  // Unique for the life of the process (index and generation combined).
  uint64_t GetInstanceID() const { return (static_cast<uint64_t>(generation_) << 32) | index_; }

 private:
  uint32_t index_;
  uint32_t generation_;
};

class ObjectRegistry {
 public:
  static bool Alive(uint32_t index, uint32_t generation);
  static size_t LiveCount();

 private:
  friend class Object;
  struct Slot {
    Object* ptr = nullptr;
    uint32_t generation = 1;
  };
  static std::vector<Slot>& Slots();
  static std::vector<uint32_t>& FreeList();
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) { Reset(p); }
  template <class U>
  Ref(const Ref<U>& o) {
    Reset(o.get());
  }
  void Reset(T* p = nullptr) {
    ptr_ = p;
    if (p) {
      index_ = p->handleIndex();
      generation_ = p->handleGeneration();
    } else {
      index_ = generation_ = 0;
    }
  }
  T* get() const { return ptr_ && ObjectRegistry::Alive(index_, generation_) ? ptr_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }

 private:
  T* ptr_ = nullptr;
  uint32_t index_ = 0;
  uint32_t generation_ = 0;
};

}  // namespace eng
