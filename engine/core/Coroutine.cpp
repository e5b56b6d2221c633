#include "engine/core/Coroutine.h"

#include <cstring>
#include <exception>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace eng {

static std::vector<Routines::Slot>& SlotList() {
  static std::vector<Routines::Slot> s = [] {
    std::vector<Routines::Slot> v;
    v.reserve(2048);
    v.emplace_back();  // index 0 unused
    return v;
  }();
  return s;
}
static std::vector<uint32_t>& FreeSlots() {
  static std::vector<uint32_t> f;
  return f;
}
// Live routines in the order they started: they resume in that order, whatever slots they
// got, so a scene plays the same after any history (a replay in a long session).
struct Entrada {
  uint32_t index, generation;
};
static std::vector<Entrada>& StartOrder() {
  static std::vector<Entrada> o = [] {
    std::vector<Entrada> v;
    v.reserve(2048);
    return v;
  }();
  return o;
}

namespace {
// Free lists by size class (64-byte steps up to 4 KiB); larger frames use the heap directly.
constexpr std::size_t kStep = 64, kClasses = 64;
struct FramePool {
  std::vector<void*> free[kClasses];
  ~FramePool() {
    for (auto& list : free)
      for (void* p : list) ::operator delete(p);
  }
};
FramePool& Pool() {
  static FramePool p;
  return p;
}
// Rounds up to whole steps: 64 bytes give class 1, and 65 to 128 give class 2.
std::size_t ClassOf(std::size_t n) { return (n + kStep - 1) / kStep; }
}  // namespace

void* Rotina::promise_type::operator new(std::size_t n) {
  std::size_t c = ClassOf(n);
  // Class 64 already goes to the heap, so the largest pooled frame is 63 steps, or 4032 bytes.
  if (c >= kClasses) return ::operator new(n);
  auto& list = Pool().free[c];
  if (!list.empty()) {
    void* p = list.back();
    list.pop_back();
    return p;
  }
  // Makes room ahead, so the noexcept operator delete can put back up to 64 frames without
  // allocating.
  list.reserve(64);
  return ::operator new(c* kStep);
}

// Receives the same size as operator new did, so the frame returns to the list it was taken from.
void Rotina::promise_type::operator delete(void* p, std::size_t n) noexcept {
  std::size_t c = ClassOf(n);
  if (c >= kClasses) {
    ::operator delete(p);
    return;
  }
  Pool().free[c].push_back(p);
}

void Rotina::promise_type::unhandled_exception() {
  try {
    // Rethrows to learn the type. The exception ends here in the log, so it does not reach
    // ResumeAll and the other routines go on.
    throw;
  } catch (const std::exception& e) {
    Log::Error(std::string("routine ended by an exception: ") + e.what());
  } catch (...) {
    Log::Error("routine ended by an unknown exception");
  }
}

static void MarkSuspended(Rotina::promise_type& p, WaitKind kind) {
  p.wait = kind;
  // Ready compares this frame number to keep a routine from resuming in the frame it began to
  // wait.
  p.frame = Time::frameCount;
}

void Rotina::await_suspend(Handle parent) noexcept {
  MarkSuspended(parent.promise(), WaitKind::Child);
  // Tick follows this link down to the routine that is really waiting.
  parent.promise().child = h_;
}

void WaitAwaiter::await_suspend(Rotina::Handle h) noexcept {
  auto& p = h.promise();
  MarkSuspended(p, kind);
  // Deadlines are absolute: a 2 second wait begun at 10 ends at 12. This one follows game time,
  // the next one unscaled time.
  if (kind == WaitKind::Seconds) p.until = Time::time + seconds;
  if (kind == WaitKind::RealSeconds) p.until = Time::unscaledTime + seconds;
  if (kind == WaitKind::Until) p.condition = std::move(condition);
}

// Free raises the slot's generation, so a handle {5, 3} stays not running even after slot 5 is
// reused with generation 4.
bool Coroutine::running() const {
  auto& s = SlotList();
  return index != 0 && index < s.size() && s[index].generation == generation && s[index].live;
}

void Coroutine::await_suspend(Rotina::Handle h) const noexcept {
  auto& p = h.promise();
  MarkSuspended(p, WaitKind::Other);
  // Keeps index and generation instead of a frame pointer, so the awaited routine may be freed
  // meanwhile; Ready then sees it as ended.
  p.otherIndex = index;
  p.otherGeneration = generation;
}

void Routines::Reserve(size_t n) { SlotList().reserve(n + 1); }

Coroutine Routines::Start(Component* owner, Rotina&& r, const char* name) {
  if (r.done()) return {};
  // The body already ran to its first wait; if that deactivated the owner, it stops here.
  if (!owner || !owner->gameObject() || !owner->gameObject()->activeInHierarchy()) return {};
  auto& slots = SlotList();
  uint32_t idx;
  if (!FreeSlots().empty()) {
    idx = FreeSlots().back();
    FreeSlots().pop_back();
  } else {
    idx = static_cast<uint32_t>(slots.size());
    slots.emplace_back();
  }
  Slot& s = slots[idx];
  s.handle = r.release();
  s.owner = owner;
  s.name = name;
  s.live = true;
  s.running = false;
  s.stopRequested = false;
  StartOrder().push_back({idx, s.generation});
  return {idx, s.generation};
}

void Routines::Free(uint32_t index) {
  Slot& s = SlotList()[index];
  if (s.handle) s.handle.destroy();
  s.handle = {};
  s.owner = nullptr;
  s.name = nullptr;
  s.live = false;
  s.running = false;
  s.stopRequested = false;
  ++s.generation;
  FreeSlots().push_back(index);
}

void Routines::Stop(Coroutine c) {
  if (!c.running()) return;
  Slot& s = SlotList()[c.index];
  // A routine cannot be destroyed while its own body is on the stack; it ends when it next waits.
  if (s.running)
    s.stopRequested = true;
  else
    Free(c.index);
}

// When a routine calls this for its own owner, that routine is only flagged and ends at its next
// wait; the owner's suspended ones are freed at once.
void Routines::StopAll(Component* owner) {
  auto& slots = SlotList();
  for (uint32_t i = 1; i < slots.size(); ++i)
    if (slots[i].live && slots[i].owner == owner) Stop({i, slots[i].generation});
}

// Compares the text, not the pointers. Unnamed routines are not matched.
void Routines::StopNamed(Component* owner, const char* name) {
  if (!name) return;
  auto& slots = SlotList();
  for (uint32_t i = 1; i < slots.size(); ++i)
    if (slots[i].live && slots[i].owner == owner && slots[i].name && std::strcmp(slots[i].name, name) == 0)
      Stop({i, slots[i].generation});
}

bool Routines::Ready(Rotina::promise_type& p) {
  if (Time::frameCount <= p.frame) return false;  // never twice in the frame it waited in
  switch (p.wait) {
    case WaitKind::Frame:
      return true;
    case WaitKind::Seconds:
      return Time::time >= p.until;
    case WaitKind::RealSeconds:
      return Time::unscaledTime >= p.until;
    case WaitKind::Until:
      // An empty condition counts as met.
      return !p.condition || p.condition();
    case WaitKind::Other:
      return !Coroutine{p.otherIndex, p.otherGeneration}.running();
    default:
      return true;
  }
}

// Resumes the innermost waiting routine when its wait is over; a parent waiting on a child
// continues in the same frame the child ends. Returns whether `h` has finished.
bool Routines::Tick(Rotina::Handle h) {
  auto& p = h.promise();
  if (p.finished) return true;
  if (p.wait == WaitKind::Child) {
    // With A waiting on B and B on C, the recursion reaches C first; once C ends, B resumes, and A
    // too if B finishes.
    if (p.child && !p.child.promise().finished && !Tick(p.child)) return false;
    p.wait = WaitKind::None;
    h.resume();
    return p.finished;
  }
  if (!Ready(p)) return false;
  // Cleared before resuming, because the body records its next wait during resume() and clearing
  // afterwards would erase it.
  p.wait = WaitKind::None;
  p.condition = nullptr;
  h.resume();
  return p.finished;
}

void Routines::ResumeAll() {
  auto& slots = SlotList();
  auto& order = StartOrder();
  const size_t n = order.size();  // routines started while resuming wait for the next frame
  for (size_t k = 0; k < n; ++k) {
    const uint32_t i = order[k].index;
    if (!slots[i].live || slots[i].generation != order[k].generation) continue;
    if (slots[i].stopRequested) {
      Free(i);
      continue;
    }
    Component* owner = slots[i].owner;
    if (!owner->gameObject()->activeInHierarchy()) {
      Free(i);
      continue;
    }
    slots[i].running = true;
    bool finished = Tick(slots[i].handle);
    // `slots` may have grown while the routine ran.
    Slot& s = SlotList()[i];
    s.running = false;
    if (finished || s.stopRequested) Free(i);
  }
  // Ended routines leave the order; those started meanwhile keep their place at its end.
  size_t keep = 0;
  for (size_t k = 0; k < order.size(); ++k) {
    const Slot& s = slots[order[k].index];
    if (s.live && s.generation == order[k].generation) order[keep++] = order[k];
  }
  order.resize(keep);
}

// Leaves out slot 0 and the free ones: 10 slots with 3 free make 6 live.
size_t Routines::LiveCount() { return SlotList().size() - 1 - FreeSlots().size(); }

void Routines::Clear() {
  auto& slots = SlotList();
  for (uint32_t i = 1; i < slots.size(); ++i)
    if (slots[i].live) Free(i);
  StartOrder().clear();
}

}  // namespace eng
