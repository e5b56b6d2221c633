#pragma once
// Waiting routines as C++20 coroutines. A routine runs at once up to its first wait when it
// is called; StartCoroutine hands it to its component, which resumes it after Update.
//
//   Rotina Fase() {
//     co_await Esperar(1.0f);        // scaled seconds
//     co_await ProximoQuadro();      // the next frame
//     co_await EsperarAte([&] { return pronto; });
//     co_await OutraFase();          // another routine, to its end
//   }
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>

namespace eng {

enum class WaitKind : uint8_t { None, Frame, Seconds, RealSeconds, Until, Child, Other };

class Rotina {
 public:
  struct promise_type {
    WaitKind wait = WaitKind::None;
    int64_t frame = 0;   // frame in which the routine suspended
    double until = 0.0;  // game or real time to resume at
    std::function<bool()> condition;
    std::coroutine_handle<promise_type> child;
    uint32_t otherIndex = 0, otherGeneration = 0;
    bool finished = false;

    // Routine frames come from a pool: starting one in the steady state of a run (a pickup,
    // a block) allocates nothing once the pool has warmed up.
    static void* operator new(std::size_t n);
    static void operator delete(void* p, std::size_t n) noexcept;

    Rotina get_return_object() { return Rotina{std::coroutine_handle<promise_type>::from_promise(*this)}; }
    std::suspend_never initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept {
      finished = true;
      return {};
    }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Rotina() = default;
  explicit Rotina(Handle h) : h_(h) {}
  Rotina(Rotina&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Rotina& operator=(Rotina&& o) noexcept {
    if (this != &o) {
      Reset();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  ~Rotina() { Reset(); }

  bool done() const { return !h_ || h_.promise().finished; }
  Handle release() { return std::exchange(h_, {}); }
  Handle handle() const { return h_; }

  // Awaiting a routine waits until it has run to its end.
  bool await_ready() const noexcept { return done(); }
  void await_suspend(Handle parent) noexcept;
  void await_resume() const noexcept {}

 private:
  void Reset() {
    if (h_) h_.destroy();
    h_ = {};
  }
  Handle h_;
};

// A routine started on a component; awaiting it waits for its end. Tests false once ended.
struct Coroutine {
  uint32_t index = 0, generation = 0;
  bool running() const;
  explicit operator bool() const { return running(); }
  bool await_ready() const noexcept { return !running(); }
  void await_suspend(Rotina::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

struct WaitAwaiter {
  WaitKind kind;
  double seconds = 0.0;
  std::function<bool()> condition;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Rotina::Handle h) noexcept;
  void await_resume() const noexcept {}
};

inline WaitAwaiter Esperar(float seconds) { return {WaitKind::Seconds, seconds, {}}; }
inline WaitAwaiter EsperarTempoReal(float seconds) { return {WaitKind::RealSeconds, seconds, {}}; }
inline WaitAwaiter ProximoQuadro() { return {WaitKind::Frame, 0.0, {}}; }
inline WaitAwaiter EsperarAte(std::function<bool()> cond) { return {WaitKind::Until, 0.0, std::move(cond)}; }

class Component;

// The scheduler of every live routine, resumed once per frame after Update.
class Routines {
 public:
  static Coroutine Start(Component* owner, Rotina&& r, const char* name = nullptr);
  static void Stop(Coroutine c);
  static void StopAll(Component* owner);
  static void StopNamed(Component* owner, const char* name);
  static void ResumeAll();
  static size_t LiveCount();
  static void Clear();
  static void Reserve(size_t n);

 public:
  struct Slot {
    Rotina::Handle handle;
    Component* owner = nullptr;
    const char* name = nullptr;
    uint32_t generation = 1;
    bool live = false;
    bool running = false;
    bool stopRequested = false;
  };

 private:
  static bool Tick(Rotina::Handle h);
  static bool Ready(Rotina::promise_type& p);
  static void Free(uint32_t index);
};

}  // namespace eng
