#include "game/run/Pegadas.h"

#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"

namespace game {

namespace {
constexpr const char* kClipes[] = {"correndo", "correndo_com_ima"};
constexpr float kTempos[] = {0.025f, 0.125f};
constexpr std::string_view kEmitirSom = "EmitirSom";
}  // namespace

std::span<const char* const> Pegadas::Clipes() const { return kClipes; }
std::span<const float> Pegadas::Tempos() const { return kTempos; }

// Scene builders set `anim` after adding the component to an active object, so Start
// covers what Awake could not see; the clips keep each event once either way.
void Pegadas::Awake() { AdicionarEventos(); }
void Pegadas::Start() { AdicionarEventos(); }

void Pegadas::AdicionarEventos() {
  if (!anim) return;
  for (const char* nome : Clipes())
    if (eng::AnimationClip* c = anim->GetClip(nome))
      for (float t : Tempos()) c->AddEvent(t, kEmitirSom);
}

bool Pegadas::ReceiveMessage(std::string_view msg) {
  if (msg != kEmitirSom) return false;
  EmitirSom();
  return true;
}

void Pegadas::EmitirSom() {
  if (!audioS || pegadas.empty()) return;
  audioS->SetClip(pegadas[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(pegadas.size())))]);
  audioS->Play();
  ++passosEmitidos;
}

}  // namespace game
