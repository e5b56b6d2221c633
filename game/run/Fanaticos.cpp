/*
 * Answers the run's messages by playing a random clip from the matching list. All three lists
 * share one source, and without a source or with an empty list nothing plays.
 */
#include "game/run/Fanaticos.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "game/run/RunHooks.h"

namespace game {

bool Fanaticos::ReceiveMessage(std::string_view msg) {
  if (msg == RunHooks::kTocarSomInicio)
    TocarSomInicio();
  else if (msg == RunHooks::kTocarSomAlcancando)
    TocarSomAlcancando();
  else if (msg == RunHooks::kTocarSomFim)
    TocarSomFim();
  else
    return false;
  return true;
}

void Fanaticos::Tocar(const std::vector<eng::AudioClip*>& lista) {
  if (!audioSrc || lista.empty()) return;
  audioSrc->SetClip(lista[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(lista.size())))]);
  audioSrc->Play();
}

void Fanaticos::TocarSomInicio() { Tocar(inicioPartida); }
void Fanaticos::TocarSomAlcancando() { Tocar(alcancando); }

// The volume is raised only when there is a closing clip to play, and it is not lowered again
// here.
void Fanaticos::TocarSomFim() {
  if (audioSrc && !fimPartida.empty()) audioSrc->SetVolume(1.0f);
  Tocar(fimPartida);
}

}  // namespace game
