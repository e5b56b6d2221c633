/*
 * Delivers named messages to one object or to the active objects of the scene, and reports whether
 * a component answered. The two-part forms join prefix and argument through Joined, then go
 * through the one-part forms, so the same checks apply to both.
 */
#include "game/run/RunHooks.h"

#include <cstring>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace game::RunHooks {

namespace {
// Messages are short; joining them on the stack keeps the run free of per-event strings.
template <class F>
bool Joined(std::string_view prefix, std::string_view arg, F&& send) {
  char buf[128];
  // 128 characters still fit the buffer; 129 take the string path. Either way the text lives only
  // until send returns, so a receiver that keeps it must copy it.
  if (prefix.size() + arg.size() > sizeof(buf)) return send(std::string(prefix) + std::string(arg));
  std::memcpy(buf, prefix.data(), prefix.size());
  std::memcpy(buf + prefix.size(), arg.data(), arg.size());
  return send(std::string_view(buf, prefix.size() + arg.size()));
}
}  // namespace

bool Send(eng::GameObject* target, std::string_view msg) {
  if (!target || target->destroying()) return false;
  return target->SendMessage(msg);
}

bool Send(eng::GameObject* target, std::string_view prefix, std::string_view arg) {
  return Joined(prefix, arg, [&](std::string_view m) { return Send(target, m); });
}

bool Broadcast(std::string_view msg) {
  const auto& objs = eng::Engine::Get().Objects();
  // By index: an answer may create objects.
  for (size_t i = 0; i < objs.size(); ++i) {
    eng::GameObject* g = objs[i];
    if (g->destroying() || !g->activeInHierarchy()) continue;
    // The first object to answer ends the broadcast, so list order decides who gets it.
    if (g->SendMessage(msg)) return true;
  }
  return false;
}

bool Broadcast(std::string_view prefix, std::string_view arg) {
  return Joined(prefix, arg, [&](std::string_view m) { return Broadcast(m); });
}

}  // namespace game::RunHooks
